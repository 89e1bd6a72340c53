// The requests of the clan tab, the brigade-war tab and the leaderboards: clans founded, joined,
// searched, administered and dissolved, clan and war chat, brigade wars declared, entered and
// decided, the server clock that schedules them, and the brigade and player rankings.

#include "backendserver/BackendService.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "backendserver/BackendForms.h"
#include "backendserver/ServiceReplies.h"
#include "core/RegexUtils.h"

namespace zv::backendserver {

namespace {
using Reply = BackendService::Reply;
using Fields = BackendService::Fields;

// kField parts the fields of a record and kRecord ends a record. kClanFinder closes each clan in
// the answer of FindClanForWar, and kSection opens each of the two lists in the ladder answer.
const std::string kField = "*#%#*";
const std::string kRecord = "*%&%*";
const std::string kClanFinder = ";*&*;";
const std::string kSection = "<%*%>";

// These numbers are stored with the member and arrive in the field "clanrole". SetClanRole accepts
// the range from kSoldier to kRecruiter, so they must stay without gaps; they are no order of
// rank.
constexpr int kSoldier = 1;
constexpr int kGeneral = 2;
constexpr int kCommander = 3;
constexpr int kRecruiter = 4;
// The limits below are tested with >= before an addition: with 49 members one more gets in, with
// 50 the answer is that the clan is full.
constexpr int kMaxMembers = 50;
constexpr int kMaxCommanders = 5;
constexpr int kMaxRecruiters = 3;
constexpr int kClanPrice = 1000000;
constexpr int kWarRoster = 6;
constexpr std::size_t kWarHistory = 5;
constexpr std::size_t kLadderRows = 10;
// No more lines are answered than the store's own limit, whatever number the request names.
constexpr int kChatLinesAnswered = ClanStore::kLinesKept;
// The inbox notice a General or Recruiter sends a player he invites, "Clan " + name + this ending.
const std::string kInvitationCode = "5";
const std::string kJoinRequestCode = "9";
// Invited rebuilds the whole sentence from this opening, the clan's name and the ending and
// compares it exactly, so a change of wording makes notices already sent worthless as invitations.
const std::string kInvitationOpening = "Clan ";
const std::string kInvitationEnding = " has sent you the invitation to join";
// A declared war starts this long after the declaration on the server clock.
constexpr std::int64_t kWarLeadSeconds = 2 * 3600;
// The war room may be entered from the start for the match's 900 seconds and a minute after.
constexpr std::int64_t kWarEntrySeconds = 900 + 60;

// The results a request may report. "NotStarted" is absent, so no upload can set a war back to
// undecided. Tally::Count spells the same words out, and a new one has to be added there too.
const char* const kResultWords[] = {"VictoryInvited", "VictoryChallenger", "ForfeitInvited",
                                    "ForfeitChallenger", "ForfeitBoth", "Draw"};

// Text of nothing but blanks becomes empty. Past that test a non-blank character exists, so the
// search from the end finds one as well.
std::string Trim(const std::string& s) {
    const char* blanks = " \t\r\n\v\f";
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Changes the ASCII letters alone, independent of the locale; the bytes of other UTF-8 letters
// stay as they are, so searches are case-blind for ASCII only.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// gmtime_r writes into the caller's own struct, unlike gmtime with its shared buffer.
std::tm Utc(std::int64_t seconds) {
    const std::time_t at = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&at, &utc);
    return utc;
}

// The server clock's own form, "M/d/yyyy H:mm:ss".
std::string ServerClockText(std::int64_t seconds) {
    const std::tm utc = Utc(seconds);
    char text[48];
    // tm_mon counts from 0 and tm_year from 1900, hence the additions. Month, day and hour carry
    // no leading zero: second 0 becomes "1/1/1970 0:00:00".
    std::snprintf(text, sizeof text, "%d/%d/%04d %d:%02d:%02d", utc.tm_mon + 1, utc.tm_mday, utc.tm_year + 1900,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// The game trims names before it sends them and shows them inside other texts, so a stored one
// holds nothing that the game would trim or that would split a line.
bool UsableClanName(const std::string& name) {
    // front() and back() need a non-empty string, so the name check has to stand before them and
    // refuse an empty one.
    return RegexUtils::IsValidClanName(name) && name.find_first_of("\t\r\n\v\f") == std::string::npos &&
           name.front() != ' ' && name.back() != ' ';
}

// A chat text is stored and answered inside a record: a separator in it would forge records.
bool UsableLine(const std::string& text) {
    // Trimming serves the test for emptiness alone; the text is stored with its outer blanks.
    return !Trim(text).empty() && text.find(kField) == std::string::npos && text.find(kRecord) == std::string::npos;
}

bool IsResultWord(const std::string& word) {
    return std::any_of(std::begin(kResultWords), std::end(kResultWords), [&](const char* w) { return word == w; });
}

// What one request works with, passed to each handler. It holds references, so the fields, the
// nick and the outcome must outlive it, as they do in ServeClans.
struct Ask {
    const Fields& fields;
    ClanStore& clans;
    ChatStore& chat;
    BackendStore& store;
    const std::string& nick;  // the asker, whose cipher was checked
    // Read once per request, so that all time tests of one handler agree even when a second passes
    // meanwhile.
    std::int64_t now;
    // Receives a short account of what happened, apart from the reply itself. Being a reference,
    // it can be written from the const methods below.
    std::string& outcome;

    std::string Field(const char* name) const { return FieldOf(fields, name); }
    std::string Trimmed(const char* name) const { return Trim(Field(name)); }
    // Also used for answers such as "NOT CLAN" or "LIMIT": the game's own refusals travel as
    // status 200 with a word in the body. The result is true because the request was handled; the
    // handlers themselves return false when a write to the store fails.
    bool Answered(Reply& reply, std::string text, std::string what) const {
        outcome = std::move(what);
        reply = {200, std::move(text)};
        return true;
    }
    bool Refused(Reply& reply, const Reply& refusal, const std::string& why) const {
        outcome = "refused for " + Loggable(nick) + ": " + why;
        return Refuse(reply, refusal);
    }
    // The asker's place in the named clan, when he is one of its members.
    std::optional<ClanStore::Membership> MemberOf(const std::string& clanName) const {
        // A player has one membership at most, so it is looked up by nick and then compared with
        // the name. The comparison is exact, case included. Handlers use this to tie the clan
        // named in a request to the asker's real one.
        std::optional<ClanStore::Membership> own = clans.MembershipOf(nick);
        if (!own || own->clan.name != clanName) return std::nullopt;
        return own;
    }
};

// The clan answer: name, tag and star flag, then the members, none after the last.
std::string ClanAnswer(ClanStore& clans, const ClanStore::Clan& clan) {
    // A full clan's answer, its 50 members at the longest nicks, in one allocation.
    std::string answer;
    answer.reserve(1024);
    answer.append(clan.name).append(kField).append(clan.tag).append(kField).append("0").append(kRecord);
    clans.AppendMemberRecords(clan.id, kField, kRecord, answer);
    return answer;
}

// The sought text must already be in lower case, since only the clan's side is lowered here. "alp"
// finds a clan named Alpha by its name or one tagged ALP by its tag; an empty text matches every
// clan.
bool Matches(const ClanStore::Clan& clan, const std::string& sought) {
    return sought.empty() || Lower(clan.name).find(sought) != std::string::npos ||
           Lower(clan.tag).find(sought) != std::string::npos;
}

// True from the declaration until the entry time is over, 960 seconds after the start. A war
// starting at second 10000 is unplayed up to 10959; from 10960 it counts as past even though its
// result still reads "NotStarted".
bool Unplayed(const ClanStore::War& war, std::int64_t now) {
    return war.result == "NotStarted" && now < war.startSeconds + kWarEntrySeconds;
}

// A clan's decided wars, from its own side.
struct Tally {
    int wins = 0;
    int draws = 0;
    int forfeits = 0;
    int defeats = 0;
    // Two wins and a draw make 7 points. Forfeits and defeats add nothing and take nothing away.
    int Points() const { return 3 * wins + draws; }

    // The tag must be one of the war's two sides, because any tag other than the challenger's is
    // read as the invited one. The same result counts differently for each: "ForfeitInvited" is a
    // win for the challenger and a forfeit for the invited clan. A war still "NotStarted" matches
    // no branch and is not counted.
    void Count(const ClanStore::War& war, const std::string& tag) {
        const bool challenger = war.challenger == tag;
        const std::string& r = war.result;
        if (r == "Draw") ++draws;
        else if (r == "ForfeitBoth") ++forfeits;
        else if (r == (challenger ? "VictoryChallenger" : "VictoryInvited") || r == (challenger ? "ForfeitInvited" : "ForfeitChallenger")) ++wins;
        else if (r == (challenger ? "VictoryInvited" : "VictoryChallenger")) ++defeats;
        else if (r == (challenger ? "ForfeitChallenger" : "ForfeitInvited")) ++forfeits;
    }
};

// ---- clans

bool CreateClan(Ask& ask, Reply& reply) {
    // Name and tag are taken untrimmed: a name with outer blanks is refused instead of being
    // stored in another form than the one sent.
    const std::string name = ask.Field("name");
    const std::string tag = ask.Field("label");
    if (!UsableClanName(name) || !RegexUtils::IsValidClanTag(tag))
        return ask.Refused(reply, kBadRequest, "not a clan name and tag");
    if (ask.clans.MembershipOf(ask.nick)) return ask.Refused(reply, kRefused, "in a clan already");
    if (ask.clans.ClanNamed(name)) return ask.Answered(reply, "ClanNameExist", "the clan name is taken");
    if (ask.clans.ClanTagged(tag)) return ask.Answered(reply, "ClanLabelExist", "the clan tag is taken");
    // A player without a coin balance is treated as having 0. Exactly the price is enough and
    // leaves 0.
    const int coins = ask.store.Coins(ask.nick).value_or(0);
    if (coins < kClanPrice) return ask.Answered(reply, "NOT ENOUGH COINS", Loggable(ask.nick) + " cannot pay for a clan");
    // The clan, its General and the payment belong together. The endpoint is marked as writing, so
    // these calls run inside InOneTransaction, which is told of a failure by the false returned
    // here.
    std::optional<std::int64_t> id = ask.clans.AddClan(name, tag);
    if (!id || !ask.clans.AddMember(*id, ask.nick, kGeneral) || !ask.store.SetCoins(ask.nick, coins - kClanPrice))
        return false;
    return ask.Answered(reply, "OK", Loggable(ask.nick) + " founded " + Loggable(name));
}

bool GetClanList(Ask& ask, Reply& reply) {
    // The presence of the field decides, not its content: a request with an empty "clanname" is
    // still a search by name and does not fall back to the asker's own clan.
    if (HasField(ask.fields, "clanname")) {
        std::optional<ClanStore::Clan> clan = ask.clans.ClanNamed(ask.Trimmed("clanname"));
        if (!clan) return ask.Answered(reply, "NOT FIND CLAN", "no such clan");
        return ask.Answered(reply, ClanAnswer(ask.clans, *clan), "answered " + Loggable(clan->name));
    }
    std::optional<ClanStore::Membership> own = ask.clans.MembershipOf(ask.nick);
    if (!own) return ask.Answered(reply, "NOT CLAN", Loggable(ask.nick) + " has no clan");
    return ask.Answered(reply, ClanAnswer(ask.clans, own->clan), "answered " + Loggable(own->clan.name));
}

// A Commander, for all his title, may neither invite nor accept newcomers.
bool MayInvite(int role) { return role == kGeneral || role == kRecruiter; }

// Whether the asker's inbox holds the clan's invitation from one who may still send it: the
// text alone names the clan, and anybody can post a notice with any text.
bool Invited(const Ask& ask, const ClanStore::Clan& clan) {
    // Built from the clan's stored name, not from the text in the request.
    const std::string invitation = kInvitationOpening + clan.name + kInvitationEnding;
    // NoticesOfCode includes notices deleted within the last minute, so an invitation that the
    // game removes on accepting still counts.
    for (const ChatStore::Notice& notice : ask.chat.NoticesOfCode(ask.nick, kInvitationCode)) {
        if (Trim(notice.text) != invitation) continue;
        // The sender is checked as he is now: an invitation lapses when he has left the clan or
        // lost the role that allowed it.
        std::optional<ClanStore::Membership> sender = ask.clans.MembershipOf(notice.sender);
        if (sender && sender->clan.id == clan.id && MayInvite(sender->role)) return true;
    }
    return false;
}

// Whether the newcomer's join request reached the asker: the game sends it to the clan's General
// and Recruiters, and the one who accepts it deletes his copy before the newcomer is added.
bool AskedToJoin(const Ask& ask, const std::string& newcomer) {
    // Reads the asker's inbox, not the newcomer's, recently deleted notices included, and compares
    // the sender alone.
    const std::vector<ChatStore::Notice> requests = ask.chat.NoticesOfCode(ask.nick, kJoinRequestCode);
    return std::any_of(requests.begin(), requests.end(), [&](const ChatStore::Notice& n) { return n.sender == newcomer; });
}

// The order of checks sets the answer: clan, player, permission, then the newcomer's membership
// and the room left. Someone without permission therefore learns nothing about whether the
// newcomer is in a clan or the clan is full.
bool AddClanUser(Ask& ask, Reply& reply) {
    std::optional<ClanStore::Clan> clan = ask.clans.ClanNamed(ask.Trimmed("clanname"));
    const std::string newcomer = ask.Trimmed("newuser");
    if (!clan) return ask.Answered(reply, "NOT FIND CLAN", "no such clan");
    if (!UsableNick(newcomer) || !ask.store.HasAccount(newcomer))
        return ask.Refused(reply, kBadRequest, "no such player");
    // A player joins on an invitation himself; a join request is accepted by who may see it.
    if (newcomer == ask.nick) {
        if (!Invited(ask, *clan)) return ask.Refused(reply, kRefused, "no invitation of " + Loggable(clan->name));
    } else {
        // MemberOf ties the asker to the very clan he adds to; a General of another clan gets no
        // membership here and is refused.
        std::optional<ClanStore::Membership> own = ask.MemberOf(clan->name);
        if (!own || !MayInvite(own->role)) return ask.Refused(reply, kRefused, "may not add members");
        if (!AskedToJoin(ask, newcomer)) return ask.Refused(reply, kRefused, Loggable(newcomer) + " did not ask to join");
    }
    if (ask.clans.MembershipOf(newcomer)) return ask.Answered(reply, "IN CLAN", Loggable(newcomer) + " is in a clan");
    // Counted just before the addition, inside the same transaction, so the limit holds for the
    // row added next.
    if (ask.clans.Members(clan->id).size() >= kMaxMembers) return ask.Answered(reply, "CLAN FULL", "the clan is full");
    if (!ask.clans.AddMember(clan->id, newcomer, kSoldier)) return false;
    return ask.Answered(reply, "OK", Loggable(newcomer) + " joined " + Loggable(clan->name));
}

// Serves both leaving and excluding; which one it is follows from whether the named member is the
// asker.
bool DeleteClanUser(Ask& ask, Reply& reply) {
    std::optional<ClanStore::Membership> own = ask.MemberOf(ask.Trimmed("clanname"));
    const std::string leaving = ask.Trimmed("clanuser");
    if (!own) return ask.Refused(reply, kRefused, "not a member of that clan");
    std::optional<ClanStore::Membership> target = ask.clans.MembershipOf(leaving);
    // Comparing clan ids keeps a General from removing a member of another clan.
    if (!target || target->clan.id != own->clan.id) return ask.Answered(reply, "NOT IN CLAN", "no such member");
    // Leaving is anybody's but the General's, who dismisses the clan instead; excluding is his.
    const bool leaves = leaving == ask.nick;
    // The test flips with the case: one who leaves is refused if he is the General, one who
    // excludes is refused unless he is. This way a clan does not lose its General through this
    // request.
    if (leaves ? own->role == kGeneral : own->role != kGeneral)
        return ask.Refused(reply, kRefused, leaves ? "the General may only dismiss" : "may not exclude");
    if (!ask.clans.RemoveMember(leaving)) return false;
    return ask.Answered(reply, "OK", Loggable(leaving) + " left " + Loggable(own->clan.name));
}

bool SetClanRole(Ask& ask, Reply& reply) {
    std::optional<ClanStore::Membership> own = ask.MemberOf(ask.Trimmed("clanname"));
    const std::string member = ask.Trimmed("clanuser");
    const std::optional<std::int64_t> role = WholeNumber(ask.Trimmed("clanrole"), kSoldier, kRecruiter);
    if (!role) return ask.Refused(reply, kBadRequest, "not a role");
    // The General cannot name himself. He gives up his role only by handing it to another member
    // below, so the clan is not left without one.
    if (!own || own->role != kGeneral || member == ask.nick)
        return ask.Refused(reply, kRefused, "may not change that role");
    std::optional<ClanStore::Membership> target = ask.clans.MembershipOf(member);
    if (!target || target->clan.id != own->clan.id) return ask.Answered(reply, "NOT IN CLAN", "no such member");
    const int newRole = static_cast<int>(*role);
    // Soldier and General fall under the limit of 50 members, which a handover does not reach;
    // only Commanders and Recruiters have tighter ones.
    const int limit = newRole == kCommander ? kMaxCommanders : newRole == kRecruiter ? kMaxRecruiters : kMaxMembers;
    // The count includes the member himself if he holds the role already, so giving a Commander
    // his own role again answers "LIMIT" once there are five.
    if (ask.clans.RoleCount(own->clan.id, newRole) >= limit) return ask.Answered(reply, "LIMIT", "the role is full");
    // The new role is written before the former General is demoted, so two Generals exist for a
    // moment; both writes belong to one transaction.
    if (!ask.clans.SetRole(member, newRole)) return false;
    // A clan keeps one General: handing the role over makes the former one a Soldier.
    if (newRole == kGeneral && !ask.clans.SetRole(ask.nick, kSoldier)) return false;
    return ask.Answered(reply, "OK", Loggable(member) + " is " + std::to_string(newRole));
}

// Takes the clan's id from the asker's membership, so a request can dismiss no clan but his own.
bool DeleteClan(Ask& ask, Reply& reply) {
    std::optional<ClanStore::Membership> own = ask.MemberOf(ask.Trimmed("clanname"));
    if (!own || own->role != kGeneral) return ask.Refused(reply, kRefused, "not the clan's General");
    if (!ask.clans.DeleteClan(own->clan.id)) return false;
    return ask.Answered(reply, "OK", "dismissed " + Loggable(own->clan.name));
}

// Shared by clan chat and war chat; the flag picks which of the two the line goes to. The author
// is the checked nick, not a field of the request.
bool AddLine(Ask& ask, Reply& reply, bool warChat) {
    std::optional<ClanStore::Membership> own = ask.MemberOf(ask.Trimmed("clanname"));
    const std::string text = ask.Field("text");
    if (!own) return ask.Refused(reply, kRefused, "not a member of that clan");
    if (!UsableLine(text)) return ask.Refused(reply, kBadRequest, "not a chat line");
    if (!ask.clans.AddLine(own->clan.id, warChat, ask.nick, text)) return false;
    return ask.Answered(reply, "OK", "a line of " + Loggable(ask.nick));
}

// Answers in one of two ways: with "lastmessage", the lines after that id; without it, up to
// "number" lines from the start value 0. Both are capped by kChatLinesAnswered, and each record
// carries the line's id last, the value "lastmessage" is compared with.
bool GetLines(Ask& ask, Reply& reply, bool warChat) {
    std::optional<ClanStore::Membership> own = ask.MemberOf(ask.Trimmed("clanname"));
    if (!own) return ask.Refused(reply, kRefused, "not a member of that clan");
    std::int64_t after = 0;
    int most = kChatLinesAnswered;
    if (HasField(ask.fields, "lastmessage")) {
        // Bad numbers are refused here and not read as 0, which would send the whole chat again.
        const std::optional<std::int64_t> last = WholeNumber(ask.Field("lastmessage"), 0, INT64_MAX);
        if (!last) return ask.Refused(reply, kBadRequest, "bad last line");
        after = *last;
    } else {
        const std::optional<int> number = WholeCount(ask.Field("number"));
        if (!number) return ask.Refused(reply, kBadRequest, "bad line count");
        // Lowers the cap for a smaller request; asking for more than the cap leaves it in force.
        most = std::min(*number, most);
    }
    std::string answer;
    for (const ClanStore::Line& line : ask.clans.Lines(own->clan.id, warChat, after, most))
        answer += line.nick + kField + line.text + kField + std::to_string(line.id) + kRecord;
    return ask.Answered(reply, answer, "lines for " + Loggable(ask.nick));
}

// The four wrappers fix the flag, giving each endpoint the plain two-argument form that the table
// below needs.
bool AddClanChat(Ask& ask, Reply& reply) { return AddLine(ask, reply, false); }
bool AddClanWarChat(Ask& ask, Reply& reply) { return AddLine(ask, reply, true); }
bool GetLastClanChat(Ask& ask, Reply& reply) { return GetLines(ask, reply, false); }
bool GetLastClanWarChat(Ask& ask, Reply& reply) { return GetLines(ask, reply, true); }

// A nick that does not exist has no membership either, so it is answered "NO" here and "YES" by
// IsUserFreeForClan.
bool IsUserInClan(Ask& ask, Reply& reply) {
    const bool in = ask.clans.MembershipOf(ask.Trimmed("user")).has_value();
    return ask.Answered(reply, in ? "YES" : "NO", "answered");
}

bool IsUserFreeForClan(Ask& ask, Reply& reply) {
    const bool in = ask.clans.MembershipOf(ask.Trimmed("user")).has_value();
    return ask.Answered(reply, in ? "NO" : "YES", "answered");
}

// The separator goes between the clans and not after the last, unlike in the other lists. An entry
// reads like "Alpha [ALP]", and an empty search lists every clan.
bool FindClan(Ask& ask, Reply& reply) {
    const std::string sought = Lower(ask.Trimmed("findClan"));
    std::string answer;
    for (const ClanStore::Clan& clan : ask.clans.Clans()) {
        if (!Matches(clan, sought)) continue;
        if (!answer.empty()) answer += kRecord;
        answer += clan.name + " [" + clan.tag + "]";
    }
    return ask.Answered(reply, answer, "answered");
}

// ---- brigade wars

bool FindClanForWar(Ask& ask, Reply& reply) {
    const std::string challenger = ask.Trimmed("challengerClanTag");
    const std::string sought = Lower(ask.Trimmed("findClan"));
    std::string answer;
    for (const ClanStore::Clan& clan : ask.clans.Clans())
        if (clan.tag != challenger && clan.ready && Matches(clan, sought)) answer += ClanAnswer(ask.clans, clan) + kClanFinder;
    return ask.Answered(reply, answer, "answered");
}

// Splits the clan's wars by Unplayed: the open ones are all listed and come first, then the past
// ones from the back of the list. With eight past wars, the eighth down to the fourth are
// answered. An empty tag gives an empty answer.
bool GetClanWar(Ask& ask, Reply& reply) {
    const std::string tag = ask.Trimmed("clanTag");
    std::string current;
    std::vector<ClanStore::War> past;
    if (!tag.empty())
        for (const ClanStore::War& war : ask.clans.Wars(tag)) {
            if (Unplayed(war, ask.now)) current += ClanStore::WarRecord(war) + kRecord;
            else past.push_back(war);
        }
    // Only the latest past wars are listed.
    std::string history;
    // The distance between the iterators is signed, so the limit is cast to the same type for the
    // comparison.
    for (auto it = past.rbegin(); it != past.rend() && it - past.rbegin() < static_cast<std::ptrdiff_t>(kWarHistory); ++it)
        history += ClanStore::WarRecord(*it) + kRecord;
    return ask.Answered(reply, current + history, "wars of " + Loggable(tag));
}

bool AddClanWar(Ask& ask, Reply& reply) {
    const std::string challenger = ask.Trimmed("challengerClanTag");
    const std::string invited = ask.Trimmed("invitedClanTag");
    const std::string era = ask.Field("era");
    std::optional<ClanStore::Membership> own = ask.clans.MembershipOf(ask.nick);
    // The tag must be the asker's own clan's and he its General, so nobody declares a war in
    // another clan's name.
    if (!own || own->role != kGeneral || own->clan.tag != challenger)
        return ask.Refused(reply, kRefused, "not the challenger's General");
    if (era != "WW2" && era != "Modern") return ask.Refused(reply, kBadRequest, "not an era");
    if (challenger == invited) return ask.Answered(reply, "The same clans", "the same clans");
    std::optional<ClanStore::Clan> enemy = ask.clans.ClanTagged(invited);
    const std::vector<ClanStore::War> wars = ask.clans.Wars(challenger);
    // An unplayed war between the same two clans blocks a new one, whichever of them declared it.
    // Unplayed wars against other clans do not.
    const bool pending = std::any_of(wars.begin(), wars.end(), [&](const ClanStore::War& war) {
        return Unplayed(war, ask.now) && (war.challenger == invited || war.invited == invited);
    });
    // An unknown clan, one not ready and a war already pending share one answer. The pointer test
    // comes first, because an absent clan has no ready flag to read.
    if (!enemy || !enemy->ready || pending) return ask.Answered(reply, "Invited clans not ready", "not ready");
    // The values fill War in the order of its fields, so reordering that struct changes what is
    // stored here. Declared at second 100000, the war starts at 107200.
    ClanStore::War war{0, challenger, invited, ask.now + kWarLeadSeconds, "", era, 0, "NotStarted"};
    if (!ask.clans.AddWar(war)) return false;
    return ask.Answered(reply, "War Date:" + ClanStore::StampText(war.startSeconds), Loggable(challenger) + " declared on " + Loggable(invited));
}

// Decides whether a player may enter the war room. An admission recorded here is also what
// UploadClanWarResult later demands of one who reports a result.
bool ControlClanBattleWar(Ask& ask, Reply& reply) {
    std::optional<ClanStore::War> war = ask.clans.WarInRoom(ask.Trimmed("roomName"));
    std::optional<ClanStore::Membership> own = ask.clans.MembershipOf(ask.nick);
    // Empty for a player without a clan; the next line tests `own` as well, so an empty tag is
    // never taken for a side.
    const std::string tag = own ? own->clan.tag : "";
    const bool fighter = war && own && (tag == war->challenger || tag == war->invited);
    // The start second itself is open and the end is not: a war starting at 50000 lets players in
    // from 50000 to 50959. Once a result is set, the room is closed even inside that time.
    const bool open = war && war->result == "NotStarted" && ask.now >= war->startSeconds &&
                      ask.now < war->startSeconds + kWarEntrySeconds;
    if (!fighter || !open) return ask.Answered(reply, "NOT AVAILABLE", "not let in");
    // A side plays with its roster of six; who was let in once may come back.
    if (!ask.clans.Admitted(war->id, ask.nick)) {
        // Counted for this side alone, so both clans can bring six; the seventh player of a side
        // is turned away. Someone admitted before skips this count, which lets him reconnect to a
        // full side.
        if (ask.clans.AdmittedCount(war->id, tag) >= kWarRoster) return ask.Answered(reply, "NOT AVAILABLE", "the side is full");
        if (!ask.clans.Admit(war->id, ask.nick, tag)) return false;
    }
    return ask.Answered(reply, "OK", "let " + Loggable(ask.nick) + " in");
}

// Takes two kinds of message: a note that a war ran out unplayed, and a fighter's report with his
// figures and perhaps the outcome. All fields are checked before the war is looked at, so a
// malformed request changes nothing.
bool UploadClanWarResult(Ask& ask, Reply& reply) {
    std::optional<ClanStore::Membership> own = ask.clans.MembershipOf(ask.nick);
    std::optional<ClanStore::War> war = ask.clans.WarInRoom(ask.Field("room"));
    const std::string claimed = ask.Trimmed("clanTag");
    const std::string result = ask.Field("result");
    const std::optional<int> kills = WholeCount(ask.Field("kill"));
    const std::optional<int> damage = WholeCount(ask.Field("damage"));
    const std::optional<std::int64_t> team = WholeNumber(ask.Field("teamid"), 0, 2);
    // An empty result is accepted: such a report adds the player's kills and damage without
    // deciding the war.
    if (!kills || !damage || !team || (!result.empty() && !IsResultWord(result)))
        return ask.Refused(reply, kBadRequest, "not a war result");
    if (!war) return ask.Answered(reply, "NOT FIND WAR", "no such war");
    const std::string tag = own ? own->clan.tag : "";
    // The claimed tag may be left out, but if sent it must be the asker's own. The side stored
    // with a report is always taken from his membership.
    if (!own || (tag != war->challenger && tag != war->invited) || (!claimed.empty() && claimed != tag))
        return ask.Refused(reply, kRefused, "not a side of that war");
    // This comes before the admission test, since nobody need have been let into a war that went
    // unplayed. The answer is "OK" even when the war is decided or still open; the result is then
    // left as it was.
    if (result == "ForfeitBoth") {
        // Any member's list reports a war whose time ran out unplayed; it decides only that.
        if (war->result == "NotStarted" && ask.now >= war->startSeconds + kWarEntrySeconds &&
            !ask.clans.SetWarResult(war->id, result))
            return false;
        return ask.Answered(reply, "OK", "unplayed " + Loggable(war->room));
    }
    // Being in one of the two clans is not enough to report figures; the player must have been
    // admitted to the room.
    if (!ask.clans.Admitted(war->id, ask.nick)) return ask.Refused(reply, kRefused, "did not fight");
    // Reports are stored also after the war is decided, so the figures of players who report later
    // are kept while the result no longer changes.
    if (!ask.clans.AddWarReport(war->id, {ask.nick, tag, war->room, result, *kills, *damage, static_cast<int>(*team)}))
        return false;
    // The first side to report decides the war.
    if (!result.empty() && war->result == "NotStarted" && !ask.clans.SetWarResult(war->id, result)) return false;
    return ask.Answered(reply, "OK", Loggable(result) + " from " + Loggable(ask.nick));
}

// ---- statistics and leaderboards

bool GetClanStatistic(Ask& ask, Reply& reply) {
    const std::string tag = ask.Trimmed("clanTag");
    if (tag.empty() || !ask.clans.ClanTagged(tag)) return ask.Answered(reply, "NOT CLAN", "no such clan");
    Tally tally;
    // Undecided wars pass through Count without effect, so the list needs no filtering first.
    for (const ClanStore::War& war : ask.clans.Wars(tag)) tally.Count(war, tag);
    const auto [kills, damage] = ask.clans.KillsAndDamage(tag);
    // Seven fields without a record separator at the end. Two wins, one draw, no forfeit and one
    // defeat begin 2, 1, 0, 1 and end with 7 points, after the kills and the damage.
    const std::string answer = std::to_string(tally.wins) + kField + std::to_string(tally.draws) + kField +
                               std::to_string(tally.forfeits) + kField + std::to_string(tally.defeats) + kField +
                               std::to_string(kills) + kField + std::to_string(damage) + kField +
                               std::to_string(tally.Points());
    return ask.Answered(reply, answer, "statistics of " + Loggable(tag));
}

// Ranks all clans by points and answers the asked clan's place, then two lists: the top of the
// ladder above it and the clans directly below it.
bool GetClanLadderBoard(Ask& ask, Reply& reply) {
    const std::string tag = ask.Trimmed("clanTag");
    struct Rank {
        std::string tag;
        int points = 0;
    };
    std::vector<Rank> ranks;
    for (const ClanStore::Clan& clan : ask.clans.Clans()) ranks.push_back({clan.tag, 0});
    // Runs parallel to `ranks`, index for index. The points must be copied over before the sort,
    // which moves `ranks` and not the tallies.
    std::vector<Tally> tallies(ranks.size());
    // Each war is counted once for each side that still exists as a clan; a dissolved opponent has
    // no entry, and the other side keeps its result.
    for (const ClanStore::War& war : ask.clans.Wars())
        for (std::size_t i = 0; i < ranks.size(); ++i)
            if (ranks[i].tag == war.challenger || ranks[i].tag == war.invited) tallies[i].Count(war, ranks[i].tag);
    for (std::size_t i = 0; i < ranks.size(); ++i) ranks[i].points = tallies[i].Points();
    // Equal points keep the order the clans were founded in.
    std::stable_sort(ranks.begin(), ranks.end(), [](const Rank& a, const Rank& b) { return a.points > b.points; });
    // Searched after the sort, because sorting moves the entries and the position found is the
    // rank.
    auto own = std::find_if(ranks.begin(), ranks.end(), [&](const Rank& r) { return r.tag == tag; });
    if (tag.empty() || own == ranks.end()) return ask.Answered(reply, "NOT CLAN", "no such clan");
    const std::size_t at = static_cast<std::size_t>(own - ranks.begin());
    // Writes the half-open range from `from` up to `to`, with the end cut to the number of clans,
    // so a range past the last clan gives an empty text.
    auto records = [&](std::size_t from, std::size_t to) {
        std::string text;
        for (std::size_t i = from; i < std::min(to, ranks.size()); ++i)
            text += ranks[i].tag + kField + std::to_string(ranks[i].points) + kField + "0" + kRecord;
        return text;
    };
    // Places count from 1 and `at` from 0. A clan in place 15 has `at` 14: the first list holds
    // places 1 to 10, the second 16 to 25. In place 4 it gets 1 to 3, then 5 to 14. The clan
    // itself stands in neither list.
    const std::string answer = std::to_string(at + 1) + kField + std::to_string(own->points) + kRecord + kSection +
                               records(0, std::min(at, kLadderRows)) + kSection + records(at + 1, at + 1 + kLadderRows);
    return ask.Answered(reply, answer, "ladder of " + Loggable(tag));
}

// Stores the points the player sends and then answers his position, one more than the number of
// players above those points: with three above him he is fourth.
bool GetLadderBoard(Ask& ask, Reply& reply) {
    const std::optional<int> points = WholeCount(ask.Field("blitz"));
    if (!points) return ask.Refused(reply, kBadRequest, "bad ranking points");
    if (!ask.clans.SetLadderPoints(ask.nick, *points)) return false;
    return ask.Answered(reply, std::to_string(ask.clans.PlayersAbove(*points) + 1), "position of " + Loggable(ask.nick));
}

// Ties an endpoint's name to its handler. `writes` decides whether ServeClans runs the handler
// inside a transaction, so a handler that changes the store has to set it.
struct Endpoint {
    const char* name;
    bool (*answer)(Ask&, Reply&);
    bool writes;
};

// GetLadderBoard.php is marked as writing despite its name, since it saves the player's points.
// The names are compared exactly, case included.
const Endpoint kEndpoints[] = {
    {"CreateClan.php", CreateClan, true},
    {"GetClanList.php", GetClanList, false},
    {"AddClanUser.php", AddClanUser, true},
    {"DeleteClanUser.php", DeleteClanUser, true},
    {"SetClanRole.php", SetClanRole, true},
    {"DeleteClan.php", DeleteClan, true},
    {"AddClanChat.php", AddClanChat, true},
    {"GetLastClanChat.php", GetLastClanChat, false},
    {"AddClanWarChat.php", AddClanWarChat, true},
    {"GetLastClanWarChat.php", GetLastClanWarChat, false},
    {"IsUserInClan.php", IsUserInClan, false},
    {"IsUserFreeForClan.php", IsUserFreeForClan, false},
    {"FindClan.php", FindClan, false},
    {"FindClanForWar.php", FindClanForWar, false},
    {"GetClanWar.php", GetClanWar, false},
    {"AddClanWar.php", AddClanWar, true},
    {"ControlClanBattleWar.php", ControlClanBattleWar, true},
    {"UploadClanWarResult.php", UploadClanWarResult, true},
    {"GetClanStatistic.php", GetClanStatistic, false},
    {"GetClanLadderBoard.php", GetClanLadderBoard, false},
    {"GetLadderBoard.php", GetLadderBoard, true},
};
} // namespace

// Returns nothing for an endpoint that is not served here, which tells the caller to look
// elsewhere; a refused request still yields a reply.
std::optional<BackendService::Reply> BackendService::ServeClans(const std::string& endpoint, const Fields& fields,
                                                               std::string& outcome) {
    // Answered before the nick is read, so the clock can be asked for without an account.
    if (endpoint == "GetServerTime.php") {
        outcome = "answered";
        return Reply{200, ServerClockText(clock_())};
    }
    const Endpoint* served = std::find_if(std::begin(kEndpoints), std::end(kEndpoints),
                                          [&](const Endpoint& e) { return endpoint == e.name; });
    if (served == std::end(kEndpoints)) return std::nullopt;
    // Kept in a local because Ask holds a reference to it.
    const std::string nick = FieldOf(fields, "nick");
    Ask ask{fields, clans_, chat_, store_, nick, clock_(), outcome};
    // The cipher check sits inside the lambda, so it runs ahead of each handler, and for writing
    // endpoints in the same transaction as the handler's own work.
    auto answer = [&](Reply& reply) {
        if (!Verified(nick, FieldOf(fields, "nickcr")))
            return ask.Refused(reply, kRefused, "the account cipher does not match");
        return served->answer(ask, reply);
    };
    if (served->writes) return InOneTransaction(outcome, answer);
    Reply reply;
    // The result is not looked at: the handlers marked as reading end each path through Answered
    // or Refused and return no false of their own. One that can fail in the store belongs with the
    // writing ones, where the result is passed on.
    answer(reply);
    return reply;
}

} // namespace zv::backendserver
