/*
 * Builds the match HUD as one tree of scene objects and wires its widgets to the components that
 * drive them. BuildMatchHud creates the root inactive, lets the helpers add touch controls,
 * panels, bars and labels and store references in GameGuiManager and GameNguiController, and
 * activates the root last. Many widgets start hidden, so that the match logic can show them
 * through the stored references. The team-list rows come from templates that
 * RegisterMatchHudTemplates registers, so it has to run first, or the row references stay empty.
 */
#include "content/MatchHud.h"

#include <string>

#include "content/MainMenuWidgets.h"
#include "content/BoosterIcons.h"
#include "content/HudChatMapContent.h"
#include "content/SceneBuilding.h"
#include "content/TargetMarkersContent.h"
#include "core/FpsMeter.h"
#include "garage/BoosterSpritesList.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"
#include "match_hud/AutoAimSwitcher.h"
#include "match_hud/BaseProgressbar.h"
#include "match_hud/ChatButtonsRectangle.h"
#include "match_hud/DigitalJoyuUI.h"
#include "match_hud/FireButton.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "match_hud/GunSightIndicator.h"
#include "match_hud/GunSightuUI.h"
#include "match_hud/JoyController.h"
#include "match_hud/JoyOnTouch.h"
#include "match_hud/PanelTeamListuUI.h"
#include "match_hud/PingController.h"
#include "match_hud/Shooting.h"
#include "match_hud/SniperButton.h"
#include "match_hud/StrafeButtonController.h"
#include "match_hud/TeamIconsController.h"

namespace zv::content {

using namespace zv::engine;

namespace {

// Adds a child that carries only a text. Without the last argument it starts empty, for values
// that are filled in during the match.
Text& Label(SceneObject& parent, const std::string& name, Vector3 at, const std::string& text = "") {
    auto& label = Child(parent, name, at).AddComponent<Text>();
    label.SetText(text);
    return label;
}

// Switches off the label's object, not just its text component, so showing it again takes
// SetActive(true) on the object.
Text& HiddenLabel(SceneObject& parent, const std::string& name, Vector3 at, const std::string& text = "") {
    Text& label = Label(parent, name, at, text);
    label.GetGameObject().SetActive(false);
    return label;
}

Image& Picture(SceneObject& parent, const std::string& name, Vector3 at) {
    return Child(parent, name, at).AddComponent<Image>();
}

// An image that fills horizontally, so one picture can show a share such as reload progress or hit
// points.
Image& Bar(SceneObject& parent, const std::string& name, Vector3 at) {
    Image& bar = Picture(parent, name, at);
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    return bar;
}

// A sized rectangle, for the widgets whose screen rectangle the HUD measures.
RectTransform& Sized(SceneObject& obj, Vector2 size) {
    // Reuses the rectangle if the object already has one and adds it only when missing, so the
    // call works before or after other components were added.
    auto* rect = obj.GetComponent<RectTransform>();
    if (!rect) rect = &obj.AddComponent<RectTransform>();
    rect->SizeDelta(size);
    return *rect;
}

// Returns the object it was given, so hiding can be wrapped around Child inside an assignment.
SceneObject& Hidden(SceneObject& obj) {
    obj.SetActive(false);
    return obj;
}

// A sight with every readout: one reload bar per weapon hub (up to three), two hit-point bars and
// the two salvo images, shown only for a vehicle that fires salvos.
void BuildGunSight(SceneObject& root, const char* name) {
    auto& sight = root.AddComponent<GunSightuUI>();
    // The template's name goes into the centre's name: "GunSight" gives "GunSightCenter" and
    // "GunSightSniper" gives "GunSightSniperCenter".
    Image& centre = Picture(root, std::string(name) + "Center", {0, 0, 0});
    Sized(centre.GetGameObject(), {64, 64});
    sight.GunSight = &centre;
    sight.reloadTime = &Label(root, "ReloadTime", {90, -40, 0});
    sight.tankHP = &Label(root, "TankHP", {-90, -40, 0});
    sight.speed = &Label(root, "Speed", {0, -80, 0});
    // The bars stack downwards under the reload time, 10 apart: ReloadBar1 at y -60, ReloadBar2 at
    // -70 and ReloadBar3 at -80. The list index is the number in the name less one.
    for (int i = 0; i < 3; ++i)
        sight.reloadTimeIndicator.emplace_back(&Bar(root, "ReloadBar" + std::to_string(i + 1), {90, -60.0f - 10.0f * static_cast<float>(i), 0}));
    // The same stack on the left, under the hit-point text: HpBar1 at y -60 and HpBar2 at -70.
    for (int i = 0; i < 2; ++i)
        sight.HpIndicator.emplace_back(&Bar(root, "HpBar" + std::to_string(i + 1), {-90, -60.0f - 10.0f * static_cast<float>(i), 0}));
    // Both salvo images lie at the same spot, one over the other, and start hidden.
    sight.BurstEmpty = &Bar(root, "BurstEmpty", {0, 60, 0});
    sight.BurstFull = &Bar(root, "BurstFull", {0, 60, 0});
    Hidden(sight.BurstEmpty->GetGameObject());
    Hidden(sight.BurstFull->GetGameObject());
    sight.colorEmpty = {1, 0.35f, 0.2f, 1};
    sight.colorFull = {1, 1, 1, 1};
    // The hit-point colours run from red through yellow to green; each channel, alpha included,
    // goes from 0 to 1.
    sight.HPcolorEmpty = {0.9f, 0.1f, 0.1f, 1};
    sight.HPcolorMedium = {1, 0.8f, 0.1f, 1};
    sight.HPcolorFull = {0.2f, 0.9f, 0.2f, 1};
}

// Teammates and rivals share this layout. The child names are PanelTeamListuUI's own constants, so
// the row and the panel cannot drift apart on them.
void BuildTeamListRow(SceneObject& root) {
    Label(root, PanelTeamListuUI::fieldName, {-80, 0, 0});
    Label(root, PanelTeamListuUI::fieldTank, {80, 0, 0});
}

// A picture that reads fingers itself, so it never takes pointer events from the buttons.
Image& TouchArea(SceneObject& obj, Vector2 size) {
    auto& image = obj.AddComponent<Image>();
    image.raycastTarget = false;
    Sized(obj, size);
    return image;
}

// The tap area, the camera touch pad, the touch-placed joystick and the strafe buttons. The tap
// area and the pad overlap in the middle of the screen: there the one that latched a finger first
// keeps it. The strafe buttons sit above the driving joystick's ring, clear of the tap area.
void BuildTouchControls(GameGuiManager& gui, SceneObject& hud) {
    SceneObject& shootingObject = Hidden(Child(hud, GameGuiManager::ShootingObjectName, {0, 200, 0}));
    // An alpha of 0 makes the area invisible while its rectangle keeps its size, and that
    // rectangle is what fingers are tested against.
    TouchArea(shootingObject, {1000, 440}).color.a = 0;
    auto& shooting = shootingObject.AddComponent<Shooting>();
    shooting.joy = &shootingObject.AddComponent<JoyController>();
    SceneObject& marker = Child(shootingObject, "TouchMarker");
    shooting.shootbtn = &TouchArea(marker, {80, 80});
    // Only the marker's image is switched off; its object stays active, along with the animator on
    // it.
    shooting.shootbtn->SetEnabled(false);
    shooting.anim = &marker.AddComponent<Animator>();
    shooting.anim->SetInteger(Shooting::anim_state, Shooting::State);

    SceneObject& leftJoystick = Child(hud, "LeftJoystick", {-480, -220, 0});
    leftJoystick.AddComponent<RawImage>();

    SceneObject& touchJoystick = Child(hud, "TouchJoystick");
    TouchArea(touchJoystick, {JoyOnTouch::JoyRingSize, JoyOnTouch::JoyRingSize});
    auto& joyOnTouch = touchJoystick.AddComponent<JoyOnTouch>();
    joyOnTouch.joyRing = &TouchArea(Child(touchJoystick, "JoyRing"), {JoyOnTouch::JoySize, JoyOnTouch::JoySize});
    gui.tankJoy = &joyOnTouch;

    SceneObject& pad = Child(hud, "CameraTouchPad", {400, 0, 0});
    // With rectangles centred on their positions, the pad spans x -160 to 960 and the tap area
    // -500 to 500, so the two share x -160 to 500.
    TouchArea(pad, {1120, 1080}).color.a = 0;
    gui.cameraTouchPad = &pad.AddComponent<JoyController>();

    // Each button is 120 wide, so StrafeLeft covers x -780 to -660 and StrafeRight -640 to -520.
    // That leaves a gap of 20 between them and another 20 before the tap area's left edge at -500.
    // Moving or widening them has to keep both gaps.
    const struct { const char* name; StrafeType type; Vector3 at; } strafes[] = {
        {"StrafeLeft", StrafeType::Left, {-720, 60, 0}}, {"StrafeRight", StrafeType::Right, {-580, 60, 0}}};
    for (const auto& strafe : strafes) {
        SceneObject& button = Child(hud, strafe.name, strafe.at);
        Sized(button, {120, 120});
        button.AddComponent<Image>();
        button.AddComponent<StrafeButtonController>().TypeOfStrafe = strafe.type;
    }

    SceneObject& sniper = Child(hud, "SniperButton", {560, 60, 0});
    Sized(sniper, {120, 120});
    sniper.AddComponent<Image>();
    sniper.AddComponent<SniperButton>();
}

// Fills the control panel's references and links it both ways: the HUD manager gets the panel, and
// the fire button gets the panel back through gameNguiCtrl. The objects that the panel and the
// fire button both need are stored in each of them.
void BuildControlPanel(GameGuiManager& gui, SceneObject& hud) {
    SceneObject& panelObject = Child(hud, "GameNgui");
    auto& panel = panelObject.AddComponent<GameNguiController>();
    gui.gameNguiController = &panel;

    panel.menuButton = &Child(panelObject, "MenuButton", {560, 320, 0});
    SceneObject& fire = Child(panelObject, "FireButton", {480, -220, 0});
    Picture(fire, "FireButtonImage", {0, 0, 0});
    Sized(fire, {140, 140});
    auto& fireButton = fire.AddComponent<FireButton>();
    fireButton.gameNguiCtrl = &panel;
    panel.fireButton = &fire;
    // The light gun's button is a sibling of the main fire button, not its child, so hiding one
    // leaves the other as it is. The rocket button is placed the same way.
    SceneObject& light = Child(panelObject, "FireButtonLight", {480, -60, 0});
    fireButton.fireLightButtonIndicator = &Bar(light, "FireLightIndicator", {0, 0, 0});
    Sized(fireButton.fireLightButtonIndicator->GetGameObject(), {120, 120});
    panel.fireButtonLight = &light;
    // The panel and the fire button hold the same object here; replacing it means updating both.
    fireButton.LightFireButton = &light;
    SceneObject& rockets = Child(panelObject, "FireButtonRockets", {340, -240, 0});
    // The rocket button's touch area is its indicator's rectangle.
    fireButton.fireRocketButtonIndicator = &Bar(rockets, "FireRocketIndicator", {0, 0, 0});
    Sized(fireButton.fireRocketButtonIndicator->GetGameObject(), {120, 120});
    panel.fireButtonRockets = &rockets;
    fireButton.RocketFireButton = &rockets;
    fireButton.fireButtonIndicator = &Bar(fire, "FireIndicator", {0, 0, 0});

    // The spectator label and the follow button are children of this hidden object, so the whole
    // group appears and disappears with it.
    SceneObject& spectate = Hidden(Child(panelObject, "OnKillSpectate", {0, 260, 0}));
    panel.onKillSPectate = &spectate;
    panel.spectatedTankistInfo = &Label(spectate, "SpectatedTankistInfo", {0, 0, 0});
    Child(spectate, "FollowTeammateButton", {0, -60, 0});

    SceneObject& chatButtons = Hidden(Child(panelObject, "ChatButtons", {-420, 120, 0}));
    // ChatButtonsRectangle sits on this object, so the size set here is the one it finds on its
    // own rectangle.
    Sized(chatButtons, {240, 200});
    chatButtons.AddComponent<ChatButtonsRectangle>();
    panel.chatButtons = &chatButtons;
    panel.commandsButton = &Hidden(Child(panelObject, "CommandsButton", {-560, 220, 0}));

    SceneObject& joyParent = Child(panelObject, "DigitalJoyParent", {-480, -220, 0});
    SceneObject& digitalJoy = Child(joyParent, "DigitalJoy");
    TouchArea(digitalJoy, {240, 240});
    auto& joy = digitalJoy.AddComponent<DigitalJoyuUI>();
    SceneObject& knob = Child(digitalJoy, "CenterJoy");
    TouchArea(knob, {80, 80});
    // TouchArea has just given the knob its rectangle, so the lookup finds one. Asking for it
    // before that call could leave CenterJoy empty.
    joy.CenterJoy = knob.GetComponent<RectTransform>();
    panel.digitalJoy = &joy;

    BuildAssistedAimingReticles(panel, panelObject);

    SceneObject& boosters = Child(panelObject, "Boosters", {-560, 0, 0});
    // The match shows the garage's booster icons, and the boosters look them up on "Manager".
    AddBoosterSpritesList(SceneObject::Create(BoosterSpritesList::ObjectName));
    panel.boosters = &boosters;
    // The panel keeps its boosters in four separate fields, so the loop writes through pointers to
    // them. The icons run downwards 60 apart: Booster1 at y 0, Booster2 at -60, Booster3 at -120
    // and Booster4 at -180.
    engine::Ref<Image>* icons[] = {&panel.booster1, &panel.booster2, &panel.booster3, &panel.booster4};
    for (int i = 0; i < 4; ++i)
        *icons[i] = &Picture(boosters, "Booster" + std::to_string(i + 1), {0, -60.0f * static_cast<float>(i), 0});

    // The gun sights sit in the middle of the screen, so their centres are the screen's centre.
    panel.centerGunSight = &Child(panelObject, "CenterGunSight");
    panel.SniperGunSightParent = &Child(panelObject, "SniperGunSightParent");
    // The reticle's object stays active so that it keeps stretching while hidden; its image is what shows.
    SceneObject& reticle = Child(panelObject, "GunSightIndicator");
    auto& indicator = reticle.AddComponent<GunSightIndicator>();
    indicator.sprite = &TouchArea(reticle, {70, 70});
    // Switches off the image component alone, in keeping with the rule that the reticle's object
    // stays active.
    indicator.sprite->SetEnabled(false);
    // The ring is a child of the reticle and has the same 70 by 70 size, so it follows the reticle
    // and covers the same square.
    indicator.spriteReload = &TouchArea(Child(reticle, "ReloadRing"), {70, 70});
    panel.gunSightIndicator = &indicator;
    panel.lockImage = &Picture(panelObject, "LockImage", {0, 0, 0});
    // Shown by the lock-on only while it locks or holds a lock.
    panel.lockImage->GetGameObject().SetActive(false);
}

// The aim mode button: an icon per mode, a message per mode where the quick chat shows its notes,
// the blinking frame around it, and the cover that keeps it from taps until the start message.
AutoAimSwitcher& BuildAutoAimSwitch(SceneObject& hud) {
    SceneObject& root = Child(hud, "AutoAimSwitch", {560, 140, 0});
    Sized(root, {100, 100});
    root.AddComponent<Image>();
    auto& switcher = root.AddComponent<AutoAimSwitcher>();
    // The click handler keeps a Ref instead of a plain pointer, so a click that arrives after the
    // switcher is gone does nothing.
    Ref<AutoAimSwitcher> bound(&switcher);
    root.AddComponent<Button>().onClick.AddListener([bound] {
        if (AutoAimSwitcher* s = bound.Get()) s->OnClick();
    });
    // The icon and message members are references to the switcher's own fields, so each row ties a
    // mode's name and text to the two fields that the loop fills.
    const struct { const char* name; engine::Ref<SceneObject>& icon; engine::Ref<SceneObject>& message; const char* text; } modes[] = {
        {"FullAutoAim", switcher.FullAutoAim, switcher.FullAutoAimMessage, "Automatic aim"},
        {"SemiAutoAim", switcher.SemiAutoAim, switcher.SemiAutoAimMessage, "Semi-automatic aim"},
        {"EmptyAutoAim", switcher.EmptyAutoAim, switcher.EmptyAutoAimMessage, "Manual aim"},
        {"AssistedAimOn", switcher.AssistedAimOn, switcher.AssistedAimMessageOn, "Assisted aiming on"},
        {"AssistedAimOff", switcher.AssistedAimOff, switcher.AssistedAimMessageOff, "Assisted aiming off"},
    };
    // The rows are const, yet assigning to icon and message still works: const does not reach
    // through a reference member, and the write lands in the switcher.
    for (const auto& mode : modes) {
        mode.icon = &Hidden(Child(root, std::string(mode.name) + "Icon"));
        mode.icon->AddComponent<Image>().raycastTarget = false;
        // The message hangs under the HUD, not under the button, so it keeps its own place on the
        // screen. The five messages share that place and start hidden, so two shown together would
        // overlap.
        mode.message = &HiddenLabel(hud, std::string(mode.name) + "Message", {0, -120, 0}, mode.text).GetGameObject();
    }
    // Both animators start with their blink state at 0, and the list keeps them in this order: the
    // button's frame first, the message's second.
    for (const char* name : {"AutoAimBlink", "AutoAimMessageBlink"}) {
        auto& animator = Child(root, name).AddComponent<Animator>();
        animator.SetInteger(AutoAimSwitcher::BlinkStateName, 0);
        switcher.BlinkingAnimations.emplace_back(&animator);
    }
    SceneObject& block = Child(root, "BlockCollider");
    // TouchArea turns raycasts off, so they are turned back on here: the cover has to catch taps
    // itself. It has the button's size, 100 by 100, and so leaves no uncovered edge.
    TouchArea(block, {100, 100}).raycastTarget = true;
    switcher.BlockCollider = &block;
    return switcher;
}

// The component sits on the root, which stays active, while what the player sees sits under
// "Bars", which starts hidden. The bar can therefore keep running and show its contents when
// needed. The caller passes the HUD manager's field, which is set once the bar is complete.
void BuildBaseProgressbar(engine::Ref<BaseProgressbar>& field, SceneObject& hud, const std::string& name, Vector3 at) {
    SceneObject& root = Child(hud, name, at);
    SceneObject& shown = Hidden(Child(root, "Bars"));
    auto& bar = root.AddComponent<BaseProgressbar>();
    bar.MyProgress = &Bar(shown, "MyProgress", {-60, 0, 0});
    bar.EnemyProgress = &Bar(shown, "EnemyProgress", {60, 0, 0});
    bar.Percents = &Label(shown, "Percents", {0, 30, 0});
    // The warning is kept as an object and not as an image, so it is shown and hidden as a whole.
    bar.WarrningImage = &Child(shown, "Warning", {0, -30, 0});
    bar.WarrningImage->AddComponent<Image>();
    field = &bar;
}

} // namespace

void RegisterMatchHudTemplates() {
    // The two sights differ only in the name passed on, which a plain function pointer could not
    // carry; the rows need no argument and register their builder directly.
    Resources::Register(GunSightPrefabPath, [](SceneObject& root) { BuildGunSight(root, "GunSight"); });
    Resources::Register(GunSightSniperPrefabPath, [](SceneObject& root) { BuildGunSight(root, "GunSightSniper"); });
    Resources::Register(TeamListTeammateRowPath, &BuildTeamListRow);
    Resources::Register(TeamListRivalRowPath, &BuildTeamListRow);
}

GameGuiManager& BuildMatchHud() {
    SceneObject& hud = SceneObject::Create(GameGuiManager::GameGuiObjectName);
    // Built inactive, so every component wakes with its references already set.
    hud.SetActive(false);
    hud.AddComponent<Canvas>();
    auto& gui = hud.AddComponent<GameGuiManager>();
    AddGameWindowParent(hud);
    // The frame-rate label reads the match's own meter.
    hud.AddComponent<FpsMeter>();

    AddTargetHealthBar(hud);
    Child(hud, GameGuiManager::OtmLayerObjectName);
    BuildTouchControls(gui, hud);

    gui.timeLeft = &Label(hud, "TimeLeft", {0, 340, 0});
    SceneObject& scoreObject = Child(hud, "Score", {0, 300, 0});
    gui.score = &scoreObject.AddComponent<Text>();
    // Each side gets seven labels, 0 to 6, at one spot, and the list index is the score the label
    // shows: MyTeamScores[3] reads "3". All start hidden, and a score is shown by switching on its
    // label. A score above 6 has no label.
    for (int n = 0; n <= 6; ++n) {
        gui.MyTeamScores.emplace_back(&HiddenLabel(scoreObject, "MyScore" + std::to_string(n), {-40, 0, 0}, std::to_string(n)));
        gui.RivalsScores.emplace_back(&HiddenLabel(scoreObject, "RivalScore" + std::to_string(n), {40, 0, 0}, std::to_string(n)));
    }
    gui.debugFpsLabel = &Label(hud, "DebugFps", {-560, 340, 0});

    SceneObject& flash = Child(hud, "HitFlash");
    flash.AddComponent<Animator>().SetInteger("state", 0);
    gui.flash = &flash;

    SceneObject& waiting = Hidden(Child(hud, "WaitingForPlayers", {0, 100, 0}));
    gui.WaitingForPlayers = &waiting;
    gui.waitingForPlayersText = &Label(waiting, "WaitingForPlayersText", {0, 40, 0}, "Waiting for players");
    // This text shares its place with the one above but is hidden on its own, so showing the
    // waiting panel brings up only "Waiting for players" until someone swaps them.
    gui.waitingForStartText = &HiddenLabel(waiting, "WaitingForStartText", {0, 40, 0});
    gui.waitingForPlayersBar = &Bar(waiting, "WaitingForPlayersBar", {0, 0, 0});

    SceneObject& teamListObject = Hidden(Child(hud, "PanelTeamList", {0, 200, 0}));
    auto& teamList = teamListObject.AddComponent<PanelTeamListuUI>();
    // The template rows become children of the hidden team list. If a template is not registered,
    // its reference stays empty and the matching placement below is skipped.
    if (Ref<SceneObject> row = Resources::Load(TeamListTeammateRowPath))
        teamList.templateTeammate = Instantiate(*row, &teamListObject.GetTransform());
    if (Ref<SceneObject> row = Resources::Load(TeamListRivalRowPath))
        teamList.templateRival = Instantiate(*row, &teamListObject.GetTransform());
    // Teammates stand in the left column at x -300, rivals in the right one at 300.
    if (teamList.templateTeammate) teamList.templateTeammate->GetTransform().SetLocalPosition({-300, 0, 0});
    if (teamList.templateRival) teamList.templateRival->GetTransform().SetLocalPosition({300, 0, 0});
    gui.panelTeamList = &teamList;

    gui.start = &Hidden(Child(hud, "StartBanner", {0, 150, 0}));
    gui.friendlyFlagMissing = &Hidden(Child(hud, "FriendlyFlagMissing", {0, 150, 0}));
    // The pointers and the names below pair up by index, so both arrays have to keep the same
    // order: index 5 joins defeatFlag with "DefeatFlag". A new banner needs an entry in each and a
    // higher loop count.
    engine::Ref<SceneObject>* results[] = {&gui.victory, &gui.victoryFlag, &gui.victoryTanks, &gui.draw,
                                           &gui.defeat,  &gui.defeatFlag,  &gui.defeatTanks};
    const char* resultNames[] = {"Victory", "VictoryFlag", "VictoryTanks", "Draw", "Defeat", "DefeatFlag", "DefeatTanks"};
    // The result banners share one place and start hidden, so they are meant to be shown one at a
    // time.
    for (int i = 0; i < 7; ++i) *results[i] = &Hidden(Child(hud, resultNames[i], {0, 120, 0}));
    // Paired by index in the same way, with four entries: index 3 joins ctfDeliverTheFlag with
    // "CtfDeliverTheFlag".
    engine::Ref<SceneObject>* ctf[] = {&gui.ctfFriendlyFlagReturned, &gui.ctfFriendlyFlagStolen, &gui.ctfEnemyFlagStolen,
                                       &gui.ctfDeliverTheFlag};
    const char* ctfNames[] = {"CtfFriendlyFlagReturned", "CtfFriendlyFlagStolen", "CtfEnemyFlagStolen", "CtfDeliverTheFlag"};
    for (int i = 0; i < 4; ++i) *ctf[i] = &Hidden(Child(hud, ctfNames[i], {0, 180, 0}));

    // The second bar sits 40 below the first, so both can show at once.
    BuildBaseProgressbar(gui.MainBaseProgressbar, hud, "MainBaseProgressbar", {0, 250, 0});
    BuildBaseProgressbar(gui.SecondaryBaseProgressbar, hud, "SecondaryBaseProgressbar", {0, 210, 0});

    SceneObject& iconsObject = Child(hud, "TeamIcons", {0, 300, 0});
    auto& icons = iconsObject.AddComponent<TeamIconsController>();
    // The rows mirror each other and grow outwards from the score: MyIcon1 is at x -100 and
    // MyIcon6 at -250, EnemyIcon1 at 100 and EnemyIcon6 at 250. Each icon carries a "Lit" child
    // that starts hidden.
    for (int i = 0; i < 6; ++i) {
        SceneObject& mine = Child(iconsObject, "MyIcon" + std::to_string(i + 1), {-100.0f - 30.0f * static_cast<float>(i), 0, 0});
        Hidden(Child(mine, "Lit"));
        icons.MyTeamIcons.emplace_back(&mine);
        SceneObject& enemy = Child(iconsObject, "EnemyIcon" + std::to_string(i + 1), {100.0f + 30.0f * static_cast<float>(i), 0, 0});
        Hidden(Child(enemy, "Lit"));
        icons.EnemyTeamIcons.emplace_back(&enemy);
    }
    gui.teamIconsCtrl = &icons;

    SceneObject& sniperBar = Child(hud, "SniperBar", {560, 0, 0});
    sniperBar.AddComponent<Image>();
    Child(sniperBar, "SniperZoom");
    gui.sniperBar = &sniperBar;
    gui.cameraButton = &Child(hud, "CameraButton", {560, 220, 0});
    gui.sniperBlackBorder = &Hidden(Child(hud, "SniperBlackBorder"));
    gui.AutoAimController = &BuildAutoAimSwitch(hud);

    SceneObject& pingObject = Child(hud, "PingIndicator", {-600, 340, 0});
    auto& ping = pingObject.AddComponent<PingController>();
    // The dot is an image on the indicator itself, while the bad-ping text is a child object, so
    // the text can be hidden without the dot.
    ping.imageDot = &pingObject.AddComponent<Image>();
    ping.textBadPing = &Label(pingObject, "TextBadPing", {0, -30, 0}, "Bad connection: moving to another server").GetGameObject();
    gui.PingIndicator = &pingObject;

    SceneObject& hit = Child(hud, "HitIndicator");
    hit.AddComponent<Animator>().SetInteger("state", 0);
    gui.HitIndicator = &hit;
    SceneObject& rico = Child(hud, "RicoIndicator");
    rico.AddComponent<Animator>().SetInteger("state", 0);
    gui.RicoIndicator = &rico;

    BuildControlPanel(gui, hud);
    BuildHudChatAndMap(gui, hud);
    // Has to stay after the last builder. Activating earlier would wake components whose
    // references are still empty.
    hud.SetActive(true);
    return gui;
}

} // namespace zv::content
