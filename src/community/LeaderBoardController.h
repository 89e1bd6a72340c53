#pragma once

#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"

namespace zv {

// The labels and arrows of a leaderboard position view; the player's and the brigade's views
// share how a new position is shown against the stored one.
struct LeaderBoardPositionView {
    engine::Ref<engine::Image> ArrowUp;
    engine::Ref<engine::Image> ArrowDown;
    engine::Ref<engine::Text> MyOrder;
    engine::Ref<engine::Text> PlusText;

    // Positions count from the top, so a smaller one is a gain over `stored`. Returns the position
    // read, or nothing (and changes nothing) when the text is not a whole number.
    std::optional<int> Show(const std::string& position, int stored, const std::string& logContext);
    void ShowStored(int stored);
};

// The player's leaderboard place on the statistics panel.
class LeaderBoardController : public engine::Component, public LeaderBoardPositionView {
public:
    // Scene data, with the arrows and labels of the view.
    engine::Ref<engine::Text> NickName;

    // The labels are linked after the component is added, so the stored place shows on the first frame.
    void Start() override;
    // Shows the nick from the plain preference "pnkn" and asks the backend for the place.
    void Setup();
    void GetNewOrderNumber();
    // The backend's reply: the player's place as decimal text.
    void SetArrows(const std::string& position);
};

} // namespace zv
