/*
 * Checks a Camera's mapping between world, viewport and screen, along with the choice of the main
 * camera and culling by distance. Most expectations are round trips or comparisons with a second
 * camera, so they need no matrix written out by hand. The screen resolution is set before
 * projecting because it determines pixel coordinates and the aspect.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EngineTest.h"
#include "engine/Application.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Camera.h"

using namespace zv::engine;

namespace {
class CameraTest : public zv::test::EngineTest {
protected:
    // The camera stands off the origin and is turned about two axes, so a swapped axis or a
    // forgotten rotation shows up in the results.
    Camera& MakeCamera(bool ortho) {
        SceneObject& o = SceneObject::Create("Main Camera");
        o.SetTag("MainCamera");
        o.GetTransform().SetPosition({3, 5, -10});
        o.GetTransform().SetEulerAngles({20, 35, 0});
        auto& cam = o.AddComponent<Camera>();
        cam.orthographic = ortho;
        return cam;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
} // namespace

TEST_F(CameraTest, ScreenPointOfAPointOnItsRayComesBack) {
    Screen::SetResolution(1280, 720);
    for (bool ortho : {false, true}) {
        Camera& cam = MakeCamera(ortho);
        // On the 1280 by 720 screen this rectangle covers x from 128 to 896 and y from 144 to 648.
        // All four sample points lie inside it, (130, 150) just within the corner.
        cam.ViewportRect({0.1f, 0.2f, 0.6f, 0.7f});
        for (Vector2 s : {Vector2(640, 360), Vector2(200, 200), Vector2(800, 600), Vector2(130, 150)}) {
            Ray ray = cam.ScreenPointToRay(Vector3(s.x, s.y, 0));
            for (float d : {1.0f, 25.0f, 400.0f}) {
                // Every point on the ray must land on the pixel it came from, whatever its
                // distance. That holds for a perspective ray and for an orthographic one.
                Vector3 back = cam.WorldToScreenPoint(ray.GetPoint(d));
                EXPECT_NEAR(back.x, s.x, 0.05f) << "ortho " << ortho << " d " << d;
                EXPECT_NEAR(back.y, s.y, 0.05f) << "ortho " << ortho << " d " << d;
            }
        }
        // Destroy waits for the end of a frame, so one frame runs to have this camera gone before
        // the next is made.
        Destroy(&cam.GetGameObject());
        RunFrames(1);
    }
}

TEST_F(CameraTest, PointAheadProjectsToViewportCentreAtItsDistance) {
    Screen::SetResolution(1920, 1080);
    Camera& cam = MakeCamera(false);
    Vector3 ahead = cam.GetTransform().Position() + cam.GetTransform().Forward() * 42.0f;
    // The third component is the distance ahead of the camera in world units, not a depth between
    // 0 and 1.
    ExpectNear(cam.WorldToViewportPoint(ahead), {0.5f, 0.5f, 42.0f}, 1e-3f);
    ExpectNear(cam.WorldToScreenPoint(ahead), {960, 540, 42.0f}, 0.05f);
    // A point up the view's edge lands on the top of the screen.
    Vector3 top = cam.ViewportToWorldPoint({0.5f, 1.0f, 10.0f});
    EXPECT_NEAR(cam.WorldToScreenPoint(top).y, 1080.0f, 0.05f);
    EXPECT_NEAR(cam.Aspect(), 1920.0f / 1080.0f, 1e-5f);
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraAndViewportStaysOnScreen) {
    SceneObject::Create("Other").AddComponent<Camera>();
    Camera& cam = MakeCamera(false);
    EXPECT_EQ(Camera::Main(), &cam);
    cam.SetEnabled(false);
    // The other camera is still enabled but has no tag, so it is not taken as a substitute.
    EXPECT_EQ(Camera::Main(), nullptr);
    cam.ViewportRect({-0.5f, 0.5f, 1.0f, 1.0f});
    // The rectangle is cut to the screen, not shifted: x from -0.5 to 0.5 becomes 0 to 0.5, and y
    // from 0.5 to 1.5 becomes 0.5 to 1.
    EXPECT_EQ(cam.ViewportRect(), Rect(0, 0.5f, 0.5f, 0.5f));
}

TEST_F(CameraTest, LayerCullDistanceFallsBackToFarPlane) {
    Camera& cam = MakeCamera(false);
    cam.layerCullDistances[9] = 150;
    EXPECT_TRUE(cam.IsCulledByDistance(9, 151));
    EXPECT_FALSE(cam.IsCulledByDistance(9, 149));
    // Layer 8 was given no distance of its own, so the far plane decides: 999 is kept and 1001 is
    // culled.
    EXPECT_FALSE(cam.IsCulledByDistance(8, 999));
    EXPECT_TRUE(cam.IsCulledByDistance(8, 1001));
}

// A camera that has projected before and is then changed projects as a camera made afresh in the
// changed state: its own move, its parent's move, its lens, and the screen.
TEST_F(CameraTest, ProjectionFollowsEveryChangeOfTheCameraItsParentsAndTheScreen) {
    Screen::SetResolution(1280, 720);
    SceneObject& rig = SceneObject::Create("Rig");
    Camera& used = MakeCamera(false);
    used.GetTransform().SetParent(&rig.GetTransform());
    const Vector3 point{4, 2, 30};
    // The steps add up, each starting from the state the last one left. The first changes nothing,
    // so that the camera has projected once before anything moves. The orthographic size comes
    // after the switch to orthographic, where it has an effect.
    const struct {
        const char* change;
        std::function<void()> apply;
    } steps[] = {
        {"as made", [] {}},
        {"camera moved", [&] { used.GetTransform().SetPosition({1, 7, -12}); }},
        {"camera turned", [&] { used.GetTransform().SetEulerAngles({5, -20, 3}); }},
        {"parent moved", [&] { rig.GetTransform().SetPosition({2, 0, 3}); }},
        {"parent turned", [&] { rig.GetTransform().SetEulerAngles({0, 15, 0}); }},
        {"field of view", [&] { used.fieldOfView = 45; }},
        {"near plane", [&] { used.nearClipPlane = 1; }},
        {"far plane", [&] { used.farClipPlane = 300; }},
        {"screen resized", [] { Screen::SetResolution(800, 800); }},
        {"aspect set", [&] { used.Aspect(2.5f); }},
        {"orthographic", [&] { used.orthographic = true; }},
        {"orthographic size", [&] { used.orthographicSize = 12; }},
    };
    for (const auto& step : steps) {
        step.apply();
        SceneObject& twin = SceneObject::Create("Twin");
        twin.GetTransform().SetPosition(used.GetTransform().Position());
        // The twin has no parent and takes the world position and rotation, so it stands where the
        // used camera ends up under its rig.
        twin.GetTransform().SetRotation(used.GetTransform().Rotation());
        Camera& made = twin.AddComponent<Camera>();
        made.fieldOfView = used.fieldOfView;
        made.nearClipPlane = used.nearClipPlane;
        made.farClipPlane = used.farClipPlane;
        made.orthographic = used.orthographic;
        made.orthographicSize = used.orthographicSize;
        made.Aspect(used.Aspect());
        const Vector3 a = used.WorldToViewportPoint(point), b = made.WorldToViewportPoint(point);
        // Exact equality is intended: both cameras compute from the same inputs, so even a small
        // difference means that one of them kept an outdated value.
        EXPECT_EQ(a.x, b.x) << step.change;
        EXPECT_EQ(a.y, b.y) << step.change;
        EXPECT_EQ(a.z, b.z) << step.change;
    }
}
