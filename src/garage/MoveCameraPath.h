/*
 * Holds the state of a timed move that one call requests and Update carries out over the following
 * frames, along with the offsets that Start takes from the scene.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv::platform {
class CameraPathAnimator;
}

namespace zv {

// Moves a whole camera path and its orientation point to new places in timed steps of 0.02 s,
// ending exactly at the targets.
class MoveCameraPath : public engine::Component {
public:
    // Has to agree with the 0.02 s step written out in Update: 50 steps of 0.02 s make one second.
    static constexpr int numberOfPartsInSec = 50;

    engine::Ref<engine::SceneObject> quad;
    engine::Ref<engine::SceneObject> tank;
    engine::Ref<engine::SceneObject> orientationCameraPathPoint;
    engine::Ref<platform::CameraPathAnimator> cameraPath;
    engine::Vector3 moveFrom;
    engine::Vector3 moveTo;
    engine::Vector3 orientationMoveFrom;
    engine::Vector3 orientationMove;
    // The change per step, not per second; zero means that no step has been worked out yet.
    engine::Vector3 deltaMove;
    engine::Vector3 deltaOrientation;
    engine::Vector3 vectorQuadToTank;
    engine::Vector3 vectorCameraToTank;
    engine::Vector3 startCameraPosition;
    float moveTime = 0;
    float deltaTime = 0;
    float startTime = 0;
    // The time up to which steps were taken; it can lag behind the engine's clock.
    float actualTime = 0;
    bool move = false;

    void Start() override;
    void Update() override;

    void MoveCameraPathObject(engine::Vector3 cameraTo, engine::Vector3 orientationTo);
    void MoveCameraPathToTank(engine::Vector3 tankPosition);
    void ReturnCameraPathToStart();
    void SetOrientationToPosition(engine::Vector3 position);
    void SetFixedOrientation(engine::Vector3 orientation);

private:
    engine::Transform* PathTransform() const;
    engine::Transform* AnimatedTransform() const;
};

} // namespace zv
