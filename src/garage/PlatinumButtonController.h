#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv::engine {
class Animator;
}

namespace zv {

// The premium button of the main menu. Its animator reads "State" the other way round from the
// menu panels: 0 shows, 1 hides.
class PlatinumButtonController : public engine::Component {
public:
    static constexpr const char* STATE_NAME = "State";
    static constexpr int PLAY = 0;
    static constexpr int STOP = 1;

    engine::Ref<engine::Animator> anim;

    void Awake() override;
    // Not while returning from a team match, not while the right bar is hidden, not without
    // premium battles left.
    void ShowButton();
    void HideButton();
};

} // namespace zv
