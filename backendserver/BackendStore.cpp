#include "backendserver/BackendStore.h"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/Log.h"

namespace zv::backendserver {

namespace {
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts (nick TEXT PRIMARY KEY, cipher_digest TEXT NOT NULL,"
    " coins INTEGER NOT NULL DEFAULT 0, backup TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE IF NOT EXISTS results (id INTEGER PRIMARY KEY, nick TEXT NOT NULL, room TEXT NOT NULL,"
    " result TEXT NOT NULL, reward INTEGER NOT NULL, total_coins INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS uploads (id INTEGER PRIMARY KEY, nick TEXT NOT NULL, kind TEXT NOT NULL);";

// One prepared statement whose text values are bound, never spliced into the SQL.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            engine::Log::Error(std::string("Backend store: ") + sqlite3_errmsg(db));
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(const std::string& text) {
        if (stmt_) sqlite3_bind_text(stmt_, ++bound_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int value) {
        if (stmt_) sqlite3_bind_int(stmt_, ++bound_, value);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() {
        if (!stmt_) return SQLITE_ERROR;
        int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) engine::Log::Error(std::string("Backend store: ") + sqlite3_errmsg(db_));
        return rc;
    }
    std::string Text(int column) {
        const unsigned char* t = sqlite3_column_text(stmt_, column);
        return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : "";
    }
    int Int(int column) { return sqlite3_column_int(stmt_, column); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int bound_ = 0;
};
} // namespace

struct BackendStore::Db {
    sqlite3* handle = nullptr;
    ~Db() { sqlite3_close(handle); }

    bool Exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(handle, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
        engine::Log::Error(std::string("Backend store: ") + (message ? message : "error"));
        sqlite3_free(message);
        return false;
    }
};

BackendStore::~BackendStore() = default;

std::unique_ptr<BackendStore> BackendStore::Open(const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return OpenPath((std::filesystem::path(folder) / "backend.sqlite").string(), error);
}

std::unique_ptr<BackendStore> BackendStore::OpenInMemory() {
    std::string error;
    return OpenPath(":memory:", error);
}

std::unique_ptr<BackendStore> BackendStore::OpenPath(const std::string& path, std::string& error) {
    std::unique_ptr<BackendStore> store(new BackendStore());
    store->db_ = std::make_unique<Db>();
    store->path_ = path;
    if (sqlite3_open(store->path_.c_str(), &store->db_->handle) != SQLITE_OK) {
        error = "cannot open " + store->path_ + ": " + sqlite3_errmsg(store->db_->handle);
        return nullptr;
    }
    sqlite3_busy_timeout(store->db_->handle, 5000);
    if (!store->db_->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;") || !store->db_->Exec(kSchema)) {
        error = "cannot set up " + store->path_;
        return nullptr;
    }
    return store;
}

bool BackendStore::HasAccount(const std::string& nick) { return CipherDigest(nick).has_value(); }

bool BackendStore::CreateAccount(const std::string& nick, const std::string& cipherDigest) {
    Statement s(db_->handle, "INSERT OR IGNORE INTO accounts (nick, cipher_digest) VALUES (?, ?)");
    return s.Bind(nick).Bind(cipherDigest).Step() == SQLITE_DONE && sqlite3_changes(db_->handle) == 1;
}

std::optional<std::string> BackendStore::CipherDigest(const std::string& nick) {
    Statement s(db_->handle, "SELECT cipher_digest FROM accounts WHERE nick = ?");
    if (s.Bind(nick).Step() != SQLITE_ROW) return std::nullopt;
    return s.Text(0);
}

std::optional<int> BackendStore::Coins(const std::string& nick) {
    Statement s(db_->handle, "SELECT coins FROM accounts WHERE nick = ?");
    if (s.Bind(nick).Step() != SQLITE_ROW) return std::nullopt;
    return s.Int(0);
}

bool BackendStore::SetCoins(const std::string& nick, int coins) {
    Statement s(db_->handle, "UPDATE accounts SET coins = ? WHERE nick = ?");
    return s.Bind(coins).Bind(nick).Step() == SQLITE_DONE && sqlite3_changes(db_->handle) == 1;
}

bool BackendStore::SetBackup(const std::string& nick, const std::string& backup) {
    Statement s(db_->handle, "UPDATE accounts SET backup = ? WHERE nick = ?");
    return s.Bind(backup).Bind(nick).Step() == SQLITE_DONE && sqlite3_changes(db_->handle) == 1;
}

std::string BackendStore::Backup(const std::string& nick) {
    Statement s(db_->handle, "SELECT backup FROM accounts WHERE nick = ?");
    return s.Bind(nick).Step() == SQLITE_ROW ? s.Text(0) : "";
}

bool BackendStore::AddResult(const std::string& nick, const Result& result) {
    if (!db_->Exec("BEGIN IMMEDIATE")) return false;
    bool ok = false;
    {
        Statement add(db_->handle, "INSERT INTO results (nick, room, result, reward, total_coins) VALUES (?, ?, ?, ?, ?)");
        Statement coins(db_->handle, "UPDATE accounts SET coins = ? WHERE nick = ?");
        ok = add.Bind(nick).Bind(result.room).Bind(result.result).Bind(result.reward).Bind(result.totalCoins).Step() ==
                 SQLITE_DONE &&
             coins.Bind(result.totalCoins).Bind(nick).Step() == SQLITE_DONE && sqlite3_changes(db_->handle) == 1;
    }
    return db_->Exec(ok ? "COMMIT" : "ROLLBACK") && ok;
}

int BackendStore::ResultCount(const std::string& nick) {
    Statement s(db_->handle, "SELECT COUNT(*) FROM results WHERE nick = ?");
    return s.Bind(nick).Step() == SQLITE_ROW ? s.Int(0) : 0;
}

bool BackendStore::AddUpload(const std::string& nick, const std::string& kind) {
    Statement s(db_->handle, "INSERT INTO uploads (nick, kind) VALUES (?, ?)");
    return s.Bind(nick).Bind(kind).Step() == SQLITE_DONE;
}

int BackendStore::UploadCount(const std::string& nick, const std::string& kind) {
    Statement s(db_->handle, "SELECT COUNT(*) FROM uploads WHERE nick = ? AND kind = ?");
    return s.Bind(nick).Bind(kind).Step() == SQLITE_ROW ? s.Int(0) : 0;
}

std::string DigestOf(const std::string& cipherText) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(cipherText.data(), cipherText.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    char byte[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(byte, sizeof byte, "%02x", digest[i]);
        hex += byte;
    }
    return hex;
}

} // namespace zv::backendserver
