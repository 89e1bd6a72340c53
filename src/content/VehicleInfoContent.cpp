/*
 * Builds the garage panel that compares two vehicles, with its labels, stat bars, icon strips and
 * cameras. BuildVehicleInfoPanel creates the root with its canvas and animator, adds the
 * VehicleInfoDynauUI component and then fills that component's fields while making the parts. The
 * icon models stand in the world and not on the canvas, so one camera films them and a second one
 * frames the screen. Buttons and swipe events lead back to methods of the panel. The menu manager
 * gets a pointer to the panel, and the top bar gets a button to open it.
 */
#include "content/VehicleInfoContent.h"

#include <memory>
#include <string>
#include <vector>

#include "content/GarageContent.h"
#include "content/MenuWidgetBuilding.h"
#include "content/SceneBuilding.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/EventSystem.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"
#include "garage/GarageEnum.h"
#include "garage/TankIconGroupuUI.h"
#include "garage/TankIconuUI.h"
#include "garage/TankIkonsManageruUI.h"
#include "match_hud/BarsuUI.h"
#include "menu/InfoBarsuUI.h"
#include "menu/MenuManager.h"
#include "menu/TierInfouUI.h"
#include "menu/TopPanelController.h"
#include "menu/VehicleInfoDynauUI.h"
#include "vehicles/TankManager.h"

namespace zv::content {

using namespace zv::engine;

namespace {
// Over the side bars, under the system message window.
constexpr int kSortingOrder = 10;
// Where the icon models stand: far below the garage, out of the menu camera's way.
const Vector3 kIconAnchor{0, -1000, 0};
// Puts the camera 6 units in front of the anchor along z and 1.5 above it, so it looks slightly
// down on the model.
const Vector3 kIconCameraFromAnchor{0, 1.5f, -6};
// A three-quarter view of the model.
constexpr float kIconTurnDegrees = 150;
// The same step count for each bar, so bars of the selected and the compared vehicle can be read
// against each other.
constexpr int kBarSteps = 20;
// Shared anchor of the icon frame, the swipe area and the four arrows. Moving it moves them
// together.
const Vector2 kIconArea{0.75f, 0.55f};

Text& PanelLabel(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size = {260, 50}) {
    return Label(parent, name, anchor, {0, 0}, size);
}

// Six stepped bars, one per stat, stacked.
InfoBarsuUI& BarSet(SceneObject& parent, const std::string& name, Vector2 anchor) {
    SceneObject& set = Child(parent, name);
    PlaceRect(set, anchor, {0, 0}, {160, 180});
    auto& bars = set.AddComponent<InfoBarsuUI>();
    // The fields and the names below are matched by index, so a new stat has to be added at the
    // same place in both, and the loop's count raised.
    Ref<BarsuUI> InfoBarsuUI::*fields[] = {&InfoBarsuUI::HPBars,           &InfoBarsuUI::DamagePerHitBars,
                                           &InfoBarsuUI::ShotsPerMinBars,  &InfoBarsuUI::VehicleSpeedBars,
                                           &InfoBarsuUI::ReverseSpeedBars, &InfoBarsuUI::TurretTurnTimeBars};
    const char* names[] = {"HP", "Damage", "ShotsPerMin", "Speed", "ReverseSpeed", "TurretTurn"};
    for (int i = 0; i < 6; ++i) {
        SceneObject& barObj = Child(set, names[i]);
        // Bars hang from the top edge of the set, 30 apart. The first is at -15 and the sixth at
        // -15 - 30 * 5 = -165, which still fits into the height of 180.
        PlaceRect(barObj, {0.5f, 1}, {0, -15.0f - 30.0f * static_cast<float>(i)}, {160, 20});
        SceneObject& fill = Picture(barObj, "Slider");
        auto& image = *fill.GetComponent<Image>();
        image.type = Image::Type::Filled;
        image.fillMethod = Image::FillMethod::Horizontal;
        auto& bar = barObj.AddComponent<BarsuUI>();
        bar.slider = &image;
        bar.steps = kBarSteps;
        // Writes through the pointer to member, so bar i lands in the field of the stat at index
        // i.
        bars.*fields[i] = &bar;
    }
    return bars;
}

// One strip per era; in it one group per garage line, its vehicles by tier. A line without
// vehicles of the era gets no group.
TankIkonsManageruUI& Strip(SceneObject& panel, const std::string& name, EnumEra era) {
    SceneObject& stripObj = Child(panel, name);
    auto& strip = stripObj.AddComponent<TankIkonsManageruUI>();
    TankManager catalogue;
    for (const GarageLayout& layout : GarageLayouts()) {
        // Collected before any object is made, so a line that has nothing to show leaves no empty
        // group behind. The ids keep the order of the layout, and the icons follow it.
        std::vector<int> ids;
        for (int id : layout.tankIds)
            if (catalogue.GetTankEra(id) == era) ids.push_back(id);
        if (ids.empty()) continue;
        SceneObject& groupObj = Child(stripObj, "Group_" + GarageEnumName(layout.garageId));
        auto& group = groupObj.AddComponent<TankIconGroupuUI>();
        SceneObject& flag = Picture(groupObj, "Flag", false);
        PlaceRect(flag, {0.6f, 0.8f}, {0, 0}, {90, 60});
        group.flag = &flag;
        for (int id : ids) {
            auto& icon = Child(groupObj, "Icon_" + std::to_string(id)).AddComponent<TankIconuUI>();
            icon.TankId = id;
            icon.rotationY = kIconTurnDegrees;
            group.tankIcons.emplace_back(&icon);
        }
        // Groups are added in the order of GarageLayouts, with skipped lines leaving no gap. An
        // index in this list is therefore not the index of a garage line.
        strip.tankIconGroup.emplace_back(&group);
    }
    return strip;
}

Camera& CameraObject(const std::string& name, Vector3 position, int cullingMask, float depth) {
    SceneObject& obj = SceneObject::Create(name);
    obj.GetTransform().SetPosition(position);
    auto& camera = obj.AddComponent<Camera>();
    camera.cullingMask = cullingMask;
    // Clears depth and keeps the colours, so what was drawn before stays visible around this
    // camera's objects.
    camera.clearFlags = CameraClearFlags::Depth;
    camera.depth = depth;
    return camera;
}
} // namespace

void BuildVehicleInfoPanel(MenuManager& menu) {
    SceneObject& root = SceneObject::Create(VehicleInfoDynauUI::ObjectName);
    // Comes before the canvas and the labels, which are placed by anchors relative to this
    // rectangle.
    root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SortingOrder(kSortingOrder);
    canvas.RefreshLayout();
    auto controller = std::make_shared<AnimatorController>();
    controller->AddLayer("Base Layer");
    controller->AddState(0, VehicleInfoDynauUI::CloseState);
    controller->AddState(0, VehicleInfoDynauUI::OpenState);
    auto& animator = root.AddComponent<Animator>();
    animator.Controller(controller);
    auto& panel = root.AddComponent<VehicleInfoDynauUI>();
    panel.animator = &animator;
    // The link by which the menu manager reaches the panel.
    menu.vehicle_info_panel_uUI = &panel;
    // Shared by the touch check and the swipe listeners below, which run long after this function
    // has ended and test it each time.
    Ref<VehicleInfoDynauUI> open(&panel);
    // Touches are taken while ShowNow is set, so the closed panel does not block the menu under
    // it.
    TouchableWhile(root, [open] { return open && open->ShowNow; });

    panel.selectedTankName = &PanelLabel(root, "SelectedTankName", {0.22f, 0.9f});
    panel.selectedVR = &PanelLabel(root, "SelectedVR", {0.22f, 0.82f});
    panel.selectedVehicleData = &PanelLabel(root, "SelectedVehicleData", {0.1f, 0.45f}, {140, 300});
    panel.selectedBars = &BarSet(root, "SelectedBars", {0.3f, 0.45f});
    panel.comparedTankName = &PanelLabel(root, "ComparedTankName", {0.75f, 0.92f});
    auto& tier = root.AddComponent<TierInfouUI>();
    tier.lblTier = &PanelLabel(root, "ComparedTier", {0.75f, 0.86f});
    panel.tierInfo = &tier;
    panel.comparedVR = &PanelLabel(root, "ComparedVR", {0.6f, 0.86f});
    panel.comparedVehicleData = &PanelLabel(root, "ComparedVehicleData", {0.5f, 0.45f}, {140, 300});
    panel.comparedBars = &BarSet(root, "ComparedBars", {0.62f, 0.2f});
    panel.rightComparedBars = &BarSet(root, "RightComparedBars", {0.88f, 0.2f});

    // The frame the icon camera draws into, and over it the area that takes the icon swipes.
    SceneObject& frame = Picture(root, "TankIconBgd");
    PlaceRect(frame, kIconArea, {0, 0}, {300, 200});
    panel.TankIconBgd = frame.GetComponent<Image>();
    SceneObject& area = Child(root, "TankIconArea");
    // This image exists to be hit: without a raycast target the enter and exit events below would
    // not reach the area.
    area.AddComponent<Image>().raycastTarget = true;
    PlaceRect(area, kIconArea, {0, 0}, {300, 200});
    auto& trigger = area.AddComponent<EventTrigger>();
    trigger.pointerEnter.AddListener([open](const PointerEventData&) {
        if (VehicleInfoDynauUI* p = open.Get()) p->SetAsInRect();
    });
    trigger.pointerExit.AddListener([open](const PointerEventData&) {
        if (VehicleInfoDynauUI* p = open.Get()) p->SetAsOutOfRect();
    });
    panel.tankIconParticleSystem = &Effect(root, "TankIconEffect", Vector3::zero());

    // Names and handlers here are matched by index with the offsets and sizes below: left, right,
    // up, down.
    const std::pair<const char*, void (VehicleInfoDynauUI::*)()> arrows[] = {
        {"btnIconsLeft", &VehicleInfoDynauUI::TankIconsMoveLeft},
        {"btnIconsRight", &VehicleInfoDynauUI::TankIconsMoveRight},
        {"btnIconsUp", &VehicleInfoDynauUI::TankIconsMoveUp},
        {"btnIconsDown", &VehicleInfoDynauUI::TankIconsMoveDown},
    };
    // Keeps the arrows just outside the 300 by 200 frame. Sideways, half the frame and half a
    // button make 150 + 30 = 180, so 190 leaves a gap of 10. Vertically, 100 + 25 = 125, so 130
    // leaves 5.
    const Vector2 arrowOffsets[] = {{-190, 0}, {190, 0}, {0, 130}, {0, -130}};
    const Vector2 arrowSizes[] = {{60, 120}, {60, 120}, {120, 50}, {120, 50}};
    for (int i = 0; i < 4; ++i) {
        auto& button = Tappable(root, arrows[i].first, kIconArea, arrowOffsets[i], arrowSizes[i]);
        Bind(button.onClick, panel, arrows[i].second);
    }
    auto& ok = Tappable(root, "btnVehicleInfoOk", {0.5f, 0}, {0, 50}, {200, 70});
    Bind(ok.onClick, panel, &VehicleInfoDynauUI::OnClickOkButton);

    // The order of the strips in tankIconsManagers follows this list, ww2 first.
    for (EnumEra era : {EnumEra::ww2, EnumEra::modernEra}) {
        TankIkonsManageruUI& strip = Strip(root, era == EnumEra::ww2 ? "WW2_TankIcons" : "Modern_TankIcons", era);
        panel.tankIconsManagers.emplace_back(&strip);
    }

    SceneObject& anchor = SceneObject::Create("TankIconPosition");
    anchor.GetTransform().SetPosition(kIconAnchor);
    panel.tankIconPosition = &anchor.GetTransform();
    // An unknown layer name gives a negative index, which must not be used as a shift count. The
    // mask is then 0 and the camera draws nothing. For a valid layer, say 9, the mask is 1 << 9 =
    // 512.
    const int iconLayer = LayerMask::NameToLayer(TankIconuUI::RenderLayer);
    Camera& iconCamera = CameraObject("TankIconCamera", kIconAnchor + kIconCameraFromAnchor,
                                      iconLayer >= 0 ? 1 << iconLayer : 0, 20);
    // The anchor cancels out, which leaves the reversed offset (0, -1.5, 6): from the camera
    // straight to the model.
    iconCamera.GetTransform().SetForward(kIconAnchor - (kIconAnchor + kIconCameraFromAnchor));
    iconCamera.fieldOfView = 80;
    // Switched on a moment after the panel opens.
    iconCamera.GetGameObject().SetActive(false);
    panel.tankIconCamera = &iconCamera;
    // Frames the virtual screen, so that its screen points are the overlay canvas's world points.
    const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    Camera& ui = CameraObject("VehicleInfoUICamera", {width / 2, height / 2, -100},
                              LayerMask::GetMask({"UI"}), 10);
    ui.orthographic = true;
    // The orthographic size is half of the visible height. On a 720 high screen it is 360 with the
    // camera at y = 360, so the view runs from 0 to 720 and one unit equals one pixel.
    ui.orthographicSize = height / 2;
    panel.uUICamera = &ui;

    // The main menu's way into the panel, in the top bar's free corner.
    if (SceneObject* top = FindObject(TopPanelController::ObjectName)) {
        // Anchored to the top right corner and moved 420 to the left and 50 down. Without a top
        // bar the panel is still complete but has no button here.
        auto& info = Tappable(*top, "btnVehicleInfo", {1, 1}, {-420, -50}, {140, 90});
        Bind(info.onClick, panel, &VehicleInfoDynauUI::OnClickInfoButton);
    }
}

} // namespace zv::content
