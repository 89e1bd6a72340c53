#pragma once

// The store's SQLite connection and prepared-statement use, shared by every table set of the local
// backend so that each keeps its statements prepared once per thread the same way.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "backendserver/BackendStore.h"
#include "engine/Log.h"

namespace zv::backendserver {

inline void LogStoreError(sqlite3* db) { engine::Log::Error(std::string("Backend store: ") + sqlite3_errmsg(db)); }

struct BackendStore::Connection {
    sqlite3* handle = nullptr;
    // Keyed by the address of the statement's text, which is always a string literal.
    std::unordered_map<const char*, sqlite3_stmt*> prepared;

    ~Connection() {
        for (auto& [sql, stmt] : prepared) sqlite3_finalize(stmt);
        sqlite3_close(handle);
    }
    bool Exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(handle, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
        engine::Log::Error(std::string("Backend store: ") + (message ? message : "error"));
        sqlite3_free(message);
        return false;
    }
    sqlite3_stmt* Prepared(const char* sql) {
        auto [it, added] = prepared.try_emplace(sql, nullptr);
        if (added && sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &it->second, nullptr) != SQLITE_OK) {
            LogStoreError(handle);
            it->second = nullptr;
        }
        return it->second;
    }
};

// One use of a prepared statement; its text values are bound, never spliced into the SQL, and it is
// reset when the use ends so that it holds no read lock past the call.
class StoreQuery {
public:
    StoreQuery(BackendStore::Connection* connection, const char* sql)
        : db_(connection ? connection->handle : nullptr), stmt_(connection ? connection->Prepared(sql) : nullptr) {}
    ~StoreQuery() {
        if (!stmt_) return;
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StoreQuery(const StoreQuery&) = delete;
    StoreQuery& operator=(const StoreQuery&) = delete;

    StoreQuery& Bind(const std::string& text) {
        if (stmt_) sqlite3_bind_text(stmt_, ++bound_, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        return *this;
    }
    StoreQuery& Bind(int value) {
        if (stmt_) sqlite3_bind_int(stmt_, ++bound_, value);
        return *this;
    }
    StoreQuery& Bind(std::int64_t value) {
        if (stmt_) sqlite3_bind_int64(stmt_, ++bound_, value);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() {
        if (!stmt_) return SQLITE_ERROR;
        int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogStoreError(db_);
        return rc;
    }
    // The statement ran and changed exactly one row.
    bool ChangedOne() { return Step() == SQLITE_DONE && sqlite3_changes(db_) == 1; }
    std::string Text(int column) {
        const unsigned char* t = sqlite3_column_text(stmt_, column);
        return t ? std::string(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : "";
    }
    // The column's text added to `out`, with no string of its own on the way.
    void AppendText(int column, std::string& out) {
        const unsigned char* t = sqlite3_column_text(stmt_, column);
        if (t) out.append(reinterpret_cast<const char*>(t), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
    }
    int Int(int column) { return sqlite3_column_int(stmt_, column); }
    std::int64_t Int64(int column) { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_;
    int bound_ = 0;
};

} // namespace zv::backendserver
