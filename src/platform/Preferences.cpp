#include "platform/Preferences.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>
#include <variant>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace zv::platform {

namespace {

namespace fs = std::filesystem;
using Value = std::variant<std::string, int, float>;

// Stored type tags; the order of the variant's alternatives.
enum : int { kString = 0, kInt = 1, kFloat = 2 };

// One open preferences file with its prepared statements.
class SqliteFile {
public:
    ~SqliteFile() {
        for (sqlite3_stmt* s : {upsert_, delete_, deleteAll_}) sqlite3_finalize(s);
        if (db_) sqlite3_close_v2(db_);
    }

    // Opens and reads every row into `out`; false with a reason when the file is not usable.
    bool Open(const std::string& path, std::map<std::string, Value>& out, std::string& error) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            return Fail(error);
        sqlite3_busy_timeout(db_, 2000);
        // FULL makes each commit reach the disk before the call returns.
        if (!Exec("PRAGMA journal_mode=WAL", error) || !Exec("PRAGMA synchronous=FULL", error)) return false;
        if (!CheckIntegrity(error)) return false;
        if (!Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                  "value NOT NULL)",
                  error))
            return false;
        if (!ReadAll(out, error)) return false;
        return Prepare("INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       &upsert_, error) &&
               Prepare("DELETE FROM prefs WHERE key = ?1", &delete_, error) &&
               Prepare("DELETE FROM prefs", &deleteAll_, error);
    }

    bool Write(const std::string& key, const Value& value, std::string& error) {
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
        if (auto* s = std::get_if<std::string>(&value))
            sqlite3_bind_text(upsert_, 3, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else if (auto* i = std::get_if<int>(&value))
            sqlite3_bind_int(upsert_, 3, *i);
        else
            sqlite3_bind_double(upsert_, 3, static_cast<double>(std::get<float>(value)));
        return Step(upsert_, error);
    }

    bool Delete(const std::string& key, std::string& error) {
        sqlite3_reset(delete_);
        sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        return Step(delete_, error);
    }

    bool DeleteAll(std::string& error) {
        sqlite3_reset(deleteAll_);
        return Step(deleteAll_, error);
    }

    bool Begin(std::string& error) { return Exec("BEGIN IMMEDIATE", error); }
    bool Commit(std::string& error) { return Exec("COMMIT", error); }
    void Rollback() {
        std::string ignored;
        if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK", ignored);
    }

    // The file's content is unusable (as opposed to locked or not permitted).
    bool Corrupt() const { return corrupt_; }

    void Checkpoint() { sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr); }

private:
    bool Fail(std::string& error) {
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        int code = db_ ? (sqlite3_errcode(db_) & 0xFF) : SQLITE_NOMEM;
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) corrupt_ = true;
        return false;
    }
    bool Exec(const char* sql, std::string& error) {
        sqlite3_stmt* s = nullptr;
        if (!Prepare(sql, &s, error)) return false;
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        }
        sqlite3_finalize(s);
        return rc == SQLITE_DONE || Fail(error);
    }
    bool Prepare(const char* sql, sqlite3_stmt** out, std::string& error) {
        return sqlite3_prepare_v2(db_, sql, -1, out, nullptr) == SQLITE_OK || Fail(error);
    }
    bool Step(sqlite3_stmt* s, std::string& error) {
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc == SQLITE_DONE || Fail(error);
    }
    bool CheckIntegrity(std::string& error) {
        sqlite3_stmt* s = nullptr;
        if (!Prepare("PRAGMA quick_check", &s, error)) return false;
        bool ok = sqlite3_step(s) == SQLITE_ROW;
        std::string first = ok ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
        sqlite3_finalize(s);
        if (!ok) return Fail(error);
        if (first != "ok") {
            corrupt_ = true;
            error = "integrity check failed: " + first;
            return false;
        }
        return true;
    }
    bool ReadAll(std::map<std::string, Value>& out, std::string& error) {
        sqlite3_stmt* s = nullptr;
        if (!Prepare("SELECT key, type, value FROM prefs", &s, error)) {
            corrupt_ = true;  // a table of another shape: not ours to use
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const char* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
            switch (sqlite3_column_int(s, 1)) {
            case kString: {
                const char* v = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
                out[key] = std::string(v ? v : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
                break;
            }
            case kInt: {
                sqlite3_int64 v = sqlite3_column_int64(s, 2);
                if (v < INT32_MIN || v > INT32_MAX) {
                    engine::Log::Warning("Preferences: skipped key '" + key + "' with an out-of-range integer");
                    break;
                }
                out[key] = static_cast<int>(v);
                break;
            }
            case kFloat: out[key] = static_cast<float>(sqlite3_column_double(s, 2)); break;
            default: engine::Log::Warning("Preferences: skipped key '" + key + "' of unknown type");
            }
        }
        sqlite3_finalize(s);
        return rc == SQLITE_DONE || Fail(error);
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    bool corrupt_ = false;
};

std::uint64_t stores = 0;

struct State {
    std::map<std::string, Value> values;
    std::unique_ptr<SqliteFile> file;
    std::string path;
    // Tells this store from the one a reset or a reopen replaces, so a transaction begun on the old
    // one ends without touching the new.
    std::uint64_t id = ++stores;
    int depth = 0;          // open transactions, the outermost included
    bool failed = false;    // the open transaction will roll back
    bool fileBegun = false; // the file holds an open SQLite transaction
    std::map<std::string, Value> before;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// A free name beside `path` for a file kept aside: never replaces an earlier one.
fs::path AsideName(const fs::path& path) {
    for (int n = 1;; ++n) {
        fs::path candidate = path;
        candidate += ".bad" + (n == 1 ? std::string() : "." + std::to_string(n));
        std::error_code ec;
        if (!fs::exists(candidate, ec) && !fs::exists(fs::path(candidate) += "-wal", ec)) return candidate;
    }
}

bool KeepAside(const fs::path& path) {
    fs::path aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        engine::Log::Error("Preferences: could not move '" + path.string() + "' aside: " + ec.message());
        return false;
    }
    // The journal belongs to the bad file; it goes with it so it is never replayed into a new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = fs::path(path) += suffix;
        if (fs::exists(side, ec)) fs::rename(side, fs::path(aside) += suffix, ec);
    }
    engine::Log::Warning("Preferences: the unreadable file was kept as '" + aside.string() + "'");
    return true;
}

// Once a transaction has failed nothing more of it goes to the file: it is rolled back anyway.
bool FileTakesWrites() { return state.file && !(state.depth > 0 && state.failed); }

void FileFailed(const std::string& what) {
    engine::Log::Error("Preferences: " + what);
    if (state.depth > 0) state.failed = true;
}

void Write(const std::string& key, Value value) {
    if (FileTakesWrites()) {
        std::string error;
        if (!state.file->Write(key, value, error)) FileFailed("could not store key '" + key + "': " + error);
    }
    state.values[key] = std::move(value);
}

void Begin() {
    if (state.depth++ > 0) return;
    state.failed = false;
    state.before = state.values;
    if (!state.file) return;
    std::string error;
    state.fileBegun = state.file->Begin(error);
    if (!state.fileBegun) FileFailed("could not begin a transaction: " + error);
}

// Ends the outermost transaction; true when its change is stored.
bool End(bool commit) {
    state.depth = 0;
    bool stored = commit && !state.failed;
    if (stored && state.fileBegun) {
        std::string error;
        if (!state.file->Commit(error)) {
            engine::Log::Error("Preferences: could not commit a transaction: " + error);
            stored = false;
        }
    }
    if (!stored) {
        if (state.fileBegun) state.file->Rollback();
        state.values = std::move(state.before);
        engine::Log::Warning("Preferences: a change of several keys was rolled back; every key is as before");
    }
    state.before.clear();
    state.fileBegun = false;
    state.failed = false;
    return stored;
}

template <class T>
T Read(const std::string& key, const T& defaultValue) {
    auto it = state.values.find(key);
    if (it == state.values.end()) return defaultValue;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

} // namespace

void Preferences::SetString(const std::string& key, const std::string& value) { Write(key, value); }
std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    return Read<std::string>(key, defaultValue);
}
void Preferences::SetInt(const std::string& key, int value) { Write(key, value); }
int Preferences::GetInt(const std::string& key, int defaultValue) { return Read<int>(key, defaultValue); }
void Preferences::SetFloat(const std::string& key, float value) { Write(key, value); }
float Preferences::GetFloat(const std::string& key, float defaultValue) { return Read<float>(key, defaultValue); }
bool Preferences::HasKey(const std::string& key) { return state.values.count(key) > 0; }

void Preferences::DeleteKey(const std::string& key) {
    if (FileTakesWrites()) {
        std::string error;
        if (!state.file->Delete(key, error)) FileFailed("could not delete key '" + key + "': " + error);
    }
    state.values.erase(key);
}

void Preferences::DeleteAll() {
    if (FileTakesWrites()) {
        std::string error;
        if (!state.file->DeleteAll(error)) FileFailed("could not delete all keys: " + error);
    }
    state.values.clear();
}

void Preferences::Save() {
    if (state.file && state.depth == 0) state.file->Checkpoint();
}

Preferences::Transaction::Transaction() : store_(state.id) { Begin(); }

Preferences::Transaction::~Transaction() {
    if (open_) Finish(false);
}

bool Preferences::Transaction::Commit() { return Finish(true); }

void Preferences::Transaction::Rollback() { Finish(false); }

bool Preferences::Transaction::Finish(bool commit) {
    bool mine = open_ && store_ == state.id;
    open_ = false;
    if (!mine) return false;
    if (state.depth > 1) {
        --state.depth;
        if (!commit) state.failed = true;
        return !state.failed;
    }
    return End(commit);
}

bool Preferences::InTransaction() { return state.depth > 0; }

void Preferences::UseInMemory() { state = State{}; }

bool Preferences::OpenFile(const std::string& folder) {
    state = State{};
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::path path = fs::path(folder) / "preferences.sqlite";
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto file = std::make_unique<SqliteFile>();
        std::map<std::string, Value> values;
        std::string error;
        if (file->Open(path.string(), values, error)) {
            state.values = std::move(values);
            state.file = std::move(file);
            state.path = path.string();
            return true;
        }
        bool corrupt = file->Corrupt();
        file.reset();
        engine::Log::Error("Preferences: cannot read '" + path.string() + "': " + error +
                           "; starting with empty preferences");
        // A file that is only locked or not permitted stays where it is, untouched.
        if (attempt == 1 || !corrupt || !KeepAside(path)) break;
    }
    engine::Log::Error("Preferences: no preferences file; this run's preferences are kept in memory only");
    state = State{};
    return false;
}

bool Preferences::OpenFile() { return OpenFile(engine::Settings::Get("data-folder")); }

bool Preferences::IsFileOpen() { return state.file != nullptr; }

std::string Preferences::FilePath() { return state.path; }

} // namespace zv::platform
