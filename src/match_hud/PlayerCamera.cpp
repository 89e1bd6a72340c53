/*
 * Places the match camera from two angles and a distance, and hands control between the player,
 * the aiming search and the sniper view. Update looks just for touches that cancel full auto-aim;
 * LateUpdate glides the distance, places the camera, applies the hit swing and tests for scenery.
 * Three distances work together: optimalDistance is the wished one, _correctTargetDistance the
 * goal of the glide, and _targetDistance the one Place uses now. User input, auto-aim and semi aim
 * change the same x and y and end in Place, so control can change hands without a jump in the
 * angles.
 */
#include "match_hud/PlayerCamera.h"

#include <vector>

#include "core/AppManager.h"
#include "core/GameLayerUtils.h"
#include "core/HVDebug.h"
#include "core/MathUtils.h"
#include "core/TextForms.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Animation.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "match/GameManager.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/GuiUtils.h"
#include "match_hud/JoyController.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "profile/PropertiesManager.h"
#include "vehicles/TankManager.h"
#include "vehicles/TrackTrail.h"
#include "vehicles/TrackTrailRenderer.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
using Blaster = platform::ArkadeBlasterStandIn;

constexpr float distanceGlideRate = 8;
constexpr float fieldOfViewGlideRate = 10;
// At 1.5 units a second the raise of 10 units takes about 6.7 seconds to sink away.
constexpr float startSinkSpeed = 1.5f;
constexpr float startRaise = 10;
constexpr float pullInRadius = 0.1f;

// False while the own vehicle does not exist yet, so in that case auto-aim still keeps the
// player's orbit input out.
bool MyTankIsDestroyed() {
    GameManager* gm = GameManager::Instance();
    VehicleController* mine = gm ? gm->GetMyTankController() : nullptr;
    return mine && mine->IsDestroyed();
}
} // namespace

void PlayerCamera::SelectedAutoAimTank(VehicleController* value) { selectedAutoAimTank_ = value; }
void PlayerCamera::SelectedAssistedAimTank(VehicleController* value) { selectedAssistedAimTank_ = value; }
void PlayerCamera::NearestTank(VehicleController* value) { nearestTank_ = value; }
void PlayerCamera::NearestTankToOTM(VehicleController* value) { nearestTankToOTM_ = value; }
void PlayerCamera::TankToHealtProgressbar(VehicleController* value) { tankToHealtProgressbar_ = value; }

// ---- Set-up ----

void PlayerCamera::Awake() {
    SetupOptimizations();
    target_ = {};
    selectedAutoAimTank_ = {};
    isAutoAim_ = false;
    // One bit for each layer that must not stop the camera; MoveCameraOnCollision inverts the mask
    // to get the layers it tests.
    ignoreLayers = (1 << GameLayerUtils::GetIgnoreRaycastLayer()) | (1 << GameLayerUtils::GetIgnoreWheelColliderLayer()) |
                   (1 << GameLayerUtils::GetTransparentFxLayer());
    ApplyUserSettings();
    ResolveIndicators();
}

void PlayerCamera::Start() {
    RefreshNotTouchRect();
    // All three distances start equal, so the match opens without a glide.
    optimalDistance = _targetDistance = _correctTargetDistance = PropertiesManager::CameraDistance() * TierKoeficient();
    if (engine::Camera* cam = OwnCamera(); cam && cam->fieldOfView > 0)
        sniperRotationSpeedFactor = sniperFieldOfView / cam->fieldOfView;
    const engine::Vector3 euler = GetTransform().EulerAngles();
    x = euler.x;
    y = euler.y;
    // Physics must not turn the body, since the rotation is written from x and y.
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetConstraints(body->Constraints() | engine::FreezeRotation);
    // The swing has to end by itself: LateUpdate copies its pose for as long as it plays.
    if (swingCameraHitAnim) swingCameraHitAnim->wrapMode = engine::WrapMode::Once;
}

// The saved HUD layout moves the fire button after the camera starts, so the rectangles are taken
// again whenever a touch is judged.
void PlayerCamera::RefreshNotTouchRect() {
    // On a screen 1280 wide this covers x from 0 to 640. The other two rectangles keep their
    // earlier values when their HUD objects are not found.
    notTouchRect[0] = {0, 0, static_cast<float>(engine::Screen::Width() / 2), static_cast<float>(engine::Screen::Height())};
    GameGuiManager* gui = GameGuiManager::Instance();
    if (!gui) return;
    // The fire button's own rectangle: where its touches are read.
    GameNguiController* panel = gui->gameNguiController.Get();
    if (panel && panel->fireButton)
        if (auto* rect = panel->fireButton->GetComponent<engine::RectTransform>()) notTouchRect[1] = GuiUtils::GetScreenRect(*rect);
    if (gui->sniperBar)
        if (auto* image = gui->sniperBar->GetComponent<engine::Image>())
            notTouchRect[2] = GuiUtils::GetScreenImageRectangle(*image);
}

void PlayerCamera::ApplyUserSettings() {
    HVDebug::Log("ApplyUserSettings");
    rotationSpeedY = PropertiesManager::CameraRotationSpeed();
    // Pitch turns at half the yaw speed, and the switched axis is kept as a negative speed, so the
    // orbit code needs no separate case for it.
    rotationSpeedX = rotationSpeedY * 0.5f;
    if (PropertiesManager::CameraSwitchAxisY()) rotationSpeedX = -rotationSpeedX;
}

float PlayerCamera::TierKoeficient() const {
    const float byTier[] = {Tier1Koeficient, Tier2Koeficient, Tier3Koeficient, Tier4Koeficient, Tier5Koeficient,
                            Tier6Koeficient, Tier7Koeficient, Tier8Koeficient, Tier9Koeficient, Tier10Koeficient};
    // The tier comes from the vehicle selected in the profile, whichever node the camera follows,
    // so watching a teammate does not change the factor. Tier 3 reads byTier[2].
    const int tier = TankManager::Instance().ResolveTierById(PropertiesManager::SelectedTankId());
    return tier >= 1 && tier <= 10 ? byTier[tier - 1] : 1.0f;
}

JoyController* PlayerCamera::joyController() {
    // Looked up again on each call until found, since the HUD may not exist yet; after that the
    // stored pad is used.
    if (!_joyCtrl)
        if (GameGuiManager* gui = GameGuiManager::Instance()) _joyCtrl = gui->CameraTouchPad();
    return _joyCtrl.Get();
}

engine::Camera* PlayerCamera::OwnCamera() const { return GetComponent<engine::Camera>(); }

// ---- Target ----

void PlayerCamera::SetTarget(engine::Transform* node) {
    // Cleared before the comparison, so even setting the same node again ends the sinking.
    isMovingDownToStartPos = false;
    if (node == target_.Get()) return;
    // Must run before target_ is replaced, as it needs both the old and the new node.
    MoveTankTrackTrailsToNewTarget(target_.Get(), node);
    target_ = node;
}

void PlayerCamera::SetRotationByTank(const engine::Transform& vehicleTransform) {
    const engine::Vector3 euler = vehicleTransform.EulerAngles();
    x = euler.x;
    y = euler.y;
}

void PlayerCamera::SetPositionByStartPos(const engine::Transform& startPos) {
    // The start place is the target just long enough for the orbit code to place the camera, and
    // SetTarget is bypassed so no trails move. The cast is needed because target_ holds a
    // non-const node. With target_ empty again, the orbit and scenery steps of LateUpdate return
    // early and leave the height to the sinking.
    target_ = const_cast<engine::Transform*>(&startPos);
    SetRotationByTank(startPos);
    UpdateCameraPositionByUserControll();
    target_ = {};
    engine::Transform& own = GetTransform();
    own.SetPosition(own.Position() + engine::Vector3::up() * startRaise);
    startPosY = startPos.Position().y;
    isMovingDownToStartPos = true;
}

// Only the followed vehicle leaves ground tracks.
void PlayerCamera::MoveTankTrackTrailsToNewTarget(engine::Transform* oldNode, engine::Transform* newNode) {
    if (!TrackTrailRenderer::IsActive()) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The old vehicle is switched off before the new one is switched on: if both nodes belong to
    // one vehicle, its trails end up on. A null node, as with the first target, just skips its
    // half.
    if (engine::Transform* oldRoot = oldNode ? gm->ResolveTankTransformByChild(oldNode) : nullptr)
        for (TrackTrail* trail : oldRoot->GetGameObject().GetComponentsInChildren<TrackTrail>(true)) {
            trail->Active(false);
            if (TrackTrailRenderer* renderer = TrackTrailRenderer::Instance()) renderer->RemoveTrackTrail(trail->Owner());
        }
    if (engine::Transform* newRoot = newNode ? gm->ResolveTankTransformByChild(newNode) : nullptr)
        for (TrackTrail* trail : newRoot->GetGameObject().GetComponentsInChildren<TrackTrail>(true)) trail->Active(true);
}

void PlayerCamera::MoveCameraToNextLiveTank() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const std::vector<VehicleController*> list = gm->GetMyTankAndAllLiveFriends();
    if (list.empty()) return;
    // The index keeps growing and the remainder wraps it: with three vehicles, index 4 gives entry
    // 1. The list is fetched anew on each call, so a vehicle lost in between shifts which one
    // comes next.
    ++nextCameraTankIndex;
    VehicleController* next = list[static_cast<std::size_t>(nextCameraTankIndex) % list.size()];
    gm->SetCameraTargetToTankKeepAngle(next);
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->SetupSpectatedTankInfo(next);
}

// ---- Per frame ----

// Under full auto-aim a touch on the camera's side of the screen hands the camera back to the player.
void PlayerCamera::Update() {
    if (PropertiesManager::AutomaticGunSight() != 2) return;
    if (AppManager::UseKeyboardAndMouse()) {
        if (engine::Input::GetMouseButtonDown(0)) {
            const engine::Vector3 pointer = engine::Input::MousePosition();
            ResolveCancellingPoint({pointer.x, pointer.y});
        }
        return;
    }
    for (const engine::Touch& touch : engine::Input::Touches())
        if (touch.phase == engine::TouchPhase::Began) ResolveCancellingPoint(touch.position);
}

void PlayerCamera::ResolveCancellingPoint(engine::Vector2 point) {
    RefreshNotTouchRect();
    for (const engine::Rect& rect : notTouchRect)
        if (rect.Contains(point)) return;
    DisableIsAutoAim();
}

void PlayerCamera::DisableIsAutoAim() {
    isAutoAim_ = false;
    StartRoutine(ForgetAutoAimTargetSoon());
}

engine::Routine PlayerCamera::ForgetAutoAimTargetSoon() {
    co_await engine::WaitSeconds(1);
    // Auto-aim may have been switched on again during the wait; its target must then stay.
    if (!isAutoAim_) selectedAutoAimTank_ = {};
}

void PlayerCamera::RestartAutoaim() {
    // Unlike DisableIsAutoAim, this drops the target at once.
    isAutoAim_ = false;
    selectedAutoAimTank_ = {};
}

// The order of the steps matters. The distance glides first because Place uses it, the swing then
// overrides the placed pose, and the scenery test comes after both, so it works from the position
// the camera really has in this frame.
void PlayerCamera::LateUpdate() {
    const float dt = engine::Time::DeltaTime();
    engine::Transform& own = GetTransform();
    if (isMovingDownToStartPos) {
        if (own.Position().y < startPosY)
            isMovingDownToStartPos = false;
        else
            own.SetPosition(own.Position() + engine::Vector3::down() * (startSinkSpeed * dt));
    }
    // The share of the gap handed to Lerp follows the frame time: 0.02 seconds at rate 8 gives
    // 0.16.
    if (_targetDistance != _correctTargetDistance)
        _targetDistance = MathUtils::Lerp(_targetDistance, _correctTargetDistance, dt * distanceGlideRate, targetLerpPrecision);
    UpdateCameraPositionByUserControll();
    // The swing moves its own node and the camera borrows that pose. As x and y are untouched, the
    // next orbit placement after the swing returns to the player's view.
    if (swingCameraHitAnim && swingCameraHitAnim->IsPlaying()) {
        const engine::Transform& node = swingCameraHitAnim->GetTransform();
        own.SetPositionAndRotation(node.Position(), node.Rotation());
    }
    MoveCameraOnCollision();
    RestIndicator(hitIndicator.Get(), last_hit_time);
    RestIndicator(ricoIndicator.Get(), last_rico_time);
    // Zero means that no glide is pending. Within 0.1 degree the goal is taken exactly and
    // cleared, which leaves the field of view alone until the next request.
    if (targetFieldOfView > 0)
        if (engine::Camera* cam = OwnCamera()) {
            if (engine::Mathf::Abs(cam->fieldOfView - targetFieldOfView) > 0.1f) {
                cam->fieldOfView = MathUtils::Lerp(cam->fieldOfView, targetFieldOfView, dt * fieldOfViewGlideRate);
            } else {
                cam->fieldOfView = targetFieldOfView;
                targetFieldOfView = 0;
            }
        }
}

// ---- Orbit ----

void PlayerCamera::UpdateCameraPositionByUserControll() {
    // Under auto-aim the aiming search places the camera. Once the own vehicle is destroyed the
    // player steers again, even if the flag is still set.
    if (!target_ || (isAutoAim_ && !MyTankIsDestroyed())) return;
    float h = 0, v = 0;
    if (AppManager::UseKeyboardAndMouse()) {
        h = engine::Input::GetAxis("Mouse X");
        v = engine::Input::GetAxis("Mouse Y");
    } else {
        JoyController* pad = joyController();
        if (!pad) {
            HVDebug::LogWarning("joyController is null");
            return;
        }
        const engine::Vector2 motion = pad->GetAndNullPosition();
        h = motion.x;
        v = motion.y;
    }
    if (Blaster::IsConnected()) {
        // Lines the device up with the vehicle once. If the device reads yaw 100 while the vehicle
        // faces 30, the correction is 70, and the orbit yaw below starts at 100 - 70 = 30. Until
        // the own vehicle exists nothing is placed and the next call tries again.
        if (IsFirstInputFromBlaster) {
            GameManager* gm = GameManager::Instance();
            VehicleController* mine = gm ? gm->GetMyTankController() : nullptr;
            if (!mine) return;
            IsFirstInputFromBlaster = false;
            const float vehicleYaw = mine->GetTransform().EulerAngles().y;
            correctionBlasterAngleX = Blaster::Yaw() - vehicleYaw;
            HVDebug::LogError("Correction " + TextForms::Float(correctionBlasterAngleX) + " " +
                              TextForms::Float(Blaster::Yaw()) + " " + TextForms::Float(vehicleYaw));
        }
        // The device gives absolute angles, so they replace x and y instead of adding to them.
        // With the default 12, a pitch of 10 gives 22 in the normal view and 7 in the sniper view,
        // where 15 is taken off.
        x = Blaster::Pitch() + correctionBlasterAngleY - sniperAngleForBlaster;
        y = Blaster::Yaw() - correctionBlasterAngleX;
    } else {
        if (h != 0 || v != 0) {
            frameToJoyIsZero = 0;
            isManualAim_ = true;
        } else if (++frameToJoyIsZero > 3) {
            isManualAim_ = false;
        }
        y += h * rotationSpeedY * rotationSpeedFactor;
        x -= v * rotationSpeedX * rotationSpeedFactor;
    }
    Place();
}

// Needs a target: target_ is used unchecked here, and the callers test it first. Pitch is limited
// to angleMin and angleMax, while yaw turns freely. The camera backs off along its own viewing
// axis, so it faces the target: at angles 0 and distance 7 it stands at the target plus (0, 0,
// -7).
void PlayerCamera::Place() {
    x = MathUtils::ClampAngle(x, angleMin, angleMax);
    const engine::Quaternion rotation = engine::Quaternion::Euler(x, y, 0);
    engine::Transform& own = GetTransform();
    own.SetRotation(rotation);
    own.SetPosition(target_->Position() + rotation * engine::Vector3(0, 0, -_targetDistance));
}

void PlayerCamera::UpdateCameraPositionByAutoAim(float axisX, float axisY) {
    if (!target_) return;
    // The axes arrive as degrees and are scaled by rotationSpeedFactor alone: 4 in a sniper view
    // with factor 0.25 turns the camera by 1 degree. The user's rotation speeds play no part.
    y += rotationSpeedFactor * axisX;
    x -= rotationSpeedFactor * axisY;
    Place();
}

void PlayerCamera::UpdateCameraPositionBySemiAim(float axisY) {
    if (!target_) return;
    // Just the horizontal part of the player's input is read; the vertical part is left out in
    // favour of axisY.
    float h = 0;
    if (AppManager::UseKeyboardAndMouse()) {
        h = engine::Input::GetAxis("Mouse X");
    } else {
        JoyController* pad = joyController();
        if (!pad) {
            HVDebug::LogWarning("joyController is null");
            return;
        }
        h = pad->GetAndNullPosition().x;
    }
    if (Blaster::IsConnected()) {
        x = Blaster::Pitch();
        y = Blaster::Yaw();
    } else {
        y += h * rotationSpeedX * rotationSpeedFactor;
        x -= axisY * rotationSpeedFactor;
    }
    Place();
}

// The camera must never sit inside scenery: it jumps in before a wall and glides back out after it.
void PlayerCamera::MoveCameraOnCollision() {
    if (!target_) return;
    const engine::Vector3 from = target_->Position();
    const engine::Vector3 toCamera = GetTransform().Position() - from;
    engine::RaycastHit hit;
    // A camera exactly on the target gives no direction to cast along. The cast covers the whole
    // wished distance, not the current one, so a wall is noticed before the camera glides back out
    // into it.
    if (toCamera.SqrMagnitude() > 0 &&
        engine::Physics::SphereCast(from, pullInRadius, toCamera.Normalized(), hit, optimalDistance, ~ignoreLayers,
                                    engine::QueryTriggerInteraction::Ignore)) {
        const float distance = engine::Mathf::Clamp(engine::Vector3::Distance(from, hit.point), minDistance, optimalDistance);
        // Setting both values skips the glide. With a wished distance of 9 and a wall 4 away the
        // distance becomes 4 at once; when the way is clear the goal returns to 9 and LateUpdate
        // glides there. The camera itself is moved by the next Place.
        _targetDistance = _correctTargetDistance = distance;
    } else if (_targetDistance != optimalDistance) {
        _correctTargetDistance = optimalDistance;
    }
}

// ---- Distance ----

void PlayerCamera::ZoomIn() {
    const float k = TierKoeficient();
    // Walking from the largest step down finds the nearest one below the current distance: with
    // factor 1, 7 becomes 5. At the closest step nothing matches and the distance stays.
    for (auto step = stepZoomOptimalDistance.rbegin(); step != stepZoomOptimalDistance.rend(); ++step)
        if (optimalDistance > *step * k) return ChangeAndSaveNewCameraDistance(*step * k);
}

void PlayerCamera::ZoomOut() {
    const float k = TierKoeficient();
    // The mirror of ZoomIn: the first larger step is taken, so 7 becomes 9, and at the farthest
    // step nothing changes.
    for (float step : stepZoomOptimalDistance)
        if (optimalDistance < step * k) return ChangeAndSaveNewCameraDistance(step * k);
}

void PlayerCamera::NextCameraPosition() {
    const float k = TierKoeficient();
    // With factor 1 repeated presses go 14, 9, 5, 2 and back to 14.
    if (optimalDistance <= stepZoomOptimalDistance.front() * k)
        ChangeAndSaveNewCameraDistance(stepZoomOptimalDistance.back() * k);
    else
        ZoomIn();
}

// The profile keeps the distance before the tier factor, so another vehicle's factor applies to it.
void PlayerCamera::ChangeAndSaveNewCameraDistance(float distance) {
    optimalDistance = distance;
    _correctTargetDistance = distance;
    // A distance of 11.25 under a factor of 1.25 is saved as 9, and Start multiplies it by the
    // factor again. _targetDistance is not set here, so the view glides to the new step.
    PropertiesManager::CameraDistance(distance / TierKoeficient());
}

// Glides to the value without saving it in the profile.
void PlayerCamera::ChangeOptimalDistance(float value) { optimalDistance = _correctTargetDistance = value; }

void PlayerCamera::SetTargetDistance() {
    _targetDistance = _correctTargetDistance = PropertiesManager::CameraDistance() * TierKoeficient();
}

// Jumps without a glide. optimalDistance stays as it was, so with a target and a clear way
// MoveCameraOnCollision soon sets the glide back toward it.
void PlayerCamera::SetTargetDistanceNow(float value) { _targetDistance = _correctTargetDistance = value; }

// ---- Sniper view ----

void PlayerCamera::ActivateSniperCamera(engine::Vector3 gunSightTarget) {
    // Must be paired with DeactivateSniperCamera: a second activation in a row would save the
    // sniper distance and field of view as the ones to return to.
    savedOptimalDistance = optimalDistance;
    optimalDistance = _correctTargetDistance = 0.1f;
    engine::Camera* cam = OwnCamera();
    // During a glide its goal is saved, not the value on the way: entering at 30 while gliding
    // back to 60 keeps 60.
    savedFieldOfView = targetFieldOfView > 0 ? targetFieldOfView : (cam ? cam->fieldOfView : 0);
    targetFieldOfView = sniperFieldOfView;
    rotationSpeedFactor = sniperRotationSpeedFactor;
    const float x0 = x;
    UpdateCameraPositionByUserControll();
    LookAtAndTakeAngles(gunSightTarget);
    // Remembers how far the pitch moved on entering, so that leaving can take it back: from 10 to
    // 14 gives 4, which DeactivateSniperCamera subtracts after looking at its own point.
    deltaX = x - x0;
    ResolveIndicators();
    if (hitIndicator) {
        savedHitIndicatorLocalScale = hitIndicator->GetTransform().LocalScale();
        hitIndicator->GetTransform().SetLocalScale(savedHitIndicatorLocalScale);
    }
    if (ricoIndicator) {
        savedRicoIndicatorLocalScale = ricoIndicator->GetTransform().LocalScale();
        ricoIndicator->GetTransform().SetLocalScale(savedRicoIndicatorLocalScale);
    }
}

void PlayerCamera::DeactivateSniperCamera(engine::Vector3 gunSightTarget) {
    optimalDistance = _correctTargetDistance = savedOptimalDistance;
    targetFieldOfView = savedFieldOfView;
    rotationSpeedFactor = 1;
    LookAtAndTakeAngles(gunSightTarget);
    // The corrected pitch shows with the next Place; the rotation set by the look above still
    // lacks it.
    x -= deltaX;
    if (hitIndicator) hitIndicator->GetTransform().SetLocalScale(savedHitIndicatorLocalScale);
    if (ricoIndicator) ricoIndicator->GetTransform().SetLocalScale(savedRicoIndicatorLocalScale);
}

// In the sniper view the device's pitch is taken lower, so the sight stays on what the player points at.
void PlayerCamera::ActivateSniperCameraForBlaster(engine::Vector3 gunSightTarget) {
    // Set before the call, because the orbit update inside it already reads this angle.
    sniperAngleForBlaster = 15;
    ActivateSniperCamera(gunSightTarget);
}

void PlayerCamera::DeactivateSniperCameraForBlaster(engine::Vector3 gunSightTarget) {
    sniperAngleForBlaster = 0;
    DeactivateSniperCamera(gunSightTarget);
}

void PlayerCamera::KeepSniperLookAtSamePointAsStandardSight(engine::Vector3 point) { LookAtAndTakeAngles(point); }

// Turns the camera to the point and reads the angles back, so that the next Place keeps this view
// instead of returning to the old one. A pitch reported as 350 becomes -10, which lies within the
// default limits of -50 to 60.
void PlayerCamera::LookAtAndTakeAngles(engine::Vector3 point) {
    engine::Transform& own = GetTransform();
    own.LookAt(point);
    const engine::Vector3 euler = own.LocalEulerAngles();
    x = CorrectEulerAngle(euler.x);
    y = CorrectEulerAngle(euler.y);
}

// ---- Hit indicators ----

void PlayerCamera::PlaySwingCameraHitAnim() {
    if (swingCameraHitAnim) swingCameraHitAnim->Play();
}

void PlayerCamera::ShowHitIndicator(engine::Vector3 shooterPosition) {
    ResolveIndicators();
    ShowIndicator(hitIndicator.Get(), shooterPosition);
    last_hit_time = engine::Time::TimeSinceStart();
}

void PlayerCamera::ShowRicoIndicator(engine::Vector3 shooterPosition) {
    ResolveIndicators();
    ShowIndicator(ricoIndicator.Get(), shooterPosition);
    last_rico_time = engine::Time::TimeSinceStart();
}

// The HUD may be built after the camera wakes; the indicators are taken from it once it exists.
void PlayerCamera::ResolveIndicators() {
    // Once both indicators are known the HUD is not asked again; until then just the missing one
    // is filled in.
    GameGuiManager* gui = hitIndicator && ricoIndicator ? nullptr : GameGuiManager::Instance();
    if (!gui) return;
    if (!hitIndicator) hitIndicator = gui->HitIndicator;
    if (!ricoIndicator) ricoIndicator = gui->RicoIndicator;
}

void PlayerCamera::ShowIndicator(engine::SceneObject* indicator, engine::Vector3 shooterPosition) {
    if (!indicator) return;
    const engine::Transform& cam = GetTransform();
    engine::Vector3 forward = cam.Forward();
    engine::Vector3 toShooter = shooterPosition - cam.Position();
    // Heights are dropped so that the angle is measured on the ground: a shooter on a hill
    // straight ahead still gives 0. Angle has no sign, so the side is found separately: 90 degrees
    // to the right becomes -90, to the left stays 90.
    forward.y = 0;
    toShooter.y = 0;
    float angle = engine::Vector3::Angle(forward, toShooter);
    // The indicator turns about the screen's normal: a shooter on the right is a clockwise turn.
    if (cam.InverseTransformPoint(shooterPosition).x > 0) angle = -angle;
    indicator->GetTransform().SetLocalEulerAngles({0, 0, angle});
    if (auto* animator = indicator->GetComponent<engine::Animator>()) {
        animator->SetInteger(IndicatorStateName, State);
        animator->SetInteger(IndicatorStateName, Fade);
    }
}

void PlayerCamera::RestIndicator(engine::SceneObject* indicator, float shownAt) {
    // Shown at second 10 with a delay of 0.55, the indicator goes back to its resting state from
    // 10.55 on. A newer hit moves the time forward and so keeps it up longer.
    if (!indicator || engine::Time::TimeSinceStart() < shownAt + animation_delay) return;
    if (auto* animator = indicator->GetComponent<engine::Animator>()) animator->SetInteger(IndicatorStateName, State);
}

} // namespace zv
