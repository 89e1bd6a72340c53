/*
 * Checks how match statistics are recorded, finished from the room's values and turned into
 * medals. Vehicles join through the match manager, which creates their records; the tests then
 * feed counters or set figures directly and read the results back through the GameStats singleton.
 * The online test also runs an in-process room server, so that the end of a match can read real
 * room properties. Statistics, profile counters and the offline flag are reached through static
 * calls, so their state outlives a single case and is reset or set explicitly where a test depends
 * on it.
 */
#include "match/GameStats.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "match/CtfManager.h"
#include "match/GameManager.h"
#include "match/MedalResultController.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/RoomPropsManager.h"
#include "platform/realtime/RealtimeClient.h"
#include "support/EngineTest.h"
#include "support/RoomServerFixture.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

// A match scene whose vehicles are plain controllers; the own side is A.
class GameStatsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // One test switches to offline mode, so each test states the online mode it starts from.
        GameNetwork::IsOfflineGame(false);
        engine::SceneObject& object = engine::SceneObject::Create("GameManager");
        gm = &object.AddComponent<GameManager>();
        gm->isMyTankInTeamA = true;
    }
    void TearDown() override {
        // Asks for an existing client instead of making one, since most tests here never go
        // online. The client disconnects and gets two frames to process that before its server
        // stops.
        if (platform::RealtimeClient* client = GameNetwork::ClientIfMade()) {
            client->Disconnect();
            RunFrames(2);
        }
        server.Stop();
        EngineTest::TearDown();
    }
    // Identity, side, ownership and hit points are set before the join, because the join is what
    // makes the record and a record takes its values from the vehicle. The first vehicle made with
    // mine set becomes the player's own record.
    VehicleController& Vehicle(int playerId, bool teamA, bool mine = false, int hp = 100) {
        auto& v = engine::SceneObject::Create("Tank").AddComponent<VehicleController>();
        v.PlayerId(playerId);
        v.NickName("P" + std::to_string(playerId));
        v.TankId(10101);
        v.isTeamA = teamA;
        v.isMine = mine;
        v.MaxHP(hp);
        gm->OnTankJoinedTheGame(&v);
        return v;
    }
    // The game client in a new room whose table holds `room`.
    void InRoom(const platform::ValueTable& room) {
        // Can be called repeatedly within a test: the first call starts the server and connects,
        // later calls reuse that connection and first leave the old room. An ASSERT that fails in
        // here returns from this helper only, so the calling test still runs on.
        platform::RealtimeClient& client = GameNetwork::Client();
        if (!client.IsConnected()) {
            ASSERT_TRUE(server.StartInProcess());
            server.UseForClients();
            client.Connect(platform::RealtimeRegion::Europe, "v1", false);
            ASSERT_TRUE(RunUntil([&] { return client.IsConnected(); }));
        }
        if (client.InRoom()) {
            client.LeaveRoom();
            // Waits for the pending request as well as for the room to be left, so that the room
            // creation below does not overlap the leave.
            ASSERT_TRUE(RunUntil([&] { return !client.InRoom() && !client.RequestPending(); }));
        }
        platform::RealtimeRoomOptions options;
        options.initialProperties = room;
        client.CreateRoom("", options);
        ASSERT_TRUE(RunUntil([&] { return GameNetwork::IsInRoom(); }));
    }
    static GameStats& Stats() { return GameStats::Instance(); }

    GameManager* gm = nullptr;
    RoomServerFixture server;
};

TEST_F(GameStatsTest, EveryPlayerIsRecordedOnceAndNeverBelowId1) {
    // Five vehicles join but four records result, as id 0 gets none. The distinct hit points show
    // which vehicles enter the enemy total: 500, 700 and 800, without the own 1000 and the mate's
    // 900.
    Vehicle(1, true, true, 1000);
    Vehicle(0, false, false, 500);  // nobody: never recorded
    Vehicle(2, false, false, 700);
    Vehicle(3, false, false, 800);
    Vehicle(4, true, false, 900);
    ASSERT_EQ(Stats().PlayerStatsDict().size(), 4u);
    const PlayerStats& own = Stats().GetMyPlayerStats();
    EXPECT_EQ(own.PlayerId(), 1);
    EXPECT_EQ(own.PlayerName(), "P1");
    EXPECT_TRUE(own.IsMine());
    EXPECT_FALSE(own.IsEnemy());
    EXPECT_EQ(own.TankId(), 10101);
    EXPECT_FALSE(own.TankName().empty());
    EXPECT_EQ(Stats().GetPlayerStats(2).IsEnemy(), true);
    // The enemies' maximum hit points, the one with id 0 included: it is a vehicle of the match.
    EXPECT_EQ(GameStats::TotalEnemiesHP(), 500 + 700 + 800);
    EXPECT_EQ(log->CountSubstring("RegisterPlayer 3 P3"), 1);

    // Counters kept; a rejoin keeps the record it had.
    Stats().PlayerHitEnemy(1, 120);
    Stats().PlayerFireShell(1);
    Stats().PlayerKilledEnemy(1);
    // Registers the own vehicle a second time. Were the record replaced, the four counters checked
    // next would be back at zero.
    Stats().RegisterPlayer(gm->GetMyTankController());
    EXPECT_EQ(Stats().GetPlayerStats(1).Hits(), 1);
    EXPECT_EQ(Stats().GetPlayerStats(1).Damage(), 120);
    EXPECT_EQ(Stats().GetPlayerStats(1).Shots(), 1);
    EXPECT_EQ(Stats().GetPlayerStats(1).Kills(), 1);
    std::vector<int> mySide;
    for (PlayerStats* p : Stats().GetMyTeamPlayers()) mySide.push_back(p->PlayerId());
    // The vector comparison also fixes the order, with the own player ahead of the mate.
    EXPECT_EQ(mySide, (std::vector<int>{1, 4}));
    EXPECT_EQ(Stats().GetEnemyTeamPlayers().size(), 2u);

    // Credits to nobody are lost, with a line online only.
    Stats().PlayerHitEnemy(0, 50);
    // Looking up a missing id yields a record with zero values instead of failing. This lookup
    // runs before the log count below, so what it logs is part of the expected two lines.
    EXPECT_EQ(Stats().GetPlayerStats(0).Damage(), 0);
    EXPECT_EQ(log->CountSubstring("No PlayerStat for playerId=0"), 2);
    GameNetwork::IsOfflineGame(true);
    Stats().PlayerFireShell(9);
    EXPECT_EQ(log->CountSubstring("No PlayerStat for playerId=9"), 0);
}

TEST_F(GameStatsTest, ResetKeepsThePingAndTheRoomName) {
    Vehicle(1, true, true);
    GameStats::NetPing(85);
    GameStats::RoomName("match-7");
    // There is no room properties component in this scene, so the end of the match logs that and
    // still stores its result. The duration drops its fraction: 899.9 becomes 899.
    Stats().GameIsOver(GameResultEnum::Victory, 899.9f, 57.5f);
    EXPECT_EQ(log->CountSubstring("Not RoomPropsManager"), 1);
    EXPECT_EQ(GameStats::GameResult(), GameResultEnum::Victory);
    EXPECT_EQ(GameStats::GameDuration(), 899);
    EXPECT_FLOAT_EQ(GameStats::GameAvgFps(), 57.5f);
    EXPECT_TRUE(GameStats::HasToUploadToBackend());

    // The next match scene resets everything else.
    engine::SceneObject::Create("GameManager").AddComponent<GameManager>();
    EXPECT_EQ(GameStats::NetPing(), 85);
    EXPECT_EQ(GameStats::RoomName(), "match-7");
    EXPECT_EQ(GameStats::GameResult(), GameResultEnum::NA);
    EXPECT_EQ(GameStats::GameDuration(), 0);
    EXPECT_FALSE(GameStats::HasToUploadToBackend());
    EXPECT_TRUE(Stats().PlayerStatsDict().empty());
    // With no records left, the own record still can be read and has the id 0.
    EXPECT_EQ(Stats().GetMyPlayerStats().PlayerId(), 0);
    EXPECT_STREQ(ToString(GameResultEnum::NA), "NA");
}

TEST_F(GameStatsTest, MatchEndTakesTheOwnSidesValuesFromTheRoom) {
    // The shares are percentages of the side's capture points. With 1 and 7 of 8 points they are
    // 12.5 and 87.5, which round to the even neighbours 12 and 88. The last case has a total of
    // zero and must give zero shares.
    struct Case { const char* name; bool portalCaptured; int cap1; int cap2; int share1; int share2; };
    const Case cases[] = {
        {"captured: shares, halves to even", true, 1, 7, 12, 88},
        {"not captured: no points", false, 1, 7, 0, 0},
        {"captured without points", true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new match manager resets the statistics, so it has to come before the vehicles and the
        // local counts of the case.
        engine::SceneObject& object = engine::SceneObject::Create("GameManager");
        gm = &object.AddComponent<GameManager>();
        gm->isMyTankInTeamA = true;
        object.AddComponent<RoomPropsManager>();
        engine::SceneObject::Create("CtfManager").AddComponent<CtfManager>().PortalCaptured = c.portalCaptured;
        Vehicle(1, true, true);
        Vehicle(2, true);
        Vehicle(3, false);
        Vehicle(4, false);
        Vehicle(5, false);
        Stats().GetPlayerStats(1).Kills(5);  // what this client counted itself
        Stats().GetPlayerStats(2).DecapturedPoints(9);
        // A dst value names the player credited with destroying that vehicle: 3 goes to player 1,
        // 4 to player 2, and 0 credits nobody. Player 1 therefore ends with one kill, replacing
        // the local count of 5.
        InRoom({{"3*dst", 1}, {"4*dst", 2}, {"5*dst", 0}, {"1*capk", c.cap1}, {"2*capk", c.cap2}, {"1*deck", 4},
                {"2*deck", 0}, {"1*da", 350}, {"3*da", 999}});
        Stats().GameIsOver(GameResultEnum::Defeat, 42.7f, 30);
        EXPECT_EQ(Stats().GetPlayerStats(1).Kills(), 1);
        EXPECT_EQ(Stats().GetPlayerStats(2).Kills(), 1);
        EXPECT_EQ(Stats().GetPlayerStats(1).CapturedPoints(), c.share1);
        EXPECT_EQ(Stats().GetPlayerStats(2).CapturedPoints(), c.share2);
        EXPECT_EQ(Stats().GetPlayerStats(1).DecapturedPoints(), 4);
        // The room holds 0 for this player, and a zero leaves the local count of 9 standing.
        EXPECT_EQ(Stats().GetPlayerStats(2).DecapturedPoints(), 9);
        EXPECT_EQ(Stats().GetPlayerStats(1).Damage(), 350);
        EXPECT_EQ(Stats().GetPlayerStats(3).Damage(), 0);  // only the own side's values
        EXPECT_EQ(GameStats::GameDuration(), 42);
        EXPECT_EQ(log->CountSubstring("result: 3*dst:1"), 1);
        // Cleared for each case, so that the count of one above stays exact in the next pass.
        log->Clear();
        // Removes the managers and vehicles of this case, after which gm must not be used until
        // the next pass assigns it.
        for (engine::SceneObject* o : engine::Engine::Current().Objects(false)) engine::Destroy(o);
        RunFrames(1);
    }
}


// The own vehicle joins before the match manager has learnt the own side.
TEST_F(GameStatsTest, OwnRecordIsNeverAnEnemy) {
    // At this moment the own vehicle's side differs from the manager's, so comparing sides alone
    // would mark the player as an enemy. Being the own vehicle has to decide.
    gm->isMyTankInTeamA = false;
    Vehicle(1, true, true);
    gm->isMyTankInTeamA = true;
    Vehicle(2, true);
    Vehicle(3, false);
    EXPECT_FALSE(Stats().GetMyPlayerStats().IsEnemy());
    ASSERT_EQ(Stats().GetMyTeamPlayers().size(), 2u);
    EXPECT_EQ(Stats().GetEnemyTeamPlayers().size(), 1u);
}

// ---- medals

// The own side: this player (P1) and two mates (P2, P4); P3 is an enemy whose figures never count.
class GameStatsMedalsTest : public GameStatsTest {
protected:
    struct Figures {
        int kills;
        int damage;
        int decaptured;
    };
    // The enemy's default figures exceed those the tests give the own side, so counting them by
    // mistake would take the top values away. Records must exist before they are written, hence
    // the vehicles come first.
    void Side(Figures own, Figures mate2, Figures mate4, Figures enemy = {9, 9999, 99}) {
        Vehicle(1, true, true);
        Vehicle(2, true);
        Vehicle(3, false);
        Vehicle(4, true);
        const std::pair<int, Figures> all[] = {{1, own}, {2, mate2}, {3, enemy}, {4, mate4}};
        for (const auto& [id, f] : all) {
            PlayerStats& r = Stats().GetPlayerStats(id);
            r.Kills(f.kills);
            r.Damage(f.damage);
            r.DecapturedPoints(f.decaptured);
        }
    }
    static std::vector<int> Counters() {
        return {PropertiesManager::MedalExecutioner(), PropertiesManager::MedalAceGunner(),
                PropertiesManager::MedalTankKiller(), PropertiesManager::MedalDefender()};
    }
    // The flags of a record as Executioner, Ace Gunner, Tank Killer, Defender.
    static std::vector<bool> Flags(const PlayerStats& r) { return {r.Executioner, r.AceGunner, r.TankKiller, r.Defender}; }
};

struct AwardCase {
    const char* name;
    GameResultEnum result;
    int ownKills, ownDamage, ownDecaptured;
    int mateKills, mateDamage, mateDecaptured;
    std::vector<int> counters;  // Executioner, Ace Gunner, Tank Killer, Defender after the award
};

TEST_F(GameStatsMedalsTest, OwnMedalsFollowTheAwardRules) {
    // Traced for the first row: 6 kills in a victory earn Executioner, and 6 against 1 earns Tank
    // Killer; 10 damage against 20 misses Ace Gunner, and no decaptures means no Defender. In the
    // tie row 300 damage and 5 decaptures equal the mate's and still earn both medals, while 1
    // kill against 2 earns nothing.
    const AwardCase cases[] = {
        {"six kills in a victory", GameResultEnum::Victory, 6, 10, 0, 1, 20, 0, {1, 0, 1, 0}},
        {"seven kills in a victory", GameResultEnum::Victory, 7, 10, 0, 1, 20, 0, {0, 0, 1, 0}},
        {"six kills in a draw", GameResultEnum::Draw, 6, 10, 0, 1, 20, 0, {0, 0, 1, 0}},
        {"a tie for the highest damage and decaptures", GameResultEnum::Defeat, 1, 300, 5, 2, 300, 5, {0, 1, 0, 1}},
        {"nothing done while the side did nothing", GameResultEnum::Victory, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}},
    };
    for (const AwardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The award adds to the profile counters, so they start from zero in each case.
        PropertiesManager::MedalExecutioner(0);
        PropertiesManager::MedalAceGunner(0);
        PropertiesManager::MedalTankKiller(0);
        PropertiesManager::MedalDefender(0);
        Stats().Reset();
        Side({c.ownKills, c.ownDamage, c.ownDecaptured}, {c.mateKills, c.mateDamage, c.mateDecaptured}, {0, 0, 0});
        // Set after the reset, which would otherwise discard the result, and before the award,
        // which reads it for Executioner.
        GameStats::GameResult(c.result);
        Stats().GetMedals();
        EXPECT_EQ(Counters(), c.counters);
    }
}

TEST_F(GameStatsMedalsTest, RosterBadgesGoToEveryTopValueOfTheOwnSideOnly) {
    // Players 1 and 2 share the top in kills and damage, players 2 and 4 in decaptures, so each
    // badge goes to two players.
    Side({6, 400, 0}, {6, 400, 3}, {2, 100, 3});
    GameStats::GameResult(GameResultEnum::Victory);
    Stats().GetMedalsInRoster();
    EXPECT_EQ(Flags(Stats().GetPlayerStats(1)), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(Flags(Stats().GetPlayerStats(2)), (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(Flags(Stats().GetPlayerStats(4)), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(Flags(Stats().GetPlayerStats(3)), (std::vector<bool>{false, false, false, false}));

    // Set flags stay when a later call would not set them.
    GameStats::GameResult(GameResultEnum::Draw);
    Stats().GetPlayerStats(1).Damage(0);
    Stats().GetMedalsInRoster();
    EXPECT_EQ(Flags(Stats().GetPlayerStats(1)), (std::vector<bool>{true, true, true, false}));
}

TEST_F(GameStatsMedalsTest, RosterExecutionerBadgeIsExactlySixKillsInAVictory) {
    const struct {
        GameResultEnum result;
        int kills;
        bool executioner;
    } cases[] = {{GameResultEnum::Victory, 6, true}, {GameResultEnum::Victory, 7, false}, {GameResultEnum::Draw, 6, false}};
    for (const auto& c : cases) {
        // Badges stay once set, so without fresh records the first case's Executioner would carry
        // over into the two cases that expect none.
        Stats().Reset();
        Side({c.kills, 10, 0}, {0, 0, 0}, {0, 0, 0});
        GameStats::GameResult(c.result);
        Stats().GetMedalsInRoster();
        EXPECT_EQ(Stats().GetPlayerStats(1).Executioner, c.executioner) << c.kills;
    }
}

TEST_F(GameStatsMedalsTest, ASideWithoutDamageGetsNoDamageBadge) {
    // Here each zero ties for the side's highest value, yet a top value of zero earns no badge.
    Side({0, 0, 0}, {0, 0, 0}, {0, 0, 0});
    Stats().GetMedalsInRoster();
    for (int id : {1, 2, 4}) EXPECT_EQ(Flags(Stats().GetPlayerStats(id)), (std::vector<bool>(4, false))) << id;
}

// The counter's top is 9999: the next award starts it at 1, and one beyond (stored by other means)
// stays as it is and shows nothing.
TEST_F(GameStatsMedalsTest, MedalCountersWrapAtTheirTop) {
    auto& show = engine::SceneObject::Create(MedalResultController::ObjectName).AddComponent<MedalResultController>();
    for (MedalType type : {MedalType::AceGunner, MedalType::TankKiller}) {
        auto& medal = engine::SceneObject::Create(ToString(type));
        medal.AddComponent<MedalResultItem>()._MedalType = type;
        show.AllMedals.emplace_back(&medal);
    }
    // Player 1 leads in damage and kills, so both medals are earned and the counters alone decide
    // what happens: 9999 becomes 1 and is shown, 10000 is neither raised nor shown.
    Side({2, 500, 0}, {1, 100, 0}, {0, 0, 0});
    PropertiesManager::MedalAceGunner(9999);
    PropertiesManager::MedalTankKiller(10000);
    Stats().GetMedals();
    EXPECT_EQ(PropertiesManager::MedalAceGunner(), 1);
    EXPECT_EQ(PropertiesManager::MedalTankKiller(), 10000);
    ASSERT_TRUE(show.Medals.has_value());
    ASSERT_EQ(show.Medals->size(), 1u);
    EXPECT_EQ((*show.Medals)[0]->GetComponent<MedalResultItem>()->_MedalType, MedalType::AceGunner);
    // The new count also reaches the user settings, not just the profile properties.
    EXPECT_EQ(UserSettings::MedalAceGunner(), 1);
}

} // namespace
} // namespace zv::test
