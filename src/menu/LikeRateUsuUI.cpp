/*
 * Picks which prompt the player sees, like first and rate second, and handles the clicks on them.
 * A click records the answer in PropertiesManager, and ShowLikeRateUs reads those records, so a
 * liked and rated game shows neither prompt. The rate reward is paid at the click, while its
 * pop-up follows from a routine a second later.
 */
#include "menu/LikeRateUsuUI.h"

#include "backend/BackEndManager.h"
#include "core/HVDebug.h"
#include "core/Market.h"
#include "engine/Application.h"
#include "engine/Settings.h"
#include "match/GameResultsManageruUI.h"
#include "match/GameStats.h"
#include "menu/PanelCoinsPurchasedDynauUI.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"

namespace zv {

namespace {
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}
bool RewardOffered() { return platform::Preferences::GetInt("rateustext", 0) == 1; }
} // namespace

void LikeRateUsuUI::ShowRateUs() {
    if (GameStats::GameResult() != GameResultEnum::Victory) return;
    if (PropertiesManager::IsAppRated()) return;
    if (platform::Preferences::GetInt("rateus", 0) == 0) return;
    if (!Market::Instance().IsRateAppUrl()) return;
    // The like prompt goes before the next check, so it disappears even when the rate prompt turns
    // out to be unavailable.
    SetShown(likeUs, false);
    if (!rateUsGoogle || UserSettings::IsAppRated()) return;
    SetShown(rateUsGoogle, true);
    if (GameResultsManageruUI* screen = GameResultsManageruUI::Instance()) screen->RateUsShow = true;
    SetShown(PriceForRatePanel, RewardOffered());
}

void LikeRateUsuUI::ShowLikeUs() {
    SetShown(likeUs, true);
    SetShown(rateUsGoogle, false);
    SetShown(rateUsAmazon, false);
    SetShown(rateUsSamsung, false);
}

void LikeRateUsuUI::ShowLikeRateUs() {
    if (!PropertiesManager::IsFacebookLiked())
        ShowLikeUs();
    else if (!PropertiesManager::IsAppRated())
        ShowRateUs();
}

void LikeRateUsuUI::HideAll() {
    for (const auto* prompt : {&likeUs, &rateUsGoogle, &rateUsIos, &rateUsAmazon, &rateUsSamsung}) SetShown(*prompt, false);
}

void LikeRateUsuUI::OpenRateLink() {
    const std::string& link = Market::Instance().RateAppUrl;
    engine::Application::OpenURL(link);
    HVDebug::Log("Open URL: " + link);
}

void LikeRateUsuUI::OnClickRateUs() {
    if (!PropertiesManager::IsAppRated() && Market::Instance().IsRateAppUrl()) {
        if (RewardOffered()) {
            // The local balance and the account change sent to the backend use the same amount:
            // with 500 coins and the default 2000, the balance becomes 2500.
            PropertiesManager::Coins(PropertiesManager::Coins() + CoinsForRateUs);
            if (BackEndManager* backend = BackEndManager::Instance()) backend->ChangeUserAccount("Click Rate", CoinsForRateUs);
            OpenRateLink();
            StartRoutine(ShowRewardAfter(1.0f));
        } else {
            OpenRateLink();
        }
        // Set in both branches, with or without a reward; the check at the top then keeps a second
        // click from paying again.
        PropertiesManager::IsAppRated(true);
    }
    HideAll();
}

void LikeRateUsuUI::OnClickLikeUs() {
    if (!PropertiesManager::IsFacebookLiked()) {
        engine::Application::OpenURL(engine::Settings::Get("social-page-url"));
        PropertiesManager::IsFacebookLiked(true);
    }
    HideAll();
    // Comes after HideAll, which would otherwise hide the rate prompt just shown, and after the
    // like is recorded, which moves the choice on to rating.
    ShowLikeRateUs();
}

void LikeRateUsuUI::PostOpenURL(const std::string& url, float delay) { StartRoutine(OpenURLAfter(url, delay)); }

engine::Routine LikeRateUsuUI::ShowRewardAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    if (PanelCoinsPurchasedDynauUI* popUp = PanelCoinsPurchasedDynauUI::Instance()) {
        popUp->SetCoins(CoinsForRateUs);
        popUp->Show();
        popUp->IsStartDeactivate(false);
    }
}

// The address is taken by value because the routine outlives its caller: a reference could dangle
// once the wait suspends it.
engine::Routine LikeRateUsuUI::OpenURLAfter(std::string url, float delay) {
    co_await engine::WaitSeconds(delay);
    engine::Application::OpenURL(url);
}

} // namespace zv
