#pragma once

#include <memory>
#include <optional>
#include <string>

namespace zv::backendserver {

// What the local backend keeps, in one SQLite file: the accounts, each with the digest of its nick
// under the account cipher (never the password nor the cipher text itself), its coins and its last
// uploaded backup, and every result, statistic and achievement upload. Every call is one
// transaction, so a kill leaves the file as it was before the call or after it.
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

    bool HasAccount(const std::string& nick);
    // False when the nick is taken or the write failed.
    bool CreateAccount(const std::string& nick, const std::string& cipherDigest);
    // The account's digest, nothing without an account.
    std::optional<std::string> CipherDigest(const std::string& nick);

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
    // The match result, with the account's coins set to the total it reports, in one transaction.
    bool AddResult(const std::string& nick, const Result& result);
    int ResultCount(const std::string& nick);
    // A statistic or achievement upload of that kind ("TankStatistic.php").
    bool AddUpload(const std::string& nick, const std::string& kind);
    int UploadCount(const std::string& nick, const std::string& kind);

private:
    BackendStore() = default;
    static std::unique_ptr<BackendStore> OpenPath(const std::string& path, std::string& error);
    struct Db;
    std::unique_ptr<Db> db_;
    std::string path_;
};

// The digest the store keeps of an account cipher (SHA-256, hex).
std::string DigestOf(const std::string& cipherText);

} // namespace zv::backendserver
