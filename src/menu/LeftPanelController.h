#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"

namespace zv {

class BoosterSlotuUI;

// The main menu's left bar on the scene object "LeftPanel": the selected vehicle's booster slots.
class LeftPanelController : public engine::Component {
public:
    static constexpr const char* ObjectName = "LeftPanel";
    static constexpr const char* PANEL_NAME = ObjectName;
    static LeftPanelController* Instance();

    bool ShowNow = false;
    // Scene data.
    engine::Ref<engine::Animator> topAnimator;
    std::vector<engine::Ref<BoosterSlotuUI>> boosterSlots;
    // The slot whose panel was open when the slots were last hidden; -1 for none.
    int actualSlots = -1;

    // Refused while the vehicle selector or the quit prompt is up.
    void ShowPanel();
    void HidePanel();
    void PlayAnimation();
    // Shown without the guards.
    void ShowOnly();

    void RefreshLeftMenu();
    void HideAllSlots();
    // Reopens the slot that HideAllSlots found open.
    void ShowActualBoosterAfterNextShow();
};

} // namespace zv
