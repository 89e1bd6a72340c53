#include "match/CtbBase.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/CtfManager.h"
#include "match/GameManager.h"
#include "match/PlayerStats.h"
#include "match_hud/BaseProgressbar.h"
#include "match_hud/GameGuiManager.h"
#include "netmatch/GameNetManager.h"
#include "netmatch/RoomPropsManager.h"
#include "netmatch/TankNetwork.h"
#include "support/EngineTest.h"
#include "support/MatchSceneFixture.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

using engine::Vector3;

const std::string MateName = "00400_444444333.333.%$%.Mate.%$%.10404.%$%.0.%$%.0";
const std::string SecondMateName = "00400_555555444.444.%$%.Second.%$%.10404.%$%.0.%$%.0";
const std::string RivalName = "00400_222222111.111.%$%.Rival.%$%.10404.%$%.0.%$%.0";

std::string Message(const char* kind, int playerId, bool teamA, const char* enemyBase = "True") {
    return std::string(kind) + "%&*&%" + std::to_string(playerId) + "%&*&%" + (teamA ? "True" : "False") + "%&*&%" +
           enemyBase;
}

// A base map with this client (player 1), two mates (2, 3) and a rival (4).
class CtbBaseTest : public MatchSceneFixture {
protected:
    // Walking robots: their body colliders are the ones the bases see.
    void SetUp() override {
        MatchSceneFixture::SetUp();
        vehicleId = 10404;
    }
    void Match(bool teamA) {
        mapScene = "Scene004_IO";
        OpenMatch(teamA, {MateName, SecondMateName, RivalName});
        mate = &Peer(MateName);
        second = &Peer(SecondMateName);
        rival = &Peer(RivalName);
        mateTank = PeerTank(*mate, 2, "Mate", teamA);
        mateView = peerView;
        secondTank = PeerTank(*second, 3, "Second", teamA);
        secondView = peerView;
        rivalTank = PeerTank(*rival, 4, "Rival", !teamA);
        rivalView = peerView;
        ASSERT_TRUE(mateTank && secondTank && rivalTank);
        Start();
        ctf = CtfManager::Instance();
        ASSERT_NE(ctf, nullptr);
        for (CtbBase* base : {ctf->CTBColliderPortalGreen.Get(), ctf->CTBColliderPortalRed.Get()})
            (base->isEnemyPortal ? enemyBase : ownBase) = base;
        ASSERT_TRUE(enemyBase && ownBase);
    }
    // The base message the peer's client sends about its own vehicle.
    void Announce(RoomPeer& peer, const std::shared_ptr<platform::NetworkView>& view, const std::string& message) {
        peer.client->Rpc(view->Id(), "RPC_SendCTBInfo", {message});
        Settle(peer);
        RunFrames(1);
    }
    void EnterOwn() {
        own->GetTransform().SetPosition(enemyBase->GetTransform().Position());
        ASSERT_TRUE(AwaitInMatch([&] { return enemyBase->Contains(own); }));
    }
    void LeaveOwn() {
        own->GetTransform().SetPosition({80, 0, 80});
        ASSERT_TRUE(AwaitInMatch([&] { return !enemyBase->Contains(own); }));
    }
    // Runs until the next capture step of the base has been made.
    void NextStep(CtbBase* base) {
        const float last = base->prev_step_time;
        ASSERT_TRUE(AwaitInMatch([&] { return base->prev_step_time != last; }));
    }
    int OwnCapturePoints() { return Room().Get(RoomPropsManager::Key(1, RoomPropsManager::CapKey)).AsInt(); }
    std::vector<std::string> SentBaseMessages(RoomPeer& peer) const {
        std::vector<std::string> sent;
        for (const platform::RemoteCall& call : peer.calls)
            if (call.name == "RPC_SendCTBInfo") sent.push_back(call.args[0].AsString());
        return sent;
    }

    CtfManager* ctf = nullptr;
    CtbBase* enemyBase = nullptr;
    CtbBase* ownBase = nullptr;
    RoomPeer *mate = nullptr, *second = nullptr, *rival = nullptr;
    VehicleController *mateTank = nullptr, *secondTank = nullptr, *rivalTank = nullptr;
    std::shared_ptr<platform::NetworkView> mateView, secondView, rivalView;
};

class CtbCaptureSpeedTest : public CtbBaseTest, public ::testing::WithParamInterface<int> {};

// One capturer takes the base in 180 steps of 1/180, two in 90, three in 60; the win comes at the
// step after the value reached 0, through the room result.
TEST_P(CtbCaptureSpeedTest, TheBaseFallsInStepsSharedByItsCapturers) {
    const int capturers = GetParam();
    Match(true);
    EnterOwn();
    ASSERT_TRUE(AwaitInMatch([&] { return SentBaseMessages(*rival) == std::vector<std::string>{Message("ENTER", 1, true)}; }));
    if (capturers > 1) Announce(*mate, mateView, Message("ENTER", 2, true));
    if (capturers > 2) Announce(*second, secondView, Message("ENTER", 3, true));
    ASSERT_EQ(enemyBase->friendList.size(), static_cast<std::size_t>(capturers));
    NextStep(enemyBase);
    const float start = enemyBase->BaseCapturedValue;
    int steps = 0;
    float lastStep = enemyBase->prev_step_time;
    while (enemyBase->BaseCapturedValue > 0 && steps < 200) {
        NextStep(enemyBase);
        ++steps;
        EXPECT_GT(enemyBase->prev_step_time - lastStep, enemyBase->step_delay);
        lastStep = enemyBase->prev_step_time;
    }
    const int expected = 180 / capturers;
    EXPECT_NEAR(steps * capturers / 180.0f, start, 1.5f * capturers / 180.0f);
    EXPECT_EQ(ctf->CtfGameResult, GameResultEnum::NA);
    NextStep(enemyBase);
    EXPECT_EQ(ctf->CtfGameResult, GameResultEnum::Victory);
    EXPECT_TRUE(ctf->PortalCaptured);
    EXPECT_FALSE(enemyBase->do_action);
    EXPECT_FALSE(ownBase->do_action);
    EXPECT_LE(std::abs(steps + 1 - expected), 2) << steps;
    ASSERT_TRUE(AwaitRoomResult(1));
    // The win is announced as a delivery.
    EXPECT_TRUE(AwaitInMatch([&] {
        for (const platform::RemoteCall& call : rival->calls)
            if (call.name == "RPC_CtfEvents" && call.args[1].AsInt() == 512) return true;
        return false;
    }));
    // Each capturer's share: a whole capture by one makes 100 points.
    EXPECT_NEAR(OwnCapturePoints(), 100 / capturers, 2);
}

INSTANTIATE_TEST_SUITE_P(Capturers, CtbCaptureSpeedTest, ::testing::Values(1, 2, 3));

TEST_F(CtbBaseTest, AHitCapturerPushesTheBaseBackAndALeavingOneGivesItsProgressBack) {
    Match(true);
    EnterOwn();
    Announce(*mate, mateView, Message("ENTER", 2, true));
    for (int i = 0; i < 20; ++i) NextStep(enemyBase);
    CapturedPointController* mateRecord = nullptr;
    for (auto& record : enemyBase->CPControllersFriend)
        if (record->PlayerID == 2) mateRecord = record.get();
    ASSERT_NE(mateRecord, nullptr);
    const float progress = mateRecord->MyCapProgress;
    ASSERT_GT(progress, 0.1f);
    const float before = enemyBase->BaseCapturedValue;
    mateTank->CurrentHP(mateTank->CurrentHP() - 30);
    NextStep(enemyBase);
    const float step = enemyBase->PROGRESS_STEP_BY_FRAME;
    EXPECT_NEAR(enemyBase->BaseCapturedValue, before + 0.1f - 2 * step, 1e-4f);
    EXPECT_NEAR(mateRecord->MyCapProgress, progress - 0.1f + step, 1e-4f);

    // The own vehicle leaves: its share comes back at once and its points go back to 0 in the room.
    ASSERT_TRUE(AwaitInMatch([&] { return OwnCapturePoints() > 0; }));
    float ownShare = 0;
    for (auto& record : enemyBase->CPControllersFriend)
        if (record->PlayerID == 1) ownShare = record->MyCapProgress;
    const float held = enemyBase->BaseCapturedValue;
    LeaveOwn();
    EXPECT_NEAR(enemyBase->BaseCapturedValue, held + ownShare, 1e-4f);
    ASSERT_TRUE(AwaitInMatch([&] { return OwnCapturePoints() == 0; }));
    // The exit reaches the other members some time after the own client has left the base.
    EXPECT_TRUE(AwaitInMatch([&] {
        const std::vector<std::string> sent = SentBaseMessages(*rival);
        return !sent.empty() && sent.back() == Message("EXIT", 1, true);
    }));
    // A destroyed capturer is out within one step, its progress back too; then nobody is inside
    // and the base is full again at the next step.
    mateTank->DestroyTank();
    NextStep(enemyBase);
    EXPECT_TRUE(enemyBase->friendList.empty());
    NextStep(enemyBase);
    EXPECT_FLOAT_EQ(enemyBase->BaseCapturedValue, 1);
    EXPECT_FALSE(GameGuiManager::Instance()->MainBaseProgressbar->ShowNow);
}

TEST_F(CtbBaseTest, TwoCapturersShareTheBonusAndTheLosingSideGetsNoPoints) {
    Match(false);
    EnterOwn();
    Announce(*mate, mateView, Message("ENTER", 2, false));
    // The mate's client publishes its own points, as this client does.
    mate->client->SetRoomProperties({{RoomPropsManager::Key(2, RoomPropsManager::CapKey), 50}});
    ASSERT_TRUE(AwaitInMatch([&] { return ctf->CtfGameResult == GameResultEnum::Victory; }, 30));
    ASSERT_TRUE(AwaitInMatch([&] { return OwnCapturePoints() == 50; }));
    props->GetResultGameFromRoom();
    PlayerStats& mine = GameStats::Instance().GetPlayerStats(1);
    PlayerStats& mates = GameStats::Instance().GetPlayerStats(2);
    EXPECT_EQ(mine.CapturedPoints(), 50);
    EXPECT_EQ(mates.CapturedPoints(), 50);
    EXPECT_EQ(mine.CtfBonus(), 2250);

    // Had the other side taken the base, this side's points would count for nothing.
    ctf->PortalCaptured = false;
    props->GetResultGameFromRoom();
    EXPECT_EQ(mine.CapturedPoints(), 0);
    EXPECT_EQ(mates.CapturedPoints(), 0);
}

struct RoutingCase {
    bool receiverTeamA;
    bool toEnemyBase;  // where vehicle 3 of side A lands
    bool asCapturer;   // in the base's other-side list
};

class CtbRoutingTest : public CtbBaseTest, public ::testing::WithParamInterface<RoutingCase> {};

// "Vehicle 3 of side A entered its enemy base": a side-A receiver puts it among its own side in
// the enemy base, a side-B receiver among the other side in its own base.
TEST_P(CtbRoutingTest, TheExampleMessageLandsInTheBaseItNames) {
    const RoutingCase& c = GetParam();
    mapScene = "Scene004_IO";
    OpenMatch(c.receiverTeamA, {MateName, SecondMateName, RivalName});
    second = &Peer(SecondMateName);
    // Player 3 is on side A whichever side this client plays.
    secondTank = PeerTank(*second, 3, "Second", true);
    secondView = peerView;
    Start();
    ctf = CtfManager::Instance();
    for (CtbBase* base : {ctf->CTBColliderPortalGreen.Get(), ctf->CTBColliderPortalRed.Get()})
        (base->isEnemyPortal ? enemyBase : ownBase) = base;
    Announce(*second, secondView, Message("ENTER", 3, true));
    CtbBase* target = c.toEnemyBase ? enemyBase : ownBase;
    CtbBase* other = c.toEnemyBase ? ownBase : enemyBase;
    ASSERT_EQ((c.asCapturer ? target->enemyList : target->friendList).size(), 1u);
    EXPECT_EQ((c.asCapturer ? target->enemyList : target->friendList)[0].Get(), secondTank);
    EXPECT_FALSE(other->Contains(secondTank));
    Announce(*second, secondView, Message("EXIT", 3, true));
    EXPECT_FALSE(target->Contains(secondTank));
}

INSTANTIATE_TEST_SUITE_P(Receivers, CtbRoutingTest,
                         ::testing::Values(RoutingCase{true, true, false}, RoutingCase{false, false, true}));

TEST_F(CtbBaseTest, ForgedAndMalformedBaseMessagesChangeNothing) {
    Match(true);
    struct Case { const char* name; std::string message; bool logged; };
    const Case cases[] = {
        {"another member's vehicle", Message("ENTER", 3, true), true},
        {"three fields", "ENTER%&*&%2%&*&%True", true},
        {"not the enemy base", Message("ENTER", 2, true, "False"), true},
        {"no number", Message("ENTER", 2, true).replace(10, 1, "x"), true},
        {"an unknown kind", Message("LEAVE", 2, true), true},
        {"an exit of one outside", Message("EXIT", 2, true), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log->Clear();
        Announce(*mate, mateView, c.message);
        EXPECT_TRUE(enemyBase->friendList.empty() && enemyBase->enemyList.empty());
        EXPECT_TRUE(ownBase->friendList.empty() && ownBase->enemyList.empty());
        EXPECT_EQ(log->ContainsSubstring("CTB: "), c.logged);
    }
    // A player id without a vehicle, announced by the one vehicle allowed to: nothing either.
    Announce(*mate, mateView, Message("ENTER", 2, true));
    ASSERT_EQ(enemyBase->friendList.size(), 1u);
    Announce(*mate, mateView, Message("ENTER", 2, true));
    EXPECT_EQ(enemyBase->friendList.size(), 1u);
    EXPECT_EQ(enemyBase->CPControllersFriend.size(), 1u);
    // A message that reaches the base about a player without a vehicle changes nothing either.
    log->Clear();
    enemyBase->GetProgressMessage(Message("ENTER", 9, true));
    EXPECT_EQ(enemyBase->friendList.size(), 1u);
    EXPECT_TRUE(log->ContainsSubstring("CTB: no vehicle of player 9."));
}

// A mate's client that took the base announces it as a delivery; a base map has no flag to credit.
TEST_F(CtbBaseTest, ADeliveryEventInABaseMapWinsWithoutAFlagCapture) {
    Match(true);
    const int delivered = static_cast<int>(CtfEvent::EnemyFlagDeliveredToOurPortalByMyTank);
    mate->client->Rpc(mateView->Id(), "RPC_CtfEvents", {mateView->Id(), delivered});
    Settle(*mate);
    RunFrames(2);
    EXPECT_EQ(ctf->CtfGameResult, GameResultEnum::Victory);
    EXPECT_TRUE(ctf->PortalCaptured);
    EXPECT_FALSE(enemyBase->do_action);
    EXPECT_FALSE(GameStats::Instance().GetPlayerStats(2).HasCapturedEnemyFlag());
    ASSERT_TRUE(AwaitRoomResult(1));
}

// The step clock alone, in a plain engine: nothing but its own frames moves the time, so the
// frame of each step is exact. Frames of 0.04 s keep every step clear of the half second itself.
class CtbBaseStepTest : public EngineTest {
protected:
    // Frames until the base's next step, at most 100.
    int FramesToNextStep(const CtbBase& base, float dt) {
        const float last = base.prev_step_time;
        int frames = 0;
        while (base.prev_step_time == last && frames < 100) {
            RunFrames(1, dt);
            ++frames;
        }
        return frames;
    }
};

TEST_F(CtbBaseStepTest, TheFirstStepComesAtOnceAndLaterOnesHalfASecondApart) {
    RunFrames(5, 0.04f);
    auto& base = engine::SceneObject::Create("Base").AddComponent<CtbBase>();
    RunFrames(1, 0.04f);
    EXPECT_GT(base.prev_step_time, 0);
    EXPECT_EQ(FramesToNextStep(base, 0.04f), 13);
    EXPECT_EQ(FramesToNextStep(base, 0.04f), 13);
}

TEST_F(CtbBaseStepTest, NoStepIsMadeWhileTheClientRejoins) {
    auto& base = engine::SceneObject::Create("Base").AddComponent<CtbBase>();
    RunFrames(1, 0.04f);
    GameNetManager::IsReconnecting(true);
    const float held = base.prev_step_time;
    RunFor(2, 0.04f);
    EXPECT_EQ(base.prev_step_time, held);
    GameNetManager::IsReconnecting(false);
    EXPECT_EQ(FramesToNextStep(base, 0.04f), 1);
}

} // namespace
} // namespace zv::test
