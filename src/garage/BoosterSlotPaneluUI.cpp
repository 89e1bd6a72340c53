/*
 * Runs the shared booster panel, from the touched slot to the stored choice. Setup binds the slot,
 * loads the selected vehicle's record, shows the slot's entry group and picks a first selection.
 * Clicks on entries go through UpdateSelectedBooster, which refreshes texts, buttons and emitter
 * together. The buy, put-in and empty buttons all end in PutIntoSlot, which saves, updates the
 * slot's icon and closes the panel. Handlers that use the slots return early until boosterMngr
 * exists.
 */
#include "garage/BoosterSlotPaneluUI.h"

#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/presentation/Audio.h"
#include "garage/BoosterSlotuUI.h"
#include "garage/BoosterUI.h"
#include "garage/SwitchImage.h"
#include "garage/TankVR.h"
#include "menu/MenuManager.h"
#include "menu/TopPanelController.h"
#include "profile/PropertiesManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<BoosterSlotPaneluUI> instance;
};
State state;
// The comma expression registers the hook during static initialisation, so an engine reset drops
// the stored panel reference.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}
} // namespace

BoosterSlotPaneluUI* BoosterSlotPaneluUI::Instance() { return state.instance.Get(); }

void BoosterSlotPaneluUI::Awake() { state.instance = this; }

// Only the registered panel clears the reference, so an old panel destroyed after a new one woke
// does not unregister the new one.
void BoosterSlotPaneluUI::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

// Without a bound slot the first slot is assumed.
SlotId BoosterSlotPaneluUI::CurrentSlot() const {
    const BoosterSlotuUI* slot = boosterSlot.Get();
    return slot ? slot->slotId : SlotId::slot01;
}

// The slots object is built anew on each opening, so it matches the vehicle selected now and its
// latest record.
void BoosterSlotPaneluUI::Setup(BoosterSlotuUI& slot) {
    boosterSlot = &slot;
    boosterMngr.emplace(PropertiesManager::SelectedTankId());
    engine::Ref<engine::SceneObject>* group = &boosters01;
    switch (slot.slotId) {
    case SlotId::slot02: group = &boosters02; break;
    case SlotId::slot03: group = &boosters03; break;
    case SlotId::slot04: group = &boosters04; break;
    default: break;
    }
    // All groups are hidden first, as the panel may still show the group of the slot opened
    // before.
    for (auto* g : {&boosters01, &boosters02, &boosters03, &boosters04}) Show(*g, false);
    boosterUiList.clear();
    if (engine::SceneObject* active = group->Get()) {
        active->SetActive(true);
        for (BoosterUI* entry : active->GetComponentsInChildren<BoosterUI>(true)) boosterUiList.emplace_back(entry);
    }
    if (SwitchImage* toggle = tglAutoRefill.Get()) toggle->SetState(boosterMngr->IsSlotAutoRefill(slot.slotId));

    // The slot's own booster is selected first, then the group's first entry, then Empty. A slot
    // holding Empty therefore opens on the first entry.
    BoosterId selected = BoosterId::Empty;
    const std::optional<BoosteruUI> held = boosterMngr->GetSlotBooster(slot.slotId);
    if (held && held->Id() != BoosterId::Empty)
        selected = held->Id();
    else if (!boosterUiList.empty() && boosterUiList.front())
        selected = boosterUiList.front()->boosterId;
    // This has to follow the filling of boosterUiList, because the texts and the emitter are
    // looked up there by id.
    UpdateSelectedBooster(selected, true);
    RefreshLocks();
    StartRoutine(PostSetAudio());
}

engine::Routine BoosterSlotPaneluUI::PostSetAudio() {
    co_await engine::WaitSeconds(1.0f);
    Is_In_Setup = false;
}

BoosterUI* BoosterSlotPaneluUI::GetBoosterUiById(BoosterId id) const {
    for (const auto& entry : boosterUiList)
        if (BoosterUI* e = entry.Get(); e && e->boosterId == id) return e;
    return nullptr;
}

// The buttons are set before the entry lookup, so they follow the booster even when the open group
// has no entry for it; the texts then stay as they were and an error is logged.
void BoosterSlotPaneluUI::UpdateSelectedBooster(BoosterId id, bool load) {
    selectedBoosterId = id;
    if (!boosterMngr) boosterMngr.emplace(PropertiesManager::SelectedTankId());
    const BoosteruUI booster = BoosteruUI::CreateBooster(id, boosterMngr->tankId);
    ChangeButton(booster);
    SetBoosterEmitter(load);
    if (BoosterUI* entry = GetBoosterUiById(id)) {
        SetText(lblHeader, entry->header);
        SetText(lblDescr, entry->descr);
        SetText(lblPrice, StringUtils::ToMoney(booster.Price()));
        SetVRValue();
    } else {
        HVDebug::LogError("no boosterUI for ID " + std::to_string(static_cast<int>(id)));
    }
}

// The order of the tests matters: a locked booster shows only its lock, even if it is owned, and
// an owned one is never offered for sale. One that is unlocked, not owned and too dear leaves all
// four objects hidden.
void BoosterSlotPaneluUI::ChangeButton(const BoosteruUI& booster) {
    for (auto* o : {&btnBuy, &btnEquip, &lockedInfo, &priceInfo}) Show(*o, false);
    if (boosterMngr->IsLocked(booster)) {
        UpdateLockVR(booster);
        Show(lockedInfo, true);
    } else if (boosterMngr->IsPurchased(booster.Id())) {
        Show(btnEquip, true);
        Show(priceInfo, true);
    } else if (boosterMngr->IsPurchasable(booster)) {
        Show(btnBuy, true);
        Show(priceInfo, true);
    }
}

void BoosterSlotPaneluUI::UpdateLockVR(const BoosteruUI& booster) {
    SetText(lblVR, TankVR::ToUiNumber(boosterMngr->tankVR().GetBoosterLockVR(booster)));
}

// Entries that are no longer locked are unlocked explicitly, since the same entries serve every
// vehicle and may still carry a lock from another one.
void BoosterSlotPaneluUI::RefreshLocks() {
    engine::SceneObject* lockTemplate = lockPrefab.Get();
    if (lockTemplate) lockTemplate->SetActive(false);
    for (const auto& ref : boosterUiList) {
        BoosterUI* entry = ref.Get();
        if (!entry) continue;
        if (boosterMngr->IsLocked(BoosteruUI::CreateBooster(entry->boosterId, boosterMngr->tankId))) {
            if (lockTemplate) entry->Lock(*lockTemplate);
        } else {
            entry->UnLock();
        }
    }
    SetVRValue();
}

void BoosterSlotPaneluUI::SetVRValue() {
    SetText(lblIsVR, TankVR::ToUiNumber(TankVR(PropertiesManager::SelectedTankId()).CurrentVR()));
}

void BoosterSlotPaneluUI::HideAllBoosterEmitters() {
    for (const auto& entry : AllBoosters)
        if (BoosterUI* e = entry.Get()) e->HideEmitter();
}

// On opening, the emitter waits LoadDelay seconds; on a click it plays at once.
void BoosterSlotPaneluUI::SetBoosterEmitter(bool load) {
    HideAllBoosterEmitters();
    if (load) {
        StartRoutine(PostSetBoosterEmitter());
        return;
    }
    if (BoosterUI* entry = GetBoosterUiById(selectedBoosterId)) entry->PlayEmitter();
}

engine::Routine BoosterSlotPaneluUI::PostSetBoosterEmitter() {
    co_await engine::WaitSeconds(LoadDelay);
    // The selection is read after the wait, so a click made meanwhile decides which emitter plays.
    if (BoosterUI* entry = GetBoosterUiById(selectedBoosterId)) entry->PlayEmitter();
}

// The label is kept because PutIntoSlot later passes it to the slot along with the icon.
void BoosterSlotPaneluUI::OnClickBooster(BoosterUI& entry) {
    selectedBoosterText = entry.BoosterText;
    UpdateSelectedBooster(entry.boosterId, false);
}

void BoosterSlotPaneluUI::PutIntoSlot(const BoosteruUI& booster) {
    boosterMngr->SetBoosterToSlot(CurrentSlot(), booster);
    if (BoosterSlotuUI* slot = boosterSlot.Get()) slot->UpdateSlotIcon(booster.SpriteName(), selectedBoosterText.Get());
    HidePanel();
}

void BoosterSlotPaneluUI::OnClickEquipButton() {
    if (!boosterMngr) return;
    const BoosteruUI booster = BoosteruUI::CreateBooster(selectedBoosterId, boosterMngr->tankId);
    // The put-in button shows only for an owned, unlocked booster; a tap that outlived it must not
    // hand out one that was never paid for.
    if (boosterMngr->IsLocked(booster) || !boosterMngr->IsPurchased(booster.Id())) {
        HVDebug::LogWarning("Booster not put in: locked or not owned", static_cast<int>(booster.Id()));
        ChangeButton(booster);
        return;
    }
    PutIntoSlot(booster);
}

// The lock has to be tested here, because Purchase checks ownership and coins but not the rating.
void BoosterSlotPaneluUI::OnClickBuyButton() {
    if (!boosterMngr) return;
    const BoosteruUI booster = BoosteruUI::CreateBooster(selectedBoosterId, boosterMngr->tankId);
    if (boosterMngr->IsLocked(booster)) {
        HVDebug::LogWarning("Booster not bought: locked", static_cast<int>(booster.Id()));
        ChangeButton(booster);
        return;
    }
    // Purchase charges only a booster not owned yet that the balance covers; an owned one goes in free.
    if (!boosterMngr->IsPurchased(booster.Id())) {
        // A refused purchase leaves the panel open and the slot unchanged. Empty also stops here,
        // as it can be neither owned nor bought.
        if (!boosterMngr->IsPurchasable(booster) || !boosterMngr->Purchase(booster)) return;
        if (TopPanelController* top = TopPanelController::Instance()) top->RefreshTopMenu();
    }
    PutIntoSlot(booster);
}

// Only the slot is emptied. The booster stays in the owned list and can be put in again without
// paying.
void BoosterSlotPaneluUI::OnClickEmptyBooster() {
    if (!boosterMngr) return;
    PutIntoSlot(BoosteruUI::CreateBooster(BoosterId::Empty, boosterMngr->tankId));
}

void BoosterSlotPaneluUI::OnClickAutoRefill() {
    SwitchImage* toggle = tglAutoRefill.Get();
    if (!toggle || !boosterMngr) return;
    // The switch flips first, and its new state is what gets stored.
    toggle->OnClickOnSwitch();
    boosterMngr->SetSlotAutoRefill(CurrentSlot(), toggle->IsOn);
    if (!Is_In_Setup) PlayToggleAudio();
}

void BoosterSlotPaneluUI::PlayToggleAudio() {
    MenuManager* menu = MenuManager::Instance();
    auto* source = menu ? menu->GetComponent<engine::AudioSource>() : nullptr;
    if (source) source->Play();
}

// The bound slot's panel name comes first; this object's own name is used when there is no slot or
// no panel on it.
void BoosterSlotPaneluUI::HidePanel() {
    // The panel closes as the slot's panel it was opened as.
    const BoosterSlotuUI* slot = boosterSlot.Get();
    const engine::SceneObject* opened = slot ? slot->slotpanel.Get() : nullptr;
    if (MenuManager* menu = MenuManager::Instance()) menu->PlayAnimation(opened ? opened->Name() : GetGameObject().Name());
}

} // namespace zv
