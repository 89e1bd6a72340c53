// What the clan tab, the brigade-war tab and the inbox ask of the server: clans created, joined,
// searched, listed and dissolved, roles, clan and war chat, brigade wars declared, entered and
// reported, clan statistics and the brigade leaderboard; with the throttles of the clan list and of
// the war-entry check.

#include "backend/BackEndManager.h"


#include "backend/BackEndManagerInternal.h"
#include "chat/ActualChatPanel.h"
#include "chat/ChatManager.h"
#include "chat/ChatPanelController.h"
#include "chat/NotificationController.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/BrigadeBattlesController.h"
#include "community/BrigadeStatistics.h"
#include "community/ClanManager.h"
#include "community/ClanUser.h"
#include "core/AppManager.h"
#include "core/ConvertUtils.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Time.h"
#include "menu/MenuManager.h"
#include "netmatch/TeamPlay.h"

namespace zv {

using namespace backend_detail;

namespace {

constexpr const char* kSystemColour = "#ff8000";
// These separators nest: records split a reply, fields split a record, and the clan separator
// splits the single text that carries the arguments of calls such as AddUserToClan and
// SetClanRole. A value that contains the separator of its own level shifts the parts after it, so
// the callers check the number of parts.
const std::string kFieldSeparator = StaticIdentifiers::LOGIN_CONTENT_SEPARATOR;
const std::string kRecordSeparator = StaticIdentifiers::PLATOON_SEPARATOR;
const std::string kClanSeparator = StaticIdentifiers::CLAN_SEPARATOR;
// Wait between two tries while a clan change holds the list back; GetClanList counts the tries.
constexpr float kClanListPollSeconds = 0.5f;
// A lowered list flag comes back this long after the answer to a list request, not after the
// request itself.
constexpr float kClanListFlagSeconds = 60.0f;
// Shortest time between two war-entry checks that are let through, in seconds since the start of
// the program.
constexpr float kWarEntrySeconds = 20.0f;



// A clan-list reply that names no clan.
bool IsNoClan(const std::string& record) {
    // "NOT FIND CLAN" is matched as a beginning, so text may follow it, while "NOT CLAN" must be
    // the whole reply. An empty reply counts as no clan too.
    return record.empty() || record == "NOT CLAN" || StartsWith(record, "NOT FIND CLAN");
}

// The clan names of a clan search reply in order: each entry's text before its last "[".
std::vector<std::string> SearchedClanNames(const std::string& reply) {
    std::vector<std::string> names;
    for (const std::string& piece : StringUtils::Split(reply, kRecordSeparator)) {
        const std::string entry = StringUtils::Trim(piece);
        if (entry.empty()) continue;
        // The last bracket is taken because a clan name may hold brackets itself: "Iron [1st][IR]"
        // gives "Iron [1st]". A space before the bracket stays in the name, since the entry was
        // trimmed before the cut and not after it.
        std::size_t bracket = entry.rfind('[');
        if (bracket == std::string::npos) {
            HVDebug::LogWarning("FindClan.php: an entry without its bracket is skipped: " + entry);
            continue;
        }
        // An entry that starts with its only bracket, such as "[IR]", has no name to ask for and
        // is dropped without a warning.
        if (bracket > 0) names.push_back(entry.substr(0, bracket));
    }
    return names;
}

// The text comes from the device's own clock, so two players may send different times for the same
// moment.
std::string LocalNowText() { return ConvertUtils::ToStringDateTime(DateTime::Now()); }

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty: an empty one is found at
    // every position and the loop would not end.
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
}

// The change is over, whether the server took it or not: the clan list may be fetched again.
void EndClanChange() {
    if (ClanManager* clan = ClanManager::Instance()) clan->CanRefresh = true;
}

// While CanRefresh is down, GetClanList polls instead of fetching, so no list is fetched that
// predates the change. Whoever calls this must reach EndClanChange, or raise the flag itself, on
// success and on failure alike.
void BeginClanChange() {
    if (ClanManager* clan = ClanManager::Instance()) clan->CanRefresh = false;
}

// A clan change that failed is over too: logged under its own line, the list may be fetched again.
std::function<void(const std::string&)> ClanChangeFailure(BackEndManager& backend, std::string line) {
    // The backend is held by reference until the request ends, so it has to outlive the request.
    // The line is moved into the handler because the caller's string is gone by then.
    return [&backend, line = std::move(line)](const std::string& error) {
        backend.LogError(line + error);
        EndClanChange();
    };
}


// The name is returned as stored, without trimming; callers that need the bare name trim it
// themselves. Without a ClanManager it is empty, and requests are still sent with an empty clan
// name.
std::string OwnClanName() {
    ClanManager* clan = ClanManager::Instance();
    return clan ? clan->ClanNameString : "";
}

// Unlike the name, the tag is trimmed here, so the war requests and the statistics send the same
// form of it.
std::string OwnClanTag() {
    ClanManager* clan = ClanManager::Instance();
    return clan ? StringUtils::Trim(clan->ClanShortcutString) : "";
}

} // namespace

// ---- membership changes

void BackEndManager::AddUserToClan(const std::string& info) {
    auto parts = SplitExactly(info, kClanSeparator, 2);
    if (!parts) {
        LogError("AddUserToClan: not a clan name and a nick: " + info);
        return;
    }
    StartRoutine(PostAddUserToClan((*parts)[0], (*parts)[1]));
}

// The list is held back from the moment the request is prepared until its answer or its error. The
// reply text is only logged, so any answer without a transport error ends the change.
engine::Routine BackEndManager::PostAddUserToClan(std::string clanName, std::string nick) {
    BeginClanChange();
    PostParams p = NickFields();
    p.Add("ver", kVersion);
    p.Add("clanname", clanName);
    p.Add("newuser", nick);
    return Exchange(
        "AddClanUser.php", p,
        [this](const std::string&, const std::string& raw) {
            EndClanChange();
            Log("AddClanUser.php: " + raw);
        },
        ClanChangeFailure(*this, "AddClanUser.php error:"));
}

// The two parts of the text are the clan name and its tag, in that order. Malformed text is
// refused before the latch is touched, so it can't block a later, correct call.
void BackEndManager::CreateClan(const std::string& info) {
    auto parts = SplitExactly(info, kClanSeparator, 2);
    if (!parts) {
        LogError("CreateClan: not a clan name and a tag: " + info);
        return;
    }
    // A second tap before the answer would found a second clan, or pay twice for one.
    if (creatingClan_) {
        Log("CreateClan: a creation is already waiting for its answer");
        return;
    }
    // Raised before the routine starts, so a second call in the same frame already finds it up.
    // Both handlers of PostCreateClan lower it.
    creatingClan_ = true;
    StartRoutine(PostCreateClan((*parts)[0], (*parts)[1]));
}

engine::Routine BackEndManager::PostCreateClan(std::string name, std::string label) {
    BeginClanChange();
    PostParams p = NickFields();
    p.Add("ver", kVersion);
    p.Add("name", name);
    p.Add("label", label);
    return Exchange(
        "CreateClan.php", p,
        [this](const std::string& reply, const std::string&) {
            // The latch falls before the ClanManager is looked up; after the early return below
            // it, a menu without a ClanManager would leave clan creation blocked for good.
            creatingClan_ = false;
            ClanManager* clan = ClanManager::Instance();
            if (!clan) return;
            clan->CanRefresh = true;
            clan->ShowResult(reply);
            clan->Setup();
        },
        [this, failed = ClanChangeFailure(*this, "CreateClan.php error:")](const std::string& error) {
            // The shared failure handler logs and frees the clan list but knows nothing of the
            // latch, so the latch is lowered here as well.
            creatingClan_ = false;
            failed(error);
        });
}

// The request goes out only if the local user holds the General's role; any other caller is turned
// away without a message.
void BackEndManager::DeleteClan() {
    ClanManager* clan = ClanManager::Instance();
    if (!clan || !clan->MyUser || clan->MyUser->UserFunction() != StaticIdentifiers::GeneralID) return;
    HVDebug::Log("DeleteClan", clan->ClanNameString);
    StartRoutine(PostDeleteClan());
}

engine::Routine BackEndManager::PostDeleteClan() {
    PostParams p = NickFields();
    p.Add("clanname", StringUtils::Trim(OwnClanName()));
    p.Add("ver", kVersion);
    return Exchange("DeleteClan.php", p, [](const std::string&, const std::string&) {
        // The dismissal is announced while this player's clan data is still in place;
        // HasClan(false) and LeftFromClan come after it. The reply text is not looked at.
        if (RequestController* requests = RequestController::Instance()) requests->SendDismissClan();
        ClanManager* clan = ClanManager::Instance();
        if (!clan) return;
        clan->HasClan(false);
        clan->LeftFromClan();
    });
}

void BackEndManager::DeleteClanUser(const std::string& info) {
    HVDebug::Log("DeleteClanUser", info);
    auto parts = SplitExactly(info, kClanSeparator, 2);
    if (!parts) {
        LogError("DeleteClanUser: not a clan name and a nick: " + info);
        return;
    }
    StartRoutine(PostDeleteClanUser((*parts)[0], (*parts)[1]));
}

// Whatever the server answers, the list is freed again; the member list on screen changes only
// with the next fetch of the clan list.
engine::Routine BackEndManager::PostDeleteClanUser(std::string clanName, std::string nick) {
    BeginClanChange();
    PostParams p = NickFields();
    p.Add("clanname", clanName);
    p.Add("clanuser", nick);
    p.Add("ver", kVersion);
    return Exchange("DeleteClanUser.php", p, [](const std::string&, const std::string&) { EndClanChange(); },
                    ClanChangeFailure(*this, "DeleteClanuser.php error:"));
}

// The order of the parts matters: clan name, nick, role. With two or four parts nothing is sent.
void BackEndManager::SetClanRole(const std::string& info) {
    auto parts = SplitExactly(info, kClanSeparator, 3);
    if (!parts) {
        LogError("SetClanRole: not a clan name, a nick and a role: " + info);
        return;
    }
    StartRoutine(PostSetClanRole((*parts)[0], (*parts)[1], (*parts)[2]));
}

// A role change does not hold the clan list back, so a list fetched at the same time may still
// show the former role.
engine::Routine BackEndManager::PostSetClanRole(std::string clanName, std::string nick, std::string role) {
    PostParams p = NickFields();
    p.Add("clanname", clanName);
    p.Add("clanuser", nick);
    p.Add("clanrole", role);
    p.Add("ver", kVersion);
    return Exchange("SetClanRole.php", p, [this](const std::string&, const std::string& raw) { Log("Result: " + raw); });
}

// ---- the clan list and its throttles

void BackEndManager::GetClanList() {
    // Without a ClanManager there is no flag to respect, and the list is fetched at once.
    ClanManager* clan = ClanManager::Instance();
    if (!clan || clan->CanRefresh) {
        StartRoutine(PostGetClanList());
        return;
    }
    // Only the tenth refused call of the run forces the flag; every other one polls on.
    if (++CurrentCheckClanIterator == 10) {
        // This ends the wait for a change whose answer never came. A single chain of tries gets
        // here after nine waits of 0.5 seconds, about 4.5 seconds. The call itself fetches nothing
        // and starts no further poll; a later call finds the flag up and fetches.
        clan->CanRefresh = true;
        return;
    }
    StartRoutine(CheckGetClanList());
}

// The retry goes through GetClanList and not straight to the request, so the flag is tested again
// and the try is counted.
engine::Routine BackEndManager::CheckGetClanList() {
    co_await engine::WaitSeconds(kClanListPollSeconds);
    GetClanList();
}

engine::Routine BackEndManager::PostCheckCanClanList() {
    co_await engine::WaitSeconds(kClanListFlagSeconds);
    CanGetClanListClans = true;
}

engine::Routine BackEndManager::CheckGetClanListWar() {
    co_await engine::WaitSeconds(kClanListFlagSeconds);
    CanGetClanListWar = true;
}

// One reply serves three situations: the war tab is open, the game waits to learn whether the clan
// still exists, or the list is simply refreshed. The choice is made when the reply arrives, so a
// tab changed in the meantime decides where it goes.
engine::Routine BackEndManager::PostGetClanList() {
    PostParams p = NickFields();
    p.Add("ver", kVersion);
    // Runs after a reply and after an error. If only the success path did it, one failed request
    // would leave a lowered flag down. A flag that is already up starts no timer.
    auto rearm = [this] {
        if (!CanGetClanListClans) StartRoutine(PostCheckCanClanList());
        if (!CanGetClanListWar) StartRoutine(CheckGetClanListWar());
    };
    return Exchange(
        "GetClanList.php", p,
        [this, rearm](const std::string& reply, const std::string& raw) {
            Log("Result: " + raw);
            if (ClanManager* clan = ClanManager::Instance()) {
                ChatPanelController* panel = ChatPanelController::Instatce();
                // The war tab goes first: both the clan and the war controller get the reply, and
                // WaitForClanExist stays as it was, to be settled by a later reply outside that
                // tab.
                if (panel && panel->ActualChatType == ActualChatPanel::BrigadeBattle) {
                    clan->SetClanList(reply);
                    if (BrigadeBattlesController* wars = BrigadeBattlesController::Instatce()) wars->Setup(reply);
                } else if (clan->WaitForClanExist) {
                    // Lowered before the reply is judged, so the news of a disbanded clan is given
                    // once and not again with the next list.
                    clan->WaitForClanExist = false;
                    if (IsNoClan(reply)) {
                        PasteChatLine("the Clan has been disbanded");
                        clan->LeftFromClan();
                    } else {
                        clan->SetClanList(reply);
                    }
                } else {
                    // No wait is pending here, so even a reply that names no clan goes to
                    // SetClanList and is not taken for a disbanding.
                    clan->SetClanList(reply);
                }
            }
            rearm();
        },
        [this, rearm](const std::string& error) {
            LogError("GetClanList.php error:" + error);
            rearm();
        });
}

// ---- clan search

void BackEndManager::FindClan(const std::string& searchText) { StartRoutine(PostFindClan(searchText)); }

// The search takes two steps: FindClan.php yields names with tags, then GetClanList.php is asked
// for the full record of each name. The text is taken by value because the routine runs on after
// FindClan has returned, when a reference could point to a dead string.
engine::Routine BackEndManager::PostFindClan(std::string searchText) {
    PostParams search = NickFields();
    search.Add("findClan", searchText);
    search.Add("ver", kVersion);
    auto request = Send(BuildBackendUrl("FindClan.php"), search);
    co_await engine::Wait(request);
    if (request->HasError()) {
        LogError("FindClan.php error:" + request->Error());
        co_return;
    }
    std::string result;
    // The list of names is a temporary bound to the loop, so it lives on across the waits inside
    // the loop body.
    for (const std::string& name : SearchedClanNames(ReplyText(*request))) {
        // One clan record at a time, so the records keep the search's order.
        PostParams p = NickFields();
        p.Add("clanname", name);
        p.Add("ver", kVersion);
        auto record = Send(BuildBackendUrl("GetClanList.php"), p);
        co_await engine::Wait(record);
        // One failed record is left out and the rest of the search goes on, so the player may see
        // fewer clans than were found.
        if (record->HasError()) {
            LogError("Error: " + record->Error());
            continue;
        }
        // The separator follows each record, the last one included: two records give record,
        // separator, record, separator.
        result += ReplyText(*record) + StaticIdentifiers::CLAN_FINDER_SEPARATOR;
    }
    // Looked up after the last wait, not before the first, because the menu may have changed while
    // the requests ran. Without a panel the result is dropped.
    ChatPanelController* panel = ChatPanelController::Instatce();
    if (!panel) co_return;
    result = StringUtils::Trim(result);
    // The window that is open now, not the one open when the search began, gets the result. An
    // empty search is passed on as well, as empty text.
    if (panel->BattleWindowShowed) {
        if (BrigadeBattlesController* wars = BrigadeBattlesController::Instatce()) wars->PasteClans(result);
    } else if (ClanManager* clan = ClanManager::Instance()) {
        clan->PasteClans(result);
    }
}

void BackEndManager::FindClanForWar(const std::string& ownClanTag, const std::string& searchText) {
    StartRoutine(PostFindClanForWar(ownClanTag, searchText));
}

// One request is enough here: the reply goes to PasteClans as it is, with no second request per
// clan as in PostFindClan. The player's own tag goes along so that the server knows the
// challenger.
engine::Routine BackEndManager::PostFindClanForWar(std::string ownClanTag, std::string searchText) {
    PostParams p = NickFields();
    p.Add("challengerClanTag", ownClanTag);
    p.Add("findClan", searchText);
    p.Add("ver", kVersion);
    return Exchange("FindClanForWar.php", p, [](const std::string& reply, const std::string&) {
        ChatPanelController* panel = ChatPanelController::Instatce();
        if (!panel) return;
        if (panel->BattleWindowShowed) {
            if (BrigadeBattlesController* wars = BrigadeBattlesController::Instatce()) wars->PasteClans(reply);
        } else if (ClanManager* clan = ClanManager::Instance()) {
            clan->PasteClans(reply);
        }
    });
}

void BackEndManager::CheckUserCountInCLan(const std::string& clanName, const std::string& invitationText,
                                          const std::string& inviter) {
    StartRoutine(PostFindClanForCheck(clanName, invitationText, inviter));
}

// Checks an invitation before it is accepted: the clan is searched by name, its record is fetched,
// and that record must show that the inviter may invite and that a place is free. Only then does
// the inbox go on with the acceptance. A failed request accepts nothing.
engine::Routine BackEndManager::PostFindClanForCheck(std::string clanName, std::string invitationText,
                                                     std::string inviter) {
    PostParams search = NickFields();
    search.Add("findClan", clanName);
    search.Add("ver", kVersion);
    auto request = Send(BuildBackendUrl("FindClan.php"), search);
    co_await engine::Wait(request);
    if (request->HasError()) {
        LogError("FindClan.php error:" + request->Error());
        co_return;
    }
    for (const std::string& name : SearchedClanNames(ReplyText(*request))) {
        PostParams p = NickFields();
        p.Add("clanname", name);
        p.Add("ver", kVersion);
        auto record = Send(BuildBackendUrl("GetClanList.php"), p);
        co_await engine::Wait(record);
        if (record->HasError()) {
            LogError("Error: " + record->Error());
            continue;
        }
        const std::string text = ReplyText(*record);
        // The clan may have been dissolved between the search and this request; such a record is
        // passed over.
        if (IsNoClan(text)) continue;
        ClanManager* clan = ClanManager::Instance();
        const std::string nameSeparator = clan && !clan->ClanNameSeparator.empty() ? clan->ClanNameSeparator
                                                                                   : kFieldSeparator;
        // A search can return clans whose names merely resemble the wanted one, so the name at the
        // head of the record must match exactly, spaces included. If the separator is not in the
        // text, the whole text is compared.
        if (text.substr(0, text.find(nameSeparator)) != clanName) continue;
        std::vector<std::string> pieces = StringUtils::Split(text, kRecordSeparator);
        int members = 0;
        bool inviterMayInvite = false;
        // Piece 0 is the head of the record with the clan's name, so members start at piece 1. A
        // separator at the end leaves an empty piece, which is not counted.
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            if (pieces[i].empty()) continue;
            // Counted before the fields are checked: a member whose record is incomplete still
            // takes up a place in the clan.
            ++members;
            // Anybody can store an invitation: only the clan's own record shows who may send one.
            std::vector<std::string> fields = StringUtils::Split(pieces[i], kFieldSeparator);
            if (fields.size() < 2 || StringUtils::Trim(fields[0]) != StringUtils::Trim(inviter)) continue;
            // The right to invite is asked of ClanUser, built from the nick and role fields, so
            // the rule about roles is not repeated here.
            const ClanUser member(fields[0], fields[1]);
            if (member.CanISendClanInvitation()) inviterMayInvite = true;
        }
        // The limit includes the player who is about to join. With 50, a clan of 49 passes, since
        // 49 + 1 is not above 50, and a clan of 50 is refused. The 50 written here stands in when
        // there is no ClanManager.
        const int limit = clan ? clan->MAXPlayerInClan : 50;
        // The inviter's right is tested before the size, so an invitation without that right is
        // refused in the log and the player gets no line about a full clan.
        if (!inviterMayInvite) {
            LogError("The invitation to " + StringUtils::NeutralizeMarkup(clanName) + " is refused: " +
                     StringUtils::NeutralizeMarkup(inviter) + " is not its General or a Recruiter");
        } else if (members + 1 > limit) {
            PasteChatLine("maximum number of operators per a Clan is " + std::to_string(limit));
        } else if (NotificationController* inbox = NotificationController::Instance()) {
            inbox->ReallyAcceptClanInvitation(clanName, invitationText);
        }
    }
}

void BackEndManager::FindClanAndSendNotifications(const std::string& clanName, const std::string& code,
                                                  const std::string& text) {
    StartRoutine(PostFindClanForSendNotification(clanName, code, text));
}

// Tells the leaders of a clan, which need not be the player's own, by fetching its record and
// picking the members by role. The code and text are copied into the handler because it runs after
// this function has returned.
engine::Routine BackEndManager::PostFindClanForSendNotification(std::string clanName, std::string code,
                                                                std::string text) {
    PostParams p = NickFields();
    p.Add("clanname", clanName);
    p.Add("ver", kVersion);
    return Exchange("GetClanList.php", p, [code, text](const std::string& reply, const std::string&) {
        std::vector<std::string> pieces = StringUtils::Split(reply, kRecordSeparator);
        // Starts at 1 to pass over the head of the record, which holds no member.
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            std::vector<std::string> fields = StringUtils::Split(pieces[i], kFieldSeparator);
            if (fields.size() < 2 || fields[0].empty() || fields[1].empty()) continue;
            ClanUser member(fields[0], fields[1]);
            // Only the General and the Commanders are told. Each of them gets an inbox entry and a
            // remote call, and either goes out even if the controller for the other is absent.
            if (member.UserFunction() != StaticIdentifiers::GeneralID &&
                member.UserFunction() != StaticIdentifiers::CommanderID)
                continue;
            const std::string nick = StringUtils::Trim(member.UserNick());
            if (NotificationController* inbox = NotificationController::Instance())
                inbox->SendNotification(nick, code, text);
            if (ChatManager* chat = ChatManager::Instance()) chat->RPC_SelectFunction("SendCheckYourWar", nick, "");
        }
    });
}

// ---- membership checks

void BackEndManager::CheckIfUserISInClan(const std::string& nick) { StartRoutine(PostCheckUserIfNotInClan(nick)); }

// Used when a request to join is being accepted. "NO" means the user has no clan and goes ahead;
// "YES" and "TIME" are matched by their beginning and only explain the refusal. Other answers
// change nothing and show nothing.
engine::Routine BackEndManager::PostCheckUserIfNotInClan(std::string nick) {
    PostParams p = NickFields();
    p.Add("user", StringUtils::Trim(nick));
    p.Add("ver", kVersion);
    return Exchange("IsUserInClan.php", p, [nick](const std::string& reply, const std::string&) {
        if (reply == "NO") {
            ClanManager* clan = ClanManager::Instance();
            if (!clan) return;
            // The user is added locally first, so AllUserString, sent further down with the
            // refresh, is read after that step.
            clan->AddLocalUser(nick);
            PasteChatLine("your message will be sent as a notification");
            if (NotificationController* inbox = NotificationController::Instance())
                inbox->SendNotification(nick, StaticIdentifiers::NotificationNotAcceptClanInvitation,
                                        "Clan " + clan->ClanNameString + " accepted your request to join");
            PlayMenuRefusal();
            if (RequestController* requests = RequestController::Instance()) requests->SendRefreshClan(clan->AllUserString);
        } else if (StartsWith(reply, "YES")) {
            PasteChatLine("this player is already a member of the Clan");
        } else if (StartsWith(reply, "TIME")) {
            PasteChatLine("You cannot accept this user to your clan now, because he just left another one. Please try again "
                  "later.");
        }
    });
}

// The reason says which action waits for the answer: 1 the player joins a clan, 2 the player sends
// an invitation, 3 a request to join is accepted from the inbox, 4 an invitation is accepted from
// the inbox. The check on the range lets the switch below treat its default as 4.
void BackEndManager::CheckIfUserIsFreeForClan(const std::string& nick, int reason) {
    if (reason < 1 || reason > 4) {
        LogError("Inccorect reason");
        return;
    }
    StartRoutine(PostCheckIsUserFreeForClan(nick, reason));
}

engine::Routine BackEndManager::PostCheckIsUserFreeForClan(std::string nick, int reason) {
    // Lowered before the request and raised as the last step of both handlers, so code that waits
    // for it sees the action already started or the refusal already shown.
    IsCompletedUserFreeForClan = false;
    PostParams p = NickFields();
    p.Add("user", StringUtils::Trim(nick));
    p.Add("ver", kVersion);
    // Static, so the handler can use the texts after this function has returned without capturing
    // them.
    static const std::string kWaitToJoin = "It will take some time before you can join another clan. Please try again later.";
    static const std::string kWaitToAccept =
        "You cannot accept this user to your clan now, because he just left another one. Please try again later.";
    return Exchange(
        "IsUserFreeForClan.php", p,
        [this, nick, reason](const std::string& reply, const std::string&) {
            ClanManager* clan = ClanManager::Instance();
            NotificationController* inbox = NotificationController::Instance();
            // With reason 1 the player may have no clan, so the refusal goes to the view for
            // players without one and not through PasteChatLine.
            auto noClanLine = [clan](const std::string& text) {
                if (clan) clan->AddSystemMessagesWithoutClan(text, kSystemColour, 0, 0, 0);
            };
            if (reply == "YES") {
                switch (reason) {
                case 1:
                    if (clan) clan->JoinToClanCorrect();
                    break;
                case 2:
                    if (clan) clan->SendCorrectClanInvitation(StringUtils::Trim(nick));
                    break;
                case 3:
                    if (inbox) inbox->AcceptNotificationSendClanRequest();
                    break;
                default:
                    if (inbox) inbox->AcceptNotificationClanInvitation();
                    break;
                }
            } else if (reply == "NO") {
                // Reasons 1 and 4 are about the player, 2 and 3 about somebody else, and the
                // wording follows that split.
                if (reason == 1)
                    noClanLine("you are already a member of the Clan");
                else
                    PasteChatLine(reason == 4 ? "you are already a member of the Clan"
                                      : "this player is already a member of the Clan");
            } else if (reason == 1 && reply == "TIME") {
                noClanLine(kWaitToJoin);
            } else {
                // Any answer that is not "YES" or "NO" ends up as a wait, unknown ones included;
                // with reason 1 only an exact "TIME" takes the branch above. No action is started
                // here.
                PasteChatLine(reason == 1 || reason == 4 ? kWaitToJoin : kWaitToAccept);
            }
            IsCompletedUserFreeForClan = true;
        },
        [this](const std::string& error) {
            LogError("IsUserFreeForClan error:" + error);
            IsCompletedUserFreeForClan = true;
        });
}

// ---- clan and war chat

void BackEndManager::GetClanChatMessage() { StartRoutine(PostGetClanChatMessages()); }

engine::Routine BackEndManager::PostGetClanChatMessages() {
    ClanManager* clan = ClanManager::Instance();
    PostParams p = NickFields();
    p.Add("ver", kVersion);
    // Asks for the latest messages by number, as many as the clan view keeps, or 50 without a
    // ClanManager. PostGetNewClanChatMessages asks the same script by the last message known.
    p.Add("number", std::to_string(clan ? clan->ClanMessageCount : 50));
    p.Add("clanname", OwnClanName());
    return Exchange("GetLastClanChat.php", p, [](const std::string& reply, const std::string&) {
        if (ClanManager* clan = ClanManager::Instance()) clan->GetMessagesFromBackend(reply);
    });
}

void BackEndManager::GetNewClanChatMessage(std::int32_t lastMessage) {
    // Doorbells during a fetch ask for one more after it, never for one each.
    if (clanChatFetching_) {
        clanChatFetchAgain_ = true;
        return;
    }
    // While this is up, further calls leave only a mark and their lastMessage is dropped. Three
    // calls in a row give one request now and one follow-up, whose starting point the ClanManager
    // chooses afresh.
    clanChatFetching_ = true;
    StartRoutine(PostGetNewClanChatMessages(lastMessage));
}

void BackEndManager::ClanChatFetched() {
    // Lowered before the follow-up is asked for; otherwise a fetch started from GetNewClanMessages
    // would find itself refused and only set the mark again.
    clanChatFetching_ = false;
    if (!clanChatFetchAgain_) return;
    clanChatFetchAgain_ = false;
    if (ClanManager* clan = ClanManager::Instance()) clan->GetNewClanMessages();
}

engine::Routine BackEndManager::PostGetNewClanChatMessages(std::int32_t lastMessage) {
    PostParams p = NickFields();
    p.Add("ver", kVersion);
    p.Add("lastmessage", std::to_string(lastMessage));
    p.Add("clanname", OwnClanName());
    return Exchange(
        "GetLastClanChat.php", p,
        [this](const std::string& reply, const std::string& raw) {
            Log("Result: " + raw);
            // The messages are handed over before ClanChatFetched, so a follow-up is asked for
            // with these already delivered.
            if (ClanManager* clan = ClanManager::Instance()) clan->GetMessagesFromBackend(reply);
            ClanChatFetched();
        },
        [this](const std::string& error) {
            LogError("GetLastClanChat.php error:" + error);
            // A failed fetch has to release the latch too, or no new clan messages would be
            // fetched again.
            ClanChatFetched();
        });
}

void BackEndManager::GetNewClanWarChatMessage(std::int32_t lastMessage) {
    StartRoutine(PostGetNewClanWarChatMessages(lastMessage));
}

// War chat has no latch: each call sends its own request, so two calls close together may bring
// the same messages twice.
engine::Routine BackEndManager::PostGetNewClanWarChatMessages(std::int32_t lastMessage) {
    PostParams p = NickFields();
    p.Add("ver", kVersion);
    p.Add("lastmessage", std::to_string(lastMessage));
    p.Add("clanname", OwnClanName());
    return Exchange("GetLastClanWarChat.php", p, [this](const std::string& reply, const std::string& raw) {
        Log("Result: " + raw);
        if (ClanManager* clan = ClanManager::Instance()) clan->PasteNewClanWarMessagesFromBackend(reply);
    });
}

void BackEndManager::SendClanChatMessage(const std::string& message) { StartRoutine(PostSendClanChatMessages(message)); }

engine::Routine BackEndManager::PostSendClanChatMessages(std::string message) {
    PostParams p = NickFields();
    p.Add("ver", kVersion);
    p.Add("text", message);
    p.Add("clanname", OwnClanName());
    // Nick and message are joined before the request goes out, so the live message carries the
    // nick that was valid when it was sent.
    const std::string rung = StoredNick() + kFieldSeparator + message;
    return Exchange("AddClanChat.php", p, [this, rung](const std::string& reply, const std::string& raw) {
        Log("Result: " + raw);
        // The message is stored first and passed on live only after an exact "OK", so the others
        // are not shown a line that the server refused.
        if (reply != "OK") return;
        if (ChatManager* chat = ChatManager::Instance()) chat->RPC_SendClanMessage(rung);
    });
}

void BackEndManager::SendClanWarChatMessage(const std::string& message) {
    StartRoutine(PostSendClanWarChatMessages(message));
}

// Takes the same path as the clan chat, with its own script and its own remote call, so the two
// chats stay apart.
engine::Routine BackEndManager::PostSendClanWarChatMessages(std::string message) {
    PostParams p = NickFields();
    p.Add("ver", kVersion);
    p.Add("text", message);
    p.Add("clanname", OwnClanName());
    const std::string rung = StoredNick() + kFieldSeparator + message;
    return Exchange("AddClanWarChat.php", p, [this, rung](const std::string& reply, const std::string& raw) {
        Log("Result: " + raw);
        if (reply != "OK") return;
        if (ChatManager* chat = ChatManager::Instance()) chat->RPC_SendBrigadeBattleMessage(rung);
    });
}

// ---- brigade wars

void BackEndManager::AddClanWar(const std::string& invitedClanName, const std::string& invitedClanTag) {
    StartRoutine(PostAddClanWar(invitedClanName, invitedClanTag));
}

engine::Routine BackEndManager::PostAddClanWar(std::string invitedClanName, std::string invitedClanTag) {
    PostParams p = NickFields();
    p.Add("challengerClanTag", OwnClanTag());
    p.Add("invitedClanTag", StringUtils::Trim(invitedClanTag));
    // Any era other than the modern one is sent as "WW2".
    p.Add("era", AppManager::era() == EnumEra::modernEra ? "Modern" : "WW2");
    p.Add("time", LocalNowText());
    p.Add("ver", kVersion);
    return Exchange(
        "AddClanWar.php", p,
        [invitedClanName](const std::string& reply, const std::string&) {
            if (reply == "The same clans") {
                PasteChatLine("cannot attack own Clan");
                PlayMenuRefusal();
                return;
            }
            if (reply == "Invited clans not ready") {
                PasteChatLine("clan unavailable for battle");
                PlayMenuRefusal();
                return;
            }
            // An account error or a refusal is no schedule: announcing it would tell both clans of a
            // war that was never made.
            if (reply.find("War Date:") == std::string::npos) {
                HVDebug::LogWarning("AddClanWar.php answered without a war date: " + reply);
                return;
            }
            std::string schedule = reply;
            // The label becomes the clan separator, so in the notices the date stands behind a
            // separator: "War Date:12:30" turns into the separator followed by "12:30". Code that
            // reads these notices can cut the date off there.
            ReplaceAll(schedule, "War Date:", kClanSeparator);
            schedule = StringUtils::Trim(schedule);
            const std::string ownClan = StringUtils::Trim(OwnClanName());
            // Two notices go out, one to the player's own clan and one to the invited clan. The
            // last argument names the clan that gets it, trimmed because the stored names may
            // carry spaces.
            if (ClanManager* clan = ClanManager::Instance()) {
                clan->SendNotificationAllClanUsersWithoutPrivileges(
                    StaticIdentifiers::NotificationDeclareBattle,
                    "You declared war on  " + invitedClanName + " and the battle is scheduled for " + schedule, ownClan);
                clan->SendNotificationAllClanUsersWithoutPrivileges(
                    StaticIdentifiers::NotificationDeclareBattle,
                    "Clan " + ownClan + " declared war on you and the battle is scheduled for " + schedule,
                    StringUtils::Trim(invitedClanName));
            }
            RequestController::PasteSystemMessage("the war has been declared!", "#00ff00ff");
        },
        [this](const std::string& error) { Log(StringUtils::Trim(error)); });
}

void BackEndManager::GetClanWar() {
    // Doorbells during a fetch ask for one more after it, never for one each.
    if (clanWarFetching_) {
        clanWarFetchAgain_ = true;
        return;
    }
    // Comes after the latch but before the test for a clan member, so the server time is asked for
    // even if no war list follows.
    GetServerTime();
    ClanManager* clan = ClanManager::Instance();
    if (!clan || !clan->MyUser) return;
    // Raised only after the checks above; raised earlier, a return for want of a user would leave
    // it up with no request to lower it.
    clanWarFetching_ = true;
    StartRoutine(PostGetClanWar());
}

void BackEndManager::ClanWarFetched() {
    // The latch must be down before GetClanWar is called again, or that call would only set the
    // mark. GetClanWar also tests the user anew, so no request follows if the player has left the
    // clan.
    clanWarFetching_ = false;
    if (!clanWarFetchAgain_) return;
    clanWarFetchAgain_ = false;
    GetClanWar();
}

engine::Routine BackEndManager::PostGetClanWar() {
    PostParams p = NickFields();
    p.Add("clanTag", OwnClanTag());
    p.Add("ver", kVersion);
    return Exchange(
        "GetClanWar.php", p,
        [this](const std::string& reply, const std::string&) {
            Log(reply);
            if (BrigadeBattlesController* wars = BrigadeBattlesController::Instatce()) wars->SetupWars(reply);
            ClanWarFetched();
        },
        [this](const std::string& error) {
            Log(StringUtils::Trim(error));
            ClanWarFetched();
        });
}

// Refused calls do not move the time, so repeated taps can't push the next check further away. A
// check let through at 100 seconds blocks the next until 120; exactly 120 passes. The room plays
// no part: another room has to wait as well.
void BackEndManager::ControlClanBattleWar(const std::string& roomName) {
    const float now = engine::Time::TimeSinceStart();
    // The first check of the run needs no earlier one to wait for.
    if (hasControlledBattleTime && nextTimeControllBattleTime + kWarEntrySeconds > now) return;
    // Needed because the time alone can't tell a first call: starting from 0, a first check 5
    // seconds into the program would be refused, as 0 + 20 is above 5.
    hasControlledBattleTime = true;
    nextTimeControllBattleTime = now;
    StartRoutine(PostControlClanBattleWar(roomName));
}

engine::Routine BackEndManager::PostControlClanBattleWar(std::string roomName) {
    // Read once, so the plain nick and its cipher in the same request belong to the same name.
    const std::string nick = StoredNick();
    PostParams p;
    p.Add("nick", nick);
    p.Add("ver", kVersion);
    p.Add("nickcr", NickCipher(nick));
    p.Add("roomName", roomName);
    return Exchange("ControlClanBattleWar.php", p, [](const std::string& reply, const std::string&) {
        // Only an exact "OK" leads into the battle. Any other answer takes the player to the
        // brigade-battle tab, while a failed request does neither.
        if (reply == "OK") {
            if (BrigadeBattlesController* wars = BrigadeBattlesController::Instatce()) wars->GoToWar();
        } else if (ChatPanelController* panel = ChatPanelController::Instatce()) {
            panel->OnClickBrigadeBattle();
        }
    });
}

void BackEndManager::UploadClanWarResult(const std::string& roomName, const std::string& result,
                                         const std::string& kills, const std::string& damage, std::int32_t teamId) {
    // The four parts are joined and at once split again as a test. A field separator inside kills,
    // for example, gives five parts, and damage would then be read from the wrong place. The team
    // is a number and travels separately.
    const std::string info =
        roomName + kFieldSeparator + result + kFieldSeparator + kills + kFieldSeparator + damage;
    if (!SplitExactly(info, kFieldSeparator, 4)) {
        LogError("UploadClanWarResult: a part carries the field separator, nothing sent: " + info);
        return;
    }
    StartRoutine(PostAddClanResult(info, teamId));
}

engine::Routine BackEndManager::PostAddClanResult(std::string info, std::int32_t teamId) {
    Log("upload clan war result: " + info);
    std::vector<std::string> parts = StringUtils::Split(info, kFieldSeparator);
    // PostAddClanResult reads the parts by position, so it tests the count itself and returns an
    // empty routine when it is wrong.
    if (parts.size() != 4) return {};
    PostParams p = NickFields();
    // The tag comes from the match and not from the ClanManager as in the other war requests, so
    // the result counts for the clan under which the player fought.
    p.Add("clanTag", StringUtils::Trim(TeamPlay::ClanTag()));
    p.Add("ver", kVersion);
    p.Add("room", parts[0]);
    p.Add("result", parts[1]);
    p.Add("kill", parts[2]);
    p.Add("damage", parts[3]);
    p.Add("teamid", std::to_string(teamId));
    return Exchange(
        "UploadClanWarResult.php", p, [this](const std::string&, const std::string& raw) { Log(raw); },
        [this](const std::string& error) { Log(StringUtils::Trim(error)); });
}

// Nothing is requested until the clan data holds the player's own user.
void BackEndManager::GetClanStatistics() {
    ClanManager* clan = ClanManager::Instance();
    if (clan && clan->MyUser) StartRoutine(PostGetClanStatistics());
}

engine::Routine BackEndManager::PostGetClanStatistics() {
    const std::string tag = OwnClanTag();
    Log("Nick: " + StoredNick() + ", clanTag: " + tag);
    PostParams p = NickFields();
    p.Add("clanTag", tag);
    p.Add("ver", kVersion);
    return Exchange(
        "GetClanStatistic.php", p,
        [this](const std::string& reply, const std::string&) {
            Log(reply);
            static const char* const kLabels[] = {"Vítězství: ", "Remízy: ",        "Kontumace: ",        "Prohry: ",
                                                  "Zničené tanky: ", "Damage: ", "Zkušenostní body: "};
            std::vector<std::string> fields = StringUtils::Split(reply, kFieldSeparator);
            std::string text;
            // This labelled text goes to the log alone; the panel gets the unchanged reply. The
            // bound is the number of labels, and a reply with fewer than seven fields leaves the
            // rest blank.
            for (std::size_t i = 0; i < 7; ++i) text += kLabels[i] + (i < fields.size() ? fields[i] : "") + "\n";
            BrigadeStatistics* panel = BrigadeStatistics::Instatce();
            if (BrigadeStats* stats = panel ? panel->brigade_stats.Get() : nullptr) stats->SetStatistics(reply);
            Log(text);
        },
        [this](const std::string& error) { Log(StringUtils::Trim(error)); });
}

// Asks HasClan and not for the user's record, unlike GetClanStatistics, since the board needs just
// the tag.
void BackEndManager::GetBrigadeLeaderBoard() {
    ClanManager* clan = ClanManager::Instance();
    if (clan && clan->HasClan()) StartRoutine(PostGetClanLeaderBoard());
}

engine::Routine BackEndManager::PostGetClanLeaderBoard() {
    PostParams p = NickFields();
    p.Add("clanTag", OwnClanTag());
    p.Add("ver", kVersion);
    return Exchange(
        "GetClanLadderBoard.php", p,
        [](const std::string& reply, const std::string&) {
            std::vector<std::string> pieces = StringUtils::Split(reply, kFieldSeparator);
            // An answer in one piece has no field separator, so it is an error text or empty; the
            // board then keeps what it shows.
            if (pieces.size() <= 1) return;
            BrigadeStatistics* panel = BrigadeStatistics::Instatce();
            if (!panel) return;
            // The board gets the whole reply, while the arrows need only its first field. The two
            // panels are tested separately, so one can be updated without the other.
            if (BrigadeleaderBoard* board = panel->brigade_leaderboard.Get()) board->PasteLeaderboard(reply);
            if (BrigadeInfo* info = panel->brigadeInfo.Get()) info->SetArrows(pieces[0]);
        },
        [this](const std::string& error) { Log(StringUtils::Trim(error)); });
}

} // namespace zv
