#pragma once

#include "EngineTest.h"
#include "content/TestMapScene.h"
#include "content/VehicleTemplates.h"
#include "engine/SceneObject.h"
#include "match/GameManager.h"
#include "netmatch/GameNetwork.h"
#include "vehicles/RobotVehicleController.h"
#include "vehicles/TankSettings.h"
#include "vehicles/TrackStrafeController.h"

namespace zv::test {

// A map without the offline vehicles, with the match manager ready, and vehicles placed from the
// strafing templates.
class VehicleFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::BuildTestMapGround();
        RunFrames(1);
        ASSERT_TRUE(GameManager::IsReady());
        // The offline start has run with no vehicle on the map; the vehicles join before the
        // battle, and a test that needs it running starts it.
        GameManager::Instance()->isGameStarted = false;
    }

    engine::SceneObject& Place(int row = 0, engine::Vector3 at = {50, 0, 50}) {
        engine::SceneObject* obj = content::PlaceVehicle(content::StrafingVehicleRows()[row].prefabPath, at);
        EXPECT_NE(obj, nullptr);
        return *obj;
    }

    static TankSettings Stats(int hp = 300, int maxSpeed = 36, int maxReverse = 31, float shotsPerMinute = 100) {
        TankSettings s;
        s.HP(hp);
        s.ViewRange(320);
        s.Turret360RotationInSecs(7);
        s.ShotsPerMinute(shotsPerMinute);
        s.MaxSpeed(maxSpeed);
        s.MaxReverseSpeed(maxReverse);
        s.ShellDamageMin(8);
        s.ShellDamageMax(12);
        return s;
    }
};

} // namespace zv::test
