/*
 * Follows damage from this client through the room to a second client. A direct hit must arrive
 * there both as a remote call and as room properties, while a burn is read from the properties
 * alone. The two parts share one match, so the hit points and totals carry over.
 */
#include "match/GameManager.h"

#include <gtest/gtest.h>

#include "match/DamagedVehicle.h"
#include "match/GameStats.h"
#include "netmatch/TankNetwork.h"
#include "profile/PropertiesManager.h"
#include "support/MatchRoomFixture.h"
#include "vehicles/TankManager.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

const std::string RivalName = "00400_222222111.111.%$%.Rival.%$%.10404.%$%.0.%$%.0";

class GameManagerHitsRoomTest : public MatchRoomFixture {};

TEST_F(GameManagerHitsRoomTest, OwnHitsAndBurnsReachTheOtherClientsThroughTheRoom) {
    OpenRoom({RivalName});
    RoomPeer& rival = Peer(RivalName);
    TankNetwork* own = OwnVehicle(Record(1, "Tester", true));
    ASSERT_NE(own, nullptr);
    TankNetwork* copy = PeerVehicle(rival, Record(2, "Rival", false));
    ASSERT_NE(copy, nullptr);
    VehicleController& mine = *own->tankController;
    VehicleController& enemy = *copy->tankController;

    // The copy starts with 600 points, so 100 leaves 500, and false means it was not destroyed.
    // The local value changes at once; what the rival sees has to be waited for.
    EXPECT_FALSE(gm->LocalTankHitTank(&mine, &enemy, 100));
    EXPECT_EQ(enemy.CurrentHP(), 500);
    ASSERT_TRUE(RunUntil([&] { return rival.Last("RPC_EnemyIsHit") != nullptr; }));
    const platform::RemoteCall& call = *rival.Last("RPC_EnemyIsHit");
    ASSERT_EQ(call.args.size(), 3u);
    EXPECT_EQ(call.args[0].AsInt(), own->NetId());
    EXPECT_EQ(call.args[1].AsInt(), copy->NetId());
    EXPECT_EQ(call.args[2].AsInt(), 100);
    ASSERT_TRUE(RunUntil([&] { return rival.client->RoomProperties().Get("2*hp").AsInt() == 500; }));
    EXPECT_EQ(rival.client->RoomProperties().Get("1*da").AsInt(), 100);

    // The own vehicle burns on this client only, and the others learn of each burn from the room.
    TankManager::Instance().GetTank(10101).tier = 1;
    PropertiesManager::SelectedTankId(10101);
    // One burn now and none for a long while, however slowly the room answers.
    gm->AddVehicleToDamaged(&mine, 7, 7, 5.0f, 10.0f, 1000.0f);
    ASSERT_NE(mine.MyVehiclesDataInDamagedCollider, nullptr);
    // With an interval of 1000 seconds, a last burn dated -1000 is already due, and the next is
    // about 1000 seconds away.
    mine.MyVehiclesDataInDamagedCollider->LastTimeDamaged = -1000;
    ASSERT_TRUE(RunUntil([&] { return rival.client->RoomProperties().Get("1*mh").AsInt() >= 7; }));
    // Compares with the total the room holds, not with a fixed 7, since the wait above accepts a
    // larger burn too.
    EXPECT_EQ(mine.CurrentHP(), 600 - rival.client->RoomProperties().Get("1*mh").AsInt());
}

} // namespace
} // namespace zv::test
