#include "netmatch/RoomPropsManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "content/TargetMarkersContent.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/presentation/Graphic.h"
#include "match/CtbBase.h"
#include "match/CtfManager.h"
#include "match/GameManager.h"
#include "match/GameStats.h"
#include "match_hud/EnemyHealthBarController.h"
#include "match_hud/HealthBar.h"
#include "match_hud/PlayerCamera.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TankNetDto.h"
#include "platform/realtime/RealtimeClient.h"
#include "support/EngineTest.h"
#include "support/RoomServerFixture.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

using platform::ValueTable;

// Hands the game client's reported changes to the room-property manager, as the match's network
// manager does, and keeps them for the test.
struct ChangeForwarder : platform::RealtimeListener {
    std::vector<ValueTable> changes;
    void OnRoomPropertiesChanged(const ValueTable& changed) override {
        changes.push_back(changed);
        if (RoomPropsManager* props = RoomPropsManager::InstanceIfAny()) props->NetCustomRoomPropertiesChanged(changed);
    }
};

// A match scene (its manager with the room-property manager on it, joined vehicles) and the game's
// own client in a room of a real room server, with raw peers that write what other game clients
// would.
class RoomPropsManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameNetwork::IsOfflineGame(false);
        // No waiting fallback: a phone would start the match by itself, and end it on the room,
        // once the waits on the sockets had run its twenty-odd seconds of game time.
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        engine::SceneObject& object = engine::SceneObject::Create("GameManager");
        gm = &object.AddComponent<GameManager>();
        props = &object.AddComponent<RoomPropsManager>();
    }
    void TearDown() override {
        peers.clear();
        if (platform::RealtimeClient* client = GameNetwork::ClientIfMade()) {
            client->RemoveListener(&forwarder);
            client->Disconnect();
            RunFrames(2);
        }
        server.Stop();
        EngineTest::TearDown();
    }
    void InRoom(const ValueTable& initial = {{"gmres", 4}}) {
        ASSERT_TRUE(server.StartInProcess());
        server.UseForClients();
        platform::RealtimeClient& client = GameNetwork::Client();
        client.AddListener(&forwarder);
        client.SendRatePerSecond(1000);
        client.Connect(platform::RealtimeRegion::Europe, "v1", false);
        ASSERT_TRUE(RunUntil([&] { return client.IsConnected(); }));
        platform::RealtimeRoomOptions options;
        options.initialProperties = initial;
        client.CreateRoom("match", options);
        ASSERT_TRUE(RunUntil([&] { return GameNetwork::IsInRoom(); }));
    }
    platform::RealtimeClient& Peer() {
        auto peer = std::make_unique<platform::RealtimeClient>();
        peer->SendRatePerSecond(1000);
        peer->Connect(platform::RealtimeRegion::Europe, "v1", false);
        platform::RealtimeClient& ref = *peer;
        peers.push_back(std::move(peer));
        EXPECT_TRUE(RunUntil([&] { return ref.IsConnected(); }));
        ref.JoinRoom("match");
        EXPECT_TRUE(RunUntil([&] { return ref.InRoom(); }));
        return ref;
    }
    // Waits until the game client's copy of the room holds the value.
    void AwaitRoom(const std::string& key, const platform::RealtimeValue& value) {
        ASSERT_TRUE(RunUntil([&] { return StayInRoom() && Room().Get(key) == value; }))
            << key << " is " << Room().Get(key).ToString();
    }
    // An ended match leaves the room five game seconds later, and waiting on the server runs frames
    // far faster than real time: these tests read the room, so the manager stays.
    bool StayInRoom() {
        if (gm) gm->StopAllRoutines();
        return true;
    }
    static const ValueTable& Room() { return GameNetwork::Client().RoomProperties(); }
    // Lets every write in flight reach the server and come back.
    void Settle() {
        GameNetwork::Client().SetRoomProperties({{"settle", ++settles}});
        ASSERT_TRUE(RunUntil([&] { return StayInRoom() && Room().Get("settle").AsInt() == settles; }));
    }

    VehicleController& Vehicle(int playerId, bool teamA, bool mine = false, int hp = 100) {
        engine::SceneObject& object = engine::SceneObject::Create("Tank" + std::to_string(playerId));
        auto& v = object.AddComponent<VehicleController>();
        v.PlayerId(playerId);
        v.NickName("P" + std::to_string(playerId));
        v.isTeamA = teamA;
        v.isMine = mine;
        v.MaxHP(hp);
        if (mine) gm->isMyTankInTeamA = teamA;
        gm->OnTankJoinedTheGame(&v);
        return v;
    }
    // The HUD's health bar with its real bar template; its main fill is what the player reads.
    static HealthBar& ShownBar() {
        auto& bar = engine::SceneObject::Create("HealthBar").AddComponent<HealthBar>();
        bar.EnemyHealth = content::EnemyHealthBarPrefabPath;
        return bar;
    }
    static float MainFill(const HealthBar& bar) {
        return bar.clone ? bar.clone->GetComponent<EnemyHealthBarController>()->progressbar->FillAmount() : 1.0f;
    }
    void MatchClock(float seconds) {
        gm->isGameStarted = true;
        gm->gameStartTime = engine::Time::TimeSinceStart() - seconds;
    }

    GameManager* gm = nullptr;
    RoomPropsManager* props = nullptr;
    ChangeForwarder forwarder;
    RoomServerFixture server;
    std::vector<std::unique_ptr<platform::RealtimeClient>> peers;
    int settles = 0;
};

TEST_F(RoomPropsManagerTest, NewestLiveManagerIsTheInstance) {
    engine::Destroy(&props->GetGameObject());
    RunFrames(1);
    EXPECT_EQ(RoomPropsManager::Instance(), nullptr);
    EXPECT_EQ(log->CountSubstring("RoomPropsManager.instance is null!"), 1);
    auto& lobby = engine::SceneObject::Create("LobbyManager").AddComponent<RoomPropsManager>();
    auto& map = engine::SceneObject::Create("GameManager").AddComponent<RoomPropsManager>();
    EXPECT_EQ(RoomPropsManager::Instance(), &map);
    engine::Destroy(&map.GetGameObject());
    RunFrames(1);
    EXPECT_EQ(RoomPropsManager::Instance(), &lobby);
}

TEST_F(RoomPropsManagerTest, SpawnWriteHoldsTheSixteenEntriesInTableOrder) {
    InRoom();
    TankNetDto dto;
    dto.PlayerId(3);
    dto.IsPlatinum(true);
    dto.CurrentTankSettings().HP(1200);
    props->SetRoomCustomPropertiesForMyTank(dto);
    ASSERT_TRUE(RunUntil([&] { return forwarder.changes.size() >= 2; }));
    const ValueTable& spawn = forwarder.changes.back();
    std::vector<std::string> keys;
    std::vector<std::string> values;
    for (const auto& [key, value] : spawn.Entries()) {
        keys.push_back(key);
        values.push_back(value.ToString());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"3*mhp", "3*hp", "3*hce", "3*hry", "3*ip", "3*sh", "3*hi", "3*da", "3*ki",
                                              "3*se", "3*isdes", "3*dst", "3*deck", "3*capk", "3*myck", "3*enck"}));
    EXPECT_EQ(values, (std::vector<std::string>{"1200", "1200", "0", "0", "True", "0", "0", "0", "0", "0", "0", "0", "0",
                                                "0", "1", "1"}));
    EXPECT_EQ(spawn.Get("3*ip"), platform::RealtimeValue("True"));
    EXPECT_EQ(log->CountSubstring("set custom tank start properties:"), 1);
    EXPECT_EQ(log->CountSubstring("Decode ChangeCustomProperties set for new tank:"), 1);
}

TEST_F(RoomPropsManagerTest, WritesOutsideARoomAreSkippedWithTheirLine) {
    VehicleController& own = Vehicle(1, true, true);
    VehicleController& enemy = Vehicle(2, false);
    props->SetRoomCustomPropertiesForMyTank(TankNetDto());
    props->LocalTankHitTank(&own, &enemy, 10, 0);
    props->LocalTankInMagma(&own, 5);
    props->SaveCapturePoints(1, 5);
    EXPECT_EQ(log->CountSubstring("SetRoomCustomPropertiesForMyTank - not joined in room"), 1);
    EXPECT_EQ(log->CountSubstring("SetRoomCustomPropertiesLocalTankHitTank - not joined in room"), 2);
    EXPECT_EQ(enemy.CurrentHP(), 100);
}

TEST_F(RoomPropsManagerTest, HitStoresTheHitPointsLeftAndOnlyTheLostPointsAsDamage) {
    InRoom({{"gmres", 4}, {"2*isdes", 0}});
    VehicleController& own = Vehicle(1, true, true);
    VehicleController& enemy = Vehicle(2, false);
    HealthBar& bar = ShownBar();
    gm->playerCamera = &engine::SceneObject::Create("Camera").AddComponent<PlayerCamera>();
    gm->playerCamera->TankToHealtProgressbar(&enemy);
    RunFrames(1);  // the bar shows the vehicle before the hit

    props->LocalTankHitTank(&own, &enemy, 30, 0);
    AwaitRoom("2*hp", 70);
    EXPECT_EQ(Room().Get("1*da"), platform::RealtimeValue(30));
    EXPECT_EQ(Room().Get("2*isdes"), platform::RealtimeValue(0));
    EXPECT_FLOAT_EQ(MainFill(bar), 0.7f);

    // The local vehicle keeps its 100 here; a hit of 250 takes those 100 and no more.
    GameStats::Instance().GetPlayerStats(1).Damage(30);
    props->LocalTankHitTank(&own, &enemy, 250, 3);
    AwaitRoom("2*isdes", 1);
    EXPECT_EQ(Room().Get("2*hp"), platform::RealtimeValue(0));
    EXPECT_EQ(Room().Get("1*da"), platform::RealtimeValue(130));
    EXPECT_EQ(Room().Get("1*deck"), platform::RealtimeValue(3));
    EXPECT_EQ(Room().Get("2*dst"), platform::RealtimeValue(1));
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(1).DecapturedPoints(), 3);
    EXPECT_EQ(props->lastHitTank, 2);
    EXPECT_EQ(log->CountSubstring("2 1"), 1);
}

TEST_F(RoomPropsManagerTest, TwoLethalHitsOnOneVehicleLeaveExactlyOneDestroyer) {
    InRoom({{"gmres", 4}, {"3*isdes", 0}, {"3*dst", 0}, {"4*isdes", 0}, {"4*dst", 0}});
    VehicleController& own = Vehicle(1, true, true);
    Vehicle(2, true);
    VehicleController& first = Vehicle(3, false);
    VehicleController& second = Vehicle(4, false);
    platform::RealtimeClient& other = Peer();
    // Player 2's client lands its lethal hit on vehicle 3 and the room has it before this client's
    // own lethal hit arrives; vehicle 4 is hit by both at the same moment.
    other.SetRoomProperties({{"2*da", 100}, {"3*hp", 0}}, {{"gmres", 4}});
    other.SetRoomProperties({{"3*isdes", 1}, {"3*dst", 2}}, {{"3*isdes", 0}});
    ASSERT_TRUE(RunUntil([&] { return other.RoomProperties().Get("3*dst").AsInt() == 2; }));
    props->LocalTankHitTank(&own, &first, 120, 0);
    other.SetRoomProperties({{"4*isdes", 1}, {"4*dst", 2}}, {{"4*isdes", 0}});
    props->LocalTankHitTank(&own, &second, 120, 0);
    AwaitRoom("4*isdes", 1);
    Settle();
    EXPECT_EQ(Room().Get("3*dst"), platform::RealtimeValue(2));
    const int destroyer = Room().Get("4*dst").AsInt();
    EXPECT_TRUE(destroyer == 1 || destroyer == 2) << destroyer;
    // Both clients' damage totals grew.
    EXPECT_EQ(Room().Get("1*da"), platform::RealtimeValue(100));
    EXPECT_EQ(Room().Get("2*da"), platform::RealtimeValue(100));
    EXPECT_TRUE(first.IsDestroyed());  // the destruction entry reached this client's copy
    EXPECT_TRUE(second.IsDestroyed());

    props->GetResultGameFromRoom();
    EXPECT_EQ(GameStats::Instance().TotalMyTeamKills(), 2);
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(2).Kills(), destroyer == 2 ? 2 : 1);
}

TEST_F(RoomPropsManagerTest, HitsAfterTheResultChangeNothingButALethalOneStillMarksTheVehicle) {
    InRoom({{"gmres", 1}, {"2*hp", 100}, {"1*da", 0}, {"2*isdes", 0}, {"2*dst", 0}});
    VehicleController& own = Vehicle(1, true, true);
    VehicleController& enemy = Vehicle(2, false);
    MatchClock(100);
    props->LocalTankHitTank(&own, &enemy, 40, 0);
    Settle();
    EXPECT_EQ(Room().Get("2*hp"), platform::RealtimeValue(100));
    props->LocalTankHitTank(&own, &enemy, 400, 0);
    AwaitRoom("2*isdes", 1);
    EXPECT_EQ(Room().Get("2*dst"), platform::RealtimeValue(1));
    EXPECT_EQ(Room().Get("2*hp"), platform::RealtimeValue(100));
    EXPECT_EQ(Room().Get("1*da"), platform::RealtimeValue(0));
}

TEST_F(RoomPropsManagerTest, RoomKeepsTheFirstFinalResultAndEveryClientEndsOnIt) {
    InRoom({});
    platform::RealtimeClient& other = Peer();
    Vehicle(1, true, true);
    Vehicle(2, false);
    props->SetGameResultProperties(NetGameResultEnum::InGame);
    ASSERT_TRUE(RunUntil([&] { return other.RoomProperties().Get("gmres").AsInt() == 4; }));
    EXPECT_FALSE(gm->IsGameOver());
    // Two clients end at once with different results: the room applies one, both see it.
    other.SetRoomProperties({{"gmres", 2}}, {{"gmres", 4}});
    props->SetGameResultProperties(NetGameResultEnum::VictoryA);
    ASSERT_TRUE(RunUntil([&] { return StayInRoom() && Room().Get("gmres").AsInt() != 4; }));
    Settle();
    const int stored = Room().Get("gmres").AsInt();
    ASSERT_TRUE(stored == 1 || stored == 2) << stored;
    ASSERT_TRUE(RunUntil([&] { return StayInRoom() && other.RoomProperties().Get("gmres").AsInt() == stored; }));
    // This client ends from the report, on the stored result: one live enemy is below 2.
    EXPECT_TRUE(gm->IsGameOver());
    EXPECT_EQ(GameStats::GameResult(), stored == 1 ? GameResultEnum::Victory : GameResultEnum::Defeat);
    // A later final write changes nothing, even one that expects the stored result.
    props->SetGameResultProperties(stored == 1 ? NetGameResultEnum::VictoryB : NetGameResultEnum::VictoryA);
    props->SetGameResultProperties(NetGameResultEnum::Draw);
    other.SetRoomProperties({{"gmres", 3}}, {{"gmres", 4}});
    Settle();
    EXPECT_EQ(Room().Get("gmres").AsInt(), stored);
    EXPECT_EQ(other.RoomProperties().Get("gmres").AsInt(), stored);
}

TEST_F(RoomPropsManagerTest, RoomResultEndsTheMatchOrIsRemembered) {
    using N = NetGameResultEnum;
    using R = GameResultEnum;
    struct Case {
        const char* name;
        int result;
        bool teamA;
        int mates;    // live own-side vehicles besides the own one
        int enemies;  // live enemies
        bool flagDecided;
        float clock;
        R ends;  // NA: the match goes on
        N remembered;
    };
    const Case cases[] = {
        {"A wins, A sees one enemy", 1, true, 0, 1, false, 100, R::Victory, N::InGame},
        {"A wins, A sees two enemies", 1, true, 0, 2, false, 100, R::NA, N::VictoryA},
        {"A wins by the flag", 1, true, 0, 2, true, 100, R::Victory, N::InGame},
        {"A wins, B has one left", 1, false, 0, 3, false, 100, R::Defeat, N::InGame},
        {"A wins, B has two left", 1, false, 1, 3, false, 100, R::NA, N::VictoryA},
        {"B wins, B sees none", 2, false, 2, 0, false, 100, R::Victory, N::InGame},
        {"B wins, A has one left", 2, true, 0, 2, false, 100, R::Defeat, N::InGame},
        {"B wins, A has two left", 2, true, 1, 2, false, 100, R::NA, N::VictoryB},
        {"Draw at the threshold", 3, true, 2, 2, false, 780, R::Draw, N::InGame},
        {"Draw just below it", 3, true, 2, 2, false, 779.9f, R::NA, N::Draw},
        {"InGame", 4, true, 0, 0, false, 900, R::NA, N::InGame},
        {"out of range", 5, true, 0, 0, false, 900, R::NA, N::InGame},
        {"nobody", 0, true, 0, 0, false, 900, R::NA, N::InGame},
    };
    for (const Case& c : cases) {
        engine::SceneObject& object = engine::SceneObject::Create("GameManager");
        gm = &object.AddComponent<GameManager>();
        props = &object.AddComponent<RoomPropsManager>();
        auto& ctf = engine::SceneObject::Create("CtfManager").AddComponent<CtfManager>();
        ctf.CtfGameResult = c.flagDecided ? R::Victory : R::NA;
        int id = 1;
        Vehicle(id++, c.teamA, true);
        for (int i = 0; i < c.mates; ++i) Vehicle(id++, c.teamA);
        for (int i = 0; i < c.enemies; ++i) Vehicle(id++, !c.teamA);
        VehicleController& dead = Vehicle(id++, !c.teamA);
        dead.DestroyTank();
        MatchClock(c.clock);
        GameStats::GameResult(R::NA);

        props->DecodeCustomRoomProperties({{"gmres", c.result}});
        EXPECT_EQ(gm->IsGameOver(), c.ends != R::NA) << c.name;
        if (c.ends != R::NA) {
            EXPECT_EQ(GameStats::GameResult(), c.ends) << c.name;
        }
        EXPECT_EQ(gm->lastGameResult, c.remembered) << c.name;
        for (engine::SceneObject* o : engine::Engine::Current().Objects(false)) engine::Destroy(o);
        RunFrames(1);
    }
    EXPECT_EQ(log->CountSubstring("Room result out of range"), 2);
    props = &engine::SceneObject::Create("GameManager").AddComponent<RoomPropsManager>();
    props->DecodeCustomRoomProperties({{"gmres", "1"}});
    EXPECT_EQ(log->CountSubstring("Room property is not an integer: gmres"), 1);
}

TEST_F(RoomPropsManagerTest, HazardAndDestructionEntriesReachEveryVehicleButTheOwn) {
    VehicleController& own = Vehicle(1, true, true);
    VehicleController& mate = Vehicle(2, true);
    VehicleController& enemy = Vehicle(3, false);
    VehicleController& other = Vehicle(4, false);
    props->DecodeCustomRoomProperties({{"1*mh", 30}, {"2*mh", 40}, {"3*mh", "40"}, {"4*mh", 0}, {"9*mh", 50}});
    EXPECT_EQ(own.CurrentHP(), 100);
    EXPECT_EQ(mate.CurrentHP(), 60);
    EXPECT_EQ(enemy.CurrentHP(), 100);
    EXPECT_EQ(other.CurrentHP(), 100);
    EXPECT_EQ(log->CountSubstring("Room property is not an integer: 3*mh"), 1);

    // A change of seventeen entries is decoded like any other.
    ValueTable seventeen{{"3*isdes", 1}, {"4*isdes", 0}, {"2*isdes", 2}};
    for (int i = 0; seventeen.Size() < 17; ++i) seventeen.Set("p" + std::to_string(i), "");
    props->DecodeCustomRoomProperties(seventeen);
    EXPECT_TRUE(enemy.IsDestroyed());
    EXPECT_FALSE(other.IsDestroyed());
    EXPECT_FALSE(mate.IsDestroyed());
    EXPECT_EQ(log->CountSubstring("Destroy tank: P3"), 1);
    // Reported again, as every later client's copy of the table would: nothing more happens.
    props->DecodeCustomRoomProperties({{"3*isdes", 1}});
    EXPECT_EQ(log->CountSubstring("Destroy tank: P3"), 1);
}

TEST_F(RoomPropsManagerTest, HealthBarFollowsTheReportedHitPointsOfTheShownVehicle) {
    Vehicle(1, true, true);
    VehicleController& enemy = Vehicle(2, false);
    HealthBar& bar = ShownBar();
    gm->playerCamera = &engine::SceneObject::Create("Camera").AddComponent<PlayerCamera>();
    gm->playerCamera->TankToHealtProgressbar(&enemy);
    props->lastHitTank = 2;
    props->DecodeCustomRoomProperties({{"2*hp", 60}});
    EXPECT_FLOAT_EQ(MainFill(bar), 1.0f);  // only with the own "tsp" entry
    props->DecodeCustomRoomProperties({{"1*tsp", 1}, {"2*hp", 60}});
    EXPECT_FLOAT_EQ(MainFill(bar), 0.6f);
}

TEST_F(RoomPropsManagerTest, BaseBarsAverageTheProgressEntriesThatCount) {
    InRoom({{"1*myck", 1}, {"2*myck", 40.5f}, {"3*enck", 20.0f}, {"3*myck", 0.5f}, {"2*enck", "x"}});
    Vehicle(1, true, true);
    Vehicle(2, true);
    Vehicle(3, false);
    auto& ctf = engine::SceneObject::Create("CtfManager").AddComponent<CtfManager>();
    auto& green = engine::SceneObject::Create("Green").AddComponent<CtbBase>();
    auto& red = engine::SceneObject::Create("Red").AddComponent<CtbBase>();
    red.isEnemyPortal = true;
    red.BaseCapturedValue = 7;
    ctf.CTBColliderPortalGreen = &green;
    ctf.CTBColliderPortalRed = &red;
    // The own base: the own side's "my" entries and the enemies' "enemy" ones; the spawn value 1
    // counts as progress 1.
    props->SetMyCaptureProgress();
    EXPECT_FLOAT_EQ(green.BaseCapturedValue, (1 + 40.5f + 20) / 3);
    // The enemy base has no entry of 1 or more: its bar keeps its value.
    props->SetEnemyCaptureProgress();
    EXPECT_FLOAT_EQ(red.BaseCapturedValue, 7);
    EXPECT_EQ(log->CountSubstring("Room property is not a number: 2*enck"), 1);
}

TEST_F(RoomPropsManagerTest, RejoinFillsTheHitPointAndDamageLookups) {
    EXPECT_EQ(props->GetHPTankFromRoomProp(2), -1);
    EXPECT_EQ(props->GetDamageTankFromRoomProp(2), 0);
    InRoom({{"gmres", 4}, {"sl", "a\nb\nc"}, {"1*hp", 900}, {"1*da", 250}, {"2*hp", 70}, {"2*da", 30}, {"3*hp", -7},
            {"3*da", "x"}});
    Peer();  // keeps the room while this client is away
    platform::RealtimeClient& client = GameNetwork::Client();
    client.LeaveRoom();
    ASSERT_TRUE(RunUntil([&] { return !client.InRoom() && !client.RequestPending(); }));
    // The table this client kept when it made the room is not the one a rejoin brings.
    props->actualHashTable.reset();
    // Back in: the server reports the whole table as one change.
    ASSERT_TRUE(client.JoinRoom("match"));
    ASSERT_TRUE(RunUntil([&] { return props->actualHashTable.has_value(); }));
    EXPECT_EQ(log->CountSubstring("Save starting list :"), 2);  // at the creation and at the rejoin
    struct Case { int playerId; int hp; int damage; };
    for (Case c : {Case{1, 900, 250}, Case{2, 70, 30}, Case{3, -1, 0}, Case{5, -1, 0}}) {
        EXPECT_EQ(props->GetHPTankFromRoomProp(c.playerId), c.hp) << c.playerId;
        EXPECT_EQ(props->GetDamageTankFromRoomProp(c.playerId), c.damage) << c.playerId;
    }
    EXPECT_EQ(log->CountSubstring("Room property is not an integer: 3*da"), 1);
}

} // namespace
} // namespace zv::test
