// The chat and messaging requests of the local backend: public, private and platoon lines, the
// notification inbox, relayed brigade-war rosters, the finder, the stored friend lists and
// blacklists, busy states and last activity, the news stamp, the bad-word pairs, and the
// moderators' bans and chat-cheater reports. Every request but the bad-word list speaks for an
// account (or a listed moderator) and is answered only when its cipher matches.

#include "backendserver/BackendService.h"

#include <limits>

#include "backendserver/BackendForms.h"
#include "backendserver/ServiceReplies.h"
#include "core/Utf16.h"
#include "roomserver/AccountCheck.h"

namespace zv::backendserver {

namespace {
const std::string kField = "*#%#*";   // between the fields of one record
const std::string kRecord = "*%&%*";  // after every record of a list answer
// Every chat buffer of the game holds 50 lines; the backend keeps no more of a conversation.
constexpr int kLinesKept = 50;
// The profile's friend list and blacklist hold at most this many nicks.
constexpr int kFriendsKept = 20;
constexpr int kBlacklistKept = 10;
// A listed player heard from this recently is busy, not offline.
constexpr int kBusySeconds = 5 * 60;
// The largest id, 2147483647. `Number` casts its 64-bit value to int, so no caller may pass a
// maximum above this.
constexpr std::int64_t kMaxId = std::numeric_limits<std::int32_t>::max();
// Not a 200, so `ServeChat` rolls the request back and `InOneTransaction` hands this reply on
// unchanged.
const BackendService::Reply kStoreFailed{500, "ERROR"};
const BackendService::Reply kNotModerator{403, "NOT MODERATOR"};

using Reply = BackendService::Reply;

// Who a request speaks for.
enum class Signer {
    Account,        // "nick" and "nickcr"
    AccountAsNi,    // "ni" and "nickcr"
    Moderator,      // "nick" and "nickcr" of a listed moderator
    // No cipher is checked, `me` stays empty and no activity is stamped.
    Nobody,
};

// One request as its answer sees it: the fields, who asked, and the outcome line for the log.
struct ChatRequest {
    // A reference like the three below it, so a request must not outlive the `ServeChat` call that
    // builds it.
    const BackendService::Fields& fields;
    std::string& outcome;
    ChatStore& store;
    ClanStore& clans;
    // Set by `ServeChat` before the handler runs: the nick as stored for an account, the posted
    // nick for a moderator. Handlers take it as the one who asks and do not check again, so they
    // must use it and not the posted field.
    std::string me;

    std::string Field(const char* name) const { return FieldOf(fields, name); }
    // Writes the log text and gives the reply in one step. `Nick` and `Number` call it for the
    // text alone, which is why their callers return `kBadRequest` themselves.
    Reply Refused(const std::string& why) {
        outcome = "refused for " + Loggable(me) + ": " + why;
        return kBadRequest;
    }
    // A nick field the game could hold as an account's.
    bool Nick(const char* name, std::string& out) {
        // Filled even when the nick is refused, so `out` may be used only after a true.
        out = Field(name);
        if (UsableNick(out)) return true;
        Refused(std::string("bad ") + name);
        return false;
    }
    bool Number(const char* name, std::int64_t min, std::int64_t max, int& out) {
        // On a bad value `out` keeps what the caller put there. The cast loses nothing as long as
        // `min` and `max` lie within 32 bits, as they do in the calls below.
        const std::optional<std::int64_t> value = WholeNumber(Field(name), min, max);
        if (value) out = static_cast<int>(*value);
        else Refused(std::string("bad ") + name);
        return value.has_value();
    }
    // The 200 is what lets `ServeChat` commit. Answers such as "NOT FIND" go out through here too:
    // they are results and not failures, so the sender's activity is kept with them.
    Reply Done(const std::string& what, std::string text = "OK") {
        outcome = what;
        return {200, std::move(text)};
    }
    Reply Failed() {
        outcome = "not stored for " + Loggable(me) + ": the store failed";
        return kStoreFailed;
    }
};

// A field or record separator in a line would let its writer forge further records or senders
// for every reader of the list.
bool HoldsSeparator(const std::string& text) {
    return text.find(kField) != std::string::npos || text.find(kRecord) != std::string::npos;
}

std::string LinesAnswer(const std::vector<ChatStore::Line>& newestFirst) {
    std::string answer;
    // Sender "Bob", text "hi" and id 7 give "Bob*#%#*hi*#%#*7*%&%*". The store's order is kept,
    // and no lines give an empty text.
    for (const ChatStore::Line& line : newestFirst) answer += line.sender + kField + line.text + kField + std::to_string(line.id) + kRecord;
    return answer;
}

// sender, time, code, text, id, read, viewed
void AppendNoticeRecord(const ChatStore::Notice& n, std::string& out) {
    // Appends to the caller's text, so that `Inbox` can build a long answer in one string;
    // `NoticeRecord` wraps it for a single notice. The order of the seven parts is what the game
    // reads by.
    out.append(n.sender).append(kField).append(n.sent).append(kField).append(n.code).append(kField).append(n.text);
    out.append(kField).append(std::to_string(n.id)).append(kField).append(n.read ? "1" : "0").append(kField);
    out.append(n.viewed ? "1" : "0").append(kRecord);
}

std::string NoticeRecord(const ChatStore::Notice& n) {
    std::string record;
    AppendNoticeRecord(n, record);
    return record;
}

std::vector<std::string> NickList(const std::string& list) {
    std::vector<std::string> nicks;
    std::size_t at = 0;
    // Reads a list with or without a closing separator. For "A*%&%*B*%&%*" it finds ends at 1 and
    // 7 and takes "A" and "B"; the last round starts at 12, the size of the text, and finds
    // nothing. The `end > at` test drops empty entries, so doubled separators do no harm. Repeated
    // nicks are kept and count towards the limits in `SaveUserList`.
    for (std::size_t end; at <= list.size(); at = end + kRecord.size()) {
        end = list.find(kRecord, at);
        if (end == std::string::npos) end = list.size();
        if (end > at) nicks.push_back(list.substr(at, end - at));
        if (end == list.size()) break;
    }
    return nicks;
}

// ---- chat lines

Reply AddLine(ChatRequest& r, ChatStore::Conversation conversation) {
    // Stays empty for a public line, which has no addressee; the log text below goes by that.
    std::string to;
    if (conversation != ChatStore::Conversation::Public && !r.Nick("tonick", to)) return kBadRequest;
    const std::string text = r.Field("text");
    // A platoon line is fetched as one text, never inside a list.
    if (conversation != ChatStore::Conversation::Platoon && HoldsSeparator(text))
        return r.Refused("the line holds a record separator");
    if (!r.store.AddLine(conversation, r.me, to, text, kLinesKept)) return r.Failed();
    return r.Done("line from " + Loggable(r.me) + (to.empty() ? "" : " to " + Loggable(to)));
}

Reply PublicLines(ChatRequest& r) {
    // With "lastmessage" the limit stays at 50 and `after` is the posted id; without it "number"
    // sets the limit and `after` stays 0. If both are posted, "lastmessage" wins and "number" is
    // not looked at.
    int after = 0, most = kLinesKept;
    if (HasField(r.fields, "lastmessage")) {
        if (!r.Number("lastmessage", std::numeric_limits<std::int32_t>::min(), kMaxId, after)) return kBadRequest;
    } else if (!r.Number("number", 0, kMaxId, most)) {
        return kBadRequest;
    }
    // A "number" of 200 is cut to 50, while 10 stays 10.
    const auto lines = r.store.PublicLines(after, std::min(most, kLinesKept));
    return r.Done(std::to_string(lines.size()) + " lines for " + Loggable(r.me), LinesAnswer(lines));
}

Reply PrivateLines(ChatRequest& r) {
    std::string from;
    int after = 0;
    if (!r.Nick("fromuser", from) || !r.Number("lastmessage", std::numeric_limits<std::int32_t>::min(), kMaxId, after))
        return kBadRequest;
    // The reader is `r.me` and not a posted field, so an account cannot name somebody else as the
    // one who reads.
    const auto lines = r.store.PrivateLines(from, r.me, after, kLinesKept);
    return r.Done(std::to_string(lines.size()) + " lines for " + Loggable(r.me), LinesAnswer(lines));
}

Reply PlatoonLine(ChatRequest& r) {
    std::string from;
    if (!r.Nick("fromnick", from)) return kBadRequest;
    // Fetching takes the line, so the table marks this request as writing, unlike the other chat
    // fetches. If the commit fails, the game gets "ERROR" and not the line.
    std::optional<std::string> line = r.store.TakePlatoonLine(from, r.me);
    return r.Done((line ? "a line for " : "no line for ") + Loggable(r.me), line.value_or(""));
}

// ---- the inbox

Reply PostNotice(ChatRequest& r) {
    std::string to;
    int code = 0;
    if (!r.Nick("nickto", to)) return kBadRequest;
    // "1" and "11" are the backend's own notices: no player writes one.
    if (!r.Number("msgId", 2, 10, code)) return kBadRequest;
    const std::string text = r.Field("msg");
    if (text.find(kField) != std::string::npos) return r.Refused("the notice holds a field separator");
    // The code is spelled out again from the parsed number, as `AnnouncedNotice` does when it
    // looks one up, so both use the same text for the same code.
    if (!r.store.AddNotice(r.me, to, std::to_string(code), text)) return r.Failed();
    return r.Done("notice " + std::to_string(code) + " from " + Loggable(r.me) + " to " + Loggable(to));
}

Reply Inbox(ChatRequest& r) {
    std::string answer;
    std::size_t notices = 0;
    // The notices are written into the answer as they are visited, without a list of them in
    // between; the count is kept for the log alone.
    r.store.VisitInbox(r.me, [&](const ChatStore::Notice& n) {
        AppendNoticeRecord(n, answer);
        ++notices;
    });
    return r.Done(std::to_string(notices) + " notices for " + Loggable(r.me), std::move(answer));
}

Reply AnnouncedNotice(ChatRequest& r) {
    std::string from;
    int code = 0;
    // The range is wider than in `PostNotice`, from 1 to 11, because the backend's own notices may
    // be asked for here.
    if (!r.Nick("fromnick", from) || !r.Number("messagetype", 1, 11, code)) return kBadRequest;
    std::optional<ChatStore::Notice> notice = r.store.NewestNotice(r.me, from, std::to_string(code));
    return r.Done((notice ? "a notice for " : "no notice for ") + Loggable(r.me), notice ? NoticeRecord(*notice) : "");
}

Reply MarkNotice(ChatRequest& r, ChatStore::Mark mark) {
    int id = 0;
    if (!r.Number("msgId", 0, kMaxId, id)) return kBadRequest;
    // The owner goes along with the id. A notice that is not there is answered with status 200, so
    // the transaction still commits and keeps the sender's activity.
    if (!r.store.MarkNotice(r.me, id, mark)) return r.Done("no notice " + std::to_string(id) + " for " + Loggable(r.me), "NOT FIND");
    return r.Done("notice " + std::to_string(id) + " of " + Loggable(r.me));
}

// ---- relayed rosters

bool RelayKind(const std::string& kind) { return kind == "AddUserToWar" || kind == "DeleteUserFromWar"; }

Reply SaveRelayed(ChatRequest& r) {
    const std::string kind = r.Field("msgid");
    if (!RelayKind(kind)) return r.Refused("bad msgid");
    // The id made here is the whole reply: other players fetch the roster by posting it as
    // "random" to `Relayed`. The body is kept as posted, with no look for separators, since it is
    // answered alone and not inside a list.
    std::optional<int> id = r.store.AddRelayed(r.me, kind, r.Field("msg"));
    if (!id) return r.Failed();
    return r.Done(kind + " " + std::to_string(*id) + " from " + Loggable(r.me), std::to_string(*id));
}

Reply Relayed(ChatRequest& r) {
    std::string from;
    int id = 0;
    const std::string kind = r.Field("msgid");
    if (!RelayKind(kind)) return r.Refused("bad msgid");
    if (!r.Number("random", 0, kMaxId, id) || !r.Nick("fromnick", from)) return kBadRequest;
    std::optional<std::string> body = r.store.Relayed(id, kind, from);
    // "EMPTY" stands for nothing found, while a roster saved with an empty body is answered as an
    // empty text.
    return r.Done((body ? "relayed " : "nothing relayed under ") + std::to_string(id), body.value_or("EMPTY"));
}

// ---- players and their lists

Reply FindUser(ChatRequest& r, BackendStore& accounts) {
    // Both sides are put in lower case before the substring search, so "bo" finds "Bob" and
    // "Limbo". An empty search text would be found in every nick, so it is answered with nobody
    // instead of the whole account list.
    const std::u16string sought = Utf16::FromUtf8(Utf16::ToLower(r.Field("findNick")));
    std::string answer;
    int found = 0;
    if (!sought.empty())
        for (const std::string& nick : accounts.Nicks())
            if (nick != r.me && Utf16::FromUtf8(Utf16::ToLower(nick)).find(sought) != std::u16string::npos) {
                answer += nick + kRecord;
                ++found;
            }
    return r.Done(std::to_string(found) + " found for " + Loggable(r.me), answer);
}

Reply SaveUserList(ChatRequest& r) {
    int type = 0;
    if (!r.Number("ult", 1, 2, type)) return kBadRequest;
    const std::string list = r.Field("ul");
    // The list is split only to check it. The text is stored as posted, and `BusyList` splits it
    // again with the same `NickList`, so the two must go on reading it alike. An empty text passes
    // with no nicks and is stored as an empty list.
    const std::vector<std::string> nicks = NickList(list);
    for (const std::string& nick : nicks)
        if (!UsableNick(nick)) return r.Refused("bad nick in the list");
    // Type 1 is the friend list with at most 20 nicks, type 2 the blacklist with at most 10.
    if (static_cast<int>(nicks.size()) > (type == 1 ? kFriendsKept : kBlacklistKept)) return r.Refused("the list is too long");
    if (!r.store.SetUserList(r.me, type, list)) return r.Failed();
    return r.Done("list " + std::to_string(type) + " of " + Loggable(r.me) + ", " + std::to_string(nicks.size()) + " nicks");
}

Reply BusyList(ChatRequest& r) {
    int type = 0;
    if (!r.Number("listtype", std::numeric_limits<std::int32_t>::min(), kMaxId, type)) return kBadRequest;
    // Stays empty for a type other than 1 (friends) and 3 (clan mates), which then gets the same
    // "list not find" as a list with nobody busy.
    std::vector<std::string> listed;
    if (type == 1) listed = NickList(r.store.UserList(r.me, 1));
    else if (type == 3) listed = r.clans.ClanMatesOf(r.me);
    // With friends A and B of whom only B was active in the last 300 seconds, this becomes
    // "B*%&%*". The asker is left out, since `ServeChat` has just stamped that account's activity.
    std::string answer;
    for (const std::string& nick : listed)
        if (nick != r.me && r.store.ActiveWithin(nick, kBusySeconds)) answer += nick + kRecord;
    return r.Done("busy list " + std::to_string(type) + " for " + Loggable(r.me), answer.empty() ? "list not find" : answer);
}

Reply LastActivity(ChatRequest& r) {
    std::string nick;
    if (!r.Nick("nickf", nick)) return kBadRequest;
    std::optional<std::string> at = r.store.LastActivity(nick);
    // A player with no recorded activity gives an empty text with status 200, and not an error.
    return r.Done((at ? "last activity of " : "no activity of ") + Loggable(nick), at.value_or(""));
}

Reply IsUserBanned(ChatRequest& r) {
    const bool banned = r.store.IsBanned(r.me);
    return r.Done(Loggable(r.me) + (banned ? " is banned" : " is not banned"), banned ? "YES" : "NO");
}

Reply PostNews(ChatRequest& r) {
    int stamp = 0;
    if (!r.Number("news", std::numeric_limits<std::int32_t>::min(), kMaxId, stamp)) return kBadRequest;
    // The stamp is kept for the one who asks; a negative one is accepted as well.
    if (!r.store.SetNewsStamp(r.me, stamp)) return r.Failed();
    return r.Done("news " + std::to_string(stamp) + " read by " + Loggable(r.me));
}

// The pairs the game adds to its built-in ones: none here.
Reply BadWords(ChatRequest& r) { return r.Done("answered: no further pairs", ""); }

// ---- moderation

Reply ChatCheater(ChatRequest& r) {
    std::string cheater;
    if (!r.Nick("chatuser", cheater)) return kBadRequest;
    if (!r.store.AddChatCheater(cheater, r.me)) return r.Failed();
    return r.Done(Loggable(cheater) + " reported by " + Loggable(r.me));
}

// Players are banned by their nick here; a nick the backend holds no account of bans nobody.
Reply Ban(ChatRequest& r, BackendStore& accounts) {
    const std::string asked = r.Field("chnick");
    std::optional<BackendStore::Account> account = UsableNick(asked) ? accounts.FindAccount(asked) : std::nullopt;
    // A moderator who names their own account gets the same "NOT FOUND" as for an unknown nick. It
    // is a 200, so the request ends as answered and not as failed.
    if (!account || account->nick == r.me) return r.Done("no player " + Loggable(asked) + " to ban", "NOT FOUND");
    // Bans the nick as the store holds it, which is also the one told to the game.
    if (!r.store.Ban(account->nick, r.Field("reason"), r.me)) return r.Failed();
    return r.Done(Loggable(account->nick) + " banned by " + Loggable(r.me), "nick:" + account->nick);
}

using C = ChatStore::Conversation;
using M = ChatStore::Mark;
// One request the chat side knows. `answer` is a plain function pointer, so the lambdas in the
// table cannot capture anything; what a handler needs has to come through `ChatRequest` or the
// account store.
struct ChatEndpoint {
    const char* name;
    Signer signer;
    bool writes;  // one transaction with the sender's activity
    Reply (*answer)(ChatRequest&, BackendStore& accounts);
};
// A new request needs only a row here. Its `writes` must be true if the handler stores anything,
// or a refusal halfway would leave the earlier writes in place, and its name must not be repeated,
// as the search in `ServeChat` takes the last match.
const ChatEndpoint kEndpoints[] = {
    {"AddGlobalChat.php", Signer::Account, true, [](ChatRequest& r, BackendStore&) { return AddLine(r, C::Public); }},
    {"GetNewGlobalChatMessage.php", Signer::Account, false, [](ChatRequest& r, BackendStore&) { return PublicLines(r); }},
    {"AddPrivateChat.php", Signer::Account, true, [](ChatRequest& r, BackendStore&) { return AddLine(r, C::Private); }},
    {"GetPrivateChatMessage.php", Signer::Account, false, [](ChatRequest& r, BackendStore&) { return PrivateLines(r); }},
    {"AddPlatoonChat.php", Signer::Account, true, [](ChatRequest& r, BackendStore&) { return AddLine(r, C::Platoon); }},
    {"GetPlatoonChatMessage.php", Signer::Account, true, [](ChatRequest& r, BackendStore&) { return PlatoonLine(r); }},
    {"PostUserMessage.php", Signer::Account, true, [](ChatRequest& r, BackendStore&) { return PostNotice(r); }},
    {"GetUserMessage.php", Signer::Account, false, [](ChatRequest& r, BackendStore&) { return Inbox(r); }},
    {"GetCustomUserMessage.php", Signer::Account, false, [](ChatRequest& r, BackendStore&) { return AnnouncedNotice(r); }},
    {"MessageIsRead.php", Signer::Account, true, [](ChatRequest& r, BackendStore&) { return MarkNotice(r, M::Read); }},
    {"MessageIsViewed.php", Signer::Account, true, [](ChatRequest& r, BackendStore&) { return MarkNotice(r, M::Viewed); }},
    {"DeleteUserMessage.php", Signer::Account, true, [](ChatRequest& r, BackendStore&) { return MarkNotice(r, M::Deleted); }},
    {"SaveRpc.php", Signer::Account, true, [](ChatRequest& r, BackendStore&) { return SaveRelayed(r); }},
    {"GetRpc.php", Signer::Account, false, [](ChatRequest& r, BackendStore&) { return Relayed(r); }},
    {"FindUser.php", Signer::Account, false, FindUser},
    {"SaveUserList.php", Signer::Account, true, [](ChatRequest& r, BackendStore&) { return SaveUserList(r); }},
    {"GetBusyList.php", Signer::Account, false, [](ChatRequest& r, BackendStore&) { return BusyList(r); }},
    {"GetLastActivity.php", Signer::Account, false, [](ChatRequest& r, BackendStore&) { return LastActivity(r); }},
    {"IsUserBanned.php", Signer::Account, false, [](ChatRequest& r, BackendStore&) { return IsUserBanned(r); }},
    {"PostNews.php", Signer::AccountAsNi, true, [](ChatRequest& r, BackendStore&) { return PostNews(r); }},
    {"BadWords.php", Signer::Nobody, false, [](ChatRequest& r, BackendStore&) { return BadWords(r); }},
    {"AddCheatCheater.php", Signer::Moderator, true, [](ChatRequest& r, BackendStore&) { return ChatCheater(r); }},
    {"UserBanned.php", Signer::Moderator, true, Ban},
    {"UserBannedFromNick.php", Signer::Moderator, true, Ban},
};
} // namespace

bool BackendService::IsModerator(const std::string& nick, const std::string& cipher) const {
    // An empty nick or cipher is turned down before the list is asked. The pair is passed under
    // the names "user1" and "crc1", the form in which the moderators' values are known.
    return !nick.empty() && !cipher.empty() && roomserver::Matches(moderators_, {{"user1", nick}, {"crc1", cipher}});
}

// Finds the row, settles who is asking, and only then runs the handler, so a handler never sees a
// request whose signer was refused. Nothing is returned only for a name missing from the table,
// which tells `Serve` to try its own requests.
std::optional<BackendService::Reply> BackendService::ServeChat(const std::string& endpoint, const Fields& fields,
                                                               std::string& outcome) {
    const ChatEndpoint* found = nullptr;
    for (const ChatEndpoint& e : kEndpoints)
        if (endpoint == e.name) found = &e;
    if (!found) return std::nullopt;
    ChatRequest r{fields, outcome, chat_, clans_, ""};
    const std::string nick = FieldOf(fields, found->signer == Signer::AccountAsNi ? "ni" : "nick");
    const std::string cipher = FieldOf(fields, "nickcr");
    if (found->signer == Signer::Moderator) {
        if (!IsModerator(nick, cipher)) {
            outcome = "refused for " + Loggable(nick) + ": not a listed moderator";
            return kNotModerator;
        }
        // The posted nick is taken as it is: a moderator is known from the list and needs no
        // account in the store.
        r.me = nick;
    } else if (found->signer != Signer::Nobody) {
        std::optional<std::string> stored = Verified(nick, cipher);
        if (!stored) {
            outcome = "refused for " + Loggable(nick) + ": the account cipher does not match";
            return kRefused;
        }
        // From here on the stored nick is used, so rows written by a handler carry the account's
        // own spelling.
        r.me = *stored;
    }
    // Activity belongs to accounts, so moderators and unsigned requests do not stamp any.
    const bool account = found->signer == Signer::Account || found->signer == Signer::AccountAsNi;
    if (!found->writes) {
        // Even a request that only reads stamps the sender's activity, which `BusyList` and
        // `LastActivity` answer from. It stays outside `InOneTransaction`, so the write lock is
        // not held while the answer is put together.
        if (account && !chat_.Touch(r.me)) return r.Failed();
        return found->answer(r, store_);
    }
    return InOneTransaction(outcome, [&](Reply& reply) {
        // A failure here leaves `reply` at 200, which `InOneTransaction` turns into "ERROR" with
        // its own log text.
        if (account && !chat_.Touch(r.me)) return false;
        reply = found->answer(r, store_);
        // A reply other than 200 rolls back the activity along with whatever the handler wrote: a
        // line refused for its separator does not make its sender look active.
        return reply.status == 200;
    });
}

} // namespace zv::backendserver
