/*
 * Builds the garage's upgrade panels and booster slot panel in code and wires their buttons to the
 * components behind them. The upgrade panels are added to animated objects that already exist,
 * found by name, and are then linked to the bottom bar's button of the same kind. The booster side
 * creates one shared panel, which the left bar's slots point to instead of owning one each. Both
 * take touches according to the animators' current state, so a closed panel does not catch taps.
 * The lock template has to be registered before the slot panel is built, because the panel loads
 * it then.
 */
#include "content/UpgradeBoosterContent.h"

#include <functional>
#include <memory>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "content/MenuWidgetBuilding.h"
#include "content/SceneBuilding.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Ref.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"
#include "garage/BoosterAnimContrl.h"
#include "garage/BoosterEmitterController.h"
#include "garage/BoosterSlotPaneluUI.h"
#include "garage/BoosterSlotuUI.h"
#include "garage/BoosterUI.h"
#include "garage/SwitchImage.h"
#include "garage/UpgradeButtonsuUI.h"
#include "garage/UpgradeuUI.h"
#include "menu/BottomPanelController.h"
#include "menu/LeftPanelController.h"
#include "menu/PanelState.h"

namespace zv::content {

using namespace zv::engine;

namespace {
// Over the side bars, under the system message window.
constexpr int kPanelSortingOrder = 10;
const Vector2 kCentre{0.5f, 0.5f};

// Gives the root its own canvas in the shared sorting order and ties its touch handling to isOpen.
// The RectTransform is added just where it is missing, since some roots exist beforehand and
// others are fresh. The layout is refreshed at once so that children placed next have a laid out
// canvas.
void OnScreenWhileOpen(SceneObject& root, std::function<bool()> isOpen) {
    if (!root.GetComponent<RectTransform>()) root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SortingOrder(kPanelSortingOrder);
    canvas.RefreshLayout();
    TouchableWhile(root, std::move(isOpen));
}

// Open while any of the named panels' animators rests in its open state.
std::function<bool()> InOpenState(std::initializer_list<const char*> panels, const std::string& openState) {
    // The names are looked up once, here. A panel that does not exist yet, or has no animator, is
    // left out for good, so the animated panels must be built first.
    std::vector<Ref<Animator>> animators;
    for (const char* name : panels)
        if (SceneObject* object = FindObject(name))
            if (auto* animator = object->GetComponent<Animator>()) animators.emplace_back(animator);
    // The check keeps its own copies of the animator references and the state name, because it
    // runs long after this function has returned. An animator that has gone is skipped. With no
    // animators in the list the answer is false.
    return [animators, openState] {
        for (const Ref<Animator>& a : animators)
            if (a && a->CurrentStateName() == openState) return true;
        return false;
    };
}

Text& Caption(SceneObject& parent, const std::string& name, Vector2 offset) {
    SceneObject& obj = Child(parent, name);
    auto& text = obj.AddComponent<Text>();
    // Captions must not catch taps meant for a button that lies under them.
    text.raycastTarget = false;
    PlaceRect(obj, kCentre, offset, {240, 60});
    return text;
}

// A plain 120 by 60 image that ignores taps. Callers that need another size place it again
// afterwards.
SceneObject& Shape(SceneObject& parent, const std::string& name, Vector2 offset, bool active = true) {
    SceneObject& obj = Child(parent, name);
    obj.AddComponent<Image>().raycastTarget = false;
    PlaceRect(obj, kCentre, offset, {120, 60});
    obj.SetActive(active);
    return obj;
}

struct PanelOfKind {
    const char* name;
    TankUpgradeEnum kind;
};
// Ties each panel object's name to its upgrade kind. The names must match those of the scene's
// animated panels, as a name that isn't found is skipped.
constexpr PanelOfKind kPanels[] = {{"UpgradePanel_FirePower", TankUpgradeEnum::FirePower},
                                   {"UpgradePanel_Protection", TankUpgradeEnum::Protection},
                                   {"UpgradePanel_Crew", TankUpgradeEnum::Crew},
                                   {"UpgradePanel_Mobility", TankUpgradeEnum::Mobility},
                                   {"UpgradePanel_ViewRange", TankUpgradeEnum::ViewRange}};

// Compares the kind stored on the button and not the field it sits in, so a button is matched by
// what it upgrades. Unset references are passed over, and null means that no button has this kind.
UpgradeButtonsuUI* ButtonOfKind(const BottomPanelController& bottom, TankUpgradeEnum kind) {
    for (const Ref<UpgradeButtonsuUI>* button :
         {&bottom.firePower, &bottom.protection, &bottom.crew, &bottom.mobility, &bottom.viewRange})
        if (UpgradeButtonsuUI* b = button->Get(); b && b->upgrade == kind) return b;
    return nullptr;
}

UpgradeuUI& BuildUpgradePanel(SceneObject& root, TankUpgradeEnum kind) {
    // May be empty when the root has no animator. The open test is then false, so the panel never
    // takes touches.
    Ref<Animator> animator(root.GetComponent<Animator>());
    OnScreenWhileOpen(root, [animator] { return animator && animator->CurrentStateName() == "UpgradeLoad1Anim"; });
    auto& panel = root.AddComponent<UpgradeuUI>();
    panel.upgrade = kind;

    SceneObject& bar = Shape(root, "ProgressIs", {0, 170});
    // Replaces the default size from Shape with that of a wide bar.
    PlaceRect(bar, kCentre, {0, 170}, {720, 40});
    auto& fill = *bar.GetComponent<Image>();
    // A horizontally filled image shows progress by drawing a part of its width, without its
    // rectangle being resized.
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    panel.progressIs = &fill;
    panel.fragmentBar = &Shape(root, "FragmentBar", {0, 170});
    panel.barUnitValueLabel = &Caption(root, "BarUnitValueLabel", {300, 210});
    // A child of the bar and not of the root, so its offset counts from the bar's centre.
    panel.valueIsAndWillBe = &Shape(bar, "ValueIsAndWillBe", {0, 40});
    panel.isLabel = &Caption(root, "IsLabel", {-200, 110});
    panel.valueWillBe = &Shape(root, "ValueWillBe", {200, 110});
    panel.willBeArrows = &Shape(root, "WillBeArrows", {0, 110});
    panel.willBeLabel = &Caption(root, "WillBeLabel", {200, 110});
    panel.ratingIs = &Caption(root, "RatingIs", {-200, 60});
    panel.ratingWillBe = &Caption(root, "RatingWillBe", {200, 60});
    panel.costLabel = &Caption(root, "CostLabel", {-120, 10});
    panel.costLabel->SetText("COST");
    panel.costValueLabel = &Caption(root, "CostValueLabel", {40, 10});

    SceneObject& buy = Child(root, "EquipButton");
    buy.AddComponent<Image>().raycastTarget = true;
    // Clear of the bottom bar, which stays out while an upgrade panel is open.
    PlaceRect(buy, kCentre, {0, -40}, {240, 80});
    // The listener holds a reference that it tests on each tap, so a panel that is gone makes the
    // tap do nothing.
    Ref<UpgradeuUI> ref(&panel);
    buy.AddComponent<Button>().onClick.AddListener([ref] {
        if (UpgradeuUI* p = ref.Get()) p->OnClickEquipButton();
    });
    panel.equipButton = &buy;
    // Hidden at first. These two lie at the heights of the cost row and the buy button, 10 and
    // -40, so they can take the place of those once shown.
    panel.fullUpgrade = &Shape(root, "FullUpgrade", {0, 10}, false);
    panel.fullUpgradeButton = &Shape(root, "FullUpgradeButton", {0, -40}, false);
    return panel;
}

// The entries of each slot's group: ammunition, armour, engine and view range, five each in id order.
constexpr const char* kBoosterNames[] = {
    "AP SHELLS",   "HE SHELLS",    "HEAT SHELLS", "SHELLS IV",   "SHELLS V",     "ARMOR I",      "ARMOR II",
    "ARMOR III",   "ARMOR IV",     "ARMOR V",     "AIR FILTER",  "ENGINE OIL",   "FUEL",         "ENGINE IV",
    "ENGINE V",    "SIGHT 2X",     "SIGHT 3X",    "VIEW RANGE III", "VIEW RANGE IV", "VIEW RANGE V"};
// Four groups of five use up the twenty names above. Changing this number, or the number of
// groups, means changing the name table too.
constexpr int kEntriesPerGroup = 5;
constexpr const char* kLockTemplatePath = "DynaUI/Panels/BoosterLock";

// Gives the object a minimal controller: one layer, one idle state and the integer parameter that
// PanelState names. The parameter has to exist for code that sets it on this animator.
Animator& StateAnimator(SceneObject& object) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter(PanelState::STATE_NAME, AnimatorControllerParameterType::Int);
    controller->AddLayer("Base Layer");
    controller->AddState(0, "Idle");
    auto& animator = object.AddComponent<Animator>();
    animator.Controller(controller);
    return animator;
}

// Ids start at 1 while the name table starts at 0, hence the id - 1. The index is the place within
// the group and sets the column: 0 gives x = -400, 2 gives 0 and 4 gives 400.
BoosterUI& BoosterEntry(SceneObject& group, BoosterSlotPaneluUI& panel, int id, int index) {
    const std::string name = kBoosterNames[id - 1];
    auto& button = Tappable(group, "Booster" + std::to_string(id), kCentre, {-400.0f + 200.0f * index, 300}, {180, 140});
    SceneObject& obj = button.GetGameObject();
    auto& entry = obj.AddComponent<BoosterUI>();
    entry.boosterId = static_cast<BoosterId>(id);
    entry.header = name;
    entry.descr = name + " FOR ONE BATTLE";
    entry.BoosterText = &Label(obj, "BoosterText", kCentre, {0, -50}, {180, 40});
    entry.BoosterText->SetText(name);
    SceneObject& emitter = Picture(obj, "BoosterEmitter", false);
    entry.BoosterEmitter = &StateAnimator(emitter);
    // Both the panel and the entry are needed for a tap, so both references are tested before the
    // click is passed on.
    Ref<BoosterSlotPaneluUI> target(&panel);
    Ref<BoosterUI> self(&entry);
    button.onClick.AddListener([target, self] {
        if (BoosterSlotPaneluUI* p = target.Get())
            if (BoosterUI* e = self.Get()) p->OnClickBooster(*e);
    });
    return entry;
}

BoosterSlotPaneluUI& BuildSharedSlotPanel() {
    SceneObject& root = SceneObject::Create("BoosterSlotPanel");
    // The four slot panels share this one, so it takes touches as soon as one of them is in its
    // open state.
    OnScreenWhileOpen(root, InOpenState({"BoosterPanel1", "BoosterPanel2", "BoosterPanel3", "BoosterPanel4"}, "BoosterAnim"));
    auto& panel = root.AddComponent<BoosterSlotPaneluUI>();
    panel.lockPrefab = Resources::Load(kLockTemplatePath);
    // Addresses of the panel's four group fields, so that the loop can fill them by index.
    Ref<engine::SceneObject>* groups[] = {&panel.boosters01, &panel.boosters02, &panel.boosters03, &panel.boosters04};
    for (int g = 0; g < 4; ++g) {
        SceneObject& group = Child(root, "boosters0" + std::to_string(g + 1));
        // Groups start hidden, which keeps their entries from lying on top of one another: an
        // entry's position depends on its column and not on its group.
        group.SetActive(false);
        *groups[g] = &group;
        // Ids run on across the groups. Group 2, entry 1 gives 2 * 5 + 1 + 1 = 12, which is ENGINE
        // OIL. AllBoosters is therefore in id order, with id 12 at index 11.
        for (int i = 0; i < kEntriesPerGroup; ++i)
            panel.AllBoosters.emplace_back(&BoosterEntry(group, panel, g * kEntriesPerGroup + i + 1, i));
    }
    panel.lblHeader = &Label(root, "lblHeader", kCentre, {0, 160}, {600, 60});
    panel.lblDescr = &Label(root, "lblDescr", kCentre, {0, 100}, {800, 60});
    SceneObject& price = Picture(root, "PriceInfo", false);
    panel.priceInfo = &price;
    panel.lblPrice = &Label(price, "lblPrice", kCentre, {0, 30}, {300, 60});
    SceneObject& locked = Picture(root, "LockedInfo", false);
    panel.lockedInfo = &locked;
    panel.lblVR = &Label(locked, "lblVR", kCentre, {0, 30}, {300, 60});
    panel.lblIsVR = &Label(root, "lblIsVR", kCentre, {0, -40}, {300, 60});

    auto& buy = Tappable(root, "btnBuy", kCentre, {-200, -150}, {220, 100});
    Bind(buy.onClick, panel, &BoosterSlotPaneluUI::OnClickBuyButton);
    panel.btnBuy = &buy.GetGameObject();
    // Buy and equip share one position and size, and both start hidden below. Showing both at once
    // would stack them.
    auto& equip = Tappable(root, "btnEquip", kCentre, {-200, -150}, {220, 100});
    Bind(equip.onClick, panel, &BoosterSlotPaneluUI::OnClickEquipButton);
    panel.btnEquip = &equip.GetGameObject();
    for (SceneObject* o : {&buy.GetGameObject(), &equip.GetGameObject()}) o->SetActive(false);
    auto& empty = Tappable(root, "btnEmpty", kCentre, {100, -150}, {220, 100});
    Bind(empty.onClick, panel, &BoosterSlotPaneluUI::OnClickEmptyBooster);
    auto& refill = Tappable(root, "tglAutoRefill", kCentre, {380, -150}, {160, 100});
    auto& toggle = refill.GetGameObject().AddComponent<SwitchImage>();
    // With the image switch on, the toggle needs both pictures, which are set right after it.
    toggle.WithImageSwitch = true;
    toggle.on = Picture(refill.GetGameObject(), "On").GetComponent<Image>();
    toggle.off = Picture(refill.GetGameObject(), "Off").GetComponent<Image>();
    panel.tglAutoRefill = &toggle;
    Bind(refill.onClick, panel, &BoosterSlotPaneluUI::OnClickAutoRefill);

    auto& emitters = root.AddComponent<BoosterEmitterController>();
    // Lets the loop fill the three separately named emitter fields by index, as with the groups
    // above.
    Ref<SceneObject>* slots[] = {&emitters.Emitter1, &emitters.Emitter2, &emitters.Emitter3};
    for (int i = 0; i < 3; ++i) {
        SceneObject& e = Picture(root, "Emitter" + std::to_string(i + 1), false);
        StateAnimator(e);
        *slots[i] = &e;
    }
    // Sits on the panel's root next to the emitter controller, because BuildBoosterSlots fetches
    // both from there.
    root.AddComponent<BoosterAnimContrl>();
    return panel;
}
} // namespace

void BuildUpgradePanels() {
    BottomPanelController* bottom = nullptr;
    // Without a bottom bar the pointer stays null. The panels are still built, but no button opens
    // them.
    if (SceneObject* bar = FindObject(BottomPanelController::ObjectName)) bottom = bar->GetComponent<BottomPanelController>();
    for (const PanelOfKind& entry : kPanels) {
        SceneObject* root = FindObject(entry.name);
        if (!root) continue;
        UpgradeuUI& panel = BuildUpgradePanel(*root, entry.kind);
        // The panel is complete at this point. Without a matching button just the linking is
        // skipped, and the loop goes on to the next kind.
        UpgradeButtonsuUI* button = bottom ? ButtonOfKind(*bottom, entry.kind) : nullptr;
        if (!button) continue;
        button->upgradePanel = &panel;
        Ref<UpgradeButtonsuUI> ref(button);
        if (auto* tap = button->GetComponent<Button>())
            tap->onClick.AddListener([ref] {
                if (UpgradeButtonsuUI* b = ref.Get()) b->OnClickUpgrade();
            });
    }
}

void BuildBoosterSlots() {
    // Built before the left bar is looked up, so the shared panel exists even when there is no bar
    // to link it to.
    BoosterSlotPaneluUI& panel = BuildSharedSlotPanel();
    SceneObject* bar = FindObject(LeftPanelController::ObjectName);
    LeftPanelController* left = bar ? bar->GetComponent<LeftPanelController>() : nullptr;
    if (!left) return;
    // The switch sound plays from the menu controller's object.
    if (SceneObject* manager = FindObject("Manager"); manager && !manager->GetComponent<AudioSource>())
        manager->AddComponent<AudioSource>().clip = std::make_shared<AudioClip>("Audio/DynaUI/toggle", 0.2f);
    // The slot listeners share these two references, which are taken once from the shared panel.
    Ref<BoosterAnimContrl> looks(panel.GetComponent<BoosterAnimContrl>());
    Ref<BoosterEmitterController> emitters(panel.GetComponent<BoosterEmitterController>());
    for (std::size_t i = 0; i < left->boosterSlots.size(); ++i) {
        BoosterSlotuUI* slot = left->boosterSlots[i].Get();
        if (!slot) continue;
        const std::string n = std::to_string(i + 1);
        SceneObject& obj = slot->GetGameObject();
        // Slot ids and panel names count from 1, the list from 0. Index 0 becomes slot 1 and is
        // paired with "BoosterPanel1".
        slot->slotId = static_cast<SlotId>(i + 1);
        slot->sharedSlotPanel = &panel;
        slot->slotpanel = FindObject("BoosterPanel" + n);
        // The icon over the slot image, and under it the marker of an empty slot.
        SceneObject& icon = Picture(obj, "Icon");
        Picture(icon, "EmptyMarker", false);
        slot->BoosterText = &Label(obj, "Label", kCentre, {0, -50}, {140, 40});
        // Gives the slot a list of its siblings without itself. With four slots, the second gets
        // the first, third and fourth, in that order.
        for (std::size_t j = 0; j < left->boosterSlots.size(); ++j)
            if (j != i) slot->otherSlots.push_back(left->boosterSlots[j]);
        // The panel's look is chosen first, from the name "btnBooster" plus the slot number, and
        // the emitters are loaded after it. The name is copied into the listener, since the local
        // string ends with this pass of the loop.
        if (auto* tap = obj.GetComponent<Button>())
            tap->onClick.AddListener([looks, emitters, name = "btnBooster" + n] {
                if (BoosterAnimContrl* l = looks.Get()) l->OnClick(name);
                if (BoosterEmitterController* e = emitters.Get()) e->LoadPanel();
            });
    }
}

// Registers a function that builds the template, so nothing is created until the path is loaded.
// BuildSharedSlotPanel reads this path and keeps the result as lockPrefab.
void RegisterUpgradeBoosterAssets() {
    // The lock overlay each locked booster entry copies under itself on first need.
    Resources::Register(kLockTemplatePath, [](SceneObject& root) {
        root.AddComponent<RectTransform>();
        // The overlay lies over an entry and must let taps through to it.
        root.AddComponent<Image>().raycastTarget = false;
    });
}

} // namespace zv::content
