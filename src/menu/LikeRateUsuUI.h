#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// The rate prompt of the results screen.
class LikeRateUsuUI : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::SceneObject> RatePrompt;

    // After a victory, while the game is not rated and the plain preference "rateus" is 1.
    void ShowRateUs();
};

} // namespace zv
