#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// One booster slot button of the main menu's left bar. Its label and icon, and the shared slot
// panel it opens, come with the booster slot panel.
class BoosterSlotuUI : public engine::Component {
public:
    // Scene data: the panel object opened by a touch on the slot.
    engine::Ref<engine::SceneObject> slotpanel;

    int SetupCount = 0;
    int ClickCount = 0;
    // Refreshes the slot from the selected vehicle's boosters.
    void Setup() { ++SetupCount; }
    // Bound to the slot button; the left bar also reopens a slot with it.
    void OnClickSlot() { ++ClickCount; }
    // The slot panel closes through the menu's panel table, so hiding it here does nothing.
    void HideSlotPanel() {}
};

} // namespace zv
