/*
 * Stores a match's points at once, then replays the gain as a countdown that moves them from a
 * label into a level bar. Setup reads the starting rank and saves the result, Run begins the
 * countdown after a delay, and Update advances it each frame until nothing is left and the medals
 * are asked for. The displayed ranking is a separate object from the one that is saved, so it can
 * trail the profile without affecting it. Moving on to the next screen is a separate request, with
 * or without a delay.
 */
#include "menu/PanelUserRankinguUI.h"

#include <algorithm>
#include <cmath>

#include "backend/BackEndManager.h"
#include "core/GameObjectUtils.h"
#include "core/TextForms.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/presentation/Audio.h"
#include "match/GameResultsManageruUI.h"
#include "match/GameStats.h"
#include "match/MedalResultController.h"
#include "menu/CommercialController.h"
#include "menu/FacebookButtonController.h"
#include "menu/LikeRateUsuUI.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"
#include "vehicles/TankManager.h"

namespace zv {

void PanelUserRankinguUI::Awake() { DeActivate(countingSound.Get()); }

void PanelUserRankinguUI::Activate(engine::SceneObject* object) { GameObjectUtils::Activate(object); }
void PanelUserRankinguUI::DeActivate(engine::SceneObject* object) { GameObjectUtils::DeActivate(object); }

void PanelUserRankinguUI::UpdateBlitzesLabel() {
    if (engine::Text* label = blitzesNumber.Get()) label->SetText(TextForms::Fixed(blitzes, 0));
}

void PanelUserRankinguUI::UpdateLevelNumber(int newLevel) {
    if (newLevel == level) return;
    level = newLevel;
    if (engine::Text* label = levelNumber.Get()) label->SetText(std::to_string(level));
}

// The image is filled with the part of the level still missing, so it shrinks as the value grows.
// The marker's x runs from -530 at value 0 through -60 at 0.5 to 410 at 1, keeping its y.
void PanelUserRankinguUI::SetBar() {
    float value = userRanking.NormalizedLevelValue();
    if (engine::Image* bar = slider.Get()) bar->FillAmount(1.0f - value);
    if (engine::Image* marker = thumbAlpha.Get()) {
        engine::Transform& t = marker->GetTransform();
        engine::Vector3 p = t.LocalPosition();
        t.SetLocalPosition(engine::Vector3(value * 940.0f - 530.0f, p.y, 0.0f));
    }
}

void PanelUserRankinguUI::Setup(int points) {
    newBlitzes = points;
    blitzes = static_cast<float>(points);
    // A zero counting time counts everything on the first counting frame instead of dividing by it.
    blitzesDelta = countingDuration > 0 ? static_cast<float>(points) / countingDuration : 0.0f;
    UpdateBlitzesLabel();
    // The starting rank has to be read before the save further down; read afterwards, it would
    // already contain the points about to be counted in.
    userRanking = UserRanking();
    UpdateLevelNumber(userRanking.LevelNumber());
    SetBar();
    // The marker starts invisible and Update fades it in once counting begins.
    if (engine::Image* marker = thumbAlpha.Get()) marker->color.a = 0;
    SaveNewRankingAndBonusIfAny(points);
    isSetupReady = true;
}

void PanelUserRankinguUI::SaveNewRankingAndBonusIfAny(int points) {
    UserRanking ranking;
    int before = ranking.LevelNumber();
    ranking.NewBlitzes(points);
    bool levelUp = false;
    // The points and the level's bonus are stored as one change, so neither outlives a kill alone.
    bool stored = UserSettings::ChangeProfile([&] {
        ranking.Save();
        levelUp = ranking.LevelNumber() > before;
        // One bonus per save, however many levels the match passed.
        if (levelUp) UserManager::AddCoins(UserRanking::LevelUpBonusCoins());
    });
    // The account change is reported only after the profile change succeeded, so a bonus that was
    // not stored is not reported.
    if (!stored || !levelUp) return;
    if (BackEndManager* backend = BackEndManager::Instance())
        backend->ChangeUserAccount("User Rank Up", UserRanking::LevelUpBonusCoins());
}

void PanelUserRankinguUI::Run() { StartRoutine(RunAfter(countingDelay)); }

engine::Routine PanelUserRankinguUI::RunAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    isCounting = true;
}

void PanelUserRankinguUI::Update() {
    float dt = engine::Time::DeltaTime();
    if (engine::Image* marker = thumbAlpha.Get()) {
        // The fade follows isCounting in both directions. At speed 1 a full fade takes one second,
        // and the clamp holds the alpha at the ends.
        float a = marker->color.a + (isCounting ? thumbAlphaSpeed * dt : -thumbAlphaSpeed * dt);
        marker->color.a = engine::Mathf::Clamp01(a);
    }
    if (engine::SceneObject* sound = countingSound.Get()) {
        if (isCounting && !sound->ActiveSelf()) Activate(sound);
        if (!isCounting && sound->ActiveSelf()) DeActivate(sound);
    }
    // Both flags are needed, so a Run whose delay ends before Setup simply waits here with
    // isCounting set.
    if (!isCounting || !isSetupReady) return;

    if (countingDuration > 0)
        blitzes = std::max(0.0f, blitzes - dt * blitzesDelta);
    else
        blitzes = 0;
    UpdateBlitzesLabel();
    // This is the running total, not the step of one frame. With 300 points over 2 seconds the
    // rate is 150 per second, so a first frame of 0.1 s leaves 285 and gives 15.
    int counted = engine::Mathf::TruncateToInt(static_cast<double>(newBlitzes) - blitzes);
    // Ordering the bounds with min and max keeps the clamp valid for negative points too: -10
    // gives the range -10 to 0, and the whole amount is counted in the first frame.
    counted = std::clamp(counted, std::min(0, newBlitzes), std::max(0, newBlitzes));
    if (counted != userRanking.NewBlitzes()) {
        userRanking.NewBlitzes(counted);
        // The level last shown is the reference, and it is raised below, so the effect starts once
        // per rise even if a frame passes several levels.
        if (userRanking.LevelNumber() > level) {
            if (engine::SceneObject* effect = levelUp.Get()) {
                Activate(effect);
                if (auto* source = effect->GetComponent<engine::AudioSource>()) source->Play();
            }
            DeActivate(blitzesNumber ? &blitzesNumber->GetGameObject() : nullptr);
            UpdateLevelNumber(userRanking.LevelNumber());
        }
        SetBar();
    }
    if (blitzes <= 0) {
        // Clearing the flag makes this branch run once per countdown. The marker and the sound
        // react to it on the next frame. Zero points arrive here on the first counting frame.
        isCounting = false;
        if (MedalResultController* medals = MedalResultController::Instance()) medals->ShowMedals();
    }
}

void PanelUserRankinguUI::GotToResult(float delay) { StartRoutine(GoToResultAfter(delay)); }

engine::Routine PanelUserRankinguUI::GoToResultAfter(float delay) {
    co_await engine::WaitSeconds(delay);
    HideAndGoToNext();
}

void PanelUserRankinguUI::HideAndGoToNext() {
    DeActivate(&GetGameObject());
    GameResultsManageruUI* results = resultManager.Get();
    if (results) results->SetButtonsNextBattle();
    Activate(next.Get());
    if (results)
        if (CommercialController* commercial = results->commercial_controller.Get()) commercial->ShowFreecoinsBattle();
    if (!PropertiesManager::IsAppRated())
        if (LikeRateUsuUI* rate = LikeRateScript.Get()) rate->ShowRateUs();
    // The like button is offered from the seventh won battle on, after a victory, and only to
    // players who have rated the app but not liked the page.
    if (GameStats::GameResult() == GameResultEnum::Victory && TankManager::Instance().GetAllWinBattles() > 6 &&
        PropertiesManager::IsAppRated() && !PropertiesManager::IsFacebookLiked())
        if (FacebookButtonController* like = FacebookButtonController::Instance()) like->ShowButton(0);
}

} // namespace zv
