/*
 * Keeps accounts, results and uploads in SQLite, with one connection for each calling thread.
 * `OpenPath` makes the first connection and the tables; `Local` then finds or opens the calling
 * thread's connection through a thread-local map keyed by store id, while `connections_` owns
 * them. The query methods run on that connection, so calls made in a `Write` body join its
 * transaction as long as they stay on the same thread.
 */
#include "backendserver/BackendStore.h"
#include "backendserver/StoreConnection.h"

#include <openssl/evp.h>

#include <atomic>
#include <filesystem>
#include <unordered_map>
#include <utility>

#include "engine/Log.h"

namespace zv::backendserver {

namespace {
// Run at every open, so each statement has to be harmless on an existing file. `IF NOT EXISTS`
// leaves an older table as it is: a column added here would not reach it. The key on `nick`
// compares bytes, so "Bob" and "bob" are two accounts.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS accounts (nick TEXT PRIMARY KEY, cipher_digest TEXT NOT NULL,"
    " coins INTEGER NOT NULL DEFAULT 0, backup TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE IF NOT EXISTS results (id INTEGER PRIMARY KEY, nick TEXT NOT NULL, room TEXT NOT NULL,"
    " result TEXT NOT NULL, reward INTEGER NOT NULL, total_coins INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS uploads (id INTEGER PRIMARY KEY, nick TEXT NOT NULL, kind TEXT NOT NULL);";

// Long enough for every writer queued behind a burst of backups; a request still waiting then fails.
constexpr int kBusyTimeoutMs = 5000;

std::atomic<std::uint64_t> nextStoreId{1};

} // namespace

namespace {
// This thread's connection of each store by its id. Ids are never reused, so an entry left by a
// closed store is never found again.
std::unordered_map<std::uint64_t, BackendStore::Connection*>& OwnConnections() {
    thread_local std::unordered_map<std::uint64_t, BackendStore::Connection*> own;
    return own;
}
} // namespace

BackendStore::~BackendStore() = default;

std::unique_ptr<BackendStore> BackendStore::Open(const std::string& folder, std::string& error) {
    std::error_code ec;
    // The code is not read: a folder that cannot be made shows up as a failure to open the file.
    std::filesystem::create_directories(folder, ec);
    return OpenPath((std::filesystem::path(folder) / "backend.sqlite").string(), false, error);
}

std::unique_ptr<BackendStore> BackendStore::OpenInMemory() {
    std::string error;
    return OpenPath("", true, error);
}

std::unique_ptr<BackendStore> BackendStore::OpenPath(const std::string& path, bool inMemory, std::string& error) {
    std::unique_ptr<BackendStore> store(new BackendStore());
    store->id_ = nextStoreId++;
    // Every connection of an in-memory store shares one database, which lives while the first does.
    store->path_ = inMemory ? "file:zelvantor-backend-" + std::to_string(store->id_) + "?mode=memory&cache=shared" : path;
    std::unique_ptr<Connection> first = store->Connect(error);
    if (!first) return nullptr;
    // WAL is recorded in the file, so setting it once serves the later connections too; `Connect`
    // sets what belongs to a single connection.
    if (!first->Exec("PRAGMA journal_mode=WAL;") || !first->Exec(kSchema)) {
        error = "cannot set up " + store->path_;
        return nullptr;
    }
    // The pointer stays good after the move below, which hands over the same object. No lock is
    // needed yet, as no other thread has the store.
    OwnConnections().emplace(store->id_, first.get());
    store->connections_.push_back(std::move(first));
    return store;
}

std::unique_ptr<BackendStore::Connection> BackendStore::Connect(std::string& error) const {
    auto connection = std::make_unique<Connection>();
    // The URI flag lets the "file:" name of an in-memory store work. NOMUTEX drops SQLite's own
    // lock on the connection, so no two threads may use one at once.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.c_str(), &connection->handle, flags, nullptr) != SQLITE_OK) {
        error = "cannot open " + path_ + ": " + sqlite3_errmsg(connection->handle);
        return nullptr;
    }
    sqlite3_busy_timeout(connection->handle, kBusyTimeoutMs);
    // Under WAL this syncs the log at each commit, so a committed request survives a power cut.
    if (!connection->Exec("PRAGMA synchronous=FULL;")) {
        error = "cannot set up " + path_;
        return nullptr;
    }
    return connection;
}

BackendStore::Connection* BackendStore::Local() {
    auto& own = OwnConnections();
    auto it = own.find(id_);
    if (it != own.end()) return it->second;
    std::string error;
    std::unique_ptr<Connection> made = Connect(error);
    if (!made) {
        engine::Log::Error("Backend store: " + error);
        return nullptr;
    }
    Connection* connection = made.get();
    // Guards the shared vector only; the map belongs to the thread. The connection is opened
    // before the lock, so a slow open does not hold up other threads. A failed open stores
    // nothing, and the next call tries again.
    std::lock_guard lock(connectionsMutex_);
    connections_.push_back(std::move(made));
    own.emplace(id_, connection);
    return connection;
}

// Takes the write lock at the start, since a transaction that began by reading could find another
// writer ahead of it when it came to write. If the lock is not had in time, or this connection is
// already in a transaction, BEGIN fails and `body` is not run, so calls cannot be nested.
bool BackendStore::Write(const std::function<bool()>& body) {
    Connection* connection = Local();
    // Prepared once like every other statement: sqlite3_exec would compile them on every write.
    if (!connection || StoreQuery(connection, "BEGIN IMMEDIATE").Step() != SQLITE_DONE) return false;
    const bool ok = body();
    return StoreQuery(connection, ok ? "COMMIT" : "ROLLBACK").Step() == SQLITE_DONE && ok;
}

std::optional<BackendStore::Account> BackendStore::FindAccount(const std::string& nick) {
    StoreQuery q(Local(), "SELECT nick, cipher_digest FROM accounts WHERE nick = ?");
    if (q.Bind(nick).Step() != SQLITE_ROW) return std::nullopt;
    return Account{q.Text(0), q.Text(1)};
}

bool BackendStore::CreateAccount(const std::string& nick, const std::string& cipherDigest) {
    // A taken nick inserts no row and raises no error; when two threads race for one nick, the
    // second gets false.
    return StoreQuery(Local(), "INSERT OR IGNORE INTO accounts (nick, cipher_digest) VALUES (?, ?)").Bind(nick).Bind(cipherDigest).ChangedOne();
}

std::vector<std::string> BackendStore::Nicks() {
    StoreQuery q(Local(), "SELECT nick FROM accounts ORDER BY nick");
    std::vector<std::string> nicks;
    while (q.Step() == SQLITE_ROW) nicks.push_back(q.Text(0));
    return nicks;
}

std::optional<int> BackendStore::Coins(const std::string& nick) {
    StoreQuery q(Local(), "SELECT coins FROM accounts WHERE nick = ?");
    if (q.Bind(nick).Step() != SQLITE_ROW) return std::nullopt;
    return q.Int(0);
}

bool BackendStore::SetCoins(const std::string& nick, int coins) {
    // An unknown nick matches no row and gives false. SQLite counts a row rewritten with its old
    // value as changed, so saving an equal balance still succeeds.
    return StoreQuery(Local(), "UPDATE accounts SET coins = ? WHERE nick = ?").Bind(coins).Bind(nick).ChangedOne();
}

bool BackendStore::SetBackup(const std::string& nick, const std::string& backup) {
    return StoreQuery(Local(), "UPDATE accounts SET backup = ? WHERE nick = ?").Bind(backup).Bind(nick).ChangedOne();
}

std::string BackendStore::Backup(const std::string& nick) {
    StoreQuery q(Local(), "SELECT backup FROM accounts WHERE nick = ?");
    return q.Bind(nick).Step() == SQLITE_ROW ? q.Text(0) : "";
}

bool BackendStore::AddResult(const std::string& nick, const Result& result) {
    StoreQuery add(Local(), "INSERT INTO results (nick, room, result, reward, total_coins) VALUES (?, ?, ?, ?, ?)");
    // Two statements, so it belongs inside `Write`: for an unknown nick the insert goes through
    // before `SetCoins` fails, and the rollback takes the row away again.
    return add.Bind(nick).Bind(result.room).Bind(result.result).Bind(result.reward).Bind(result.totalCoins).Step() == SQLITE_DONE &&
           SetCoins(nick, result.totalCoins);
}

int BackendStore::ResultCount(const std::string& nick) {
    StoreQuery q(Local(), "SELECT COUNT(*) FROM results WHERE nick = ?");
    return q.Bind(nick).Step() == SQLITE_ROW ? q.Int(0) : 0;
}

bool BackendStore::AddUpload(const std::string& nick, const std::string& kind) {
    return StoreQuery(Local(), "INSERT INTO uploads (nick, kind) VALUES (?, ?)").Bind(nick).Bind(kind).Step() == SQLITE_DONE;
}

int BackendStore::UploadCount(const std::string& nick, const std::string& kind) {
    StoreQuery q(Local(), "SELECT COUNT(*) FROM uploads WHERE nick = ? AND kind = ?");
    return q.Bind(nick).Bind(kind).Step() == SQLITE_ROW ? q.Int(0) : 0;
}

std::string DigestOf(const std::string& cipherText) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // Fetched once: looking the algorithm up on every call costs more than the digest itself.
    static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    EVP_Digest(cipherText.data(), cipherText.size(), digest, &length, sha256, nullptr);
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * length);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xA7 gives "a", then "7". The 32 bytes of SHA-256 make 64
        // characters.
        hex += kHexDigits[digest[i] >> 4];
        hex += kHexDigits[digest[i] & 0x0F];
    }
    return hex;
}

} // namespace zv::backendserver
