#pragma once

#include <string>

#include "community/LeaderBoardController.h"

namespace zv {

// The own brigade's place in the brigade leaderboard, on the brigade statistics panel.
class BrigadeInfo : public engine::Component, public LeaderBoardPositionView {
public:
    // Scene data, with the arrows and labels of the view.
    engine::Ref<engine::Text> BrigadeName;

    void Start() override;
    // The brigade's place as decimal text, from the brigade leaderboard reply.
    void SetArrows(const std::string& position);
};

} // namespace zv
