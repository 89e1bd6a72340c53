#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace zv::engine {
class Camera;
}

namespace zv {

// A camera joint that follows a placement and keeps its camera clear of the ground.
class CameraControler : public engine::Component {
public:
    static constexpr float minCameraDistanceDown = 0.4f;
    static constexpr const char* TerrainLayer = "terrain";

    engine::Ref<engine::Transform> mainCameraJoint;
    float cameraDistancY = 0;
    float cameraDistancZ = 0;
    engine::Ref<engine::Camera> camera3D;
    float rotationX = 0;
    float rotationY = 0;

    void Start() override;
    void SetRotation(float x, float y) {
        rotationX = x;
        rotationY = y;
    }
    void SetPosition(const engine::Transform& position);
    void SetZoom(float) {}
};

} // namespace zv
