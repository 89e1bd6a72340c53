/*
 * Drives a sphere through the controller's button methods and checks its position and heading. The
 * setters only store a direction, which the controller applies on each frame until it changes.
 */
#include "core/TestController.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

using engine::SceneObject;

class TestControllerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The controller is not handed this object, so it has to exist in the scene under this
        // name.
        sphere = &SceneObject::Create("Sphere");
        ctrl = &SceneObject::Create("Controller").AddComponent<TestController>();
        ctrl->label = &SceneObject::Create("Label").AddComponent<engine::Text>();
        ctrl->speed = 0.0036f;  // one unit a second with the scene's scale
    }
    SceneObject* sphere = nullptr;
    TestController* ctrl = nullptr;
};

TEST_F(TestControllerTest, ButtonsDriveAndTurnTheSphere) {
    ctrl->setAccel(1);
    RunFrames(4, 0.25f);
    EXPECT_NEAR(sphere->GetTransform().Position().z, 1, 1e-4);
    EXPECT_EQ(ctrl->label->GetText(), "4");

    ctrl->setAccel(-1);
    RunFrames(2, 0.25f);
    // Half a second backwards takes z from 1 to 0.5.
    EXPECT_NEAR(sphere->GetTransform().Position().z, 0.5f, 1e-4);

    ctrl->setAccel(0);
    ctrl->setSteer(1);
    RunFrames(4, 0.25f);
    // One second of steering turns 30 degrees; half a second the other way leaves 15.
    EXPECT_NEAR(sphere->GetTransform().EulerAngles().y, 30, 1e-3);
    ctrl->setSteer(-1);
    RunFrames(2, 0.25f);
    EXPECT_NEAR(sphere->GetTransform().EulerAngles().y, 15, 1e-3);
    EXPECT_NEAR(sphere->GetTransform().Position().z, 0.5f, 1e-4);
}

} // namespace
} // namespace zv
