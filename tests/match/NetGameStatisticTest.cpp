/*
 * Checks the byte layout of two match records: one with known values is written, compared byte for
 * byte and read back. Numbers go out with the lowest byte first and in a fixed order, so a moved
 * or resized field breaks the expected arrays. Input one byte short gives an empty optional and a
 * log line, which the tests count.
 */
#include "match/NetGameStatistic.h"

#include <gtest/gtest.h>

#include "match/NetTankStatistic.h"
#include "support/EngineTest.h"

namespace zv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

class NetGameStatisticTest : public EngineTest {};

TEST_F(NetGameStatisticTest, MatchRecordIs24BytesAndReadsBackAsWritten) {
    NetGameStatistic s;
    s.gameResult = NetGameResultEnum::VictoryB;
    s.startGameTime = 1.5f;
    s.flagA = NetFlagPropertiesEnum::EnemyTank;
    s.flagB = NetFlagPropertiesEnum::Delivered;
    s.FlagATime = -1;
    s.FlagBTime = 300;
    const Bytes b = s.Serialize();
    // Six fields of four bytes make 24. The float 1.5 is 0x3FC00000, -1 is four 0xFF bytes, and
    // 300 is 0x012C, hence 0x2C before 0x01.
    EXPECT_EQ(b, (Bytes{2, 0, 0, 0, 0x00, 0x00, 0xC0, 0x3F, 4, 0, 0, 0, 6, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x2C, 0x01, 0, 0}));
    EXPECT_TRUE(log->ContainsSubstring("NetGameStatistic '02-00-00-00-00-00-C0-3F"));
    std::optional<NetGameStatistic> back = NetGameStatistic::Deserialize(b);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->gameResult, NetGameResultEnum::VictoryB);
    EXPECT_EQ(back->startGameTime, 1.5f);
    EXPECT_EQ(back->flagA, NetFlagPropertiesEnum::EnemyTank);
    EXPECT_EQ(back->flagB, NetFlagPropertiesEnum::Delivered);
    EXPECT_EQ(back->FlagATime, -1);
    EXPECT_EQ(back->FlagBTime, 300);
    EXPECT_FALSE(NetGameStatistic::Deserialize(Bytes(b.begin(), b.end() - 1)));
    EXPECT_EQ(log->CountSubstring("NetGameStatistic refused"), 1);
}

TEST_F(NetGameStatisticTest, VehicleRecordIs27BytesWithOneByteFlags) {
    NetTankStatistic s;
    s.actualHp = 950;
    s.HasCapturedEnemyFlag = true;
    s.IsPlatinum = true;
    s.Shots = 12;
    s.Hits = 7;
    s.Damage = 1400;
    s.Kills = 2;
    s.SpottedEnemies = -3;
    const Bytes b = s.Serialize();
    // Four bytes of hit points (950 is 0x03B6), three flags and five numbers of four bytes: 4 + 3
    // + 20 = 27.
    EXPECT_EQ(b, (Bytes{0xB6, 0x03, 0, 0, 1, 0, 1, 12, 0, 0, 0, 7, 0, 0, 0, 0x78, 0x05, 0, 0, 2, 0, 0, 0,
                        0xFD, 0xFF, 0xFF, 0xFF}));
    Bytes flags = b;
    // Byte 5 comes after the hit points and the captured flag, so it is HasReturnedYouFlag, which
    // was written as 0.
    flags[5] = 9;  // any non-zero byte is true
    std::optional<NetTankStatistic> back = NetTankStatistic::Deserialize(flags);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->actualHp, 950);
    EXPECT_TRUE(back->HasCapturedEnemyFlag && back->HasReturnedYouFlag && back->IsPlatinum);
    EXPECT_EQ(back->Shots, 12);
    EXPECT_EQ(back->Hits, 7);
    EXPECT_EQ(back->Damage, 1400);
    EXPECT_EQ(back->Kills, 2);
    EXPECT_EQ(back->SpottedEnemies, -3);
    EXPECT_FALSE(NetTankStatistic::Deserialize(Bytes(b.begin(), b.end() - 1)));
    EXPECT_FALSE(NetTankStatistic::Deserialize({}));
    EXPECT_EQ(log->CountSubstring("NetTankStatistic refused"), 2);
}

} // namespace
} // namespace zv::test
