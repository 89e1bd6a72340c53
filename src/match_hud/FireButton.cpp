#include "match_hud/FireButton.h"

#include "match_hud/GameNguiController.h"

namespace zv {

void FireButton::SetupFireButtons(FireButton* fireBtnCtr) {
    if (fireBtnCtr) fireBtnCtr->isSetUp = true;
}

void FireButton::UpdateFireButtonIndicator(float fill) { lastIndicatorFill = fill; }

void FireButton::UpdateFireButtonIndicator(WeaponType, float fill) { lastIndicatorFill = fill; }

} // namespace zv
