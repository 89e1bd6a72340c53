#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace zv {

// The highlight emitters of the booster panel: the first plays a moment after the panel loads,
// then the one a control names.
class BoosterEmitterController : public engine::Component {
public:
    static constexpr float TIME_TO_START_FIRST_ANIM = 0.833f;
    static constexpr const char* STATE_NAME = "State";
    static constexpr int PLAY = 1;
    static constexpr int STOP = 0;

    engine::Ref<engine::SceneObject> Emitter1;
    engine::Ref<engine::SceneObject> Emitter2;
    engine::Ref<engine::SceneObject> Emitter3;
    std::string current_emitter_name;

    void LoadPanel();
    void SetEmitter(const std::string& name);
    engine::Routine StartFirstAnim();

private:
    void StopAll();
    static void Play(engine::SceneObject& emitter);
};

} // namespace zv
