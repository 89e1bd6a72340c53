#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace zv {

// The like-us and rate-us prompts of the results screen; only the Google Play rate prompt is
// ever shown.
class LikeRateUsuUI : public engine::Component {
public:
    // Scene data; each prompt may be absent.
    int CoinsForRateUs = 2000;
    engine::Ref<engine::SceneObject> PriceForRatePanel;
    engine::Ref<engine::SceneObject> likeUs;
    engine::Ref<engine::SceneObject> rateUsGoogle;
    engine::Ref<engine::SceneObject> rateUsAmazon;
    engine::Ref<engine::SceneObject> rateUsSamsung;
    engine::Ref<engine::SceneObject> rateUsIos;

    // After a victory, while the game is not rated, "rateus" allows it and the store has a link.
    void ShowRateUs();
    void ShowLikeUs();
    void ShowLikeRateUs();
    void HideAll();
    void OnClickRateUs();
    void OnClickLikeUs();
    void PostOpenURL(const std::string& url, float delay);

private:
    void OpenRateLink();
    engine::Routine ShowRewardAfter(float seconds);
    engine::Routine OpenURLAfter(std::string url, float delay);
};

} // namespace zv
