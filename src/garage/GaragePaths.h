#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace zv::platform {
class CameraPathAnimator;
}

namespace zv {

// The root of one garage's camera path set: path i runs from the camera place of slot i to that
// of slot i + 1.
class GaragePaths : public engine::Component {
public:
    std::vector<engine::Ref<platform::CameraPathAnimator>> paths;
    // The selected slot plus 1.
    int selectedPathIndex = 0;

    void SetCamera(engine::Transform* camera);
    void SetQuad(engine::Transform* quad);
    // Puts the camera at the slot; a slot past the paths puts it at the end of the last one.
    void Setup(int pathIndexIn);
    // Plays the path towards the next or the previous slot.
    void NextTank();
    void PreviousTank();
    bool IsPlayOtherPath() const;

private:
    platform::CameraPathAnimator* PathAt(int index) const;
    void SetPathActive(int index, bool active) const;
};

} // namespace zv
