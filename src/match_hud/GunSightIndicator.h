#pragma once

#include "engine/Component.h"

namespace zv {

// The HUD's stretching reticle. Its drawing and stretching come with the match HUD; here is what
// the weapons and the launcher hand it and read back.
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

    float reticleSizeForFire = 1;
    float actualAspect = 0;
    Dimensions dimensions;
    int dimensionCalls = 0;
    bool isFiring = false;
    bool isTargetColor = false;
};

} // namespace zv
