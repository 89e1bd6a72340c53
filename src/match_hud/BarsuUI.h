#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// A bar that fills in whole steps (the vehicle stats of the menu's information panel). The scene
// sets the picture, the step count and the move time; a template may leave either unset.
class BarsuUI : public engine::Component {
public:
    static constexpr int numberOfPartsInSec = 10;

    engine::Ref<engine::Image> slider;
    float moveTime = 0;  // seconds of the timed fill
    int steps = 0;
    float stepBar = 0;   // 1 / steps; 0 while there are no steps
    // Start and size the timed fill; only the scene sets them.
    bool updateValue = false;
    float deltaMove = 0;
    float deltaTime = 0;   // seconds between two growth steps of the timed fill
    float startTime = 0;
    float actualTime = 0;

    // Shows v rounded to the nearest whole step (halves to the even step); without steps, v itself.
    void SetValue(float v);

    void Awake() override;
    void Start() override;
    void Update() override;
};

} // namespace zv
