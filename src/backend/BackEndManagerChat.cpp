// What chat and the user lists ask of the server: chat lines, which travel through the server and are
// only rung to the receivers once it has stored them; the notification inbox; the finder, the stored
// friend list and blacklist and the busy states; the relayed brigade-war rosters; the moderator's bans.

#include "backend/BackEndManager.h"

#include <charconv>

#include "backend/BackEndManagerInternal.h"
#include "chat/BadWords.h"
#include "chat/BanManagerController.h"
#include "chat/ChatManager.h"
#include "chat/ChatMessage.h"
#include "chat/ChatPanelController.h"
#include "chat/NotificationController.h"
#include "chat/PlatoonController.h"
#include "chat/PublicMessages.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/ClanManager.h"
#include "community/UserInfo.h"
#include "community/UserList.h"
#include "community/UserListController.h"
#include "community/UserRelations.h"
#include "core/ConvertUtils.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "core/Utf16.h"
#include "engine/Time.h"
#include "menu/MenuManager.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/Encryptor.h"

namespace zv {

using namespace backend_detail;

namespace {

// Separates the fields inside one record, such as sender, text and id of a private message.
const std::string kFieldSeparator = StaticIdentifiers::LOGIN_CONTENT_SEPARATOR;
// Ends a record in a list of private messages, and inside an invitation text sets the network
// version apart.
const std::string kRecordSeparator = StaticIdentifiers::PLATOON_SEPARATOR;



// A whole decimal number in 32 signed bits, nothing around it.
std::optional<std::int32_t> WholeId(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that does not fit and reports values out of range.
    // "12a" therefore fails because its end is not reached, "2147483648" because it exceeds 32
    // bits, while "-5" is accepted.
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

// The id under which the server stored a relayed message: digits only.
bool IsStoredMessageId(const std::string& text) {
    // The empty text needs its own test, as the loop below would let it pass.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The three fields of one private chat record (sender, text, id). The sender and the text are
// needed; the id may be missing. More fields mean the text carried a separator, which cannot be
// told apart from the id: such a record is refused.
struct PrivateRecord {
    // Not empty in a record returned by ReadPrivateRecord; the text may be.
    std::string sender;
    std::string text;
    // Kept as text and empty when the record had two fields; the caller turns it into a number
    // with WholeId.
    std::string id;
};
std::optional<PrivateRecord> ReadPrivateRecord(const std::string& record) {
    std::vector<std::string> fields = StringUtils::Split(record, kFieldSeparator);
    // Two or three fields pass, and the first must name a sender. A message whose own text
    // contains the separator gives four fields and is refused whole, since its parts cannot be
    // assigned reliably.
    if (fields.size() < 2 || fields.size() > 3 || fields[0].empty()) return std::nullopt;
    return PrivateRecord{fields[0], fields[1], fields.size() == 3 ? fields[2] : ""};
}

} // namespace

// ---- chat lines

void BackEndManager::SendPublicMessage(const std::string& chatText) { StartRoutine(PostSendPublicMessage(chatText)); }

// The line arrives as sender, separator, text. Only the text is sent on, because the server learns
// the sender from the nick fields.
engine::Routine BackEndManager::PostSendPublicMessage(std::string chatText) {
    const std::string nick = StoredNick();
    // The first separator ends the sender part; further ones belong to the text and are kept.
    std::size_t at = chatText.find(kFieldSeparator);
    if (nick.empty() || at == std::string::npos) {
        Log(nick.empty() ? "AddGlobalChat.php: no nick stored, nothing sent"
                         : "AddGlobalChat.php: the line has no sender part, nothing sent");
        // An empty routine: there is nothing to wait for. This is a plain function without
        // co_await, so the checks run as soon as it is called and not when the routine is resumed.
        return {};
    }
    // Skips the whole separator, which may be longer than one character. With a three-character
    // separator after "Ann", the text starts at 3 + 3 = 6.
    const std::string text = chatText.substr(at + kFieldSeparator.size());
    Log("MESSAGE SENT ON BACKEND: <color=#0000ff>" + text + "</color>");
    PostParams p = NickFields();
    p.Add("text", text);
    p.Add("ver", kVersion);
    // The text is captured by copy, because this function has long returned when the reply
    // arrives.
    return Exchange("AddGlobalChat.php", p, [text](const std::string& reply, const std::string&) {
        // The other players are told only once the line is stored; a refused line is not shown to
        // anyone through this path.
        if (reply != "OK") return;
        if (ChatManager* chat = ChatManager::Instance()) chat->RPC_SendAllChatMessage(text);
    });
}

void BackEndManager::RecievePublicMessage(int count) { StartRoutine(PostRecievePublicMessage(count)); }

namespace {
// The buffer may ask again once its fetch has an answer, whatever it was.
void PublicFetchFinished() {
    // Called on each way out of the two public fetches, including the one where no nick is stored.
    // A path that missed it would leave the buffer waiting and stop further fetches.
    if (PublicMessages* messages = PublicMessages::Instance()) messages->FetchFinished();
}
} // namespace

// The whole list is always asked for, whatever count the caller gave.
engine::Routine BackEndManager::PostRecievePublicMessage(int) {
    const std::string nick = StoredNick();
    // Nothing is sent without a nick, yet the buffer still has to hear that its fetch is over.
    if (nick.empty()) {
        PublicFetchFinished();
        return {};
    }
    PostParams p = NickFields();
    const std::string number = std::to_string(StaticIdentifiers::MaxMessages);
    p.Add("number", number);
    p.Add("ver", kVersion);
    return Exchange(
        "GetNewGlobalChatMessage.php", p,
        [this, number](const std::string& reply, const std::string& raw) {
            // An empty reply is no error, merely no messages: nothing is pasted, but the fetch is
            // still reported as finished below.
            if (!reply.empty()) {
                Log("GetNewGlobalChatMessage.php text:" + raw + " number:" + number);
                // The buffer gets the raw text and does its own splitting; the reply is used here
                // only to tell whether there is anything.
                if (PublicMessages* messages = PublicMessages::Instance()) messages->PasteMessagesFromBackend(raw);
            }
            // Comes after the paste, so that a fetch started from here on sees the messages
            // already taken in.
            PublicFetchFinished();
        },
        [this](const std::string& error) {
            LogError("GetNewGlobalChatMessage.php error:" + error);
            PublicFetchFinished();
        });
}

// Asks for what came after a known message id, whereas RecievePublicMessage asks for a fixed
// number of messages. Both use the same endpoint, which sees the difference from "lastmessage" or
// "number".
void BackEndManager::RecieveNewPublicMessage(std::int32_t lastMessage) {
    StartRoutine(PostRecieveNewPublicMessage(lastMessage));
}

engine::Routine BackEndManager::PostRecieveNewPublicMessage(std::int32_t lastMessage) {
    const std::string nick = StoredNick();
    if (nick.empty()) {
        PublicFetchFinished();
        return {};
    }
    PostParams p = NickFields();
    p.Add("lastmessage", std::to_string(lastMessage));
    p.Add("ver", kVersion);
    return Exchange(
        "GetNewGlobalChatMessage.php", p,
        [this, lastMessage](const std::string& reply, const std::string& raw) {
            if (!reply.empty()) {
                Log("GetNewGlobalChatMessage.php text:" + raw + " last message:" + std::to_string(lastMessage));
                // Goes to the method for additional messages, not to the one that takes the whole
                // list.
                if (PublicMessages* messages = PublicMessages::Instance()) messages->PasteNewMessagesFromBackend(raw);
            }
            PublicFetchFinished();
        },
        [this](const std::string& error) {
            LogError("GetNewGlobalChatMessage.php error:" + error);
            // A failed fetch counts as finished too, so the buffer can try again later.
            PublicFetchFinished();
        });
}

void BackEndManager::SendPrivateMessage(const std::string& chatText, const std::string& toUser) {
    StartRoutine(PostSendPrivateMessage(chatText, toUser));
}

engine::Routine BackEndManager::PostSendPrivateMessage(std::string chatText, std::string toUser) {
    const std::string nick = StoredNick();
    // Without a stored nick there is no sender to sign as, so the message is dropped without a
    // request.
    if (nick.empty()) return {};
    PostParams p;
    p.Add("nick", nick);
    p.Add("tonick", toUser);
    p.Add("nickcr", NickCipher(nick));
    p.Add("text", chatText);
    p.Add("ver", kVersion);
    // Sender, receiver and text in the order that PostRecievePrivateMessage also uses when it
    // hands a fetched message to RequestController. Changing one means changing the other.
    const std::string rung = nick + kFieldSeparator + toUser + kFieldSeparator + chatText;
    return Exchange("AddPrivateChat.php", p, [rung](const std::string& reply, const std::string&) {
        if (reply != "OK") return;
        if (ChatManager* chat = ChatManager::Instance()) chat->RPC_SendPrivateMessage(rung);
    });
}

void BackEndManager::RecievePrivateMessage(std::int32_t lastMessage, const std::string& fromUser) {
    // An entry in this map means that a fetch from this sender is running; its value says whether
    // another one was asked for meanwhile. Two parallel fetches would start from the same last id
    // and deliver the same messages twice.
    auto pending = privateFetchAgain_.find(fromUser);
    if (pending != privateFetchAgain_.end()) {
        // However many rings come in during the fetch, they lead to one more round, which picks up
        // all that was stored by then.
        pending->second = true;
        return;
    }
    // Entered before the routine starts, so that a ring arriving right after it already finds the
    // fetch marked as running.
    privateFetchAgain_[fromUser] = false;
    StartRoutine(PostPrivateFetches(lastMessage, fromUser));
}

// Repeats the fetch for one sender as long as rings arrived during the last round, then removes
// the sender's entry.
engine::Routine BackEndManager::PostPrivateFetches(std::int32_t lastMessage, std::string fromUser) {
    for (;;) {
        // Waits for the inner routine to end before looking at the mark, so that rounds for one
        // sender do not overlap.
        co_await StartRoutine(PostRecievePrivateMessage(lastMessage, fromUser));
        // Looked up anew in each round, as an iterator held across the wait could have become
        // invalid through changes to the map.
        auto pending = privateFetchAgain_.find(fromUser);
        if (pending == privateFetchAgain_.end() || !pending->second) break;
        // Reset before the next round begins; a ring during that round sets it again and is not
        // lost.
        pending->second = false;
        // The next round starts from the highest id read so far, not from the one the caller gave,
        // or it would fetch the same messages again.
        lastMessage = ChatManager::lastPrivateMessage();
    }
    // Without this the sender would count as being fetched for good, and later rings would merely
    // set the mark.
    privateFetchAgain_.erase(fromUser);
}

engine::Routine BackEndManager::PostRecievePrivateMessage(std::int32_t lastMessage, std::string fromUser) {
    const std::string nick = StoredNick();
    if (nick.empty()) return {};
    PostParams p = NickFields();
    p.Add("fromuser", fromUser);
    p.Add("lastmessage", std::to_string(lastMessage));
    p.Add("ver", kVersion);
    // The own nick is captured as it was when the request was built, so the messages are filed
    // under the player who asked for them even if the nick changes before the reply.
    return Exchange("GetPrivateChatMessage.php", p, [this, nick](const std::string& reply, const std::string& raw) {
        if (reply.empty()) return;
        Log("GetPrivateChatMessage.php: " + raw);
        // Every record ends with the record separator; what follows the last one is no record.
        std::vector<std::string> parts = StringUtils::Split(reply, kRecordSeparator);
        // Every complete record leaves at least two parts: itself and what follows its terminator.
        // A single part is a cut-off reply or an error text, and nothing in it is taken as a
        // message.
        if (parts.size() < 2) {
            LogError("GetPrivateChatMessage.php: no record terminator in the reply, nothing read");
            return;
        }
        RequestController* requests = RequestController::Instance();
        // Starts at the last but one part and runs down to the first. With three parts, i takes
        // the values 1 and 0, so part 2, the rest after the last terminator, is left out and the
        // records are handled from the end of the reply to its start.
        for (std::size_t i = parts.size() - 1; i-- > 0;) {
            std::optional<PrivateRecord> record = ReadPrivateRecord(parts[i]);
            if (!record) {
                LogError("GetPrivateChatMessage.php: record skipped, not sender, text and id: " + parts[i]);
                // One unreadable record does not cost the player the others.
                continue;
            }
            // The message is delivered before its id is examined, so a missing or malformed id is
            // logged but does not hide the text.
            if (requests) requests->RecievePrivateMessage(record->sender + kFieldSeparator + nick + kFieldSeparator +
                                                          record->text);
            std::optional<std::int32_t> id = WholeId(record->id);
            if (!id) LogError("Private message id is not a whole 32-bit number  " + record->id);
            // The stored id only moves up here. Records are read from the back, so with ids 43,
            // 42, 41 the first sets 43 and the rest leave it; simply assigning would end at 41 and
            // fetch two messages again.
            if (id.value_or(0) > ChatManager::lastPrivateMessage()) ChatManager::lastPrivateMessage(*id);
        }
    });
}

void BackEndManager::SendPlatoonChatMessage(const std::string& message, const std::string& targetPlayer) {
    StartRoutine(PostSendPlatoonChatMessages(message, targetPlayer));
}

// Stores one line for one platoon member; a message for several members needs one call for each.
// The member is rung only after the server's "OK".
engine::Routine BackEndManager::PostSendPlatoonChatMessages(std::string message, std::string targetPlayer) {
    PostParams p = NickFields();
    p.Add("ver", kVersion);
    p.Add("text", message);
    p.Add("tonick", targetPlayer);
    return Exchange("AddPlatoonChat.php", p,
                    [this, message, targetPlayer](const std::string& reply, const std::string& raw) {
                        Log("Result: " + raw);
                        if (reply != "OK") return;
                        if (ChatManager* chat = ChatManager::Instance()) chat->RPC_SendPlatoonMessage(message, targetPlayer);
                    });
}

void BackEndManager::GetPlatoonChatMessage(const std::string& fromUser) {
    // The stored name doubles as the busy mark: empty means that no platoon fetch is running. A
    // second ring from the same player during the fetch is remembered as one more round.
    if (!platoonFetchFrom_.empty()) {
        if (platoonFetchFrom_ == fromUser) platoonFetchAgain_ = true;
        return;
    }
    platoonFetchFrom_ = fromUser;
    StartRoutine(PostGetPlatoonChatMessages(fromUser));
}

// Closes a fetch and, if the same player rang meanwhile, starts the next one. Both the reply and
// the error handler end here.
void BackEndManager::PlatoonChatFetched(const std::string& fromUser) {
    // Has to be cleared first: GetPlatoonChatMessage below would otherwise take the finished fetch
    // for a running one and return.
    platoonFetchFrom_.clear();
    if (!platoonFetchAgain_) return;
    // Reset before the new fetch, or each round would start another without end.
    platoonFetchAgain_ = false;
    GetPlatoonChatMessage(fromUser);
}

engine::Routine BackEndManager::PostGetPlatoonChatMessages(std::string fromUser) {
    PostParams p = NickFields();
    p.Add("ver", kVersion);
    p.Add("fromnick", fromUser);
    return Exchange(
        "GetPlatoonChatMessage.php", p,
        [this, fromUser](const std::string& reply, const std::string& raw) {
            Log("Result: " + raw);
            // The reply is one line: breaks in it would pose as further lines.
            std::string line = reply;
            for (char& c : line)
                if (c == '\n' || c == '\r') c = ' ';
            if (!line.empty())
                if (PlatoonController* platoon = PlatoonController::Instance())
                    platoon->AddMessage(ChatMessage(fromUser, line));
            // Called for an empty reply as well. If it were missed, the name would stay set and no
            // further platoon line could be fetched.
            PlatoonChatFetched(fromUser);
        },
        [this, fromUser](const std::string& error) {
            LogError("GetPlatoonChatMessage.php error:" + error);
            PlatoonChatFetched(fromUser);
        });
}

// ---- the player finder

void BackEndManager::FindUser(const std::string& searchText) {
    // Counts UTF-16 units, not bytes, so the limit is the same for other scripts: "ab" and two
    // Cyrillic letters, four bytes in UTF-8, are both refused, while three letters are searched.
    if (Utf16::Length(searchText) <= 2) return;
    StartRoutine(PostFindUser(searchText));
}

// The list on the chat panel now in front, or null when no chat panel exists. Callers ask at the
// moment they need it, since the player may switch panels at any time.
UserListController* BackEndManager::GetActualUserListController() {
    ChatPanelController* panel = ChatPanelController::Instatce();
    return panel ? panel->GetActualChatPanel() : nullptr;
}

engine::Routine BackEndManager::PostFindUser(std::string searchText) {
    const std::string nick = StoredNick();
    if (nick.empty()) return {};
    PostParams p = NickFields();
    p.Add("findNick", searchText);
    p.Add("ver", kVersion);
    return Exchange("FindUser.php", p, [](const std::string& reply, const std::string&) {
        // The server answers an unknown player with an empty text, which the user sees as a chat
        // line and a refusal sound.
        if (reply.empty()) {
            PasteChatLine("player not found");
            PlayMenuRefusal();
            return;
        }
        // The result goes to the list in front when the reply arrives, which need not be the one
        // the search was started from.
        if (UserListController* list = GetActualUserListController()) list->PasteSearchedUsers(reply);
    });
}

// ---- the notification inbox

void BackEndManager::SendNotification(const std::string& nick, const std::string& messageCode,
                                      const std::string& message) {
    StartRoutine(PostSendNotification(nick, messageCode, message));
}

// The nick passed in is the addressee and travels as "nickto"; the sender is described by the
// shared nick fields.
engine::Routine BackEndManager::PostSendNotification(std::string nick, std::string messageCode, std::string message) {
    PostParams p = NickFields();
    p.Add("nickto", nick);
    p.Add("msgId", messageCode);
    p.Add("msg", message);
    p.Add("ver", kVersion);
    return Exchange("PostUserMessage.php", p, [this, nick, messageCode, message](const std::string& reply,
                                                                                 const std::string& raw) {
        Log("PostUserMessage.php :" + raw);
        // Only a stored notice may be acted on: the addressee would otherwise be rung for nothing.
        if (reply != "OK") {
            LogError("PostUserMessage.php: the notice was not stored: " + reply);
            return;
        }
        // What follows depends on the kind of notice. Clan requests and invitations ring the
        // addressee, an answer to a request is carried out locally, and other codes are just
        // stored.
        if (messageCode == StaticIdentifiers::NotificationSendClanRequest) {
            if (ChatManager* chat = ChatManager::Instance()) chat->RPC_SelectFunction("SendClanRequest", nick, message);
        } else if (messageCode == StaticIdentifiers::NotificationNotAcceptClanInvitation) {
            ClanManager* clan = ClanManager::Instance();
            RequestController* requests = RequestController::Instance();
            if (!clan || !requests) return;
            // One code serves both answers, so the wording decides. It has to match what the
            // sender of the notice composed, letter for letter: for clan "Wolves", "Clan Wolves
            // accepted your request to join" accepts the player, and a text with another name or
            // wording does neither.
            if (message == "Clan " + clan->ClanNameString + " did not accept your request to join")
                requests->RejectUserClanRequest(nick);
            else if (message == "Clan " + clan->ClanNameString + " accepted your request to join")
                requests->AcceptUserClanRequest(nick);
        } else if (messageCode == StaticIdentifiers::NotificationClanInvitation) {
            if (ChatManager* chat = ChatManager::Instance()) chat->RPC_SelectFunction("SendClanInvitation", nick, message);
        }
    });
}

void BackEndManager::GetNotifications() {
    // One inbox fetch at a time. Calls made while it runs are merged into a single repeat, since
    // the reply on its way may have been put together before the newest notice was stored.
    if (inboxFetching_) {
        inboxFetchAgain_ = true;
        return;
    }
    // Set before the routine starts, so that a call made in between is already merged.
    inboxFetching_ = true;
    StartRoutine(PostGetNotifications());
}

// Ends a fetch and starts the remembered repeat. The running mark must fall first, otherwise
// GetNotifications would just ask for another repeat and nothing would be sent.
void BackEndManager::NotificationsFetched() {
    inboxFetching_ = false;
    if (!inboxFetchAgain_) return;
    inboxFetchAgain_ = false;
    GetNotifications();
}

engine::Routine BackEndManager::PostGetNotifications() {
    PostParams p = NickFields();
    p.Add("ver", kVersion);
    return Exchange(
        "GetUserMessage.php", p,
        [this](const std::string& reply, const std::string&) {
            if (!reply.empty())
                if (NotificationController* inbox = NotificationController::Instance()) inbox->PasteNotifications(reply);
            // Needed on this path and in the error handler; a path without it would block the
            // inbox for the rest of the session.
            NotificationsFetched();
        },
        [this](const std::string& error) {
            LogError("GetUserMessage.php error:" + error);
            NotificationsFetched();
        });
}

void BackEndManager::GetCustomNotifications(const std::string& fromNick, const std::string& messageType) {
    StartRoutine(PostGetCustomNotifications(fromNick, messageType));
}

// Fetches one kind of notice from one player and turns it into a request the game can show.
// Private and platoon invitations are handled; other kinds are logged and left.
engine::Routine BackEndManager::PostGetCustomNotifications(std::string fromNick, std::string messageType) {
    const std::string nick = StoredNick();
    PostParams p = NickFields();
    p.Add("fromnick", fromNick);
    p.Add("messagetype", messageType);
    p.Add("ver", kVersion);
    return Exchange("GetCustomUserMessage.php", p, [this, nick, fromNick, messageType](const std::string& reply,
                                                                                       const std::string& raw) {
        if (reply.empty()) return;
        Log("GetCustomUserMessage.php :" + raw);
        RequestController* requests = RequestController::Instance();
        if (!requests) return;
        if (messageType == StaticIdentifiers::NotificationPrivateInvite) {
            // The request is built from the two names alone; the reply only had to be non-empty to
            // prove that the server holds such an invitation.
            requests->RecievePrivateRequest(fromNick + StaticIdentifiers::PRIVATE_SEPARATOR + nick);
        } else if (messageType == StaticIdentifiers::NotificationPlatoonInvite) {
            // The inbox record's text field carries the inviter's network version after a separator.
            std::vector<std::string> fields = StringUtils::Split(reply, kFieldSeparator);
            // The text is the fourth field, index 3. A shorter record gives an empty list, so it
            // falls into the same error branch as a text without a version.
            std::vector<std::string> text = fields.size() > 3 ? StringUtils::Split(fields[3], kRecordSeparator)
                                                               : std::vector<std::string>{};
            // Index 1 is read below, so two parts are needed: what stands before the separator and
            // the version behind it.
            if (text.size() < 2) {
                LogError("GetCustomUserMessage.php: the invitation carries no version: " + reply);
                return;
            }
            // Inviter, invited player and version, in this order and with the record separator,
            // unlike the private request above, which uses its own separator.
            requests->RecievePlatoonRequest(fromNick + kRecordSeparator + nick + kRecordSeparator + text[1]);
        }
    });
}

void BackEndManager::SetMessageAsVisible(const std::string& messageId) {
    StartRoutine(PostSetMessageAsVisible(messageId));
}
void BackEndManager::SetMessageAsRead(const std::string& messageId) { StartRoutine(PostSetMessageAsRead(messageId)); }
void BackEndManager::DeleteNotification(const std::string& messageId) {
    StartRoutine(PostDeleteNotification(messageId));
}

namespace {
// Common fields of the three requests that act on one inbox row. The signed nick goes along with
// the row's id, so the server can tell whose row is meant.
BackEndManager::PostParams InboxRowFields(const std::string& messageId) {
    const std::string nick = StoredNick();
    BackEndManager::PostParams p;
    p.Add("nick", nick);
    p.Add("nickcr", NickCipher(nick));
    p.Add("msgId", messageId);
    p.Add("ver", kVersion);
    return p;
}
} // namespace

engine::Routine BackEndManager::PostSetMessageAsVisible(std::string messageId) {
    // The empty handler means that the reply is not looked at: the local inbox is not changed by
    // this request or the two that follow.
    return Exchange("MessageIsViewed.php", InboxRowFields(messageId), {});
}
engine::Routine BackEndManager::PostSetMessageAsRead(std::string messageId) {
    return Exchange("MessageIsRead.php", InboxRowFields(messageId), {});
}
engine::Routine BackEndManager::PostDeleteNotification(std::string messageId) {
    return Exchange("DeleteUserMessage.php", InboxRowFields(messageId), {});
}

// ---- user lists and busy states

void BackEndManager::SaveUserList(const std::string& message) {
    // The text is the list type, "&&&", then the list itself. "2&&&abc" is sent as type "2" with
    // list "abc".
    std::vector<std::string> parts = StringUtils::Split(message, "&&&");
    // Without this test a text that lacks the mark would make parts[1] read past the end.
    if (parts.size() < 2) {
        LogError("SaveUserList: no list type in the text, nothing sent");
        return;
    }
    StartRoutine(PostSaveList(parts[0], parts[1]));
}

engine::Routine BackEndManager::PostSaveList(std::string listType, std::string list) {
    PostParams p = NickFields();
    p.Add("ult", listType);
    p.Add("ul", list);
    p.Add("ver", kVersion);
    return Exchange("SaveUserList.php", p, {});
}

void BackEndManager::UserIsBusy(const std::string& nick) { StartRoutine(PostIsuserBusy(nick)); }

engine::Routine BackEndManager::PostIsuserBusy(std::string nick) {
    ChatPanelController* panel = ChatPanelController::Instatce();
    // The answer does nothing but mark rows in a visible list, so with the panel closed the
    // request is spared.
    if (!panel || !panel->ShowNow()) return {};
    const std::string me = StoredNick();
    PostParams p;
    p.Add("nickf", nick);
    p.Add("nick", me);
    p.Add("nickcr", NickCipher(me));
    p.Add("ver", kVersion);
    return Exchange("GetLastActivity.php", p, [nick](const std::string& reply, const std::string&) {
        // Fetched again because the panel may have closed or switched to another list during the
        // request; the earlier pointer is not carried over.
        ChatPanelController* shown = ChatPanelController::Instatce();
        UserList* list = shown ? shown->GetActualListInActualPanel() : nullptr;
        if (!list) return;
        std::optional<DateTime> lastActivity = ConvertUtils::TryParseStoredDateTime(reply);
        // An unreadable time leaves the rows as they are, instead of showing the player as offline
        // on no evidence.
        if (!lastActivity) {
            HVDebug::Log(nick + " (error): the last activity is no date-time: " + reply);
            return;
        }
        // Busy means active within the last five minutes. At 12:00, an activity at 11:56 counts as
        // busy, while one at exactly 11:55 or earlier counts as offline.
        const bool busy = lastActivity->Ticks > DateTime::Now().Ticks - 5 * DateTime::TicksPerMinute;
        for (UserInfo* row : list->GetUsers()) {
            // Goes on after a match, so a player listed more than once is marked in each row.
            if (row->UserName() != nick) continue;
            if (busy) row->SetAsBusy();
            else row->SetAsOffline();
        }
    });
}

void BackEndManager::GetBusyList(std::int32_t listType) { StartRoutine(PostGetBusyList(listType)); }

engine::Routine BackEndManager::PostGetBusyList(std::int32_t listType) {
    // The list type answered last is not asked for again until CheckCanGetBusyList resets the
    // value, about 60 seconds later. Another type is asked for at once.
    if (listType == LastCheckedListType) return {};
    PostParams p = NickFields();
    p.Add("listtype", std::to_string(listType));
    p.Add("ver", kVersion);
    return Exchange(
        "GetBusyList.php", p,
        [this, listType](const std::string& reply, const std::string&) {
            // Neither an empty reply nor the server's "list not find" replaces the names kept from
            // an earlier answer.
            if (!reply.empty() && reply != "list not find") {
                UserRelations* relations = UserRelations::Instance();
                // Type 1 fills the friends and type 3 the clan members; for other types the reply
                // is not kept.
                if (relations && listType == 1) relations->BusyFriends = reply;
                if (relations && listType == 3) relations->BusyClanMembers = reply;
            }
            // Set after a useless reply too, which holds back repeated questions. After a failed
            // request it is not set, so the next call may ask again right away.
            LastCheckedListType = listType;
            StartRoutine(CheckCanGetBusyList());
        },
        [this](const std::string& error) { Log(StringUtils::Trim(error)); });
}

// Timers are never cancelled: the earliest pending one clears the value, whichever type it was for.
engine::Routine BackEndManager::CheckCanGetBusyList() {
    co_await engine::WaitSeconds(60.0f);
    // From here on the list asked for last may be requested again.
    LastCheckedListType = 0;
}

// ---- relayed brigade-war rosters

void BackEndManager::SetRpcMessageToBackend(const std::string& message, const std::string& messageType) {
    StartRoutine(PostSetRpcMessage(message, messageType));
}

// First half of the relay: the roster is stored on the server, which answers with an id, and only
// that id is rung to the others. They fetch the roster with GetRpcMessageToBackend.
engine::Routine BackEndManager::PostSetRpcMessage(std::string message, std::string messageType) {
    PostParams p = NickFields();
    p.Add("msgid", messageType);
    p.Add("msg", message);
    p.Add("ver", kVersion);
    return Exchange("SaveRpc.php", p, [this, messageType](const std::string& reply, const std::string& raw) {
        // The receivers fetch by this id: ringing anything else would send them after nothing.
        if (!IsStoredMessageId(reply)) {
            LogError("SaveRpc.php: no stored message id in the reply: " + reply);
            return;
        }
        Log("SaveRpc.php :" + raw);
        ChatManager* chat = ChatManager::Instance();
        if (!chat) return;
        // These two strings are the protocol between sender and receivers; PostGetRpcMessage
        // compares with the same ones. Another type would be stored but rung to nobody.
        if (messageType == "AddUserToWar")
            chat->RPC_AddedUserToBrigadeBattle(reply);
        else if (messageType == "DeleteUserFromWar")
            chat->RPC_DeleteUserFromBrigadeBattle(reply);
    });
}

void BackEndManager::GetRpcMessageToBackend(const std::string& messageRandomId, const std::string& messageType,
                                            const std::string& fromUser) {
    StartRoutine(PostGetRpcMessage(messageRandomId, messageType, fromUser));
}

// Second half of the relay: fetches the roster under the id that was rung and passes it on,
// together with its sender, by message type.
engine::Routine BackEndManager::PostGetRpcMessage(std::string messageRandomId, std::string messageType,
                                                  std::string fromUser) {
    PostParams p = NickFields();
    p.Add("msgid", messageType);
    // The id goes out along with type and sender, so a record is asked for by all three and not by
    // its number alone.
    p.Add("random", messageRandomId);
    p.Add("fromnick", fromUser);
    p.Add("ver", kVersion);
    return Exchange("GetRpc.php", p, [this, messageType, messageRandomId, fromUser](const std::string& reply, const std::string& raw) {
        // "EMPTY" is the backend's word for no such record; an empty text is a stored empty roster,
        // the announcement that the last player left it, and must reach every copy.
        if (reply == "EMPTY") {
            // A ring that names a record its sender never stored: a stale or replayed id.
            LogError("GetRpc.php: nothing stored under id " + messageRandomId + " by " + fromUser);
            return;
        }
        Log("GetRpc.php :" + raw);
        RequestController* requests = RequestController::Instance();
        // Without a request controller there is nobody to take the roster, and the ring is
        // dropped.
        if (!requests) return;
        if (messageType == "AddUserToWar")
            requests->UserAddedToBrigadeBattle(reply, fromUser);
        else if (messageType == "DeleteUserFromWar")
            requests->UserDeletedFromBrigadeBattle(reply, fromUser);
    });
}

// ---- moderation

void BackEndManager::SaveUserBanned(const std::string& bannedId, const std::string& reason) {
    // Names the player by id; SaveUserBannedFromNick does the same by nick. Both share the fields
    // and the reading of the reply and differ in the endpoint.
    StartRoutine(PostUserBanned(bannedId, reason));
}
void BackEndManager::SaveUserBannedFromNick(const std::string& nick, const std::string& reason) {
    StartRoutine(PostUserBannedFromNick(nick, reason));
}

namespace {
// The moderator signs with a login of its own, enciphered under the moderator's password.
BackEndManager::PostParams BanFields(const std::string& banned, const std::string& reason) {
    // Nick and password of the moderator come from two stores, the password from the encrypted
    // one. With nothing stored both are empty texts, and the request is still built.
    const std::string moderator = platform::Preferences::GetString(BanManagerController::ModeratorNickKey, "");
    const std::string password = DaoManagerEncrypted().ReadString(BanManagerController::ModeratorPasswordKey, "");
    BackEndManager::PostParams p;
    // Holds an id or a nick, depending on the caller; the endpoint decides how it is read.
    p.Add("chnick", banned);
    p.Add("reason", reason);
    p.Add("nick", moderator);
    p.Add("nickcr", Encryptor(password).Encrypt(moderator));
    p.Add("ver", kVersion);
    return p;
}

// Only a reply that names the banned player reports the ban as done.
void ApplyBanReply(const std::string& endpoint, const std::string& reply) {
    BanManagerController* tool = BanManagerController::Instance();
    // Without the ban tool there is no place to report to, and the reply is dropped.
    if (!tool) return;
    const std::string prefix = "nick:";
    std::string nick = reply;
    // Removes every occurrence and not just the first, searching from the start each time:
    // "nick:nick:Bob" becomes "Bob".
    for (std::size_t at; (at = nick.find(prefix)) != std::string::npos;) nick.erase(at, prefix.size());
    nick = StringUtils::Trim(nick);
    // The test looks at the untouched reply, since the prefix is gone from the copy. "nick: Bob"
    // confirms a ban on "Bob", whereas "nick:" alone or a text without the prefix is shown to the
    // moderator as an error.
    if (!StartsWith(reply, prefix) || nick.empty()) {
        HVDebug::LogError(endpoint + ": the ban was not confirmed: " + reply);
        tool->SetErrorLabel(reply);
        return;
    }
    // Uses the name the server returned and not the value typed in, which may have been an id.
    tool->BanUser(nick);
    tool->SetOKLabel(nick + " was banned");
}
} // namespace

engine::Routine BackEndManager::PostUserBanned(std::string bannedId, std::string reason) {
    return Exchange(
        "UserBanned.php", BanFields(bannedId, reason),
        [](const std::string& reply, const std::string&) { ApplyBanReply("UserBanned.php", reply); },
        [this](const std::string& error) {
            LogError("UserBanned.php error:" + error);
            // A request that fails outright is shown in the same label as a refusal, so the
            // moderator sees an answer in either case.
            if (BanManagerController* tool = BanManagerController::Instance()) tool->SetErrorLabel(error);
        });
}

engine::Routine BackEndManager::PostUserBannedFromNick(std::string nick, std::string reason) {
    return Exchange(
        "UserBannedFromNick.php", BanFields(nick, reason),
        [](const std::string& reply, const std::string&) { ApplyBanReply("UserBannedFromNick.php", reply); },
        [this](const std::string& error) {
            LogError("UserBannedFromNick.php error:" + error);
            if (BanManagerController* tool = BanManagerController::Instance()) tool->SetErrorLabel(error);
        });
}

void BackEndManager::AddChatCheater(const std::string& nick) { StartRoutine(PostAddChatCheater(nick)); }

engine::Routine BackEndManager::PostAddChatCheater(std::string nick) {
    PostParams p = NickFields();
    p.Add("chatuser", nick);
    p.Add("ver", kVersion);
    return Exchange("AddCheatCheater.php", p, [](const std::string& reply, const std::string&) {
        // Opened for success and refusal alike, as the moderator needs to see both. A failed
        // request does not reach this handler.
        WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage();
        if (!window) return;
        window->Show();
        if (reply == "OK")
            window->SetLabelBanSuccesfull("SUCCESFULL", 0, 1, 0, 1);
        else
            window->SetLabelBanSuccesfull(reply, 1, 0, 0, 1);
    });
}

void BackEndManager::GetBadWords() { StartRoutine(PostGetBadWords()); }

// Asks without any player fields, so it works before a login. A failed request returns before
// AddNewPairs, and the word list stays as it was.
engine::Routine BackEndManager::PostGetBadWords() {
    auto request = SendGet(BuildBackendUrl("BadWords.php"));
    co_await engine::Wait(request);
    if (request->HasError()) {
        LogError("BadWords.php error:" + request->Error());
        HVDebug::LogError("BackEnd BadWords error " + request->Text());
        co_return;
    }
    // One pair for each line. The text is split as it came, so a final line break leaves an empty
    // entry, which is also counted in the log.
    std::vector<std::string> pairs = StringUtils::Split(request->Text(), "\n");
    BadWords::AddNewPairs(pairs);
    HVDebug::Log("BackEnd BadWords.AddNewPairs #pairs= " + std::to_string(pairs.size()));
}

} // namespace zv
