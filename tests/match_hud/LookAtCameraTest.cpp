/*
 * Checks two ways of turning objects relative to the main camera. LookAtCameraManager makes tagged
 * objects within 200 m face the camera on every second frame, while a LookAtCamera component turns
 * its own object away from it every frame, here at 500 m.
 */
#include "match_hud/LookAtCamera.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "support/EngineTest.h"

namespace zv::test {
namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

class LookAtCameraTest : public EngineTest {
protected:
    // The camera is left at the origin, so an object's position is also the direction from the
    // camera to it.
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject& cameraObject = SceneObject::Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<engine::Camera>();
        camera = &cameraObject.GetTransform();
    }
    static SceneObject& Tagged(const char* name, Vector3 at) {
        SceneObject& obj = SceneObject::Create(name);
        obj.SetTag(LookAtCameraManager::TagLookAtCamera);
        obj.GetTransform().SetPosition(at);
        return obj;
    }
    // Comparing angles lets callers pass directions of any length, such as {-1, 0, -1}.
    static bool Faces(const engine::Transform& t, Vector3 direction) {
        return Vector3::Angle(t.Forward(), direction) < 0.01f;
    }
    engine::Transform* camera = nullptr;
};

TEST_F(LookAtCameraTest, TaggedObjectsWithinTwoHundredMetresFaceTheCameraEverySecondFrame) {
    SceneObject& near = Tagged("Near", {0, 0, 199});
    SceneObject& far = Tagged("Far", {0, 0, 201});
    // A start rotation of 30 degrees matches neither facing the camera nor the default, so any
    // turn of the far object would show.
    const Quaternion farStart = Quaternion::Euler(0, 30, 0);
    far.GetTransform().SetRotation(farStart);
    SceneObject::Create("Manager").AddComponent<LookAtCameraManager>();
    RunFrames(2);
    EXPECT_TRUE(Faces(near.GetTransform(), {0, 0, -1}));
    EXPECT_EQ(far.GetTransform().Rotation(), farStart);

    // Moved aside: the next frame is an even one, so it turns on the one after.
    near.GetTransform().SetPosition({100, 0, 100});
    RunFrames(1);
    EXPECT_FALSE(Faces(near.GetTransform(), {-1, 0, -1}));
    RunFrames(1);
    EXPECT_TRUE(Faces(near.GetTransform(), {-1, 0, -1}));
}

TEST_F(LookAtCameraTest, OwnComponentTurnsItsObjectAwayFromTheCameraEveryFrame) {
    SceneObject& banner = SceneObject::Create("Banner");
    banner.GetTransform().SetPosition({0, 0, 500});
    banner.AddComponent<LookAtCamera>();
    RunFrames(1);
    EXPECT_TRUE(Faces(banner.GetTransform(), {0, 0, 1}));
    banner.GetTransform().SetPosition({500, 0, 0});
    RunFrames(1);
    EXPECT_TRUE(Faces(banner.GetTransform(), {1, 0, 0}));
}

} // namespace
} // namespace zv::test
