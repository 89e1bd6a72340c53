/*
 * Drives the booster buttons through the "State" integer of their animators, 1 for highlighted and
 * 0 for normal. A click first resets the other tagged buttons and all records, then either closes
 * the touched button or highlights it. The records and CurButton carry the state between clicks,
 * and Start has to fill the records first, because a button without one is never highlighted.
 */
#include "garage/BoosterAnimContrl.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"

namespace zv {

namespace {
// A button without an animator is passed over.
void SetState(engine::SceneObject& button, int value) {
    if (auto* animator = button.GetComponent<engine::Animator>()) animator->SetInteger("State", value);
}
} // namespace

void BoosterAnimContrl::Start() {
    IsNormal = true;
    buttonStates.clear();
    for (const char* name : {"btnBooster1", "btnBooster2", "btnBooster3", "btnBooster4"}) buttonStates.emplace_back(name, true);
    CurButton.clear();
}

void BoosterAnimContrl::AllRecordsNormal() {
    for (ButtonState& record : buttonStates) record.IsNormal = true;
}

void BoosterAnimContrl::OnClick(const std::string& buttonName) {
    // The touched button is left out here; its next state depends on CurButton below.
    for (engine::SceneObject* button : engine::FindGameObjectsWithTag(ButtonTag))
        if (button->Name() != buttonName) SetState(*button, 0);
    AllRecordsNormal();
    engine::SceneObject* button = engine::FindObject(buttonName);
    if (!button || !button->GetComponent<engine::Animator>()) return;
    // A second click on the open button closes it and leaves none open.
    if (CurButton == buttonName) {
        SetState(*button, 0);
        IsNormal = true;
        CurButton.clear();
        return;
    }
    for (ButtonState& record : buttonStates) {
        if (record.ButtonName != buttonName) continue;
        CurButton = buttonName;
        // The records were all set normal above, so the flip always highlights.
        const bool wasNormal = record.IsNormal;
        SetState(*button, wasNormal ? 1 : 0);
        record.IsNormal = !wasNormal;
        IsNormal = record.IsNormal;
        return;
    }
}

void BoosterAnimContrl::SetAllToNormal() {
    for (engine::SceneObject* button : engine::FindGameObjectsWithTag(ButtonTag)) SetState(*button, 0);
    AllRecordsNormal();
    CurButton.clear();
}

} // namespace zv
