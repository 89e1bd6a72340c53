/*
 * Checks the pure functions that judge nicks, read number fields and word the account check's
 * reply, with tables of accepted and refused inputs around each limit.
 */
#include "backendserver/BackendForms.h"

#include <gtest/gtest.h>

namespace zv::backendserver {
namespace {

// Length is counted in UTF-16 units, not bytes or characters: seven emoji take two units each, so
// 14 is too long. A plain nick may have 12 units, and a clan tag such as "[ab]" may bring it to
// 16.
TEST(BackendFormsTest, EachNickTheGameCouldNotUseAsItStandsIsRefusedWithItsFault) {
    struct Case {
        std::string nick;
        NickFault fault;
    };
    // Some inputs have two possible faults, and the table fixes which one is reported: "Rex\n"
    // ends in white space but counts as a control character.
    const Case cases[] = {
        {"Rex", NickFault::None},
        {"Abcdefghijkl", NickFault::None},               // 12 units
        {"Abcdefghijkl[ab]", NickFault::None},           // a clan nick of 16
        {"\xD0\x96\xD0\xB5\xD0\xBD\xD1\x8F", NickFault::None},  // Cyrillic, 4 units in 8 bytes
        {"", NickFault::Empty},
        {" Rex", NickFault::BlankAtAnEnd},
        {"Rex ", NickFault::BlankAtAnEnd},
        {"Rex\xC2\xA0", NickFault::BlankAtAnEnd},        // a no-break space
        {"Rex\tX", NickFault::ControlCharacter},
        {"Rex\n", NickFault::ControlCharacter},
        {"Re\nx", NickFault::ControlCharacter},
        {std::string("Re\0x", 4), NickFault::ControlCharacter},
        {"Rex\x7F", NickFault::ControlCharacter},
        {"a.%$%.b", NickFault::PackedNameSeparator},
        {".%$%.", NickFault::PackedNameSeparator},
        {"Abcdefghijklm", NickFault::TooLong},           // 13 units
        {"Abcdefghijklmn[ab]", NickFault::TooLong},      // a clan nick of 18
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
         NickFault::TooLong},                            // 7 characters, 14 units
        {"Rex\xFF", NickFault::NotUtf8},
        {"Rex\xC3", NickFault::NotUtf8},
    };
    for (const Case& c : cases) EXPECT_EQ(NickFaultOf(c.nick), c.fault) << "\"" << c.nick << "\"";
}

// Leading zeros pass, so "007" is 7, but signs, blanks, hex, exponents and fractions do not. The
// largest value is 2147483647; one more gives no value rather than a wrapped one.
TEST(BackendFormsTest, ANumberIsOnlyAWholeFieldWithinTheRangeOfItsValue) {
    struct Case {
        std::string text;
        std::optional<int> count;
    };
    // Strings with a zero byte are built with an explicit length, since a plain literal would stop
    // at that byte and test "4" instead.
    const Case cases[] = {
        {"0", 0},
        {"4900", 4900},
        {"007", 7},
        {"2147483647", 2147483647},
        {"", std::nullopt},
        {std::string("\0", 1), std::nullopt},            // "%00" decoded
        {std::string("4\0junk", 6), std::nullopt},       // "4%00junk" decoded
        {"4junk", std::nullopt},
        {"4 ", std::nullopt},
        {" 4", std::nullopt},
        {"+4", std::nullopt},
        {"-5", std::nullopt},
        {"-0x1", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"4.0", std::nullopt},
        {"2147483648", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(WholeCount(c.text), c.count) << "\"" << c.text << "\"";
    // The caller's range decides whether a minus sign can pass: -5 is read here, while WholeCount
    // refuses it.
    EXPECT_EQ(WholeNumber("-5", -10, 10), -5);
    EXPECT_EQ(WholeNumber("-11", -10, 10), std::nullopt);
    EXPECT_EQ(WholeNumber("11", -10, 10), std::nullopt);
}

TEST(BackendFormsTest, TheAccountCheckNamesTheStoredNickByteForByte) {
    EXPECT_EQ(CheckReply(std::string("Rex")), "OK Rex");
    // No stored nick means a refusal without a reason.
    EXPECT_EQ(CheckReply(std::nullopt), "REFUSED");
}

} // namespace
} // namespace zv::backendserver
