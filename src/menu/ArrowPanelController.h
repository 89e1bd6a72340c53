#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/Graphic.h"

namespace zv {

class NewAchievementEmmitterComponent;

// One step arrow of the achievement button; opacities on a 0..255 scale.
class ArrowController : public engine::Component {
public:
    int LightAlphaValue = 230;
    int DarkAlphaValue = 0;

    void SetAsLight();
    void SetAsDark();
    static float ConvertAlphaValue(int alpha_value);

private:
    void SetAlpha(float alpha);
};

// The row of step arrows. Drawing it with the steps at or above the target claims the current
// achievement, so the row is part of the chain and not only its display.
class ArrowPanelController : public engine::Component {
public:
    // Scene data, left to right.
    std::vector<engine::Ref<ArrowController>> Arrows;
    engine::Ref<NewAchievementEmmitterComponent> NewAchievementEmitterCtrl;

    int actual_step = 0;
    int max_step = 10;
    int light_arrow_count = 0;

    void Awake() override;

    // Percent of the steps still to go.
    int GetPercent() const;
    void SetLightArrowCount();
    void SetArrowAlpha();
    void SetAllToLight();
    void SetAllToDark();
    void DoAchievementStep(int _actual_step, int _max_step);
    void SetAchievement();
    void ResetAchievement();
};

} // namespace zv
