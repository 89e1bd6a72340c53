#include "content/MainMenuWidgets.h"

#include <iterator>
#include <memory>
#include <string>
#include <tuple>

#include "chat/ChatPanelController.h"
#include "engine/Engine.h"
#include "content/LayoutEditorContent.h"
#include "content/SceneBuilding.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"
#include "menu/BottomPanelController.h"
#include "menu/EraSelectorController.h"
#include "menu/GameWindowParentController.h"
#include "menu/MainRobotInfo.h"
#include "menu/MenuManager.h"

namespace zv::content {

using namespace zv::engine;

namespace {

// Something a player taps: a rectangle with a raycast image; the button runs `action` on the
// component it is bound to, while that component lives.
template <class T>
Button& TapButton(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size, T& target,
                  void (T::*action)()) {
    SceneObject& obj = Child(parent, name);
    obj.AddComponent<Image>().raycastTarget = true;
    PlaceRect(obj, anchor, {0, 0}, size);
    auto& button = obj.AddComponent<Button>();
    Ref<T> bound(&target);
    button.onClick.AddListener([bound, action] {
        if (T* t = bound.Get()) (t->*action)();
    });
    return button;
}

struct ChatTab {
    const char* pane;
    const char* tab;
    const char* label;
};
// In the order of the chat's tabs.
const ChatTab kChatTabs[] = {{"PublicChat", "TabPublic", "PUBLIC"},       {"PrivateChat", "TabPrivate", "PRIVATE"},
                             {"PlatoonChat", "TabPlatoon", "PLATOON"},    {"ClanChat", "TabClan", "CLAN"},
                             {"NotificationChat", "TabNotification", "INBOX"},
                             {"BrigadeBattleChat", "TabBrigadeBattle", "BRIGADE WAR"}};

// Fills its parent.
void FullScreen(SceneObject& obj) {
    auto* rect = obj.GetComponent<RectTransform>();
    if (!rect) rect = &obj.AddComponent<RectTransform>();
    rect->AnchorMin({0, 0});
    rect->AnchorMax({1, 1});
    rect->SizeDelta({0, 0});
}

} // namespace

void AddGameWindowParent(SceneObject& gameGui) {
    SceneObject& parent = Child(gameGui, "WindowParent");
    // Spans the screen, so a window laid out for the screen keeps its place under it.
    FullScreen(parent);
    gameGui.AddComponent<GameWindowParentController>().WindowParentObject = &parent.GetTransform();
}

void BuildEraCanvas(MenuManager& menu) {
    SceneObject& canvas = SceneObject::Create(EraSelectorController::PANEL_NAME);
    canvas.AddComponent<Canvas>();
    auto states = std::make_shared<AnimatorController>();
    states->AddLayer("Base Layer");
    states->AddState(0, "New State");
    states->AddState(0, "SelectedEraAnim");
    canvas.AddComponent<Animator>().Controller(states);
    auto& era = canvas.AddComponent<EraSelectorController>();

    // Covers the menu until it is ready to be seen.
    SceneObject& startUp = Child(canvas, "StartUpBgd");
    startUp.AddComponent<Image>().raycastTarget = true;
    FullScreen(startUp);
    era.BackgroundPicStartingUp = &startUp;

    TapButton(canvas, "btnWW2", {0.3f, 0.5f}, {400, 300}, era, &EraSelectorController::OnClickWW2);
    TapButton(canvas, "btnModern", {0.7f, 0.5f}, {400, 300}, era, &EraSelectorController::OnClickModern);

    SceneObject& quit = Child(canvas, "QuitPanel");
    quit.AddComponent<Image>().raycastTarget = true;
    FullScreen(quit);
    TapButton(quit, "btnYes", {0.4f, 0.4f}, {240, 120}, menu, &MenuManager::QuitGame);
    TapButton(quit, "btnNo", {0.6f, 0.4f}, {240, 120}, menu, &MenuManager::CancleQuit);
    quit.SetActive(false);
    menu.QuitPanel = &quit;

    // Comes up once the era panel gives way, and only where the player may choose the era.
    SceneObject& back = SceneObject::Create(EraSelectorController::BTN_NAME);
    back.AddComponent<Canvas>();
    TapButton(back, "Button", {0.05f, 0.9f}, {120, 120}, era, &EraSelectorController::ShowPanel);
    back.SetActive(false);
}

void BuildMainMenuWidgets(MenuManager& menu) {
    SceneObject& gameGui = SceneObject::Create(GameWindowParentController::ObjectName);
    gameGui.AddComponent<Canvas>();
    AddGameWindowParent(gameGui);

    // The HUD layout editor and the gun controller's mapping screen wait closed.
    BuildLayoutEditor(nullptr);

    // The selected vehicle's tier and name over the bottom bar's play button.
    if (BottomPanelController* bottom = BottomPanelController::Instance()) {
        SceneObject& info = Child(bottom->GetGameObject(), "RobotInfo");
        auto& robotInfo = info.AddComponent<MainRobotInfo>();
        for (auto [name, field, anchor] : {std::tuple{"Tier", &MainRobotInfo::Tier, Vector2{0.45f, 0.2f}},
                                           std::tuple{"RobotName", &MainRobotInfo::RobotName, Vector2{0.55f, 0.2f}}}) {
            SceneObject& labelObj = Child(info, name);
            auto& label = labelObj.AddComponent<Text>();
            label.raycastTarget = false;
            PlaceRect(labelObj, anchor, {0, 0}, {200, 50});
            robotInfo.*field = &label;
        }
        bottom->RobotInfo = &robotInfo;
    }

    // Taps on the frame-rate area: two in quick succession show or hide the label.
    SceneObject& fpsArea = SceneObject::Create("FPSArea_Canvas");
    fpsArea.AddComponent<Canvas>();
    TapButton(fpsArea, "FPSArea", {0.98f, 0.03f}, {80, 60}, menu, &MenuManager::ShowFPS);

    // The rank insignia's button and strip, or the brigade's rank button for a clan member.
    SceneObject& ranks = SceneObject::Create("Rank_Canvas");
    ranks.AddComponent<Canvas>();
    SceneObject& rankButton = Child(ranks, "RankButton");
    PlaceRect(rankButton, {0.06f, 0.92f}, {0, 0}, {110, 110}).GetGameObject().AddComponent<Image>();
    SceneObject& rankStrip = Child(ranks, "RankStrip");
    PlaceRect(rankStrip, {0.13f, 0.92f}, {0, 0}, {160, 40}).GetGameObject().AddComponent<Image>();
    SceneObject& brigadeRank = Child(ranks, "BrigadeRankButton");
    PlaceRect(brigadeRank, {0.06f, 0.92f}, {0, 0}, {110, 110}).GetGameObject().AddComponent<Image>();
    brigadeRank.SetActive(false);
    menu.RankButton = &rankButton;
    menu.RankStrip = &rankStrip;
    menu.BrigadeRankButton = &brigadeRank;

    // The chat's panes, one per tab, with the tabs' labels; the public pane is up first.
    if (SceneObject* chat = FindObject(ChatPanelController::ObjectName)) {
        for (size_t i = 0; i < std::size(kChatTabs); ++i) {
            // The chat's own content may have made them already.
            Transform* made = chat->GetTransform().Find(kChatTabs[i].pane);
            SceneObject& pane = made ? made->GetGameObject() : Child(*chat, kChatTabs[i].pane);
            if (!made) pane.SetActive(i == 0);
            menu.ChatPanels.emplace_back(&pane);
            if (chat->GetTransform().Find(kChatTabs[i].tab)) continue;
            SceneObject& tab = Child(*chat, kChatTabs[i].tab);
            tab.SetTag("TabTextChat");
            auto& label = tab.AddComponent<Text>();
            label.SetText(kChatTabs[i].label);
            label.raycastTarget = false;
        }
    }

    // The menu's glowing effects, laid out for the 1.6 aspect and scaled to the screen's.
    SceneObject& emitters = SceneObject::Create("UIEmitters");
    for (const char* name : {"PlayButtonEmitter", "CoinsEmitter"}) {
        SceneObject& emitter = Child(emitters, name);
        emitter.SetTag("UIEmitters");
        emitter.AddComponent<ParticleSystem>().main.startSize = 0.5f;
    }
}

} // namespace zv::content
