#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/OptimBehaviour.h"
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace zv::engine {
class Animation;
class Camera;
class SceneObject;
}

namespace zv {

class JoyController;
class VehicleController;

// The match camera: an orbit around its target at a gliding distance, pulled in before scenery.
// The own vehicle aims along the camera's gun-sight ray, so turning the camera aims the turret.
// `x` is the orbit pitch (kept in [0, 360)), `y` the orbit yaw, in degrees.
class PlayerCamera : public OptimBehaviour {
public:
    // Template data: distance factors per vehicle tier 1 to 10.
    float Tier1Koeficient = 1, Tier2Koeficient = 1, Tier3Koeficient = 1, Tier4Koeficient = 1, Tier5Koeficient = 1;
    float Tier6Koeficient = 1, Tier7Koeficient = 1, Tier8Koeficient = 1, Tier9Koeficient = 1, Tier10Koeficient = 1;

    float angleMin = -50;
    float angleMax = 60;
    float optimalDistance = 7;
    float savedOptimalDistance = 0;
    static constexpr float targetLerpPrecision = 0.01f;
    float correctionBlasterAngleY = 12;
    float correctionBlasterAngleX = 0;
    static constexpr std::array<float, 4> stepZoomOptimalDistance{2, 5, 9, 14};
    float sniperFieldOfView = 16;
    float savedFieldOfView = 0;
    float sniperRotationSpeedFactor = 1;
    float minDistance = 0.01f;
    engine::Ref<engine::Animation> swingCameraHitAnim;
    engine::Ref<engine::SceneObject> hitIndicator;
    engine::Ref<engine::SceneObject> ricoIndicator;
    engine::Vector3 savedHitIndicatorLocalScale;
    engine::Vector3 savedRicoIndicatorLocalScale;
    float rotationSpeedY = 0;
    float rotationSpeedX = 0;
    float rotationSpeedFactor = 1;
    float y = 0;
    float x = 0;
    int ignoreLayers = 0;
    bool isMovingDownToStartPos = false;
    float startPosY = 0;
    std::string IndicatorStateName = "state";
    int Fade = 1;
    int State = 0;
    float animation_delay = 0.55f;
    float last_rico_time = 0;
    float last_hit_time = 0;
    // Screen areas where a touch leaves full auto-aim on: the left half, the fire button, the sniper bar.
    std::array<engine::Rect, 3> notTouchRect{};
    float targetFieldOfView = 0;
    std::int32_t frameToJoyIsZero = 0;
    bool IsFirstInputFromBlaster = true;
    float deltaX = 0;
    float sniperAngleForBlaster = 0;
    std::int32_t nextCameraTankIndex = 0;

    // The aiming search's results; the aiming work reads and writes them.
    VehicleController* SelectedAutoAimTank() const { return selectedAutoAimTank_.Get(); }
    void SelectedAutoAimTank(VehicleController* value);
    VehicleController* SelectedAssistedAimTank() const { return selectedAssistedAimTank_.Get(); }
    void SelectedAssistedAimTank(VehicleController* value);
    VehicleController* NearestTank() const { return nearestTank_.Get(); }
    void NearestTank(VehicleController* value);
    VehicleController* NearestTankToOTM() const { return nearestTankToOTM_.Get(); }
    void NearestTankToOTM(VehicleController* value);
    // The vehicle whose health bar the HUD shows.
    VehicleController* TankToHealtProgressbar() const { return tankToHealtProgressbar_.Get(); }
    void TankToHealtProgressbar(VehicleController* value);
    bool IsAutoAim() const { return isAutoAim_; }
    void IsAutoAim(bool value) { isAutoAim_ = value; }
    // The player turned the camera within the last few frames.
    bool IsManualAim() const { return isManualAim_; }
    engine::Transform* Target() const { return target_.Get(); }
    void Target(engine::Transform* value) { target_ = value; }
    float TargetDistance() const { return _targetDistance; }
    // Sets where the distance glides to.
    void TargetDistance(float value) { _correctTargetDistance = value; }
    float CorrectTargetDistance() const { return _correctTargetDistance; }

    // Follows the node; the ground-track trails move to its vehicle.
    void SetTarget(engine::Transform* node);
    // Takes the orbit angles from the node's own rotation, so the camera looks the way it faces.
    void SetRotationByTank(const engine::Transform& vehicleTransform);
    // Before the own vehicle exists: placed behind the start place, 10 units up, and sinking back.
    void SetPositionByStartPos(const engine::Transform& startPos);
    void ApplyUserSettings();
    void SetSniperFieldOfView(float angle) { sniperFieldOfView = angle; }
    // The tier factor of the selected vehicle; 1 outside tiers 1 to 10.
    float TierKoeficient() const;

    void ZoomIn();
    void ZoomOut();
    // The camera button: from the closest step to the farthest, else one step in.
    void NextCameraPosition();
    void ChangeOptimalDistance(float value);
    void SetTargetDistance();
    void SetTargetDistanceNow(float value);
    void SetFieldOfView(float angle) { targetFieldOfView = angle; }

    void ActivateSniperCamera(engine::Vector3 gunSightTarget);
    void DeactivateSniperCamera(engine::Vector3 gunSightTarget);
    void ActivateSniperCameraForBlaster(engine::Vector3 gunSightTarget);
    void DeactivateSniperCameraForBlaster(engine::Vector3 gunSightTarget);
    void KeepSniperLookAtSamePointAsStandardSight(engine::Vector3 point);

    // Follows the next of the own and the live friendly vehicles, keeping the angles.
    void MoveCameraToNextLiveTank();

    // A hit on the own vehicle: the swing plays once; each indicator turns toward the shooter
    // (0 straight ahead, positive to the left) and plays until `animation_delay` has passed.
    void PlaySwingCameraHitAnim();
    void ShowHitIndicator(engine::Vector3 shooterPosition);
    void ShowRicoIndicator(engine::Vector3 shooterPosition);

    // The aiming search's turns: full auto-aim turns both axes, semi aim the pitch while the
    // player keeps the yaw.
    void UpdateCameraPositionByAutoAim(float axisX, float axisY);
    void UpdateCameraPositionBySemiAim(float axisY);
    void RestartAutoaim();
    // As a cancelling touch: auto-aim off, and its target dropped a second later unless it is back.
    void DisableIsAutoAim();
    static float CorrectEulerAngle(float angle) { return angle > 180 ? angle - 360 : angle; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    JoyController* joyController();
    engine::Camera* OwnCamera() const;
    void UpdateCameraPositionByUserControll();
    void Place();
    void MoveCameraOnCollision();
    void ChangeAndSaveNewCameraDistance(float distance);
    void ResolveIndicators();
    void ShowIndicator(engine::SceneObject* indicator, engine::Vector3 shooterPosition);
    void RestIndicator(engine::SceneObject* indicator, float shownAt);
    void LookAtAndTakeAngles(engine::Vector3 point);
    void ResolveCancellingPoint(engine::Vector2 point);
    void RefreshNotTouchRect();
    void MoveTankTrackTrailsToNewTarget(engine::Transform* oldNode, engine::Transform* newNode);
    engine::Routine ForgetAutoAimTargetSoon();

    float _targetDistance = 0;
    float _correctTargetDistance = 0;
    engine::Ref<JoyController> _joyCtrl;
    engine::Ref<VehicleController> selectedAutoAimTank_;
    engine::Ref<VehicleController> selectedAssistedAimTank_;
    engine::Ref<VehicleController> nearestTank_;
    engine::Ref<VehicleController> nearestTankToOTM_;
    engine::Ref<VehicleController> tankToHealtProgressbar_;
    bool isAutoAim_ = false;
    bool isManualAim_ = false;
    engine::Ref<engine::Transform> target_;
};

} // namespace zv
