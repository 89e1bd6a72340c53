#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// The player's leaderboard place on the statistics panel.
class LeaderBoardController : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::Text> NickLabel;

    // Shows the nick from the plain preference "pnkn". Asking the backend for the place joins
    // with the leaderboard requests.
    void Setup();
    // The position text of the last reply; the arrows and the gain come with the leaderboard.
    std::string PositionText;
    void SetArrows(const std::string& position);
};

} // namespace zv
