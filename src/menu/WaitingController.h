#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace zv {

// The busy spinner on the scene object "Waiting". It shows only when a wait lasts longer than
// 1.5 seconds, so short requests never flash it.
class WaitingController : public engine::Component {
public:
    static constexpr const char* ObjectName = "Waiting";
    static constexpr float ShowDelaySeconds = 1.5f;

    // The registered component, or none.
    static WaitingController* Instance();

    // Scene data: the spinner.
    engine::Ref<engine::SceneObject> waitingSprite;
    bool IsClosing = false;

    void Awake() override;
    void OnDestroy() override;

    void ActivateWaiting();
    void DeactivateWaiting();

private:
    engine::Routine ShowAfterDelay();
};

} // namespace zv
