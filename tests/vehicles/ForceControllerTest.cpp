/*
 * Places one robot per case, lets ForceController run for some frames and reads the outcome mainly
 * from the body's kinematic flag. Robot() does the set-up in a fixed order; the tests then change
 * the body or the controller's public fields and count frames until the reaction.
 */
#include "vehicles/ForceController.h"

#include "RobotFixture.h"
#include "engine/physics/Rigidbody.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;

class ForceControllerTest : public RobotFixture {
protected:
    // The body is looked up last, after set-up. A second call points obj, force and body at the
    // new robot.
    ForceController& Robot(bool isMine, bool isAI = false) {
        obj = &Place(WalkerPath(), {50, 0, 50});
        force = &obj->AddComponent<ForceController>();
        RunFrames(1);
        SetUpVehicle(*obj, isMine, isAI);
        body = obj->GetComponent<engine::Rigidbody>();
        return *force;
    }
    SceneObject* obj = nullptr;
    ForceController* force = nullptr;
    engine::Rigidbody* body = nullptr;
};

TEST_F(ForceControllerTest, OwnRobotIsMadeDynamicAgainAfterItsModelMadeItKinematic) {
    Robot(true);
    body->SetIsKinematic(true);
    RunFrames(1);
    EXPECT_FALSE(body->IsKinematic());
}

TEST_F(ForceControllerTest, OnePushUpFreezesTheBodyOnceItRisesTooFastAndItThawsNextFrame) {
    ForceController& f = Robot(true);
    // Scaling by the mass makes the push equally strong whatever the template weighs.
    f.force = body->Mass() * 1000;
    f.forceY = true;
    RunFrames(1);
    EXPECT_FALSE(f.forceY);
    bool frozen = false;
    // The freeze may come in any of the next three frames, so the loop stops at the first one that
    // shows it.
    for (int i = 0; i < 3 && !frozen; ++i) {
        RunFrames(1);
        frozen = body->IsKinematic();
    }
    ASSERT_TRUE(frozen);
    RunFrames(1);
    EXPECT_FALSE(body->IsKinematic());
    RunFrames(3);
    EXPECT_FALSE(body->IsKinematic());
}

TEST_F(ForceControllerTest, FrozenBodyHighAboveIsBroughtDownToTheCeilingWhenThawed) {
    Robot(true);
    body->SetIsKinematic(true);
    obj->GetTransform().SetPosition({50, 1500, 50});
    RunFrames(1);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_LE(obj->GetTransform().Position().y, 999.0f);
    EXPECT_GT(obj->GetTransform().Position().y, 990.0f);
}

TEST_F(ForceControllerTest, RemoteCopiesAndBotsAreNeverTouched) {
    for (bool isAI : {false, true}) {
        ForceController& f = Robot(false, isAI);
        body->SetIsKinematic(true);
        // A request still pending after three frames shows that the controller did not even
        // consume it.
        f.forceY = true;
        RunFrames(3);
        EXPECT_TRUE(body->IsKinematic()) << isAI;
        EXPECT_TRUE(f.forceY) << isAI;
    }
}

TEST_F(ForceControllerTest, MissingBodyOrVehicleIsWrittenToTheLog) {
    SceneObject& bare = SceneObject::Create("Bare");
    bare.AddComponent<ForceController>();
    RunFrames(1);
    EXPECT_TRUE(log->Contains("not rigidbody"));
    EXPECT_TRUE(log->Contains("not tank contoller"));
}

} // namespace
} // namespace zv::test
