#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "menu/CommercialController.h"

namespace zv {

// The results screen.
class GameResultsManageruUI : public engine::Component {
public:
    // Scene data.
    engine::Ref<CommercialController> commercial_controller;
    engine::Ref<engine::SceneObject> NextBattleButton;
    engine::Ref<engine::SceneObject> RankMenuButton;

    // The next-battle button, or the rank-menu button after open team play, a brigade war, or
    // while the player has fewer than 13 battles in all.
    void SetButtonsNextBattle();
};

} // namespace zv
