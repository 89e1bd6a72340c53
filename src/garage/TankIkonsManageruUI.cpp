/*
 * Passes the strip's commands on to its selected group. Left and right change the group, while up
 * and down move inside it and leave the flag alone. Each group holds its own icon index, so this
 * class tracks only selectedCountryIndex, which Selected resets to 0 when it is out of range.
 */
#include "garage/TankIkonsManageruUI.h"

#include <string>

#include "core/HVDebug.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "garage/TankIconGroupuUI.h"

namespace zv {

TankIconGroupuUI* TankIkonsManageruUI::Selected() {
    const int count = static_cast<int>(tankIconGroup.size());
    if (count == 0) {
        if (!emptyLogged_) engine::Log::Warning("Vehicle icon strip " + GetGameObject().Name() + " has no groups");
        emptyLogged_ = true;
        return nullptr;
    }
    if (selectedCountryIndex < 0 || selectedCountryIndex >= count) selectedCountryIndex = 0;
    return tankIconGroup[static_cast<std::size_t>(selectedCountryIndex)].Get();
}

void TankIkonsManageruUI::Setup() {
    TankIconGroupuUI* group = Selected();
    if (!group) return;
    group->ActivateSelectedTankIcon();
    group->ShowFlag();
}

int TankIkonsManageruUI::GetSelectedTankIconId() {
    TankIconGroupuUI* group = Selected();
    return group ? group->GetSelectedTankIconId() : 0;
}

int TankIkonsManageruUI::GetSelectedTankIndex() {
    TankIconGroupuUI* group = Selected();
    return group ? group->GetTankIndex() : 0;
}

void TankIkonsManageruUI::DeActivateSelectedTankIcon() {
    if (TankIconGroupuUI* group = Selected()) group->DeActivateSelectedTankIcon();
}

void TankIkonsManageruUI::HideFlag() {
    if (TankIconGroupuUI* group = Selected()) group->HideFlag();
}

void TankIkonsManageruUI::DeactivateFlag() {
    // Fetched before the log line, so the index logged is the repaired one.
    TankIconGroupuUI* group = Selected();
    if (!group) return;
    HVDebug::Log("Deactivate flag index:", selectedCountryIndex);
    group->DeactivateFlag();
}

void TankIkonsManageruUI::Move(int step) {
    // Besides finding the group, this call guarantees a valid index and at least one group, which
    // the remainder below relies on.
    TankIconGroupuUI* group = Selected();
    if (!group) return;
    const int count = static_cast<int>(tankIconGroup.size());
    // Flag and model are put away while the index still points to the old group; afterwards
    // Selected would return the new one.
    group->HideFlag();
    group->DeActivateSelectedTankIcon();
    // With 4 groups, left from 3 gives (3 + 1 + 4) % 4 = 0 and right from 0 gives 3. A single
    // group is hidden and shown again.
    selectedCountryIndex = (selectedCountryIndex + step + count) % count;
    if (TankIconGroupuUI* next = Selected()) {
        next->ShowFlag();
        next->ActivateSelectedTankIcon();
    }
}

void TankIkonsManageruUI::TankIconsMoveLeft() { Move(1); }

void TankIkonsManageruUI::TankIconsMoveRight() { Move(-1); }

void TankIkonsManageruUI::TankIconsMoveUp() {
    if (TankIconGroupuUI* group = Selected()) group->TankIconsMoveUp();
}

void TankIkonsManageruUI::TankIconsMoveDown() {
    if (TankIconGroupuUI* group = Selected()) group->TankIconsMoveDown();
}

} // namespace zv
