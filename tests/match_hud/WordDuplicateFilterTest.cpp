/*
 * Checks which sentences pass when a word is repeated in a row, and how the shared instance is
 * found.
 */
#include "match_hud/WordDuplicateFilter.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/SceneObject.h"

namespace zv {
namespace {

class WordDuplicateFilterTest : public test::EngineTest {};

TEST_F(WordDuplicateFilterTest, ThreeEqualNeighboursInARowAreARepeat) {
    auto& filter = engine::SceneObject::Create("Manager").AddComponent<WordDuplicateFilter>();
    struct Case {
        const char* sentence;
        bool passes;
    } cases[] = {
        {"go go go", false},
        {"Go GO go now", false},
        {"say \u041f\u0420\u0418\u0412\u0415\u0422 \u043f\u0440\u0438\u0432\u0435\u0442 \u041f\u0440\u0438\u0432\u0435\u0442", false},
        {"go go now go", true},
        {"go  go go", true},  // the empty word between two blanks breaks the run
        {"go go", true},
        {"", true},
        {"a b a b a b", true},
    };
    // True means the sentence passes. Letter case is ignored, outside ASCII too, and only an
    // unbroken run counts: "go go now go" has three equal words but passes.
    for (const Case& c : cases) EXPECT_EQ(filter.CheckDuplicate(c.sentence), c.passes) << c.sentence;
    // With the count lowered to 2, the pair that passed above is a repeat.
    filter.CheckedDuplicateWordsCount = 2;
    EXPECT_FALSE(filter.CheckDuplicate("go go"));
}

TEST_F(WordDuplicateFilterTest, InstanceIsTheComponentOfManager) {
    // An early null must not stick: the same call finds the component once it exists.
    EXPECT_EQ(WordDuplicateFilter::Instance(), nullptr);
    auto& filter = engine::SceneObject::Create("Manager").AddComponent<WordDuplicateFilter>();
    EXPECT_EQ(WordDuplicateFilter::Instance(), &filter);
}

} // namespace
} // namespace zv
