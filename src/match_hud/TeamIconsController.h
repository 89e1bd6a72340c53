#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

// One icon per vehicle slot of each side; an icon's first child is its lit mark, shown for the
// vehicles still alive.
class TeamIconsController : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> MyTeamIcons;
    std::vector<engine::Ref<engine::SceneObject>> EnemyTeamIcons;

    // Every mark off; nothing while either list is missing.
    void Setup();
    void SetIcons(int My_team_score, int Enemy_team_score);

    void Awake() override { Setup(); }
};

} // namespace zv
