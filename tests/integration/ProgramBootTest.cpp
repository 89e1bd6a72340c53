/*
 * Starts the built game as a separate process and judges it by its exit code, its output and the
 * preferences file it leaves. Tests that boot the game give it a data folder of their own and a
 * limit in seconds, so that it ends by itself. Two of them plant a file in that folder first, one
 * unreadable and one with a plain password, to see how startup deals with it. The last test
 * expects malformed arguments to be turned down.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../support/ProgramRunner.h"

namespace {

using zv::test::ProgramRun;
using zv::test::RunProgram;

// Gives a path that does not exist yet: leftovers are removed and nothing is created, so a test
// that plants a file must create the folder first. The process id keeps test programs running side
// by side apart, the name keeps the tests of one program apart.
std::filesystem::path TempDataFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("zelvantor-boot-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(ProgramBootTest, BootsFromTheFirstSceneIntoTheMainMenuAndExitsCleanly) {
    auto data = TempDataFolder("menu");
    ProgramRun run = RunProgram("--data " + data.string() + " --seconds 5 --fast");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    auto first = run.output.find("Scene loaded: SceneObbLoader");
    auto menu = run.output.find("Scene loaded: Scene000_DynaUI");
    // Both must be found before they are compared: npos is the largest value of its type, so a
    // missing menu would otherwise pass as coming after the first scene.
    ASSERT_NE(first, std::string::npos) << run.output;
    ASSERT_NE(menu, std::string::npos) << run.output;
    EXPECT_LT(first, menu);
    EXPECT_NE(run.output.find("ObbLoader: progress :0.9"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(data / "preferences.sqlite"));
    std::filesystem::remove_all(data);
}

TEST(ProgramBootTest, UnreadablePreferencesAreKeptAsideAndTheGameStillStarts) {
    auto data = TempDataFolder("corrupt");
    std::filesystem::create_directories(data);
    {
        FILE* f = std::fopen((data / "preferences.sqlite").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // A SQLite database begins with the text "SQLite format 3". This content does not, so
        // SQLite rejects it as not being a database.
        std::fputs("this is not a database file, only some text that fills its first page", f);
        std::fclose(f);
    }
    ProgramRun run = RunProgram("--data " + data.string() + " --seconds 3 --fast");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Preferences: the unreadable file was kept as"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Scene loaded: Scene000_DynaUI"), std::string::npos);
    std::filesystem::remove_all(data);
}

TEST(ProgramBootTest, ModeratorOptionStartsInTheModeratorsToolAndHelpNamesIt) {
    auto data = TempDataFolder("moderator");
    ProgramRun run = RunProgram("--moderator --data " + data.string() + " --seconds 2 --fast");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Scene loaded: SceneModerator"), std::string::npos) << run.output;
    // The tool replaces the normal start: the first scene of the game must not be loaded on the
    // way.
    EXPECT_EQ(run.output.find("Scene loaded: SceneObbLoader"), std::string::npos) << run.output;
    ProgramRun help = RunProgram("--help");
    EXPECT_NE(help.output.find("--moderator"), std::string::npos) << help.output;
    std::filesystem::remove_all(data);
}

// The text stored under `key` in a preferences file, read as a later start would see it.
std::string StoredText(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    // This marker comes back both when the file cannot be opened and when it has no such key, so a
    // caller can tell either from a stored empty text.
    std::string value = "<missing>";
    // Opened read-only, so looking at a file that is not there does not create it.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    // Also reached when opening failed, because SQLite usually hands out a connection even then
    // and it has to be released.
    sqlite3_close(db);
    return value;
}

TEST(ProgramBootTest, OlderPlainPasswordIsMigratedAndNoPieceOfItReachesTheLog) {
    const std::string password = "Zk9#Vq!Wx2&Jy";
    auto data = TempDataFolder("plainpsw");
    std::filesystem::create_directories(data);
    const auto file = data / "preferences.sqlite";
    {
        // An older version's file: the same table, the password in clear beside an existing account.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // The password is pasted between single quotes, so it must not contain one itself.
        const std::string sql = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL);"
                                "INSERT INTO prefs VALUES ('pnkn', 0, 'OldTanker'), ('mail', 0, 'old@example.org'),"
                                "('psw', 0, '" + password + "');";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the game starts, so that the program finds a finished file that nobody
        // else holds.
        sqlite3_close(db);
    }
    ProgramRun run = RunProgram("--data " + data.string() + " --seconds 5 --fast --log-level info");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Scene loaded: Scene000_DynaUI"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("stored password moved to the encrypted store"), std::string::npos) << run.output;
    // Looks for every run of three characters, so a shortened or partly masked password is caught
    // as well. The 13 characters give 11 pieces, starting at 0 to 10.
    for (std::size_t i = 0; i + 3 <= password.size(); ++i)
        EXPECT_EQ(run.output.find(password.substr(i, 3)), std::string::npos) << "'" << password.substr(i, 3) << "' in\n" << run.output;
    const std::string stored = StoredText(file, "psw");
    // Two checks are needed: a row that was simply deleted would also differ from the password,
    // and the second rules that out.
    EXPECT_NE(stored, password);
    EXPECT_NE(stored, "<missing>");
    EXPECT_EQ(StoredText(file, "pnkn"), "OldTanker");
    std::filesystem::remove_all(data);
}

// The numbers probe the limits from outside: 0 and 1000 for a range of 1 to 100, 59 for one that
// starts at 60. Ranges are tried through --set and, for pace, through its own option too, and the
// message must name the way that was used.
TEST(ProgramBootTest, MalformedCommandLineIsRefusedWithAMessage) {
    struct Case {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--seconds soon", "--seconds needs a number of seconds"},
        {"--log-level loud", "unknown log level 'loud'"},
        {"--set nosuch=1", "--set nosuch: unknown setting 'nosuch'"},
        {"--set pace", "--set needs NAME=VALUE"},
        {"--data", "--data needs a value"},
        {"--pace 0", "--pace: pace takes a whole number from 1 to 100, not '0'"},
        {"--pace fast", "--pace: pace takes a whole number from 1 to 100, not 'fast'"},
        // A credential on the command line is readable by every local user while the program runs.
        {"--bot-host --set bot-host-auth-values=zvservice=abc123",
         "bot-host-auth-values is a credential: give it in the environment as ZELVANTOR_BOT_HOST_AUTH_VALUES"},
        {"--moderator --bot-host", "--moderator starts the moderator's tool, not a bot host"},
        // A setting that an option checks gets the same check, and the refusal names its range.
        {"--set pace=1000", "--set pace: pace takes a whole number from 1 to 100, not '1000'"},
        {"--set match-seconds=abc", "--set match-seconds: match-seconds takes a whole number from 60 to 3600, not 'abc'"},
        {"--set match-seconds=59", "--set match-seconds: match-seconds takes a whole number from 60 to 3600, not '59'"},
    };
    for (const Case& c : cases) {
        ProgramRun run = RunProgram(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        // The message may stand anywhere in the output, so other text around it does not matter. A
        // failed case does not stop the ones after it.
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << ": " << run.output;
    }
}

} // namespace
