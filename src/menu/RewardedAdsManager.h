#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "platform/RewardedVideoAdsStandIn.h"

namespace zv {

// The results screen's rewarded video: a watched advert pays a fixed amount and a share of the
// match's coins.
class RewardedAdsManager : public engine::Component {
public:
    static constexpr const char* PlacementId = "rewardedVideo";

    // Scene data.
    float freeCoins = 0;
    float freePercentInBattleCoins = 0;
    // The game's id at the advert service, from the settings; the second id is never used.
    std::string AndroidGameID;
    std::string IOSGameID;

    bool ads_ready = false;
    int actualClick = 0;

    void Awake() override;
    void Update() override;

    void OnClickFreeCoins();
    int GetCoins() const;
    void AddCoins();

private:
    void ShowAd();
    void HandleShowResult(platform::RewardedVideoAdsStandIn::ShowResult result);
    engine::Routine AddCoinsWithDelay();
};

} // namespace zv
