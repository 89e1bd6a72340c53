#include "BackendFixtureChat.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>

#include "BackendFixture.h"
#include "profile/Encryptor.h"

namespace zv::test {

namespace {
const std::string kField = "*#%#*";   // between the fields of one record
const std::string kRecord = "*%&%*";  // after every record of a list answer
constexpr int kListLength = 50;

int Number(const std::string& text, int fallback = 0) {
    int value = 0;
    auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || at != text.data() + text.size()) return fallback;
    return value;
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Trim(const std::string& s) {
    const char* blanks = " \t\r\n\v\f";
    std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

std::string NowText() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}
} // namespace

std::string ChatBackendState::LinesAnswer(const std::vector<const Line*>& newestFirst) {
    std::string answer;
    for (const Line* line : newestFirst) answer += line->from + kField + line->text + kField + std::to_string(line->id) + kRecord;
    return answer;
}

std::optional<std::string> ChatBackendState::Answer(
    const RecordedRequest& r, const std::map<std::string, std::string>& accounts,
    const std::function<std::vector<std::string>(const std::string&)>& clanMatesOf) {
    static const std::vector<std::string> kEndpoints = {
        "AddGlobalChat.php", "GetNewGlobalChatMessage.php", "AddPrivateChat.php", "GetPrivateChatMessage.php",
        "AddPlatoonChat.php", "GetPlatoonChatMessage.php", "PostUserMessage.php", "GetUserMessage.php",
        "GetCustomUserMessage.php", "MessageIsRead.php", "MessageIsViewed.php", "DeleteUserMessage.php",
        "SaveRpc.php", "GetRpc.php", "FindUser.php", "SaveUserList.php", "GetBusyList.php", "AddCheatCheater.php",
        "UserBanned.php", "UserBannedFromNick.php"};
    const std::string& e = r.endpoint;
    if (std::find(kEndpoints.begin(), kEndpoints.end(), e) == kEndpoints.end()) return std::nullopt;

    // Who asks: the posted nick, proven by its cipher when the fixture knows the account.
    const std::string me = r.Field("nick");
    if (me.empty()) return std::string("Not nick");
    auto account = accounts.find(me);
    if (account != accounts.end() && Encryptor(account->second).Encrypt(me) != r.Field("nickcr"))
        return std::string("incorrect nick or password");
    if (std::find(knownNicks_.begin(), knownNicks_.end(), me) == knownNicks_.end()) knownNicks_.push_back(me);

    auto counted = [](const std::vector<Line>& lines, const std::function<bool(const Line&)>& take, std::size_t most) {
        std::vector<const Line*> out;
        for (auto it = lines.rbegin(); it != lines.rend() && out.size() < most; ++it)
            if (take(*it)) out.push_back(&*it);
        return out;
    };
    auto nextId = [](const std::vector<Line>& lines) { return lines.empty() ? 1 : lines.back().id + 1; };

    // ---- chat lines
    if (e == "AddGlobalChat.php") {
        public_.push_back({nextId(public_), me, "", r.Field("text")});
        return std::string("OK");
    }
    if (e == "GetNewGlobalChatMessage.php") {
        if (r.HasField("lastmessage")) {
            const int last = Number(r.Field("lastmessage"));
            return LinesAnswer(counted(public_, [last](const Line& l) { return l.id > last; }, kListLength));
        }
        const int number = std::clamp(Number(r.Field("number"), kListLength), 0, kListLength);
        return LinesAnswer(counted(public_, [](const Line&) { return true; }, static_cast<std::size_t>(number)));
    }
    if (e == "AddPrivateChat.php") {
        private_.push_back({nextId(private_), me, r.Field("tonick"), r.Field("text")});
        return std::string("OK");
    }
    if (e == "GetPrivateChatMessage.php") {
        const std::string from = r.Field("fromuser");
        const int last = Number(r.Field("lastmessage"));
        return LinesAnswer(counted(
            private_, [&](const Line& l) { return l.from == from && l.to == me && l.id > last; }, kListLength));
    }
    if (e == "AddPlatoonChat.php") {
        platoon_.push_back({nextId(platoon_), me, r.Field("tonick"), r.Field("text")});
        return std::string("OK");
    }
    if (e == "GetPlatoonChatMessage.php") {
        // One ring, one line: the oldest the partner has not fetched yet.
        const std::string from = r.Field("fromnick");
        for (Line& line : platoon_)
            if (!line.fetched && line.from == from && line.to == me) {
                line.fetched = true;
                return line.text;
            }
        return std::string();
    }

    // ---- the inbox
    auto record = [](const Notice& n) {
        return n.from + kField + n.time + kField + n.code + kField + n.text + kField + std::to_string(n.id) + kField +
               (n.read ? "1" : "0") + kField + (n.viewed ? "1" : "0") + kRecord;
    };
    if (e == "PostUserMessage.php") {
        const int id = inbox_.empty() ? 1 : inbox_.back().id + 1;
        inbox_.push_back({id, me, r.Field("nickto"), NowText(), r.Field("msgId"), r.Field("msg")});
        return std::string("OK");
    }
    if (e == "GetUserMessage.php") {
        std::string answer;
        for (const Notice& n : inbox_)
            if (n.to == me) answer += record(n);
        return answer;
    }
    if (e == "GetCustomUserMessage.php") {
        const std::string from = r.Field("fromnick");
        const std::string code = r.Field("messagetype");
        for (auto it = inbox_.rbegin(); it != inbox_.rend(); ++it)
            if (it->to == me && it->from == from && it->code == code) return record(*it);
        return std::string();
    }
    if (e == "MessageIsRead.php" || e == "MessageIsViewed.php" || e == "DeleteUserMessage.php") {
        const int id = Number(r.Field("msgId"), -1);
        auto it = std::find_if(inbox_.begin(), inbox_.end(), [&](const Notice& n) { return n.id == id && n.to == me; });
        if (it == inbox_.end()) return std::string("NOT FIND");
        if (e == "MessageIsRead.php") it->read = true;
        if (e == "MessageIsViewed.php") it->viewed = true;
        if (e == "DeleteUserMessage.php") inbox_.erase(it);
        return std::string("OK");
    }

    // ---- relayed signals: stored under a number, fetched by number, kind and sender
    if (e == "SaveRpc.php") {
        const int id = relayed_.empty() ? 1 : relayed_.back().id + 1;
        relayed_.push_back({id, r.Field("msgid"), me, r.Field("msg")});
        return std::to_string(id);
    }
    if (e == "GetRpc.php") {
        const int id = Number(r.Field("random"), -1);
        for (const Relayed& stored : relayed_)
            if (stored.id == id && stored.kind == r.Field("msgid") && stored.from == r.Field("fromnick"))
                return stored.text;
        return std::string("EMPTY");
    }

    // ---- players and their lists
    if (e == "FindUser.php") {
        const std::string sought = Lower(Trim(r.Field("findNick")));
        std::vector<std::string> nicks = knownNicks_;
        for (auto& [nick, secret] : accounts)
            if (std::find(nicks.begin(), nicks.end(), nick) == nicks.end()) nicks.push_back(nick);
        std::string answer;
        for (const std::string& nick : nicks)
            if (nick != me && !sought.empty() && Lower(nick).find(sought) != std::string::npos) answer += nick + kRecord;
        return answer;
    }
    if (e == "SaveUserList.php") {
        userLists_[me][r.Field("ult")] = r.Field("ul");
        return std::string("OK");
    }
    if (e == "GetBusyList.php") {
        // Busy: the listed players the backend has heard from.
        std::vector<std::string> listed;
        if (r.Field("listtype") == "1") {
            const std::string friends = userLists_[me]["1"];
            for (std::size_t at = 0, end; (end = friends.find(kRecord, at)) != std::string::npos; at = end + kRecord.size())
                listed.push_back(friends.substr(at, end - at));
        } else if (r.Field("listtype") == "3") {
            listed = clanMatesOf(me);
        }
        std::string answer;
        for (const std::string& nick : listed)
            if (nick != me && std::find(knownNicks_.begin(), knownNicks_.end(), nick) != knownNicks_.end())
                answer += nick + kRecord;
        return answer.empty() ? std::string("list not find") : answer;
    }
    if (e == "AddCheatCheater.php") {
        const std::string cheater = Trim(r.Field("chatuser"));
        if (cheater.empty()) return std::string("no user");
        chatCheaters_.push_back(cheater);
        return std::string("OK");
    }
    if (e == "UserBanned.php" || e == "UserBannedFromNick.php") {
        // Players are banned by their nick here; an id the backend does not know bans nobody.
        const std::string banned = Trim(r.Field("chnick"));
        if (std::find(knownNicks_.begin(), knownNicks_.end(), banned) == knownNicks_.end() || banned == me)
            return std::string("NOT FOUND");
        return "nick:" + banned;
    }

    return std::nullopt;
}

} // namespace zv::test
