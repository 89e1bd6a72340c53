/*
 * Shows a rewarded video on a click and pays coins only when it was watched to the end. The result
 * comes back through a callback, and a delayed routine then credits the profile, informs the
 * backend and opens the results screen's coin panel. AddCoins enters the same routine without a
 * video.
 */
#include "menu/RewardedAdsManager.h"

#include <cmath>

#include "backend/BackEndManager.h"
#include "core/HVDebug.h"
#include "engine/Ref.h"
#include "engine/Settings.h"
#include "match/GameResultsManageruUI.h"
#include "profile/UserManager.h"

namespace zv {

using Ads = platform::RewardedVideoAdsStandIn;

void RewardedAdsManager::Awake() {
    // An id set in the scene takes precedence over the settings.
    if (AndroidGameID.empty()) AndroidGameID = engine::Settings::Get("ads-game-id");
    if (Ads::IsSupported()) Ads::Initialize(AndroidGameID, false);
}

void RewardedAdsManager::Update() {
    // The flag is never lowered here, so ShowAd asks the service again instead of relying on it.
    if (!ads_ready && Ads::IsReady()) ads_ready = true;
}

void RewardedAdsManager::OnClickFreeCoins() {
    ++actualClick;
    ShowAd();
}

void RewardedAdsManager::ShowAd() {
    HVDebug::Log("SHOW ADS");
    if (!Ads::IsReady()) return;
    HVDebug::Log("ADS IS READY");
    if (!Ads::IsReady(PlacementId)) return;
    HVDebug::Log(std::string(PlacementId) + " IS READY");
    // The callback may arrive after this component is gone; the reference then yields nothing and
    // no coins are paid.
    engine::Ref<RewardedAdsManager> self(this);
    Ads::Show(PlacementId, [self](Ads::ShowResult result) {
        if (RewardedAdsManager* manager = self.Get()) manager->HandleShowResult(result);
    });
}

void RewardedAdsManager::HandleShowResult(Ads::ShowResult result) {
    HVDebug::Log("HANDLE SHOW RESULT");
    switch (result) {
    case Ads::ShowResult::Failed:
        HVDebug::LogError("The ad failed to be shown.");
        break;
    case Ads::ShowResult::Skipped:
        HVDebug::Log("The ad was skipped before reaching the end.");
        break;
    case Ads::ShowResult::Finished:
        HVDebug::Log("The ad was successfully shown.");
        StartRoutine(AddCoinsWithDelay());
        break;
    }
}

int RewardedAdsManager::GetCoins() const {
    const GameResultsManageruUI* screen = GameResultsManageruUI::Instance();
    const float battle = screen ? static_cast<float>(screen->CoinsFromBattle()) : 0.0f;
    // For example, 50 fixed coins and 10 percent of 325 battle coins make 82.5, which becomes 82.
    // Without a results screen only the fixed part counts.
    const float coins = freeCoins + battle * freePercentInBattleCoins / 100.0f;
    // The default rounding mode rounds halves to even.
    return static_cast<int>(std::lrintf(coins));
}

void RewardedAdsManager::AddCoins() { StartRoutine(AddCoinsWithDelay()); }

engine::Routine RewardedAdsManager::AddCoinsWithDelay() {
    co_await engine::WaitSeconds(1.0f);
    BackEndManager* backend = BackEndManager::Instance();
    if (backend) backend->UploadClickToAds();
    // Worked out once after the wait, so the profile, the backend and the panel all get the same
    // amount.
    const int coins = GetCoins();
    UserManager::AddCoins(coins);
    if (backend) backend->ChangeUserAccount("ADS Coins", coins);
    if (GameResultsManageruUI* screen = GameResultsManageruUI::Instance()) screen->ShowPanelCoinsPurchased(coins);
}

} // namespace zv
