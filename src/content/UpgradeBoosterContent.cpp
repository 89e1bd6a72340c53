#include "content/UpgradeBoosterContent.h"

#include <functional>
#include <string>

#include "content/SceneBuilding.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"
#include "garage/UpgradeButtonsuUI.h"
#include "garage/UpgradeuUI.h"
#include "menu/BottomPanelController.h"

namespace zv::content {

using namespace zv::engine;

namespace {
// Over the side bars, under the system message window.
constexpr int kPanelSortingOrder = 10;
const Vector2 kCentre{0.5f, 0.5f};

// A closed panel is off the screen: its controls take no touch while its animator rests closed.
class PanelOnScreen : public Component {
public:
    std::string openState;

    void LateUpdate() override {
        auto* group = GetComponent<CanvasGroup>();
        auto* animator = GetComponent<Animator>();
        if (group && animator) group->blocksRaycasts = animator->CurrentStateName() == openState;
    }
};

void OnScreenWhileOpen(SceneObject& root, const std::string& openState) {
    if (!root.GetComponent<RectTransform>()) root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SortingOrder(kPanelSortingOrder);
    canvas.RefreshLayout();
    root.AddComponent<CanvasGroup>().blocksRaycasts = false;
    root.AddComponent<PanelOnScreen>().openState = openState;
}

Text& Caption(SceneObject& parent, const std::string& name, Vector2 offset) {
    SceneObject& obj = Child(parent, name);
    auto& text = obj.AddComponent<Text>();
    text.raycastTarget = false;
    PlaceRect(obj, kCentre, offset, {240, 60});
    return text;
}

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
constexpr PanelOfKind kPanels[] = {{"UpgradePanel_FirePower", TankUpgradeEnum::FirePower},
                                   {"UpgradePanel_Protection", TankUpgradeEnum::Protection},
                                   {"UpgradePanel_Crew", TankUpgradeEnum::Crew},
                                   {"UpgradePanel_Mobility", TankUpgradeEnum::Mobility},
                                   {"UpgradePanel_ViewRange", TankUpgradeEnum::ViewRange}};

UpgradeButtonsuUI* ButtonOfKind(const BottomPanelController& bottom, TankUpgradeEnum kind) {
    for (const Ref<UpgradeButtonsuUI>* button :
         {&bottom.firePower, &bottom.protection, &bottom.crew, &bottom.mobility, &bottom.viewRange})
        if (UpgradeButtonsuUI* b = button->Get(); b && b->upgrade == kind) return b;
    return nullptr;
}

UpgradeuUI& BuildUpgradePanel(SceneObject& root, TankUpgradeEnum kind) {
    OnScreenWhileOpen(root, "UpgradeLoad1Anim");
    auto& panel = root.AddComponent<UpgradeuUI>();
    panel.upgrade = kind;

    SceneObject& bar = Shape(root, "ProgressIs", {0, 170});
    PlaceRect(bar, kCentre, {0, 170}, {720, 40});
    auto& fill = *bar.GetComponent<Image>();
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    panel.progressIs = &fill;
    panel.fragmentBar = &Shape(root, "FragmentBar", {0, 170});
    panel.barUnitValueLabel = &Caption(root, "BarUnitValueLabel", {300, 210});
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
    Ref<UpgradeuUI> ref(&panel);
    buy.AddComponent<Button>().onClick.AddListener([ref] {
        if (UpgradeuUI* p = ref.Get()) p->OnClickEquipButton();
    });
    panel.equipButton = &buy;
    panel.fullUpgrade = &Shape(root, "FullUpgrade", {0, 10}, false);
    panel.fullUpgradeButton = &Shape(root, "FullUpgradeButton", {0, -40}, false);
    return panel;
}
} // namespace

void BuildUpgradePanels() {
    BottomPanelController* bottom = nullptr;
    if (SceneObject* bar = FindObject(BottomPanelController::ObjectName)) bottom = bar->GetComponent<BottomPanelController>();
    for (const PanelOfKind& entry : kPanels) {
        SceneObject* root = FindObject(entry.name);
        if (!root) continue;
        UpgradeuUI& panel = BuildUpgradePanel(*root, entry.kind);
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

} // namespace zv::content
