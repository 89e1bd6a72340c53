#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {
class SceneObject;
}

namespace zv {

// A cart that rolls along its track from start to end, once or in a loop with a pause between runs.
class Cart : public engine::Component {
public:
    // Within this distance of the end the run is over.
    static constexpr float ArrivalDistance = 5;

    float timeToStart = 0;
    float speed = 1;
    bool loop = false;
    float timeBetweenLoops = 0;
    engine::Vector3 startPosition;
    engine::Vector3 endPosition;
    // Shown while the cart runs.
    engine::Ref<engine::SceneObject> cargo;

    float startTime = 0;
    engine::Vector3 vectorForward;
    float timeDelay = 0;
    bool stop = false;

    void Start() override;
    void Update() override;
};

} // namespace zv
