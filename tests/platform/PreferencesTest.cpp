/*
 * Exercises a key-value store that lives either in memory or in an SQLite file, together with the
 * transactions laid over it. The store is reached through static calls, so its contents and its
 * open file are shared by the whole process; the fixture therefore gives a test its own folder and
 * puts the store back in memory afterwards. Persistence is checked by writing, leaving the file
 * with UseInMemory, opening the same folder again and reading. Some tests go round the store with
 * a raw SQLite connection, to plant a foreign table or a refusing trigger, or to see what has
 * really reached the file.
 */
#include "platform/Preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <sstream>
#include <unistd.h>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "support/EngineTest.h"

namespace zv::platform {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name plus process id keeps apart runs that go on side by side. The folder is only
        // named and cleared here, not created, so a test that calls OpenFile straight away also
        // relies on it to make the folder.
        dir = fs::path(::testing::TempDir()) /
              ("zv-prefs-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override {
        // Takes the store off the file before the folder is deleted, so no later write goes to a
        // database whose folder is gone.
        Preferences::UseInMemory();
        fs::remove_all(dir);
        test::EngineTest::TearDown();
    }
    // Returns the bytes unchanged thanks to binary mode. A file that cannot be opened gives an
    // empty string, so a missing file fails a comparison with real content instead of throwing.
    static std::string ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir;
};

TEST_F(PreferencesTest, ValuesReadBackByTheirTypeOnly) {
    Preferences::SetString("nick", "Рекс");
    Preferences::SetInt("coins", -4000);
    Preferences::SetFloat("volume", 0.1f);
    EXPECT_EQ(Preferences::GetString("nick", "x"), "Рекс");
    EXPECT_EQ(Preferences::GetInt("coins", 7), -4000);
    // Compared exactly: 0.1f has no exact binary form, so a store that rounded it on the way would
    // fail here.
    EXPECT_EQ(Preferences::GetFloat("volume", 7), 0.1f);

    // Another type than the stored one reads as the default.
    EXPECT_EQ(Preferences::GetInt("nick", 7), 7);
    // Numbers are not converted into each other either: the stored int -4000 comes back as the
    // default 7.5, not as -4000.0.
    EXPECT_EQ(Preferences::GetFloat("coins", 7.5f), 7.5f);
    EXPECT_EQ(Preferences::GetString("volume", "d"), "d");
    EXPECT_EQ(Preferences::GetString("missing", "d"), "d");
    EXPECT_FALSE(Preferences::HasKey("missing"));

    // A key holds one value: writing another type replaces it.
    Preferences::SetInt("nick", 3);
    EXPECT_EQ(Preferences::GetString("nick", "d"), "d");
    EXPECT_EQ(Preferences::GetInt("nick"), 3);

    Preferences::DeleteKey("nick");
    EXPECT_FALSE(Preferences::HasKey("nick"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("coins"));
    EXPECT_FALSE(Preferences::HasKey("volume"));
}

TEST_F(PreferencesTest, ValuesSurviveReopeningTheFile) {
    ASSERT_TRUE(Preferences::OpenFile(dir.string()));
    EXPECT_EQ(Preferences::FilePath(), (dir / "preferences.sqlite").string());
    // The length 3 has to be given, since a plain literal would end at the zero byte and store
    // just "a". The store must keep the byte and what follows it.
    Preferences::SetString("psw", std::string("a\0b", 3));
    Preferences::SetInt("max", 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the direct literal would
    // have a wider type.
    Preferences::SetInt("min", -2147483647 - 1);
    Preferences::SetFloat("f", 1.0e-7f);
    Preferences::SetString("gone", "x");
    Preferences::SetInt("kept", 1);
    // The same key goes from int to text. After reopening, the text must be the only value left,
    // so GetInt falls back to its default 9.
    Preferences::SetString("kept", "text");
    Preferences::DeleteKey("gone");

    // Leaving the file takes its values out of reach, so what is read after the next OpenFile can
    // only have come from disk.
    Preferences::UseInMemory();
    EXPECT_FALSE(Preferences::HasKey("max"));

    ASSERT_TRUE(Preferences::OpenFile(dir.string()));
    EXPECT_EQ(Preferences::GetString("psw"), std::string("a\0b", 3));
    EXPECT_EQ(Preferences::GetInt("max"), 2147483647);
    EXPECT_EQ(Preferences::GetInt("min"), -2147483647 - 1);
    EXPECT_EQ(Preferences::GetFloat("f"), 1.0e-7f);
    EXPECT_FALSE(Preferences::HasKey("gone"));
    EXPECT_EQ(Preferences::GetString("kept"), "text");
    EXPECT_EQ(Preferences::GetInt("kept", 9), 9);

    Preferences::DeleteAll();
    // Deleting must reach the file as well; otherwise "max" would be back after the reopening
    // below.
    Preferences::Save();
    Preferences::UseInMemory();
    ASSERT_TRUE(Preferences::OpenFile(dir.string()));
    EXPECT_FALSE(Preferences::HasKey("max"));
    EXPECT_TRUE(log->Texts(engine::LogType::Error).empty());
}

TEST_F(PreferencesTest, ANewEngineStartsInMemory) {
    ASSERT_TRUE(Preferences::OpenFile(dir.string()));
    Preferences::SetInt("k", 1);
    // Constructing an Engine resets the shared store: the file opened above is no longer in use,
    // and its key cannot be seen from the new engine.
    engine::Engine fresh;
    EXPECT_FALSE(Preferences::IsFileOpen());
    EXPECT_FALSE(Preferences::HasKey("k"));
}

TEST_F(PreferencesTest, OpenFileUsesTheDataFolderSetting) {
    // Neither "nested" nor its parent exists yet, so OpenFile without an argument has to create
    // both levels.
    engine::Settings::Set("data-folder", (dir / "nested").string());
    ASSERT_TRUE(Preferences::OpenFile());
    Preferences::SetInt("k", 5);
    EXPECT_TRUE(fs::exists(dir / "nested" / "preferences.sqlite"));
}

TEST_F(PreferencesTest, CorruptFileIsKeptAsideAndTheGameStartsEmpty) {
    fs::create_directories(dir);
    const std::string junk(8192, 'x');
    // Two rounds are needed to see the naming: the first bad file becomes ".bad", the second finds
    // that name taken and becomes ".bad.2".
    for (int round = 1; round <= 2; ++round) {
        {
            // The inner block closes the stream, so the junk is on disk before OpenFile looks at
            // it.
            std::ofstream out(dir / "preferences.sqlite", std::ios::binary | std::ios::trunc);
            out << junk;
        }
        // Without this, the message from round 1 would satisfy the check in round 2.
        log->Clear();
        ASSERT_TRUE(Preferences::OpenFile(dir.string()));
        EXPECT_FALSE(Preferences::HasKey("anything"));
        EXPECT_TRUE(log->ContainsSubstring("Preferences: cannot read '")) << round;
        Preferences::SetInt("fresh", round);
        Preferences::UseInMemory();
    }
    // Each bad file kept under its own name; none overwritten.
    EXPECT_EQ(ReadFile(dir / "preferences.sqlite.bad"), junk);
    EXPECT_EQ(ReadFile(dir / "preferences.sqlite.bad.2"), junk);
    ASSERT_TRUE(Preferences::OpenFile(dir.string()));
    // 2 is what the second round wrote into the new file, which shows that the replacement is a
    // working store and is not set aside in its turn.
    EXPECT_EQ(Preferences::GetInt("fresh"), 2);
}

TEST_F(PreferencesTest, DatabaseOfAnotherShapeIsKeptAside) {
    fs::create_directories(dir);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "preferences.sqlite").string().c_str(), &db), SQLITE_OK);
    // A valid SQLite file with a table of the expected name but other columns: it opens without
    // error, and only the shape of the table gives it away.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (other TEXT); INSERT INTO prefs VALUES ('keep me')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ASSERT_TRUE(Preferences::OpenFile(dir.string()));
    EXPECT_TRUE(log->ContainsSubstring("kept as '"));
    ASSERT_TRUE(fs::exists(dir / "preferences.sqlite.bad"));
    ASSERT_EQ(sqlite3_open((dir / "preferences.sqlite.bad").string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT other FROM prefs", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // The text belongs to the statement, so it is compared before sqlite3_finalize releases it.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "keep me");
    sqlite3_finalize(s);
    sqlite3_close(db);
}

TEST_F(PreferencesTest, UnusableFolderFallsBackToMemory) {
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    EXPECT_FALSE(Preferences::OpenFile((dir / "file").string()));  // a file where the folder should be
    EXPECT_FALSE(Preferences::IsFileOpen());
    // A failed OpenFile still leaves a store that takes writes and answers reads; the game loses
    // persistence, not its preferences calls.
    Preferences::SetInt("k", 1);
    EXPECT_EQ(Preferences::GetInt("k"), 1);
    EXPECT_TRUE(log->ContainsSubstring("kept in memory only"));
    EXPECT_EQ(ReadFile(dir / "file"), "x");
}

// The profile a transaction works on: two keys that must change together and one it deletes.
void WriteOldProfile() {
    Preferences::SetInt("coins", 100);
    Preferences::SetInt("bought", 0);
    Preferences::SetString("nick", "Old");
}
// Two overwrites and one deletion, so undoing it means restoring old values and also bringing back
// a key that is gone.
void ChangeProfile() {
    Preferences::SetInt("coins", 40);
    Preferences::SetInt("bought", 1);
    Preferences::DeleteKey("nick");
}
// Passes only for one profile as a whole: 40 with 1 and no nick, or 100 with 0 and a nick. The
// default -1 tells a missing "bought" from a stored 0.
void ExpectProfile(bool changed) {
    EXPECT_EQ(Preferences::GetInt("coins"), changed ? 40 : 100);
    EXPECT_EQ(Preferences::GetInt("bought", -1), changed ? 1 : 0);
    EXPECT_EQ(Preferences::HasKey("nick"), !changed);
}

TEST_F(PreferencesTest, TransactionStoresTheWholeChangeOrNoneOfIt) {
    struct Case {
        const char* name;
        std::function<bool()> run;  // returns what the outermost Commit reported
        bool stored;
    };
    const Case cases[] = {
        {"committed", [] { return Preferences::RunTransaction(ChangeProfile); }, true},
        {"ended without commit",
         [] {
             // No Commit is called, so the destructor has to undo the change when the lambda
             // returns.
             Preferences::Transaction t;
             ChangeProfile();
             return false;
         },
         false},
        {"change reports failure", [] { return Preferences::RunTransaction([] { ChangeProfile(); return false; }); },
         false},
        {"thrown out of",
         [] {
             try {
                 Preferences::RunTransaction([] {
                     ChangeProfile();
                     throw std::runtime_error("midway");
                 });
             } catch (const std::runtime_error&) {
             }
             return false;
         },
         false},
        {"joined part committed, outer rolled back",
         [] {
             Preferences::Transaction outer;
             // Inside an open transaction RunTransaction joins it instead of starting its own. Its
             // true means only that this part went well; the outer Rollback still undoes it.
             EXPECT_TRUE(Preferences::RunTransaction(ChangeProfile));
             EXPECT_EQ(Preferences::GetInt("coins"), 40);  // reads inside see the change
             outer.Rollback();
             return false;
         },
         false},
        {"joined part failed, outer commits",
         [] {
             Preferences::Transaction outer;
             Preferences::SetInt("coins", 40);
             // One failed part dooms the whole: the transaction stays open, but the outer Commit
             // then reports false, and coins goes back from 40 to 100 as well.
             EXPECT_FALSE(Preferences::RunTransaction([] { Preferences::SetInt("bought", 1); return false; }));
             EXPECT_TRUE(Preferences::InTransaction());
             return outer.Commit();
         },
         false},
        {"two joined parts",
         [] {
             Preferences::Transaction outer;
             EXPECT_TRUE(Preferences::RunTransaction([] { Preferences::SetInt("coins", 40); }));
             EXPECT_TRUE(Preferences::RunTransaction([] {
                 Preferences::SetInt("bought", 1);
                 Preferences::DeleteKey("nick");
             }));
             return outer.Commit();
         },
         true},
        {"everything deleted, then rolled back",
         [] {
             Preferences::Transaction t;
             Preferences::DeleteAll();
             return false;
         },
         false},
    };
    for (bool onFile : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (onFile ? " on file" : " in memory"));
            fs::remove_all(dir);
            if (onFile)
                ASSERT_TRUE(Preferences::OpenFile(dir.string()));
            else
                Preferences::UseInMemory();
            WriteOldProfile();
            EXPECT_EQ(c.run(), c.stored);
            EXPECT_FALSE(Preferences::InTransaction());
            ExpectProfile(c.stored);
            if (onFile) {
                // The check above may have been answered from memory; this one reads what the file
                // holds.
                Preferences::UseInMemory();
                ASSERT_TRUE(Preferences::OpenFile(dir.string()));
                ExpectProfile(c.stored);
            }
            Preferences::SetInt("after", 1);  // the store takes plain writes again
            EXPECT_EQ(Preferences::GetInt("after"), 1);
        }
    }
}

// Reads the file through a connection of its own, as a process started after a kill would.
int ReadIntBesides(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // -1 stands for a missing row. The callers expect 100, 40, 1 or 0, so an absent key cannot
    // pass as a stored value.
    int value = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return value;
}

TEST_F(PreferencesTest, OpenTransactionReachesTheFileOnlyAtItsCommit) {
    ASSERT_TRUE(Preferences::OpenFile(dir.string()));
    WriteOldProfile();
    const fs::path file = dir / "preferences.sqlite";
    {
        Preferences::Transaction t;
        ChangeProfile();
        EXPECT_EQ(ReadIntBesides(file, "coins"), 100);
        EXPECT_EQ(ReadIntBesides(file, "bought"), 0);
        EXPECT_TRUE(t.Commit());
        // A transaction commits once. The second call reports false yet undoes nothing, as the 40
        // and 1 read after the block show.
        EXPECT_FALSE(t.Commit());
    }
    EXPECT_EQ(ReadIntBesides(file, "coins"), 40);
    EXPECT_EQ(ReadIntBesides(file, "bought"), 1);
}

TEST_F(PreferencesTest, WriteTheFileRefusesRollsBackTheWholeTransaction) {
    ASSERT_TRUE(Preferences::OpenFile(dir.string()));
    WriteOldProfile();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "preferences.sqlite").string().c_str(), &db), SQLITE_OK);
    // The trigger turns down updates of "bought" alone. ChangeProfile writes coins first, which
    // succeeds, and fails on the next key, so a correct rollback must also take back the 40. The
    // rows have to exist beforehand, because an insert would not fire it.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN new.key = 'bought' "
                           "BEGIN SELECT RAISE(ABORT, 'disk says no'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    EXPECT_FALSE(Preferences::RunTransaction(ChangeProfile));
    EXPECT_TRUE(log->ContainsSubstring("Preferences: could not store key 'bought': disk says no"));
    EXPECT_TRUE(log->ContainsSubstring("rolled back"));
    ExpectProfile(false);
    Preferences::UseInMemory();
    ASSERT_TRUE(Preferences::OpenFile(dir.string()));
    ExpectProfile(false);
}

TEST_F(PreferencesTest, TransactionOfAReplacedStoreLeavesTheNewOneAlone) {
    ASSERT_TRUE(Preferences::OpenFile(dir.string()));
    WriteOldProfile();
    {
        Preferences::Transaction t;
        ChangeProfile();
        // Replaces the store while t is still open. When t is destroyed at the end of the block,
        // it must not roll back into the new store, or the 7 would be lost.
        Preferences::UseInMemory();
        Preferences::SetInt("coins", 7);
        EXPECT_FALSE(Preferences::InTransaction());
    }
    EXPECT_EQ(Preferences::GetInt("coins"), 7);
    ASSERT_TRUE(Preferences::OpenFile(dir.string()));
    // The change was never committed, so the file still holds 100, 0 and the nick.
    ExpectProfile(false);
}

} // namespace
} // namespace zv::platform
