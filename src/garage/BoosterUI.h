#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Graphic.h"
#include "garage/BoosterRecord.h"

namespace zv {

// One booster entry of the booster slot panel, with its lock overlay and highlight.
class BoosterUI : public engine::Component {
public:
    static constexpr const char* STATE_NAME = "State";
    static constexpr int SHOW = 1;
    static constexpr int HIDE = 0;

    // Scene data.
    engine::Ref<engine::Text> BoosterText;
    BoosterId boosterId = BoosterId::Empty;
    std::string header;
    std::string descr;
    engine::Ref<engine::Animator> BoosterEmitter;
    // Made from the panel's template on the first lock.
    engine::Ref<engine::SceneObject> locked;

    void PlayEmitter();
    void HideEmitter();
    void Lock(const engine::SceneObject& lockTemplate);
    void UnLock();
};

} // namespace zv
