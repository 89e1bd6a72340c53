#include "garage/CameraAspect.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/Application.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/presentation/Camera.h"
#include "garage/CameraControler.h"

namespace zv::test {
namespace {

class CameraAspectTest : public EngineTest {};

TEST_F(CameraAspectTest, NarrowerScreensZoomThe3DCameraOutAndWidenThe2DCamera) {
    struct Case {
        int width, height;
        float ortho, fov, setupFov;
    } cases[] = {{1920, 1080, 1, 60, 43.36f}, {1024, 768, 1.3333334f, 57.35f, 57.35f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        engine::Screen::SetResolution(c.width, c.height);
        auto& obj = engine().CreateObject("Cameras");
        auto& aspect = obj.AddComponent<CameraAspect>();
        aspect.camera2D = &engine().CreateObject("2D").AddComponent<engine::Camera>();
        aspect.camera3D = &engine().CreateObject("3D").AddComponent<engine::Camera>();
        RunFrames(1);
        EXPECT_FLOAT_EQ(aspect.camera2D->orthographicSize, c.ortho);
        EXPECT_FLOAT_EQ(aspect.camera3D->fieldOfView, c.fov);
        // Without a garage the vehicle's value is the default one.
        aspect.Setup3DCamera();
        EXPECT_NEAR(aspect.camera3D->fieldOfView, c.setupFov, 1e-3f);
    }
}

class CameraControlerTest : public EngineTest {};

TEST_F(CameraControlerTest, CameraJointKeepsTheCameraClearOfTheGround) {
    auto& ground = engine().CreateObject("Ground");
    ground.SetLayer(engine::LayerMask::NameToLayer("terrain"));
    ground.AddComponent<engine::BoxCollider>().SetSize({100, 1, 100});
    auto& joint = engine().CreateObject("Joint");
    auto& cameraObj = engine().CreateObject("Camera");
    cameraObj.GetTransform().SetParent(&joint.GetTransform(), false);
    cameraObj.GetTransform().SetLocalPosition({0, 2, -5});
    cameraObj.AddComponent<engine::Camera>();
    auto& controller = cameraObj.AddComponent<CameraControler>();
    controller.mainCameraJoint = &joint.GetTransform();
    RunFrames(2);
    ASSERT_FLOAT_EQ(controller.cameraDistancY, 2);

    // The joint goes down to the ground: the camera stands 0.2 above it and is lifted.
    auto& place = engine().CreateObject("Place");
    place.GetTransform().SetPosition({0, -1.3f, 0});
    controller.SetPosition(place.GetTransform());
    EXPECT_NEAR(cameraObj.GetTransform().LocalPosition().y, 2.4f, 1e-4f);
    // High above the ground again, the camera settles back towards its rest height.
    place.GetTransform().SetPosition({0, 20, 0});
    controller.SetPosition(place.GetTransform());
    EXPECT_NEAR(cameraObj.GetTransform().LocalPosition().y, 2.0f, 1e-4f);
    controller.SetPosition(place.GetTransform());
    EXPECT_NEAR(cameraObj.GetTransform().LocalPosition().y, 2.0f, 1e-4f);
    // Only the ground lifts it: a crate just under the camera does not.
    auto& crate = engine().CreateObject("Crate");
    crate.GetTransform().SetPosition({0, 21.45f, -5});
    crate.AddComponent<engine::BoxCollider>().SetSize({4, 0.7f, 4});
    RunFrames(1);
    controller.SetPosition(place.GetTransform());
    EXPECT_NEAR(cameraObj.GetTransform().LocalPosition().y, 2.0f, 1e-4f);
    crate.SetActive(false);
    // The joint takes the placement's turn plus its own.
    controller.SetRotation(10, 5);
    controller.SetPosition(place.GetTransform());
    EXPECT_NEAR(joint.GetTransform().EulerAngles().x, 10, 1e-3f);
    EXPECT_NEAR(joint.GetTransform().EulerAngles().y, 5, 1e-3f);
}

} // namespace
} // namespace zv::test
