/*
 * Checks the text helpers: splitting and joining, cutting, replacing, number and time formats,
 * random texts, byte conversion and markup removal. Most expectations sit at the edges, such as
 * absent or empty text, characters beyond ASCII and values just outside a range. Several helpers
 * answer bad input with a fallback value and an error in the log, so those tests read both. Number
 * formats, the scramble key and the random seed are shared state, which a test sets just before
 * the call that depends on it.
 */
#include "core/StringUtils.h"

#include <gtest/gtest.h>

#include <set>

#include "core/CryptUtils.h"
#include "core/RegexUtils.h"
#include "core/Utf16.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/presentation/Graphic.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

using engine::LogType;
using V = std::vector<std::string>;

class StringUtilsTest : public test::EngineTest {};

TEST_F(StringUtilsTest, JoinAndSplitKeepEmptyPieces) {
    EXPECT_EQ(StringUtils::JoinByNewLine(V{"a", "", "b"}), "a\n\nb");
    EXPECT_EQ(StringUtils::JoinByNewLine(V{}), "");
    // Absent text gives no pieces at all, while empty text gives one empty piece.
    EXPECT_EQ(StringUtils::ToArrayByNewLine(std::nullopt), V{});
    EXPECT_EQ(StringUtils::ToArrayByNewLine(std::string("")), V{""});
    // Only the line feed separates: the carriage return stays on its piece, and a line feed at the
    // end adds an empty last piece.
    EXPECT_EQ(StringUtils::ToArrayByNewLine(std::string("a\n\nb\r\n")), (V{"a", "", "b\r", ""}));
    EXPECT_EQ(StringUtils::ToListByNewLine(std::string("x\ny")), (V{"x", "y"}));
    EXPECT_EQ(StringUtils::GetFirstLine(std::string("first\nsecond")), "first");
    EXPECT_EQ(StringUtils::GetFirstLine(std::nullopt), std::nullopt);
    EXPECT_EQ(StringUtils::JoinByComma({5, -1, 0}), "5,-1,0");
}

TEST(StringUtilsSplitTest, SplitKeepsEmptyPiecesAndNeverLoopsOnAnEmptySeparator) {
    EXPECT_EQ(StringUtils::Split("a*#%#**#%#*b", "*#%#*"), (V{"a", "", "b"}));
    // A text that is just the separator has an empty piece on either side of it.
    EXPECT_EQ(StringUtils::Split("*#%#*", "*#%#*"), (V{"", ""}));
    EXPECT_EQ(StringUtils::Split("", "*#%#*"), (V{""}));
    // An empty separator would match everywhere without moving forward, so the whole text comes
    // back as one piece.
    EXPECT_EQ(StringUtils::Split("abc", ""), (V{"abc"}));
    EXPECT_EQ(StringUtils::Split("1,,2", ','), (V{"1", "", "2"}));
}

TEST_F(StringUtilsTest, IntArrayByCommaPadsTruncatesAndLogsBadPieces) {
    // With a size of 3, the empty second piece becomes 0 silently, 'x' becomes 0 with an error,
    // and the 7 is dropped.
    EXPECT_EQ(StringUtils::ToIntArrayByComma(std::string("5,,x,7"), 3), (std::vector<int>{5, 0, 0}));
    EXPECT_EQ(log->Texts(LogType::Error), V{"Input string was not in a correct format. StringToInt s: x"});
    EXPECT_EQ(StringUtils::ToIntArrayByComma(std::nullopt, 3), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(StringUtils::ToIntArrayByComma(std::string("1,2"), 4), (std::vector<int>{1, 2, 0, 0}));
    EXPECT_EQ(StringUtils::ToIntArrayByComma(std::string("1,2,3")), (std::vector<int>{1, 2, 3}));
    // Without a size there is nothing to pad to, so absent text gives an empty array.
    EXPECT_EQ(StringUtils::ToIntArrayByComma(std::nullopt), std::vector<int>{});
}

TEST_F(StringUtilsTest, CutsCountUtf16CodeUnits) {
    EXPECT_EQ(StringUtils::FirstNchars(std::string("abc"), 10), "abc");
    EXPECT_EQ(StringUtils::FirstNchars(std::optional<std::string>(), 10), std::nullopt);
    // Three letters, although they take six bytes: a cut by bytes would split a character.
    EXPECT_EQ(StringUtils::FirstNchars(std::string("ЖЖЖЖ"), 3), "ЖЖЖ");
    EXPECT_EQ(StringUtils::FirstNchars(std::string("ab"), 0), "");
    EXPECT_EQ(*StringUtils::First100Chars(std::string(150, 'x')), std::string(100, 'x'));
    EXPECT_EQ(StringUtils::GetLast("Привет", 3), "вет");
    EXPECT_EQ(StringUtils::GetLast("abc", 3), "abc");
    // Asking for more than the text holds returns all of it.
    EXPECT_EQ(StringUtils::GetLast("abc", 5), "abc");
    EXPECT_EQ(StringUtils::GetMaxLengthWordInString("a Длинное bb"), 7);
    EXPECT_EQ(StringUtils::GetMaxLengthWordInString(""), 0);
    // The emoji lies outside the basic plane and takes a surrogate pair, so the length is 1 + 2.
    EXPECT_EQ(Utf16::Length("a🎮"), 3);
    EXPECT_EQ(Utf16::At("aЖ", 1), u'Ж');
}

TEST_F(StringUtilsTest, CaseTestsAndReplacements) {
    EXPECT_EQ(StringUtils::FirstCharToUpper("rex"), "Rex");
    EXPECT_EQ(StringUtils::FirstCharToUpper("жук"), "Жук");
    EXPECT_EQ(StringUtils::FirstCharToUpper(""), "");
    EXPECT_TRUE(StringUtils::AreEqual("Жук", "Жук"));
    EXPECT_FALSE(StringUtils::AreEqual("Жук", "жук"));
    EXPECT_TRUE(StringUtils::IsEmpty(std::optional<std::string>()));
    EXPECT_TRUE(StringUtils::IsNotEmpty("x"));
    EXPECT_EQ(StringUtils::ReplacePlaceHolder("a[x]b[x]", "[x]", "1"), "a1b1");
    // The arguments are tier, coins and blitzes in that order, and only the tier is written as a
    // Roman numeral.
    EXPECT_EQ(StringUtils::ReplacePlaceHolders("Tier [tier]: [coins] coins, [blitzes] blitzes", 4, 4000, 2),
              "Tier IV: 4000 coins, 2 blitzes");
    EXPECT_EQ(StringUtils::iReplace("Bad WORD and word", "word", "***"), "Bad *** and ***");
    EXPECT_EQ(StringUtils::iReplace("", "x", "y"), "");
    // A token that cannot be processed leaves the text unchanged and logs one error that names the
    // text, the token and the replacement.
    EXPECT_EQ(StringUtils::iReplace("keep (this", "(", "y"), "keep (this");
    ASSERT_EQ(log->Texts(LogType::Error).size(), 1u);
    EXPECT_NE(log->Texts(LogType::Error)[0].find(" str: keep (this tok: ( rep: y"), std::string::npos);
    EXPECT_EQ(StringUtils::TrimBackslashes("a\\b\\\\c"), "abc");
    // The é is kept, so the filter reaches beyond ASCII, while the Cyrillic letter and the emoji
    // are removed.
    EXPECT_EQ(StringUtils::RemoveBadChar("aéЖ🎮b"), "aéb");
    EXPECT_EQ(StringUtils::RemoveClanTagFromNick("Rex[AB1]"), "Rex");
    EXPECT_EQ(StringUtils::RemoveClanTagFromNick("Rex"), "Rex");
    // Four characters are too long for a clan tag, so the brackets count as part of the nick.
    EXPECT_EQ(StringUtils::RemoveClanTagFromNick("Rex[ABCD]"), "Rex[ABCD]");
}

TEST_F(StringUtilsTest, RomanNumerals) {
    // 1994 shows the subtractive pairs: M, CM, XC, IV. Zero gives empty text and, unlike the
    // values out of range below, logs nothing.
    const std::pair<int, const char*> cases[] = {{0, ""},     {1, "I"},         {4, "IV"},          {10, "X"},
                                                 {14, "XIV"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}};
    for (auto [n, text] : cases) EXPECT_EQ(StringUtils::ToRoman(n), text) << n;
    EXPECT_TRUE(log->Entries().empty());
    for (int bad : {4000, -1}) {
        // Cleared on each pass, so that the comparison sees the error of this value alone.
        log->Clear();
        EXPECT_EQ(StringUtils::ToRoman(bad), "");
        EXPECT_EQ(log->Texts(LogType::Error), V{"insert value betwheen 1 and 3999"});
    }
}

TEST_F(StringUtilsTest, MoneyUpgradeCoinsAndTimes) {
    const std::pair<long long, const char*> money[] = {
        {0, "0.-"}, {-5, "0.-"}, {999, "999.-"}, {4000, "4,000.-"}, {1234567, "1,234,567.-"}};
    for (auto [v, text] : money) EXPECT_EQ(StringUtils::ToMoney(v), text) << v;
    // Digit groups as the Swedish culture writes them, whatever the device's culture.
    const std::pair<long long, const char*> grouped[] = {
        {0, "0"}, {999, "999"}, {1000, "1\u00A0000"}, {-1234567, "\u22121\u00A0234\u00A0567"}};
    for (auto [v, text] : grouped) EXPECT_EQ(StringUtils::GroupedNumber(v), text) << v;
    // From here the device culture changes, which ToMoney and ToUpgrade follow.
    engine::Settings::Set("device-number-culture", "ru-RU");
    EXPECT_EQ(StringUtils::ToMoney(4000), "4\u00A0000.-");
    // The decimal comma comes from the culture, and the tie 12.25 rounds up to 12,3.
    EXPECT_EQ(StringUtils::ToUpgrade(12.25f), "12,3");
    engine::Settings::Set("device-number-culture", "en-US");
    // 99.96 is below 100, so it keeps one decimal and rounds to 100.0; from 100 itself the decimal
    // is dropped.
    EXPECT_EQ(StringUtils::ToUpgrade(99.96f), "100.0");
    EXPECT_EQ(StringUtils::ToUpgrade(100.0f), "100");
    EXPECT_EQ(StringUtils::ToUpgrade(5.0f), "5.0");
    EXPECT_EQ(NumberFormatter::Coins(4000), "4000.-");

    // Seconds are cut, not rounded, so 59.9 stays 00:59. Minutes do not roll over into hours: 7625
    // is 127 * 60 + 5.
    const std::pair<float, const char*> times[] = {{0, "00:00"}, {59.9f, "00:59"}, {754, "12:34"}, {7625, "127:05"}};
    for (auto [t, text] : times) EXPECT_EQ(DateTimeFormatter::ConvertTimeToMMSS(t), text) << t;
}

TEST_F(StringUtilsTest, RandomTexts) {
    std::string name = StringUtils::RandomString(9);
    EXPECT_EQ(name.size(), 9u);
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos);
    engine::Random::InitState(3);
    // The comma operator seeds first and draws second, so this text and the next one start from
    // the same seed and must match.
    std::string again = (engine::Random::InitState(3), StringUtils::RandomString(9));
    engine::Random::InitState(3);
    EXPECT_EQ(StringUtils::RandomString(9), again);

    // Passwords come from the system generator: the game seed does not predict them.
    std::set<std::string> passwords;
    for (int len : {5, 8, 12, 20}) {
        for (int i = 0; i < 20; ++i) {
            // Seeded alike before each password: if the game generator were used, passwords of one
            // length would all be the same.
            engine::Random::InitState(1);
            std::string p = StringUtils::RandomPassword(len);
            EXPECT_EQ(static_cast<int>(p.size()), len);
            EXPECT_TRUE(RegexUtils::IsValidPassword(p));
            EXPECT_EQ(p.find_first_of("lI"), std::string::npos);
            passwords.insert(p);
        }
    }
    // Four lengths of 20 passwords each, all different.
    EXPECT_EQ(passwords.size(), 80u);
    // Lengths just outside 5 to 20, the range IsValidPassword accepts, plus a negative one.
    for (int bad : {4, 21, -1}) {
        log->Clear();
        EXPECT_EQ(StringUtils::RandomPassword(bad), "");
        EXPECT_EQ(log->Texts(LogType::Error).size(), 1u);
    }
}

TEST_F(StringUtilsTest, BytesRoundTripAndScramble) {
    const std::string texts[] = {"", "abc", "Жук", "ends in 🎮", "\xEF\xBB\xBF" "bom kept"};
    // The last text begins with a byte order mark, which must survive the round trip.
    for (const auto& t : texts) EXPECT_EQ(StringUtils::FromBytes(StringUtils::ToBytes(t)), t) << t;
    EXPECT_EQ(StringUtils::ToBytes("Ж"), (std::vector<std::uint8_t>{0xD0, 0x96}));
    // An invalid byte becomes U+FFFD, written as EF BF BD, and the letters around it are kept.
    EXPECT_EQ(StringUtils::FromBytes({0x61, 0xFF, 0x62}), "a\xEF\xBF\xBD" "b");
    // A sequence cut short after two of its three bytes gives one replacement character, not two.
    EXPECT_EQ(StringUtils::FromBytes({0xE2, 0x82}), "\xEF\xBF\xBD");

    const std::string id = "1234567890";
    std::string scrambled = StringUtils::StringXorCrypt(id);
    // XOR with the same key undoes itself, so decoding the Base64 and applying the key again
    // returns the id.
    EXPECT_EQ(CryptUtils::XorCrypt(CryptUtils::DecodeFromBase64(scrambled), CryptUtils::ScrambleKey()), id);
    engine::Settings::Set("scramble-key", "ABCDEFG");
    EXPECT_NE(StringUtils::StringXorCrypt(id), scrambled);
}

TEST_F(StringUtilsTest, NicknameMarkupIsNeutralisedIntoPlainText) {
    // Angle brackets become single guillemets, one for one, so the nick stays readable but no
    // longer forms a tag.
    EXPECT_EQ(StringUtils::NeutralizeMarkup("<b>Rex</b>"), "\u2039b\u203aRex\u2039/b\u203a");
    EXPECT_EQ(StringUtils::NeutralizeMarkup("a<>b ü"), "a\u2039\u203ab ü");
    EXPECT_EQ(StringUtils::NeutralizeMarkup(""), "");
    // The rich text stripper finds no tag left to remove, so the text passes through it unchanged.
    EXPECT_EQ(engine::Text::StripRichText(StringUtils::NeutralizeMarkup("<size=99>x</size>")),
              StringUtils::NeutralizeMarkup("<size=99>x</size>"));
}
} // namespace
} // namespace zv
