#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace zv::platform {

// The persisted key-value preferences: one flat namespace of keys holding a text, a 32-bit integer
// or a float. Either an in-memory store (what every new Engine starts with) or one SQLite file
// "preferences.sqlite" in the data folder, opened by the program. A write is on disk when the call
// returns, and a crash never leaves a half-written value. Main thread only.
class Preferences {
public:
    static void SetString(const std::string& key, const std::string& value);
    // A missing key, or one holding another type, reads as the default.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes are durable already; this folds the write-ahead log into the file.
    static void Save();

    // Keys that change together change in one transaction: every write made while one is open reaches
    // the file in a single commit, or none does, so a kill leaves the old values or the new ones.
    // Reads inside see the writes made so far. A transaction begun while another is open joins it: the
    // outermost one commits. One that ends without Commit (an early return, an exception) or is rolled
    // back gives up the whole change, the outer one included; a write the file refuses does too.
    // After a rollback every key reads as before the outermost began. Main thread only.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // The outermost stores the change and says whether it is stored; when it is not, the change
        // has been rolled back. A joined one only ends its part: false when the whole has already
        // failed. A second call does nothing and returns false.
        bool Commit();
        // Gives up the whole change now.
        void Rollback();

    private:
        bool Finish(bool commit);
        std::uint64_t store_;
        bool open_ = true;
    };
    // Runs `change` in one transaction and commits it, unless `change` returns false (when it returns
    // bool). True when the change is stored.
    template <class F>
    static bool RunTransaction(F&& change) {
        Transaction transaction;
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
            change();
        } else if (!change()) {
            transaction.Rollback();
            return false;
        }
        return transaction.Commit();
    }
    static bool InTransaction();

    // Drops the file (if one is open) and starts empty in memory.
    static void UseInMemory();
    // Opens (or creates) "preferences.sqlite" in `folder`. A file that cannot be read is logged,
    // renamed aside (never overwritten) and replaced by an empty one; when even that fails the
    // game goes on with empty in-memory preferences. True when a file backs the store afterwards.
    static bool OpenFile(const std::string& folder);
    // The folder of the "data-folder" setting.
    static bool OpenFile();
    static bool IsFileOpen();
    // Path of the open file, or "" in memory.
    static std::string FilePath();
};

} // namespace zv::platform
