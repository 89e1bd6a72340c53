#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv {

class CameraPathRotator;

// The showroom's gesture reader: one finger drags the orbit and flings it on release, two
// fingers pinch the field of view.
class ShowRoomZoom : public engine::Component {
public:
    static constexpr const char* ObjectName = "ShowroomPanel";
    static ShowRoomZoom* Instance();

    // Tuning values kept for the scene; the gestures do not read them.
    float sensitivity = 3;
    float distanceDelta = 0.3f;
    float horizontalDelta = 0.15f;
    float verticalDelta = 0.18f;
    float minZoomDistance = 6;
    float maxZoomDistance = 12;
    engine::Ref<CameraPathRotator> showRoomRotator;
    int touchID = -1;
    int touchID1 = -1;
    engine::Vector2 startTouch;
    engine::Vector2 startTouch1;
    engine::Vector2 endTouch;
    engine::Vector2 endTouch1;
    int screenX = 0;
    int screenY = 0;
    bool roll = false;
    bool zoom = false;
    float countTime = 0;
    // The last five positions, newest first.
    std::array<engine::Vector2, 5> vectorForRoll{};
    std::array<engine::Vector2, 5> vectorForRoll1{};
    float horizontalAgleToPoint = 0;
    float verticalAgleToPoint = 0;
    float distancValueToPoint = 0;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void ShowRoomRotateOfAngleHorizontal(float deltaAngle);
    void ShowRoomRotateOfAngleVertical(float valueVertical);
    void ShowRoomDistanceOfMeter(float deltaDistance);
    void ShowRoomRoll(int vertical, int horizontal, float time);
    void ShowRoomZoomRoll(int distancZoom);
    void RotateVectorForRoll(float x, float y);
    void RotateVectorForRoll1(float x, float y);
    void ClearVectorForRoll() { vectorForRoll.fill({}); }
    void ClearVectorForRoll1() { vectorForRoll1.fill({}); }
};

} // namespace zv
