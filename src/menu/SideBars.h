#pragma once

#include "engine/Ref.h"
#include "engine/presentation/Animator.h"

namespace zv {

class PlatinumIndicator;

// What the four side bars of the main menu share.
namespace side_bars {

constexpr const char* STATE_NAME = "State";
constexpr int PLAY = 1;
constexpr int STOP = 0;

void SetState(const engine::Ref<engine::Animator>& animator, int value);
// The left and right bars stay out while the vehicle selector or the quit prompt is up.
bool SelectorOrQuitPromptShown();
bool SelectorShown();
// The menu's premium button, when the scene has one.
void ShowPremiumButton();
void HidePremiumButton();
// The premium period and the premium battles on one bar's indicator; none skips both.
void RefreshPlatinumAccount(PlatinumIndicator* indicator);
void RefreshPlatinumBattles(PlatinumIndicator* indicator);

} // namespace side_bars
} // namespace zv
