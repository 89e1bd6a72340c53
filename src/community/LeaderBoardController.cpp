/*
 * Shows a leaderboard place and how it moved since the last stored one. Start shows the stored
 * place, Setup asks the backend for the current one, and SetArrows hands the reply to Show, which
 * sets the arrows, the gain and the number. The stored place is replaced after that comparison.
 */
#include "community/LeaderBoardController.h"

#include "backend/BackEndManager.h"
#include "core/ConvertUtils.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/SceneObject.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
void SetVisible(engine::Ref<engine::Image>& image, bool visible) {
    if (engine::Image* i = image.Get()) i->GetGameObject().SetActive(visible);
}
} // namespace

std::optional<int> LeaderBoardPositionView::Show(const std::string& position, int stored,
                                                 const std::string& logContext) {
    const std::optional<int> parsed = ConvertUtils::TryParseInt(position);
    if (!parsed) {
        HVDebug::LogWarning(logContext + " position is not a whole number: " + position);
        return std::nullopt;
    }
    const long long n = *parsed;
    if (n < stored) {
        SetVisible(ArrowDown, false);
        SetVisible(ArrowUp, true);
        if (engine::Text* plus = PlusText.Get()) {
            // With 1500 stored and a new position of 1200 the label reads as a gain of 300. The
            // subtraction is done in long long, so extreme values cannot overflow an int.
            plus->SetText("+ " + StringUtils::GroupedNumber(static_cast<long long>(stored) - n));
            plus->GetGameObject().SetActive(true);
        }
    } else {
        // An unchanged position hides both arrows; a larger number shows the down arrow, without
        // an amount.
        SetVisible(ArrowDown, n > stored);
        SetVisible(ArrowUp, false);
        if (engine::Text* plus = PlusText.Get()) plus->GetGameObject().SetActive(false);
    }
    if (engine::Text* order = MyOrder.Get()) order->SetText(StringUtils::GroupedNumber(n));
    return parsed;
}

void LeaderBoardPositionView::ShowStored(int stored) {
    if (engine::Text* order = MyOrder.Get()) order->SetText(std::to_string(stored));
}

void LeaderBoardController::Start() { ShowStored(PropertiesManager::LastOrderInLeaderBoard()); }

void LeaderBoardController::Setup() {
    if (engine::Text* label = NickName.Get())
        label->SetText(StringUtils::NeutralizeMarkup(platform::Preferences::GetString("pnkn", "")));
    GetNewOrderNumber();
}

void LeaderBoardController::GetNewOrderNumber() {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->GetMyOrderInLeaderBoard();
}

void LeaderBoardController::SetArrows(const std::string& position) {
    // Show must see the old place before it is overwritten, or each reply would look unchanged. An
    // unreadable reply keeps the stored place.
    if (std::optional<int> n = Show(position, PropertiesManager::LastOrderInLeaderBoard(), "Leaderboard"))
        PropertiesManager::LastOrderInLeaderBoard(*n);
}

} // namespace zv
