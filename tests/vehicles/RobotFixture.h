#pragma once

#include <string>

#include "EngineTest.h"
#include "content/RobotTemplates.h"
#include "content/TestMapScene.h"
#include "content/VehicleTemplates.h"
#include "engine/Application.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Terrain.h"
#include "match/GameManager.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TankNetwork.h"
#include "vehicles/TankSettings.h"
#include "vehicles/VehicleController.h"

namespace zv::test {

// The test map's ground with the match manager ready and the battle started; robots placed from the
// walking and flying templates and set up as the network layer would.
class RobotFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The editor platform: the own robot is driven by the keyboard's named axes.
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
        GameNetwork::IsOfflineGame(false);
        content::BuildTestMapGround();
        RunFrames(1);
        ASSERT_TRUE(GameManager::IsReady());
        GameManager::Instance()->isGameStarted = true;
    }

    static std::string WalkerPath(int row = 0) { return content::WalkingVehicleRows()[row].prefabPath; }
    static std::string FlyerPath(int row = 0) { return content::FlyingVehicleRows()[row].prefabPath; }
    // The driven and rolling templates: 0 and 1 drive (0 with an upper axle), 2 the GOTCHA, 3 the ROLLO.
    static std::string DrivePath(int row = 0) { return content::DriveVehicleRows()[row].prefabPath; }

    engine::SceneObject& Place(const std::string& path, engine::Vector3 at,
                               engine::Quaternion rotation = engine::Quaternion::identity()) {
        engine::SceneObject* obj = content::PlaceVehicle(path, at, rotation);
        EXPECT_NE(obj, nullptr);
        return *obj;
    }

    // The own vehicle (isMine), a remote copy, or a bot (isAI), with the given limits.
    VehicleController& SetUpVehicle(engine::SceneObject& obj, bool isMine, bool isAI = false, int maxSpeed = 36,
                                    int maxReverse = 30) {
        auto* vehicle = obj.GetComponent<VehicleController>();
        EXPECT_NE(vehicle, nullptr);
        obj.GetComponent<TankNetwork>()->Setup(isMine);
        vehicle->SetupSettings(10404, isMine, Stats(maxSpeed, maxReverse), isAI);
        RunFrames(1);
        EXPECT_TRUE(vehicle->isSetupReady);
        return *vehicle;
    }

    static TankSettings Stats(int maxSpeed, int maxReverse) {
        TankSettings s;
        s.HP(600);
        s.ViewRange(300);
        s.Turret360RotationInSecs(7);
        s.ShotsPerMinute(40);
        s.MaxSpeed(maxSpeed);
        s.MaxReverseSpeed(maxReverse);
        s.ShellDamageMin(26);
        s.ShellDamageMax(39);
        return s;
    }

    static float GroundAt(engine::Vector3 p) { return engine::Terrain::ActiveTerrain()->SampleHeight(p); }
};

} // namespace zv::test
