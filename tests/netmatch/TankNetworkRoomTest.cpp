/*
 * Runs vehicles in a room shared by the own client and test peers, and checks how they are set up,
 * fed with state and called. A peer's Instantiate makes a TankNetwork copy here; its set-up waits
 * for the match manager, checks the record against the starting list, and then opens the copy to
 * state items and remote calls. The room tests work through peers and wait with RunUntil or
 * Settle, since calls and properties arrive some frames later. The copy tests hand items straight
 * to OnDeserialize and mostly step frames of a known length.
 */
#include "netmatch/TankNetwork.h"

#include <gtest/gtest.h>

#include "bots/MenuAiManager.h"
#include "content/SceneBuilding.h"
#include "content/TargetMarkersContent.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/presentation/Renderer.h"
#include "match/GameConfig.h"
#include "match/GameManager.h"
#include "netmatch/GameNetManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/RoomPropsManager.h"
#include "netmatch/TankInstantiation.h"
#include "profile/PropertiesManager.h"
#include "support/MatchRoomFixture.h"
#include "vehicles/DriveParameters.h"
#include "vehicles/PlayerTracksController.h"
#include "vehicles/TrackController.h"
#include "vehicles/WalkParameters.h"
#include "vehicles/VehicleController.h"
#include "weapons/EffectManager.h"
#include "weapons/EmitterPositionController.h"

namespace zv::test {
namespace {

// The arrival effects showing, in the order they were made.
std::vector<engine::Vector3> ArrivalEffects() {
    std::vector<engine::Vector3> at;
    for (EmitterPositionController* effect : engine::FindObjectsOfType<EmitterPositionController>())
        at.push_back(effect->GetTransform().Position());
    return at;
}

using engine::Quaternion;
using engine::Vector3;
using platform::RealtimeValue;

const std::string RivalName = "00400_222222111.111.%$%.Rival.%$%.10404.%$%.0.%$%.0";
const std::string ThirdName = "00400_333333222.222.%$%.Third.%$%.10404.%$%.0.%$%.0";

// A bot entry of the starting list hosted by the member with that number.
std::string BotName(int host) { return "00400_" + std::to_string(host) + ".123.%$%.Bot.%$%.10404.%$%.0.%$%.1"; }

// Player ids in the records are places in the starting list counted from 1: with the own client
// first, Rival is 2 and Third is 3. A vehicle whose id does not fit its creator is left unset, so
// the names given to OpenRoom and the ids given to Record must agree.
class TankNetworkRoomTest : public MatchRoomFixture {
protected:
    // The owner's state item as its stream would carry it.
    static std::vector<std::uint8_t> Item(Vector3 position, Quaternion rotation = Quaternion::identity(),
                                          float left = 0, float right = 0, bool destroyed = false) {
        // Serialized against the defaults, the turret, gun and inputs are left off: such an item
        // carries position, rotation and both track speeds, plus the destroyed bit when set.
        TankMessage msg;
        msg.Position = position;
        msg.Rotation = rotation;
        msg.LeftTrackRpm = left;
        msg.RightTrackRpm = right;
        msg.IsDestroyed = destroyed;
        return msg.Serialize(TankMessage());
    }
    // Makes the list hold what the members are now; bots name their host by member number.
    void StartingListIs(const std::vector<std::string>& names) {
        platform::ValueTable table;
        std::string text;
        for (const std::string& n : names) text += (text.empty() ? "" : "\n") + n;
        table.Set(GameNetwork::RoomParam_StartingList, text);
        GameNetwork::Client().SetRoomProperties(table);
        // The helper returns once the client's own table shows the new list, because vehicles
        // created afterwards are checked against it.
        ASSERT_TRUE(RunUntil([&] { return GameNetwork::Client().RoomProperties().Get("sl").AsString() == text; }));
    }
    // A call the peer sends through a view, and the wait until it has arrived.
    void Call(RoomPeer& peer, int viewId, const std::string& name, std::vector<RealtimeValue> args) {
        peer.client->Rpc(viewId, name, args);
        // Settling here lets a test assert right after the call, including that nothing happened.
        Settle(peer);
    }
};

TEST_F(TankNetworkRoomTest, SetUpWaitsForTheMatchManagerAndAStateItemMeanwhileOnlyRefreshesTheArrivalTime) {
    OpenRoom({RivalName});
    RoomPeer& rival = Peer(RivalName);
    // Held back before the peer creates its vehicle, so that the set-up has to wait.
    gm->isReady = false;
    std::shared_ptr<platform::NetworkView> view =
        rival.client->Instantiate(VehiclePath(), {50, 0, 50}, Quaternion::identity(), 0, Data(Record(2, "Rival", false)));
    // The stream reports (70, 0, 70) while the vehicle was created at (50, 0, 50), which tells an
    // applied item from one that just refreshed the time.
    view->serialize = [](std::vector<std::uint8_t>& out) { out = Item({70, 0, 70}); };
    ASSERT_TRUE(RunUntil([&] { return TankInstantiation::FindByViewId(view->Id()) != nullptr; }));
    TankNetwork& copy = *TankInstantiation::FindByViewId(view->Id());
    const float before = copy.lastReadMessageTime;
    ASSERT_TRUE(RunUntil([&] { return copy.lastReadMessageTime > before; }));
    // Half a second more lets further items arrive, so the unchanged pose is not a matter of
    // chance.
    RunFor(0.5);
    EXPECT_TRUE(copy.isSetupPending);
    EXPECT_FALSE(copy.isReadyToGetNetMsgs);
    EXPECT_EQ(copy.correctPlayerPos, Vector3(50, 0, 50));
    EXPECT_EQ(copy.GetTransform().Position(), Vector3(50, 0, 50));
    // The vehicle was made at the reported pose in the match scene.
    EXPECT_EQ(copy.GetGameObject().GetScene(), gm->GetGameObject().GetScene());

    gm->isReady = true;
    ASSERT_TRUE(RunUntil([&] { return copy.isReadyToGetNetMsgs; }));
    EXPECT_FALSE(copy.isSetupPending);
    // Items after the set-up are applied.
    ASSERT_TRUE(RunUntil([&] { return copy.correctPlayerPos == Vector3(70, 0, 70); }));
}

TEST_F(TankNetworkRoomTest, RolesOfOwnAndRemoteVehiclesAndTheRecordsFields) {
    OpenRoom({RivalName});
    RoomPeer& rival = Peer(RivalName);
    PropertiesManager::PlayerName("Tester");
    TankNetwork* own = OwnVehicle(Record(1, "Tester", true));
    ASSERT_NE(own, nullptr);
    TankNetwork* copy = PeerVehicle(rival, Record(2, "  AVeryLongRivalNickName", false));
    ASSERT_NE(copy, nullptr);

    VehicleController& mine = *own->tankController;
    EXPECT_TRUE(mine.isMine);
    EXPECT_FALSE(mine.IsAI());
    EXPECT_TRUE(own->IsMine());
    EXPECT_EQ(TankNetwork::MyNetView(), own->View().get());
    EXPECT_EQ(mine.PlayerId(), 1);
    EXPECT_TRUE(mine.isTeamA);
    const std::string name = own->GetGameObject().Name();
    EXPECT_EQ(name.substr(name.size() - std::to_string(own->NetId()).size()), std::to_string(own->NetId()));

    VehicleController& remote = *copy->tankController;
    EXPECT_FALSE(remote.isMine);
    EXPECT_FALSE(remote.IsAI());
    EXPECT_EQ(remote.PlayerId(), 2);
    EXPECT_FALSE(remote.isTeamA);
    // Spaces are trimmed before the nick is cut to 12 characters; the other order would leave
    // AVeryLongR.
    EXPECT_EQ(remote.NickName(), "AVeryLongRiv");
    EXPECT_EQ(remote.MaxHP(), 600);
    EXPECT_NE(TankNetwork::MyNetView(), copy->View().get());
    EXPECT_EQ(gm->GetTankControllerByNetId(copy->NetId()), &remote);
    // The own vehicle wrote its spawn properties; the copy's owner writes its own.
    ASSERT_TRUE(RunUntil([] { return GameNetwork::Client().RoomProperties().Has("1*mhp"); }));
    // Checked after 1*mhp has arrived, when a write by this client for the copy would have had its
    // chance too.
    EXPECT_FALSE(GameNetwork::Client().RoomProperties().Has("2*mhp"));
}

TEST_F(TankNetworkRoomTest, BotHostsVehiclesAreBotsAndOnlyTheHostsOwnPlayerIsOwn) {
    OpenRoom({});
    // The bot entry names its host by member number, so the room must exist before the list can be
    // written.
    const int host = GameNetwork::Client().LocalNumber();
    StartingListIs({OwnName(), RivalName, BotName(host)});
    MenuAiManager::IsActiveAI(true);
    GameConfig::Player().ID = 1;
    TankNetwork* own = OwnVehicle(Record(1, "Tester", true));
    TankNetwork* bot = OwnVehicle(Record(3, "Bot", true), {30, 0, 30});
    ASSERT_NE(own, nullptr);
    ASSERT_NE(bot, nullptr);
    // This client owns both views, yet isMine holds just for the vehicle with the player's own id
    // 1. With AI active that vehicle counts as a bot as well, so isMine and IsAI do not exclude
    // each other.
    EXPECT_TRUE(own->tankController->isMine);
    EXPECT_TRUE(own->tankController->IsAI());
    EXPECT_FALSE(bot->tankController->isMine);
    EXPECT_TRUE(bot->tankController->IsAI());
    EXPECT_EQ(TankNetwork::MyNetView(), own->View().get());
    ASSERT_TRUE(RunUntil([] {
        const auto& room = GameNetwork::Client().RoomProperties();
        return room.Has("1*mhp") && room.Has("3*mhp");
    }));

    // Nobody takes a bot over by asking: the host keeps every view it owns.
    RoomPeer& rival = Peer(RivalName);
    rival.client->RequestOwnership(*bot->View());
    rival.client->RequestOwnership(*own->View());
    Settle(rival);
    RunFor(0.5);
    EXPECT_TRUE(bot->View()->IsMine());
    EXPECT_TRUE(own->View()->IsMine());
    EXPECT_TRUE(log->ContainsSubstring("OnOwnershipRequest(): Player " + RivalName + " requests ownership of: " +
                                       std::to_string(bot->NetId()) + "."));
}

TEST_F(TankNetworkRoomTest, RecordsThatDoNotBelongToTheirCreatorOrDoNotDecodeLeaveTheVehicleUnset) {
    OpenRoom({RivalName, ThirdName});
    RoomPeer& rival = Peer(RivalName);
    RoomPeer& third = Peer(ThirdName);
    // This order gives the ids used below: 1 own, 2 rival, 3 third, 4 the bot hosted by the rival.
    // The peers are fetched first because the bot's entry needs the rival's number.
    StartingListIs({OwnName(), RivalName, ThirdName, BotName(rival.Number())});
    struct Case {
        RoomPeer* creator;
        int playerId;
        bool accepted;
    };
    // The rival may create its own vehicle and the bot it hosts; not ours, nor the third's, nor an id
    // past the list. The third may not create the rival's bot.
    const Case cases[] = {{&rival, 2, true}, {&rival, 4, true}, {&rival, 1, false}, {&rival, 3, false},
                          {&rival, 9, false}, {&third, 4, false}, {&third, 3, true}};
    for (const Case& c : cases) {
        auto view = c.creator->client->Instantiate(VehiclePath(), {50, 0, 50}, Quaternion::identity(), 0,
                                                   Data(Record(c.playerId, "X", true)));
        ASSERT_TRUE(RunUntil([&] { return TankInstantiation::FindByViewId(view->Id()) != nullptr; }));
        TankNetwork& made = *TankInstantiation::FindByViewId(view->Id());
        RunFrames(5);
        EXPECT_EQ(made.isReadyToGetNetMsgs, c.accepted) << c.playerId;
        // Accepted or refused, the set-up is no longer pending, so a refused record is not tried
        // again and its reason is logged once per view.
        EXPECT_FALSE(made.isSetupPending);
        if (!c.accepted) {
            EXPECT_EQ(log->CountSubstring("Vehicle " + std::to_string(view->Id()) + " left unset: player id"), 1);
            EXPECT_EQ(gm->GetTankControllerByNetId(view->Id()), nullptr);
        }
    }

    // Bytes that are no record: one line, not one a frame.
    auto bad = rival.client->Instantiate(VehiclePath(), {50, 0, 50}, Quaternion::identity(), 0,
                                         {RealtimeValue(RealtimeValue::Bytes{1, 2})});
    // The first byte announces a nick of one byte and the second is that nick, so the record ends
    // where the player id should start.
    ASSERT_TRUE(RunUntil([&] { return TankInstantiation::FindByViewId(bad->Id()) != nullptr; }));
    RunFrames(30);
    EXPECT_FALSE(TankInstantiation::FindByViewId(bad->Id())->isReadyToGetNetMsgs);
    EXPECT_EQ(log->CountSubstring("left unset: its record does not decode"), 1);
}

TEST_F(TankNetworkRoomTest, OnlyCatalogueVehicleTemplatesAreInstantiated) {
    OpenRoom({RivalName});
    RoomPeer& rival = Peer(RivalName);
    // With the '..' folded, the third path is VehiclePath() itself; it is refused all the same, so
    // a path has to name a vehicle as written.
    for (const std::string& path : {std::string("Other/CorrectStartPosition"), std::string("UNITS/NoSuchVehicle"),
                                   "UNITS/../" + VehiclePath(), std::string("DynaUI/Windows/WindowGameMenu")}) {
        auto view = rival.client->Instantiate(path, {50, 0, 50}, Quaternion::identity(), 0, Data(Record(2, "R", true)));
        Settle(rival);
        EXPECT_EQ(TankInstantiation::FindByViewId(view->Id()), nullptr) << path;
        EXPECT_TRUE(log->ContainsSubstring("'" + path + "' is not a vehicle template")) << path;
    }
    EXPECT_TRUE(TankInstantiation::IsVehicleTemplate(VehiclePath()));
}

// The first map to load spawns before the others listen for vehicles: the match scene's resumed
// dispatch makes the vehicle of a view the client already holds.
TEST_F(TankNetworkRoomTest, VehicleSpawnedBeforeThisClientListenedIsMadeOnceTheMatchSceneResumesTheDispatch) {
    // The room is put together step by step here because the match managers must come last, after
    // the peer's vehicle is already known to the client.
    ASSERT_TRUE(server.StartInProcess());
    server.UseForClients();
    ConnectOwnClient();
    GameNetwork::Client().CreateRoom("match", RoomOptions({OwnName(), RivalName}, {}));
    ASSERT_TRUE(RunUntil([] { return GameNetwork::IsInRoom(); }));
    RoomPeer& rival = Peer(RivalName);
    peerView = rival.client->Instantiate(VehiclePath(), {50, 0, 50}, Quaternion::identity(), 0, Data(Record(2, "Rival", false)));
    ASSERT_NE(peerView, nullptr);
    const int id = peerView->Id();
    // The view is known but has no vehicle yet; without this wait the check below would also pass
    // for a view that had not arrived.
    ASSERT_TRUE(RunUntil([&] { return GameNetwork::Client().FindView(id) != nullptr; }));
    EXPECT_EQ(TankInstantiation::FindByViewId(id), nullptr);

    MakeMatchManagers();
    ASSERT_TRUE(RunUntil([&] {
        TankNetwork* made = TankInstantiation::FindByViewId(id);
        return made && made->isReadyToGetNetMsgs;
    }));
    EXPECT_EQ(TankInstantiation::FindByViewId(id)->tankController->PlayerId(), 2);
    EXPECT_EQ(gm->GetAllTankControllers().size(), 1u);
}

TEST_F(TankNetworkRoomTest, HitPointsFromTheRoomSetOrDestroyAndNothingStoredKeepsThemFull) {
    OpenRoom({RivalName, ThirdName});
    RoomPeer& rival = Peer(RivalName);
    // Keys are the player id, a star and the field: player 2 has 250 left, player 3 has none, and
    // player 1 has no entry.
    const platform::ValueTable stored{{"2*hp", 250}, {"3*hp", 0}};
    GameNetwork::Client().SetRoomProperties(stored);
    ASSERT_TRUE(RunUntil([] { return GameNetwork::Client().RoomProperties().Has("3*hp"); }));
    RunFrames(2);
    // As a rejoining client reads them: the whole table on joining.
    RoomPropsManager::Instance()->NetCustomRoomPropertiesChanged(GameNetwork::Client().RoomProperties());
    // The stored values must be in before the vehicles are created, because a new vehicle takes
    // its hit points from them.
    TankNetwork* hurt = PeerVehicle(rival, Record(2, "Rival", false));
    ASSERT_NE(hurt, nullptr);
    EXPECT_EQ(hurt->tankController->CurrentHP(), 250);
    RoomPeer& third = Peer(ThirdName);
    TankNetwork* dead = PeerVehicle(third, Record(3, "Third", false));
    ASSERT_NE(dead, nullptr);
    EXPECT_TRUE(dead->tankController->IsDestroyed());
    TankNetwork* own = OwnVehicle(Record(1, "Tester", true));
    ASSERT_NE(own, nullptr);
    // No 1*hp was stored, so the own vehicle starts with its full 600; a missing entry is not read
    // as zero.
    EXPECT_EQ(own->tankController->CurrentHP(), 600);
}

TEST_F(TankNetworkRoomTest, RemoteCallsActOnlyFromTheViewsOwnerWithTheirOwnIdAndTypes) {
    OpenRoom({RivalName, ThirdName});
    // The manager is there from the start, so an empty effect list below means that the call was
    // dropped, not that effects were impossible.
    content::AddEffectManager(content::Child(engine::SceneObject::Create("Managers"), "EffectManager"));
    RoomPeer& rival = Peer(RivalName);
    RoomPeer& third = Peer(ThirdName);
    gm->isReady = false;
    auto view = rival.client->Instantiate(VehiclePath(), {50, 0, 50}, Quaternion::identity(), 0,
                                          Data(Record(2, "Rival", false)));
    ASSERT_TRUE(RunUntil([&] { return TankInstantiation::FindByViewId(view->Id()) != nullptr; }));
    const int id = view->Id();
    const Vector3 to(10, 0, 10), from(20, 0, 20);
    // Before the set-up nothing acts, and nothing is kept for later.
    Call(rival, id, "RPC_Teleport", {id, to, from});
    gm->isReady = true;
    ASSERT_TRUE(RunUntil([&] { return TankInstantiation::FindByViewId(id)->isReadyToGetNetMsgs; }));
    // The early call had reached the client already, so if such calls were kept, it would run in
    // these frames and show its effects.
    RunFrames(2);
    EXPECT_TRUE(ArrivalEffects().empty());

    // A member speaking through another's view, twice: dropped, one line.
    Call(third, id, "RPC_Teleport", {id, to, from});
    Call(third, id, "RPC_Teleport", {id, to, from});
    // The owner naming another vehicle as the source, and wrong argument types.
    TankNetwork* own = OwnVehicle(Record(1, "Tester", true));
    ASSERT_NE(own, nullptr);
    // The first argument must be the id of the vehicle the call came through; own is a real
    // vehicle, so the refusal is not for an unknown id.
    Call(rival, id, "RPC_Teleport", {own->NetId(), to, from});
    Call(rival, id, "RPC_Teleport", {id, 1, 2});
    Call(rival, id, "RPC_Teleport", {id, to});
    EXPECT_TRUE(ArrivalEffects().empty());
    EXPECT_EQ(log->CountSubstring("Dropped RPC_Teleport from member " + std::to_string(third.Number()) +
                                  " on vehicle " + std::to_string(id) + ": the sender does not own the view"),
              1);
    EXPECT_EQ(log->CountSubstring("Dropped RPC_Teleport from member " + std::to_string(rival.Number()) +
                                  " on vehicle " + std::to_string(id) + ": wrong arguments"),
              1);

    // The owner's own call: the arrival effect at the teleporter first, then at the destination.
    Call(rival, id, "RPC_Teleport", {id, to, from});
    ASSERT_EQ(ArrivalEffects(), (std::vector<engine::Vector3>{from, to}));
    EXPECT_TRUE(TankInstantiation::FindByViewId(id)->tankController->IsStopCulling());
}

TEST_F(TankNetworkRoomTest, HitsFromTheShootersOwnerCountAndANegativeForceCountsAsNone) {
    OpenRoom({RivalName});
    RoomPeer& rival = Peer(RivalName);
    TankNetwork* own = OwnVehicle(Record(1, "Tester", true));
    TankNetwork* shooter = PeerVehicle(rival, Record(2, "Rival", false));
    ASSERT_NE(own, nullptr);
    ASSERT_NE(shooter, nullptr);
    const int full = own->tankController->CurrentHP();
    // The arguments are shooter, victim and force. A force of -500 taken literally would add hit
    // points; it is counted as 0, yet the shooter is still recorded.
    Call(rival, shooter->NetId(), "RPC_EnemyIsHit", {shooter->NetId(), own->NetId(), -500});
    EXPECT_EQ(own->tankController->CurrentHP(), full);
    EXPECT_EQ(shooter->lastShooter.Get(), &shooter->GetTransform());
    Call(rival, shooter->NetId(), "RPC_EnemyIsHit", {shooter->NetId(), own->NetId(), 100});
    EXPECT_EQ(own->tankController->CurrentHP(), full - 100);
    // A victim that is not in the match: nothing.
    Call(rival, shooter->NetId(), "RPC_EnemyIsHit", {shooter->NetId(), 987654, 100});
    EXPECT_EQ(own->tankController->CurrentHP(), full - 100);
}

TEST_F(TankNetworkRoomTest, SendersReachTheOtherMembersWithTheirArguments) {
    OpenRoom({RivalName});
    RoomPeer& rival = Peer(RivalName);
    TankNetwork* own = OwnVehicle(Record(1, "Tester", true));
    TankNetwork* target = PeerVehicle(rival, Record(2, "Rival", false));
    ASSERT_NE(own, nullptr);
    ASSERT_NE(target, nullptr);
    const int id = own->NetId();
    const Vector3 p(1, 2, 3);
    own->SendEventShellIsFired(p);
    own->SendEventShellIsFiredFromGunBarrel(p, 1, true);
    // Without a target the rocket call carries the point p; with one, as in the next line, a
    // different call goes out with the target's network id in the point's place.
    own->SendEventRocketShellIsFiredFromGunBarrel(p, 2, nullptr, 1, false);
    own->SendEventRocketShellIsFiredFromGunBarrel(p, 2, target->tankController.Get(), 1, true);
    own->SendEventShellReloading(1);
    own->SendEventEnemyTankIsHit(target->NetId(), 40);
    own->SendEventCtf(4);
    // Teleport sends the vehicle's current position as the destination, so it is first moved to a
    // place that can be told from p.
    own->GetTransform().SetPosition({44, 0, 44});
    own->SendEventTeleport(p);
    // The match manager's start proposal may go out among them.
    auto sent = [&] {
        std::vector<platform::RemoteCall> calls;
        for (const platform::RemoteCall& c : rival.calls)
            if (c.name != "RPC_SetGameStartTime") calls.push_back(c);
        return calls;
    };
    // Eight sends were made above. Waiting for that count first keeps the indexing below within
    // the list.
    ASSERT_TRUE(RunUntil([&] { return sent().size() >= 8; }));
    const std::vector<platform::RemoteCall> calls = sent();
    struct Expected {
        const char* name;
        std::vector<RealtimeValue> args;
    };
    const Expected expected[] = {
        {"RPC_ShellIsFired", {id, p}},
        {"RPC_ShellIsFiredFromGunBarrel", {id, p, 1, true}},
        {"RPC_RocketShellIsFiredFromGunBarrel", {id, p, 2, 1, false}},
        {"RPC_RocketShellIsFiredOnTankFromGunBarrel", {id, target->NetId(), 2, 1, true}},
        {"RPC_ShellIsReloading", {id, 1}},
        {"RPC_EnemyIsHit", {id, target->NetId(), 40}},
        {"RPC_CtfEvents", {id, 4}},
        {"RPC_Teleport", {id, Vector3(44, 0, 44), p}},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(calls[i].name, expected[i].name);
        EXPECT_EQ(calls[i].viewId, id);
        EXPECT_EQ(calls[i].args, expected[i].args) << expected[i].name;
    }
    EXPECT_TRUE(log->ContainsSubstring("SEND RELOADING"));
    // Offline nothing goes out.
    GameNetwork::IsOfflineGame(true);
    own->SendEventShellIsFired(p);
    GameNetwork::IsOfflineGame(false);
    // This call marks the end: calls arrive in the order sent, so when it is the ninth, the
    // offline one before it did not go out.
    own->SendEventShellReloading(3);
    ASSERT_TRUE(RunUntil([&] { return sent().size() >= 9; }));
    EXPECT_EQ(sent().back().name, "RPC_ShellIsReloading");
    EXPECT_EQ(sent().size(), 9u);
}

TEST_F(TankNetworkRoomTest, AVehicleWithThePlayersNickStaysRemoteOutsideARejoin) {
    OpenRoom({RivalName, ThirdName});
    RoomPeer& rival = Peer(RivalName);
    PropertiesManager::PlayerName("Tester");
    // The nick matches the player's name apart from the clan tag, but the view belongs to the
    // rival, and that keeps the vehicle remote.
    TankNetwork* copy = PeerVehicle(rival, Record(2, "Tester[CLAN]", true));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->tankController->isMine);
    // Rejoining does not make it own while its owner is still in the room: its set-up waits for
    // that member to leave, and once the rejoin is over it is a remote vehicle.
    GameNetManager::IsReconnecting(true);
    RoomPeer& third = Peer(ThirdName);
    const auto view = third.client->Instantiate(VehiclePath(), {50, 0, 50}, engine::Quaternion::identity(), 0,
                                                Data(Record(3, "Tester", true)));
    ASSERT_TRUE(RunUntil([&] { return TankInstantiation::FindByViewId(view->Id()) != nullptr; }));
    TankNetwork* other = TankInstantiation::FindByViewId(view->Id());
    // Five frames are enough for an ordinary set-up, as the test of refused records shows, so not
    // being ready here means waiting.
    RunFrames(5);
    EXPECT_FALSE(other->isReadyToGetNetMsgs);
    GameNetManager::IsReconnecting(false);
    RunFrames(2);
    ASSERT_TRUE(other->isReadyToGetNetMsgs);
    EXPECT_FALSE(other->tankController->isMine);
    EXPECT_NE(TankNetwork::MyNetView(), other->View().get());
}

// A remote copy fed its owner's items by hand, as its view's stream hands them over.
class TankNetworkCopyTest : public TankNetworkRoomTest {
protected:
    void SetUp() override {
        TankNetworkRoomTest::SetUp();
        OpenRoom({RivalName});
        RoomPeer& rival = Peer(RivalName);
        copy = PeerVehicle(rival, Record(2, "Rival", false));
        ASSERT_NE(copy, nullptr);
        vehicle = copy->tankController.Get();
        // A new copy hides its details for a second; then the culling manager shows it in view.
        RunFor(1.1);
        // A copy whose Lod0 is inactive counts as culled and jumps to the owner's pose at once, so
        // the detail must be on for the tests that measure gradual movement.
        vehicle->Lod0()->GetGameObject().SetActive(true);
    }
    Vector3 Pos() const { return copy->GetTransform().Position(); }
    TankNetwork* copy = nullptr;
    VehicleController* vehicle = nullptr;
};

TEST_F(TankNetworkCopyTest, CopyClosesOnTheOwnersPoseByAFifthPerSecondAndIgnoresTinyDifferences) {
    // The copy stands at x = 50 with 10 to go, so the first frame takes it to 51. For the turn,
    // blending the quaternions by a tenth gives y/w = 0.0707 / 0.9707, a half angle of 4.17
    // degrees and so 8.33; an even turn would give 9.
    copy->OnDeserialize(Item({60, 0, 50}, Quaternion::Euler(0, 90, 0)));
    RunFrames(1, 0.02f);
    // 0.02 s × 5 = a tenth of the way per frame.
    EXPECT_NEAR(Pos().x, 51, 1e-3f);
    // Normalised interpolation a tenth of the way through a quarter turn.
    EXPECT_NEAR(Quaternion::Angle(copy->GetTransform().Rotation(), Quaternion::identity()), 8.33f, 0.1f);
    // The gap shrinks by a tenth per frame, 10 x 0.9^n, and is below 0.01 after 66 frames; five
    // seconds are 250 frames. The bounds leave room for the small remainder at which the copy
    // stops.
    RunFor(5, 0.02f);
    EXPECT_NEAR(Pos().x, 60, 0.011f);
    EXPECT_LT(Quaternion::Angle(copy->GetTransform().Rotation(), Quaternion::Euler(0, 90, 0)), 0.31f);

    // Within the thresholds the copy stays where it is.
    copy->GetTransform().SetPosition({60.005f, 0, 50});
    copy->GetTransform().SetRotation(Quaternion::Euler(0, 90.2f, 0));
    // Without the thresholds, ten frames would close about two thirds of the 0.005 gap and of the
    // 0.2 degrees.
    RunFrames(10, 0.02f);
    EXPECT_FLOAT_EQ(Pos().x, 60.005f);
    EXPECT_NEAR(copy->GetTransform().EulerAngles().y, 90.2f, 1e-3f);
}

TEST_F(TankNetworkCopyTest, DrivenCopyShowsTheOwnersSpeedWithoutMovingItself) {
    auto* model = dynamic_cast<DriveParameters*>(copy->trackController.Get());
    ASSERT_NE(model, nullptr);
    TankMessage msg;
    // Sending the copy's own position rules out movement by pose correction, so a change of place
    // would have to come from the inputs.
    msg.Position = Pos();
    msg.AccelG = 1;
    msg.SteerG = 0.5f;
    msg.CurrentSpeedSquare = 400;
    msg.LeftTrackRpm = 20;
    copy->OnDeserialize(msg.Serialize(TankMessage()));
    RunFrames(1, 0.02f);
    // The track values close on the received ones by half per 0.02 s frame, and the copy's speed is
    // the value it shows.
    EXPECT_NEAR(model->leftTrackRpm, 10, 1e-3f);
    EXPECT_FLOAT_EQ(model->speed(), model->leftTrackRpm);
    EXPECT_FLOAT_EQ(model->accelG(), 1);
    EXPECT_FLOAT_EQ(model->steerG(), 0.5f);
    RunFrames(1, 0.02f);
    EXPECT_NEAR(model->leftTrackRpm, 15, 1e-3f);
    EXPECT_NE(model->axles[0].leftWheelJoint->LocalRotation(), Quaternion::identity());
    EXPECT_GT(model->leftTrack->GetComponent<engine::Renderer>()->SharedMaterial()->MainTextureOffset().y, 0);
    // A long frame takes the received value at once.
    RunFrames(1, 0.1f);
    // Half the way in 0.02 s is a rate of 25 per second; over 0.1 s that is 2.5 times the gap, so
    // the step is held at the received 20 and does not overshoot.
    EXPECT_FLOAT_EQ(model->leftTrackRpm, 20);
    // The inputs received are not driven: it stays put.
    EXPECT_EQ(Pos(), msg.Position);
    EXPECT_FLOAT_EQ(vehicle->CurrentSpeedSquare(), 400);
}

TEST_F(TankNetworkCopyTest, ACulledCopyStandsAtTheOwnersPoseAtOnce) {
    vehicle->Lod0()->GetGameObject().SetActive(false);
    ASSERT_TRUE(vehicle->IsCulled());
    copy->OnDeserialize(Item({80, 1, 20}, Quaternion::Euler(0, 45, 0)));
    EXPECT_EQ(Pos(), Vector3(80, 1, 20));
    EXPECT_LT(Quaternion::Angle(copy->GetTransform().Rotation(), Quaternion::Euler(0, 45, 0)), 0.01f);
}

TEST_F(TankNetworkCopyTest, TracksStopAfterTwoSilentSecondsAndTheCopyStopsRespondingAfterFifteen) {
    // Silence is counted from this item. The checks fall on either side of the limits: 1.9 and 2.1
    // seconds for the tracks, 14.9 and 15.1 for the response.
    copy->OnDeserialize(Item({50, 0, 50}, Quaternion::identity(), 20, 18));
    RunFor(1.9, 0.05f);
    EXPECT_FLOAT_EQ(copy->leftTrackRpm, 20);
    EXPECT_FLOAT_EQ(copy->rightTrackRpm, 18);
    RunFor(0.2, 0.05f);
    EXPECT_FLOAT_EQ(copy->leftTrackRpm, 0);
    EXPECT_FLOAT_EQ(copy->rightTrackRpm, 0);
    EXPECT_TRUE(copy->IsResponding());
    RunFor(12.8, 0.05f);
    EXPECT_TRUE(copy->IsResponding());
    RunFor(0.2, 0.05f);
    EXPECT_FALSE(copy->IsResponding());
    // One new item is enough to end the silence, with no frame in between.
    copy->OnDeserialize(Item({50, 0, 50}));
    EXPECT_TRUE(copy->IsResponding());
}

TEST_F(TankNetworkCopyTest, TheOwnersDestroyedFlagDestroysTheCopy) {
    copy->OnDeserialize(Item({50, 0, 50}, Quaternion::identity(), 0, 0, false));
    EXPECT_FALSE(vehicle->IsDestroyed());
    copy->OnDeserialize(Item({50, 0, 50}, Quaternion::identity(), 0, 0, true));
    EXPECT_TRUE(vehicle->IsDestroyed());
}

// Copies of the other movement models: a walker replays its gait, a strafing vehicle drives its model
// from the received inputs.
class TankNetworkWalkerCopyTest : public TankNetworkCopyTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, which creates the copy from this id.
        vehicleId = 10404;
        TankNetworkCopyTest::SetUp();
    }
};

TEST_F(TankNetworkWalkerCopyTest, RemoteCopyReplaysTheGaitReceivedOverTheNetwork) {
    auto* w = dynamic_cast<WalkParameters*>(copy->trackController.Get());
    ASSERT_NE(w, nullptr);
    // For a walker the two track fields carry the gait: the left value arrives unchanged as
    // leftTrackRpm within one frame, and the right one gives the walking direction, here -1. The
    // speed takes its sign from that direction.
    copy->OnDeserialize(Item(Pos(), Quaternion::identity(), 0.9f, -1.0f));
    RunFrames(1);
    EXPECT_EQ(w->Walking(), -1);
    EXPECT_FLOAT_EQ(w->leftTrackRpm, 0.9f);
    EXPECT_FLOAT_EQ(w->speed(), -18.0f);
}

class TankNetworkStrafingCopyTest : public TankNetworkCopyTest {
protected:
    void SetUp() override {
        vehicleId = 10101;
        TankNetworkCopyTest::SetUp();
    }
};

TEST_F(TankNetworkStrafingCopyTest, RemoteCopyDrivesItsModelFromTheReceivedInputs) {
    TrackController* model = copy->trackController.Get();
    ASSERT_NE(model, nullptr);
    TankMessage msg;
    msg.Position = Pos();
    msg.AccelG = 1;
    // The track speeds stay 0 in this message, so a speed above 0 at the end has to come from the
    // model working on the inputs.
    msg.CurrentSpeedSquare = 400;
    copy->OnDeserialize(msg.Serialize(TankMessage()));
    RunFrames(30);
    EXPECT_FLOAT_EQ(model->accelG(), 1);
    // The squared speed is the received 400, while CurrentSpeed is the model's own, so the two
    // need not agree.
    EXPECT_FLOAT_EQ(vehicle->CurrentSpeedSquare(), 400.0f);
    EXPECT_FLOAT_EQ(vehicle->CurrentSpeed(), model->speed());
    EXPECT_GT(model->speed(), 0);
}

class TankNetworkTrackedCopyTest : public TankNetworkCopyTest {
protected:
    void SetUp() override {
        vehicleId = 10109;
        TankNetworkCopyTest::SetUp();
    }
};

TEST_F(TankNetworkTrackedCopyTest, RemoteCopyShowsSmoothedReceivedTrackSpeedsAndDropsItsInputs) {
    auto* tracks = dynamic_cast<PlayerTracksController*>(copy->trackController.Get());
    ASSERT_NE(tracks, nullptr);
    PlayerTracksController& model = *tracks;
    // The wheel angle need not start at 0, so the later check measures from here.
    const float before = model.leftTrackWheelData[0].wheelRotationAngles.x;
    TankMessage msg;
    msg.Position = Pos();
    msg.AccelG = 1;
    msg.SteerG = 1;
    msg.CurrentSpeedSquare = 100;
    msg.LeftTrackRpm = 120;
    msg.RightTrackRpm = -60;
    copy->OnDeserialize(msg.Serialize(TankMessage()));
    // The inputs are stored on arrival and dropped in the next frame, so this check must come
    // before RunFrames.
    EXPECT_EQ(model.accelG(), 1);
    const float dt = 1.0f / 50;
    RunFrames(1, dt);
    EXPECT_EQ(model.accelG(), 0);
    EXPECT_EQ(model.steerG(), 0);
    // 25 x 0.02 s is half the way: 120 gives 60 and -60 gives -30. The wheel then turns by 0.02 x
    // 60 x 6 = 7.2, from the smoothed speed and not the received one.
    EXPECT_NEAR(model.leftTrackRpm, 120 * dt * 25, 1e-3f);
    EXPECT_NEAR(model.rightTrackRpm, -60 * dt * 25, 1e-3f);
    EXPECT_NEAR(model.leftTrackWheelData[0].wheelRotationAngles.x, before + dt * 120 * dt * 25 * 6, 1e-2f);
    // The gap halves per frame, so after 21 frames it is 120 / 2^21, far below the tolerance.
    RunFrames(20, dt);
    EXPECT_NEAR(model.leftTrackRpm, 120, 1e-2f);
}

TEST_F(TankNetworkCopyTest, TheOwnStreamWritesNothingAtTheOriginAndStoresTheLastPose) {
    TankNetwork* own = OwnVehicle(Record(1, "Tester", true), {40, 0, 40});
    ASSERT_NE(own, nullptr);
    std::vector<std::uint8_t> out;
    own->OnSerialize(out);
    ASSERT_FALSE(out.empty());
    std::optional<TankMessage> msg = TankMessage::Deserialize(out);
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->Position, Vector3(40, 0, 40));
    EXPECT_EQ(gm->lastMyTankPosition, Vector3(40, 0, 40));
    // A vehicle exactly at the origin sends nothing. The buffer is cleared before the second call,
    // so what the first one wrote cannot hide that.
    own->GetTransform().SetPosition(Vector3::zero());
    out.clear();
    own->OnSerialize(out);
    EXPECT_TRUE(out.empty());
}

} // namespace
} // namespace zv::test
