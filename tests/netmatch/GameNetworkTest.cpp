/*
 * Checks the rules of GameNetwork and its helpers that need no room: packing and unpacking player
 * names, choosing matchmaking ids and maps, splitting players into sides, and reading the starting
 * list. Player data travels as one delimited string, so the fixture's helpers build such names and
 * take them apart again. Team making orders these strings, and StartingList derives ids and sides
 * from that order. The TeamPlay war flag is shared static state that changes several of these
 * rules, so tests set it just before the calls that depend on it.
 */
#include "netmatch/GameNetwork.h"

#include <gtest/gtest.h>

#include <regex>

#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "core/StringUtils.h"
#include "match/GameConfig.h"
#include "netmatch/StartingList.h"
#include "netmatch/TeamPlay.h"
#include "support/EngineTest.h"
#include "vehicles/TankManager.h"

namespace zv::test {
namespace {

class GameNetworkTest : public EngineTest {
protected:
    static std::string Packed(const std::string& strength, const std::string& nick, const std::string& tank,
                              const std::string& side = "0", const std::string& premium = "0") {
        // The field order is strength key, nick, vehicle id, side id, premium flag, and the Depack
        // methods are tested against this order.
        const std::string& d = GameNetwork::PlayerNameDelimiter;
        return strength + d + nick + d + tank + d + side + d + premium;
    }
    static std::vector<std::string> Parts(const std::string& name) {
        std::vector<std::string> parts;
        std::string rest = name;
        // Cuts at each delimiter from the left and keeps empty fields. The text after the last
        // delimiter is added below, so n delimiters give n + 1 parts and a name without any gives
        // one.
        for (std::size_t at; (at = rest.find(GameNetwork::PlayerNameDelimiter)) != std::string::npos;) {
            parts.push_back(rest.substr(0, at));
            rest = rest.substr(at + GameNetwork::PlayerNameDelimiter.size());
        }
        parts.push_back(rest);
        return parts;
    }
    static std::vector<std::string> Nicks(const std::vector<std::string>& names) {
        std::vector<std::string> nicks;
        for (const std::string& name : names) nicks.push_back(GameNetwork::DepackNickNameFromNetPlayerName(name));
        return nicks;
    }
    // A solo (side 0) or team name of the given strength; the nick is the name's label.
    static std::string P(int strength, const std::string& nick, int side = 0) {
        // Pads the strength to five digits, so 400 becomes "00400_1". Sixteen characters hold any
        // 32-bit int with the suffix and the terminator.
        char key[16];
        std::snprintf(key, sizeof key, "%05d_1", strength);
        return Packed(key, nick, "10101", std::to_string(side));
    }
};

TEST_F(GameNetworkTest, PackedNamesUnpackAndNamesThatDoNotParseGiveTheFallbackWithOneLogLine) {
    struct Case { std::string name; std::string nick; int tankId; int teamId; int strength; bool premium; int logs; };
    const std::string d = GameNetwork::PlayerNameDelimiter;
    // A missing field and a malformed one can differ: without a premium field the name counts as
    // premium, while "x" there gives false and a log line. A name cut off after the nick also
    // loses its strength, although the key is present. The vehicle id 4294967297 is 2^32 + 1 and
    // must give the fallback rather than wrap to 1.
    const Case cases[] = {
        {Packed("00413_1", "Kestrel", "10101", "7", "1"), "Kestrel", 10101, 7, 413, true, 0},
        {Packed("00413_1", "  Spaced  ", "-7"), "Spaced", -7, 0, 413, false, 0},
        // A plain nick: side 0, strength 0, no vehicle, premium.
        {"Kestrel", "", 99999, 0, 0, true, 3},
        {"00413_1" + d + "Kestrel", "Kestrel", 99999, 0, 0, true, 2},
        {Packed("00413_1", "K", "10101x"), "K", 99999, 0, 413, false, 1},
        {Packed("00413_1", "K", "4294967297"), "K", 99999, 0, 413, false, 1},  // does not fit 32 bits
        {Packed("00413_1", "K", ""), "K", 99999, 0, 413, false, 1},
        {Packed("00413_1", "K", "1", "side"), "K", 1, 0, 413, false, 1},
        {Packed("99999999999_1", "K", "1", "2"), "K", 1, 2, 0, false, 1},
        {Packed("00413_1", "K", "1", "2", "x"), "K", 1, 2, 413, false, 1},
    };
    for (const Case& c : cases) {
        // The expected number of log lines is the total over the five calls below, so the log is
        // cleared once for each name.
        log->Clear();
        EXPECT_EQ(GameNetwork::DepackTankIdFromNetPlayerName(c.name), c.tankId) << c.name;
        EXPECT_EQ(GameNetwork::DepackNickNameFromNetPlayerName(c.name), c.nick) << c.name;
        EXPECT_EQ(GameNetwork::DepackTeamIdFromNetPlayerName(c.name), c.teamId) << c.name;
        EXPECT_EQ(GameNetwork::DepackStrenghtFromNetPlayerName(c.name), c.strength) << c.name;
        EXPECT_EQ(GameNetwork::DepackIsPlatinumFromNetPlayerName(c.name), c.premium) << c.name;
        EXPECT_EQ(static_cast<int>(log->Texts(engine::LogType::Error).size()), c.logs) << c.name;
    }
}

TEST_F(GameNetworkTest, BuiltNamesNeverCarryTheSeparatorOrALineFeedAndDifferOnlyInTheirKey) {
    // Taking the inner ".%$%." out of ".%$.%$%.%." joins the remains into a new ".%$%.". A single
    // pass would therefore leave a separator behind, and the nick would not come out as "Katja".
    const std::string first = GameNetwork::BuildNetPlayerName("Ka.%$%.t\nja.%$.%$%.%.", 10101, 7, true);
    RunFrames(3);
    const std::string second = GameNetwork::BuildNetPlayerName("Ka.%$%.t\nja.%$.%$%.%.", 10101, 7, true);
    for (const std::string& name : {first, second}) {
        const std::vector<std::string> parts = Parts(name);
        ASSERT_EQ(parts.size(), 5u) << name;
        EXPECT_EQ(name.find('\n'), std::string::npos);
        EXPECT_TRUE(std::regex_match(parts[0], std::regex("[0-9]{5}_[1-9][0-9]{5}[0-9]+\\.[0-9]{3}"))) << parts[0];
        EXPECT_EQ(parts[1], "Katja");
        EXPECT_EQ(parts[2], "10101");
        EXPECT_EQ(parts[3], "7");
        EXPECT_EQ(parts[4], "1");
    }
    // The other four parts were just shown to be equal in both names, so the difference must lie
    // in the key.
    EXPECT_NE(first, second);
    EXPECT_EQ(Parts(GameNetwork::BuildNetPlayerName("Solo", 10101, false))[3], "0");

    // A bot: the host's member number (none outside a room) and a short random in its key, side 0.
    for (int i = 0; i < 20; ++i) {
        const std::vector<std::string> bot = Parts(GameNetwork::BuildAiPlayerName("Bot\nX", 10101));
        ASSERT_EQ(bot.size(), 5u);
        EXPECT_TRUE(std::regex_match(bot[0], std::regex("[0-9]{5}_0\\.[1-9][0-9]{2}"))) << bot[0];
        EXPECT_EQ(bot[1], "BotX");
        EXPECT_EQ(bot[3], "0");
        // Either flag is accepted for a bot, so only its form is checked over the 20 names.
        EXPECT_TRUE(bot[4] == "0" || bot[4] == "1");
    }
}

TEST_F(GameNetworkTest, MatchMakingIdsFollowTierUpgradesAndEra) {
    struct Case { int tier; float upgrades; int level; };
    // Upgrades matter for tiers 2 and 3 only. Tier 2 leaves level 9 at exactly 0.5, and tier 3
    // stays at level 0 up to 0.69, while 0.7 brings in the draw tested below. Tiers of zero or
    // less fall back to level 0.
    const Case ww2[] = {
        {1, 1.0f, 9}, {2, 0.49f, 9}, {2, 0.5f, 0}, {3, 0.69f, 0}, {4, 0, 1}, {5, 0, 1},
        {6, 0, 1}, {7, 0, 2}, {10, 0, 2}, {0, 0, 0}, {-3, 0, 0},
    };
    for (const Case& c : ww2) EXPECT_EQ(GameNetwork::ResolveMatchMakingLevelWW2(c.tier, c.upgrades), c.level) << c.tier;
    // Tier 3 fully upgraded: Skilled on about one draw in six, otherwise Rookie.
    int skilled = 0;
    for (int i = 0; i < 1000; ++i) {
        const int level = GameNetwork::ResolveMatchMakingLevelWW2(3, 0.7f);
        ASSERT_TRUE(level == 0 || level == 1);
        skilled += level;
    }
    // Levels are 0 or 1, so the sum counts the ones. One in six of 1000 is about 167 with a
    // standard deviation near 12, which puts both limits more than four deviations away.
    EXPECT_GT(skilled, 100);
    EXPECT_LT(skilled, 220);

    // Modern vehicles of the catalogue: tier 1 is 209, below 5 is 201, 5 and up 202.
    int checked = 0;
    for (int id : TankManager::Instance().GetTankIDList()) {
        if (!TankManager::Instance().GetTank(id).IsModernEra()) continue;
        const int tier = TankManager::Instance().ResolveTierById(id);
        const int expected = tier == 1 ? 209 : tier < 5 ? 201 : 202;
        EXPECT_EQ(GameNetwork::ResolveMatchMakingId(id), expected) << id;
        ++checked;
    }
    // Guards against a catalogue without modern vehicles, where the loop would pass without
    // checking anything.
    EXPECT_GT(checked, 0);
    EXPECT_LT(GameNetwork::ResolveMatchMakingId(10101), 200);
}

TEST_F(GameNetworkTest, TeamMakingOrdersNamesIntoBalancedSides) {
    // In the expected order, positions 0, 2, 4 are side A and 1, 3, 5 are side B. With four solos,
    // A gets a and d (500 + 200) and B gets b and c (400 + 300), 700 each. With three platoons, A
    // holds a1, a2, c1 and B holds b1, b2, c2, so the third platoon is split.
    struct Case { const char* name; std::vector<std::string> names; std::vector<std::string> order; };
    const Case cases[] = {
        {"two solos: the weaker is side A", {P(400, "b"), P(300, "a")}, {"a", "b"}},
        {"three solos", {P(100, "c"), P(300, "a"), P(200, "b")}, {"a", "b", "c"}},
        {"four solos", {P(300, "c"), P(500, "a"), P(200, "d"), P(400, "b")}, {"a", "b", "d", "c"}},
        {"a platoon takes side A", {P(300, "p1", 7), P(100, "p2", 7), P(250, "s")}, {"p2", "s", "p1"}},
        {"the weaker platoon goes to side A",
         {P(500, "s1", 4), P(400, "s2", 4), P(100, "w1", 9), P(200, "w2", 9)}, {"w1", "s2", "w2", "s1"}},
        // Three platoons of two in six places: the third does not fit side A any more and goes over.
        {"platoons that overflow their side",
         {P(100, "a1", 1), P(100, "a2", 1), P(200, "b1", 2), P(200, "b2", 2), P(300, "c1", 3), P(300, "c2", 3)},
         {"a1", "b1", "a2", "b2", "c1", "c2"}},
        // A team larger than any side's free places fills its own and the rest go over.
        {"a team bigger than its side", {P(100, "q1", 3), P(200, "q2", 3), P(300, "q3", 3)}, {"q1", "q3", "q2"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> sorted = GameNetwork::SortPlayersForTeamMaking(c.names);
        EXPECT_EQ(Nicks(sorted), c.order) << c.name;
    }
    // Every name once, side A on even positions with at most half rounded up.
    std::vector<std::string> many;
    // Strengths rise from 100 to 470, and i % 4 mixes solos (side 0) with teams of up to three.
    for (int i = 0; i < 11; ++i) many.push_back(P(100 + 37 * i, "m" + std::to_string(i), i % 4));
    std::vector<std::string> sorted = GameNetwork::SortPlayersForTeamMaking(many);
    // Sorting both lists makes the comparison ignore order, so a lost or doubled name fails it.
    std::sort(sorted.begin(), sorted.end());
    std::sort(many.begin(), many.end());
    EXPECT_EQ(sorted, many);

    // A brigade war keeps the strength order; the sides come from the side ids.
    TeamPlay::IsBrigadeWar(true);
    // Sorted by rising strength alone: y 100, z 200, x 300. The two members of side 1 are not kept
    // on matching positions.
    EXPECT_EQ(Nicks(GameNetwork::SortPlayersForTeamMaking({P(300, "x", 1), P(100, "y", 2), P(200, "z", 1)})),
              (std::vector<std::string>{"y", "z", "x"}));
}

TEST_F(GameNetworkTest, BrigadeWarTakesTheFirstSixOfEachSideAndBotsFillUpToTwelve) {
    std::vector<std::string> members;
    for (int i = 0; i < 7; ++i) members.push_back(P(100, "a" + std::to_string(i), 1));
    for (int i = 0; i < 6; ++i) members.push_back(P(100, "b" + std::to_string(i), 2));
    members.push_back(P(100, "stranger", 5));
    TeamPlay::IsBrigadeWar(true);
    const std::vector<std::string> war = GameNetwork::CollectPlayersForTeamMaking(members, {P(1, "bot")});
    // Side 1 offers seven members and side 2 six. Six from each already make 12, which leaves no
    // place for the bot or for the stranger of side 5.
    EXPECT_EQ(war.size(), 12u);
    EXPECT_EQ(GameNetwork::GetTeamAMaxPlayersInBrigadeWar(war), 6);
    EXPECT_EQ(GameNetwork::GetTeamBMaxPlayersInBrigadeWar(war), 6);
    // members[6] is a6, the seventh of side 1 and so the one left out.
    EXPECT_EQ(std::count(war.begin(), war.end(), members[6]), 0);

    TeamPlay::IsBrigadeWar(false);
    const std::vector<std::string> open = GameNetwork::CollectPlayersForTeamMaking({P(1, "m1"), P(2, "m2")}, {P(3, "b1")});
    // Outside a war, members come first and bots follow in the order given.
    EXPECT_EQ(Nicks(open), (std::vector<std::string>{"m1", "m2", "b1"}));
    // Fourteen members and a bot are cut to 12, whatever their side ids.
    EXPECT_EQ(GameNetwork::CollectPlayersForTeamMaking(members, {P(1, "bot")}).size(), 12u);
}

TEST_F(GameNetworkTest, StartingListGivesIdsSidesAndPlaces) {
    const std::vector<std::string> names = {P(1, "n1"), P(2, "n2"), P(3, "n3"), P(4, "n4"),
                                            P(5, "n5"), P(6, "n6"), P(7, "n7"), P(8, "n8")};
    // Serialized from the first player's view and read back from the seventh's: whose view it is
    // comes from the argument, not from the text.
    const StartingList list = StartingList::DeSerialize(names[6], StartingList(names[0], names).Serialize());
    EXPECT_EQ(list.startingList, names);
    EXPECT_EQ(list.GetPlayerId(), 7);
    EXPECT_TRUE(list.IsPlayerInTeamA());
    // Odd ids are side A and even ids side B, so the place is (id + 1) / 2 in whole numbers: 7 and
    // 8 both give 4.
    EXPECT_EQ(list.GetPlayerOrderInTeam(7), 4);
    EXPECT_EQ(list.GetPlayerOrderInTeam(8), 4);
    EXPECT_FALSE(list.IsPlayerInTeamA(8));
    EXPECT_EQ(list.GetTeamAPlayers(), (std::vector<std::string>{names[0], names[2], names[4], names[6]}));
    log->Clear();
    // Ids start at 1, which leaves 0 free to mean that the name is not on the list.
    EXPECT_EQ(list.GetPlayerId("missing"), 0);
    EXPECT_EQ(static_cast<int>(log->Texts(engine::LogType::Error).size()), 1);

    // An empty line is an entry that matches no player.
    const StartingList gap = StartingList::DeSerialize("", names[0] + "\n\n" + names[1]);
    // The blank line keeps position 2, so names[1] moves to position 3. Dropping it would shift
    // the id and the side of every later player.
    EXPECT_EQ(gap.startingList.size(), 3u);
    EXPECT_EQ(gap.GetPlayerId(""), 2);
    EXPECT_FALSE(StartingList::DeSerialize("x", "").IsMyPlayerOnList());

    // A brigade war: the side id decides the side, the place counts the side's earlier entries.
    TeamPlay::IsBrigadeWar(true);
    // Positions would give the opposite sides here: a2 has the even id 4 but belongs to A, and b2
    // has the odd id 3 but belongs to B. Each has one earlier entry of its own side, so both take
    // place 2.
    const std::vector<std::string> war = {P(1, "a1", 1), P(2, "b1", 2), P(3, "b2", 2), P(4, "a2", 1)};
    const StartingList warList(war[3], war);
    EXPECT_TRUE(warList.IsPlayerInTeamA());
    EXPECT_EQ(warList.GetPlayerOrderInTeam(), 2);
    EXPECT_EQ(StartingList(war[2], war).GetPlayerOrderInTeam(), 2);
    EXPECT_FALSE(StartingList(war[2], war).IsPlayerInTeamA());
    EXPECT_EQ(StartingList("gone", war).GetOrderByBrigadeTeam(0), 0);
}

TEST_F(GameNetworkTest, MapIdsColoursAndTheMapChoice) {
    // The map id counts from zero and the scene name id from one. An unknown scene gives -1 and 0,
    // which keeps the same distance of one.
    GameConfig::PrepareGameSceneForLoading("Scene002_SATURNUS");
    EXPECT_EQ(GameConfig::MapId(), 1);
    EXPECT_EQ(GameConfig::GameSceneNameId(), 2);
    GameConfig::PrepareGameSceneForLoading("Nowhere");
    EXPECT_EQ(GameConfig::MapId(), -1);
    EXPECT_EQ(GameConfig::GameSceneNameId(), 0);
    GameConfig::GameSceneName(std::nullopt);
    EXPECT_EQ(GameConfig::MapId(), -1);
    const engine::Color enemy = GameConfig::GetColorByTankPlayerType(true);
    const engine::Color mine = GameConfig::GetColorByTankPlayerType(false);
    EXPECT_NEAR(enemy.r, 1.0f, 1e-3f);
    EXPECT_NEAR(enemy.g, 0.502f, 1e-3f);
    EXPECT_NEAR(mine.g, 0.635f, 1e-3f);
    EXPECT_NEAR(mine.b, 1.0f, 1e-3f);

    // The previous map comes back only when six draws in a row gave it: about 1 in 64 with two maps.
    AppConstant::SetSceneGames({"MapA", "MapB"});
    // The scene list is replaced first so that MapA is found in it at index 0, the value counted
    // below as the previous map.
    GameConfig::PrepareGameSceneForLoading("MapA");
    int previous = 0;
    // One in 64 of 1280 draws is 20 on average, well inside the limits below.
    for (int i = 0; i < 1280; ++i) previous += GameNetwork::ResolveMapIdButLastMap() == 0 ? 1 : 0;
    EXPECT_GT(previous, 5);
    EXPECT_LT(previous, 45);
    AppConstant::SetSceneGames({"MapA"});
    // With a single map the previous one is the only answer, so the redraws must end and return
    // it.
    EXPECT_EQ(GameNetwork::ResolveMapIdButLastMap(), 0);
    TeamPlay::IsBrigadeWar(true);
    TeamPlay::MapID(7);
    // In a brigade war the map set in TeamPlay is returned as it is, even though the scene list
    // now holds one entry and has no index 7.
    EXPECT_EQ(GameNetwork::ResolveMapId(), 7);
}

TEST_F(GameNetworkTest, TeamPlayKeepsOneIdUnderTwoNames) {
    TeamPlay::BrigadeWarID(2);
    EXPECT_EQ(TeamPlay::TeamPlayId(), 2);
    TeamPlay::IsBrigadeWar(true);
    // The id stays 2 throughout, so the war flag alone turns team play off here and on again
    // below.
    EXPECT_FALSE(TeamPlay::IsMyPlayerInTeamPlay());
    TeamPlay::IsBrigadeWar(false);
    EXPECT_TRUE(TeamPlay::IsMyPlayerInTeamPlay());
    // Spaces around the room name are trimmed when it is read back.
    TeamPlay::BrigadeNetRoomName("  war-room ");
    EXPECT_EQ(TeamPlay::BrigadeNetRoomName(), "war-room");
}

} // namespace
} // namespace zv::test
