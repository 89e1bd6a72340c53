#pragma once

namespace zv {

// A vehicle's rating from its tier, era and bought upgrade levels, as stored when it is made.
class TankVR {
public:
    explicit TankVR(int tankId);

    float MinVR() const { return minVR_; }
    float MaxVR() const { return maxVR_; }
    float CurrentVR() const { return currentVR_; }

private:
    float minVR_ = 0;
    float maxVR_ = 0;
    float currentVR_ = 0;
};

} // namespace zv
