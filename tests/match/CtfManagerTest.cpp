#include "match/CtfManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/GameObjectUtils.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/presentation/Graphic.h"
#include "match/GameManager.h"
#include "match_hud/GameGuiManager.h"
#include "netmatch/GameNetManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TankMessage.h"
#include "netmatch/TankNetwork.h"
#include "support/MatchSceneFixture.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

using engine::Vector3;

const std::string MateName = "00400_444444333.333.%$%.Mate.%$%.10404.%$%.0.%$%.0";
const std::string RivalName = "00400_222222111.111.%$%.Rival.%$%.10404.%$%.0.%$%.0";

constexpr int Take = static_cast<int>(CtfEvent::CaptureEnemyFlagByMyTank);
constexpr int Return = static_cast<int>(CtfEvent::ReturnOurFlagToPortalByMyTank);
constexpr int Deliver = static_cast<int>(CtfEvent::EnemyFlagDeliveredToOurPortalByMyTank);

// A flag map with this client, a mate of its side and a rival of the other, each peer playing its
// own vehicle through its own view.
class CtfManagerTest : public MatchSceneFixture {
protected:
    void Match(bool teamA) {
        mapScene = "Scene002_SATURNUS";
        OpenMatch(teamA, {MateName, RivalName});
        mate = &Peer(MateName);
        rival = &Peer(RivalName);
        mateTank = PeerTank(*mate, 2, "Mate", teamA);
        mateView = peerView;
        rivalTank = PeerTank(*rival, 3, "Rival", !teamA);
        rivalView = peerView;
        ASSERT_NE(mateTank, nullptr);
        ASSERT_NE(rivalTank, nullptr);
        Start();
        ctf = CtfManager::Instance();
        ASSERT_NE(ctf, nullptr);
        ASSERT_TRUE(ctf->BluePortal && ctf->RedPortal && ctf->BlueFlag && ctf->RedFlag);
    }
    static Vector3 Inside(CtfPortal* portal) { return portal->GetTransform().Position() - Vector3(0, 3, 0); }
    Vector3 Away(int i) const { return {60.0f + 6 * i, 0, 90}; }
    // The own vehicle is driven here; a peer's copy follows its owner's stream.
    void DriveOwn(Vector3 to) {
        own->GetTransform().SetPosition(to);
        RunFrames(3);
    }
    static void Stream(const std::shared_ptr<platform::NetworkView>& view, Vector3 to) {
        view->serialize = [to](std::vector<std::uint8_t>& out) {
            TankMessage msg;
            msg.Position = to;
            msg.Rotation = engine::Quaternion::identity();
            out = msg.Serialize(TankMessage());
        };
    }
    void DrivePeer(const std::shared_ptr<platform::NetworkView>& view, VehicleController* copy, Vector3 to) {
        Stream(view, to);
        ASSERT_TRUE(AwaitInMatch([&] { return (copy->GetTransform().Position() - to).Magnitude() < 0.3f; }));
        RunFrames(3);
    }
    void SendEvent(RoomPeer& peer, const std::shared_ptr<platform::NetworkView>& view, int bits) {
        peer.client->Rpc(view->Id(), "RPC_CtfEvents", {view->Id(), bits});
        Settle(peer);
        RunFrames(2);
    }
    // The flag events of this client's own vehicle that the peer has received, in order.
    std::vector<int> EventsAt(RoomPeer& peer) const {
        std::vector<int> bits;
        const int mine = TankNetwork::MyNetView() ? TankNetwork::MyNetView()->Id() : 0;
        for (const platform::RemoteCall& call : peer.calls)
            if (call.name == "RPC_CtfEvents" && call.viewId == mine) bits.push_back(call.args[1].AsInt());
        return bits;
    }
    bool AwaitEvent(RoomPeer& peer, int bits) {
        return AwaitInMatch([&] {
            for (int b : EventsAt(peer))
                if (b == bits) return true;
            return false;
        });
    }
    std::string Count(CtfFlag* flag) const { return flag->LeftSideFlag->GetText(); }
    bool Carries(const VehicleController* tank, engine::Transform* flag) const {
        return flag && tank && flag->Parent() && flag->IsChildOf(tank->GetTransform());
    }
    void RunSeconds(float seconds) {
        AwaitInMatch([&, until = engine::Time::TimeSinceStart() + seconds] { return engine::Time::TimeSinceStart() >= until; });
    }

    CtfManager* ctf = nullptr;
    RoomPeer* mate = nullptr;
    RoomPeer* rival = nullptr;
    VehicleController* mateTank = nullptr;
    VehicleController* rivalTank = nullptr;
    std::shared_ptr<platform::NetworkView> mateView, rivalView;
};

TEST_F(CtfManagerTest, TheOwnVehicleTakesTheEnemyFlagAfterTheCountAndWinsByDeliveringIt) {
    Match(true);
    DriveOwn(Inside(ctf->RedPortal.Get()));
    ASSERT_EQ(ctf->RedFlag->GetFlagType(), FlagType::Deduct);
    RunSeconds(1.1f);
    EXPECT_EQ(Count(ctf->RedFlag.Get()), "03");
    RunSeconds(2.5f);
    EXPECT_TRUE(ctf->IsFlagOnEnemyPortal());
    RunSeconds(0.5f);
    ASSERT_EQ(ctf->tankCapturedFlagRed.Get(), &own->GetTransform());
    EXPECT_TRUE(Carries(own, ctf->captureFlagRed.Get()));
    EXPECT_EQ(ctf->RedFlag->GetFlagType(), FlagType::Tank);
    EXPECT_TRUE(GameGuiManager::Instance()->ctfDeliverTheFlag->ActiveSelf());
    ASSERT_TRUE(AwaitEvent(*rival, Take));
    ASSERT_TRUE(AwaitEvent(*mate, Take));

    DriveOwn(Inside(ctf->BluePortal.Get()));
    EXPECT_EQ(ctf->RedFlag->GetFlagType(), FlagType::Deduct);
    RunSeconds(3.5f);
    EXPECT_EQ(ctf->CtfGameResult, GameResultEnum::NA);
    RunSeconds(0.6f);
    EXPECT_EQ(ctf->CtfGameResult, GameResultEnum::Victory);
    // Delivered: the red flag stands at the blue flag's home.
    EXPECT_EQ(ctf->captureFlagRed->Position(), ctf->flagBlueOrigPosition);
    EXPECT_TRUE(ctf->IsFlagOnEnemyPortal());
    ASSERT_TRUE(AwaitEvent(*rival, Deliver));
    ASSERT_TRUE(AwaitRoomResult(1));
    EXPECT_TRUE(AwaitInMatch([&] { return gm->IsGameOver(); }));
    EXPECT_EQ(EventsAt(*rival), (std::vector<int>{Take, Deliver}));
    // A later delivery event changes nothing.
    SendEvent(*rival, rivalView, Deliver);
    EXPECT_EQ(ctf->CtfGameResult, GameResultEnum::Victory);
    EXPECT_EQ(ctf->captureFlagRed->Position(), ctf->flagBlueOrigPosition);
}

TEST_F(CtfManagerTest, OtherClientsEventsMoveTheFlagsForTheirSendersOnly) {
    Match(true);
    struct Case {
        const char* name;
        bool byMate;
        int bits;
        bool redCarried;   // after the event, by the sender
        bool blueCarried;
    };
    const Case cases[] = {
        {"mate takes the enemy flag", true, Take, true, false},
        {"rival takes our flag", false, Take, false, true},
        {"mate picks both flags from a wreck", true, 8 | 32, true, true},
        {"rival picks both flags from a wreck", false, 8 | 16, true, true},
        {"mate picks the enemy flag from a mate", true, 128, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctf->MoveRedFlagToPortal();
        ctf->MoveBlueFlagToPortal();
        VehicleController* sender = c.byMate ? mateTank : rivalTank;
        SendEvent(c.byMate ? *mate : *rival, c.byMate ? mateView : rivalView, c.bits);
        EXPECT_EQ(ctf->HasTankEnemyFlag(&sender->GetTransform()), c.redCarried);
        EXPECT_EQ(ctf->HasTankOurFlag(&sender->GetTransform()), c.blueCarried);
        EXPECT_EQ(ctf->IsFlagOnEnemyPortal(), !c.redCarried);
        EXPECT_EQ(ctf->IsFlagOnMinePortal(), !c.blueCarried);
    }
    // A mate brings our flag home: it stands at home again, with the notice.
    ctf->MoveBlueFlagToTank(mateTank);
    SendEvent(*mate, mateView, Return);
    EXPECT_TRUE(ctf->IsFlagOnMinePortal());
    EXPECT_EQ(ctf->captureFlagBlue->Position(), ctf->flagBlueOrigPosition);
    EXPECT_TRUE(GameGuiManager::Instance()->ctfFriendlyFlagReturned->ActiveSelf());
    // The rival brings its own flag home and is credited with the return.
    ctf->MoveRedFlagToTank(rivalTank);
    SendEvent(*rival, rivalView, Return);
    EXPECT_TRUE(ctf->IsFlagOnEnemyPortal());
    EXPECT_TRUE(GameStats::Instance().GetPlayerStats(3).HasReturnedYouFlag());

    // An event for one vehicle sent through another member's view is dropped by its sender check.
    ctf->MoveRedFlagToPortal();
    rival->client->Rpc(mateView->Id(), "RPC_CtfEvents", {mateView->Id(), Take});
    Settle(*rival);
    RunFrames(2);
    EXPECT_TRUE(ctf->IsFlagOnEnemyPortal());
    // Never applied for this client's own vehicle.
    ctf->ApplyTankCtfEvents(Take, own);
    EXPECT_TRUE(ctf->IsFlagOnEnemyPortal());
    EXPECT_TRUE(log->ContainsSubstring("ApplyTankCtfEvents is forbidden for my tank (isMine)."));
}

TEST_F(CtfManagerTest, ARivalsDeliveryLosesTheMatchOnEveryClientOfThisSide) {
    Match(false);
    ctf->MoveBlueFlagToTank(rivalTank);
    SendEvent(*rival, rivalView, Deliver);
    EXPECT_EQ(ctf->CtfGameResult, GameResultEnum::Defeat);
    EXPECT_EQ(ctf->captureFlagBlue->Position(), ctf->flagRedOrigPosition);
    EXPECT_FALSE(ctf->PortalCaptured);
    // The rival side's win (side A here) through the room result.
    ASSERT_TRUE(AwaitRoomResult(1));
    EXPECT_TRUE(AwaitInMatch([&] { return gm->IsGameOver(); }));
}

TEST_F(CtfManagerTest, AMatesDeliveryWinsTheMatchAndCreditsTheMate) {
    Match(true);
    ctf->MoveRedFlagToTank(mateTank);
    SendEvent(*mate, mateView, Deliver);
    EXPECT_EQ(ctf->CtfGameResult, GameResultEnum::Victory);
    EXPECT_TRUE(ctf->PortalCaptured);
    EXPECT_EQ(ctf->captureFlagRed->Position(), ctf->flagBlueOrigPosition);
    EXPECT_TRUE(GameStats::Instance().GetPlayerStats(2).HasCapturedEnemyFlag());
    // The mate's own client is a raw peer here: the room result is this client's.
    ASSERT_TRUE(AwaitRoomResult(1));
    EXPECT_TRUE(AwaitInMatch([&] { return gm->IsGameOver(); }));
}

TEST_F(CtfManagerTest, TheFlagGoesToTheFirstMateInsideAndTheCountRestartsWhenItLeaves) {
    Match(true);
    DrivePeer(mateView, mateTank, Inside(ctf->RedPortal.Get()));
    DriveOwn(Inside(ctf->RedPortal.Get()));
    ASSERT_EQ(ctf->RedPortal->friendList.size(), 2u);
    RunSeconds(2);
    Stream(mateView, Away(2));
    // The leave comes by the mate's stream, after as many frames as the sockets take: the count
    // stands where it was meanwhile, or it could run out and hand the flag to the mate.
    const float counted = engine::Time::TimeSinceStart() - ctf->RedFlag->startTime;
    ASSERT_TRUE(AwaitInMatch([&] {
        if (ctf->RedPortal->friendList.size() == 1) return true;
        ctf->RedFlag->startTime = engine::Time::TimeSinceStart() - counted;
        return false;
    }));
    const float restart = engine::Time::TimeSinceStart();
    RunFrames(1);
    EXPECT_EQ(Count(ctf->RedFlag.Get()), "04");
    AwaitInMatch([&] { return !ctf->IsFlagOnEnemyPortal() || engine::Time::TimeSinceStart() > restart + 6; });
    EXPECT_EQ(ctf->tankCapturedFlagRed.Get(), &own->GetTransform());
    EXPECT_GT(engine::Time::TimeSinceStart() - restart, 3.8f);

    // The first in the list leaving while others stay has no count to restart once the flag is gone.
    DriveOwn(Away(0));
    EXPECT_EQ(ctf->RedFlag->GetFlagType(), FlagType::Tank);
    EXPECT_TRUE(ctf->HasMineTankEnemyFlag());
}

TEST_F(CtfManagerTest, AMateFirstInTheEnemyPortalTakesItOnItsOwnClient) {
    Match(true);
    DrivePeer(mateView, mateTank, Inside(ctf->RedPortal.Get()));
    DriveOwn(Inside(ctf->RedPortal.Get()));
    RunSeconds(4.3f);
    // The count is over here too, but only the mate's client takes the flag.
    EXPECT_EQ(ctf->RedFlag->GetFlagType(), FlagType::Tank);
    EXPECT_TRUE(ctf->IsFlagOnEnemyPortal());
    EXPECT_TRUE(EventsAt(*rival).empty());
    SendEvent(*mate, mateView, Take);
    EXPECT_TRUE(ctf->HasTankEnemyFlag(&mateTank->GetTransform()));
    // Leaving before the count ends shows the flag standing at home again.
    ctf->MoveRedFlagToPortal();
    DriveOwn(Away(0));
    DrivePeer(mateView, mateTank, Away(2));
    DriveOwn(Inside(ctf->RedPortal.Get()));
    RunSeconds(2);
    DriveOwn(Away(0));
    EXPECT_EQ(ctf->RedFlag->GetFlagType(), FlagType::Portal);
    RunSeconds(3);
    EXPECT_TRUE(ctf->IsFlagOnEnemyPortal());
}

TEST_F(CtfManagerTest, ACarrierWhoseFlagIsAwayWaitsAndOneWithBothFlagsReturnsOursFirst) {
    Match(true);
    ctf->MoveRedFlagToTank(own);
    SendEvent(*rival, rivalView, Take);
    ASSERT_TRUE(ctf->HasTankOurFlag(&rivalTank->GetTransform()));
    DriveOwn(Inside(ctf->BluePortal.Get()));
    EXPECT_TRUE(GameGuiManager::Instance()->friendlyFlagMissing->ActiveSelf());
    EXPECT_EQ(ctf->RedFlag->GetFlagType(), FlagType::Tank);
    // A mate brings our flag home while the carrier waits inside: nothing starts until it enters again.
    ctf->MoveBlueFlagToTank(mateTank);
    SendEvent(*mate, mateView, Return);
    RunSeconds(5);
    EXPECT_EQ(ctf->CtfGameResult, GameResultEnum::NA);
    DriveOwn(Away(0));

    // Carrying both flags: ours goes home at once (event 4), the delivery count starts in the same step.
    ctf->MoveBlueFlagToTank(own);
    DriveOwn(Inside(ctf->BluePortal.Get()));
    EXPECT_TRUE(ctf->IsFlagOnMinePortal());
    EXPECT_EQ(ctf->RedFlag->GetFlagType(), FlagType::Deduct);
    EXPECT_TRUE(GameStats::Instance().GetPlayerStats(1).HasReturnedYouFlag());
    // Leaving after 3 seconds keeps the flag; the next entry counts from zero.
    RunSeconds(3);
    DriveOwn(Away(0));
    EXPECT_EQ(ctf->RedFlag->GetFlagType(), FlagType::Tank);
    EXPECT_TRUE(ctf->HasMineTankEnemyFlag());
    // Awaited out of the portal: the wait runs as many frames as the sockets take, and inside it
    // the delivery count would run on.
    ASSERT_TRUE(AwaitEvent(*rival, Return));
    DriveOwn(Inside(ctf->BluePortal.Get()));
    RunSeconds(3.5f);
    EXPECT_EQ(ctf->CtfGameResult, GameResultEnum::NA);
    RunSeconds(0.7f);
    EXPECT_EQ(ctf->CtfGameResult, GameResultEnum::Victory);
}

TEST_F(CtfManagerTest, AFlagStaysOnAWreckUntilTheOwnVehicleTouchesItOncePerSecond) {
    Match(true);
    SendEvent(*rival, rivalView, Take);
    ctf->MoveRedFlagToTank(mateTank);
    DrivePeer(mateView, mateTank, Away(4));
    DrivePeer(rivalView, rivalTank, Away(2));
    // A living carrier cannot be robbed.
    DriveOwn(Away(2) + Vector3(0, 0, 1));
    EXPECT_TRUE(ctf->HasTankOurFlag(&rivalTank->GetTransform()));
    DriveOwn(Away(0) - Vector3(0, 0, 20));
    rivalTank->DestroyTank();
    mateTank->DestroyTank();
    RunSeconds(2);
    EXPECT_TRUE(ctf->HasTankOurFlag(&rivalTank->GetTransform()));
    EXPECT_TRUE(Carries(rivalTank, ctf->captureFlagBlue.Get()));
    DriveOwn(Away(2) + Vector3(0, 0, 1));
    EXPECT_TRUE(ctf->HasTankOurFlag(&own->GetTransform()));
    // The mate's wreck within the second after: refused.
    auto* pickUp = GameObjectUtils::GetChildByName(own->GetTransform(), CtfManager::CtfColliderName)->GetComponent<CtfTank>();
    ASSERT_NE(pickUp, nullptr);
    auto* wreck = GameObjectUtils::GetChildByName(mateTank->GetTransform(), CtfManager::CtfColliderName)->GetComponent<engine::Collider>();
    pickUp->OnTriggerEnter(*wreck);
    EXPECT_TRUE(ctf->HasTankEnemyFlag(&mateTank->GetTransform()));
    // Awaited after the refused touch: the wait can run past the second.
    ASSERT_TRUE(AwaitEvent(*rival, 16));
    RunSeconds(1.1f);
    pickUp->OnTriggerEnter(*wreck);
    EXPECT_TRUE(ctf->HasTankEnemyFlag(&own->GetTransform()));
    ASSERT_TRUE(AwaitEvent(*rival, 128));
}

TEST_F(CtfManagerTest, ASideBClientFindsItsFlagOnTheBlueObjectsAndARejoinDoesNotSwapAgain) {
    Match(false);
    // Built for side A: the blue flag's scene place is south of the middle; side B's home is north.
    const float centre = 90;
    EXPECT_GT(ctf->captureFlagBlue->Position().z, centre);
    EXPECT_LT(ctf->captureFlagRed->Position().z, centre);
    EXPECT_GT(ctf->teamPortalBLUE->Position().z, centre);
    // Its home is where it stands after the swap.
    EXPECT_EQ(ctf->flagBlueOrigPosition, ctf->captureFlagBlue->Position());
    GameNetManager::IsReconnecting(true);
    ctf->Setup(ctf->myTankNetwork.Get(), own, false);
    GameNetManager::IsReconnecting(false);
    EXPECT_GT(ctf->captureFlagBlue->Position().z, centre);
    EXPECT_GT(ctf->teamPortalBLUE->Position().z, centre);
}

TEST_F(CtfManagerTest, OfflineTheLocalActionsHappenAndNoEventIsSent) {
    Match(true);
    GameNetwork::IsOfflineGame(true);
    ctf->CaptureEnemyFlagByMyTank();
    EXPECT_TRUE(ctf->HasMineTankEnemyFlag());
    // Offline nothing is sent, so a vehicle without a network component misses nothing.
    ctf->myTankNetwork = {};
    ctf->ReturnOurFlagToPortalByMyTank();
    EXPECT_TRUE(ctf->IsFlagOnMinePortal());
    EXPECT_FALSE(log->ContainsSubstring("myTankNetwork is not set"));
    GameNetwork::IsOfflineGame(false);
    Settle(*rival);
    RunFrames(5);
    EXPECT_TRUE(EventsAt(*rival).empty());
    // Online, without the own vehicle's network component nothing goes out either, with an error.
    ctf->ReturnOurFlagToPortalByMyTank();
    EXPECT_TRUE(log->ContainsSubstring("CtfManager: myTankNetwork is not set."));
}

} // namespace
} // namespace zv::test
