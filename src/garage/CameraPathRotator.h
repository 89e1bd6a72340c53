#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class Camera;
}
namespace zv::platform {
class CameraPathAnimator;
}

namespace zv {

// The showroom's orbit: moves the showroom path, and the camera riding it, on a sphere around
// the path's orientation target. Left alone it turns by itself; drags, flings and pinches turn
// and zoom it.
class CameraPathRotator : public engine::Component {
public:
    engine::Ref<platform::CameraPathAnimator> orbitPath;
    // Field of view bounds, degrees.
    float minDistance = 2;
    float maxDistance = 80;
    float deltaDistance = 1;
    float timeToStartRotate = 4;
    float timeToRoll = 1;
    engine::Ref<engine::Camera> mainCamera;
    // Frames per timeToRoll seconds, measured once; 0 until then.
    int fps = 0;
    float fpsTime = 0;
    float radius = 0;
    float angle = 0;
    float valueVertical = 0;
    float radius3 = 0;
    float time = 0;
    float countRollVertical = 0;
    float countRollHorizontal = 0;
    float countZoomRoll = 0;
    int frameToStopRoll = 0;
    int frameToStopZoom = 0;
    float horizontalAgleToPoint = 0;
    float verticalAgleToPoint = 0;
    float distancValueToPoint = 0;
    float minZoomDistance = 6;
    float maxZoomDistance = 12;

    void Start() override;
    void Update() override;

    // Takes the orbit from where the path stands now.
    void Setup();
    void RotateOfAngleHorizontal(float deltaAngle);
    void RotateOfAngleVertical(float deltaValueVertical);
    void DistanceOfMeter(float deltaZoom);
    void Roll(int vertical, int horizontal, float time);
    void Zoom(int distancZoom);
    // The automatic orbit pauses for timeToStartRotate seconds.
    void StopRotate();
    // The automatic orbit runs at once.
    void StartRotate() {
        time = 0;
        touched_ = false;
    }

    float HorizontalAgleToPoint() const { return horizontalAgleToPoint; }
    void HorizontalAgleToPoint(float v) { horizontalAgleToPoint = v; }
    float VerticalAgleToPoint() const { return verticalAgleToPoint; }
    void VerticalAgleToPoint(float v) { verticalAgleToPoint = v; }
    float DistancValueToPoint() const { return distancValueToPoint; }
    void DistancValueToPoint(float v) { distancValueToPoint = v; }

private:
    engine::Transform* Centre() const;
    // Until the first touch the orbit runs, however early in the process that is.
    bool touched_ = false;
};

} // namespace zv
