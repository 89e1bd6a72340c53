/*
 * Checks UTF-16 length and truncation of UTF-8 text through one table of cases. Each row drives
 * both calls.
 */
#include <gtest/gtest.h>

#include "engine/TextUtf16.h"

using zv::engine::TextUtf16;

TEST(TextUtf16Test, CountsAndCutsInCodeUnits) {
    struct Case {
        std::string text;
        int length;
        // The limit counts UTF-16 units while the result stays bytes; a negative limit gives empty
        // text.
        int cutAt;
        std::string cut;
    };
    // The euro literal is split because \xACb would read as one hex escape.
    const Case cases[] = {
        {"", 0, 3, ""},
        {"abc", 3, 2, "ab"},
        {"Ёжик", 4, 3, "Ёжи"},
        {"a\xE2\x82\xAC" "b", 3, 2, "a\xE2\x82\xAC"},             // euro sign: one unit
        {"\xF0\x9F\x98\x80z", 3, 1, ""},                           // never half a pair
        {"\xF0\x9F\x98\x80z", 3, 2, "\xF0\x9F\x98\x80"},
        {"x\xFFy", 3, 2, "x\xFF"},                                 // a stray byte counts one
        {"\xE2\x82", 2, 5, "\xE2\x82"},                            // cut-off sequence
        {"abc", 3, -1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextUtf16::Length(c.text), c.length) << c.text;
        EXPECT_EQ(TextUtf16::Truncate(c.text, c.cutAt), c.cut) << c.text;
    }
}
