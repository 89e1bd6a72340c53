#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {
class Image;
}

namespace zv {

class VehicleController;

// The HUD's stretching reticle. Its size follows the vehicle's movement, its speed and the firing
// spread; its colour says whether the aim is on an enemy. Its fire size and spread factor feed the
// weapons' shot dispersion. Dimensions are multiples of the image's size at start.
class GunSightIndicator : public engine::Component {
public:
    // Scene data: the reticle image, and the reload ring drawn over it (may be absent).
    engine::Ref<engine::Image> sprite;
    engine::Ref<engine::Image> spriteReload;
    float reticle_size_for_fire = 70;
    engine::Color targetColor{1, 0, 0, 1};
    int actualBarrelID = -1;
    bool is_burst = false;
    float max_fire_duration = 0;
    float time_in_percent_to_max_stretch = 0;
    float start_fire_time = 0;
    float maxDimension = 1, maxDimensionOnRobot = 0.5f, maxDimensionSniper = 3;
    float minDimension = 1, minDimensionOnRobot = 0.25f, minDimensionSniper = 3;
    float sniper_multiplier = 1;
    // Per second: the rate at which the spread parts move.
    float aspectCoef = 0.5f;
    engine::Ref<VehicleController> vehicleCtrl;
    float actualAspect = 0;
    engine::Vector2 baseDimension;
    float actualSpeedAspect = 0, actualMoveAspect = 0, actualFireAspect = 0;
    float moveAspect = 0, speedAspect = 0;
    float previousActualAspect = 0;
    float actualMaxDimension = 1, actualMinDimension = 1;
    bool IsZoomed = false;
    bool on_robot = false;
    engine::Color basicColor = engine::Color::white();

    void Show();
    void Hide();
    // A weapon's reticle settings; a report from the barrel that set them last changes nothing.
    void SetGunSightDimesions(int barrelId, float max_Dimension, float max_dimension_sniper, float aspect_coef,
                              float min_Dimension, float min_Dimension_sniper, float min_on_robot, float max_on_robot,
                              float _sniper_multiplier, float _burstFireDuration, float percent_to_max_stretch,
                              bool _is_burst_fire);
    void SetBasicColor();
    void SetTargetColor();
    bool IsTargetColor() const;
    void ActivateSniper();
    void DeactivateSniper();
    void SetMoveAspect(float aspect) { moveAspect = engine::Mathf::Abs(aspect); }
    void SetSpeedAspect(float aspect) { speedAspect = engine::Mathf::Abs(aspect); }
    void SetMaxMoveAspect() { actualMoveAspect = 1; }
    void SetStartFire();
    void SetStopFire() { start_fire_time = 0; }
    // After each shot: a single shot opens the reticle fully; continuous fire opens it over a share
    // of its duration.
    void SetFireAspect();
    void SetReloadIndicator(float fill);
    float ReticleSizeForFire() const { return reticle_size_for_fire; }
    void ReticleSizeForFire(float value) { reticle_size_for_fire = value; }
    engine::Vector3 ResolveGunSightIndicatorScreenPointForRaycast() const;

    void Start() override;
    void Update() override;

private:
    void PutPairInForce();
    void Resize(float aspect);
};

} // namespace zv
