#include "menu/LikeRateUsuUI.h"

#include "match/GameStats.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"

namespace zv {

void LikeRateUsuUI::ShowRateUs() {
    if (GameStats::GameResult() != GameResultEnum::Victory) return;
    if (PropertiesManager::IsAppRated()) return;
    if (platform::Preferences::GetInt("rateus", 0) != 1) return;
    if (engine::SceneObject* prompt = RatePrompt.Get()) prompt->SetActive(true);
}

} // namespace zv
