/*
 * Checks the text validators against a table of accepted and refused texts, then against empty
 * text and broken UTF-8. A table row pairs a validator with a text and its expected verdict, and
 * one loop runs all the rows. The rows sit mostly at the edges of a rule: the longest text that
 * passes, the shortest that fails, or a single character outside the permitted set. The validators
 * are plain functions that share no state, so the order of the rows does not matter.
 */
#include "core/RegexUtils.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace zv {
namespace {

class RegexUtilsTest : public test::EngineTest {};

// One expectation: the validator is held as a function pointer, so rows for different validators
// fit in the same table.
struct Case {
    bool (*check)(const std::string&);
    // Used only in the failure message, to tell which rule a failing row belongs to.
    const char* name;
    // A std::string rather than a pointer, because some rows build their text, such as 21 times
    // 'x', and the row has to own it.
    std::string text;
    bool valid;
};

TEST_F(RegexUtilsTest, EveryPatternAcceptsExactlyItsTexts) {
    using R = RegexUtils;
    // Lengths are counted in characters, not bytes: the twelve Cyrillic letters take 24 bytes in
    // UTF-8 and still pass as a nick, while thirteen letters fail. The rows ending in a line break
    // guard the end of the pattern, since some regex dialects let '$' match before a final
    // newline. In chat, the Russian letter ё is refused in both cases although other Cyrillic
    // letters pass.
    const Case cases[] = {
        // Nick: 1 to 12 word characters of any script.
        {R::IsValidNick, "nick", "Rex", true},
        {R::IsValidNick, "nick", "ДмитрийПетро", true},  // 12 Cyrillic letters
        {R::IsValidNick, "nick", "ДмитрийПетров", false},
        {R::IsValidNick, "nick", "a_1", true},
        {R::IsValidNick, "nick", "Rex Max", false},
        {R::IsValidNick, "nick", "Rex-Max", false},
        {R::IsValidNick, "nick", "Rex\n", false},
        {R::IsValidNick, "nick", "e\u0301", false},  // a combining mark is not a word character
        {R::IsValidNick, "nick", "\U0001D400", false},  // outside the basic plane
        {R::IsValidNick, "nick", "٣٤", true},  // Arabic-Indic digits
        {R::IsValidNick, "nick", "Ⅻ", false},  // a letter-like number is not a decimal digit
        // Capital nick: 3 to 12 Latin letters or ASCII digits.
        {R::IsValidCapitalNick, "capital", "Abc123", true},
        {R::IsValidCapitalNick, "capital", "Ab", false},
        {R::IsValidCapitalNick, "capital", "Abc_1", false},
        {R::IsValidCapitalNick, "capital", "Abcд", false},
        {R::IsValidCapitalNick, "capital", "ABCDEFGHIJKLM", false},
        // Password: 5 to 20 word characters.
        {R::IsValidPassword, "password", "abcde", true},
        {R::IsValidPassword, "password", "abcd", false},
        {R::IsValidPassword, "password", std::string(20, 'x'), true},
        {R::IsValidPassword, "password", std::string(21, 'x'), false},
        {R::IsValidPassword, "password", "пароль1", true},
        {R::IsValidPassword, "password", "pass word", false},
        // Clan name: 1 to 20 Latin letters, ASCII digits or white space.
        {R::IsValidClanName, "clan name", "Iron Wolves 7", true},
        {R::IsValidClanName, "clan name", "Iron\tWolves", true},
        {R::IsValidClanName, "clan name", "Iron\u00A0Wolves", true},
        {R::IsValidClanName, "clan name", "Iron-Wolves", false},
        {R::IsValidClanName, "clan name", std::string(21, 'a'), false},
        // Clan tag: 1 to 3 Latin letters or ASCII digits.
        {R::IsValidClanTag, "clan tag", "AB1", true},
        {R::IsValidClanTag, "clan tag", "ABCD", false},
        {R::IsValidClanTag, "clan tag", "A_", false},
        // Clan nick: word characters, then a bracketed tag of 1 to 3 word characters.
        {R::IsClanNick, "clan nick", "Rex[AB1]", true},
        {R::IsClanNick, "clan nick", "Rex[A]", true},
        {R::IsClanNick, "clan nick", "Rex[AB]", true},
        {R::IsClanNick, "clan nick", "[AB]", true},
        {R::IsClanNick, "clan nick", "Рекс[ЖЖ]", true},
        {R::IsClanNick, "clan nick", "Rex", false},
        {R::IsClanNick, "clan nick", "Rex[ABCD]", false},
        {R::IsClanNick, "clan nick", "Rex[A-B]", false},
        {R::IsClanNick, "clan nick", "Rex[]", false},
        // Chat message.
        {R::IsValidChatMessage, "chat", "Hello, world! 1+1=2 @all ~`{}|^$%&'*/?#.", true},
        {R::IsValidChatMessage, "chat", "Привет всем\nвторая строка", true},
        {R::IsValidChatMessage, "chat", "a-b", true},
        {R::IsValidChatMessage, "chat", "snake_case", false},
        {R::IsValidChatMessage, "chat", "time: 5", false},
        {R::IsValidChatMessage, "chat", "ёлка", false},
        {R::IsValidChatMessage, "chat", "Ёлка", false},
        {R::IsValidChatMessage, "chat", "(hi)", false},
        {R::IsValidChatMessage, "chat", "a;b", false},
        {R::IsValidChatMessage, "chat", "say \"x\"", false},
        {R::IsValidChatMessage, "chat", "back\\slash", false},
        {R::IsValidChatMessage, "chat", "<b>", false},
        {R::IsValidChatMessage, "chat", "[x]", false},
        // E-mail.
        {R::IsValidEmail, "email", "player@example.com", true},
        {R::IsValidEmail, "email", "PLAYER@EXAMPLE.COM", true},
        {R::IsValidEmail, "email", "a.b-c+d@mail.co", true},
        {R::IsValidEmail, "email", "player@example.c", false},
        {R::IsValidEmail, "email", "a..b@example.com", false},
        {R::IsValidEmail, "email", "ab.@example.com", false},
        {R::IsValidEmail, "email", "ab-@example.com", false},
        {R::IsValidEmail, "email", ".ab@example.com", false},
        {R::IsValidEmail, "email", "ab@[123.123.123.123]", true},
        {R::IsValidEmail, "email", "ab@[999.1.1.1]", true},
        {R::IsValidEmail, "email", "ab@[1.1.1]", false},
        {R::IsValidEmail, "email", "\"john doe\"@example.com", true},
        {R::IsValidEmail, "email", "\"john\\\"@example.com", false},
        {R::IsValidEmail, "email", "ab@sub.example-host.org", true},
        {R::IsValidEmail, "email", "ab@example.c-m", true},
        {R::IsValidEmail, "email", "ab@example.-om", false},
        {R::IsValidEmail, "email", "ab@example." + std::string(25, 'a'), false},
        {R::IsValidEmail, "email", "ab@example." + std::string(24, 'a'), true},
        {R::IsValidEmail, "email", "abexample.com", false},
        {R::IsValidEmail, "email", "ab@example.com\n", false},
    };
    // EXPECT and not ASSERT, so one wrong row does not hide the rows after it. The message adds
    // the rule and the text, as the line number is the same for all of them.
    for (const auto& c : cases) EXPECT_EQ(c.check(c.text), c.valid) << c.name << ": " << c.text;
}

TEST_F(RegexUtilsTest, EmptyTextIsNeverValid) {
    // The same eight validators as in the table above. The list is kept by hand, so a new
    // validator has to be added here to be covered.
    bool (*checks[])(const std::string&) = {RegexUtils::IsValidEmail,     RegexUtils::IsValidNick,
                                            RegexUtils::IsValidCapitalNick, RegexUtils::IsValidPassword,
                                            RegexUtils::IsValidClanName,  RegexUtils::IsValidClanTag,
                                            RegexUtils::IsClanNick,       RegexUtils::IsValidChatMessage};
    for (auto check : checks) EXPECT_FALSE(check(""));
}

TEST_F(RegexUtilsTest, BrokenUtf8IsJudgedNotRejectedByTheEngine) {
    // The byte FF cannot occur in UTF-8. "ab" alone is long enough for a nick, so the refusal
    // comes from that byte.
    EXPECT_FALSE(RegexUtils::IsValidNick("ab\xFF"));
    // C3 opens a two-byte sequence whose second byte is missing.
    EXPECT_FALSE(RegexUtils::IsValidChatMessage("\xC3"));
    // An empty log shows that the texts were refused as an ordinary verdict, without an error
    // being reported on the way.
    EXPECT_TRUE(log->Entries().empty());
}

} // namespace
} // namespace zv
