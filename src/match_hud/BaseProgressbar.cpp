/*
 * Writes the two capture fills, derives the percentage text from them and tints an optional
 * warning image. Each fill setter changes its image and then rebuilds the text from both, so the
 * images themselves hold the capture state. The warning's scene colour is recorded in Awake, ahead
 * of any capture call, because it is the colour the later calls put back. The show and capture
 * flags turn a repeated call into a no-op.
 */
#include "match_hud/BaseProgressbar.h"

#include <algorithm>
#include <cmath>

#include "core/GameObjectUtils.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace zv {

engine::Image* BaseProgressbar::Warning() const {
    return WarrningImage ? WarrningImage->GetComponent<engine::Image>() : nullptr;
}

void BaseProgressbar::Awake() {
    if (engine::Image* warning = Warning()) BasicColor = warning->color;
    SetMyProgressbar(1);
    SetEnemyProgressbar(1);
}

void BaseProgressbar::SetMyProgressbar(float fill) {
    if (MyProgress) MyProgress->FillAmount(fill);
    RefreshPercents();
}

void BaseProgressbar::SetEnemyProgressbar(float fill) {
    if (EnemyProgress) EnemyProgress->FillAmount(fill);
    RefreshPercents();
}

void BaseProgressbar::RefreshPercents() {
    if (Percents) Percents->SetText(CreatePersentsString());
}

std::string BaseProgressbar::CreatePersentsString() const {
    const float mine = MyProgress ? MyProgress->FillAmount() : 1.0f;
    const float enemy = EnemyProgress ? EnemyProgress->FillAmount() : 1.0f;
    // The lower fill marks the side that is further captured, as fills start at 1 and the share is
    // what is gone. Fills of 0.375 and 1 give a share of 62.5, cut down to "62 %".
    const float m = mine < enemy ? mine : enemy;
    // Fills are kept within 0..1 by the image, and the clamp holds the text there in any case.
    const float share = std::trunc((1.0f - m) * 100.0f);
    const int value = static_cast<int>(std::clamp(share, 0.0f, 100.0f));
    return std::to_string(value) + " %";
}

void BaseProgressbar::ActivateProgressbar() {
    if (ShowNow) return;
    if (GetTransform().ChildCount() > 0) GameObjectUtils::Activate(GetTransform().GetChild(0)->GetGameObject());
    ShowNow = true;
}

void BaseProgressbar::DeactivateProgressbar() {
    if (!ShowNow) return;
    if (GetTransform().ChildCount() > 0) GameObjectUtils::DeActivate(GetTransform().GetChild(0)->GetGameObject());
    ShowNow = false;
}

void BaseProgressbar::SetWarrningAsMyBaseCaptured() {
    engine::Image* warning = Warning();
    // Without an image the flag stays unset too, so flag and colour change together.
    if (!warning || MyBaseCaptured) return;
    MyBaseCaptured = true;
    warning->color = WarrningColor;
}

void BaseProgressbar::DeactivateWarrningMyBaseCaptured() {
    engine::Image* warning = Warning();
    if (!warning || !MyBaseCaptured) return;
    MyBaseCaptured = false;
    warning->color = BasicColor;
}

void BaseProgressbar::SetWarrningAsEnemyBaseCaptured() {
    engine::Image* warning = Warning();
    if (!warning || EnemyBaseCaptured) return;
    EnemyBaseCaptured = true;
    // The own base's warning has priority: its colour stays while that base is marked captured.
    if (!MyBaseCaptured) warning->color = BasicColor;
}

void BaseProgressbar::DeactivateWarrningEnemyBaseCapture() {
    if (!Warning() || !EnemyBaseCaptured) return;
    EnemyBaseCaptured = false;
}

} // namespace zv
