#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {
class Animator;
class Image;
}

namespace zv {

class VehicleController;

// The HUD's active reticle for a fast target: sized from the target's projected aiming box, and
// spinning in its active colour while the launcher says the shot leads the target. Its image is the
// first child; the animator on the object itself shows and hides it by the integer "state".
class AssistedAimingActiveIndicator : public engine::Component {
public:
    void Activate();
    void Deactivate();
    void UpdatePosition(engine::Vector3 point);
    // The distance is the caller's; the size comes from the target's box on screen.
    void UpdateSize(float distance, VehicleController* vehicle);
    void StartAnimation();
    void StopAnimation();
    void Update() override;
    bool IsShown() const { return active; }

    float RotateSpeed = 10;
    engine::Color DefaultColor = engine::Color::white();
    engine::Color ActiveColor = engine::Color::white();
    engine::Ref<engine::Image> gunsight;
    bool IsRotating = false;
    bool active = false;
    engine::Ref<engine::Animator> animator;
    std::string state_name = "state";
    int play = 1;
    int stop = 0;

private:
    bool FirstUse();
    bool Used() const;
    bool isFirstUseDone = false;
};

} // namespace zv
