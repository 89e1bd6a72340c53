#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace zv::backendserver {

// What the local backend keeps, in one SQLite file: the accounts, each with the digest of its nick
// under the account cipher (never the password nor the cipher text itself), its coins and its last
// uploaded backup, and every result, statistic and achievement upload. Each thread that calls it
// gets a connection of its own with its statements prepared once, so requests on different
// threads wait only on SQLite's own write lock (WAL, a busy timeout). A call outside `Write` is one
// transaction of its own; a kill leaves the file as it was before a transaction or after it.
class BackendStore {
public:
    ~BackendStore();
    BackendStore(const BackendStore&) = delete;
    BackendStore& operator=(const BackendStore&) = delete;

    // Opens (creating on first use) "backend.sqlite" in the folder, which is made if missing.
    static std::unique_ptr<BackendStore> Open(const std::string& folder, std::string& error);
    // A store that lives only as long as the object, for fuzzing the request handling.
    static std::unique_ptr<BackendStore> OpenInMemory();
    std::string FilePath() const { return path_; }

    // Runs `body` in one immediate transaction of this thread's connection, so a read-modify-write
    // request sees no other write between its read and its write. Commits when `body` returns true,
    // rolls back otherwise; false when it rolled back or the commit failed.
    bool Write(const std::function<bool()>& body);

    struct Account {
        std::string nick;  // as stored
        std::string cipherDigest;
    };
    std::optional<Account> FindAccount(const std::string& nick);
    bool HasAccount(const std::string& nick) { return FindAccount(nick).has_value(); }
    // False when the nick is taken or the write failed.
    bool CreateAccount(const std::string& nick, const std::string& cipherDigest);
    // Every account's nick, in order.
    std::vector<std::string> Nicks();

    std::optional<int> Coins(const std::string& nick);
    bool SetCoins(const std::string& nick, int coins);
    bool SetBackup(const std::string& nick, const std::string& backup);
    std::string Backup(const std::string& nick);

    struct Result {
        std::string room;
        std::string result;
        int reward = 0;
        int totalCoins = 0;
    };
    // The match result, with the account's coins set to the total it reports.
    bool AddResult(const std::string& nick, const Result& result);
    int ResultCount(const std::string& nick);
    // A statistic or achievement upload of that kind ("TankStatistic.php").
    bool AddUpload(const std::string& nick, const std::string& kind);
    int UploadCount(const std::string& nick, const std::string& kind);

    struct Connection;
    // This thread's connection, opened on its first call; nothing when it cannot be opened. The
    // table sets kept beside the accounts (backendserver/StoreConnection.h) query through it.
    Connection* Local();

private:
    BackendStore() = default;
    static std::unique_ptr<BackendStore> OpenPath(const std::string& path, bool inMemory, std::string& error);
    std::unique_ptr<Connection> Connect(std::string& error) const;

    std::uint64_t id_ = 0;
    std::string path_;
    std::mutex connectionsMutex_;
    std::vector<std::unique_ptr<Connection>> connections_;
};

// The digest the store keeps of an account cipher (SHA-256, hex).
std::string DigestOf(const std::string& cipherText);

} // namespace zv::backendserver
