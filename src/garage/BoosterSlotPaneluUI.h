#pragma once

#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "garage/BoosterManagerUUI.h"

namespace zv {

class BoosterSlotuUI;
class BoosterUI;
class SwitchImage;

// The booster slot panel all four slots share: the boosters that fit the touched slot, the
// selected one's texts, price and unlock rating, and the buy, put-in, empty and auto-refill
// controls. Every change goes through the selected vehicle's booster slots.
class BoosterSlotPaneluUI : public engine::Component {
public:
    static BoosterSlotPaneluUI* Instance();

    // Scene data: the entry groups of slots 1 to 4 (any may be missing) and every entry.
    engine::Ref<engine::SceneObject> boosters01, boosters02, boosters03, boosters04;
    std::vector<engine::Ref<BoosterUI>> AllBoosters;
    engine::Ref<engine::SceneObject> lockPrefab;
    engine::Ref<engine::Text> lblHeader, lblDescr, lblPrice, lblVR, lblIsVR;
    engine::Ref<engine::SceneObject> btnBuy, btnEquip, priceInfo, lockedInfo;
    engine::Ref<SwitchImage> tglAutoRefill;
    float LoadDelay = 1.0f;

    BoosterId selectedBoosterId = BoosterId::Empty;
    engine::Ref<engine::Text> selectedBoosterText;
    engine::Ref<BoosterSlotuUI> boosterSlot;
    std::vector<engine::Ref<BoosterUI>> boosterUiList;
    std::optional<BoosterManagerUUI> boosterMngr;
    // Keeps the auto-refill switch quiet in the first second after the first set-up.
    bool Is_In_Setup = true;

    void Awake() override;
    void OnDestroy() override;

    void Setup(BoosterSlotuUI& slot);
    void OnClickBooster(BoosterUI& entry);
    void OnClickBuyButton();
    void OnClickEquipButton();
    void OnClickEmptyBooster();
    void OnClickAutoRefill();

    void UpdateSelectedBooster(BoosterId id, bool load);
    void ChangeButton(const BoosteruUI& booster);
    void RefreshLocks();
    void SetVRValue();
    void UpdateLockVR(const BoosteruUI& booster);
    void SetBoosterEmitter(bool load);
    void HideAllBoosterEmitters();
    BoosterUI* GetBoosterUiById(BoosterId id) const;
    void HidePanel();
    void PlayToggleAudio();

    engine::Routine PostSetAudio();
    engine::Routine PostSetBoosterEmitter();

private:
    SlotId CurrentSlot() const;
    // Puts the booster into the open slot and shows it there with the last touched entry's label.
    void PutIntoSlot(const BoosteruUI& booster);
};

} // namespace zv
