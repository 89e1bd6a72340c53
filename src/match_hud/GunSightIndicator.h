#pragma once

#include "engine/Component.h"

namespace zv {

// The HUD's stretching reticle. Its drawing and stretching come with the gun sight; here is what
// the weapons, the launcher and the HUD hand it, kept so that what they ask is visible.
class GunSightIndicator : public engine::Component {
public:
    struct Dimensions {
        int barrelIndex = 0;
        float maxDimension = 0, maxDimensionSniper = 0, aspectCoef = 0, minDimension = 0, minDimensionSniper = 0;
        float minDimensionOnRobot = 0, maxDimensionOnRobot = 0, SniperModeMultiplier = 0, BurstFireDuration = 0;
        float TimeToMaxStretchInPercents = 0;
        bool IsBurstFire = false;
    };
    void SetGunSightDimesions(int barrelIndex, float maxDimension, float maxDimensionSniper, float aspectCoef,
                              float minDimension, float minDimensionSniper, float minDimensionOnRobot,
                              float maxDimensionOnRobot, float SniperModeMultiplier, float BurstFireDuration,
                              float TimeToMaxStretchInPercents, bool IsBurstFire) {
        dimensions = {barrelIndex,          maxDimension,        maxDimensionSniper, aspectCoef,
                      minDimension,         minDimensionSniper,  minDimensionOnRobot, maxDimensionOnRobot,
                      SniperModeMultiplier, BurstFireDuration,   TimeToMaxStretchInPercents, IsBurstFire};
        ++dimensionCalls;
    }
    void SetStartFire() { isFiring = true; }
    void SetStopFire() { isFiring = false; }
    void SetTargetColor() { isTargetColor = true; }
    void SetBasicColor() { isTargetColor = false; }
    bool IsTargetColor() const { return isTargetColor; }
    // The reticle's current size for a shot, and its spread factor: 0 fully contracted, 1 fully open.
    float ReticleSizeForFire() const { return reticleSizeForFire; }

    // What the HUD forwards: the fire, movement and speed parts of the spread, and the view.
    void SetFireAspect() { ++fireAspectCount; }
    void SetMaxMoveAspect() { ++maxMoveAspectCount; }
    void SetMoveAspect(float aspect) { moveAspect = aspect; }
    void SetSpeedAspect(float aspect) { speedAspect = aspect; }
    void ActivateSniper() { isSniper = true; }
    void DeactivateSniper() { isSniper = false; }
    void Show();
    void Hide();

    float reticleSizeForFire = 1;
    float actualAspect = 0;
    Dimensions dimensions;
    int dimensionCalls = 0;
    bool isFiring = false;
    bool isTargetColor = false;
    int fireAspectCount = 0;
    int maxMoveAspectCount = 0;
    float moveAspect = 0;
    float speedAspect = 0;
    bool isSniper = false;
};

} // namespace zv
