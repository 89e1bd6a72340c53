/*
 * Keeps one column of icons and its selected index. The icon methods go through Selected, which
 * repairs a bad index in place, so the stored index is valid whenever an icon comes back. The
 * result can still be null for an empty reference, and callers check for it.
 */
#include "garage/TankIconGroupuUI.h"

#include <string>

#include "engine/Log.h"
#include "garage/TankIconuUI.h"

namespace zv {

TankIconuUI* TankIconGroupuUI::Selected() {
    const int count = static_cast<int>(tankIcons.size());
    if (count == 0) {
        if (!emptyLogged_) engine::Log::Warning("Vehicle icon group " + GetGameObject().Name() + " has no icons");
        emptyLogged_ = true;
        return nullptr;
    }
    // Scene data may start past the column's end.
    if (selectedTankIndex < 0 || selectedTankIndex >= count) selectedTankIndex = 0;
    return tankIcons[static_cast<std::size_t>(selectedTankIndex)].Get();
}

void TankIconGroupuUI::ActivateSelectedTankIcon() {
    if (TankIconuUI* icon = Selected()) icon->Activate();
}

void TankIconGroupuUI::DeActivateSelectedTankIcon() {
    if (TankIconuUI* icon = Selected()) icon->DeActivate();
}

void TankIconGroupuUI::ShowFlag() {
    if (engine::SceneObject* f = flag.Get()) f->SetActive(true);
}

void TankIconGroupuUI::HideFlag() {
    if (engine::SceneObject* f = flag.Get()) f->SetActive(false);
}

void TankIconGroupuUI::DeactivateFlag() { HideFlag(); }

int TankIconGroupuUI::GetSelectedTankIconId() {
    TankIconuUI* icon = Selected();
    return icon ? icon->TankId : 0;
}

void TankIconGroupuUI::Move(int step) {
    if (!Selected()) return;
    const int count = static_cast<int>(tankIcons.size());
    if (count < 2) return;
    // The old icon goes before the index changes, because both calls act on whatever is selected
    // at that moment.
    DeActivateSelectedTankIcon();
    // Adding count keeps the remainder from going negative: with 3 icons, down from 0 gives (0 - 1
    // + 3) % 3 = 2.
    selectedTankIndex = (selectedTankIndex + step + count) % count;
    ActivateSelectedTankIcon();
}

void TankIconGroupuUI::TankIconsMoveUp() { Move(1); }

void TankIconGroupuUI::TankIconsMoveDown() { Move(-1); }

} // namespace zv
