#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace zv::engine {
class Animator;
}

namespace zv {

// The like-us button on the scene object "Facebook": slides in and out by its animator and stays
// hidden for good once the page was liked.
class FacebookButtonController : public engine::Component {
public:
    static constexpr const char* ObjectName = "Facebook";
    // None, with the error "Not Find FacebookButtonController", when it is missing.
    static FacebookButtonController* Instance();

    // Scene data: the button's animator, integer "State" 1 shown, 0 hidden. The button itself is
    // the object's first child.
    engine::Ref<engine::Animator> anim;

    void Start() override;
    void OnDestroy() override;

    void Setup();
    void ShowButton(float delay);
    void HideButton(float delay);
    void OnClickLikeUs();

private:
    void ShowNow();
    void HideNow();
    engine::Routine PostShowButton(float delay);
    engine::Routine PostHideButton(float delay);
};

} // namespace zv
