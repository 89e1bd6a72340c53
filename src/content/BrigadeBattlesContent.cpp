/*
 * Builds the brigade battle tab and wires its parts to one BrigadeBattlesController.
 * AddBrigadeBattlesTab is the entry point: it creates the tab and the controller, then hands both
 * to the helpers, which add child objects and store pointers to them in the controller's fields.
 * Click handlers hold the controller by reference, so it has to live as long as the buttons. The
 * roster buttons go into a list owned by the chat panel's brigade battle area, which therefore has
 * to exist first. The war countdown sits on the object passed in, while its text label lives in
 * the tab.
 */
#include "content/BrigadeBattlesContent.h"

#include <functional>
#include <memory>
#include <string>

#include "chat/ChatPanelController.h"
#include "community/BrigadeBattlesController.h"
#include "community/BrigadeWar.h"
#include "community/TimeDecrementator.h"
#include "community/UserList.h"
#include "community/UserListController.h"
#include "content/SceneBuilding.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"
#include "engine/presentation/Texture.h"

namespace zv::content {

using namespace zv::engine;

namespace {
Text& Label(SceneObject& parent, const char* name, Vector2 anchor, Vector2 size) {
    SceneObject& object = Child(parent, name);
    PlaceRect(object, anchor, {0, 0}, size);
    return object.AddComponent<Text>();
}

// The add and remove buttons beside the tab's member list: they act on the selected row and are
// shown only to those who edit the roster.
void AddRosterButtons(SceneObject& commCenter, BrigadeBattlesController& wars) {
    // Each link in this chain may be missing. Without the chat panel, its brigade battle area, the
    // clan list or that list's buttons panel, nothing is added and ButtonsForBattle stays as it
    // was.
    auto* panel = commCenter.GetComponent<ChatPanelController>();
    UserListController* area = panel ? panel->BrigadeBattleCtrl.Get() : nullptr;
    UserList* list = area ? area->ListOf(ListType::ClanList) : nullptr;
    SceneObject* buttons = list ? list->ButtonsPanel.Get() : nullptr;
    if (!buttons) return;
    // Creates a hidden button and records it in ButtonsForBattle, through which the controller can
    // reach it later. The Button component is returned so that the caller can attach the click
    // action.
    auto place = [&](const char* name, const char* label, float y) -> Button& {
        SceneObject& button = Child(*buttons, name);
        PlaceRect(button, {0.5f, y}, {0, 0}, {180, 50});
        Child(button, "Text").AddComponent<Text>().SetText(label);
        button.SetActive(false);
        wars.ButtonsForBattle.push_back(&button);
        return button.AddComponent<Button>();
    };
    place("ButtonAddToBattle", "ADD TO TEAM", 0.9f).onClick.AddListener([&wars] { wars.AddUserToBattle(); });
    place("ButtonRemoveFromBattle", "REMOVE FROM TEAM", 0.8f).onClick.AddListener([&wars] { wars.SendDeleteUserFromBattle(); });
}

// The action is moved into the click listener. The object is returned for callers that must keep
// or hide the button, as the declare button below needs.
SceneObject& WindowButton(SceneObject& parent, const char* name, Vector2 anchor, std::function<void()> action) {
    SceneObject& object = Child(parent, name);
    PlaceRect(object, anchor, {0, 0}, {200, 50});
    object.AddComponent<Image>();
    object.AddComponent<Button>().onClick.AddListener(std::move(action));
    return object;
}
} // namespace

// Fills the window while it is active and hides it as the last step. The controller keeps a
// pointer to the window, so it can be found again while inactive.
void AddOpponentSearchWindow(SceneObject& tab, BrigadeBattlesController& wars) {
    SceneObject& window = Child(tab, "BrigadesBattleWindow");
    PlaceRect(window, {0.5f, 0.5f}, {0, 0}, {900, 700});
    window.AddComponent<Image>().color = Color(0.1f, 0.1f, 0.1f, 0.95f);
    wars.BrigadesBattleWindow = &window;

    SceneObject& input = Child(window, "FindClanInput");
    PlaceRect(input, {0.35f, 0.92f}, {0, 0}, {400, 50});
    wars.FindClanInput = &input.AddComponent<InputField>();
    WindowButton(window, "ButtonFindClan", {0.75f, 0.92f}, [&wars] { wars.FindClanForBattle(); });
    WindowButton(window, "ButtonCloseBattleWindow", {0.92f, 0.92f}, [&wars] { wars.DeactivateBattleWindow(); });
    wars.MessageContentWithoutClan = &Label(window, "MessageContentWithoutClan", {0.5f, 0.84f}, {800, 50});

    SceneObject& searcher = Child(window, "ClanSearcher");
    PlaceRect(searcher, {0.5f, 0.45f}, {0, 0}, {800, 420});
    wars.ClanSearcher = &searcher;

    // Shown by the selected search row only.
    SceneObject& declare = WindowButton(window, "ButtonDeclareBattle", {0.8f, 0.06f}, [&wars] { wars.DeclareBattle(); });
    declare.SetActive(false);
    // Assigning the list replaces whatever Buttons held before, so the declare button is its only
    // entry.
    wars.Buttons = {&declare};
    window.SetActive(false);
}

// Registered as the builder for BrigadeWarRowPath. The BrigadeWar fields point at children of the
// same row, so a row carries everything its component writes to.
void BuildBrigadeWarRow(SceneObject& row) {
    PlaceRect(row, {0.5f, 0.5f}, {0, 0}, {880, 60});
    auto& war = row.AddComponent<BrigadeWar>();
    SceneObject& shadow = Child(row, "Shadow");
    PlaceRect(shadow, {0.5f, 0.5f}, {0, 0}, {880, 60});
    shadow.AddComponent<Image>().color = Color(0, 0, 0, 0.5f);
    shadow.SetActive(false);
    war.Shadow = &shadow;
    war.Challanger = &Label(row, "Challanger", {0.1f, 0.5f}, {150, 50});
    war.Inviter = &Label(row, "Inviter", {0.25f, 0.5f}, {150, 50});
    war.WarDate = &Label(row, "WarDate", {0.45f, 0.5f}, {220, 50});
    war.Era = &Label(row, "Era", {0.62f, 0.5f}, {150, 50});
    war.LastTime = &Label(row, "LastTime", {0.75f, 0.5f}, {120, 50});
    // Only the label's object is switched off. The pointer in LastTime stays usable, and the
    // countdown can be shown through it.
    war.LastTime->GetGameObject().SetActive(false);
    war.WarResult = &Label(row, "WarResult", {0.9f, 0.5f}, {200, 50});
}

void AddBrigadeWarList(SceneObject& tab, BrigadeBattlesController& wars) {
    SceneObject& list = Child(tab, "WarItemsParent");
    PlaceRect(list, {0.5f, 0.6f}, {0, 0}, {900, 400});
    wars.WarItemsParent = &list;
    // The path must be registered before it is loaded. The check keeps a second build of the tab
    // from registering the same builder twice.
    if (!Resources::Has(BrigadeWarRowPath)) Resources::Register(BrigadeWarRowPath, BuildBrigadeWarRow);
    wars.WarItemTemplate = Resources::Load(BrigadeWarRowPath);
}

void AddBrigadeBattlesTab(SceneObject& commCenter) {
    SceneObject& tab = Child(commCenter, "Search4brigade2attack");
    PlaceRect(tab, {0.5f, 0.5f}, {0, 0}, {900, 700});
    auto& wars = tab.AddComponent<BrigadeBattlesController>();
    wars.BattleItemOffset = 5;
    wars.MaxHistoryMessages = 5;
    wars.MaxPlayersInBrigadeWar = 6;
    AddBrigadeWarList(tab, wars);

    SceneObject& map = Child(tab, "MiniMap");
    PlaceRect(map, {0.85f, 0.2f}, {0, 0}, {200, 200});
    wars.MiniMap = &map.AddComponent<Image>();
    // Gives "Map01" to "Map09", so map number n is at index n - 1. The fixed "0" suits single
    // digits only: 10 would give "Map010".
    for (int i = 1; i <= 9; ++i) wars.MapPictures.push_back(std::make_shared<Sprite>("Map0" + std::to_string(i)));
    map.SetActive(false);
    wars.DefaultBrigadeInfoValue = "select a clan and declare a brigade battle";
    wars.InfoClan = &Label(tab, "InfoClan", {0.5f, 0.95f}, {800, 40});
    wars.InfoClan->SetText(wars.DefaultBrigadeInfoValue);
    AddOpponentSearchWindow(tab, wars);

    AddRosterButtons(commCenter, wars);

    // The countdown is a component of commCenter, not of the tab, so deactivating the tab's object
    // leaves the countdown's own object active.
    auto& countdown = commCenter.AddComponent<TimeDecrementator>();
    SceneObject& beep = Child(commCenter, "Beep");
    auto& source = beep.AddComponent<AudioSource>();
    source.clip = std::make_shared<AudioClip>("Beep", 0.3f);
    countdown.beepAS = &source;
    // Going by the field names the units differ: this value is in minutes (3600 seconds), the next
    // in seconds (four and a half minutes).
    countdown.EditTimeToBattleInMin = 60;
    countdown.BlinkingInSec = 270;
    countdown.BeepEveryXSecond = 5;
    countdown.Color1 = Color(1, 1, 1, 1);
    countdown.Color2 = Color(1, 0.2f, 0.1f, 1);
    countdown.time_text = &Label(tab, "TimeText", {0.85f, 0.95f}, {120, 40});
    countdown.time_text->GetGameObject().SetActive(false);
}

} // namespace zv::content
