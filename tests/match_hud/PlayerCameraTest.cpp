#include "match_hud/PlayerCamera.h"

#include <gtest/gtest.h>

#include "TestMapHudFixture.h"
#include "content/TestMapCompanions.h"
#include "content/TestMapScene.h"
#include "content/WreckTemplates.h"
#include "core/AppManager.h"
#include "core/GameLayerUtils.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animation.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Renderer.h"
#include "engine/physics/BoxCollider.h"
#include "match/GameManager.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/JoyController.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "profile/PropertiesManager.h"
#include "vehicles/TankManager.h"
#include "vehicles/TrackTrail.h"
#include "vehicles/VehicleController.h"

namespace zv::test {

using engine::Vector2;

// Builds on the map and HUD fixture, which supplies the own vehicle, a bot and access to the
// camera, HUD and match manager. The helpers here read state back out of those objects; expected
// values are computed in the tests.
class PlayerCameraTest : public TestMapHudFixture {
protected:
    // Manual aim: the vehicle's aiming search leaves the camera to the player.
    void SetUp() override {
        // The base set-up comes first, and the sight mode is then set to 0. Tests about full
        // auto-aim set mode 2 themselves or switch the camera's auto-aim flag directly.
        TestMapHudFixture::SetUp();
        PropertiesManager::AutomaticGunSight(0);
    }
    // The platform change lasts until another one is made, so a test that goes on to use the pad
    // must set Android again. A failed ASSERT leaves just this helper, not the calling test.
    static void UseKeyboardAndMouse() {
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
        ASSERT_TRUE(AppManager::UseKeyboardAndMouse());
    }
    static int IndicatorState(const engine::Ref<engine::SceneObject>& indicator) {
        return indicator->GetComponent<engine::Animator>()->GetInteger("state");
    }
    // DeltaAngle folds the 0 to 360 reading into a signed turn: a z of 270 comes back as -90. At
    // half a turn the sign carries no meaning, so callers compare 180 by absolute value.
    static float IndicatorAngle(const engine::Ref<engine::SceneObject>& indicator) {
        return engine::Mathf::DeltaAngle(0, indicator->GetTransform().LocalEulerAngles().z);
    }
    // The camera at the origin looking along +z: behind, left and right are plain to see.
    static PlayerCamera& CameraLookingNorth() {
        // Clearing the target first leaves no orbit place that could draw the camera away from the
        // pose set below while frames run.
        PlayerCamera& camera = Cam();
        camera.Target(nullptr);
        camera.GetTransform().SetPositionAndRotation({0, 5, 0}, engine::Quaternion::identity());
        return camera;
    }
    // Where the orbit puts the camera for its angles and distance.
    static Vector3 OrbitPlace(const PlayerCamera& camera) {
        // Pitch and yaw rotate an offset that points straight back by the current distance. With
        // both angles 0 and a distance of 9 the camera belongs 9 units south of the target; with a
        // yaw of 180 it belongs 9 units north. It uses the current distance, not the optimal one,
        // so it also holds during a glide or a pull-in.
        return camera.Target()->Position() +
               engine::Quaternion::Euler(camera.x, camera.y, 0) * Vector3(0, 0, -camera.TargetDistance());
    }
    static JoyController& Pad() { return *Gui().CameraTouchPad(); }
    static float Fov() { return Cam().GetComponent<engine::Camera>()->fieldOfView; }
    // The gun controller's correction lines, at error level so that they reach the device log.
    int CorrectionLines() const {
        int n = 0;
        // rfind with start position 0 can match just at the beginning, so this is a prefix test;
        // the bool adds 1 or 0 to the count.
        for (const std::string& line : log->Texts(engine::LogType::Error)) n += line.rfind("Correction 10 ", 0) == 0;
        return n;
    }
};

TEST_F(PlayerCameraTest, FollowsTheOwnVehicleAndOrbitsItByTheCameraPadDragOrTheMouseAxes) {
    PlayerCamera& camera = Cam();
    ASSERT_EQ(camera.Target(), &own->CameraTarget()->GetTransform());
    RunFrames(2);
    EXPECT_LT(Vector3::Distance(camera.GetTransform().Position(), OrbitPlace(camera)), 1e-3f);
    // The saved distance is stored without the tier factor, so the factor has to be applied before
    // the two can be compared.
    EXPECT_NEAR(camera.TargetDistance(), PropertiesManager::CameraDistance() * camera.TierKoeficient(), 1e-3f);

    // With keyboard and mouse the mouse axes turn it, at the rotation speed setting.
    UseKeyboardAndMouse();
    const float before = camera.y;
    // An injected axis keeps its value over frames. Setting it back to zero after one frame makes
    // the turn exactly one frame's worth.
    engine::Input::InjectAxis("Mouse X", 0.5f);
    RunFrames(1);
    engine::Input::InjectAxis("Mouse X", 0);
    EXPECT_NEAR(camera.y, before + 0.5f * PropertiesManager::CameraRotationSpeed(), 1e-3f);
    EXPECT_TRUE(camera.IsManualAim());
    RunFrames(3);  // three quiet frames still count as the player's aim
    EXPECT_TRUE(camera.IsManualAim());
    // The fourth quiet frame in a row ends manual aim; the three before it still belong to the
    // grace period.
    RunFrames(1);
    EXPECT_FALSE(camera.IsManualAim());
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);

    // A drag to the right on the pad turns the orbit clockwise.
    const float yaw = camera.y;
    // The touch begins 100 pixels right of the pad's centre and travels 60 more in two moves. What
    // counts is the motion, not where on the pad the finger lands.
    const Vector2 at = CentreOf(Pad()) + Vector2{100, 0};
    Script({Touch(0, 0, "began", at), Touch(1, 0, "moved", at + Vector2{30, 0}), Touch(2, 0, "moved", at + Vector2{60, 0}),
            Touch(3, 0, "ended", at + Vector2{60, 0})});
    // The script spans four frames, so five are enough to play it to the end and let the camera
    // settle on its orbit.
    RunFrames(5);
    // A loose bound, since the check is about the direction of the turn rather than degrees per
    // pixel.
    EXPECT_GT(camera.y, yaw + 1);
    EXPECT_LT(Vector3::Distance(camera.GetTransform().Position(), OrbitPlace(camera)), 1e-3f);

}

// Pitch may run from -50 to 60 degrees but is stored in the 0 to 360 range, so the upper stop of
// the view reads as 310. A limit check on the stored number alone would take 310 for far beyond
// 60; the signed angle has to be compared.
TEST_F(PlayerCameraTest, PitchStopsAtItsLimitsAndIsKeptBetweenZeroAnd360) {
    PlayerCamera& camera = Cam();
    UseKeyboardAndMouse();
    // The mouse moving up lowers the pitch (the camera goes under the target and looks up), at
    // half the rotation speed.
    const struct { float startPitch; float motion; float pitch; } cases[] = {
        {10, 100, 310}, {310, 100, 310}, {350, -100, 60}, {60, -100, 60}, {10, 1, 2.5f}, {5, 1, 357.5f},
    };
    // One unit of motion is worth 7.5 degrees here. From 10 it leads to 2.5; from 5 it leads to
    // -2.5, which is stored as 357.5. A motion of 100 overshoots by far and ends on the limit, and
    // a start already on the limit stays there.
    for (const auto& c : cases) {
        camera.x = c.startPitch;
        engine::Input::InjectAxis("Mouse Y", c.motion);
        RunFrames(1);
        engine::Input::InjectAxis("Mouse Y", 0);
        EXPECT_NEAR(camera.x, c.pitch, 1e-3f) << c.startPitch << " " << c.motion;
        EXPECT_GE(camera.x, 0);
        EXPECT_LT(camera.x, 360);
    }
    // The invert setting turns the vertical drag the other way once the match applies the settings.
    PropertiesManager::CameraSwitchAxisY(true);
    // The changed setting takes effect through this call, so it must come before the motion is
    // injected.
    Gm().ApplyUserSettings();
    camera.x = 10;
    engine::Input::InjectAxis("Mouse Y", 1);
    RunFrames(1);
    engine::Input::InjectAxis("Mouse Y", 0);
    // The same 7.5 degrees as in the table above, now added: 10 becomes 17.5.
    EXPECT_NEAR(camera.x, 17.5f, 1e-3f);
}

// The steps are 2, 5, 9 and 14. Zooming stops at either end, so a second ZoomIn at 2 stays at 2
// and ZoomOut at 14 stays at 14, whereas NextCameraPosition moves inward and wraps from 2 to 14.
TEST_F(PlayerCameraTest, ZoomWalksTheStepsTimesTheTierFactorAndSavesTheDistanceWithoutIt) {
    PlayerCamera& camera = Cam();
    // The walk compares optimal, corrected and saved distance with one number, which works just
    // while the factor is 1.
    ASSERT_EQ(camera.TierKoeficient(), 1);
    const struct { void (PlayerCamera::*step)(); float distance; } walk[] = {
        {&PlayerCamera::ZoomIn, 5},  {&PlayerCamera::ZoomIn, 2},  {&PlayerCamera::ZoomIn, 2},
        {&PlayerCamera::ZoomOut, 5}, {&PlayerCamera::ZoomIn, 2},  {&PlayerCamera::NextCameraPosition, 14},
        {&PlayerCamera::NextCameraPosition, 9}, {&PlayerCamera::NextCameraPosition, 5},
        {&PlayerCamera::NextCameraPosition, 2}, {&PlayerCamera::NextCameraPosition, 14}, {&PlayerCamera::ZoomOut, 14},
    };
    // The first row of the walk expects 5, the step below 9, so the start has to be known.
    ASSERT_EQ(camera.optimalDistance, 9);
    for (const auto& w : walk) {
        (camera.*w.step)();
        EXPECT_EQ(camera.optimalDistance, w.distance);
        EXPECT_EQ(camera.CorrectTargetDistance(), w.distance);
        EXPECT_EQ(PropertiesManager::CameraDistance(), w.distance);
    }

    // The factor of the selected vehicle's tier multiplies the saved distance and divides a step.
    const int tier = TankManager::Instance().ResolveTierById(PropertiesManager::SelectedTankId());
    // The tier indexes a ten-element array as tier - 1 below; a value outside 1 to 10 must stop
    // the test before that.
    ASSERT_GE(tier, 1);
    ASSERT_LE(tier, 10);
    // Pointers in tier order, so that the one factor the selected vehicle uses can be changed
    // without a switch over ten fields.
    float* factors[] = {&camera.Tier1Koeficient, &camera.Tier2Koeficient, &camera.Tier3Koeficient, &camera.Tier4Koeficient,
                        &camera.Tier5Koeficient, &camera.Tier6Koeficient, &camera.Tier7Koeficient, &camera.Tier8Koeficient,
                        &camera.Tier9Koeficient, &camera.Tier10Koeficient};
    *factors[tier - 1] = 1.5f;
    // The saved 9 is the plain step. Start reads it and multiplies: 9 * 1.5 = 13.5, applied to the
    // current distance as well as the optimal one.
    PropertiesManager::CameraDistance(9);
    // The rotation must be set before Start, which takes its opening pitch and yaw from it.
    camera.GetTransform().SetRotation(engine::Quaternion::Euler(20, 75, 0));
    camera.Start();
    EXPECT_EQ(camera.optimalDistance, 13.5f);
    EXPECT_EQ(camera.TargetDistance(), 13.5f);
    EXPECT_NEAR(camera.x, 20, 1e-3f);  // the orbit starts from the way the camera faces
    EXPECT_NEAR(camera.y, 75, 1e-3f);
    // Forces the current distance away from the optimal one, so that the next call has something
    // to bring back.
    camera.SetTargetDistanceNow(2);
    camera.SetTargetDistance();
    EXPECT_EQ(camera.TargetDistance(), 13.5f);
    camera.ChangeOptimalDistance(13.5f);
    camera.ZoomIn();
    // The step is found on the plain scale: 13.5 / 1.5 = 9, the next step in is 5, and 5 * 1.5 =
    // 7.5. What gets saved is the plain 5, so a later vehicle of another tier can apply its own
    // factor.
    EXPECT_EQ(camera.optimalDistance, 7.5f);
    EXPECT_EQ(PropertiesManager::CameraDistance(), 5);

    // A vehicle the catalogue does not know has no tier: no factor.
    for (float* factor : factors) *factor = 1.5f;
    // With all ten factors at 1.5, a result of 1 can come just from the path that finds no tier.
    PropertiesManager::SelectedTankId(12345);
    EXPECT_EQ(camera.TierKoeficient(), 1);
}

TEST_F(PlayerCameraTest, CameraButtonCyclesFromTheClosestStepToTheFarthest) {
    GameNguiController& panel = *Gui().gameNguiController;
    PlayerCamera& camera = Cam();
    // Starting from 9, the button goes inward to 5 and 2, jumps out to 14 and is back at 9 after
    // the fourth click.
    for (float expected : {5.0f, 2.0f, 14.0f, 9.0f}) {
        panel.OnClickCameraButton();
        EXPECT_EQ(camera.optimalDistance, expected);
    }
}

TEST_F(PlayerCameraTest, WallBehindTheVehicleBringsTheCameraInAtOnceAndItGlidesBackOutOnceTheWallIsGone) {
    PlayerCamera& camera = Cam();
    RunFrames(2);
    // Establishes that the default view is unobstructed, so the shorter distance further down is
    // caused by turning toward the wall.
    EXPECT_EQ(camera.TargetDistance(), camera.optimalDistance);  // nothing behind the vehicle yet
    camera.x = 0;
    camera.y = 0;  // facing north: the wall to the south stands between the vehicle and the camera
    RunFrames(2);
    const float target = camera.Target()->Position().z;
    // The face turned to the vehicle lies 0.2 north of the wall's own z. With yaw and pitch at 0
    // the line from target to camera runs along z, so the free distance is a plain difference of z
    // values.
    const float wallFace = content::TestMapLayout::cameraWallZ + 0.2f;
    EXPECT_NEAR(camera.TargetDistance(), target - wallFace, 0.15f);
    // The corrected distance is already the current one: pulling in is not spread over frames,
    // unlike the way back out.
    EXPECT_EQ(camera.CorrectTargetDistance(), camera.TargetDistance());
    EXPECT_GE(camera.GetTransform().Position().z, wallFace - 1e-3f);

    engine::Destroy(engine::FindObject(content::TestMapLayout::cameraWallName));
    RunFrames(3);  // the wall leaves at the end of the frame
    const float in = camera.TargetDistance();
    // The glide has to be still under way, with more than a unit left, or the single frame
    // measured next would prove little.
    ASSERT_LT(in, camera.optimalDistance - 1);
    RunFrames(1);
    // Each frame closes 8/60 of the remaining gap. From 5 toward 9 the next distance would be 5 +
    // 4 * 8/60, about 5.53, so the steps shrink as the camera nears its place.
    EXPECT_NEAR(camera.TargetDistance(), in + (camera.optimalDistance - in) * 8.0f / 60.0f, 1e-3f);
    RunFor(2);
    EXPECT_EQ(camera.TargetDistance(), camera.optimalDistance);
}

TEST_F(PlayerCameraTest, PullInPassesTriggersAndTheIgnoredLayersButNotOtherScenery) {
    PlayerCamera& camera = Cam();
    // The map's own wall stands in the same direction and would shorten the distance by itself.
    engine::Destroy(engine::FindObject(content::TestMapLayout::cameraWallName));
    camera.x = 0;
    camera.y = 0;  // facing north, the camera stands south of the vehicle
    RunFor(2);
    ASSERT_EQ(camera.TargetDistance(), camera.optimalDistance);
    // Half-way along the line from target to camera; at an optimal distance of 9 that is 4.5
    // behind the target.
    const Vector3 between = camera.Target()->Position() + Vector3(0, 0, -camera.optimalDistance / 2);
    engine::SceneObject& trigger = Wall("TriggerBox", between, {4, 4, 0.5f});
    trigger.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    // Half a unit further back than the trigger, so both boxes cross the line at once and the
    // distance must ignore the two together.
    engine::SceneObject& ignored = Wall("IgnoredBox", between + Vector3(0, 0, -0.5f), {4, 4, 0.5f});
    ignored.SetLayer(GameLayerUtils::GetIgnoreRaycastLayer());
    RunFrames(3);
    EXPECT_EQ(camera.TargetDistance(), camera.optimalDistance);
    // Same size and same line as the ignored boxes, one unit behind the midpoint. With 9 as the
    // optimal distance its centre is 5.5 from the target, which fits the bound of 6 below and
    // shows that the earlier boxes were really in the way.
    Wall("SolidBox", between + Vector3(0, 0, -1), {4, 4, 0.5f});
    RunFrames(3);
    EXPECT_LT(camera.TargetDistance(), camera.optimalDistance / 2 + 1.5f);
}

// The own vehicle would fill the sniper view from its gun: hidden, kept out of culling that would
// show it again, the camera at the gun's height; leaving restores all three. A wreck has no view.
TEST_F(PlayerCameraTest, SniperViewHidesTheOwnVehicleAndLooksFromItsGunUntilItEnds) {
    RunFor(1);
    engine::Renderer& body = *own->lod0_tank->GetComponent<engine::Renderer>();
    engine::Transform& target = own->CameraTarget()->GetTransform();
    // Kept to prove that leaving the sniper view restores the exact local position, not a
    // recomputed one.
    const Vector3 normal = target.LocalPosition();
    ASSERT_TRUE(body.Enabled());
    Gm().ActivateSniper();
    EXPECT_TRUE(own->IsStopCulling());
    EXPECT_FALSE(body.Enabled());
    EXPECT_NE(target.LocalPosition(), normal);
    // A second of frames gives culling the chance to switch the renderer back on; the hidden state
    // has to outlast it.
    RunFor(1);
    EXPECT_FALSE(body.Enabled());
    Gm().DeactivateSniper();
    EXPECT_FALSE(own->IsStopCulling());
    EXPECT_TRUE(body.Enabled());
    EXPECT_EQ(target.LocalPosition(), normal);

    own->SetCurretHP(0);
    // Read before the attempt: a refused activation must leave the distance alone too, not merely
    // report that the view is inactive.
    const float distance = Cam().optimalDistance;
    Gm().ActivateSniper();
    EXPECT_FALSE(Gm().IsActiveSniper());
    EXPECT_EQ(Cam().optimalDistance, distance);
}

TEST_F(PlayerCameraTest, SniperViewGlidesToItsDistanceAndViewAngleSlowsTheTurnsAndLeavingRestoresThem) {
    PlayerCamera& camera = Cam();
    RunFor(1);
    const float normalFov = Fov();
    const float distance = camera.optimalDistance;
    const float pitch = camera.x;
    Gm().ActivateSniper();
    // The goals change within the call, while the actual distance and view angle follow over the
    // next frames.
    EXPECT_EQ(camera.optimalDistance, 0.1f);
    EXPECT_EQ(camera.targetFieldOfView, camera.sniperFieldOfView);
    // Turning slows in proportion to the narrower view: a change from 60 to 20 degrees, for
    // instance, would give a factor of one third.
    EXPECT_NEAR(camera.rotationSpeedFactor, camera.sniperFieldOfView / normalFov, 1e-4f);
    RunFor(2);
    EXPECT_EQ(Fov(), camera.sniperFieldOfView);
    // Zero marks that no view-angle glide is running; the goal is cleared once it is reached.
    EXPECT_EQ(camera.targetFieldOfView, 0);
    EXPECT_NEAR(camera.TargetDistance(), 0.1f, 0.02f);

    // Turns are slowed by the ratio of the view angles.
    UseKeyboardAndMouse();
    const float yaw = camera.y;
    engine::Input::InjectAxis("Mouse X", 1);
    RunFrames(1);
    engine::Input::InjectAxis("Mouse X", 0);
    // One unit of motion is worth rotationSpeedY, times the factor set on entry.
    EXPECT_NEAR(camera.y - yaw, camera.rotationSpeedY * camera.sniperFieldOfView / normalFov, 1e-3f);

    Gm().DeactivateSniper();
    EXPECT_EQ(camera.optimalDistance, distance);
    EXPECT_EQ(camera.rotationSpeedFactor, 1);
    RunFor(2);
    EXPECT_EQ(Fov(), normalFov);
    // Pitch is stored from 0 to 360, so a plain difference could read 358 for angles that are 2
    // degrees apart; DeltaAngle takes the short way round.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(camera.x, pitch), 0, 1.5f);
    EXPECT_NEAR(camera.TargetDistance(), distance, 0.02f);

    // Entered during a view-angle glide, the view returns to that glide's goal.
    camera.SetFieldOfView(40);
    // No frame runs between the start of the glide to 40 and this call, so the angle on screen is
    // still the old one. Remembering that angle instead of the goal would bring the view back to
    // the wrong value.
    Gm().ActivateSniper();
    Gm().DeactivateSniper();
    RunFor(2);
    EXPECT_EQ(Fov(), 40);
}

TEST_F(PlayerCameraTest, GunControllerYawIsTheDeviceYawLessTheCorrectionMeasuredOnceAndItsPitchCarriesTheOffsets) {
    using Blaster = platform::ArkadeBlasterStandIn;
    PlayerCamera& camera = Cam();
    const float vehicleYaw = own->GetTransform().EulerAngles().y;
    Blaster::SetConnected(true);
    // The device points 10 degrees right of the vehicle, and that difference becomes the
    // correction. The camera's yaw is then the vehicle's own, and its pitch is 5 + 12 = 17.
    Blaster::SetAim(vehicleYaw + 10, 5);
    RunFrames(1);
    EXPECT_NEAR(camera.correctionBlasterAngleX, 10, 1e-3f);
    EXPECT_NEAR(camera.y, vehicleYaw, 1e-3f);
    EXPECT_NEAR(camera.x, 17, 1e-3f);
    EXPECT_EQ(CorrectionLines(), 1);

    // The vehicle turning later does not measure again; the pad is ignored.
    own->GetTransform().SetRotation(engine::Quaternion::Euler(0, vehicleYaw + 40, 0));
    // With the correction still 10, the yaw is vehicleYaw + 50 - 10, and the pitch is -3 + 12 = 9.
    // Measuring afresh against the turned vehicle would also give 10, so the count of correction
    // lines is what tells the two apart.
    Blaster::SetAim(vehicleYaw + 50, -3);
    Pad().MovePosition(300, 300);
    RunFrames(1);
    EXPECT_EQ(CorrectionLines(), 1);
    EXPECT_NEAR(camera.correctionBlasterAngleX, 10, 1e-3f);
    EXPECT_NEAR(camera.y, vehicleYaw + 40, 1e-3f);
    EXPECT_NEAR(camera.x, 9, 1e-3f);

    // In the sniper view the device's pitch is taken 15 degrees lower.
    Gm().ActivateSniper();
    RunFrames(1);
    // The sum is -6, stored as 354: the device's pitch goes through the same 0 to 360 range as the
    // other inputs.
    EXPECT_NEAR(camera.x, -3 + 12 - 15 + 360, 1e-3f);
    Gm().DeactivateSniper();
    RunFrames(1);
    EXPECT_NEAR(camera.x, 9, 1e-3f);
}

// The aiming search's semi-aim step: the player keeps the yaw (at the pitch's half speed), the
// search sets the pitch; a connected gun controller gives both, without the orbit's offsets.
TEST_F(PlayerCameraTest, SemiAimTurnsTheYawByThePlayerAndThePitchByTheSearchOrTakesTheGunControllerAsItIs) {
    using Blaster = platform::ArkadeBlasterStandIn;
    PlayerCamera& camera = Cam();
    // A correction that would show if the semi-aim step applied it: the gun controller rows expect
    // the device's 30 unchanged, not 20.
    camera.correctionBlasterAngleX = 10;
    const float half = camera.rotationSpeedX;
    // If both speeds were equal, the expected yaw could not tell which of them the step uses.
    ASSERT_NE(half, camera.rotationSpeedY);
    struct Case {
        const char* name;
        bool mouse, blaster;
        float input;  // Mouse X, or the pad's sideways motion in pixels
        float pitchStep;
        float yaw, pitch;
    };
    // Each row starts from pitch 20 and yaw 100. The search's step is subtracted, so 2 gives 18
    // and -3 gives 23. The gun controller replaces both angles, and in the last row its -70 is
    // held at the -50 limit, stored as 310.
    const Case cases[] = {
        {"pad", false, false, 4, 2, 100 + 4 * half, 18},
        {"mouse", true, false, 0.5f, -3, 100 + 0.5f * half, 23},
        {"gun controller", false, true, 4, 2, 30, 5},
        {"gun controller below the limit", false, true, 4, 2, 30, 310},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::SetPlatform(c.mouse ? engine::RuntimePlatform::LinuxEditor : engine::RuntimePlatform::Android);
        Blaster::SetConnected(c.blaster);
        // The expected 310 doubles as the sign that this row needs a device pitch beyond the
        // limit.
        Blaster::SetAim(30, c.pitch == 310 ? -70 : 5);
        camera.x = 20;
        camera.y = 100;
        // Empties whatever motion the previous row left on the pad, so that MovePosition starts
        // from zero.
        Pad().GetAndNullPosition();
        Pad().MovePosition(c.input, 50);
        if (c.mouse) engine::Input::InjectAxis("Mouse X", c.input);
        RunFrames(1);  // the input becomes visible; manual aim's orbit step turns the camera too
        // The frame above has turned the camera and used up the pad, so angles and pad motion are
        // set again. The mouse axis is still in place, since it is zeroed after the step.
        camera.x = 20;
        camera.y = 100;
        Pad().GetAndNullPosition();
        Pad().MovePosition(c.input, 50);
        camera.UpdateCameraPositionBySemiAim(c.pitchStep);
        engine::Input::InjectAxis("Mouse X", 0);
        EXPECT_NEAR(camera.y, c.yaw, 1e-3f);
        EXPECT_NEAR(camera.x, c.pitch, 1e-3f);
        // This includes the gun controller rows: the pad's motion is discarded there rather than
        // left to turn the camera later. In the mouse row the pad is not read.
        if (!c.mouse) {
            EXPECT_EQ(Pad().Position(), Vector2(0, 0));  // the pad's whole motion is taken
        }
        EXPECT_LT(Vector3::Distance(camera.GetTransform().Position(), OrbitPlace(camera)), 1e-3f);
    }
    Blaster::SetConnected(false);
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // Without a target the step does nothing.
    camera.Target(nullptr);
    camera.y = 7;
    camera.UpdateCameraPositionBySemiAim(5);
    EXPECT_EQ(camera.y, 7);
}

TEST_F(PlayerCameraTest, UnderFullAutoAimOnlyATouchOutsideTheLeftHalfTheFireButtonAndTheSniperBarCancelsIt) {
    // Overrides the 0 from SetUp; as the click test further down shows, input cancels auto-aim in
    // mode 2 and not in modes 0 or 1.
    PropertiesManager::AutomaticGunSight(2);
    PlayerCamera& camera = Cam();
    // Before the start the aiming search rests: the touches alone decide.
    Gm().isGameStarted = false;
    RunFrames(1);
    const GameGuiManager& gui = Gui();
    const struct { const char* where; Vector2 at; bool cancels; } touches[] = {
        {"left half", {100, 300}, false},
        {"fire button", CentreOf(*gui.gameNguiController->fireButton), false},
        {"sniper bar", CentreOf(*gui.sniperBar), false},
        {"right, above the buttons", {static_cast<float>(engine::Screen::Width()) * 0.75f, 60}, true},
    };
    // Flag and target are set anew for each touch, because a cancelling row would otherwise leave
    // the next one nothing to cancel.
    for (const auto& t : touches) {
        camera.IsAutoAim(true);
        camera.SelectedAutoAimTank(bot);
        Script({Touch(0, 0, "began", t.at), Touch(1, 0, "ended", t.at)});
        RunFrames(2);
        EXPECT_EQ(camera.IsAutoAim(), !t.cancels) << t.where;
        // The target outlives the flag at this point even when the touch cancels, because dropping
        // it is delayed.
        EXPECT_EQ(camera.SelectedAutoAimTank(), bot) << t.where;
    }
    // The target is dropped a second after the cancelling touch...
    RunFor(1.05);
    EXPECT_EQ(camera.SelectedAutoAimTank(), nullptr);
    // ...unless auto-aim takes hold again within that second.
    camera.SelectedAutoAimTank(bot);
    // Starts the one-second delay directly, without a touch. Auto-aim returns at 0.5 s and the
    // check comes at 1.1 s, after the moment at which the target would have been dropped.
    camera.DisableIsAutoAim();
    RunFor(0.5);
    camera.IsAutoAim(true);
    RunFor(0.6);
    EXPECT_EQ(camera.SelectedAutoAimTank(), bot);
}

// While full auto-aim holds the camera only its step turns it, at the view's rotation factor; the
// player's input turns it again once the own vehicle is destroyed.
TEST_F(PlayerCameraTest, UnderFullAutoAimOnlyItsStepTurnsTheCameraUntilTheOwnVehicleIsDestroyed) {
    PlayerCamera& camera = Cam();
    Gm().isGameStarted = false;  // the aiming search rests: the test steps for it
    UseKeyboardAndMouse();
    camera.IsAutoAim(true);
    camera.x = 10;
    camera.y = 40;
    // The axis stays at 1 until the end of the test: the same input has to be ignored first and
    // obeyed after the vehicle is destroyed.
    engine::Input::InjectAxis("Mouse X", 1);
    RunFrames(1);
    EXPECT_NEAR(camera.y, 40, 1e-3f);
    camera.rotationSpeedFactor = 0.5f;
    // Both steps are scaled by the factor of 0.5: the yaw goes from 40 to 42, and the pitch, which
    // is subtracted, from 10 to 7.
    camera.UpdateCameraPositionByAutoAim(4, 6);
    EXPECT_NEAR(camera.y, 42, 1e-3f);
    EXPECT_NEAR(camera.x, 7, 1e-3f);
    EXPECT_LT(Vector3::Distance(camera.GetTransform().Position(), OrbitPlace(camera)), 1e-3f);
    own->SetCurretHP(0);
    RunFrames(1);
    // No new input was injected; the vehicle's destruction alone lets the held axis through, still
    // scaled by the 0.5 factor.
    EXPECT_NEAR(camera.y, 42 + 0.5f * camera.rotationSpeedY, 1e-3f);
    engine::Input::InjectAxis("Mouse X", 0);
}

TEST_F(PlayerCameraTest, WithTheMouseAClickOutsideTheLeftHalfCancelsFullAutoAimAndOtherModesCancelNothing) {
    PlayerCamera& camera = Cam();
    Gm().isGameStarted = false;
    UseKeyboardAndMouse();
    const struct { int mode; Vector3 at; bool cancels; } clicks[] = {
        {2, {100, 300, 0}, false},
        {2, {static_cast<float>(engine::Screen::Width()) * 0.75f, 60, 0}, true},
        {1, {static_cast<float>(engine::Screen::Width()) * 0.75f, 60, 0}, false},
        {0, {static_cast<float>(engine::Screen::Width()) * 0.75f, 60, 0}, false},
    };
    // The same point on the right is clicked in modes 2, 1 and 0, so the mode is the sole
    // difference between the last three rows. The button is released and a frame run before the
    // check, which keeps each press a new one.
    for (const auto& c : clicks) {
        PropertiesManager::AutomaticGunSight(c.mode);
        camera.IsAutoAim(true);
        engine::Input::InjectMousePosition(c.at);
        engine::Input::InjectMouseButton(0, true);
        RunFrames(1);
        engine::Input::InjectMouseButton(0, false);
        RunFrames(1);
        EXPECT_EQ(camera.IsAutoAim(), !c.cancels) << c.mode << " " << c.at.x;
    }
}

TEST_F(PlayerCameraTest, HitIndicatorTurnsTowardTheShooterAndRestsAfterItsDelay) {
    PlayerCamera& camera = CameraLookingNorth();
    // Angles grow counter-clockwise on screen: a shooter to the west, on the left, gives 90 and
    // one to the east gives -90. The shooter's height of 9 in the second row must not matter.
    const struct { Vector3 shooter; float angle; } cases[] = {
        {{0, 0, 30}, 0}, {{0, 9, -30}, 180}, {{-30, 0, 0}, 90}, {{30, 0, 0}, -90}, {{-10, 0, 10}, 45}};
    for (const auto& c : cases) {
        camera.ShowHitIndicator(c.shooter);
        EXPECT_NEAR(std::abs(IndicatorAngle(Gui().HitIndicator)), std::abs(c.angle), 0.01f) << c.shooter.x;
        if (std::abs(c.angle) != 180) {
            EXPECT_NEAR(IndicatorAngle(Gui().HitIndicator), c.angle, 0.01f) << c.shooter.x;
        }
    }
    EXPECT_EQ(IndicatorState(Gui().HitIndicator), camera.Fade);
    EXPECT_EQ(IndicatorState(Gui().RicoIndicator), camera.State);
    // The two waits bracket the delay: still showing at 0.45 s, at rest by 0.6 s.
    RunFor(0.45f);
    EXPECT_EQ(IndicatorState(Gui().HitIndicator), 1);
    RunFor(0.15f);
    EXPECT_EQ(IndicatorState(Gui().HitIndicator), 0);
    camera.ShowRicoIndicator({30, 0, 0});
    EXPECT_EQ(IndicatorState(Gui().RicoIndicator), 1);
    RunFor(0.45f);
    EXPECT_EQ(IndicatorState(Gui().RicoIndicator), 1);
    RunFor(0.15f);
    EXPECT_EQ(IndicatorState(Gui().RicoIndicator), 0);
}

TEST_F(PlayerCameraTest, AHitTheOwnVehicleSurvivesTurnsTheIndicatorTowardTheShooter) {
    CameraLookingNorth();
    // Due west of the camera, which gives the indicator angle of 90 expected at the end.
    bot->GetTransform().SetPosition({-20, 0, 0});
    const int hp = own->CurrentHP();
    // The later hit takes 12 points, and the vehicle has to survive it for the return value to be
    // false.
    ASSERT_GT(hp, 13);
    // Zero damage counts as a ricochet and lights the other indicator; the hit indicator must stay
    // at rest.
    EXPECT_FALSE(Gm().HitTankByHP(&own->GetTransform(), 0, &bot->GetTransform()));
    EXPECT_EQ(IndicatorState(Gui().RicoIndicator), 1);
    EXPECT_EQ(IndicatorState(Gui().HitIndicator), 0);
    EXPECT_FALSE(Gm().HitTankByHP(&own->GetTransform(), 12, &bot->GetTransform()));
    EXPECT_EQ(IndicatorState(Gui().HitIndicator), 1);
    EXPECT_NEAR(IndicatorAngle(Gui().HitIndicator), 90, 0.01f);
}

TEST_F(PlayerCameraTest, OwnVehicleHitShowsTheRicochetOrHitIndicatorAndSwingsInAboutFiveOfAHundred) {
    CameraLookingNorth();
    bot->GetTransform().SetPosition({-20, 0, 0});
    Gm().ShowMyTankHitOnCamera(bot, 0);
    EXPECT_EQ(IndicatorState(Gui().RicoIndicator), 1);
    EXPECT_EQ(IndicatorState(Gui().HitIndicator), 0);
    EXPECT_NEAR(IndicatorAngle(Gui().RicoIndicator), 90, 0.01f);
    Gm().ShowMyTankHitOnCamera(bot, 12);
    EXPECT_EQ(IndicatorState(Gui().HitIndicator), 1);

    engine::Animation& swing = *Cam().swingCameraHitAnim;
    int swings = 0;
    // About 50 swings are expected from 1000 hits at 5 in 100. The bounds of 25 and 80 are wide
    // enough that random spread seldom crosses them, yet narrow enough to expose a clearly
    // different chance.
    for (int i = 0; i < 1000; ++i) {
        Gm().ShowMyTankHitOnCamera(bot, 12);
        if (swing.IsPlaying()) ++swings;
        // No frame runs inside the loop, so a swing left playing would be counted again on every
        // following hit.
        swing.Stop();
    }
    EXPECT_GT(swings, 25);
    EXPECT_LT(swings, 80);
}

TEST_F(PlayerCameraTest, SwingMovesTheCameraWithItsNodeWhileItPlays) {
    PlayerCamera& camera = Cam();
    // A template may give the swing a looping clip: the camera plays it once.
    camera.swingCameraHitAnim->wrapMode = engine::WrapMode::Loop;
    // Start is run again because that is where the looping mode is replaced.
    camera.Start();
    RunFrames(2);
    camera.PlaySwingCameraHitAnim();
    RunFrames(6);
    const engine::Transform& node = camera.swingCameraHitAnim->GetTransform();
    ASSERT_TRUE(camera.swingCameraHitAnim->IsPlaying());
    EXPECT_GT(node.LocalPosition().Magnitude(), 0.01f);
    // The camera stands where the node stood below its orbit place, turned as the node was.
    const engine::Quaternion orbit = engine::Quaternion::Euler(camera.x, camera.y, 0);
    // The node's offset is local, so it has to be turned by the orbit before it is added; adding
    // it as it is would be right just at zero yaw and pitch.
    EXPECT_LT(Vector3::Distance(camera.GetTransform().Position(), OrbitPlace(camera) + orbit * node.LocalPosition()), 1e-4f);
    EXPECT_LT(engine::Quaternion::Angle(camera.GetTransform().Rotation(), orbit * node.LocalRotation()), 0.01f);
    // Guards the line above it: with an unrotated node the comparison would pass even if the
    // camera ignored the swing.
    EXPECT_GT(engine::Quaternion::Angle(camera.GetTransform().Rotation(), orbit), 0.1f);
    RunFor(0.5);
    EXPECT_FALSE(camera.swingCameraHitAnim->IsPlaying());
    EXPECT_LT(Vector3::Distance(camera.GetTransform().Position(), OrbitPlace(camera)), 1e-3f);
}

TEST_F(PlayerCameraTest, StartPlacementRaisesTheCameraAboveTheStartPlaceAndSinksItUntilTheTargetIsSet) {
    PlayerCamera& camera = Cam();
    camera.Target(nullptr);
    engine::SceneObject& place = engine::SceneObject::Create("StartPlace");
    // Height 1 and a turn of 180 degrees, so that both the raise and the yaw taken from the place
    // differ from default values.
    place.GetTransform().SetPositionAndRotation({120, 1, 30}, engine::Quaternion::Euler(0, 180, 0));
    camera.SetPositionByStartPos(place.GetTransform());
    const Vector3 raised = camera.GetTransform().Position();
    EXPECT_NEAR(raised.y, 1 + 10, 1e-3f);  // level behind the place, then 10 up
    EXPECT_NEAR(camera.y, 180, 1e-3f);
    EXPECT_EQ(camera.Target(), nullptr);
    RunFor(1);
    // The camera sinks at 1.5 units per second, so after one second it is near 9.5.
    EXPECT_NEAR(camera.GetTransform().Position().y, raised.y - 1.5f, 0.05f);
    // It stops once below the start place's height.
    RunFor(6.5);
    EXPECT_FALSE(camera.isMovingDownToStartPos);
    const float sunk = camera.GetTransform().Position().y;
    EXPECT_LT(sunk, 1);
    EXPECT_GT(sunk, 1 - 0.03f);
    RunFor(0.5);
    // Exact equality is intended: any remaining sinking, however slow, would show.
    EXPECT_EQ(camera.GetTransform().Position().y, sunk);
    own->GetTransform().SetRotation(engine::Quaternion::Euler(0, 135, 0));
    Gm().SetCameraTargetToTank(own);
    EXPECT_FALSE(camera.isMovingDownToStartPos);
    EXPECT_NEAR(camera.y, 135, 1e-3f);  // it looks the way the vehicle faces
}

TEST_F(PlayerCameraTest, AfterTheOwnVehicleIsDestroyedTheFollowButtonCyclesThroughTheOwnAndTheLiveFriendsAndTheTrailsFollow) {
    VehicleController& mapFriend = *engine::FindObject(content::TestMapCompanions::friendName)->GetComponent<VehicleController>();
    VehicleController& friendA = Join(0, {30, 0, 30}, false, false);
    VehicleController& friendB = Join(0, {70, 0, 30}, false, false);
    VehicleController& deadFriend = Join(0, {90, 0, 30}, false, false);
    // Destroyed before the list is taken, so it must be missing from the cycle; it gets no trail
    // either.
    deadFriend.SetCurretHP(0);
    content::BuildTrackTrailRenderer(4);
    for (VehicleController* v : {own, &mapFriend, &friendA, &friendB}) {
        engine::SceneObject& trail = engine::SceneObject::Create("Trail");
        trail.GetTransform().SetParent(&v->GetTransform(), false);
        trail.AddComponent<TrackTrail>();
    }
    RunFrames(1);
    // The own vehicle stays in the list although destroyed, while friends have to be alive to be
    // in it.
    own->SetCurretHP(0);
    PlayerCamera& camera = Cam();
    const std::vector<VehicleController*> list = Gm().GetMyTankAndAllLiveFriends();
    ASSERT_EQ(list.size(), 4u);
    auto trailOn = [](VehicleController* v) { return v->GetComponentInChildren<TrackTrail>(true)->Active(); };
    for (int press = 1; press <= 5; ++press) {
        Gui().gameNguiController->OnClickFollowTeammateButton();
        // The view starts on the own vehicle at index 0. The first press therefore shows list[1],
        // the fourth returns to list[0], and the fifth begins a second round.
        VehicleController* followed = list[press % 4];
        EXPECT_EQ(camera.Target(), &followed->CameraTarget()->GetTransform()) << press;
        EXPECT_EQ(Gui().gameNguiController->spectatedTankCtrl.Get(), followed) << press;
        for (VehicleController* v : list) {
            // Checked over the whole list, so a trail left on at the previously followed vehicle
            // fails as well.
            EXPECT_EQ(trailOn(v), v == followed) << press;
        }
    }
}

} // namespace zv::test
