#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// A rank badge drawn from three layers: an insignia, a rank emblem and a strip of stars.
class RankinguUI : public engine::Component {
public:
    // Scene data.
    std::vector<engine::Ref<engine::SceneObject>> branchlets;
    engine::Ref<engine::SceneObject> basicBranchlets;
    std::vector<engine::Ref<engine::SceneObject>> ranks;
    engine::Ref<engine::SceneObject> basicRank;
    std::vector<engine::Ref<engine::SceneObject>> stripStarsOn;
    std::vector<engine::Ref<engine::SceneObject>> stripStarsOff;

    // Levels per emblem, levels per insignia, and the highest level with its own badge.
    int rank = 0;
    int branchlet = 0;
    int maxLevel = 0;
    bool IsReady = false;

    void Awake() override { Setup(); }

    void Setup();
    void SetRanks(int level);
    void RefreshRanks();
    void DeactivateAll();
};

} // namespace zv
