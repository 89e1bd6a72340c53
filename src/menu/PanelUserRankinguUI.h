#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "profile/UserRanking.h"

namespace zv {

class LikeRateUsuUI;
class GameResultsManageruUI;

// The rank panel of the results screen. The match's points are saved (and the level-up bonus
// paid) at once in Setup; the counting into the bar that follows is only a display.
class PanelUserRankinguUI : public engine::Component {
public:
    // Scene data.
    float countingDelay = 1;
    float countingDuration = 2;
    float thumbAlphaSpeed = 1;
    engine::Ref<engine::SceneObject> next;
    engine::Ref<engine::Text> blitzesNumber;
    engine::Ref<engine::Image> slider;
    engine::Ref<engine::Text> levelNumber;
    engine::Ref<engine::Image> thumbAlpha;
    engine::Ref<engine::SceneObject> levelUp;
    engine::Ref<engine::SceneObject> countingSound;
    engine::Ref<LikeRateUsuUI> LikeRateScript;
    engine::Ref<GameResultsManageruUI> resultManager;

    bool isCounting = false;
    int newBlitzes = 0;
    float blitzes = 0;
    float blitzesDelta = 0;
    int level = 0;
    UserRanking userRanking;
    bool isSetupReady = false;

    void Awake() override;
    void Update() override;

    void Setup(int newBlitzes);
    void Run();
    void GotToResult(float delay);
    void HideAndGoToNext();
    static void SaveNewRankingAndBonusIfAny(int newBlitzes);
    void UpdateBlitzesLabel();
    void UpdateLevelNumber(int newLevel);
    static void Activate(engine::SceneObject* object);
    static void DeActivate(engine::SceneObject* object);

private:
    void SetBar();
    engine::Routine RunAfter(float delay);
    engine::Routine GoToResultAfter(float delay);
};

} // namespace zv
