// The war roster kept on every member's client, and the hand-over to the war match.
#include <set>

#include "backend/BackEndManager.h"
#include "chat/ChatManager.h"
#include "chat/ChatPanelController.h"
#include "chat/NotificationController.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/BrigadeBattlesController.h"
#include "community/BrigadeWar.h"
#include "community/ClanManager.h"
#include "community/UserInfo.h"
#include "community/UserList.h"
#include "community/UserListController.h"
#include "core/AppManager.h"
#include "core/ConvertUtils.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "menu/MenuManager.h"
#include "netmatch/TeamPlay.h"
#include "platform/Preferences.h"

namespace zv {

namespace {
// Roster text is a run of entries, each a nick, FieldCut, a role number and a closing RecordCut.
// Code that appends an entry counts on the text before it ending with RecordCut; otherwise two
// neighbours fuse into one piece.
std::string RecordCut() { return StaticIdentifiers::PLATOON_SEPARATOR; }
std::string FieldCut() { return StaticIdentifiers::LOGIN_CONTENT_SEPARATOR; }

std::vector<std::string> Entries(const std::string& roster) {
    std::vector<std::string> out;
    // A closing RecordCut leaves an empty last piece after the split, so blank pieces are dropped
    // here and the size of the result is the head count. Kept pieces are returned as they were,
    // with outer spaces not trimmed.
    for (const std::string& piece : StringUtils::Split(roster, RecordCut()))
        if (!StringUtils::Trim(piece).empty()) out.push_back(piece);
    return out;
}

void Refuse(const std::string& what, const std::string& why) {
    HVDebug::LogWarning("war roster " + what + " refused: " + why);
}
} // namespace

// Returns the reason a roster is turned down, or empty text when it is acceptable. An empty roster
// passes, since it has no entries to check. Any other roster needs a ClanManager, because each
// nick and role pair must match a clan user.
std::string BrigadeBattlesController::RosterRefusal(const std::string& roster) const {
    const std::vector<std::string> entries = Entries(roster);
    if (static_cast<int>(entries.size()) > MaxPlayersInBrigadeWar) return "more than " + std::to_string(MaxPlayersInBrigadeWar) + " entries";
    const ClanManager* clan = ClanManager::Instance();
    std::set<std::string> nicks;
    for (const std::string& entry : entries) {
        const std::vector<std::string> fields = StringUtils::Split(entry, FieldCut());
        if (fields.size() != 2) return "an entry is not a nick and a role";
        const std::string nick = StringUtils::Trim(fields[0]);
        // The role travels as decimal text and is compared as a number with UserFunction, so a
        // role that does not parse refuses the whole roster.
        const std::optional<int> role = ConvertUtils::TryParseInt(StringUtils::Trim(fields[1]));
        if (nick.empty() || !role) return "an entry is not a nick and a role";
        // insert reports false when the trimmed nick is already in the set, so the same nick with
        // two different roles is refused as well.
        if (!nicks.insert(nick).second) return "a nick is on it twice";
        bool member = false;
        if (clan)
            for (const ClanUser& user : clan->Users)
                member = member || (StringUtils::Trim(user.UserNick()) == nick && user.UserFunction() == *role);
        if (!member) return "it names someone who is not a member of the clan with that role";
    }
    return {};
}

// True only for the member whose nick heads the roster, so of the clients holding the same list
// one passes. The split of an empty roster must still yield one piece, as front() is called on it
// unchecked.
bool BrigadeBattlesController::CanISendListToOtherUser() const {
    const std::string first = StringUtils::Split(WarPlayers, RecordCut()).front();
    HVDebug::Log("******USER: " + StringUtils::NeutralizeMarkup(first));
    const std::string nick = StringUtils::Trim(StringUtils::Split(first, FieldCut()).front());
    // The empty check keeps an empty roster from matching a client that has no nick stored: both
    // sides would be empty text.
    return !nick.empty() && nick == StringUtils::Trim(platform::Preferences::GetString("pnkn", ""));
}

int BrigadeBattlesController::GetActiveUsersInWarBattle() const { return static_cast<int>(Entries(WarPlayers).size()); }

// Replaces the local roster with a received one, all or nothing. The check comes first, so a
// refused list leaves WarPlayers, the backend flags and the displayed rows as they were, and the
// caller learns it from the false result.
bool BrigadeBattlesController::RefreshBattleUsers(const std::string& users) {
    const std::string roster = StringUtils::Trim(users);
    if (const std::string why = RosterRefusal(roster); !why.empty()) {
        Refuse("received", why);
        return false;
    }
    if (BackEndManager* backend = BackEndManager::Instance()) {
        backend->CanGetClanListClans = true;
        backend->CanGetClanListWar = true;
    }
    WarPlayers = roster;
    PasteUsers();
    return true;
}

// Adds one confirmed player. Only the first record of the message is used; anything after the
// first RecordCut is ignored. A player already listed with that role is passed over silently,
// while other failures are logged and leave the roster unchanged.
void BrigadeBattlesController::OnlyAddUserToBrigadeWar(const std::string& message) {
    const std::string entry = StringUtils::Split(message, RecordCut()).front();
    const std::vector<std::string> fields = StringUtils::Split(entry, FieldCut());
    if (fields.size() != 2) {
        Refuse("entry", "not a nick and a role");
        return;
    }
    const std::string nick = StringUtils::Trim(fields[0]);
    const std::string role = StringUtils::Trim(fields[1]);
    if (UserContainsInBrigadeBattle(nick, role)) return;
    // Confirmations can arrive together: the limit holds at each one.
    if (GetActiveUsersInWarBattle() >= MaxPlayersInBrigadeWar) {
        Refuse("entry", "the roster is full");
        return;
    }
    // The candidate is built beside WarPlayers and checked as a whole, membership included, before
    // it is stored. If the old text lacked its closing RecordCut, a|1 followed by b|2 would read
    // as a|1b|2, three fields, and be refused.
    const std::string roster = WarPlayers + nick + FieldCut() + role + RecordCut();
    if (const std::string why = RosterRefusal(roster); !why.empty()) {
        Refuse("entry", why);
        return;
    }
    RequestController::PasteSystemMessage(StringUtils::NeutralizeMarkup("player " + nick + " has been added to the team"),
                                          "#00ff00ff");
    // Stored before the request is made, because the request passes on the complete new roster and
    // not just the added nick.
    WarPlayers = roster;
    if (RequestController* requests = RequestController::Instance()) requests->AddUserToBrigadeBattle(nick, WarPlayers);
    PasteUsers();
}

// Second half of adding another player: AddUserToBattle asks for the era check, and this takes the
// entry with the era that was answered. The entry joins the roster only if that era is the
// selected war's.
void BrigadeBattlesController::AcceptEraAnswer(const std::string& entry, const std::string& eraName) {
    const BrigadeWar* war = ActualBrigadeWar.Get();
    // With no war selected any more there is nothing the answer could be for.
    if (!war) return;
    const std::string era = StringUtils::Trim(eraName);
    // The spelling must match exactly, capitals included; an unknown era name matches neither case
    // and is handled like a wrong vehicle.
    const bool matches = (war->era == EnumEra::ww2 && era == "ww2") || (war->era == EnumEra::modernEra && era == "modernEra");
    if (!matches) {
        RequestController::PasteSystemMessage("player to select a proper Era vehicle", "#ff8000");
        if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioNegative();
        return;
    }
    OnlyAddUserToBrigadeWar(entry);
}

// The nick is noted in LeftBattleUsers even when it is not on the roster; the roster and its rows
// change only if an entry was removed.
void BrigadeBattlesController::DeleteUserFromBattle(const std::string& nick) {
    LeftBattleUsers.push_back(nick);
    bool listed = false;
    std::string kept;
    for (const std::string& entry : Entries(WarPlayers)) {
        const std::string entryNick = StringUtils::Split(entry, FieldCut()).front();
        if (entryNick == nick) {
            listed = true;
            continue;
        }
        // Every kept entry gets its RecordCut back, since Entries strips it. That leaves the
        // rebuilt text ready for the next append.
        kept += entry + RecordCut();
    }
    if (!listed) return;
    WarPlayers = kept;
    HVDebug::Log("WarPlayers......" + StringUtils::NeutralizeMarkup(WarPlayers));
    PasteUsers();
}

namespace {
// The row selected in the brigade battle tab's list, or none on any other tab.
UserInfo* SelectedWarRow() {
    ChatPanelController* panel = ChatPanelController::Instatce();
    UserListController* area = panel ? panel->GetActualChatPanel() : nullptr;
    if (!area || area->ThisChatPanel != ActualChatPanel::BrigadeBattle) return nullptr;
    UserList* list = panel->GetActualListInActualPanel();
    return list ? list->ActualUserItem() : nullptr;
}

void RefuseAddition(const std::string& line) {
    RequestController::PasteSystemMessage(line, RequestController::SystemColour);
    if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioNegative();
}
} // namespace

// Adds the selected row's player. The checks run in a fixed order and the first that fails picks
// the message, so a full team is reported even for an offline player. The local player is added at
// once, anyone else only after an era check.
void BrigadeBattlesController::AddUserToBattle() {
    UserInfo* row = SelectedWarRow();
    if (!row) return;
    const std::string nick = StringUtils::Trim(row->UserName());
    const std::string role = row->UserFunction;
    const std::string entry = nick + FieldCut() + role + RecordCut();
    const std::string me = StringUtils::Trim(platform::Preferences::GetString("pnkn", ""));
    const bool myself = !nick.empty() && nick == me;
    if (GetActiveUsersInWarBattle() >= MaxPlayersInBrigadeWar) return RefuseAddition("maximum players per team reached");
    // The local player is exempt from the online check.
    if (!myself && row->GetRealyStatus() != StaticIdentifiers::ONLINE) return RefuseAddition("online players only");
    if (!CanAddPlayerToWar) return RefuseAddition("adding players possible 20 minutes and less before the battle");
    if (UserContainsInBrigadeBattle(nick, role)) return RefuseAddition("player participates in a brigade battle already");
    // Nothing is added yet for another player: their vehicle era is not known here, so the entry
    // goes out with the question and the roster stays as it is.
    if (!myself) {
        if (RequestController* requests = RequestController::Instance()) requests->SendCheckErasForBrigadeWar(entry);
        return;
    }
    const BrigadeWar* war = ActualBrigadeWar.Get();
    if (!war) return;
    if (war->era != AppManager::era()) return RefuseAddition("select a proper Era vehicle");
    WarPlayers += entry;
    if (RequestController* requests = RequestController::Instance()) requests->AddUserToBrigadeBattle(me, WarPlayers);
    RequestController::PasteSystemMessage("you have been added to the team", "#00ff00ff");
    if (ClanManager* clan = ClanManager::Instance()) clan->GetNewClanWarMessages();
    PasteUsers();
}

// The entry is removed locally first, because the request carries the roster that remains.
void BrigadeBattlesController::SendDeleteUserFromBattle() {
    UserInfo* row = SelectedWarRow();
    if (!row) return;
    const std::string nick = StringUtils::Trim(row->UserName());
    if (!UserContainsInBrigadeBattle(nick, row->UserFunction)) return;
    DeleteUserFromBattle(nick);
    if (RequestController* requests = RequestController::Instance())
        requests->DeleteUserFromBrigadeBattle(StringUtils::Trim(WarPlayers));
}

// With the chat panel closed the news is counted as a notification; with it open on another tab
// the indicator plays; on the brigade battle tab neither happens.
void BrigadeBattlesController::IAmInBattle() {
    ChatPanelController* panel = ChatPanelController::Instatce();
    if (!panel) return;
    if (!panel->ShowNow()) {
        if (NotificationController* inbox = NotificationController::Instance()) {
            ++inbox->NewBrigadeWarNotification;
            inbox->SetNotificationCount();
        }
        return;
    }
    UserListController* area = panel->GetActualChatPanel();
    if (area && area->ThisChatPanel != ActualChatPanel::BrigadeBattle)
        if (RequestController* requests = RequestController::Instance()) requests->PlayBrigadeWarIndicator();
}

// Fills TeamPlay for the war match if the local user is on the roster and a war is selected, and
// otherwise clears it. The clan's war is requested from the backend in either case.
void BrigadeBattlesController::GoToWar() {
    HVDebug::Log("Go to war");
    const ClanManager* clan = ClanManager::Instance();
    bool start = false;
    if (!clan || !clan->MyUser)
        HVDebug::Log("Not clan user");
    else if (!UserContainsInBrigadeBattle(StringUtils::Trim(clan->MyUser->UserNick()), clan->MyUser->UserFunction()))
        HVDebug::Log("Not contain in brigade war");
    else
        start = true;
    const BrigadeWar* war = ActualBrigadeWar.Get();
    if (start && !war) {
        HVDebug::Log("no actual war to go to");
        start = false;
    }
    // From here start implies that both clan and war are set, which the branch below relies on
    // when it reads them.
    if (!start) {
        TeamPlay::IsBrigadeWar(false);
        TeamPlay::TeamPlayId(0);
        TeamPlay::BrigadeNetRoomName("");
        TeamPlay::ClanTag("");
        TeamPlay::MapID(0);
    } else if (!TeamPlay::IsBrigadeWar()) {
        const std::string tag = StringUtils::Trim(clan->ClanShortcutString);
        TeamPlay::IsBrigadeWar(true);
        TeamPlay::IsBackFromBrigadeWar(false);
        TeamPlay::WarResult("");
        TeamPlay::ClanTag(tag);
        // Team 1 is the challenger and team 2 the invited clan; 0 stands for no team in the branch
        // above.
        TeamPlay::TeamPlayId(StringUtils::Trim(war->ChallangerTag) == tag ? 1 : 2);
        TeamPlay::BrigadeNetRoomName(StringUtils::Trim(war->RoomName));
        TeamPlay::MapID(war->MapID);
        HVDebug::Log("Start WAR");
        if (ChatManager* chat = ChatManager::Instance()) chat->StartBrigadeWar();
    }
    if (BackEndManager* backend = BackEndManager::Instance()) backend->GetClanWar();
}

} // namespace zv
