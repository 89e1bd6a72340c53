#include "weapons/DetectionManager.h"

#include <gtest/gtest.h>

#include <string>

#include "vehicles/MatchVehicleFixture.h"
#include "content/TargetMarkersContent.h"
#include "content/VehicleTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "vehicles/RobotParameters.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;

// The own robot's detection volume from its template, widened to 40 m so a box can be inside it
// and still be farther from the robot than its own size.
class DetectionManagerTest : public MatchVehicleFixture {
protected:
    void SetUp() override {
        MatchVehicleFixture::SetUp();
        own = &Own();
        volume = own->GetComponentInChildren<DetectionManager>();
        ASSERT_NE(volume, nullptr);
        volume->GetComponent<engine::BoxCollider>()->SetSize({40, 6, 40});
        Step();
    }
    // A frame with exactly one physics step, so every test counts the same steps.
    void Step(int frames = 1) { RunFrames(frames, 0.02f); }
    static SceneObject& AimingBox(const std::string& name, Vector3 at, float width = 8) {
        SceneObject& box = SceneObject::Create(name);
        box.SetLayer(engine::LayerMask::NameToLayer("Default"));
        box.GetTransform().SetPosition(at);
        box.AddComponent<engine::BoxCollider>().SetSize({width, 2, 2});
        box.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
        return box;
    }
    static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }
    Vector3 Robot() const { return own->GetTransform().Position(); }
    VehicleController* own = nullptr;
    DetectionManager* volume = nullptr;
};

TEST_F(DetectionManagerTest, OwnRobotHidesAnEnemyBoxFromRaysUntilItLeavesOrIsAsFarAsTheBoxIsWide) {
    SceneObject& box = AimingBox(VehicleController::StaticAimingName(), Robot() + Vector3{0, 1, 3});
    Step();
    EXPECT_EQ(box.Layer(), Layer("Ignore Raycast"));
    ASSERT_EQ(volume->AssistedControllers.size(), 1u);

    // Leaving the volume gives it back at once.
    box.GetTransform().SetPosition(Robot() + Vector3{0, 1, 80});
    Step();
    EXPECT_EQ(box.Layer(), Layer("Default"));
    EXPECT_TRUE(volume->AssistedControllers.empty());

    // Still inside the volume, but 8 m away: as far as the box is wide.
    box.GetTransform().SetPosition(Robot() + Vector3{0, 1, 3});
    Step();
    ASSERT_EQ(box.Layer(), Layer("Ignore Raycast"));
    box.GetTransform().SetPosition(Robot() + Vector3{0, 0, 7.9f});
    Step();
    EXPECT_EQ(box.Layer(), Layer("Ignore Raycast"));
    box.GetTransform().SetPosition(Robot() + Vector3{0, 0, 8});
    Step();
    EXPECT_EQ(box.Layer(), Layer("Default"));
    EXPECT_TRUE(volume->AssistedControllers.empty());
}

TEST_F(DetectionManagerTest, TwoBoxesBeyondTheirReachAreReleasedOnTwoFrames) {
    SceneObject& first = AimingBox(VehicleController::StaticAimingName(), Robot() + Vector3{0, 1, 12});
    SceneObject& second = AimingBox(VehicleController::LeadingAimingName(), Robot() + Vector3{0, 1, -12});
    // Entering and the first release happen in one frame.
    Step();
    EXPECT_EQ(first.Layer(), Layer("Default"));
    EXPECT_EQ(second.Layer(), Layer("Ignore Raycast"));
    Step();
    EXPECT_EQ(second.Layer(), Layer("Default"));
}

TEST_F(DetectionManagerTest, BoxWhoseVehicleLeftTheMatchDropsOutOfTheList) {
    SceneObject& box = AimingBox(VehicleController::StaticAimingName(), Robot() + Vector3{0, 1, 3});
    Step();
    ASSERT_EQ(volume->AssistedControllers.size(), 1u);
    engine::Destroy(&box);
    Step(2);
    EXPECT_TRUE(volume->AssistedControllers.empty());
}

// A bot's robot, whether this client's vehicle list marks it its own (a bot host) or not.
TEST_F(DetectionManagerTest, BotRobotLeavesTheBoxLayerAlone) {
    own->IsAI(true);
    for (bool mine : {false, true}) {
        SCOPED_TRACE(mine);
        own->isMine = mine;
        SceneObject& box = AimingBox(VehicleController::StaticAimingName(), Robot() + Vector3{0, 1, 3});
        Step();
        EXPECT_EQ(box.Layer(), Layer("Default"));
        EXPECT_TRUE(volume->AssistedControllers.empty());
        engine::Destroy(&box);
        Step();
    }
}

TEST_F(DetectionManagerTest, ContactsWakeTheRobotButTheCaptureZoneDoesNotCount) {
    auto* model = own->GetComponent<RobotParameters>();
    ASSERT_NE(model, nullptr);
    const int before = model->numberActiveColliders;
    AimingBox("CTBcollider", Robot() + Vector3{0, 1, 3}, 4);
    Step();
    EXPECT_EQ(model->numberActiveColliders, before);
    SceneObject& rock = AimingBox("Rock", Robot() + Vector3{0, 1, -3}, 4);
    Step();
    EXPECT_EQ(model->numberActiveColliders, before + 1);
    EXPECT_FALSE(own->GetComponent<engine::Rigidbody>()->IsKinematic());
    rock.GetTransform().SetPosition(Robot() + Vector3{0, 1, 90});
    Step();
    EXPECT_EQ(model->numberActiveColliders, before);
}

TEST_F(DetectionManagerTest, ACopyOfAnotherClientsRobotIsNotWokenByWhatItTouches) {
    own->isMine = false;
    auto* model = own->GetComponent<RobotParameters>();
    const int before = model->numberActiveColliders;
    AimingBox("Rock", Robot() + Vector3{0, 1, -3}, 4);
    Step();
    EXPECT_EQ(model->numberActiveColliders, before);
}

TEST_F(DetectionManagerTest, VolumeWithoutMovementParametersSaysSoAndStillHidesBoxes) {
    SceneObject& holder = SceneObject::Create("Holder");
    holder.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    auto& bare = holder.AddComponent<VehicleController>();
    bare.isMine = true;
    content::AddDetectionVolume(holder, {4, 4, 4}, {});
    Step();
    EXPECT_EQ(log->CountSubstring("not find script RobotParametrs"), 1);
    SceneObject& box = AimingBox(VehicleController::LeadingAimingName(), {0, 0, 1});
    Step();
    EXPECT_EQ(box.Layer(), Layer("Ignore Raycast"));
}

// The physics step of a robot's first frame comes before its volume's Start: what the robot joins
// in is handled as if it came in later, the box released once beyond its reach.
TEST_F(DetectionManagerTest, WhatTheRobotJoinsInIsCountedAndABoxBeyondReachIsGivenBack) {
    const Vector3 at{20, 0, 80};
    SceneObject& rock = AimingBox("Rock", at + Vector3{0, 2, 0.8f}, 0.5f);
    SceneObject& box = AimingBox(VehicleController::StaticAimingName(), at + Vector3{1.2f, 2, 0}, 1);
    // Joining runs the robot's first frame.
    VehicleController* robot = &Join(0, at, true, false);
    // The box is 2.3 m from the robot and 2 m at its largest.
    EXPECT_EQ(box.Layer(), Layer("Default"));
    EXPECT_TRUE(robot->GetComponentInChildren<DetectionManager>()->AssistedControllers.empty());
    // The rock and the box touch it.
    EXPECT_EQ(robot->GetComponent<RobotParameters>()->numberActiveColliders, 2);
    rock.GetTransform().SetPosition(at + Vector3{0, 2, 90});
    box.GetTransform().SetPosition(at + Vector3{0, 2, 90});
    Step();
    EXPECT_EQ(robot->GetComponent<RobotParameters>()->numberActiveColliders, 0);
    EXPECT_TRUE(robot->GetComponent<engine::Rigidbody>()->IsKinematic());
}

// A touch of the ground would count as a contact for as long as the robot stands: every robot
// template's volume is clear of it, also pitched on a slope, so a robot at rest keeps its body
// kinematic. A volume merely resting on level ground fails on the slope.
TEST_F(DetectionManagerTest, EveryRobotTemplatesVolumeClearsTheGroundSoARobotAtRestStaysKinematic) {
    for (const float pitch : {0.0f, 45.0f, -45.0f}) {
        for (const auto* rows : {&content::StrafingVehicleRows(), &content::DriveVehicleRows()})
            for (const content::StrafingVehicleRow& row : *rows) {
                SCOPED_TRACE(std::string(row.prefabPath) + " pitched " + std::to_string(pitch));
                SceneObject* robot =
                    content::PlaceVehicle(row.prefabPath, {20, 0, 80}, engine::Quaternion::Euler(pitch, 0, 0));
                ASSERT_NE(robot, nullptr);
                ASSERT_NE(robot->GetComponentInChildren<DetectionManager>(), nullptr);
                // Only a robot this client drives counts contacts.
                robot->GetComponent<VehicleController>()->isMine = true;
                Step(5);
                auto* model = robot->GetComponent<RobotParameters>();
                ASSERT_NE(model, nullptr);
                EXPECT_EQ(model->numberActiveColliders, 0);
                EXPECT_TRUE(robot->GetComponent<engine::Rigidbody>()->IsKinematic());
                engine::Destroy(robot);
                Step();
            }
    }
}

} // namespace
} // namespace zv::test
