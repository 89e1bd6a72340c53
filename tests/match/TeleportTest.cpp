/*
 * Checks the whole way of a teleport: a body collider enters the trigger, a probe tries landing
 * spots, and the vehicle is moved, shown again and reported to the room. The fixture stretches the
 * ground, puts up a teleporter and sees to it that effects can be shown. Landings are observed
 * through arrival effects, so a test notes their count before a teleport and runs frames until it
 * grows. Where no landing is possible, the tests check that the vehicle stays put and the log
 * gives the reason.
 */
#include "match/Teleport.h"

#include <gtest/gtest.h>

#include "core/GameObjectUtils.h"
#include "engine/Engine.h"
#include "engine/EngineInternal.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Terrain.h"
#include "match/TestTeleportingPosition.h"
#include "netmatch/TankNetwork.h"
#include "support/RoomCallRecorder.h"
#include "vehicles/RobotFixture.h"
#include "content/SceneBuilding.h"
#include "content/TargetMarkersContent.h"
#include "weapons/EffectManager.h"
#include "weapons/EmitterPositionController.h"

namespace zv::test {
namespace {

using engine::Vector3;

// The test ground stretched to 1000 x 1000, with a teleporter near the start area.
class TeleportTest : public RobotFixture {
protected:
    void SetUp() override {
        RobotFixture::SetUp();
        terrain = engine::Terrain::ActiveTerrain();
        ASSERT_NE(terrain, nullptr);
        const Vector3 size = terrain->GetTerrainData()->Size();
        // The stretch has to come before the teleporter is placed: it changes which part of the
        // terrain lies at (60, 60), and GroundAt is asked for the height there. The height range
        // itself is kept.
        terrain->GetTerrainData()->SetSize({1000, size.y, 1000});
        engine::SceneObject& obj = engine::SceneObject::Create("Teleporter");
        obj.GetTransform().SetPosition({60, GroundAt({60, 0, 60}) + 2, 60});
        auto& box = obj.AddComponent<engine::BoxCollider>();
        box.SetSize({6, 6, 6});
        box.SetIsTrigger(true);
        teleport = &obj.AddComponent<Teleport>();
        engine::SceneObject* managers = engine::FindObject("Managers");
        if (!managers) managers = &engine::SceneObject::Create("Managers");
        if (!GameObjectUtils::GetChildByName(&managers->GetTransform(), "EffectManager"))
            content::AddEffectManager(content::Child(*managers, "EffectManager"));
    }
    // With mine false, ai decides the role: true makes a bot that this client drives, false
    // another player's vehicle.
    VehicleController& Robot(Vector3 at, bool mine, bool ai = false) {
        VehicleController& v = SetUpVehicle(Place(WalkerPath(), at), mine, ai);
        GameManager::Instance()->OnTankJoinedTheGame(&v);
        return v;
    }
    // This is 30 from the teleporter on both axes, while its box reaches 3 to each side, so a
    // vehicle waiting here does not set it off.
    Vector3 Start() const { return {90, GroundAt({90, 0, 90}), 90}; }
    // Every arrival effect shown so far, in order: an effect is recorded once, by its position, and
    // marked so, as effects end after their life time.
    std::size_t Arrivals() {
        for (EmitterPositionController* effect : engine::FindObjectsOfType<EmitterPositionController>()) {
            engine::SceneObject& object = effect->GetGameObject();
            if (object.Name() == kSeen) continue;
            arrivals.push_back(object.GetTransform().Position());
            object.SetName(kSeen);
        }
        return arrivals.size();
    }
    // Scans first, so an effect that appeared since the last call is included. With no arrival it
    // returns the zero vector, which lies outside the landing margins.
    Vector3 LastArrival() {
        Arrivals();
        return arrivals.empty() ? Vector3{} : arrivals.back();
    }
    // Take the count before the teleport starts; taken later it could already include the landing,
    // and the wait would run out. Looking again while frames run also catches an effect before it
    // ends.
    bool AwaitArrival(std::size_t before) { return RunUntil([&] { return Arrivals() > before; }, 5); }

    static constexpr const char* kSeen = "arrival effect seen";
    std::vector<Vector3> arrivals;
    engine::Terrain* terrain = nullptr;
    Teleport* teleport = nullptr;
};

TEST_F(TeleportTest, TheOwnVehicleDrivingInLandsInsideTheMarginsJustAboveTheGround) {
    VehicleController& own = Robot(Start(), true);
    RunFrames(2);
    // 1.5 below the teleporter's centre is 0.5 above the ground and still inside the box, which
    // reaches 3 down. The trigger itself starts this teleport; the test makes no direct call.
    own.GetTransform().SetPosition(teleport->GetTransform().Position() - Vector3(0, 1.5f, 0));
    ASSERT_TRUE(AwaitArrival(0));
    // The first pass checks the landing of the drive-in. The other seven ask for a new landing
    // directly, because one random spot says little about the margins of 150 at the edges.
    for (int i = 0; i < 8; ++i) {
        if (i > 0) {
            const std::size_t before = Arrivals();
            teleport->GenerateRandomPosition(&own);
            ASSERT_TRUE(AwaitArrival(before));
        }
        const Vector3 landing = LastArrival();
        SCOPED_TRACE(testing::Message() << landing.x << ", " << landing.y << ", " << landing.z);
        EXPECT_GE(landing.x, 150);
        EXPECT_LE(landing.x, 850);
        EXPECT_GE(landing.z, 150);
        EXPECT_LE(landing.z, 850);
        EXPECT_NEAR(landing.y, terrain->SampleHeight(landing) + 1, 1e-3f);
        // The vehicle is there, with its model shown again.
        EXPECT_NEAR((own.GetTransform().Position() - landing).Magnitude(), 0, 0.5f);
        EXPECT_TRUE(own.lod0_tank->ActiveSelf());
    }
    // A departure effect at the teleporter for the drive-in; none of the probes stay behind.
    RunFrames(3);
    EXPECT_TRUE(engine::FindObjectsOfType<TestTeleportingPosition>(true).empty());
}

TEST_F(TeleportTest, ASpotTouchingAnythingButTerrainIsRejectedAndAnotherTried) {
    VehicleController& own = Robot(Start(), true);
    engine::SceneObject& building = engine::SceneObject::Create("Building");
    building.GetTransform().SetPosition(Teleport::TestingPoint);
    building.AddComponent<engine::BoxCollider>().SetSize({10, 10, 10});
    // The flag makes the next probe use TestingPoint instead of a random spot. It is cleared on
    // use, so the try after the rejection is random, and the second half of the test has to set it
    // again.
    teleport->testing = true;
    teleport->GenerateRandomPosition(&own);
    ASSERT_TRUE(AwaitArrival(0));
    EXPECT_FALSE(teleport->testing);
    const Vector3 landing = LastArrival();
    // The building is 10 wide, so a landing must be farther from its centre than the 5 to its
    // nearest wall.
    EXPECT_GT((landing - Teleport::TestingPoint).Magnitude(), 5);

    // A free test point is taken as it is.
    building.SetActive(false);
    RunFrames(2);
    teleport->testing = true;
    teleport->GenerateRandomPosition(&own);
    ASSERT_TRUE(AwaitArrival(1));
    EXPECT_EQ(LastArrival(), Teleport::TestingPoint);
}

TEST_F(TeleportTest, TheSearchForAFreeSpotIsBoundedByItsSetting) {
    VehicleController& own = Robot(Start(), true);
    engine::Settings::Set(Teleport::ProbeLimitSetting, "3");
    // A roof over the whole landing area: every probe touches it.
    engine::SceneObject& roof = engine::SceneObject::Create("Roof");
    roof.GetTransform().SetPosition({500, 0, 500});
    // Centred on 500, the box spans 120 to 880 on both axes, more than the landing area of 150 to
    // 850, and reaches 200 above and below height 0.
    roof.AddComponent<engine::BoxCollider>().SetSize({760, 400, 760});
    const Vector3 before = own.GetTransform().Position();
    teleport->GenerateRandomPosition(&own);
    // Allows two frames for each of the three tries and four to spare, so the search has ended
    // when the log is checked.
    RunFrames(3 * 2 + 4);
    EXPECT_EQ(Arrivals(), 0u);
    EXPECT_EQ(log->CountSubstring("no free landing spot in 3 tries"), 1);
    EXPECT_NEAR((own.GetTransform().Position() - before).Magnitude(), 0, 0.5f);
    RunFrames(20);
    EXPECT_TRUE(engine::FindObjectsOfType<TestTeleportingPosition>(true).empty());
}

TEST_F(TeleportTest, OnlyTheBodyCollidersOfVehiclesThisClientDrivesAreSent) {
    VehicleController& own = Robot(Start(), true);
    VehicleController& remote = Robot({100, GroundAt({100, 0, 100}), 100}, false);
    VehicleController& bot = Robot({110, GroundAt({110, 0, 110}), 110}, false, true);
    RunFrames(2);
    struct Case { VehicleController* vehicle; const char* name; bool sent; };
    // The remote vehicle is refused in spite of its body collider, and the own one for a collider
    // of another name. Spaces around the name do not matter, and the bot is sent although it is
    // not marked as mine.
    const Case cases[] = {{&remote, "ClashCollider", false}, {&own, "CtfCollider", false},
                          {&own, " ClashCollider ", true}, {&bot, "ClashCollider", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = Arrivals();
        engine::SceneObject& probe = engine::SceneObject::Create(c.name);
        probe.GetTransform().SetParent(&c.vehicle->GetTransform(), false);
        auto& box = probe.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        teleport->OnTriggerEnter(box);
        // Gives a landing time to show; without these frames the two refused cases would pass
        // whatever the trigger did.
        RunFrames(4);
        EXPECT_EQ(Arrivals() > before, c.sent);
        engine::Destroy(&probe);
    }
}

// The other clients show the arrival from one call: the vehicle, where it landed and the
// teleporter it left from.
TEST_F(TeleportTest, ALandingIsSentOnceWithTheLandingSpotAndTheTeleporter) {
    VehicleController& own = Robot(Start(), true);
    RoomCallRecorder room;
    ASSERT_TRUE(room.Open());
    room.Bind(*own.tankNetwork());
    RunFrames(2);
    teleport->GenerateRandomPosition(&own);
    ASSERT_TRUE(AwaitArrival(0));
    const Vector3 landing = LastArrival();
    std::vector<platform::RemoteCall> sent;
    auto teleports = [&] {
        // The list is rebuilt from the recorder each time, so repeated polling does not count one
        // call twice.
        sent.clear();
        for (const platform::RemoteCall& call : room.calls)
            if (call.name == "RPC_Teleport") sent.push_back(call);
        return sent.size();
    };
    // Other calls may be recorded first, so the loop waits for one more at a time until the
    // teleport is among them or a wait fails.
    for (std::size_t n = room.calls.size() + 1; teleports() == 0 && room.Await(n); ++n) {
    }
    // Any second call would come in the frames right after the first.
    RunFrames(10);
    // Collects again, because the list still holds what the last poll saw, before the extra
    // frames.
    teleports();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].args.size(), 3u);
    EXPECT_EQ(sent[0].args[0].AsInt(), own.tankNetwork()->NetId());
    EXPECT_LT(Vector3::Distance(sent[0].args[1].AsVector3(), landing), 1e-3f);
    EXPECT_LT(Vector3::Distance(sent[0].args[2].AsVector3(), teleport->GetTransform().Position()), 1e-3f);
}

TEST_F(TeleportTest, WithoutTerrainTemplateOrProbeScriptTheVehicleStaysWithAnError) {
    VehicleController& own = Robot(Start(), true);
    const Vector3 before = own.GetTransform().Position();
    terrain->GetGameObject().SetActive(false);
    teleport->GenerateRandomPosition(&own);
    EXPECT_TRUE(log->ContainsSubstring("Terrain must have tag - Terrain !"));
    // The terrain is back before the next attempt, so that one fails for want of the template
    // alone.
    terrain->GetGameObject().SetActive(true);

    // The engine offers no way to drop a registered template, so the test empties its slot in the store.
    engine().Internal().templates.erase(Teleport::ProbePath);
    engine().Internal().templateObjects.erase(Teleport::ProbePath);
    teleport->GenerateRandomPosition(&own);
    EXPECT_TRUE(log->ContainsSubstring(std::string("not find path: ") + Teleport::ProbePath));

    // The same path now yields a template with a trigger but no probe script, so the attempt gets
    // past the lookup and stops at the next check.
    engine::Resources::Register(Teleport::ProbePath, [](engine::SceneObject& root) {
        root.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    });
    teleport->GenerateRandomPosition(&own);
    EXPECT_TRUE(log->ContainsSubstring("not find script TestTeleportingPosition"));
    RunFrames(4);
    EXPECT_EQ(Arrivals(), 0u);
    EXPECT_NEAR((own.GetTransform().Position() - before).Magnitude(), 0, 0.5f);
}

} // namespace
} // namespace zv::test
