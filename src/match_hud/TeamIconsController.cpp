/*
 * Shows two scores as rows of lit marks: each update first clears both rows, so a falling score
 * needs no special case, then lights marks from the front.
 */
#include "match_hud/TeamIconsController.h"

#include "core/GameObjectUtils.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace zv {

namespace {
engine::SceneObject* Mark(const engine::Ref<engine::SceneObject>& icon) {
    if (!icon || icon->GetTransform().ChildCount() == 0) return nullptr;
    return &icon->GetTransform().GetChild(0)->GetGameObject();
}

void Light(std::vector<engine::Ref<engine::SceneObject>>& icons, int count) {
    // With 5 icons a count of 7 lights 5 and a count of -1 lights none. An icon without a mark
    // still uses up one of the count.
    for (std::size_t i = 0; i < icons.size() && static_cast<long long>(i) < count; ++i)
        if (engine::SceneObject* mark = Mark(icons[i])) GameObjectUtils::Activate(mark);
}
} // namespace

void TeamIconsController::Setup() {
    if (MyTeamIcons.empty() || EnemyTeamIcons.empty()) return;
    for (auto* icons : {&MyTeamIcons, &EnemyTeamIcons})
        for (auto& icon : *icons)
            if (engine::SceneObject* mark = Mark(icon)) GameObjectUtils::DeActivate(mark);
}

void TeamIconsController::SetIcons(int My_team_score, int Enemy_team_score) {
    Setup();
    if (MyTeamIcons.empty() || EnemyTeamIcons.empty()) return;
    Light(MyTeamIcons, My_team_score);
    Light(EnemyTeamIcons, Enemy_team_score);
}

} // namespace zv
