#pragma once

#include <string>

namespace zv {

// A vehicle's rating (VR) from its tier, its era and the upgrade levels bought for it, as the store
// holds them when it is made. Every value is kept to one decimal, halves to even.
class TankVR {
public:
    static constexpr float VrIncrementPerUpgrade = 0.1f;

    explicit TankVR(int tankId);

    float MinVR() const { return minVR; }
    void MinVR(float value);
    float MaxVR() const { return maxVR; }
    void MaxVR(float value);
    float CurrentVR() const { return currentVR; }
    void CurrentVR(float value);

    // The rating a booster needs before it unlocks: its share of the way from the lowest to the
    // highest rating. Both booster generations carry the share as `VRcoefToUnlock`.
    template <class AnyBooster>
    float GetBoosterLockVR(const AnyBooster& booster) const {
        return GetLockVR(booster.VRcoefToUnlock());
    }
    float GetLockVR(float vrCoefToUnlock) const;

    // One decimal always, as the garage shows it: "3.0", not "3".
    static std::string ToUiNumber(float vr);
    // Not rounded: callers round once they have added everything.
    static float CalcVR(float vr, int upgradesDone);

    float minVR = 0;
    float maxVR = 0;
    float currentVR = 0;
};

} // namespace zv
