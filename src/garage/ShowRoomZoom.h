#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "garage/TouchTracking.h"

namespace zv {

class CameraPathRotator;

// The showroom's gesture reader: one finger drags the orbit and flings it on release, two
// fingers pinch the field of view.
class ShowRoomZoom : public engine::Component, public TouchTracking {
public:
    static constexpr const char* ObjectName = "ShowroomPanel";
    static ShowRoomZoom* Instance();

    engine::Ref<CameraPathRotator> showRoomRotator;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void ShowRoomRotateOfAngleHorizontal(float deltaAngle);
    void ShowRoomRotateOfAngleVertical(float valueVertical);
    void ShowRoomDistanceOfMeter(float deltaDistance);
    void ShowRoomRoll(int vertical, int horizontal, float time);
    void ShowRoomZoomRoll(int distancZoom);
};

} // namespace zv
