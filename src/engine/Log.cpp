/*
 * Sends each log entry to stderr, to the registered sinks and then to the application's callbacks.
 * The four named writers all go through Write, which filters only the stderr line by level. Sinks
 * and the console level sit in one shared state behind one lock. LogCapture is such a sink: it
 * registers itself on construction, gathers copies under its own mutex and unregisters on
 * destruction.
 */
#include "engine/Log.h"

#include <cstdio>
#include <map>

#include "engine/Application.h"

namespace zv::engine {

namespace {
struct LogState {
    // Recursive because sinks run with it held: one that writes an entry itself locks it again on
    // the same thread.
    std::recursive_mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    int consoleLevel = 1;
};
// Built on first use, so code running during static initialisation can already log.
LogState& State() {
    static LogState state;
    return state;
}
// The enum's numbers are not in order of weight (Error is 0, Log is 3), so levels are compared
// through this ranking.
int Severity(LogType t) {
    switch (t) {
    case LogType::Log: return 0;
    case LogType::Warning: return 1;
    default: return 2;
    }
}
const char* Label(LogType t) {
    switch (t) {
    case LogType::Log: return "info";
    case LogType::Warning: return "warning";
    case LogType::Assert: return "assert";
    case LogType::Exception: return "exception";
    default: return "error";
    }
}
} // namespace

void Log::Info(std::string_view text) { Write(LogType::Log, text); }
void Log::Warning(std::string_view text) { Write(LogType::Warning, text); }
void Log::Error(std::string_view text) { Write(LogType::Error, text); }
void Log::Exception(std::string_view text) { Write(LogType::Exception, text); }

void Log::Write(LogType type, std::string_view text) {
    LogEntry entry{type, std::string(text), {}};
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // At level 1 a warning prints (1 >= 1) and information does not (0 >= 1).
        if (Severity(type) >= s.consoleLevel && s.consoleLevel < 3) {
            std::fprintf(stderr, "[%s] %s\n", Label(type), entry.text.c_str());
        }
        for (auto& [id, sink] : s.sinks) sink(entry);
    }
    // Runs after the block above has released this call's hold on the lock.
    Application::DispatchLogCallbacks(entry);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids count up from 1, and the map's order makes sinks run in the order they were added.
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetConsoleLevel(int level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

int Log::ConsoleLevel() { return State().consoleLevel; }

LogCapture::LogCapture() {
    // The sink keeps this object's address.
    sinkId_ = Log::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(mutex_);
        entries_.push_back(e);
    });
}

// Waits for the log's lock, so a write on another thread finishes with the sink before the members
// go.
LogCapture::~LogCapture() { Log::RemoveSink(sinkId_); }

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> LogCapture::Texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(e.text);
    return out;
}

std::vector<std::string> LogCapture::Texts(LogType type) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.type == type) out.push_back(e.text);
    return out;
}

// Takes no lock here: Count locks the same mutex, which is not recursive.
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogType type, std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (auto& e : entries_)
        if (e.type == type && e.text == text) return true;
    return false;
}

bool LogCapture::ContainsSubstring(std::string_view part) const {
    std::lock_guard lock(mutex_);
    for (auto& e : entries_)
        if (e.text.find(part) != std::string::npos) return true;
    return false;
}

int LogCapture::CountSubstring(std::string_view part) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    // Counts entries, not occurrences: a text holding the part twice adds one.
    for (auto& e : entries_) n += e.text.find(part) != std::string::npos ? 1 : 0;
    return n;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& e : entries_)
        if (e.text == text) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

} // namespace zv::engine
