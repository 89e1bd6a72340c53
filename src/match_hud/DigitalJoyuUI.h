#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// The driving joystick of the control panel. It keeps no finger: every frame it reads the whole
// touch list and the first touch inside its ring that gives a direction sets both axes, in eight
// directions or proportionally as the player's joystick type says.
class DigitalJoyuUI : public engine::Component {
public:
    engine::Ref<engine::Image> spriteJoy;
    // The knob; optional.
    engine::Ref<engine::RectTransform> CenterJoy;
    float maxDistanceCoef = 0;
    float minDistanceCoef = 0;
    engine::Vector2 joyCenter;
    float maxDistance = 0;
    float minDistance = 0;
    float sqrMaxDistance = 0;
    float sqrMinDistance = 0;
    float tan22_5 = 0;
    float tan67_5 = 0;

    float axisVertical() const { return _axisVertical; }
    void axisVertical(float value) { _axisVertical = value; }
    float axisHorizontal() const { return _axisHorizontal; }
    void axisHorizontal(float value) { _axisHorizontal = value; }

    // Measures the ring from the image where it now stands on the screen.
    void Setup();
    void SetSteerToZero() { _axisHorizontal = 0; }
    void SetAccelToZero() { _axisVertical = 0; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void PlaceKnob(engine::Vector2 touch);
    void CentreKnob();

    float _axisVertical = 0;
    float _axisHorizontal = 0;
};

} // namespace zv
