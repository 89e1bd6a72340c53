/*
 * Tests the chat filter: how its word and phrase lists are loaded, how a text is checked against
 * them, and how rejected texts are counted. The lists are read when the component becomes active
 * on the Manager object, so a test writes its files first and adds VulgarWordList afterwards. The
 * strike count is kept in the preferences, not in the component, and is read back from there.
 */
#include "chat/VulgarWordList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineTest.h"
#include "chat/ChatBanController.h"
#include "chat/StaticIdentifiers.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "platform/Preferences.h"
#include "profile/UserSettings.h"

namespace zv {
namespace {

class VulgarWordListTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A directory per test name keeps one test's lists from being read by another.
        dir = std::filesystem::temp_directory_path() /
              ("zv-vulgar-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "Assets/Resources/DynaUI");
        engine::Settings::Set("resource-folder", dir.string());
        manager = &engine::SceneObject::Create("Manager");
        // Only the ban controller is added here. Adding the word list is left to each test,
        // because its files must be written first.
        manager->AddComponent<ChatBanController>();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    void Write(const std::string& path, const std::string& text) { std::ofstream(dir / path, std::ios::binary) << text; }
    // The count is stored as text, and "0" stands in when nothing has been stored yet.
    static std::string Strikes() { return platform::Preferences::GetString(UserSettings::ActualVulgarWordsCount, "0"); }

    std::filesystem::path dir;
    engine::SceneObject* manager = nullptr;
};

TEST_F(VulgarWordListTest, WordsMatchWholeOrInsideLongWordsAndPhrasesAcrossWordBorders) {
    // Entries are trimmed, and the last one is Cyrillic. Its capital form is among the cases
    // below, so ignoring case must work beyond ASCII.
    Write(StaticIdentifiers::VulgarWordListPath, " abc , abcd,\u0445\u0430\u043c");
    Write(StaticIdentifiers::VulgarSentenceListPath, "a b; go AWAY ");
    auto& words = manager->AddComponent<VulgarWordList>();
    ASSERT_EQ(words.VulgarWords, (std::vector<std::string>{"abc", "abcd", "\u0445\u0430\u043c"}));
    // "xabc" passes because "abc", with three letters, must stand alone, while "abcd", with four,
    // is also found inside "xxabcdxx". The phrase "a b" is found inside "xa bx", but "a  b" passes
    // because its two spaces do not match the phrase's one.
    struct Case {
        const char* sentence;
        bool clean;
    } cases[] = {
        {"abc", false},
        {"ABC ", false},
        {"well abc", false},
        {"abcd", false},   // listed itself
        {"xabc", true},    // a short list word only counts as a whole piece
        {"xxabcdxx", false},
        {"ab cd", true},
        {"xa bx", false},  // the phrase stands across a word border
        {"a  b", true},
        {"please Go Away", false},
        {"\u0425\u0410\u041c", false},
        {"kind words", true},
        {"", true},
    };
    // Eight of the cases are rejected, so the count reaches 8 after the loop and 9 after the text
    // that follows.
    int expectedStrikes = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(words.GetCheckedSentence(c.sentence), c.clean) << c.sentence;
        if (!c.clean) ++expectedStrikes;
    }
    // One strike per rejected text, however many words it holds.
    EXPECT_EQ(Strikes(), std::to_string(expectedStrikes));
    // Holds two listed words and a phrase, yet adds a single strike.
    EXPECT_FALSE(words.GetCheckedSentence("abc abcd go away"));
    EXPECT_EQ(Strikes(), std::to_string(expectedStrikes + 1));
}

TEST_F(VulgarWordListTest, AnEmptyListTurnsTheCheckOff) {
    Write(StaticIdentifiers::VulgarWordListPath, "abc");
    // Nothing is left after splitting and trimming. One empty list is enough to let "abc" pass,
    // although the word list holds it.
    Write(StaticIdentifiers::VulgarSentenceListPath, " ; ;");
    auto& words = manager->AddComponent<VulgarWordList>();
    EXPECT_TRUE(words.GetCheckedSentence("abc"));
    EXPECT_EQ(Strikes(), "0");
}

TEST_F(VulgarWordListTest, AnUnreadableFileKeepsWhatTheListHeld) {
    // The scene's presets stand when the files are missing.
    manager->SetActive(false);
    // While the object is inactive the component does not load its files, which leaves time to
    // fill in the presets.
    auto& words = manager->AddComponent<VulgarWordList>();
    words.VulgarWords = {"preset"};
    words.VulgarSentences = {"preset phrase"};
    Write(StaticIdentifiers::VulgarSentenceListPath, "new phrase");
    // Activation triggers the load. The two lists are handled separately: the missing word file
    // keeps its preset, and the phrase file replaces the other.
    manager->SetActive(true);
    EXPECT_EQ(words.VulgarWords, std::vector<std::string>{"preset"});
    EXPECT_EQ(words.VulgarSentences, std::vector<std::string>{"new phrase"});
    EXPECT_TRUE(log->ContainsSubstring("Word list not readable, the filter keeps what it had"));
    // Shows that the kept word is really used in the check, not just still stored.
    EXPECT_FALSE(words.GetCheckedSentence("a preset word"));
}

TEST_F(VulgarWordListTest, TheShippedListsAreReadUnderTheDefaultResourceFolder) {
    // Undoes the temporary folder set in SetUp. The entry is taken by position, so the next line
    // confirms that it is the resource folder.
    engine::Settings::Set("resource-folder", engine::Settings::Table()[1].defaultValue);
    ASSERT_EQ(engine::Settings::Table()[1].name, "resource-folder");
    auto& words = manager->AddComponent<VulgarWordList>();
    EXPECT_FALSE(words.VulgarWords.empty());
    EXPECT_FALSE(words.VulgarSentences.empty());
    // Taking the word from the list itself keeps the test independent of what the shipped files
    // contain.
    EXPECT_FALSE(words.GetCheckedSentence(words.VulgarWords.front()));
}

TEST_F(VulgarWordListTest, ASpreadWordIsListedOnceExactlyAsWritten) {
    auto& words = manager->AddComponent<VulgarWordList>();
    words.VulgarWords = {};
    // True means the word was added; a repeat or an empty word gives false. Case counts here,
    // unlike in the check of a sentence, so "crude" is a new entry beside "Crude".
    EXPECT_TRUE(words.AddVulgarWord("Crude"));
    EXPECT_FALSE(words.AddVulgarWord("Crude"));
    EXPECT_TRUE(words.AddVulgarWord("crude"));
    EXPECT_FALSE(words.AddVulgarWord(""));
    EXPECT_EQ(words.VulgarWords, (std::vector<std::string>{"Crude", "crude"}));
}

} // namespace
} // namespace zv
