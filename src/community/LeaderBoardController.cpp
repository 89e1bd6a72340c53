#include "community/LeaderBoardController.h"

#include "platform/Preferences.h"

namespace zv {

void LeaderBoardController::Setup() {
    if (engine::Text* label = NickLabel.Get()) label->SetText(platform::Preferences::GetString("pnkn", ""));
}

void LeaderBoardController::SetArrows(const std::string& position) { PositionText = position; }

} // namespace zv
