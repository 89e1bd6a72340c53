/*
 * Carries out what members may do to each other from the clan list: change roles, hand over the
 * General role, exclude, and open the leave, dismiss and battle windows. The target is the row
 * selected in the list shown, and the right to act comes from MyUser at the moment of the click. A
 * permitted change goes to the backend, is then applied to the local member list, and last goes
 * out through RequestController as the rebuilt AllUserString. That order matters, because the
 * refresh must carry the list after the change.
 */
#include <algorithm>

#include "backend/BackEndManager.h"
#include "chat/ChatPanelController.h"
#include "chat/NotificationController.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/BrigadeBattlesController.h"
#include "community/ClanManager.h"
#include "community/UserInfo.h"
#include "community/UserList.h"
#include "core/StringUtils.h"
#include "menu/MenuManager.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/Preferences.h"

namespace zv {

namespace {
constexpr const char* kOrange = "#ff8000";
constexpr const char* kNoRights = "you don´t have access rights for this operation";

std::string Trim(const std::string& s) { return StringUtils::Trim(s); }
// Read from the preferences at each call and trimmed, so that it compares equal to the trimmed
// nick of a selected row.
std::string MyNick() { return Trim(platform::Preferences::GetString("pnkn", "")); }

// The nick of the selected row of the list shown; empty without one.
std::string SelectedNick() {
    // Any missing link, from panel to list to row, ends in an empty string, which the actions
    // below take as nothing to do.
    ChatPanelController* panel = ChatPanelController::Instatce();
    UserList* list = panel ? panel->GetActualListInActualPanel() : nullptr;
    UserInfo* row = list ? list->ActualUserItem() : nullptr;
    return row ? Trim(row->UserName()) : std::string();
}
void Say(const std::string& line) { RequestController::PasteSystemMessage(line, kOrange); }
void Refuse() {
    Say(kNoRights);
    if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioNegative();
}
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}
// Without an own record the player counts as no General, so callers may pass MyUser unchecked.
bool IsGeneral(const std::optional<ClanUser>& me) {
    return me && me->UserFunction() == StaticIdentifiers::GeneralID;
}
// Joins clan, nick and role number in that order with CLAN_SEPARATOR between them and none at the
// end.
std::string RoleChange(const std::string& clan, const std::string& nick, int role) {
    const std::string& cut = StaticIdentifiers::CLAN_SEPARATOR;
    return clan + cut + nick + cut + std::to_string(role);
}
} // namespace

void ClanManager::SetButtonsWithMyRole() {
    const std::string selected = SelectedNick();
    // The own row offers no action on a member; only a General gets buttons there, for dismissing
    // the clan and declaring battle.
    if (!selected.empty() && MyUser && selected == Trim(MyUser->UserNick())) {
        for (auto* button : {&ButtonRemove, &ButtonSetAsCommander, &ButtonSetAsRecruiter, &ButtonSetAsTanker,
                             &ButtonPrivate, &ButtonPlatoon})
            Show(*button, false);
        Show(ButtonDismissClanInClanList, IsGeneral(MyUser));
        Show(ButtonDeclareBattleInClanList, IsGeneral(MyUser));
        return;
    }
    Show(ButtonDismissClanInClanList, false);
    Show(ButtonDeclareBattleInClanList, false);
    // Without an own record these four stay hidden, as the test for MyUser comes before the
    // question to it.
    Show(ButtonRemove, MyUser && MyUser->CanISendExclusionFromClan(0));
    Show(ButtonSetAsCommander, MyUser && MyUser->CanISetCommander(0));
    Show(ButtonSetAsRecruiter, MyUser && MyUser->CanISetRecruit(0));
    Show(ButtonSetAsTanker, MyUser && MyUser->CanISetSoldier(0));
    Show(ButtonPrivate, true);
    Show(ButtonPlatoon, true);
}

void ClanManager::SetDefaultButtonWithRole() {
    // Until the own record is known the buttons stay as they were.
    if (!MyUser) return;
    const bool general = IsGeneral(MyUser);
    // A General sees dismiss and declare where the others see leave, so a General must hand the
    // role over before the leave button appears.
    Show(ButtonDismissClan, general);
    Show(ButtonDeclareBattle, general);
    Show(ButtonLeaveBrigade, !general);
}

// The shared path of the three role buttons. The permission is passed as a pointer to a ClanUser
// method, so each button brings its own rule, while the checks and the order of sending stay the
// same.
void ClanManager::ChangeSelectedRole(int role, bool (ClanUser::*allowed)(int) const, int limit,
                                     const char* limitLine) {
    const std::string selected = SelectedNick();
    if (selected.empty()) return;
    // The own row is refused whatever the role. MyUser is tested before it is dereferenced, so the
    // order of these conditions matters.
    if (selected == MyNick() || !MyUser || !((*MyUser).*allowed)(role)) {
        Refuse();
        return;
    }
    // A null limitLine means the role has no limit, and limit is then not read.
    if (limitLine) {
        const auto holders = std::count_if(Users.begin(), Users.end(), [&](const ClanUser& u) { return u.UserFunction() == role; });
        // The count is taken before the change, so equality already refuses: with a limit of 3,
        // two recruiters allow a third, and three give "max number of recruiters is 3".
        if (holders >= limit) {
            Say(limitLine + std::to_string(limit));
            return;
        }
    }
    if (BackEndManager* backend = BackEndManager::Instance()) backend->SetClanRole(RoleChange(ClanNameString, selected, role));
    // Updates Users and rebuilds AllUserString, which the next line sends; swapped, the others
    // would receive the old roles.
    SetLocalUserRole(selected, role);
    if (RequestController* requests = RequestController::Instance()) requests->SendRefreshClan(AllUserString);
}

void ClanManager::SetUserSoldier() {
    ChangeSelectedRole(StaticIdentifiers::SoldierID, &ClanUser::CanISetSoldier, 0, nullptr);
}
void ClanManager::SetUserRecruit() {
    ChangeSelectedRole(StaticIdentifiers::RecruiterID, &ClanUser::CanISetRecruit, MAXRecruitCount,
                       "max number of recruiters is ");
}
void ClanManager::SetUserCommander() {
    ChangeSelectedRole(StaticIdentifiers::CommanderID, &ClanUser::CanISetCommander, MAXCommanderCount,
                       "max number of commanders is ");
}

void ClanManager::SetAsGeneral() {
    const std::string selected = SelectedNick();
    if (selected.empty()) return;
    // Checked before any change, because the steps below take the General role away from MyUser.
    if (selected == MyNick() || !IsGeneral(MyUser)) {
        Refuse();
        return;
    }
    if (BackEndManager* backend = BackEndManager::Instance())
        backend->SetClanRole(RoleChange(ClanNameString, selected, StaticIdentifiers::GeneralID));
    // A copy is needed: SetLocalUserRole pastes the list again and replaces MyUser, and the nick
    // is used after that.
    const std::string me = MyUser->UserNick();
    // Between these two calls the list holds two Generals. The second call pastes it again with
    // one, so GeneralNick ends as the selected member, and only then is the list sent.
    SetLocalUserRole(selected, StaticIdentifiers::GeneralID);
    SetLocalUserRole(me, StaticIdentifiers::SoldierID);
    if (RequestController* requests = RequestController::Instance()) requests->SendRefreshClan(AllUserString);
}

void ClanManager::SendExclusionFromClan() {
    const std::string selected = SelectedNick();
    if (selected.empty()) return;
    // Excluding oneself means leaving, so the leave question is opened and nothing is sent yet.
    if (selected == MyNick()) {
        SendILeaveFromClan();
        return;
    }
    if (!MyUser || !MyUser->CanISendExclusionFromClan(0)) {
        Refuse();
        return;
    }
    // One copy of the clan name serves both the notice and the delete request, whatever the calls
    // between them do to the field.
    const std::string clanName = ClanNameString;
    if (RequestController* requests = RequestController::Instance()) requests->SendExclusionFromClan(selected);
    Say("player exclusion will be sent as a notification");
    if (NotificationController* inbox = NotificationController::Instance())
        inbox->SendNotification(selected, StaticIdentifiers::NotificationClanExclusion,
                                "You have been excluded from the Clan " + clanName);
    BackEndManager* backend = BackEndManager::Instance();
    if (backend) backend->DeleteClanUser(clanName + StaticIdentifiers::CLAN_SEPARATOR + selected);
    // Must come before SendRefreshClan below, which sends AllUserString and would otherwise still
    // list the excluded player.
    RemoveLocalUser(selected);
    if (backend) {
        // Opens the gate that Setup tests, so the next Setup may load the clan again.
        backend->CanGetClanListClans = true;
        backend->CanGetClanListWar = true;
    }
    if (RequestController* requests = RequestController::Instance()) requests->SendRefreshClan(AllUserString);
}

void ClanManager::SendILeaveFromClan() {
    // Opens the question only; the membership is not touched here.
    if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) window->SetReallyLeaveFromClan();
}

void ClanManager::OnClickDeclareBattle() {
    // Only the General's pane offers the declaration; a role lost since must not declare.
    if (!IsGeneral(MyUser)) {
        Refuse();
        return;
    }
    if (BrigadeBattlesController* wars = BrigadeBattlesController::Instatce()) wars->ActiveBattleWindow();
}

void ClanManager::DismissClan() {
    // The confirmation asks the backend only for a General; the question itself is harmless.
    if (WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage()) window->SetDismissClan();
}

} // namespace zv
