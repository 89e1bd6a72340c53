#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace zv {

// On the hand template: switches between the hand's idle effects and its coin burst.
class TapPointerCashIndicator : public engine::Component {
public:
    engine::Ref<engine::SceneObject> CashEmitter;
    std::vector<engine::Ref<engine::SceneObject>> OtherEmitters;
    float HideDelay = 1;
    bool cash_show = false;

    void Awake() override;
    void ShowCashEmitter();
    void HideCashEmitterNow();
    void HideCashEmitter();

private:
    engine::Routine HideAfter(float seconds);
};

} // namespace zv
