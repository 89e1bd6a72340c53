/*
 * Checks matching inside separator-joined lists, loading of the two filter lists from disk, and
 * lookup of the component instance. The matching test needs no engine. The others run on a fixture
 * that points the resource-folder setting at a temporary directory, so a test must write its list
 * before calling the getter. A list that was not written counts as missing, which is a different
 * result from an empty one.
 */
#include "chat/StaticIdentifiers.h"

#include <gtest/gtest.h>

#include "engine/Settings.h"

#include <filesystem>
#include <fstream>

#include "EngineTest.h"
#include "engine/SceneObject.h"

namespace zv {
namespace {

TEST(StaticIdentifiersTest, StringContainsTrimsOnlyTheSoughtText) {
    const std::string s = StaticIdentifiers::PLATOON_SEPARATOR;
    struct Case {
        std::string all, find, separator;
        bool found;
    } cases[] = {
        {"anna" + s + "bob", " bob ", s, true},     // the sought text is trimmed
        {"anna" + s + " bob", "bob", s, false},     // the entries are not
        {"anna" + s + "bob" + s, "anna", s, true},  // a trailing separator leaves an empty entry
        {"anna" + s + "bob", "Bob", s, false},      // case counts
        {"annabob", "bob", s, false},               // whole entries only
        {"", "bob", s, false},
        {"anna" + s + "bob", "", s, false},
        {"anna" + s + "bob", "   ", s, false},      // nothing left to seek after trimming
        {"anna" + s + "bob", "bob", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StaticIdentifiers::StringContains(c.all, c.find, c.separator), c.found) << c.all << " / " << c.find;
}

class StaticIdentifiersListTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The test name in the path keeps tests that run at the same time out of each other's
        // files.
        dir = std::filesystem::temp_directory_path() /
              ("zv-words-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An ofstream creates no directories, so without this step Write would fail silently.
        std::filesystem::create_directories(dir / "Assets/Resources/DynaUI");
        engine::Settings::Set("resource-folder", dir.string());
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // getter reads it. A second Write to the same path replaces the text.
    void Write(const std::string& path, const std::string& text) { std::ofstream(dir / path, std::ios::binary) << text; }

    std::filesystem::path dir;
};

TEST_F(StaticIdentifiersListTest, ListsDropBlanksAndRepeatsInFileOrder) {
    using V = std::vector<std::string>;
    Write(StaticIdentifiers::VulgarWordListPath, "a, b ,, a ,c");
    // Sentences are split at semicolons only, so "a,b" stays one entry. Trimming also removes the
    // line break before "worse one".
    Write(StaticIdentifiers::VulgarSentenceListPath, " bad word ;\nworse one;;bad word;a,b");
    EXPECT_EQ(StaticIdentifiers::GetWulgarWordList(), (V{"a", "b", "c"}));
    EXPECT_EQ(StaticIdentifiers::GetWulgarWordSentences(), (V{"bad word", "worse one", "a,b"}));
    // The getter reads the file again on each call, and an empty file gives an empty list, not
    // nullopt.
    Write(StaticIdentifiers::VulgarWordListPath, "");
    EXPECT_EQ(StaticIdentifiers::GetWulgarWordList(), V{});
}

TEST_F(StaticIdentifiersListTest, MissingListIsNoneWithAWarning) {
    EXPECT_EQ(StaticIdentifiers::GetWulgarWordList(), std::nullopt);
    EXPECT_TRUE(log->ContainsSubstring(std::string("not readable, the filter keeps what it had: ")));
    EXPECT_TRUE(log->ContainsSubstring(StaticIdentifiers::VulgarWordListPath));
}

TEST_F(StaticIdentifiersListTest, InstanceIsTheComponentOfManager) {
    EXPECT_EQ(StaticIdentifiers::Instance(), nullptr);
    auto& identifiers = engine::SceneObject::Create("Manager").AddComponent<StaticIdentifiers>();
    EXPECT_EQ(StaticIdentifiers::Instance(), &identifiers);
}

} // namespace
} // namespace zv
