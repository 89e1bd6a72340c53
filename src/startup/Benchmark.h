#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace zv {

// Performance runs: walks its vehicle round a closed path of points, setting the heading directly.
// `steer` and `accel` are outputs that nothing reads.
class Benchmark : public engine::Component {
public:
    std::vector<engine::Vector3> points;
    bool enable = false;
    bool loop = false;
    int numberLoops = 0;
    bool fire = false;
    float fireDelay = 0;

    float steer = 0;
    float accel = 0;
    bool rotateToNextPosition = false;
    int index = 0;
    int actualLoop = 1;
    std::vector<engine::Vector2> pointsVector2;
    float fireTime = 0;

    void Start() override;
    void Update() override;

    void RotateToNextPosition();
    static float AngleTo360(float a);
};

} // namespace zv
