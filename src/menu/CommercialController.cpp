/*
 * Pays out a one-time random coin reward, then puts a weighted promotion picture in place of the
 * results screen's objects. Show credits the coins, hides those objects and leaves the chosen
 * picture in actual_panel and actual_commercial, which the store clicks and Hide read afterwards.
 * Nothing in this code resets showed or clicked, so each component offers the button and pays
 * once.
 */
#include "menu/CommercialController.h"

#include <algorithm>

#include "backend/BackEndManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "match/GameResultsManageruUI.h"
#include "menu/CommercialSettings.h"
#include "menu/MenuManager.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"

namespace zv {

namespace {
void SetShown(engine::SceneObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
} // namespace

void CommercialController::ShowFreecoinsBattle() {
    if (showed) return;
    showed = true;
    SetShown(FreeCoinsButton.Get(), platform::Preferences::GetInt("frcoins", 0) == 1);
}

// Walks the weights from smallest to largest and returns the first entry whose running sum reaches
// r. With KM 50, ZL 20 and HV 30 the order is ZL, HV, KM with sums 20, 50, 100, so r = 35 gives
// HV.
std::string CommercialController::ChooseProduct(int r) {
    std::vector<ProjectPercents> entries = {{"KM", platform::Preferences::GetInt("procDrone", 0)},
                                            {"ZL", platform::Preferences::GetInt("procRobot", 0)},
                                            {"HV", platform::Preferences::GetInt("procTank", 0)}};
    // Stable, so equal weights keep the KM, ZL, HV order and a given r picks the same product each
    // time.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ProjectPercents& a, const ProjectPercents& b) { return a.Percents < b.Percents; });
    // Wider than int, so adding three large weights cannot overflow.
    long long sum = 0;
    for (const ProjectPercents& entry : entries) {
        sum += entry.Percents;
        if (sum >= r) return entry.Name;
    }
    return {};
}

void CommercialController::Show() {
    if (clicked) return;
    // With the defaults there are (2000 - 100) / 100 = 19 steps, and k = 7 pays 700 coins. A step
    // of zero or less skips the division, and the clamp then yields MinPrice.
    const int steps = StepPrice > 0 ? (MaxPrice - MinPrice) / StepPrice : 0;
    const int k = steps >= 1 ? engine::Random::Range(1, steps + 1) : 1;
    // std::clamp needs its low bound not above its high one, hence the max for scene data with
    // MaxPrice below MinPrice.
    coinsFreeClick = std::clamp(k * StepPrice, MinPrice, std::max(MinPrice, MaxPrice));
    UserManager::AddCoins(coinsFreeClick);
    if (BackEndManager* backend = BackEndManager::Instance()) {
        backend->ChangeUserAccount("Commercial free click", coinsFreeClick);
        // Sends the total, not the reward, so it has to follow AddCoins.
        backend->SaveCoins(UserManager::Coins());
    }
    clicked = true;
    if (engine::SceneObject* button = FreeCoinsButton.Get()) {
        button->SetActive(false);
        engine::Destroy(button);
    }
    for (auto& object : ObjectsForHide) SetShown(object.Get(), false);
    DeactivateAll();

    const std::string product = ChooseProduct(engine::Random::Range(1, 101));
    engine::SceneObject* picture = product == "KM"   ? AdPicKM.Get()
                                   : product == "ZL" ? AdPicZL.Get()
                                   : product == "HV" ? AdPicHV.Get()
                                                     : nullptr;
    // An empty draw or an unassigned picture ends here: the coins are already paid and
    // actual_panel keeps its earlier value.
    if (!picture) return;
    actual_panel = picture;
    actual_commercial = picture->GetComponent<CommercialSettings>();
    picture->SetActive(true);
    if (CommercialSettings* settings = actual_commercial.Get()) settings->ActivateRandomly();
}

void CommercialController::Hide() {
    // While quitting, closing the picture leaves the app instead of restoring the screen. The
    // reward panel is requested in both cases.
    if (!InQuitProces) {
        for (auto& object : ObjectsForHide) SetShown(object.Get(), true);
        SetShown(actual_panel.Get(), false);
    } else if (MenuManager* menu = MenuManager::Instance()) {
        menu->QuitApp();
    }
    if (GameResultsManageruUI* screen = GameResultsManageruUI::Instance()) screen->ShowPanelCoinsPurchased(coinsFreeClick);
}

void CommercialController::GoToStore(const std::string& analytics, bool google) {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->BackEndAnalytics(analytics);
    PropertiesManager::CommercialTapped(true);
    if (CommercialSettings* settings = actual_commercial.Get()) {
        const std::string& link = google ? settings->Google : settings->IOS;
        if (!link.empty()) engine::Application::OpenURL(link);
    }
    Hide();
}

void CommercialController::GoToGooglePlay() { GoToStore("Click to GooglePlay", true); }

void CommercialController::GoToAppStore() { GoToStore("Click to AppStore", false); }

void CommercialController::DeactivateAll() {
    for (auto& panel : Panels) SetShown(panel.Get(), false);
}

} // namespace zv
