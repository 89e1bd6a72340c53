/*
 * Declares a scene component that plays a hint animation until a preference marks it as tapped.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace zv::engine {
class Animator;
}

namespace zv {

// The one-time tap-here animation on the scene object "TapHere", remembered once tapped.
class TapHereIndicator : public engine::Component {
public:
    static constexpr const char* StateName = "State";
    static constexpr int PLAY = 1;
    // Seconds from the start of the animation until its object is hidden again.
    static constexpr float AnimationLenght = 7.067f;
    static constexpr const char* PANEL_NAME = "TapHere";
    // Holds the text "true" once tapped; a missing key reads as not tapped.
    static constexpr const char* TapStateKey = "TapRank";

    static TapHereIndicator* Instance();

    // Scene data.
    float StartAnimationDelay = 2;
    engine::Ref<engine::Animator> anim;

    void Awake() override;
    void OnDestroy() override;

    static bool getTaped();
    void SetAsTapped();
    void PlayAnimation();

private:
    engine::Routine PostSetAnimation();
    engine::Routine PostStopAnimation();
};

} // namespace zv
