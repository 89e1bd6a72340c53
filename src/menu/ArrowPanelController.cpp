/*
 * Turns a step count into the opacity of a row of arrows and reports to AchievementController
 * whether the target is met. New counts are stored first, then SetLightArrowCount works out how
 * many arrows are done and SetArrowAlpha applies that number, so the two must run in this order.
 * SetArrowAlpha also passes on the reached or not reached state, so a redraw has effects beyond
 * the arrows.
 */
#include "menu/ArrowPanelController.h"

#include "engine/Math.h"
#include "match/NewAchievementEmmitterComponent.h"
#include "menu/AchievementController.h"

namespace zv {

void ArrowController::SetAlpha(float alpha) {
    if (auto* image = GetComponent<engine::Image>()) image->color.a = alpha;
}

void ArrowController::SetAsLight() { SetAlpha(ConvertAlphaValue(LightAlphaValue)); }
void ArrowController::SetAsDark() { SetAlpha(ConvertAlphaValue(DarkAlphaValue)); }

// With the defaults, 230 becomes about 0.90 and 0 stays 0; a value above 255 gives 0 and is not
// clamped to 1.
float ArrowController::ConvertAlphaValue(int alpha_value) {
    return alpha_value <= 255 ? static_cast<float>(alpha_value) / 255.0f : 0.0f;
}

void ArrowPanelController::Awake() {
    SetLightArrowCount();
    SetArrowAlpha();
}

int ArrowPanelController::GetPercent() const {
    // A task without steps has nothing left to go; this keeps a zero target out of the division.
    if (max_step <= 0) return 0;
    float done = static_cast<float>(actual_step) / static_cast<float>(max_step);
    return engine::Mathf::RoundToInt((1.0f - done) * 100.0f);
}

void ArrowPanelController::SetLightArrowCount() {
    int count = static_cast<int>(Arrows.size());
    if (max_step <= 0) {
        light_arrow_count = count;
        return;
    }
    float done = static_cast<float>(actual_step) / static_cast<float>(max_step);
    // 4 of 10 steps with 5 arrows gives 0.4 * 5 = 2. Empty slots in Arrows count too, though
    // SetArrowAlpha skips them.
    light_arrow_count = engine::Mathf::RoundToInt(done * static_cast<float>(count));
}

void ArrowPanelController::SetArrowAlpha() {
    for (int i = 0; i < static_cast<int>(Arrows.size()); ++i) {
        ArrowController* arrow = Arrows[static_cast<size_t>(i)].Get();
        if (!arrow) continue;
        // Finished steps fill the row from its start and get DarkAlphaValue, which is fully
        // transparent by default.
        if (i < light_arrow_count)
            arrow->SetAsDark();
        else
            arrow->SetAsLight();
    }
    AchievementController* controller = AchievementController::Instance();
    if (!controller) return;
    if (actual_step < max_step) {
        controller->SetAsNotAchievementReached();
        return;
    }
    controller->SetAsAchievementReached();
    // The flag is set even while the button is hidden; the effect itself starts here just when the
    // button is already showing.
    controller->emitterMustPlay = true;
    if (controller->AchievementButtonShowNow) {
        if (NewAchievementEmmitterComponent* effect = NewAchievementEmitterCtrl.Get()) {
            effect->GetGameObject().SetActive(true);
            effect->Play();
        }
    }
}

void ArrowPanelController::SetAllToLight() {
    for (auto& a : Arrows)
        if (ArrowController* arrow = a.Get()) arrow->SetAsLight();
}

void ArrowPanelController::SetAllToDark() {
    for (auto& a : Arrows)
        if (ArrowController* arrow = a.Get()) arrow->SetAsDark();
}

void ArrowPanelController::DoAchievementStep(int _actual_step, int _max_step) {
    actual_step = _actual_step;
    max_step = _max_step;
    SetLightArrowCount();
    SetArrowAlpha();
}

void ArrowPanelController::SetAchievement() {
    SetLightArrowCount();
    SetArrowAlpha();
}

void ArrowPanelController::ResetAchievement() {
    actual_step = 0;
    SetAllToLight();
}

} // namespace zv
