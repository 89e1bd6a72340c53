/*
 * Turns a level number into a badge by splitting it into three digits of a mixed-base number, one
 * per layer. Setup derives the bases from the sizes of the scene lists, and SetRanks clears the
 * badge before switching on what the level needs.
 */
#include "menu/RankinguUI.h"

#include <algorithm>

#include "profile/UserRanking.h"

namespace zv {

namespace {
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
}
// An index outside the list is ignored, so the two star lists may differ in length.
void SetActiveAt(const std::vector<engine::Ref<engine::SceneObject>>& objects, int index, bool active) {
    if (index >= 0 && index < static_cast<int>(objects.size())) SetActive(objects[static_cast<size_t>(index)], active);
}
} // namespace

void RankinguUI::Setup() {
    rank = static_cast<int>(stripStarsOn.size()) + 1;
    // The basic emblem counts as one more step. With 4 stars and 3 emblems, rank is 5 and
    // branchlet 20; 2 insignias then give a maxLevel of 59.
    branchlet = rank + rank * static_cast<int>(ranks.size());
    maxLevel = branchlet * (static_cast<int>(branchlets.size()) + 1) - 1;
    IsReady = true;
}

void RankinguUI::DeactivateAll() {
    for (auto& o : branchlets) SetActive(o, false);
    for (auto& o : ranks) SetActive(o, false);
    for (auto& o : stripStarsOn) SetActive(o, false);
    for (auto& o : stripStarsOff) SetActive(o, true);
    SetActive(basicRank, false);
    SetActive(basicBranchlets, false);
}

void RankinguUI::SetRanks(int level) {
    // The scene data may have changed the layers since creation.
    if (!IsReady) Setup();
    DeactivateAll();
    int L = std::clamp(level, 0, maxLevel);
    // With those sizes level 33 gives b 1, m 2 and s 3: the first insignia, the second emblem and
    // three lit stars.
    int b = L / branchlet;
    if (b == 0)
        SetActive(basicBranchlets, true);
    else
        SetActiveAt(branchlets, b - 1, true);
    int m = std::min((L - b * branchlet) / rank, static_cast<int>(ranks.size()));
    if (m == 0)
        SetActive(basicRank, true);
    else
        SetActiveAt(ranks, m - 1, true);
    int s = L - b * branchlet - m * rank;
    for (int i = 0; i < s; ++i) {
        SetActiveAt(stripStarsOff, i, false);
        SetActiveAt(stripStarsOn, i, true);
    }
}

void RankinguUI::RefreshRanks() { SetRanks(UserRanking().LevelNumber()); }

} // namespace zv
