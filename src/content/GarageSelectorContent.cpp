/*
 * Builds the vehicle selector, its info panel and the showroom viewer as object trees, and
 * registers the sound the viewer loads. Each panel is a root object with its own canvas and a
 * controller component; the builder creates the child widgets, stores them in the controller's
 * fields and binds taps to its member functions, so the controller can later drive the view
 * through those fields. Touch follows an open test handed to View: the selector reads its
 * controller's ShowNow, the other two compare the name of their animator's current state.
 * RegisterGarageSelectorAssets has to run before BuildShowroomPanel, which looks the clip up by
 * path.
 */
#include "content/GarageSelectorContent.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "content/GarageContent.h"
#include "content/MenuWidgetBuilding.h"
#include "content/SceneBuilding.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/ScrollRect.h"
#include "engine/presentation/Selectable.h"
#include "garage/EventController.h"
#include "menu/InfoBarsuUI.h"
#include "menu/MenuManager.h"
#include "menu/PanelSelectorInfouUI.h"
#include "menu/PanelState.h"
#include "menu/TankSelectorController.h"
#include "menu/TankViewerControlleruUI.h"
#include "menu/TierInfouUI.h"
#include "vehicles/TankManager.h"

namespace zv::content {

using namespace zv::engine;

namespace {
// Registering and loading both use this constant, so the two paths cannot drift apart.
constexpr const char* kFireworksClip = "Audio/DynaUI/fireworks";
// Over the side bars, under the system message window.
constexpr int kViewSortingOrder = 10;
// Anchors are fractions of the parent's size, and the offsets passed with them count from that
// point. With kBottomCentre, an offset of {200, 80} lies 200 right of the middle of the bottom
// edge and 80 above it.
const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kBottomCentre{0.5f, 0};

// Gives the object an animator with one layer, the integer parameter the panels share, and one
// state per name. No transitions are added, so a state's name is what ties this animator to the
// code that uses it. Callers with two states list the closed one first.
Animator& StatesAnimator(SceneObject& object, std::initializer_list<std::string> states) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter(PanelState::STATE_NAME, AnimatorControllerParameterType::Int);
    controller->AddLayer("Base Layer");
    for (const std::string& state : states) controller->AddState(0, state);
    auto& animator = object.AddComponent<Animator>();
    animator.Controller(controller);
    return animator;
}

// A full-screen view with its own canvas, off the screen until it opens.
void View(SceneObject& root, std::function<bool()> isOpen) {
    // The root may already have a rect, and an object should carry just one, so it is added only
    // when absent.
    if (!root.GetComponent<RectTransform>()) root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SortingOrder(kViewSortingOrder);
    canvas.RefreshLayout();
    // The open test is handed on as a function, not a value, so it can be asked again whenever the
    // panel's state has changed.
    TouchableWhile(root, std::move(isOpen));
}

// The test keeps a Ref and its own copy of the state name, so it can outlive this call. A Ref that
// no longer holds an animator gives false before the state is read, so a destroyed panel counts as
// closed. The name is compared exactly and must be one of those given to StatesAnimator.
std::function<bool()> InState(Animator& animator, const std::string& openState) {
    Ref<Animator> ref(&animator);
    return [ref, openState] { return ref && ref->CurrentStateName() == openState; };
}

Text& CentredLabel(SceneObject& parent, const std::string& name, Vector2 offset) {
    return Label(parent, name, kCentre, offset, {300, 60});
}

using GarageHandler = void (TankSelectorController::*)();

// Maps a garage to the selector's click handler. A null result means the garage gets no button:
// BuildTankSelectorPanel skips it, so a new GarageEnum value stays out of the lists until it has a
// case here.
GarageHandler HandlerOf(GarageEnum garage) {
    switch (garage) {
    case GarageEnum::Good: return &TankSelectorController::OnClickGood;
    case GarageEnum::Neutral: return &TankSelectorController::OnCLickNeutral;
    case GarageEnum::Bad: return &TankSelectorController::OnCLickBad;
    case GarageEnum::Raider: return &TankSelectorController::OnCLickRaider;
    case GarageEnum::Merc: return &TankSelectorController::OnCLickMerc;
    case GarageEnum::ACETanks: return &TankSelectorController::OnClickAceGarage;
    default: return nullptr;
    }
}

// A list of garage buttons in a horizontal scroll view, its animator on the list object.
SceneObject& ButtonList(SceneObject& panel, const std::string& name, const std::string& openState,
                        Ref<SceneObject>& list_, Ref<ScrollRect>& scroll) {
    // Two objects are nested here: the outer list carries the animator and goes to the caller
    // through list_, while the inner scroll view is returned, because the garage buttons become
    // its children. The closed state is named after the open one with " 0" appended, so an open
    // state "X" gives "X 0" and "X".
    SceneObject& list = Child(panel, name);
    PlaceRect(list, kCentre, {0, 0}, {1000, 300});
    StatesAnimator(list, {openState + " 0", openState});
    SceneObject& view = Child(list, "ScrollView");
    PlaceRect(view, kCentre, {0, 0}, {1000, 300});
    auto& rect = view.AddComponent<ScrollRect>();
    rect.vertical = false;
    scroll = &rect;
    list_ = &list;
    return view;
}
} // namespace

SceneObject& BuildTankSelectorPanel() {
    SceneObject& root = SceneObject::Create(TankSelectorController::ObjectName);
    auto& selector = root.AddComponent<TankSelectorController>();
    selector.vertical_drag_distance = 40;
    // The listeners and the open test hold a Ref instead of a plain reference, because the button
    // in the top bar belongs to another object tree and may still be there when the selector is
    // gone.
    Ref<TankSelectorController> shown(&selector);
    // The root has no animator of its own, only the two lists do, so the controller's flag decides
    // whether the panel takes touches.
    View(root, [shown] { return shown && shown->ShowNow; });
    // The main menu's way into the selector, in the top bar's free corner.
    if (SceneObject* top = FindObject("TopPanel")) {
        // This button is made only if "TopPanel" already exists at this point. Without it the
        // selector is still built, but has no button in the top bar.
        auto& garage = Tappable(*top, "btnGarage", {1, 1}, {-260, -50}, {140, 90});
        garage.onClick.AddListener([shown] {
            if (TankSelectorController* s = shown.Get()) s->PlayAnimation();
        });
    }

    SceneObject& ww2View = ButtonList(root, "WW2_Tank_Selector", TankSelectorController::WW2OpenState,
                                      selector.WW2_Tank_Selector, selector.WW2_ScrollRect);
    SceneObject& modernView = ButtonList(root, "Modern_Tank_Selector", TankSelectorController::ModernOpenState,
                                         selector.Modern_Tank_Selector, selector.Modern_ScrollRect);

    // Each garage's button sits in the list of its vehicles' era.
    TankManager catalogue;
    // Buttons placed so far, index 0 for the WW2 list and 1 for the modern one. Separate counts
    // let each list fill from its own left edge without gaps, even when the eras alternate in the
    // layout order.
    int placed[2] = {0, 0};
    for (const GarageLayout& layout : GarageLayouts()) {
        GarageHandler handler = HandlerOf(layout.garageId);
        // The test for an empty garage has to come before front() below, which is undefined on an
        // empty vector. A garage skipped here uses up no place in its list.
        if (!handler || layout.tankIds.empty()) continue;
        // The first vehicle decides for the whole garage, so a garage of mixed eras would go by
        // slot 0 alone. Any era other than modernEra lands in the WW2 list.
        const int era = catalogue.GetTankEra(layout.tankIds.front()) == EnumEra::modernEra ? 1 : 0;
        SceneObject& view = era == 1 ? modernView : ww2View;
        // The column advances 160 per button: the first stands at x 120, the second at 280, the
        // third at 440. Buttons are 150 wide, which leaves 10 between neighbours. The count goes
        // up inside this expression, so it must be evaluated once per button placed.
        auto& button = Tappable(view, "btn" + GarageEnumName(layout.garageId), {0, 0.5f},
                                {120.0f + 160.0f * static_cast<float>(placed[era]++), 0}, {150, 200});
        button.GetGameObject().AddComponent<EventController>();
        Bind(button.onClick, selector, handler);
    }

    return root;
}

// Creates the widgets and hands them to PanelSelectorInfouUI through its fields. Buttons that
// depend on the vehicle or the mode start inactive and are reached later through the stored
// pointers, while the arrows start active.
SceneObject& BuildSelectorInfoPanel() {
    SceneObject& root = SceneObject::Create(MenuManager::vehicleSelectorInfo);
    // The open state's name is repeated in the View call on the next line. If only one of the two
    // were changed, the test would never match and the panel would take no touches.
    Animator& animator = StatesAnimator(root, {"VehicleSelectroInfoAnim 0", "VehicleSelectroInfoAnim"});
    View(root, InState(animator, "VehicleSelectroInfoAnim"));
    auto& panel = root.AddComponent<PanelSelectorInfouUI>();

    panel.infoBars = &Child(root, "InfoBars").AddComponent<InfoBarsuUI>();
    panel.tankNameLabel = &CentredLabel(root, "TankNameLabel", {0, 200});
    // The tier label belongs to a component of its own on the same root, so PanelSelectorInfouUI
    // gets no field for it here.
    auto& tier = root.AddComponent<TierInfouUI>();
    tier.lblTier = &CentredLabel(root, "TierLabel", {0, 150});
    panel.vehicleDataLeftLabel = &CentredLabel(root, "VehicleDataLeft", {-300, -50});
    panel.vehicleDataRightLabel = &CentredLabel(root, "VehicleDataRight", {300, -50});

    SceneObject& prices = Picture(root, "PriceLabels", false);
    panel.priceLabels = &prices;
    // The value is a child of the price group, so hiding the group hides the number too.
    panel.priceValueLabel = &CentredLabel(prices, "PriceValue", {0, -150});
    panel.NotCoinsLabel = &Picture(root, "NotCoinsLabel", false);
    panel.vehicleReadyLabel = &Picture(root, "VehicleReadyLabel", false);
    panel.vehicleLock = &Picture(root, "VehicleLock", false);

    auto& buy = Tappable(root, "BuyButton", kBottomCentre, {200, 80}, {220, 100});
    Bind(buy.onClick, panel, &PanelSelectorInfouUI::OnClickBuy);
    buy.GetGameObject().SetActive(false);
    panel.buyButton = &buy.GetGameObject();
    auto& select = Tappable(root, "SelectButton", kBottomCentre, {-200, 80}, {220, 100});
    Bind(select.onClick, panel, &PanelSelectorInfouUI::OnClickSelectTank);
    select.GetGameObject().SetActive(false);
    panel.selectButton = &select.GetGameObject();

    auto& left = Tappable(root, "ArrowLeft", {0, 0.5f}, {60, 0}, {100, 160});
    Bind(left.onClick, panel, &PanelSelectorInfouUI::OnClickLeftArrow);
    panel.arrowsL = &left.GetGameObject();
    auto& right = Tappable(root, "ArrowRight", {1, 0.5f}, {-60, 0}, {100, 160});
    Bind(right.onClick, panel, &PanelSelectorInfouUI::OnClickRightArrow);
    panel.arrowsR = &right.GetGameObject();

    // Over the vehicle in front of the garage camera, clear of the arrows and buttons.
    auto& tank = Tappable(root, "ShowRoomTankCollider", kCentre, {0, 40}, {500, 200});
    // Press and click go to different handlers, so the panel learns when a finger goes down on the
    // vehicle as well as when a tap is completed.
    Bind(tank.onPress, panel, &PanelSelectorInfouUI::OnDownButton);
    Bind(tank.onClick, panel, &PanelSelectorInfouUI::OnClickToTank);
    panel.showRoomTankCollider = &tank.GetGameObject();

    panel.showRoomLock = &Picture(root, "ShowRoomLock", false);
    auto& screenshot = Tappable(root, "ShowRoomScreenShot", {1, 1}, {-80, -200}, {100, 100});
    screenshot.GetGameObject().SetActive(false);
    panel.showRoomScreenShot = &screenshot.GetGameObject();
    auto& share = Tappable(root, "ShowRoomShareFB", {1, 1}, {-80, -320}, {100, 100});
    Bind(share.onClick, panel, &PanelSelectorInfouUI::OnClickShareFB);
    share.GetGameObject().SetActive(false);
    panel.showRoomShareFB = &share.GetGameObject();
    SceneObject& moveable = Child(root, "ShowRoomMoveable");
    PlaceRect(moveable, kCentre, {0, 0}, {1000, 200});
    panel.showRoomMoveableObject = &moveable;
    panel.showRoomYPosition = -120;
    return root;
}

// Builds the viewer in the same way as the info panel, but with its own objects: equal names such
// as "BuyButton" or "VehicleLock" exist under both roots, so a search by name alone would be
// ambiguous.
SceneObject& BuildShowroomPanel() {
    SceneObject& root = SceneObject::Create(TankViewerControlleruUI::ObjectName);
    Animator& animator = StatesAnimator(root, {TankViewerControlleruUI::CloseState, TankViewerControlleruUI::OpenState});
    View(root, InState(animator, TankViewerControlleruUI::OpenState));
    auto& viewer = root.AddComponent<TankViewerControlleruUI>();
    // This is the same animator the open test reads, so when the viewer moves it to OpenState the
    // panel becomes touchable with no further call.
    viewer.ShowRoomPanelAnimator = &animator;

    viewer.tankName = &CentredLabel(root, "TankName", {0, 200});
    SceneObject& price = Picture(root, "PriceGroup", false);
    viewer.priceGameObj = &price;
    viewer.priceLabel = &CentredLabel(price, "PriceLabel", {0, -150});
    viewer.notCoinsLabel = &Picture(root, "NotCoinsLabel", false);
    viewer.vehicleLock = &Picture(root, "VehicleLock", false);
    viewer.vehicleLockLabel = &Picture(root, "VehicleLockLabel", false);
    viewer.vehicleAviableLabel = &Picture(root, "VehicleAviableLabel", false);
    viewer.congratulations = &Picture(root, "Congratulations", false);

    // The buy button sits inside this group and has an active flag of its own, so it shows only
    // when both are active. The select and back buttons hang on the root and do not depend on the
    // group.
    SceneObject& buyGroup = Child(root, "ShowRoomBuy");
    viewer.showRoomBuy = &buyGroup;
    auto& buy = Tappable(buyGroup, "BuyButton", kBottomCentre, {200, 80}, {220, 100});
    Bind(buy.onClick, viewer, &TankViewerControlleruUI::OnClickBuy);
    buy.GetGameObject().SetActive(false);
    viewer.buyButton = &buy.GetGameObject();
    auto& select = Tappable(root, "SelectButton", kBottomCentre, {-200, 80}, {220, 100});
    Bind(select.onClick, viewer, &TankViewerControlleruUI::OnClickSelectLabel);
    select.GetGameObject().SetActive(false);
    viewer.selectButton = &select.GetGameObject();
    auto& back = Tappable(root, "BackButton", kBottomCentre, {0, 80}, {220, 100});
    Bind(back.onClick, viewer, &TankViewerControlleruUI::OnClickBackButton);
    back.GetGameObject().SetActive(false);
    viewer.backButton = &back.GetGameObject();

    auto& tank = Tappable(root, "ShowRoomTankCollider", kCentre, {0, 40}, {500, 200});
    Bind(tank.onPress, viewer, &TankViewerControlleruUI::OnDownButton);
    Bind(tank.onClick, viewer, &TankViewerControlleruUI::OnClickToTank);

    SceneObject& saved = Picture(root, "ScreenSaved", false);
    viewer.ScreenSavedObject = &saved;
    viewer.ScreenShotSavedAnimator = &StatesAnimator(saved, {"Hidden"});
    SceneObject& shared = Child(root, "FBSharedNotice");
    viewer.ScreenShotFBAnimator =
        &StatesAnimator(shared, {TankViewerControlleruUI::CloseState, TankViewerControlleruUI::SharedNoticeState});

    SceneObject& fireworks = Child(root, "Fireworks");
    auto& sound = fireworks.AddComponent<AudioSource>();
    sound.clip = Resources::LoadAsset<AudioClip>(kFireworksClip);
    // Activating the fireworks object must not start the sound by itself; it plays when code asks
    // for it.
    sound.playOnAwake = false;
    fireworks.SetActive(false);
    viewer.fireworks = &fireworks;
    viewer.purchasedCongarts = &Picture(root, "PurchasedCongrats", false);

    auto& share = Tappable(root, "ShareFBButton", {1, 1}, {-80, -320}, {100, 100});
    Bind(share.onClick, viewer, &TankViewerControlleruUI::OnClickShareFB);
    share.GetGameObject().SetActive(false);
    viewer.shareFBButton = &share.GetGameObject();
    auto& photo = Tappable(root, "ScreenShotButton", {1, 1}, {-80, -200}, {100, 100});
    Bind(photo.onClick, viewer, &TankViewerControlleruUI::OnClickScreenShot);
    return root;
}

// Only the length is set on the clip, so code that asks how long the fireworks sound lasts gets 3
// seconds.
void RegisterGarageSelectorAssets() {
    auto clip = std::make_shared<AudioClip>();
    clip->length = 3.0f;
    Resources::RegisterAsset(kFireworksClip, clip);
}

} // namespace zv::content
