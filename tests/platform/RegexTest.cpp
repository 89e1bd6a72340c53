/*
 * Checks the regex wrapper's compile errors, Unicode word matching, end anchoring and caseless
 * replacement with group references.
 */
#include "platform/Regex.h"

#include <gtest/gtest.h>

namespace zv::platform {
namespace {

TEST(RegexTest, CompileSearchReplace) {
    std::string error;
    EXPECT_FALSE(Regex::Compile("(", &error));
    EXPECT_NE(error.find("at offset"), std::string::npos);
    auto r = Regex::Compile("^\\w+$");
    ASSERT_TRUE(r);
    EXPECT_TRUE(*r->Search("Жук"));
    EXPECT_FALSE(*r->Search("Жук\n"));  // "$" is the very end
    // An unusable subject leaves the result empty, which differs from a present result holding
    // false for "no match".
    EXPECT_FALSE(r->Search("\xFF", &error));  // not UTF-8
    Regex::Options caseless;
    caseless.caseless = true;
    auto word = Regex::Compile("w(o)rd", caseless);
    EXPECT_EQ(*word->ReplaceAll("Word WORD", "[$1]"), "[o] [O]");
    EXPECT_EQ(*word->ReplaceAll(std::string(1000, 'x') + "word", "y"), std::string(1000, 'x') + "y");
}

} // namespace
} // namespace zv::platform
