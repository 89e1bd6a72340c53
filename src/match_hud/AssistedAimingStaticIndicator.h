#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {
class Image;
}

namespace zv {

class VehicleController;

// The HUD's static assisted-aiming reticle: a spinning square over the marked vehicle, sized by the
// target's aiming box and its distance. Its image is the first child; the object itself stays active
// so that its per-frame work runs while the image is hidden.
class AssistedAimingStaticIndicator : public engine::Component {
public:
    static constexpr float SIZE_COEF = 900;

    void Activate();
    void Deactivate();
    // Moves the reticle to the world point's screen position.
    void UpdatePosition(engine::Vector3 point);
    void UpdateSize(VehicleController* vehicle);
    void Update() override;
    bool IsShown() const { return active; }

    engine::Ref<engine::Image> gunsight;
    bool active = false;
    bool isSetMatchMakking = false;
    bool isVeteranLegue = false;

private:
    // The first use needs the scene's settings, so it is tried every frame until they exist.
    bool FirstUse();
    bool isFirstUseDone = false;
    bool neverShown = false;
};

} // namespace zv
