/*
 * Drives the booster slot panel through the real menu: opening a slot, choosing an entry, buying,
 * equipping, emptying and switching the auto refill. Tests tap objects or call the panel's click
 * handlers, then compare the visible controls with the saved record, the coins and the backend
 * requests. The panel is shared by the four slots and shows one slot's group at a time, so a slot
 * must be open before its entries are used. Changes made to the record from outside need another
 * Setup() to show. The last tests cover the highlight and emitter animations.
 */
#include "garage/BoosterSlotPaneluUI.h"

#include <string>

#include "../menu/MenuPanelScene.h"
#include "backend/BackEndManager.h"
#include "core/StringUtils.h"
#include "garage/BoosterAnimContrl.h"
#include "garage/BoosterEmitterController.h"
#include "garage/BoosterSlotuUI.h"
#include "garage/BoosterUI.h"
#include "garage/SwitchImage.h"
#include "garage/TankUpgrades.h"
#include "profile/UserManager.h"

namespace zv::test {
namespace {

// The real menu's left bar and shared booster slot panel on the phone-sized screen, for the
// starter vehicle, signed in so that purchases are reported.
class BoosterSlotPaneluUITest : public MenuPanelScene {
protected:
    static constexpr int kTank = 10101;
    void BeforeTheMenuLoads() override {
        // Screen size and selected tank are fixed before the menu scene loads, so the slots and
        // the panel come up for kTank.
        engine::Screen::SetResolution(1920, 1080);
        PropertiesManager::SelectedTankId(kTank);
    }
    void SetUp() override {
        MenuPanelScene::SetUp();
        // A failed assertion in the base set-up returns only from that function, so without this
        // check the lines below would go on without a menu.
        if (HasFatalFailure()) return;
        backend.Script("PurchaseBooster.php", FixtureReply::Ok("OK"));
        BackEndManager::IsReady(true);
        panel = BoosterSlotPaneluUI::Instance();
        ASSERT_NE(panel, nullptr);
        left = LeftPanelController::Instance();
        ASSERT_EQ(left->boosterSlots.size(), 4u);
        RunFor(1.0);
    }
    // Slots count from 1 here, as in SlotId, while the list counts from 0. SetUp has asserted that
    // there are four.
    BoosterSlotuUI& Slot(int n) { return *left->boosterSlots[static_cast<std::size_t>(n - 1)].Get(); }
    void Open(int n) {
        Tap(Slot(n).GetGameObject());
        RunFrames(1);
    }
    BoosterUI& Entry(BoosterId id) {
        BoosterUI* entry = panel->GetBoosterUiById(id);
        EXPECT_NE(entry, nullptr);
        return *entry;
    }
    // Built anew on each call, so it shows what is in the stored record and not what the panel
    // holds in memory.
    static BoosterManagerUUI Boosters() { return BoosterManagerUUI(kTank); }
    // Owned without paying, written to the record.
    static void Own(BoosterId id) {
        BoosterManagerUUI m = Boosters();
        m.AddToPurchasedList(id);
        // Sets the flag to the value it already has. That changes no setting, but it writes the
        // whole record, the new owned id included.
        m.SetSlotAutoRefill(SlotId::slot04, m.IsSlotAutoRefill(SlotId::slot04));
    }
    // Every level bought: the starter's rating reaches its top and no booster stays locked.
    static void Unlock() {
        TankUpgrades levels(kTank);
        for (int kind = 0; kind < TankUpgrades::NumberUpgrades; ++kind)
            levels.SetLevel(static_cast<TankUpgradeEnum>(kind), levels.upgManager.GetMaxLevel(static_cast<TankUpgradeEnum>(kind)));
    }
    // An unset reference counts as hidden, and so does a control that is active itself under an
    // inactive parent.
    static bool Shown(const engine::Ref<engine::SceneObject>& o) { return o && o->ActiveInHierarchy(); }
    // What the panel's controls show, as "buy equip price locked" letters, "-" for each hidden one.
    std::string Controls() const {
        // Each control keeps its place in the text: "B-P-" means that buy and price are shown,
        // equip and lock hidden.
        std::string out;
        out += Shown(panel->btnBuy) ? "B" : "-";
        out += Shown(panel->btnEquip) ? "E" : "-";
        out += Shown(panel->priceInfo) ? "P" : "-";
        out += Shown(panel->lockedInfo) ? "L" : "-";
        return out;
    }
    // The first booster of the slot's group that is locked (or unlocked) for the starter.
    BoosterId FirstOfGroup(bool locked) const {
        BoosterManagerUUI m = Boosters();
        // Searches only the entries of the group now open, so the result depends on the last
        // opened slot. Without a match it is Empty, which callers have to rule out.
        for (const auto& ref : panel->boosterUiList)
            if (BoosterUI* e = ref.Get(); e && m.IsLocked(m.CreateBoosterById(e->boosterId)) == locked) return e->boosterId;
        return BoosterId::Empty;
    }
    int MenuSwitchSounds() const {
        auto* source = menu->GetComponent<engine::AudioSource>();
        // With no audio source the count is -1, which the sound test catches before comparing
        // counts.
        return source ? source->PlayCount() : -1;
    }

    BoosterSlotPaneluUI* panel = nullptr;
    LeftPanelController* left = nullptr;
};

TEST_F(BoosterSlotPaneluUITest, EachSlotOpensOnlyItsOwnGroup) {
    for (int n = 1; n <= 4; ++n) {
        Open(n);
        EXPECT_EQ(OpenPanelName(), "BoosterPanel" + std::to_string(n));
        const engine::Ref<engine::SceneObject>* groups[] = {&panel->boosters01, &panel->boosters02, &panel->boosters03,
                                                            &panel->boosters04};
        for (int g = 1; g <= 4; ++g) EXPECT_EQ((*groups[g - 1])->ActiveSelf(), g == n) << n << " " << g;
        ASSERT_EQ(panel->boosterUiList.size(), 5u);
        // Groups hold five consecutive ids, so they start at 1, 6, 11 and 16; slot 3 gives (3 - 1)
        // * 5 + 1 = 11.
        EXPECT_EQ(static_cast<int>(panel->boosterUiList[0]->boosterId), (n - 1) * 5 + 1);
        SwipeBy(200, 0);
        RunFor(1.0);
    }
    // A slot value outside the four falls back to the first group.
    Slot(3).slotId = static_cast<SlotId>(7);
    panel->Setup(Slot(3));
    EXPECT_TRUE(panel->boosters01->ActiveSelf());
    EXPECT_FALSE(panel->boosters03->ActiveSelf());
}

TEST_F(BoosterSlotPaneluUITest, EmptySlotSelectsTheGroupsFirstEntryAndAFilledOneItsBooster) {
    Open(2);
    EXPECT_EQ(panel->selectedBoosterId, BoosterId::Armor1);
    SwipeBy(200, 0);
    RunFor(1.0);
    BoosterManagerUUI m = Boosters();
    m.SetBoosterToSlot(SlotId::slot01, m.CreateBoosterById(BoosterId::AmmoHE));
    // The record was changed through a separate manager, so the slot has to be set up again before
    // its text follows.
    Slot(1).Setup();
    EXPECT_EQ(Slot(1).BoosterText->GetText(), "HE SHELLS");
    Open(1);
    EXPECT_EQ(panel->selectedBoosterId, BoosterId::AmmoHE);
    EXPECT_EQ(panel->lblHeader->GetText(), "HE SHELLS");
    EXPECT_EQ(panel->lblPrice->GetText(), StringUtils::ToMoney(m.CreateBoosterById(BoosterId::AmmoHE).Price()));
}

TEST_F(BoosterSlotPaneluUITest, ButtonsShowTheBoostersStateAndALockedOneOnlyItsLock) {
    Open(1);
    const BoosterId id = BoosterId::AmmoHE;
    ASSERT_TRUE(Boosters().IsLocked(Boosters().CreateBoosterById(id))) << "the starter's rating is at its bottom";
    // Bought or not, a locked booster shows its lock and unlock rating only.
    for (bool owned : {false, true}) {
        if (owned) Own(id);
        // More than enough coins, so a missing buy button can only come from the lock.
        UserManager::Coins(100000);
        panel->OnClickBooster(Entry(id));
        EXPECT_EQ(Controls(), "---L") << owned;
        BoosterManagerUUI m = Boosters();
        EXPECT_EQ(panel->lblVR->GetText(), TankVR::ToUiNumber(m.tankVR().GetBoosterLockVR(m.CreateBoosterById(id))));
    }
    EXPECT_TRUE(Entry(id).locked && Entry(id).locked->ActiveSelf());

    Unlock();
    // Own() above left the booster in the owned list; using it up makes it unowned again, so that
    // the buy state can be reached.
    Boosters().Consume(id);
    panel->Setup(Slot(1));
    EXPECT_FALSE(Entry(id).locked->ActiveSelf());
    const int price = Boosters().CreateBoosterById(id).Price();
    UserManager::Coins(price);
    panel->OnClickBooster(Entry(id));
    EXPECT_EQ(Controls(), "B-P-");
    UserManager::Coins(price - 1);
    panel->OnClickBooster(Entry(id));
    // One coin short, not only the buy button but the price disappears as well.
    EXPECT_EQ(Controls(), "----");
    Own(id);
    panel->Setup(Slot(1));
    panel->OnClickBooster(Entry(id));
    // The balance is still one below the price, which does not matter for a booster that is owned.
    EXPECT_EQ(Controls(), "-EP-");
}

TEST_F(BoosterSlotPaneluUITest, BuyingChargesOnceReportsItAndFillsTheSlot) {
    Unlock();
    Open(1);
    const BoosterId id = FirstOfGroup(false);
    const int price = Boosters().CreateBoosterById(id).Price();
    ASSERT_GT(price, 0);
    // The 50 extra coins make the number of charges visible: one purchase leaves exactly 50.
    UserManager::Coins(price + 50);
    Tap(Entry(id).GetGameObject());
    ASSERT_EQ(Controls(), "B-P-");
    Tap(*panel->btnBuy.Get());
    EXPECT_EQ(UserManager::Coins(), 50);
    EXPECT_TRUE(Boosters().IsPurchased(id));
    EXPECT_EQ(Boosters().slot1boosterId, id);
    EXPECT_EQ(Slot(1).BoosterText->GetText(), Entry(id).BoosterText->GetText());
    EXPECT_EQ(OpenPanelName(), "") << "the purchase closes the panel";
    // A stale second tap on the buy button puts the owned booster in again without a charge.
    panel->OnClickBuyButton();
    EXPECT_EQ(UserManager::Coins(), 50);
    // The report goes out on its own time, so wait for the first one and then a second longer to
    // catch a repeated one.
    ASSERT_TRUE(RunUntil([&] { return backend.Count("PurchaseBooster.php") >= 1; }, 10, 0.0f));
    RunFor(1.0);
    EXPECT_EQ(backend.Count("PurchaseBooster.php"), 1);
    EXPECT_EQ(log->Count("StartBackupAccountDelayed"), 1) << "one account upload is scheduled";
}

TEST_F(BoosterSlotPaneluUITest, LockedBoosterIsNeverBoughtNorPutInByAStaleTap) {
    Open(1);
    const BoosterId locked = FirstOfGroup(true);
    UserManager::Coins(100000);
    panel->OnClickBooster(Entry(locked));
    // The handlers are called directly because the buttons are hidden for a locked booster. They
    // have to refuse by themselves, even with enough coins.
    panel->OnClickBuyButton();
    panel->OnClickEquipButton();
    EXPECT_EQ(UserManager::Coins(), 100000);
    EXPECT_FALSE(Boosters().IsPurchased(locked));
    EXPECT_EQ(Boosters().slot1boosterId, BoosterId::Empty);
    // Nor one that is open but was never paid for.
    Unlock();
    panel->Setup(Slot(1));
    const BoosterId open = FirstOfGroup(false);
    panel->OnClickBooster(Entry(open));
    // Unlocked but not owned: the equip handler checks ownership too, so it cannot be a way around
    // paying.
    panel->OnClickEquipButton();
    EXPECT_EQ(Boosters().slot1boosterId, BoosterId::Empty);
}

TEST_F(BoosterSlotPaneluUITest, EmptiedBoosterStaysOwnedAndGoesBackInWithoutPaying) {
    Unlock();
    const BoosterId id = BoosterId::AmmoAP;
    Own(id);
    BoosterManagerUUI m = Boosters();
    m.SetBoosterToSlot(SlotId::slot01, m.CreateBoosterById(id));
    Open(1);
    panel->OnClickEmptyBooster();
    EXPECT_EQ(Boosters().slot1boosterId, BoosterId::Empty);
    EXPECT_TRUE(Boosters().IsPurchased(id));
    // The marker is reached by position, as the first child of the slot's first child, so
    // reordering those objects in the menu breaks this check.
    EXPECT_TRUE(Slot(1).GetTransform().GetChild(0)->GetChild(0)->GetGameObject().ActiveSelf()) << "the empty marker";
    RunFor(1.0);
    Open(1);
    // With no coins at all, putting the owned booster back can succeed only if it is free.
    UserManager::Coins(0);
    panel->OnClickBooster(Entry(id));
    ASSERT_EQ(Controls(), "-EP-");
    Tap(*panel->btnEquip.Get());
    EXPECT_EQ(Boosters().slot1boosterId, id);
    EXPECT_EQ(UserManager::Coins(), 0);
}

TEST_F(BoosterSlotPaneluUITest, AutoRefillSwitchIsStoredAndQuietOnlyInTheFirstSecond) {
    const bool stored = Boosters().IsSlotAutoRefill(SlotId::slot03);
    Open(3);
    const int before = MenuSwitchSounds();
    ASSERT_GE(before, 0);
    EXPECT_EQ(panel->tglAutoRefill->IsOn, stored);
    // The first switch comes within a second of the panel's first opening. It is stored like any
    // other, but makes no sound.
    panel->OnClickAutoRefill();
    EXPECT_EQ(Boosters().IsSlotAutoRefill(SlotId::slot03), !stored);
    EXPECT_EQ(MenuSwitchSounds(), before);
    // Just past the quiet second, so the same click is now heard.
    RunFor(1.1);
    panel->OnClickAutoRefill();
    EXPECT_EQ(Boosters().IsSlotAutoRefill(SlotId::slot03), stored);
    EXPECT_EQ(MenuSwitchSounds(), before + 1);
    // Later set-ups no longer quiet it.
    SwipeBy(200, 0);
    RunFor(1.0);
    Open(3);
    panel->OnClickAutoRefill();
    EXPECT_EQ(MenuSwitchSounds(), before + 2);
}

TEST_F(BoosterSlotPaneluUITest, SecondSlotTouchWithinTheGuardDoesNotCloseThePanel) {
    Open(1);
    RunFor(0.5);
    Open(1);
    EXPECT_EQ(OpenPanelName(), "BoosterPanel1");
    // The guard runs from the touch that opened the panel. If the ignored touch at 0.5 seconds had
    // started it again, this one only 0.4 seconds later would be ignored as well.
    RunFor(0.4);
    Open(1);
    EXPECT_EQ(OpenPanelName(), "");
}

TEST_F(BoosterSlotPaneluUITest, SelectedEntryHighlightsAfterTheLoadDelayAndATouchAtOnce) {
    Open(4);
    BoosterUI& first = Entry(panel->selectedBoosterId);
    ASSERT_TRUE(first.BoosterEmitter);
    // Checked at 0.9 and at 1.1 seconds, which places the delayed highlight at about one second
    // after opening.
    RunFor(0.9);
    EXPECT_FALSE(first.BoosterEmitter->GetGameObject().ActiveSelf());
    RunFor(0.2);
    EXPECT_TRUE(first.BoosterEmitter->GetGameObject().ActiveSelf());
    EXPECT_EQ(first.BoosterEmitter->GetInteger("State"), 1);
    // The third entry of the group, while the panel opened with the first one selected. Choosing
    // it must also switch the old highlight off and return its animator to state 0.
    BoosterUI& other = *panel->boosterUiList[2].Get();
    panel->OnClickBooster(other);
    EXPECT_TRUE(other.BoosterEmitter->GetGameObject().ActiveSelf());
    EXPECT_FALSE(first.BoosterEmitter->GetGameObject().ActiveSelf());
    EXPECT_EQ(first.BoosterEmitter->GetInteger("State"), 0);
}

TEST_F(BoosterSlotPaneluUITest, BoosterButtonsFlipAndTheEmittersFollowTheirNames) {
    auto& looks = *panel->GetComponent<BoosterAnimContrl>();
    auto state = [](const char* name) { return AnimatorOf(name)->GetInteger("State"); };
    looks.OnClick("btnBooster2");
    EXPECT_EQ(state("btnBooster2"), 1);
    EXPECT_EQ(looks.CurButton, "btnBooster2");
    // One button at a time is flipped: clicking another turns the previous one back, and clicking
    // the flipped one again turns it back and clears CurButton.
    looks.OnClick("btnBooster3");
    EXPECT_EQ(state("btnBooster2"), 0);
    EXPECT_EQ(state("btnBooster3"), 1);
    looks.OnClick("btnBooster3");
    EXPECT_EQ(state("btnBooster3"), 0);
    EXPECT_EQ(looks.CurButton, "");
    looks.OnClick("btnBooster1");
    looks.SetAllToNormal();
    EXPECT_EQ(state("btnBooster1"), 0);

    auto& emitters = *panel->GetComponent<BoosterEmitterController>();
    emitters.LoadPanel();
    // The first emitter appears between 0.7 and 0.9 seconds after LoadPanel(), while SetEmitter()
    // below switches at once.
    RunFor(0.7);
    EXPECT_FALSE(emitters.Emitter1->ActiveSelf());
    RunFor(0.2);
    EXPECT_TRUE(emitters.Emitter1->ActiveSelf());
    emitters.SetEmitter("Emitter2");
    EXPECT_FALSE(emitters.Emitter1->ActiveSelf());
    EXPECT_TRUE(emitters.Emitter2->ActiveSelf());
    EXPECT_EQ(emitters.Emitter2->GetComponent<engine::Animator>()->GetInteger("State"), 1);
    // The state is reset on the emitter that was switched off too, so it does not come back
    // highlighted.
    EXPECT_EQ(emitters.Emitter1->GetComponent<engine::Animator>()->GetInteger("State"), 0);
}

} // namespace
} // namespace zv::test
