/*
 * Builds the clan tab: the pane a clan member sees, the create-clan panel for a player without a
 * clan, and the template of the clan search rows. AddClanTab puts a ClanManager on the object
 * passed in and has both panels store their controls in its fields. Clicks call straight back into
 * the manager, or into the ClanItem of the row that was tapped. The manager must outlive the
 * buttons, because their listeners hold it by reference. HidePanels runs last, once the fields it
 * may touch are filled.
 */
#include "content/ClanTabContent.h"

#include <utility>

#include "chat/ChatPanelController.h"
#include "community/ClanItem.h"
#include "community/ClanManager.h"
#include "content/SceneBuilding.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"

namespace zv::content {

using namespace zv::engine;

namespace {
Text& Label(SceneObject& parent, const char* name, Vector2 anchor, Vector2 size) {
    SceneObject& object = Child(parent, name);
    PlaceRect(object, anchor, {0, 0}, size);
    return object.AddComponent<Text>();
}

InputField& Input(SceneObject& parent, const char* name, Vector2 anchor) {
    SceneObject& object = Child(parent, name);
    PlaceRect(object, anchor, {0, 0}, {300, 50});
    // The field's background takes the tap that gives it the keyboard.
    object.AddComponent<Image>().raycastTarget = true;
    return object.AddComponent<InputField>();
}

// Returns the button without a click action; callers attach their own. It starts inactive, so a
// caller that wants it visible from the start has to switch it on.
SceneObject& HiddenButton(SceneObject& parent, const char* name, Vector2 anchor) {
    SceneObject& object = Child(parent, name);
    PlaceRect(object, anchor, {0, 0}, {160, 50});
    object.AddComponent<Image>();
    object.AddComponent<Button>();
    object.SetActive(false);
    return object;
}

// The search row, built by the resource system into each copy.
void BuildClanRow(SceneObject& row) {
    PlaceRect(row, {0.5f, 1.0f}, {0, 0}, {400, 60});
    auto& item = row.AddComponent<ClanItem>();
    item.Background = &row.AddComponent<Image>();
    // The builder runs for each copy, so the captured reference is that copy's own ClanItem. The
    // button and the item sit on the same row object.
    row.AddComponent<Button>().onClick.AddListener([&item] { item.OnClickThis(); });
    item.SelectedColor = Color(0.95f, 0.75f, 0.15f, 0.8f);
    item.DefaultColor = Color(0.35f, 0.35f, 0.35f, 0.8f);
    item.ClanNameText = &Label(row, "ClanName", {0.4f, 0.5f}, {300, 50});
    item.ClanUserCountText = &Label(row, "ClanUserCount", {0.85f, 0.5f}, {60, 50});
    SceneObject& join = HiddenButton(row, "JoinButton", {0.9f, 0.5f});
    join.GetComponent<Button>()->onClick.AddListener([&item] { item.OnClickJoin(); });
    item.JoinButton = &join;
}

// Fills the manager's fields for creating, searching and joining a clan. Search results go into
// ClanSearcher, which is left empty here, as copies of ClanItemTemplate.
void BuildCreatePanel(SceneObject& pane, ClanManager& clan) {
    SceneObject& create = Child(pane, "CreateClanPanel");
    PlaceRect(create, {0.5f, 0.5f}, {0, 0}, {900, 600});
    clan.CreateClanPanel = &create;
    clan.ClanName = &Input(create, "ClanName", {0.3f, 0.9f});
    clan.ClanShortcut = &Input(create, "ClanShortcut", {0.7f, 0.9f});
    clan.PriceLabel = &Label(create, "PriceLabel", {0.3f, 0.8f}, {300, 50});
    clan.ButtonCreateClan = &HiddenButton(create, "ButtonCreateClan", {0.7f, 0.8f});
    clan.ButtonCreateClan->GetComponent<Button>()->onClick.AddListener([&clan] { clan.CreateClan(); });

    // Covers creation until enough battles were played; a tap says why.
    SceneObject& lock = Child(create, "LockCreateClan");
    // At 0.85 of the 600 high panel the centre is at 510, so a height of 120 covers 450 to 570.
    // That takes in the name inputs (515 to 565) as well as the price and create button (455 to
    // 505), but not the clan search at 420.
    PlaceRect(lock, {0.5f, 0.85f}, {0, 0}, {900, 120});
    lock.AddComponent<Image>();
    lock.AddComponent<Button>().onClick.AddListener([&clan] { clan.ShowLockInfo(); });
    lock.SetActive(false);
    clan.LockCreateClan = &lock;

    clan.FindClanInput = &Input(create, "FindClanInput", {0.3f, 0.7f});
    clan.MessageContentWithoutClan = &Label(create, "MessageContentWithoutClan", {0.5f, 0.6f}, {800, 50});
    SceneObject& searcher = Child(create, "ClanSearcher");
    PlaceRect(searcher, {0.5f, 0.3f}, {0, 0}, {800, 300});
    clan.ClanSearcher = &searcher;
    // Registration has to come before the load, and the check keeps it to one time per path.
    if (!Resources::Has(ClanItemRowPath)) Resources::Register(ClanItemRowPath, BuildClanRow);
    clan.ClanItemTemplate = Resources::Load(ClanItemRowPath);
    SceneObject& joinSelected = HiddenButton(create, "ButtonJoinClan", {0.8f, 0.05f});
    joinSelected.GetComponent<Button>()->onClick.AddListener([&clan] { clan.JoinToClan(); });
    // Replaces the whole list, leaving the join button as its only entry.
    clan.Buttons = {&joinSelected};
    SceneObject& search = HiddenButton(create, "ButtonFindClan", {0.7f, 0.7f});
    // HiddenButton returns an inactive object, but searching must be possible from the start.
    search.SetActive(true);
    search.GetComponent<Button>()->onClick.AddListener([&clan] { clan.FindClan(); });
}

void BuildClanPane(SceneObject& pane, ClanManager& clan) {
    SceneObject& clanPane = Child(pane, "ClanPane");
    PlaceRect(clanPane, {0.5f, 0.5f}, {0, 0}, {900, 600});
    // A first value only: AddClanTab replaces it with the chat panel's own clan pane when there is
    // one.
    clan.ClanPane = &clanPane;
    clan.ClanNameText = &Label(clanPane, "ClanNameText", {0.4f, 0.95f}, {500, 50});
    SceneObject& star = Child(clanPane, "ClanStar");
    PlaceRect(star, {0.1f, 0.95f}, {0, 0}, {50, 50});
    star.AddComponent<Image>();
    star.SetActive(false);
    clan.ClanStar = &star;
    clan.ClanMemberCount = &Label(clanPane, "ClanMemberCount", {0.8f, 0.95f}, {100, 50});
    clan.MessageContent = &Label(clanPane, "MessageContent", {0.5f, 0.5f}, {600, 400});
    clan.EnterMessage = &Input(clanPane, "EnterMessage", {0.5f, 0.1f});
    // The chat's send and the invitation of the player selected in the member list are always
    // offered; the clan manager refuses an invitation the own role may not send.
    SceneObject& send = HiddenButton(clanPane, "ButtonSendMessage", {0.7f, 0.1f});
    send.SetActive(true);
    send.GetComponent<Button>()->onClick.AddListener([&clan] { clan.SendClanMessage(); });
    SceneObject& invite = HiddenButton(clanPane, "ButtonInvite", {0.92f, 0.1f});
    invite.SetActive(true);
    invite.GetComponent<Button>()->onClick.AddListener([&clan] { clan.SendClanInvitation(); });
    clan.UserSearcher = &Input(clanPane, "UserSearcher", {0.8f, 0.1f});
    clan.InfoText = &Label(clanPane, "InfoText", {0.5f, 0.85f}, {600, 40});

    using Slot = Ref<SceneObject> ClanManager::*;
    // Pairs each object name with the manager field that receives the button. The names and fields
    // are kept in one table so that the loop below creates all of these buttons alike, hidden and
    // in one column.
    const std::pair<const char*, Slot> kButtons[] = {
        {"ButtonRemove", &ClanManager::ButtonRemove},
        {"ButtonSetAsCommander", &ClanManager::ButtonSetAsCommander},
        {"ButtonSetAsRecruiter", &ClanManager::ButtonSetAsRecruiter},
        {"ButtonSetAsTanker", &ClanManager::ButtonSetAsTanker},
        {"ButtonPrivate", &ClanManager::ButtonPrivate},
        {"ButtonPlatoon", &ClanManager::ButtonPlatoon},
        {"ButtonLeaveBrigade", &ClanManager::ButtonLeaveBrigade},
        {"ButtonSetAsGeneral", &ClanManager::ButtonSetAsGeneral},
        {"ButtonDismissClan", &ClanManager::ButtonDismissClan},
        {"ButtonDismissClanInClanList", &ClanManager::ButtonDismissClanInClanList},
        {"ButtonDeclareBattle", &ClanManager::ButtonDeclareBattle},
        {"ButtonDeclareBattleInClanList", &ClanManager::ButtonDeclareBattleInClanList},
    };
    // The column starts at 0.8 and drops by 0.06 per button, so the twelfth sits at 0.14, just
    // above the invite button at 0.1. A thirteenth would land at 0.08, below it.
    float y = 0.8f;
    for (const auto& [name, slot] : kButtons) {
        clan.*slot = &HiddenButton(clanPane, name, {0.92f, y});
        y -= 0.06f;
    }
    // Pairs a field with the method its button runs. Dismissing and declaring a battle appear
    // twice because two buttons share each method. The loop that uses this table dereferences the
    // fields, so it must follow the loop that fills them.
    const std::pair<Slot, void (ClanManager::*)()> kActions[] = {
        {&ClanManager::ButtonRemove, &ClanManager::SendExclusionFromClan},
        {&ClanManager::ButtonSetAsCommander, &ClanManager::SetUserCommander},
        {&ClanManager::ButtonSetAsRecruiter, &ClanManager::SetUserRecruit},
        {&ClanManager::ButtonSetAsTanker, &ClanManager::SetUserSoldier},
        {&ClanManager::ButtonSetAsGeneral, &ClanManager::SetAsGeneral},
        {&ClanManager::ButtonLeaveBrigade, &ClanManager::SendILeaveFromClan},
        {&ClanManager::ButtonDismissClan, &ClanManager::DismissClan},
        {&ClanManager::ButtonDismissClanInClanList, &ClanManager::DismissClan},
        {&ClanManager::ButtonDeclareBattle, &ClanManager::OnClickDeclareBattle},
        {&ClanManager::ButtonDeclareBattleInClanList, &ClanManager::OnClickDeclareBattle},
    };
    for (const auto& entry : kActions) {
        // The method pointer is copied into a local so that the listener can capture it by value.
        // The table is local to this function and gone by the time a button is clicked.
        void (ClanManager::*action)() = entry.second;
        (clan.*entry.first)->GetComponent<Button>()->onClick.AddListener([&clan, action] { (clan.*action)(); });
    }
}
} // namespace

// Expects the chat panel, with its clan pane set, to be on commCenter already. If the component or
// the pane is missing, commCenter itself becomes the parent of the clan pane.
void AddClanTab(SceneObject& commCenter) {
    auto& clan = commCenter.AddComponent<ClanManager>();
    ChatPanelController* panel = commCenter.GetComponent<ChatPanelController>();
    SceneObject* pane = panel && panel->ClanPane ? panel->ClanPane.Get() : &commCenter;
    BuildClanPane(*pane, clan);
    // The chat panel leaves the clan tab's pane to the clan manager, which shows it, member list
    // included, to a member; a player without a clan sees the create-clan panel beside the panes.
    if (pane != &commCenter) clan.ClanPane = pane;
    // The parent is commCenter and not the pane, so the create-clan panel can be shown while the
    // clan pane is hidden.
    BuildCreatePanel(commCenter, clan);
    clan.HidePanels();
}

} // namespace zv::content
