/*
 * Checks the player record that travels with a vehicle's creation, as bytes and as fields. The
 * layout is a length-prefixed nick, two 4-byte integers, two flag bytes, another 4-byte integer
 * and a length-prefixed stat text, with integers low byte first. Expected bytes are a hand-written
 * head plus DefaultStats, which takes its text from a fresh TankSettings so that the defaults are
 * not repeated here. Reading is tested on whole, altered, shortened and malformed records, and
 * through the instantiation data.
 */
#include "netmatch/TankNetDto.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"
#include "vehicles/TankManager.h"

namespace zv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

class TankNetDtoTest : public EngineTest {
protected:
    // The stats are left fresh, and the tests depend on that: DefaultStats then yields the exact
    // tail of what this record serializes to.
    static TankNetDto Record(std::optional<std::string> nick, int playerId, int tankId, bool teamA, bool platinum,
                             int order) {
        TankNetDto dto;
        dto.NickName(std::move(nick));
        dto.PlayerId(playerId);
        dto.TankId(tankId);
        dto.IsTeamA(teamA);
        dto.IsPlatinum(platinum);
        dto.PlayerOrderInTeam(order);
        return dto;
    }
    static Bytes Concat(Bytes a, const Bytes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    static Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }
    // A fresh record's stat text, length-prefixed.
    static Bytes DefaultStats() {
        const std::string text = TankSettings().Serialize();
        // One byte holds the length only up to 127; a longer default text would need a two-byte
        // prefix like that of the 128-letter nick below.
        return Concat({static_cast<std::uint8_t>(text.size())}, Text(text));
    }
};

TEST_F(TankNetDtoTest, RecordsEncodeByteForByte) {
    // 128 is the shortest length that needs two prefix bytes. Its low seven bits are 0 and the
    // continuation bit is set, giving 0x80; the next byte carries 1, for 1 x 128.
    const std::string nick128(128, 'n');
    struct Case { const char* name; TankNetDto dto; Bytes head; };
    const Case cases[] = {
        {"example", Record("Abc", 3, 10101, true, false, 2),
         {0x03, 0x41, 0x62, 0x63, 0x03, 0, 0, 0, 0x75, 0x27, 0, 0, 0x01, 0x00, 0x02, 0, 0, 0}},
        {"empty nick", Record("", 1, 0, false, true, 0), {0x00, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x01, 0, 0, 0, 0}},
        {"negative integers", Record("", -1, -2, false, false, -3),
         {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF}},
        // Counted in bytes: each Cyrillic letter takes two.
        {"Cyrillic nick", Record("Жук", 0, 0, false, false, 0),
         Concat({0x06}, Concat(Text("Жук"), Bytes(14, 0)))},
        {"two-byte prefix", Record(nick128, 0, 0, false, false, 0), Concat({0x80, 0x01}, Concat(Text(nick128), Bytes(14, 0)))},
    };
    // Copied by value because Serialize may change the record, as the test without a nick shows,
    // and the array is const.
    for (Case c : cases) {
        const Bytes expected = Concat(c.head, DefaultStats());
        EXPECT_EQ(c.dto.Serialize(), expected) << c.name;
    }
    EXPECT_EQ(log->CountSubstring("NickName must be set"), 0);
}

TEST_F(TankNetDtoTest, RecordWithoutNickIsSentWithAnEmptyOneAndLogged) {
    TankNetDto dto;
    EXPECT_FALSE(dto.NickName().has_value());
    EXPECT_EQ(dto.CurrentTankSettings().NumbersShotsInDose(), 1);
    const Bytes bytes = dto.Serialize();
    EXPECT_EQ(log->CountSubstring("NickName must be set"), 1);
    EXPECT_EQ(bytes, Concat(Bytes{0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, DefaultStats()));
    // Serialize stores the empty nick back into the record, so the field has a value afterwards.
    EXPECT_EQ(dto.NickName(), std::optional<std::string>(""));
}

TEST_F(TankNetDtoTest, RecordReadsBackAsWrittenAndToleratesWhatThePeerMayAdd) {
    TankNetDto dto = Record("Ёж [CLAN]", 7, 30201, true, true, 4);
    TankSettings stats;
    stats.HP(1450);
    stats.Turret360RotationInSecs(12);
    stats.MaxSpeed(60);
    stats.MaxReverseSpeed(20);
    stats.ShellDamageMin(100);
    stats.ShellDamageMax(140);
    stats.ViewRange(300);
    stats.TimeUnderShots(0.75f);
    stats.ShotsPerMinute(12.5f);
    stats.SniperFieldOfView(17.25f);
    stats.IsDoseShots(true);
    stats.NumbersShotsInDose(3);
    dto.CurrentTankSettings(stats);
    const Bytes bytes = dto.Serialize();

    std::optional<TankNetDto> back = TankNetDto::Deserialize(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->NickName(), std::optional<std::string>("Ёж [CLAN]"));
    EXPECT_EQ(back->PlayerId(), 7);
    EXPECT_EQ(back->TankId(), 30201);
    EXPECT_TRUE(back->IsTeamA());
    EXPECT_TRUE(back->IsPlatinum());
    EXPECT_EQ(back->PlayerOrderInTeam(), 4);
    // The text has its own order, not that of the setters above: rate of fire, sniper view and
    // view range follow the damage, and TimeUnderShots is last. The fractions are written with two
    // decimals.
    EXPECT_EQ(back->CurrentTankSettings().Serialize(), "1450|12|60|20|100|140|12.50|17.25|300|True|3|0.75");

    // Extra bytes after the stat text are ignored.
    EXPECT_TRUE(TankNetDto::Deserialize(Concat(bytes, {0xAB, 0xCD})));
    // Any non-zero flag byte reads as true.
    Bytes flags = Record("", 0, 0, false, false, 0).Serialize();
    // With an empty nick the prefix is byte 0, the player id bytes 1 to 4 and the tank id bytes 5
    // to 8, which puts the flags at 9 and 10.
    flags[9] = 2;
    flags[10] = 0x80;
    std::optional<TankNetDto> read = TankNetDto::Deserialize(flags);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsTeamA());
    EXPECT_TRUE(read->IsPlatinum());
    // Bytes that are not UTF-8 read as the replacement character.
    Bytes bad = Concat({0x02, 0x41, 0xFF}, Bytes(bytes.begin() + 1 + std::string("Ёж [CLAN]").size(), bytes.end()));
    // The old prefix byte and the nick's 11 bytes were replaced by a count of 2 and the bytes 0x41
    // 0xFF; the rest of the record is unchanged.
    read = TankNetDto::Deserialize(bad);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->NickName(), std::optional<std::string>("A\xEF\xBF\xBD"));
    EXPECT_EQ(log->CountSubstring("TankNetDto refused"), 0);
}

// A remote copy's rate of fire, salvo and view range come from its stat text; what a sender left
// out is the vehicle's start value from the catalogue, never zero.
TEST_F(TankNetDtoTest, StatFieldsTheSenderLeftOutAreTheCataloguesStartValues) {
    const TankSettings& start = TankManager::Instance().GetStartTankSettingsById(30201);
    // Without this, a start value of zero would let the rate-of-fire comparison below pass even if
    // a missing field were read as zero.
    ASSERT_GT(start.ShotsPerMinute(), 0);
    const struct {
        const char* stats;
        int hp;
    } cases[] = {{"1450|12|60|20|100|140", 1450}, {"", start.HP()}, {"1450|12|60|20|100|140|fast", 1450}};
    // Six fields keep the sent hit points; an empty text falls back on the catalogue for those
    // too; a seventh field that is no number is treated as left out.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stats);
        const Bytes head = Record("Ёж", 7, 30201, true, false, 1).Serialize();
        const std::string text = c.stats;
        // The stat text is the record's last field: cut the fresh one off and put this one there.
        const Bytes fresh = DefaultStats();
        Bytes bytes(head.begin(), head.end() - static_cast<std::ptrdiff_t>(fresh.size()));
        bytes = Concat(Concat(bytes, {static_cast<std::uint8_t>(text.size())}), Text(text));
        std::optional<TankNetDto> back = TankNetDto::Deserialize(bytes);
        ASSERT_TRUE(back);
        const TankSettings& read = back->CurrentTankSettings();
        EXPECT_EQ(read.HP(), c.hp);
        EXPECT_EQ(read.ShotsPerMinute(), start.ShotsPerMinute());
        EXPECT_EQ(read.SniperFieldOfView(), start.SniperFieldOfView());
        EXPECT_EQ(read.ViewRange(), start.ViewRange());
        EXPECT_EQ(read.IsDoseShots(), start.IsDoseShots());
        EXPECT_EQ(read.NumbersShotsInDose(), start.NumbersShotsInDose());
        EXPECT_EQ(read.TimeUnderShots(), start.TimeUnderShots());
    }
}

TEST_F(TankNetDtoTest, CutOrMalformedRecordsGiveNothingAndOneLine) {
    const Bytes whole = Record("Abc", 3, 10101, true, false, 2).Serialize();
    // Cut anywhere, inside the nick, an integer, a flag or the stat text.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        // Clearing first makes the count cover this cut alone, from an empty record up to one byte
        // short.
        log->Clear();
        EXPECT_FALSE(TankNetDto::Deserialize(Bytes(whole.begin(), whole.begin() + n))) << n;
        EXPECT_EQ(log->CountSubstring("TankNetDto refused"), 1) << n;
    }
    // Followed by enough zeros to make a record, were the prefix read differently.
    const Bytes malformed[] = {
        Concat({0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, Bytes(40, 0)),  // a prefix of six bytes
        Concat({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, Bytes(40, 0)),        // a count far past the end
        Concat(Bytes(15, 0), {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}),  // the stat text's prefix
    };
    for (const Bytes& b : malformed) EXPECT_FALSE(TankNetDto::Deserialize(b));
    // Missing data and a value that is not a byte array are refused with one line each, hence the
    // 2. The complete record is accepted the same way.
    log->Clear();
    EXPECT_FALSE(TankNetDto::FromInstantiationData({}));
    EXPECT_FALSE(TankNetDto::FromInstantiationData({platform::RealtimeValue("Abc")}));
    EXPECT_EQ(log->CountSubstring("TankNetDto refused"), 2);
    EXPECT_TRUE(TankNetDto::FromInstantiationData({platform::RealtimeValue(whole)}));
}

} // namespace
} // namespace zv::test
