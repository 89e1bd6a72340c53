#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/Selectable.h"
#include "engine/presentation/Texture.h"
#include "garage/BoosteruUI.h"

namespace zv {

class BoosterSlotPaneluUI;

// One booster slot button of the main menu's left bar: the icon and label of the booster the
// selected vehicle holds in it; a touch opens the shared slot panel for it.
class BoosterSlotuUI : public engine::Component {
public:
    // Scene data.
    SlotId slotId = SlotId::slot01;
    engine::Ref<engine::Text> BoosterText;
    // The panel object whose name the menu opens on a touch.
    engine::Ref<engine::SceneObject> slotpanel;
    engine::Ref<BoosterSlotPaneluUI> sharedSlotPanel;
    std::vector<engine::Ref<BoosterSlotuUI>> otherSlots;

    // Taken from the slot's own object when it is created.
    engine::Ref<engine::Image> slotSprite;
    engine::Ref<engine::Button> slotBtn;
    // Game time of the last accepted touch; far back, so that the first touch always counts.
    float timeToLastAnim = -1000.0f;

    void Awake() override;
    void Start() override { Setup(); }
    // Refreshes the slot from the selected vehicle's boosters; an open panel follows it.
    void Setup();
    // Bound to the slot button; the left bar also reopens a slot with it. A touch within 0.833 s of
    // the last accepted one is ignored.
    void OnClickSlot();
    void UpdateSlotIcon(const std::shared_ptr<engine::Sprite>& icon, const engine::Text* text);
    // The slot panel closes through the menu's panel table, so these do nothing.
    void HideSlotPanel() {}
    void HideOtherSlotPanels() {}
};

} // namespace zv
