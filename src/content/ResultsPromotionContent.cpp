/*
 * Builds the promotional parts of the results screen on its canvas: a rewarded advert, product
 * pictures, a like button and the prompts to like or rate. Each part follows one pattern: create
 * an object, add its controller, then bind buttons to the controller's methods. Most pictures and
 * prompts start hidden, and their controllers hold references with which to show them. The caller
 * reaches the product pictures through the screen's commercial_controller field and the prompts
 * through the returned reference.
 */
#include "content/ResultsPromotionContent.h"

#include <memory>
#include <string>

#include "content/SceneBuilding.h"
#include "engine/Settings.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/Selectable.h"
#include "match/GameResultsManageruUI.h"
#include "menu/CommercialController.h"
#include "menu/CommercialSettings.h"
#include "menu/FacebookButtonController.h"
#include "menu/LikeRateUsuUI.h"
#include "menu/RewardedAdsManager.h"

namespace zv::content {

using namespace zv::engine;

namespace {

SceneObject& Shown(SceneObject& parent, const std::string& name, Vector3 at, bool shown) {
    SceneObject& object = Child(parent, name, at);
    object.AddComponent<Image>();
    object.SetActive(shown);
    return object;
}

// Makes the object with its image first and then adds the button. The listener holds a Ref that is
// resolved at each click, so a tap after the target has gone does nothing.
template <class T>
SceneObject& Bound(SceneObject& parent, const std::string& name, Vector3 at, T& target, void (T::*action)(),
                   bool shown = true) {
    SceneObject& object = Shown(parent, name, at, shown);
    Ref<T> ref(&target);
    object.AddComponent<Button>().onClick.AddListener([ref, action] {
        if (T* t = ref.Get()) (t->*action)();
    });
    return object;
}

void Rewarded(SceneObject& canvas) {
    SceneObject& object = Child(canvas, "RewardedAds", {-560, -220, 0});
    auto& ads = object.AddComponent<RewardedAdsManager>();
    ads.freeCoins = 100;
    ads.freePercentInBattleCoins = 10;
    Bound(object, "ButtonFreeCoinsAds", {0, 0, 0}, ads, &RewardedAdsManager::OnClickFreeCoins);
}

// One product picture: its store buttons and close buttons in three corners.
SceneObject& Promotion(SceneObject& parent, CommercialController& commercial, const std::string& name,
                       const std::string& google, const std::string& ios) {
    SceneObject& picture = Shown(parent, name, {0, 0, 0}, false);
    auto& settings = picture.AddComponent<CommercialSettings>();
    settings.Google = google;
    settings.IOS = ios;
    Bound(picture, "ButtonGooglePlay", {-200, -300, 0}, commercial, &CommercialController::GoToGooglePlay);
    Bound(picture, "ButtonAppStore", {200, -300, 0}, commercial, &CommercialController::GoToAppStore);
    // Three corners get a close button and the bottom left stays free. All three start hidden and
    // call the same Hide, so it does not matter which of them is later shown.
    const Vector3 corners[] = {{-880, 460, 0}, {880, 460, 0}, {880, -460, 0}};
    for (int i = 0; i < 3; ++i)
        settings.BackButtons.emplace_back(
            &Bound(picture, "ButtonBack" + std::to_string(i + 1), corners[i], commercial, &CommercialController::Hide, false));
    commercial.Panels.emplace_back(&picture);
    return picture;
}

void CrossPromotion(SceneObject& canvas, GameResultsManageruUI& screen,
                    const std::vector<Ref<SceneObject>>& covered) {
    // The offer object carries the controller and its button, but the pictures are children of the
    // canvas. Their positions therefore count from the canvas and not from the offer's place 220
    // below.
    SceneObject& offer = Child(canvas, "CommercialController", {0, -220, 0});
    auto& commercial = offer.AddComponent<CommercialController>();
    commercial.FreeCoinsButton = &Bound(offer, "FreeCoinsButton", {0, 0, 0}, commercial, &CommercialController::Show, false);
    commercial.ObjectsForHide = covered;
    const std::string siblingGoogle = Settings::Get("sibling-google-play-url");
    const std::string siblingIos = Settings::Get("sibling-app-store-url");
    // Two pictures add a suffix to the configured address, so a setting S becomes S-km or S-zl,
    // while the third uses S as it is. The suffix goes at the very end, so the settings must hold
    // a form that can be extended there.
    commercial.AdPicKM = &Promotion(canvas, commercial, "AdPicKM", siblingGoogle + "-km", siblingIos + "-km");
    commercial.AdPicZL = &Promotion(canvas, commercial, "AdPicZL", siblingGoogle + "-zl", siblingIos + "-zl");
    commercial.AdPicHV = &Promotion(canvas, commercial, "AdPicHV", siblingGoogle, siblingIos);
    screen.commercial_controller = &commercial;
}

void LikeButton(SceneObject& canvas) {
    // The name comes from the controller's own constant, which keeps this object in step with code
    // that uses that constant.
    SceneObject& object = Child(canvas, FacebookButtonController::ObjectName, {560, -220, 0});
    auto states = std::make_shared<AnimatorController>();
    states->AddParameter("State", AnimatorControllerParameterType::Int);
    states->AddLayer("Base Layer");
    states->AddState(0, "Hidden");
    auto& animator = object.AddComponent<Animator>();
    animator.Controller(states);
    auto& like = object.AddComponent<FacebookButtonController>();
    like.anim = &animator;
    Bound(object, "ButtonLikeUs", {0, 0, 0}, like, &FacebookButtonController::OnClickLikeUs, false);
}

LikeRateUsuUI& Prompts(SceneObject& canvas) {
    SceneObject& rate = Child(canvas, "LikeRateUs", {0, 0, 0});
    auto& prompts = rate.AddComponent<LikeRateUsuUI>();
    SceneObject& likeUs = Shown(rate, "LikeUs", {0, 0, 0}, false);
    Bound(likeUs, "ButtonLike", {0, -100, 0}, prompts, &LikeRateUsuUI::OnClickLikeUs);
    prompts.likeUs = &likeUs;
    // The two arrays run in parallel: index 1 pairs the field rateUsAmazon with the name
    // "RateUsAmazon". A new store needs an entry at the same index in both, and a higher loop
    // bound.
    Ref<SceneObject>* rateFields[] = {&prompts.rateUsGoogle, &prompts.rateUsAmazon, &prompts.rateUsSamsung, &prompts.rateUsIos};
    const char* names[] = {"RateUsGoogle", "RateUsAmazon", "RateUsSamsung", "RateUsIos"};
    for (int i = 0; i < 4; ++i) {
        SceneObject& prompt = Shown(rate, names[i], {0, 0, 0}, false);
        Bound(prompt, "ButtonRate", {0, -100, 0}, prompts, &LikeRateUsuUI::OnClickRateUs);
        *rateFields[i] = &prompt;
    }
    // This has to follow the loop, which creates the Google prompt that serves as its parent. As a
    // child it can be seen only while that prompt is active too.
    prompts.PriceForRatePanel = &Shown(*prompts.rateUsGoogle, "PriceForRate", {0, 60, 0}, false);
    return prompts;
}

} // namespace

// The returned component lives on a child of the canvas, so the reference is good only as long as
// that object exists.
LikeRateUsuUI& BuildResultsPromotions(SceneObject& canvas, GameResultsManageruUI& screen,
                                      const std::vector<Ref<SceneObject>>& covered) {
    Rewarded(canvas);
    CrossPromotion(canvas, screen, covered);
    LikeButton(canvas);
    return Prompts(canvas);
}

} // namespace zv::content
