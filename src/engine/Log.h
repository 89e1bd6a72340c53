#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zv::engine {

// The engine's log types, in the engine's own numbering.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogEntry {
    LogType type = LogType::Log;
    std::string text;
    std::string stackTrace;
};

// Process-wide log. Sinks see every entry; the console sink prints entries at or above its level.
// Safe to call from the platform worker threads; sinks run under the log's lock.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(std::string_view text);
    static void Write(LogType type, std::string_view text);

    using Sink = std::function<void(const LogEntry&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // 0 information and up, 1 warnings and errors, 2 errors only, 3 nothing.
    static void SetConsoleLevel(int level);
    static int ConsoleLevel();
};

// Records every entry written while it is alive; tests assert exact texts with it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogType type) const;
    bool Contains(std::string_view text) const;
    bool Contains(LogType type, std::string_view text) const;
    bool ContainsSubstring(std::string_view part) const;
    int CountSubstring(std::string_view part) const;
    int Count(std::string_view text) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
    int sinkId_ = 0;
};

} // namespace zv::engine
