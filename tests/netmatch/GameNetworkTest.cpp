#include "netmatch/GameNetwork.h"

#include <gtest/gtest.h>

#include "netmatch/StartingList.h"
#include "netmatch/TeamPlay.h"
#include "support/EngineTest.h"

namespace zv::test {
namespace {

class GameNetworkTest : public EngineTest {
protected:
    static std::string Packed(const std::string& strength, const std::string& nick, const std::string& tank,
                              const std::string& side = "0") {
        const std::string& d = GameNetwork::PlayerNameDelimiter;
        return strength + d + nick + d + tank + d + side + d + "0";
    }
};

TEST_F(GameNetworkTest, PackedNamesUnpackAndNamesThatDoNotParseGiveNoVehicle) {
    struct Case { std::string name; std::string nick; int tankId; bool logged; };
    const std::string d = GameNetwork::PlayerNameDelimiter;
    const Case cases[] = {
        {Packed("00413_1", "Kestrel", "10101"), "Kestrel", 10101, false},
        {Packed("00413_1", "  Spaced  ", "-7"), "Spaced", -7, false},
        {"Kestrel", "", 99999, true},                              // a plain nick
        {"00413_1" + d + "Kestrel", "Kestrel", 99999, true},       // no vehicle part
        {Packed("00413_1", "K", "10101x"), "K", 99999, true},
        {Packed("00413_1", "K", "4294967297"), "K", 99999, true},  // does not fit 32 bits
        {Packed("00413_1", "K", ""), "K", 99999, true},
    };
    for (const Case& c : cases) {
        log->Clear();
        EXPECT_EQ(GameNetwork::DepackTankIdFromNetPlayerName(c.name), c.tankId) << c.name;
        EXPECT_EQ(log->CountSubstring("DepackTankId: "), c.logged ? 1 : 0) << c.name;
        EXPECT_EQ(GameNetwork::DepackNickNameFromNetPlayerName(c.name), c.nick) << c.name;
    }
}

TEST_F(GameNetworkTest, TeamMakingPlacesTheStrongestSoloFirstAndBalancesTheSides) {
    // Four solo players of strengths 500, 400, 300, 200: A = 500 + 200, B = 400 + 300.
    const std::vector<std::string> sorted = GameNetwork::SortPlayersForTeamMaking(
        {Packed("00300_1", "c", "1"), Packed("00500_1", "a", "1"), Packed("00200_1", "d", "1"), Packed("00400_1", "b", "1")});
    std::vector<std::string> nicks;
    for (const std::string& name : sorted) nicks.push_back(GameNetwork::DepackNickNameFromNetPlayerName(name));
    EXPECT_EQ(nicks, (std::vector<std::string>{"a", "b", "d", "c"}));

    // A platoon stays on one side; a premade team larger than its side's room spills over rather
    // than past the end.
    const std::vector<std::string> platoon = GameNetwork::SortPlayersForTeamMaking(
        {Packed("00100_1", "p1", "1", "7"), Packed("00100_2", "p2", "1", "7"), Packed("00900_1", "s", "1")});
    ASSERT_EQ(platoon.size(), 3u);
    EXPECT_EQ(GameNetwork::DepackNickNameFromNetPlayerName(platoon[0]), "p1");
    EXPECT_EQ(GameNetwork::DepackNickNameFromNetPlayerName(platoon[2]), "p2");
    const std::vector<std::string> big = GameNetwork::SortPlayersForTeamMaking(
        {Packed("00100_1", "q1", "1", "3"), Packed("00100_2", "q2", "1", "3"), Packed("00100_3", "q3", "1", "3")});
    for (const std::string& name : big) EXPECT_FALSE(name.empty());

    const StartingList list("", sorted);
    EXPECT_EQ(list.GetTeamAPlayers(), (std::vector<std::string>{sorted[0], sorted[2]}));
    EXPECT_EQ(list.GetTeamBPlayers(), (std::vector<std::string>{sorted[1], sorted[3]}));
}

} // namespace
} // namespace zv::test
