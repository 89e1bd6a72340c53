/*
 * Builds the main menu's bars along the screen edges, each as a root object with its own canvas,
 * animator and panel controller, and fills in the controllers' references to their parts. Bar
 * makes the common base and hands back the animator, which the builder then stores in the
 * controller. Parts are placed by an anchor in the bar's rectangle and an offset from it, so they
 * keep to their edge or corner on other screen sizes. Only the right bar needs the menu
 * controller, which must exist beforehand. Panels that may be built later are looked up at the
 * tap.
 */
#include "content/MainMenuBars.h"

#include <string>

#include "chat/ChatPanelController.h"
#include "content/GarageContent.h"
#include "content/MenuWidgetBuilding.h"
#include "content/SceneBuilding.h"
#include "core/TranslateManager.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"
#include "garage/BoosterSlotuUI.h"
#include "garage/PlatinumButtonController.h"
#include "garage/PlatinumIndicator.h"
#include "garage/UpgradeButtonsuUI.h"
#include "menu/BottomPanelController.h"
#include "menu/LeftPanelController.h"
#include "menu/LoginActivator.h"
#include "menu/MenuManager.h"
#include "menu/MenuPanelController.h"
#include "menu/PlayerNameController.h"
#include "menu/RightPanelController.h"
#include "menu/TopPanelController.h"

namespace zv::content {

using namespace zv::engine;

namespace {

// A bar: its own canvas over the whole screen and the animator its "State" drives.
SceneObject& Bar(const char* name, Ref<Animator>& animator) {
    // No panel controller is added here: the caller adds its own and copies the animator from the
    // out parameter into topAnimator.
    SceneObject& bar = SceneObject::Create(name);
    // Fitted to the screen now, so that the parts below are placed in the bar's final rectangle.
    bar.AddComponent<RectTransform>();
    bar.AddComponent<Canvas>().RefreshLayout();
    animator = &bar.AddComponent<Animator>();
    return bar;
}

PlatinumIndicator& Indicator(SceneObject& bar, Vector2 anchor, Vector2 offset) {
    SceneObject& obj = Child(bar, "PlatinumIndicator");
    PlaceRect(obj, anchor, offset, {120, 60});
    return BuildPlatinumIndicator(obj);
}

void BuildTopBar() {
    Ref<Animator> animator;
    SceneObject& bar = Bar(TopPanelController::ObjectName, animator);
    auto& top = bar.AddComponent<TopPanelController>();
    top.topAnimator = animator;

    // From this corner, positive x offsets lead right and negative y offsets lead down into the
    // screen.
    const Vector2 topLeft{0, 1};
    auto& menuButton = Tappable(bar, "btnMenu", topLeft, {70, -60}, {120, 100});
    // The controller gets the image on the button's object, not the button itself.
    top.MenuButtonColliter = menuButton.GetComponent<Image>();
    // The slide-out menu panel is found when tapped: it may be built after the bars.
    menuButton.onClick.AddListener([] {
        if (MenuPanelController* panel = MenuPanelController::Instance()) panel->PlayAnimation();
    });
    SceneObject& coin = Picture(bar, "CoinImage", false);
    PlaceRect(coin, topLeft, {190, -60}, {60, 60});
    top.CoinImage = &coin;
    top.CoinsLabel = &Label(bar, "CoinsLabel", topLeft, {340, -60}, {220, 60});

    // Four stars, three ranks and two branchlets: 60 levels before the top insignia.
    SceneObject& insignia = Child(bar, "Ranks");
    // With none counted as a case, there are 5 star counts, 4 rank counts and 3 branchlet counts,
    // and 5 * 4 * 3 = 60.
    top.basicBranchlets = &Picture(insignia, "BasicBranchlet", false);
    top.basicRank = &Picture(insignia, "BasicRank", false);
    for (int i = 1; i <= 2; ++i) top.branchlets.emplace_back(&Picture(insignia, "Branchlet" + std::to_string(i), false));
    for (int i = 1; i <= 3; ++i) top.ranks.emplace_back(&Picture(insignia, "Rank" + std::to_string(i), false));
    // Off and on stars are added in step, so one index means the same star in both lists: index 2
    // is StarOff3 and StarOn3.
    for (int i = 1; i <= 4; ++i) {
        top.stripStarsOff.emplace_back(&Picture(insignia, "StarOff" + std::to_string(i)));
        top.stripStarsOn.emplace_back(&Picture(insignia, "StarOn" + std::to_string(i), false));
    }
    top.platinumIndicator = &Indicator(bar, topLeft, {560, -60});

    // Over the vehicle on the stand; it follows the right bar in.
    auto& tank = Tappable(bar, "MainMenuTankCollider", {0.5f, 0.5f}, {0, 0}, {700, 500});
    // Press and release go to separate methods, so the controller sees both ends of a touch and
    // not just a finished click.
    Bind(tank.onPress, top, &TopPanelController::OnDownButton);
    Bind(tank.onRelease, top, &TopPanelController::OnClickToTank);
    // While inactive it takes no touches in the middle of the screen; the reference stored below
    // is the way to switch it on.
    tank.GetGameObject().SetActive(false);
    top.mainMenuTankCollider = &tank.GetGameObject();
}

void BuildBottomBar() {
    Ref<Animator> animator;
    SceneObject& bar = Bar(BottomPanelController::ObjectName, animator);
    auto& bottom = bar.AddComponent<BottomPanelController>();
    bottom.topAnimator = animator;

    const Vector2 bottomCentre{0.5f, 0};
    // Three orders must agree, because one index picks the controller's field, the button's name
    // and, through the cast below, the TankUpgradeEnum value. Index 2 gives mobility, btnUpgrade3
    // and the enum value 2. Moving an entry in one place alone would tie a button to another
    // upgrade.
    Ref<UpgradeButtonsuUI>* buttons[] = {&bottom.firePower, &bottom.protection, &bottom.mobility, &bottom.viewRange,
                                         &bottom.crew};
    const char* names[] = {"btnUpgrade1", "btnUpgrade2", "btnUpgrade3", "btnUpgrade4", "btnUpgrade5"};
    for (int kind = 0; kind < 5; ++kind) {
        // The offsets from the bottom middle are -360, -180, 0, 180 and 360. Buttons 150 wide
        // leave gaps of 30.
        auto& button = Tappable(bar, names[kind], bottomCentre, {-360.0f + 180.0f * kind, 80}, {150, 120});
        SceneObject& obj = button.GetGameObject();
        auto& upgrade = obj.AddComponent<UpgradeButtonsuUI>();
        upgrade.upgrade = static_cast<TankUpgradeEnum>(kind);
        upgrade.gold = &Picture(obj, "Gold", false);
        // The silver picture is referred to twice, as an object and through its Image as the
        // progress display, so replacing it means setting both fields.
        SceneObject& silver = Picture(obj, "Silver");
        upgrade.silver = &silver;
        upgrade.progress = silver.GetComponent<Image>();
        upgrade.particleBurst = &Effect(obj, "ParticleBurst", Vector3::zero());
        *buttons[kind] = &upgrade;
    }

    // The name controller shares an object with the label's Text.
    Label(bar, "PlayerName", {0, 0}, {200, 60}, {360, 60}).GetGameObject().AddComponent<PlayerNameController>();
    bottom.platinumIndicator = &Indicator(bar, {0, 0}, {460, 60});

    auto& play = Tappable(bar, "btnPlay", {1, 0}, {-200, 100}, {340, 160});
    Bind(play.onClick, bottom, &BottomPanelController::OnClickPlayButton);
    Text& playLabel = Label(play.GetGameObject(), "PlayLabel", {0.5f, 0.5f}, {0, 0}, {300, 100});
    playLabel.SetText("PLAY");
    // PLAY is entry 0 of the EN list filled in MainMenuScene.cpp, so reordering the lists there
    // means changing this number.
    playLabel.GetGameObject().AddComponent<TranslateManager>().TranslationID = 0;

    // Over the whole bar, drawn last: while a window is up nothing under it takes a touch.
    SceneObject& block = Child(bar, "BlockCollider");
    block.AddComponent<Image>().raycastTarget = true;
    // PlaceRect sets a single anchor point, so the stretch has to come after it. With the anchors
    // at the two bottom corners, a width of 0 means the full width of the bar, while the height
    // stays 200.
    auto& blockRect = PlaceRect(block, {0.5f, 0}, {0, 100}, {0, 200});
    blockRect.AnchorMin({0, 0});
    blockRect.AnchorMax({1, 0});
    block.SetActive(false);
    bottom.BlockCollider = &block;
}

void BuildLeftBar() {
    Ref<Animator> animator;
    SceneObject& bar = Bar(LeftPanelController::ObjectName, animator);
    auto& left = bar.AddComponent<LeftPanelController>();
    left.topAnimator = animator;
    // Counting from 1 gives offsets from the middle of 165, 0, -165 and -330, and slots 140 high
    // leave 25 between them. BoosterSlot1 lands at index 0 of the controller's list.
    for (int i = 1; i <= 4; ++i) {
        auto& button = Tappable(bar, "BoosterSlot" + std::to_string(i), {0, 0.5f}, {90, 330.0f - 165.0f * i}, {140, 140});
        auto& slot = button.GetGameObject().AddComponent<BoosterSlotuUI>();
        Bind(button.onClick, slot, &BoosterSlotuUI::OnClickSlot);
        left.boosterSlots.emplace_back(&slot);
    }
}

// A button that slides in and out by its animator's "State"; it starts shown. The animator comes
// first: the button takes it when it is created.
LoginActivator& SlidingButton(SceneObject& button) {
    button.AddComponent<Animator>().SetInteger("State", 1);
    return button.AddComponent<LoginActivator>();
}

void BuildRightBar(MenuManager& menu) {
    Ref<Animator> animator;
    SceneObject& bar = Bar(RightPanelController::ObjectName, animator);
    auto& right = bar.AddComponent<RightPanelController>();
    right.topAnimator = animator;

    const Vector2 rightMiddle{1, 0.5f};
    right.VRValue = &Label(bar, "VRValue", rightMiddle, {-110, 300}, {180, 60});
    auto& commCenter = Tappable(bar, "btnCommCenter", rightMiddle, {-90, 150}, {140, 140});
    // The chat panel is looked up at each tap, as the menu panel is in BuildTopBar; with none
    // there, the tap does nothing.
    commCenter.onClick.AddListener([] {
        if (ChatPanelController* chat = ChatPanelController::Instatce()) chat->PlayAnimation();
    });
    right.CommCenterButton = &commCenter.GetGameObject();
    auto& login = Tappable(bar, "btnLogin", rightMiddle, {-90, -10}, {140, 140});
    Bind(login.onClick, menu, &MenuManager::ShowPanelLogin);
    // The menu keeps the LoginActivator and not the Button, so it can slide the button without
    // knowing its animator.
    menu.LoginButton = &SlidingButton(login.GetGameObject());
    menu.SetupBlasterButton = &SlidingButton(Tappable(bar, "btnSetupBlaster", rightMiddle, {-90, -170}, {140, 140}).GetGameObject());

    // Its animator reads "State" the other way round: 0 shows, 1 hides.
    auto& premium = Tappable(bar, "PlatinumButton", rightMiddle, {-90, -330}, {140, 140});
    SceneObject& premiumObj = premium.GetGameObject();
    // Two things keep this button out of sight: state 1 of its animator and the inactive object.
    // Activating the object alone leaves the animator in its hiding state.
    premiumObj.AddComponent<Animator>().SetInteger("State", 1);
    premiumObj.AddComponent<PlatinumButtonController>();
    premiumObj.SetActive(false);
    menu.PlatinumButton = &premiumObj;
}

} // namespace

void BuildMainMenuBars(MenuManager& menu) {
    BuildTopBar();
    BuildBottomBar();
    BuildLeftBar();
    BuildRightBar(menu);
}

} // namespace zv::content
