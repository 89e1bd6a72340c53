/*
 * Fills one on-screen list of players with rows and carries out the actions on the selected one:
 * relations, requests, messages and leaving. Pasting clears the old rows, splits the text that
 * belongs to TypeOfList, creates a row for a new nick and files it in an online or an other group,
 * by role for clans. ResortUsers then places the rows in group order and rebuilds users from the
 * groups, so the groups decide and users is their flat view. Presence changes move a row between
 * its two groups and resort. The buttons work on actual_user_item and hand the result to the
 * relation, request, notification and back-end singletons.
 */
#include "community/UserList.h"

#include <algorithm>

#include "backend/BackEndManager.h"
#include "chat/ChatManager.h"
#include "chat/ChatPanelController.h"
#include "chat/NotificationController.h"
#include "chat/PlatoonController.h"
#include "chat/PrivateUserCollection.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/BrigadeBattlesController.h"
#include "community/ClanManager.h"
#include "community/UserInfo.h"
#include "community/UserListController.h"
#include "community/UserRelations.h"
#include "core/AppConstant.h"
#include "core/HVDebug.h"
#include "core/ObjectFactory.h"
#include "core/RegexUtils.h"
#include "core/StringUtils.h"
#include "core/Utf16.h"
#include "engine/Engine.h"
#include "engine/presentation/RectTransform.h"
#include "menu/MenuManager.h"
#include "platform/Preferences.h"

namespace zv {

namespace {
// Read from the preferences on each call, so a changed nick counts at once; empty while no nick is
// stored.
std::string OwnNick() { return platform::Preferences::GetString("pnkn", ""); }

ChatPanelController* Panel() { return ChatPanelController::Instatce(); }
// Null when there is no chat panel, so callers test the result before they touch the message area.
UserListController* CurrentArea() {
    ChatPanelController* panel = Panel();
    return panel ? panel->GetActualChatPanel() : nullptr;
}

void Negative() {
    if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioNegative();
}

// A text the chat may carry: it passes the chat filter and holds no separator that would split
// the record it is stored in.
bool IsSendable(const std::string& text) {
    return RegexUtils::IsValidChatMessage(text) && !StaticIdentifiers::HoldsSeparator(text);
}

// Passes a null object through as a null rect, which lets callers test once for a missing object
// and a missing component.
engine::RectTransform* RectOf(engine::SceneObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// Drops the references to this row from one group only. The row's scene object stays as it is, so
// a move can erase here and append elsewhere; getting rid of the row itself is DestroyUser's job.
void Erase(UserList::Group& group, UserInfo* row) {
    group.erase(std::remove_if(group.begin(), group.end(), [row](const engine::Ref<UserInfo>& r) { return r.Get() == row; }),
                group.end());
}

// Returns the first match and skips references whose row is gone. With trimmed set, blanks around
// either nick are ignored, so " anna" finds "anna"; without it the nicks must be equal character
// for character.
UserInfo* FirstNamed(const UserList::Group& group, const std::string& nick, bool trimmed) {
    for (const engine::Ref<UserInfo>& r : group)
        if (UserInfo* row = r.Get())
            if (trimmed ? StringUtils::Trim(row->UserName()) == StringUtils::Trim(nick) : row->UserName() == nick) return row;
    return nullptr;
}

void EndWaiting(UserInfo& row) {
    row.StopPlatoonWaiting();
    row.StopPrivateWaiting();
}
} // namespace

void UserList::Awake() { Prepare(); }

// Remembers the container's offsets as the scene set them. ResetSize goes back to these four
// values before each paste, so they have to be taken before the first paste stretches the
// container.
void UserList::Prepare() {
    HideButtons();
    if (engine::RectTransform* rect = RectOf(UserListPrinter.Get())) {
        MinX = rect->OffsetMin().x;
        MinY = rect->OffsetMin().y;
        MaxX = rect->OffsetMax().x;
        MaxY = rect->OffsetMax().y;
    }
}

UserInfo* UserList::ActualUserItem() const { return actual_user_item.Get(); }

// Gives a fresh vector without the dead references. A loop over it is not upset when users changes
// meanwhile, but the pointers are only good as long as their rows exist.
std::vector<UserInfo*> UserList::GetUsers() const {
    std::vector<UserInfo*> alive;
    for (const auto& user : users)
        if (UserInfo* info = user.Get()) alive.push_back(info);
    return alive;
}

// The order here is the order on screen, because ResortUsers walks the groups as listed: generals,
// commanders, recruiters, tankers, and within each role the online group before the other one.
std::vector<UserList::Group*> UserList::Groups(bool clan) {
    if (!clan) return {&actual_users, &other_users};
    return {&actaul_general_users,   &other_general_users,  &actual_commander_users, &other_commander_users,
            &actual_recruiter_user, &other_recruiter_user, &actual_tanker_user,     &other_tanker_user};
}

// Includes users besides the real groups, so a pasted row turns up twice in the result: once in
// its group and once in the flat view.
std::vector<UserList::Group*> UserList::AllGroups() {
    std::vector<Group*> all = Groups(true);
    all.insert(all.end(), {&actual_users, &other_users, &users});
    return all;
}

// First is the role's online group, second its other group. Roles are compared as text after
// trimming; an empty or unknown role falls through to the tanker groups, so a row always finds a
// place.
std::pair<UserList::Group*, UserList::Group*> UserList::RoleGroups(const std::string& role) {
    const std::string r = StringUtils::Trim(role);
    if (r == std::to_string(StaticIdentifiers::GeneralID)) return {&actaul_general_users, &other_general_users};
    if (r == std::to_string(StaticIdentifiers::CommanderID)) return {&actual_commander_users, &other_commander_users};
    if (r == std::to_string(StaticIdentifiers::RecruiterID)) return {&actual_recruiter_user, &other_recruiter_user};
    return {&actual_tanker_user, &other_tanker_user};
}

// ---- showing and clearing

void UserList::Show() {
    GetGameObject().SetActive(true);
    is_actual = true;
    if (ChatPanelController* panel = Panel()) panel->ActualListType = TypeOfList;
    ResetUserState();
    PasteAsListType();
}

// The selected row is reset before the reference to it is dropped, as nothing here could reach it
// afterwards. Both selection references are emptied, so the next Show starts without a selection.
void UserList::Hide() {
    if (UserInfo* selected = actual_user_item.Get()) selected->ResetActualItem();
    actual_user_item = {};
    prev_user_item = {};
    is_actual = false;
    GetGameObject().SetActive(false);
}

void UserList::ClearUsers() {
    HideButtons();
    // Collects each live row once, since a row stands both in its group and in users. Without the
    // search it would be handed to DestroyUser twice. The references are cleared only after the
    // rows have been gathered and destroyed.
    std::vector<UserInfo*> all;
    for (Group* group : AllGroups())
        for (const auto& r : *group)
            if (UserInfo* row = r.Get(); row && std::find(all.begin(), all.end(), row) == all.end()) all.push_back(row);
    for (UserInfo* row : all) DestroyUser(&row->GetGameObject());
    for (Group* group : AllGroups()) group->clear();
    actual_user_item = {};
}

void UserList::DestroyUser(engine::SceneObject* user_item) {
    if (!user_item) return;
    // Out of sight at once, although the engine removes it only at the end of the frame.
    user_item->SetActive(false);
    engine::Engine::Current().Destroy(*user_item);
}

void UserList::ResetUserState() {
    for (UserInfo* row : GetUsers()) row->SetStateColor();
}

// ---- pasting

void UserList::PasteAsListType() {
    // Each paste starts from an empty list, because UserExist would otherwise skip the nicks that
    // already have a row and they would keep their old state. A list type without a case stays
    // empty.
    ClearUsers();
    switch (TypeOfList) {
    case ListType::Finder: PasteFind(user_finded); break;
    case ListType::FriendList: PasteFriendlist(); break;
    case ListType::BlackList: PasteBlacklist(); break;
    case ListType::PrivateList: PastePrivateUsers(); break;
    case ListType::PlatoonList: PastePlatoonUsers(); break;
    case ListType::ClanList: PasteClanList(); break;
    default: break;
    }
}

void UserList::PasteFind(const std::string& user_name) { PasteUsers(StringUtils::Trim(user_name), false); }

void UserList::PastePrivate(const std::string& user_name) { PasteUsers(StringUtils::Trim(user_name), false); }

bool UserList::UserExist(const std::string& user_name) const {
    for (UserInfo* row : GetUsers())
        if (row->UserName() == user_name) return true;
    return false;
}

// Text is a run of entries divided by separate. It needs at least one separator: a lone nick
// splits into a single part and adds no row, which is why PastePlatoonUsers appends one. Empty
// text only puts the container back to its starting size.
void UserList::PasteUsers(const std::string& text, bool is_clan_user) {
    // Must come before SetToOverSize, which works from the container's current height. Without the
    // reset, each paste of a long list would start from the height the last one left behind.
    ResetSize();
    if (text.empty()) return;
    SetToOverSize(text);
    std::vector<std::string> parts = StringUtils::Split(text, separate);
    if (parts.size() < 2) return;
    const bool clanList = TypeOfList == ListType::ClanList;
    const std::string own = OwnNick();
    engine::SceneObject* rowTemplate = UserTemplate.Get();
    engine::SceneObject* printer = UserListPrinter.Get();
    if (!rowTemplate || !printer) {
        HVDebug::LogWarning("User list without its row template or container: no rows");
        return;
    }
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        const std::string trimmed = StringUtils::Trim(part);
        // The own nick is left out of the ordinary lists, while a clan list shows the player among
        // the members.
        if (!clanList && trimmed == own) continue;
        // A clan entry carries its role; the nick alone decides whether the row is already there.
        const std::string nick = is_clan_user ? StringUtils::Trim(StringUtils::Split(part, StaticIdentifiers::LOGIN_CONTENT_SEPARATOR)[0]) : trimmed;
        // Both forms are looked up, the nick alone and the whole trimmed entry. Outside clan lists
        // the two are the same.
        if (UserExist(nick) || UserExist(trimmed)) continue;
        engine::SceneObject* copy = ObjectFactory::Instance().CreateGameObjectUnderParent(printer->GetTransform(), *rowTemplate);
        UserInfo* row = copy ? copy->GetComponent<UserInfo>() : nullptr;
        if (!row) {
            HVDebug::LogWarning("User list row template without its row: " + StringUtils::NeutralizeMarkup(trimmed));
            continue;
        }
        copy->SetActive(true);
        HVDebug::Log("Created: " + part);
        row->Setup(part, this, TypeOfList, is_clan_user);
        // Anchored to the container's top edge and to both its sides, the row follows the
        // container's width and does not grow in height when SetToOverSize stretches the
        // container.
        if (engine::RectTransform* rect = copy->GetComponent<engine::RectTransform>()) {
            rect->AnchorMin({0, 1});
            rect->AnchorMax({1, 1});
            rect->Pivot({0.5f, 0.5f});
        }
        row->SetButtonDenied();
        // Plain lists know two groups only, so a busy row is filed together with the offline ones.
        if (!clanList) {
            (row->ActualState() == StaticIdentifiers::ONLINE ? actual_users : other_users).emplace_back(row);
        } else {
            row->ActivateInBattle();
            // A row in the brigade war goes into the first group on screen, whatever its role or
            // presence, so these players head the list.
            if (row->InBrigadeWar) {
                actaul_general_users.emplace_back(row);
            } else {
                std::vector<std::string> fields = StringUtils::Split(part, StaticIdentifiers::LOGIN_CONTENT_SEPARATOR);
                // The second field of a clan entry is its role. An entry with no such field passes
                // an empty role and lands with the tankers.
                auto [online, other] = RoleGroups(fields.size() > 1 ? fields[1] : std::string());
                // The own row counts as online by its nick, because IsOnline never reports the own
                // nick and the state alone would file the player under the other group.
                const bool up = row->ActualState() == StaticIdentifiers::ONLINE || StringUtils::Trim(row->UserName()) == own;
                (up ? online : other)->emplace_back(row);
            }
        }
        // Has to happen inside the loop although ResortUsers rebuilds users afterwards: UserExist
        // searches users, so this is what stops a nick that occurs twice in the text from getting
        // two rows.
        users.emplace_back(row);
    }
    ResortUsers(is_clan_user);
}

// Places the rows from the top down and then rebuilds users. The flag must match how the rows were
// filed: with the wrong one the walk covers the wrong groups, and users comes out without the rows
// on screen.
void UserList::ResortUsers(bool clan) {
    engine::RectTransform* container = RectOf(UserListPrinter.Get());
    const float H = container ? container->GetRect().height : 0.0f;
    const float z = UserListPrinter ? UserListPrinter->GetTransform().LocalPosition().z : 0.0f;
    int i = 0;
    for (Group* group : Groups(clan))
        for (const auto& r : *group) {
            UserInfo* row = r.Get();
            if (!row) continue;
            engine::RectTransform* rect = row->GetGameObject().GetComponent<engine::RectTransform>();
            const float h = rect ? rect->GetRect().height : 0.0f;
            // Half the container's height up, then one row height down per row, less half a row to
            // reach the row's middle. With H = 400 and h = 40 the rows land at y = 180, 140 and
            // 100.
            row->GetGameObject().GetTransform().SetLocalPosition({0, H / 2 - i * h - h / 2, z});
            // Counted for live rows only, so a dead reference leaves no gap in the list.
            ++i;
        }
    PasteToUsers(clan);
}

// Rebuilds users in screen order and drops dead references on the way. Anything that was in users
// but in none of the walked groups is gone afterwards.
void UserList::PasteToUsers(bool clan) {
    users.clear();
    for (Group* group : Groups(clan))
        for (const auto& r : *group)
            if (r) users.push_back(r);
}

void UserList::SetToOverSize(const std::string& text) {
    // One less than the number of parts, which is the number of separators: a text with twelve
    // separators splits into thirteen parts and gives n = 12.
    const int n = static_cast<int>(StringUtils::Split(text, separate).size()) - 1;
    // Up to ten entries keep the container's starting size.
    if (n < 11) return;
    engine::RectTransform* container = RectOf(UserListPrinter.Get());
    engine::RectTransform* rowRect = UserTemplate ? UserTemplate->GetComponent<engine::RectTransform>() : nullptr;
    if (!container) return;
    const float H = container->GetRect().height;
    const float h = rowRect ? rowRect->GetRect().height : 0.0f;
    const engine::RectTransform* own = GetGameObject().GetComponent<engine::RectTransform>();
    container->OffsetMin({0, 0});
    // Lowers the bottom edge to make room for n rows and two spare ones. With H = 400, h = 40 and
    // n = 12 the offset is 400 - 480 - 80 = -160. H was read before the offsets were touched, so
    // it is still the starting height.
    container->OffsetMin({own ? own->OffsetMin().x : 0.0f, H - n * h - 2 * h});
}

void UserList::ResetSize() {
    if (engine::RectTransform* container = RectOf(UserListPrinter.Get())) {
        container->OffsetMin({MinX, MinY});
        container->OffsetMax({MaxX, MaxY});
    }
}

void UserList::PasteFriendlist() {
    PasteUsers(StringUtils::Trim(UserRelations::GetFriendlistAsString()), false);
    // Asked of the rows, not of the stored text, so the line also appears when the text had
    // entries but none of them led to a row.
    if (GetUsers().empty()) Paste("your friendlist is empty");
}

void UserList::PasteBlacklist() {
    PasteUsers(StringUtils::Trim(UserRelations::GetBlacklistAsString()), false);
    if (GetUsers().empty()) Paste("your blacklist is empty");
}

// Pastes the conversation partners and then decides for each whether its row blinks for an answer,
// blinks for a new message or opens by itself. Partners without a row, such as the own nick, are
// passed over.
void UserList::PastePrivateUsers() {
    PrivateUserCollection* conversations = PrivateUserCollection::Instance();
    if (!conversations) return;
    PasteUsers(conversations->GetPrivateUsersAsString(), false);
    UserListController* area = CurrentArea();
    // The records are read by nick each time: tapping a row may change them.
    std::vector<std::string> partners;
    for (const UserMessages& record : conversations->UserMessagesList()) partners.push_back(record.UserName());
    for (const std::string& partner : partners) {
        for (UserInfo* row : GetUsers()) {
            if (row->UserName() != partner) continue;
            UserMessages* record = conversations->Find(partner);
            if (!record) break;
            // True for an invitation not accepted yet, and for a conversation that was accepted
            // but then left, where both flags of the record must be set. A row that is not active
            // is skipped.
            if ((!record->Accepted() || (record->AcceptAfterLeft() && record->Left())) && row->GetGameObject().ActiveSelf()) {
                // Asked before the blink starts, because working out the status can recolour the
                // row.
                const std::string status = row->GetRealyStatus();
                row->SetPrivateWaiting();
                if (status != StaticIdentifiers::ONLINE) record->SetAsAccepted();
                if (area) area->SetMessageContent("");
            } else if (record->NewMessage() && GetUsers().size() >= 2) {
                // A new message makes the row blink only if there are at least two rows; a single
                // row goes to the next branch and is opened instead.
                row->SetPrivateWaiting();
                if (area) area->SetMessageContent("");
            } else if (GetUsers().size() == 1 && !row->IsActual()) {
                row->OnClick();
            }
        }
    }
}

void UserList::PastePlatoonUsers() {
    PlatoonController* platoon = PlatoonController::Instance();
    UserListController* area = CurrentArea();
    // Without a partner there is nothing to list, so the message area is emptied and set up anew.
    if (!platoon || platoon->PlatoonFriendName.empty()) {
        if (area) {
            area->SetMessageContent("");
            area->Setup();
        }
        return;
    }
    PasteUsers(platoon->PlatoonFriendName + separate, false);
    std::vector<UserInfo*> rows = GetUsers();
    // Exactly one row is expected, the partner's. No row comes out if, for example, the partner's
    // name equals the own nick, and then nothing is selected.
    if (rows.size() != 1) return;
    // A partner is named but the platoon has not formed: the row blinks for the open request. Once
    // in a platoon it is selected at once and its deny button goes away.
    if (!platoon->IsInPlatoon) {
        rows.front()->SetPlatoonWaiting();
        return;
    }
    rows.front()->SetActualItem();
    rows.front()->HideDeniedButton();
    if (platoon->IsReady)
        platoon->SetReadyIndicator();
    else
        platoon->PlayReadyIndicator();
}

// The clan panel lists all members. In the brigade battle panel, generals and commanders also get
// the full list while other roles see only the war's players. If neither panel fits or data is
// lacking, the text stays empty and no rows are made.
void UserList::PasteClanList() {
    ClanManager* clan = ClanManager::Instance();
    const std::string members = clan ? clan->UsersString : std::string();
    HVDebug::Log("PASTE CLAN USERS: " + members);
    UserListController* area = CurrentArea();
    std::string text;
    if (area && clan && area->ThisChatPanel == ActualChatPanel::Clan) {
        text = members;
    } else if (area && clan && area->ThisChatPanel == ActualChatPanel::BrigadeBattle && clan->MyUser) {
        const int role = clan->MyUser->UserFunction();
        BrigadeBattlesController* wars = BrigadeBattlesController::Instatce();
        if (role == StaticIdentifiers::GeneralID || role == StaticIdentifiers::CommanderID)
            text = members;
        else if (wars)
            text = wars->WarPlayers;
    }
    PasteUsers(text, true);
}

// ---- presence moves

void UserList::AddToOnline(const std::string& user_name, bool is_clan) {
    // The nick is taken off the list of those who left even when this list has no row for it.
    if (UserRelations* relations = UserRelations::Instance()) {
        auto& left = relations->leftUsers;
        left.erase(std::remove(left.begin(), left.end(), user_name), left.end());
    }
    MoveRow(user_name, is_clan, true);
}

void UserList::AddToOther(const std::string& user_name, bool is_clan) { MoveRow(user_name, is_clan, false); }

// Looks for the row in the group opposite to the target. If it already stands in the target group,
// or has no row at all, nothing is found and the call changes nothing, so repeated presence
// reports do no harm.
void UserList::MoveRow(const std::string& user_name, bool is_clan, bool online) {
    if (is_clan) {
        // The role as the clan's member list last gave it; the last record of the nick counts.
        int role = 0;
        if (ClanManager* clan = ClanManager::Instance())
            for (const ClanUser& member : clan->Users)
                if (StringUtils::Trim(member.UserNick()) == StringUtils::Trim(user_name)) role = member.UserFunction();
        auto [up, down] = RoleGroups(std::to_string(role));
        Group& from = online ? *down : *up;
        UserInfo* row = FirstNamed(from, user_name, true);
        if (!row) return;
        Erase(from, row);
        (online ? *up : *down).emplace_back(row);
        ResortUsers(true);
        return;
    }
    // Plain rows also lose their blink on a move and turn busy when they go down; clan rows above
    // only change group.
    Group& from = online ? other_users : actual_users;
    UserInfo* row = FirstNamed(from, user_name, false);
    if (!row) return;
    EndWaiting(*row);
    if (!online) row->SetAsBusy();
    Erase(from, row);
    (online ? actual_users : other_users).emplace_back(row);
    ResortUsers(false);
}

// Takes the row out of all groups before it is destroyed, drops the selection if it pointed there,
// and resorts so the rows below close the gap. An unknown nick is ignored.
void UserList::RemoveUser(const std::string& user_name, bool is_clan) {
    UserInfo* row = FirstNamed(users, user_name, false);
    if (!row) return;
    for (Group* group : AllGroups()) Erase(*group, row);
    if (actual_user_item.Get() == row) actual_user_item = {};
    DestroyUser(&row->GetGameObject());
    ResortUsers(is_clan);
}

void UserList::RemoveUserFromActualCollection(const std::string& user_name) {
    if (UserInfo* row = FirstNamed(actual_users, user_name, false)) {
        Erase(actual_users, row);
        DestroyUser(&row->GetGameObject());
    }
}

void UserList::RemoveuserFromOtherCollection(const std::string& user_name) {
    if (UserInfo* row = FirstNamed(other_users, user_name, false)) {
        Erase(other_users, row);
        DestroyUser(&row->GetGameObject());
    }
}

// ---- selection and buttons

void UserList::SetActualUser(UserInfo* ui) {
    if (actual_user_item) prev_user_item = actual_user_item;
    UnCheckPrevUser();
    actual_user_item = ui;
}

void UserList::UnCheckPrevUser() {
    if (UserInfo* previous = prev_user_item.Get()) previous->ResetActualItem();
}

void UserList::ShowButtons() {
    if (TypeOfList == ListType::ClanList) {
        if (ButtonsPanel) ButtonsPanel->SetActive(true);
        UserListController* area = CurrentArea();
        if (area && area->ThisChatPanel == ActualChatPanel::BrigadeBattle)
            if (BrigadeBattlesController* wars = BrigadeBattlesController::Instatce()) wars->SetVisibleButtons();
        // Comes after the war's own button choice, so the clan role has the last word on the
        // buttons.
        if (ClanManager* clan = ClanManager::Instance()) clan->SetButtonsWithMyRole();
    } else if (ButtonsPanel) {
        ButtonsPanel->SetActive(true);
    }
    if (DefaultButtons) DefaultButtons->SetActive(false);
}

void UserList::HideButtons() {
    if (DefaultButtons) DefaultButtons->SetActive(true);
    if (TypeOfList == ListType::ClanList)
        if (ClanManager* clan = ClanManager::Instance()) clan->SetDefaultButtonWithRole();
    if (TypeOfList == ListType::PlatoonList) {
        // The platoon list always shows its action buttons.
        if (ButtonsPanel) ButtonsPanel->SetActive(true);
        if (DefaultButtons) DefaultButtons->SetActive(false);
        return;
    }
    if (ButtonsPanel) ButtonsPanel->SetActive(false);
}

void UserList::Paste(const std::string& line) { RequestController::PasteSystemMessage(line, RequestController::SystemColour); }

// Gives the selected row, or null after telling the player and playing the refusal sound; callers
// need only skip their work on null.
UserInfo* UserList::SelectedOrRefuse() {
    UserInfo* row = actual_user_item.Get();
    if (!row) {
        Paste("please select a player first");
        Negative();
    }
    return row;
}

// ---- relation buttons

void UserList::AddFriend() {
    if (UserInfo* row = SelectedOrRefuse()) {
        // A copy, because UserName returns a reference into the row and RemoveUser below destroys
        // that row. The other relation buttons copy the nick for the same reason.
        const std::string nick = row->UserName();
        if (UserRelations* relations = UserRelations::Instance()) relations->AddFriend(nick);
        // Only a row shown in the blacklist has to go, since a new friend no longer belongs there;
        // in other lists the row stays. AddToBlacklist mirrors this for the friend list.
        if (TypeOfList == ListType::BlackList) RemoveUser(nick, false);
    }
    if (UserListController* area = CurrentArea()) area->ShowBackButton();
}

void UserList::AddToBlacklist() {
    if (UserInfo* row = SelectedOrRefuse()) {
        const std::string nick = row->UserName();
        if (UserRelations* relations = UserRelations::Instance()) relations->AddToBlacklist(nick);
        if (TypeOfList == ListType::FriendList) RemoveUser(nick, false);
    }
    if (UserListController* area = CurrentArea()) area->ShowBackButton();
}

void UserList::RemoveFromFriendList() {
    if (UserInfo* row = SelectedOrRefuse()) {
        const std::string nick = row->UserName();
        if (UserRelations* relations = UserRelations::Instance()) relations->RemoveFromFriend(nick);
        RemoveUser(nick, false);
        if (GetUsers().empty()) Paste("your friendlist is empty");
        Paste("player " + StringUtils::NeutralizeMarkup(nick) + " deleted from friendlist");
    }
    if (UserListController* area = CurrentArea()) area->ShowBackButton();
}

void UserList::RemoveFromBlacklist() {
    if (UserInfo* row = SelectedOrRefuse()) {
        const std::string nick = row->UserName();
        if (UserRelations* relations = UserRelations::Instance()) relations->RemoveFromBlacklist(nick);
        RemoveUser(nick, false);
        if (GetUsers().empty()) Paste("your blacklist is empty");
        Paste("player " + StringUtils::NeutralizeMarkup(nick) + " deleted from blacklist");
    }
    if (UserListController* area = CurrentArea()) area->ShowBackButton();
}

// ---- request buttons

void UserList::SendPrivateRequest() {
    ChatPanelController* panel = Panel();
    if (panel && panel->privateChatDisabled) return;
    UserInfo* row = actual_user_item.Get();
    if (!row || row->UserName().empty()) return;
    const std::string nick = row->UserName();
    const std::string shown = StringUtils::NeutralizeMarkup(nick);
    PrivateUserCollection* conversations = PrivateUserCollection::Instance();
    // An existing conversation is opened instead of a second one being started, and no further
    // invitation goes out.
    if (conversations && conversations->UserExist(nick)) {
        if (panel) panel->GoToPrivate();
        Paste("you are already in private chat with user " + shown);
        return;
    }
    const std::string status = row->GetRealyStatus();
    // The record is added before the private panel opens, since PastePrivateUsers builds its rows
    // from these records.
    if (conversations) conversations->AddUserMessage(UserMessages(nick, StaticIdentifiers::MaxMessages, true, false));
    if (NotificationController* inbox = NotificationController::Instance())
        inbox->SendNotification(nick, StaticIdentifiers::NotificationPrivateInvite,
                                "User " + OwnNick() + " invited you to private chat");
    std::string line;
    // The invitation notice has gone out either way; the live request is sent only to an online
    // player.
    if (status == StaticIdentifiers::ONLINE) {
        if (RequestController* requests = RequestController::Instance()) requests->SendPrivateRequest(nick);
        line = "waiting for player " + shown + " to accept your request";
    } else {
        line = "player " + shown + " is OFFLINE - tap him and type your message here";
    }
    if (panel) panel->GoToPrivate();
    Paste(line);
}

void UserList::SendPlatoonRequest() {
    PlatoonController* platoon = PlatoonController::Instance();
    UserInfo* row = actual_user_item.Get();
    if (!row || row->UserName().empty()) return;
    const std::string nick = row->UserName();
    if (platoon && platoon->IsInPlatoon) {
        Paste("joined platoon with player " + StringUtils::NeutralizeMarkup(nick));
        return;
    }
    NotificationController* inbox = NotificationController::Instance();
    const std::string notice = "User " + OwnNick() + " invited you to platoon chat";
    if (row->GetRealyStatus() == StaticIdentifiers::ONLINE) {
        if (platoon) {
            // Set before the panel changes, because PastePlatoonUsers lists whoever
            // PlatoonFriendName names and shows nothing while it is empty.
            platoon->IsMaster = true;
            platoon->PlatoonFriendName = nick;
        }
        if (inbox)
            inbox->SendNotification(nick, StaticIdentifiers::NotificationPlatoonInvite,
                                    notice + separate + AppConstant::VersionCommCenter);
        if (RequestController* requests = RequestController::Instance()) requests->SendPlatoonRequest(nick);
        if (ChatPanelController* panel = Panel()) panel->GoToPlatoon();
        if (platoon) platoon->SetNotReadyIndicator();
        return;
    }
    if (inbox) inbox->SendNotification(nick, StaticIdentifiers::NotificationPlatoonInvite, notice);
    Paste("player " + StringUtils::NeutralizeMarkup(nick) + " is BUSY or OFFLINE");
}

// ---- leave buttons

void UserList::LeaveFromPrivate() {
    UserListController* area = CurrentArea();
    PrivateUserCollection* conversations = PrivateUserCollection::Instance();
    if (UserInfo* row = actual_user_item.Get()) {
        const std::string nick = row->UserName();
        if (RequestController* requests = RequestController::Instance()) requests->LeftFromPrivateChat(nick);
        RemoveUser(nick, false);
        if (conversations) conversations->RemoveUserMessage(nick);
        if (area) area->SetMessageContent("");
    } else {
        Paste("please select a player first");
        Negative();
    }
    if (!area) return;
    area->ShowBackButton();
    // With the last conversation gone the private list would be empty, so the friend list is shown
    // instead.
    if (!conversations || conversations->UserMessagesList().empty()) area->ShowFriendlist();
}

void UserList::LeaveFromPlatoon() {
    PlatoonController* platoon = PlatoonController::Instance();
    UserListController* area = CurrentArea();
    if (platoon && !platoon->PlatoonFriendName.empty() && area && TypeOfList == ListType::PlatoonList &&
        GetUsers().size() == 1) {
        // The leave request needs the partner's name, so it goes out before the platoon info is
        // reset.
        if (RequestController* requests = RequestController::Instance())
            requests->LeftFromPlatoonChat(platoon->PlatoonFriendName);
        platoon->ResetPlatoonInfo();
        ClearUsers();
        area->Setup();
        area->SetMessageContent("");
    }
    if (area) area->ShowBackButton();
}

// ---- messages

void UserList::SendPrivateMessage(const std::string& message) {
    ChatPanelController* panel = Panel();
    if (panel && panel->privateChatDisabled) return;
    if (message.empty()) {
        Paste("please type a message first");
        Negative();
        return;
    }
    // Lower-cased once at the start, so the text that is checked, sent and stored is the same.
    const std::string text = Utf16::ToLower(message);
    UserInfo* row = actual_user_item.Get();
    if (!row) {
        Paste("please select a player first");
        Negative();
        return;
    }
    const std::string nick = row->UserName();
    const bool sendable = IsSendable(text);
    // A player who is busy counts as away here too: the line goes out as a notification, if it
    // passes the filter, and is not added to the conversation.
    if (row->GetRealyStatus() != StaticIdentifiers::ONLINE) {
        Paste("player is OFFLINE - your message will be sent as a notification");
        if (!sendable) {
            HVDebug::Log("Private line not sent: it does not pass the chat filter");
            return;
        }
        if (NotificationController* inbox = NotificationController::Instance())
            inbox->SendNotification(nick, StaticIdentifiers::NotificationPrivate, text);
        return;
    }
    if (sendable) {
        if (BackEndManager* backend = BackEndManager::Instance()) backend->SendPrivateMessage(text, nick);
    }
    // Stored in the own conversation whether or not the line was sendable; only the sending above
    // depends on the filter.
    if (PrivateUserCollection* conversations = PrivateUserCollection::Instance()) conversations->AddMessage(nick, text, true);
    if (panel) panel->GetPrivateMessage(nick);
}

void UserList::SendBrigadeBattleMessage(const std::string& message) {
    if (StringUtils::Trim(message).empty()) return;
    BrigadeBattlesController* wars = BrigadeBattlesController::Instatce();
    const std::vector<std::string> fields = StringUtils::Split(message, StaticIdentifiers::LOGIN_CONTENT_SEPARATOR);
    // A message with several fields is filtered without its leading field, while the whole message
    // is what gets stored and sent.
    const std::string text = fields.size() > 1 ? message.substr(fields[0].size() + 5) : message;
    if (!IsSendable(text)) {
        // A line that fails the filter is added to the own war chat only and is not sent to the
        // others.
        if (wars) wars->AddMessage(message);
        return;
    }
    ClanManager* clan = ClanManager::Instance();
    if (!clan || !clan->MyUser) return;
    if (wars && wars->UserContainsInBrigadeBattle(StringUtils::Trim(clan->MyUser->UserNick()),
                                                  std::to_string(clan->MyUser->UserFunction()))) {
        wars->AddMessage(message);
        if (RequestController* requests = RequestController::Instance()) requests->SendBattleBrigadeMessage(message);
        return;
    }
    Paste("you are not a member of the team, message ignored");
    Negative();
}

// Switches between ready and not ready. The request to the partner is chosen from IsReady as it is
// before the switch, so it carries the opposite of the present state; the own side follows in the
// last line.
void UserList::SetPlatoonReady() {
    PlatoonController* platoon = PlatoonController::Instance();
    if (!platoon || !platoon->IsInPlatoon) {
        Negative();
        Paste("waiting for the other player to accept");
        return;
    }
    ChatManager* chat = ChatManager::Instance();
    RequestController* requests = RequestController::Instance();
    if (chat && chat->UserIsOnline(platoon->PlatoonFriendName)) {
        if (requests) {
            if (platoon->IsReady)
                requests->SetNotReady();
            else
                requests->SetReady();
        }
    } else if (ChatPanelController* panel = Panel()) {
        panel->StartRoutine(PostPasteMessage());
    } else {
        StartRoutine(PostPasteMessage());
    }
    if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioClick();
    platoon->SetPlatoonReady(OwnNick(), platoon->IsReady ? StaticIdentifiers::I_AM_NOT_READY : StaticIdentifiers::I_AM_READY);
}

// Checks every half second until the partner is online, then sends IsReady as it stands at that
// moment, so changes made while waiting are covered by one message. The singletons are fetched
// anew after each wait, and the routine ends if the platoon or the chat is gone.
engine::Routine UserList::PostPasteMessage() {
    for (;;) {
        co_await engine::WaitSeconds(0.5f);
        PlatoonController* platoon = PlatoonController::Instance();
        ChatManager* chat = ChatManager::Instance();
        if (!platoon || !chat) co_return;
        if (!chat->UserIsOnline(platoon->PlatoonFriendName)) continue;
        if (RequestController* requests = RequestController::Instance()) {
            if (platoon->IsReady)
                requests->SetReady();
            else
                requests->SetNotReady();
        }
        co_return;
    }
}

// Marks the conversation as accepted and not left, then ends the row's blink. If it is the only
// row and not yet selected, it is opened as if tapped, so the player need not pick it. Without a
// row for the nick the record is left untouched.
void UserList::SetUserAsAccepted(const std::string& user_name) {
    UserInfo* row = FirstNamed(users, user_name, false);
    if (!row) return;
    if (PrivateUserCollection* conversations = PrivateUserCollection::Instance()) {
        conversations->SetAccepted(user_name);
        conversations->SetAsNotLeft(user_name);
    }
    row->StopPrivateWaiting();
    if (!row->IsActual() && GetUsers().size() == 1) {
        row->OnClick();
        row->HideDeniedButton();
    }
}

} // namespace zv
