// Load generator for the local backend: every request kind it serves, one row each (sign-ins,
// uploads, records, purchases, chat lines and fetches, the inbox, user lists, bans, clans, wars,
// leaderboards), from 1, 8 and 32 clients, each on one reused connection, against the real
// `zelvantor-backend`, and the same requests against a bare server in a child process: the same HTTP
// library set up the same way (epoll threads, TCP_NODELAY) running the same SQL statements on a
// connection per thread, and nothing else but the digest of a request's account cipher (no form
// rules, no log line). A row's bare statements are those the backend's own request handling runs
// for that request, read off its store connection through SQLite's statement trace with the values
// in place, so that the bare server can never run fewer or other statements than the backend. Both
// serve the same store file, so both do the same writes. Then a sign-in run with 10,000 accounts in
// the store, and a run with 2,000 idle and 64 one-byte-a-second connections held against the real
// server while 8 clients sign in and the room server's account check is asked.
//
//   BackendBench [--seconds S] [--threads N] [--only LABEL-PART] [--statements on]
//
// CPU per request is the server process's user and system time over the phase divided by the
// requests answered, the two servers taking turns through the phase; latencies are each request's
// round trip as the client saw it.

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "backendserver/AccountRecordStore.h"
#include "backendserver/BackendService.h"
#include "backendserver/BackendStore.h"
#include "backendserver/ClanStore.h"
#include "backendserver/StoreConnection.h"
#include "engine/Log.h"
#include "platform/http/HttpClient.h"
#include "profile/Encryptor.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Options {
    double seconds = 2;
    int threads = 4;
    std::string only;  // the rows whose label holds it; every row when empty
    bool statements = false;
};

const char* kPassword = "bench-pass";
// About the size of a full profile's backup as the game sends it.
const std::string kBackup(11800, 'B');

std::string Nick(int i) { return "Bench" + std::to_string(i); }
std::string CipherOf(const std::string& nick) { return zv::Encryptor(kPassword).Encrypt(nick); }

// ---- the request kinds: one row each, the bare server's statements read off the backend's own

using Fields = zv::platform::HttpFields;

struct Row {
    const char* label;
    const char* endpoint;
    // The form of account `nick`'s `serial`th request; the rows speaking for an account carry its
    // nick and cipher first, as the game sends them.
    Fields (*fields)(const std::string& nick, int serial);
    // Requests only the first account may make (the General's, a clan's end): all clients send as him.
    bool firstAccountOnly = false;
};

std::string Num(int n) { return std::to_string(n); }
std::string Enciphered(const std::string& text) { return zv::Encryptor(kPassword).Encrypt(text); }
Fields Signed(const std::string& nick, Fields more) {
    Fields f = {{"nick", nick}, {"nickcr", CipherOf(nick)}};
    f.insert(f.end(), more.begin(), more.end());
    return f;
}
std::string Other(const std::string& nick) { return nick == "Bench1" ? "Bench2" : "Bench1"; }
std::string Roster(const std::string& nick) { return nick + "*#%#*1*%&%*" + Other(nick) + "*#%#*1"; }

const Row kRows[] = {
    {"sign-in", "LogIn.php", [](const std::string& n, int) -> Fields { return {{"ni", n}, {"nickcrypt", CipherOf(n)}}; }},
    {"account check", "CheckAuthValues.php", [](const std::string& n, int) -> Fields { return {{"user1", n}, {"crc1", CipherOf(n)}}; }},
    {"nick check", "IsExistNick.php", [](const std::string& n, int) -> Fields { return {{"nick", n}}; }},
    {"account creation", "CreateAccount.php", [](const std::string& n, int) -> Fields { return {{"ni", n}, {"psw", kPassword}}; }},
    {"version", "GetLastVersion.php", [](const std::string&, int) -> Fields { return {{"ver", "233"}}; }},
    {"last version", "LastVersion.php", [](const std::string&, int) -> Fields { return {{"vc", "233"}, {"b", "77"}}; }},
    {"game properties", "GetGameProperties.php", [](const std::string&, int) -> Fields { return {{"ver", "233"}}; }},
    {"backend message", "BackendMessage.php",
     [](const std::string& n, int) -> Fields { return {{"vc", "233"}, {"lbm", "0"}, {"lng", "English"}, {"id", CipherOf(n)}, {"b", "5"}}; }},
    {"better backup", "IsBetterBackup.php", [](const std::string& n, int) -> Fields { return {{"ni", n}, {"nicr", CipherOf(n)}}; }},
    {"backup upload", "UploadUserData.php", [](const std::string& n, int s) { return Signed(n, {{"coins", Num(s)}, {"cs", kBackup}}); }},
    {"account copy", "BackupAccount.php", [](const std::string& n, int s) { return Signed(n, {{"coins", Num(s)}, {"cs", kBackup}}); }},
    {"coin save", "SaveCoins.php", [](const std::string& n, int s) { return Signed(n, {{"coins", Num(s)}}); }},
    {"result upload", "UploadGameResults.php",
     [](const std::string& n, int s) { return Signed(n, {{"rona", "room"}, {"gr", "Victory"}, {"co", "100"}, {"tc", Num(s)}}); }},
    {"vehicle statistic", "TankStatistic.php", [](const std::string& n, int) { return Signed(n, {{"ver", "233"}}); }},
    {"achievement upload", "UploadUserAchievement.php", [](const std::string& n, int) { return Signed(n, {{"ver", "233"}}); }},
    {"medal upload", "UploadUserMedals.php", [](const std::string& n, int) { return Signed(n, {{"ver", "233"}}); }},
    {"setup upload", "UploadSetup.php",
     [](const std::string& n, int s) {
         Fields f;
         for (const char* name : {"mail", "iva", "jb", "fb", "mus", "vm", "vme", "gq", "as", "did"}) f.emplace_back(name, Enciphered(Num(s)));
         f.emplace_back("autoaim", "True");
         f.emplace_back("semiaim", "1");
         return Signed(n, f);
     }},
    {"blaster setup upload", "UploadSetupBlaster.php",
     [](const std::string& n, int s) {
         Fields f;
         for (const char* name : {"blaster1", "blaster2", "blaster3", "blaster4", "blaster5", "blaster6", "blaster7", "blaster9"})
             f.emplace_back(name, Enciphered(Num(s)));
         return Signed(n, f);
     }},
    {"upgrade record", "TankUpgrades.php",
     [](const std::string& n, int s) {
         // Eight vehicles in turn, so that most requests replace a record and some add one.
         return Signed(n, {{"acty", "0"}, {"coin", Enciphered(Num(s))}, {"mail", Enciphered("")}, {"fp", Enciphered("3")},
                           {"pr", Enciphered("2")}, {"cs", Enciphered("1")}, {"mo", Enciphered("0")}, {"vr", Enciphered("4")},
                           {"tid", Enciphered(Num(10101 + s % 8))}, {"ver", "233"}});
     }},
    {"tap pointer", "SaveTapPointer.php", [](const std::string& n, int s) { return Signed(n, {{"heha", Num(s)}}); }},
    {"gold save", "SaveGold.php", [](const std::string& n, int s) { return Signed(n, {{"gold", Num(s)}}); }},
    {"platinum battles", "SavePlatinumBattles.php", [](const std::string& n, int s) { return Signed(n, {{"battles", Num(s)}}); }},
    {"mail change", "ChangeEmail.php", [](const std::string& n, int s) { return Signed(n, {{"nmail", Enciphered(Num(s))}}); }},
    {"ad click", "ClickAds.php", [](const std::string& n, int) { return Signed(n, {{"rona", "room"}}); }},
    {"social post", "PostFacebook.php", [](const std::string& n, int) { return Signed(n, {}); }},
    {"booster purchase", "PurchaseBooster.php",
     [](const std::string& n, int) { return Signed(n, {{"ver", "233"}, {"booster", "2"}, {"tank", "10101"}}); }},
    {"vehicle purchase", "PurchaseTank.php",
     [](const std::string& n, int s) { return Signed(n, {{"tank", Enciphered("10101")}, {"coin", Enciphered(Num(s))}}); }},
    {"coin change", "ChangeAccountPrice.php",
     [](const std::string& n, int) { return Signed(n, {{"type", "ADS Coins"}, {"price", "100"}, {"ver", "233"}}); }},
    {"social link", "MigrateToGoogle.php",
     [](const std::string& n, int) -> Fields { return {{"nick", n}, {"nickcrypt", CipherOf(n)}, {"goog", "g" + n}, {"acty", "0"}}; }},
    {"password change", "ChangePassword.php", [](const std::string& n, int) { return Signed(n, {{"npsw", Enciphered("new")}}); }},
    {"nick change", "ChangeNick.php", [](const std::string& n, int) { return Signed(n, {{"nnick", Enciphered("New")}}); }},
    {"user info mail", "SendUserInfo.php",
     [](const std::string& n, int) -> Fields { return {{"nick", n}, {"mail", Enciphered("a@b.c")}, {"crc", Enciphered("x")}}; }},
    {"forgotten password", "ForgotPassword.php", [](const std::string& n, int) -> Fields { return {{"ni", n}, {"mail", Enciphered("a@b.c")}}; }},
    {"analytics", "Analytics.php", [](const std::string&, int) -> Fields { return {{"text", "Bad Ping"}, {"ver", "233"}}; }},
    {"network log", "LogDebugNet.php", [](const std::string&, int) -> Fields { return {{"text", "lost"}, {"ver", "233"}}; }},
    {"client log", "BackEndLog.php", [](const std::string& n, int) { return Signed(n, {{"msg", "text"}, {"ver", "233"}}); }},
    {"public line", "AddGlobalChat.php", [](const std::string& n, int s) { return Signed(n, {{"text", "line " + Num(s)}, {"ver", "233"}}); }},
    {"public fetch", "GetNewGlobalChatMessage.php", [](const std::string& n, int) { return Signed(n, {{"lastmessage", "0"}, {"ver", "233"}}); }},
    {"private line", "AddPrivateChat.php", [](const std::string& n, int s) { return Signed(n, {{"tonick", Other(n)}, {"text", "psst " + Num(s)}}); }},
    {"private fetch", "GetPrivateChatMessage.php", [](const std::string& n, int) { return Signed(n, {{"fromuser", Other(n)}, {"lastmessage", "0"}}); }},
    {"platoon line", "AddPlatoonChat.php", [](const std::string& n, int s) { return Signed(n, {{"tonick", Other(n)}, {"text", "go " + Num(s)}}); }},
    {"platoon fetch", "GetPlatoonChatMessage.php", [](const std::string& n, int) { return Signed(n, {{"fromnick", Other(n)}}); }},
    {"notice post", "PostUserMessage.php",
     [](const std::string& n, int s) { return Signed(n, {{"nickto", Other(n)}, {"msgId", "2"}, {"msg", "hello " + Num(s)}}); }},
    {"inbox", "GetUserMessage.php", [](const std::string& n, int) { return Signed(n, {}); }},
    {"announced notice", "GetCustomUserMessage.php", [](const std::string& n, int) { return Signed(n, {{"fromnick", Other(n)}, {"messagetype", "2"}}); }},
    {"notice read", "MessageIsRead.php", [](const std::string& n, int s) { return Signed(n, {{"msgId", Num(1 + s % 32)}}); }},
    {"notice viewed", "MessageIsViewed.php", [](const std::string& n, int s) { return Signed(n, {{"msgId", Num(1 + s % 32)}}); }},
    {"relayed roster", "SaveRpc.php", [](const std::string& n, int) { return Signed(n, {{"msgid", "AddUserToWar"}, {"msg", Roster(n)}}); }},
    {"relayed fetch", "GetRpc.php",
     [](const std::string& n, int) { return Signed(n, {{"msgid", "AddUserToWar"}, {"random", "1"}, {"fromnick", Other(n)}}); }},
    {"finder", "FindUser.php", [](const std::string& n, int) { return Signed(n, {{"findNick", "ench1"}}); }},
    {"friend list save", "SaveUserList.php",
     [](const std::string& n, int) {
         std::string list;
         for (int i = 1; i <= 20; ++i) list += Nick(i) + "*%&%*";
         return Signed(n, {{"ult", "1"}, {"ul", list}});
     }},
    {"busy friends", "GetBusyList.php", [](const std::string& n, int) { return Signed(n, {{"listtype", "1"}}); }},
    {"busy clan members", "GetBusyList.php", [](const std::string& n, int) { return Signed(n, {{"listtype", "3"}}); }},
    {"last activity", "GetLastActivity.php", [](const std::string& n, int) { return Signed(n, {{"nickf", Other(n)}}); }},
    {"ban query", "IsUserBanned.php", [](const std::string& n, int) { return Signed(n, {}); }},
    {"news stamp", "PostNews.php", [](const std::string& n, int s) -> Fields { return {{"ni", n}, {"nickcr", CipherOf(n)}, {"news", Num(s)}}; }},
    {"bad words", "BadWords.php", [](const std::string&, int) -> Fields { return {{"ver", "233"}}; }},
    {"chat cheater report", "AddCheatCheater.php", [](const std::string& n, int) { return Signed(n, {{"chatuser", Other(n)}}); }},
    {"ban", "UserBanned.php", [](const std::string& n, int) { return Signed(n, {{"chnick", Other(n)}, {"reason", "spam"}}); }},
    {"ban by nick", "UserBannedFromNick.php", [](const std::string& n, int) { return Signed(n, {{"chnick", Other(n)}, {"reason", "spam"}}); }},
    {"clan founding", "CreateClan.php", [](const std::string& n, int) { return Signed(n, {{"name", "Other Clan"}, {"label", "OTH"}}); }},
    {"clan list", "GetClanList.php", [](const std::string& n, int) { return Signed(n, {{"ver", "233"}}); }},
    {"named clan list", "GetClanList.php", [](const std::string& n, int) { return Signed(n, {{"clanname", "Bench Clan"}}); }},
    {"clan member addition", "AddClanUser.php", [](const std::string& n, int) { return Signed(n, {{"clanname", "Bench Clan"}, {"newuser", "Bench1"}}); }, true},
    {"clan role", "SetClanRole.php",
     [](const std::string& n, int s) { return Signed(n, {{"clanname", "Bench Clan"}, {"clanuser", "Bench2"}, {"clanrole", Num(1 + s % 2 * 2)}}); }, true},
    {"clan chat line", "AddClanChat.php",
     [](const std::string& n, int s) { return Signed(n, {{"ver", "233"}, {"text", "line " + Num(s)}, {"clanname", "Bench Clan"}}); }},
    {"clan chat fetch", "GetLastClanChat.php", [](const std::string& n, int) { return Signed(n, {{"number", "50"}, {"clanname", "Bench Clan"}}); }},
    {"war chat line", "AddClanWarChat.php", [](const std::string& n, int s) { return Signed(n, {{"clanname", "Bench Clan"}, {"text", "to arms " + Num(s)}}); }},
    {"war chat fetch", "GetLastClanWarChat.php", [](const std::string& n, int) { return Signed(n, {{"lastmessage", "0"}, {"clanname", "Bench Clan"}}); }},
    {"clan membership", "IsUserInClan.php", [](const std::string& n, int) { return Signed(n, {{"user", Other(n)}}); }},
    {"clan freedom", "IsUserFreeForClan.php", [](const std::string& n, int) { return Signed(n, {{"user", Other(n)}}); }},
    {"clan finder", "FindClan.php", [](const std::string& n, int) { return Signed(n, {{"findClan", "clan"}}); }},
    {"war opponent finder", "FindClanForWar.php", [](const std::string& n, int) { return Signed(n, {{"challengerClanTag", "BEN"}, {"findClan", ""}}); }},
    {"war declaration", "AddClanWar.php",
     [](const std::string& n, int) {
         return Signed(n, {{"challengerClanTag", "BEN"}, {"invitedClanTag", "RIV"}, {"era", "1"}, {"map", "1"}, {"date", "2099-01-01 10:00:00"}});
     }, true},
    {"wars", "GetClanWar.php", [](const std::string& n, int) { return Signed(n, {{"clanTag", "BEN"}}); }},
    {"war entry", "ControlClanBattleWar.php", [](const std::string& n, int) { return Signed(n, {{"roomName", "benchroom"}}); }},
    {"war result", "UploadClanWarResult.php",
     [](const std::string& n, int) {
         return Signed(n, {{"room", "benchroom"}, {"clanTag", "BEN"}, {"result", "Victory"}, {"kill", "3"}, {"damage", "900"}, {"teamid", "1"}});
     }},
    {"clan statistic", "GetClanStatistic.php", [](const std::string& n, int) { return Signed(n, {{"clanTag", "BEN"}}); }},
    {"clan leaderboard", "GetClanLadderBoard.php", [](const std::string& n, int) { return Signed(n, {{"clanTag", "BEN"}}); }},
    {"player leaderboard", "GetLadderBoard.php", [](const std::string& n, int) { return Signed(n, {{"blitz", "500"}}); }},
    {"server clock", "GetServerTime.php", [](const std::string&, int) -> Fields { return {{"ver", "233"}}; }},
    {"notice deletion", "DeleteUserMessage.php", [](const std::string& n, int s) { return Signed(n, {{"msgId", Num(1 + s % 32)}}); }},
    {"clan member exclusion", "DeleteClanUser.php", [](const std::string& n, int) { return Signed(n, {{"clanname", "Bench Clan"}, {"clanuser", "Bench31"}}); }, true},
    {"clan end", "DeleteClan.php", [](const std::string& n, int) { return Signed(n, {{"clanname", "Bench Clan"}}); }, true},
};

const Row& RowOf(const char* label) {
    for (const Row& row : kRows)
        if (std::strcmp(row.label, label) == 0) return row;
    std::abort();
}

// A row's statements as the backend runs them for one request in its steady state, values in
// place, BEGIN and COMMIT among them; read off the backend's own connection before the servers start.
// A statement of a row as the bare server runs it: the values that came from the request's fields
// are parameters again, bound from each request's own fields, so that the bare server writes what
// the backend writes (SQLite leaves a page untouched when a write changes none of its bytes).
struct BareStatement {
    std::string sql;
    struct Bound {
        std::string field;
        bool number = false;
    };
    std::vector<Bound> bound;
};
// The bare server is started for each row on that row's statements.
std::vector<BareStatement> bareStatements;

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

// The expanded statement with each literal that equals a field of the traced request made a
// parameter of that field.
BareStatement Parameterised(const std::string& e, const Fields& traced) {
    BareStatement out;
    auto fieldHolding = [&](const std::string& value) -> const std::string* {
        if (value.empty()) return nullptr;
        for (auto& [name, v] : traced)
            if (v == value) return &name;
        return nullptr;
    };
    for (std::size_t i = 0; i < e.size();) {
        const bool number = std::isdigit(static_cast<unsigned char>(e[i])) && (i == 0 || !IsWordChar(e[i - 1]));
        if (e[i] == '\'') {
            std::string value;
            std::size_t j = i + 1;
            for (; j < e.size(); ++j) {
                if (e[j] != '\'') value += e[j];
                else if (j + 1 < e.size() && e[j + 1] == '\'') value += e[++j];
                else break;
            }
            ++j;
            if (const std::string* field = fieldHolding(value)) {
                out.sql += '?';
                out.bound.push_back({*field, false});
            } else {
                out.sql.append(e, i, j - i);
            }
            i = j;
        } else if (number) {
            std::size_t j = i;
            while (j < e.size() && IsWordChar(e[j])) ++j;
            const std::string token = e.substr(i, j - i);
            const bool whole = std::all_of(token.begin(), token.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
            if (const std::string* field = whole ? fieldHolding(token) : nullptr) {
                out.sql += '?';
                out.bound.push_back({*field, true});
            } else {
                out.sql += token;
            }
            i = j;
        } else {
            out.sql += e[i++];
        }
    }
    return out;
}

int TraceStatement(unsigned, void* context, void* statement, void* text) {
    // A trigger's statements come as comments; they run inside their statement anyway.
    if (std::strncmp(static_cast<const char*>(text), "--", 2) == 0) return 0;
    char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    if (expanded) static_cast<std::vector<std::string>*>(context)->push_back(expanded);
    sqlite3_free(expanded);
    return 0;
}

std::string barePath;

// ---- the bare server: the library and the statements, nothing else

struct BareConnection {
    sqlite3* db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> prepared;
    sqlite3_stmt* Prepared(const std::string& sql) {
        auto [it, added] = prepared.try_emplace(sql, nullptr);
        if (added) sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &it->second, nullptr);
        return it->second;
    }
};

BareConnection& Bare() {
    thread_local BareConnection c;
    if (!c.db) {
        sqlite3_open_v2(barePath.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_busy_timeout(c.db, 5000);
        sqlite3_exec(c.db, "PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    }
    return c;
}

struct BareRequest {
    std::string path;
    std::vector<std::pair<std::string, std::string>> fields;
    MHD_PostProcessor* form = nullptr;
    std::string Field(const std::string& name) const {
        for (auto& [n, v] : fields)
            if (n == name) return v;
        return "";
    }
};

MHD_Result BarePiece(void* cls, MHD_ValueKind, const char* key, const char*, const char*, const char*, const char* data,
                     std::uint64_t offset, std::size_t size) {
    auto* r = static_cast<BareRequest*>(cls);
    if (offset == 0) r->fields.emplace_back(key, "");
    r->fields.back().second.append(data ? data : "", size);
    return MHD_YES;
}

// The row's statements, every column of every row they give joined into the reply, and for a
// request that speaks for an account the digest of its cipher.
std::string BareAnswer(const BareRequest& r) {
    BareConnection& c = Bare();
    std::string answer;
    for (const char* cipherField : {"nickcr", "nickcrypt", "nicr", "crc1"}) {
        const std::string cipher = r.Field(cipherField);
        if (!cipher.empty()) {
            // Compared as the backend compares it with the stored digest.
            answer = zv::backendserver::DigestOf(cipher) == r.path ? "?" : "";
            break;
        }
    }
    for (const BareStatement& statement : bareStatements) {
        sqlite3_stmt* s = c.Prepared(statement.sql);
        std::vector<std::string> values;
        values.reserve(statement.bound.size());
        for (std::size_t i = 0; s && i < statement.bound.size(); ++i) {
            values.push_back(r.Field(statement.bound[i].field));
            const int at = static_cast<int>(i) + 1;
            if (statement.bound[i].number) sqlite3_bind_int64(s, at, std::atoll(values.back().c_str()));
            else sqlite3_bind_text(s, at, values.back().data(), static_cast<int>(values.back().size()), SQLITE_STATIC);
        }
        while (s && sqlite3_step(s) == SQLITE_ROW)
            for (int i = 0, n = sqlite3_column_count(s); i < n; ++i) {
                const unsigned char* text = sqlite3_column_text(s, i);
                answer.append(text ? reinterpret_cast<const char*>(text) : "", static_cast<std::size_t>(sqlite3_column_bytes(s, i)));
                answer += '|';
            }
        if (s) sqlite3_reset(s);
    }
    return answer;
}
MHD_Result BareHandle(void*, MHD_Connection* connection, const char* url, const char*, const char*, const char* data,
                      std::size_t* size, void** context) {
    auto* r = static_cast<BareRequest*>(*context);
    if (!r) {
        r = new BareRequest();
        r->path = url;
        r->form = MHD_create_post_processor(connection, 4096, BarePiece, r);
        *context = r;
        return MHD_YES;
    }
    if (*size > 0) {
        if (r->form) MHD_post_process(r->form, data, *size);
        *size = 0;
        return MHD_YES;
    }
    if (r->form) MHD_destroy_post_processor(r->form);
    r->form = nullptr;
    const std::string text = BareAnswer(*r);
    MHD_Response* response = MHD_create_response_from_buffer(text.size(), const_cast<char*>(text.data()), MHD_RESPMEM_MUST_COPY);
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain");  // the same reply head
    const MHD_Result queued = MHD_queue_response(connection, 200, response);
    MHD_destroy_response(response);
    return queued;
}

void BareDone(void*, MHD_Connection*, void** context, MHD_RequestTerminationCode) {
    delete static_cast<BareRequest*>(*context);
    *context = nullptr;
}

void BareNoDelay(void*, MHD_Connection* connection, void**, MHD_ConnectionNotificationCode code) {
    if (code != MHD_CONNECTION_NOTIFY_STARTED) return;
    const int fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd;
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Runs in the child: serves until killed, after writing its port to `portFd`.
[[noreturn]] void ServeBare(const std::string& storePath, int threads, int portFd) {
    barePath = storePath;
    MHD_Daemon* d = MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD, 0, nullptr, nullptr, &BareHandle, nullptr,
                                     MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned int>(threads),
                                     MHD_OPTION_CONNECTION_LIMIT, 4096u, MHD_OPTION_NOTIFY_COMPLETED, &BareDone, nullptr,
                                     MHD_OPTION_NOTIFY_CONNECTION, &BareNoDelay, nullptr, MHD_OPTION_END);
    const int port = d ? MHD_get_daemon_info(d, MHD_DAEMON_INFO_BIND_PORT)->port : 0;
    (void)!write(portFd, &port, sizeof port);
    close(portFd);
    for (;;) pause();
}

// ---- the servers as processes

struct Server {
    std::string name;
    pid_t pid = -1;
    int port = 0;

    double CpuSeconds() const {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string skip;
        for (int i = 0; i < 11; ++i) fields >> skip;
        double user = 0, system = 0;
        fields >> user >> system;
        return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    std::string Status(const char* key) const {
        std::ifstream in("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind(key, 0) == 0) return line.substr(std::strlen(key));
        return "?";
    }
    void Stop() {
        if (pid > 0) kill(pid, SIGTERM);
        if (pid > 0) waitpid(pid, nullptr, 0);
        pid = -1;
    }
};

Server StartReal(const fs::path& data, int threads, const fs::path& moderators) {
    Server s{"backend"};
    const fs::path portFile = data / "port";
    fs::remove(portFile);
    const std::string binary = (fs::read_symlink("/proc/self/exe").parent_path() / "zelvantor-backend").string();
    s.pid = fork();
    if (s.pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        const std::string t = std::to_string(threads);
        execl(binary.c_str(), binary.c_str(), "--port", "0", "--port-file", portFile.c_str(), "--data", data.c_str(), "--threads",
              t.c_str(), "--connections", "8192", "--moderators", moderators.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 500 && s.port == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream(portFile) >> s.port;
    }
    return s;
}

Server StartBare(const fs::path& data, int threads) {
    Server s{"bare"};
    int fds[2];
    if (pipe(fds) != 0) return s;
    s.pid = fork();
    if (s.pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(fds[0]);
        ServeBare((data / "backend.sqlite").string(), threads, fds[1]);
    }
    close(fds[1]);
    (void)!read(fds[0], &s.port, sizeof s.port);
    close(fds[0]);
    return s;
}

// ---- the clients

int Connect(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// One request on a kept connection and its whole reply; false when the connection failed.
bool Exchange(int fd, const std::string& request, std::string& reply) {
    for (std::size_t sent = 0; sent < request.size();) {
        const ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    reply.clear();
    char buffer[8192];
    for (;;) {
        const std::size_t headerEnd = reply.find("\r\n\r\n");
        if (headerEnd != std::string::npos) {
            const std::size_t at = reply.find("Content-Length: ");
            const std::size_t length = at == std::string::npos ? 0 : std::strtoul(reply.c_str() + at + 16, nullptr, 10);
            if (reply.size() >= headerEnd + 4 + length) return true;
        }
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        reply.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string Post(const std::string& endpoint, const zv::platform::HttpFields& fields) {
    const std::string body = zv::platform::HttpClient::EncodeForm(fields);
    return "POST /game1.3/" + endpoint + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string RequestFor(const Row& row, int account, int serial) {
    return Post(row.endpoint, row.fields(Nick(account), serial));
}

struct Figures {
    std::size_t requests = 0;
    std::size_t failed = 0;
    double cpuPerRequestUs = 0;
    double p50Ms = 0;
    double p99Ms = 0;
    double perSecond = 0;
};

// `clients` threads, each on one connection, for the seconds; client c signs in as accounts c,
// c + clients, ... below `accounts`.
// What one server did over its slices of a phase.
struct Tally {
    std::vector<double> latencies;
    std::size_t failed = 0;
    double cpu = 0;
    double elapsed = 0;
    Figures Summed() {
        std::sort(latencies.begin(), latencies.end());
        Figures f;
        f.requests = latencies.size();
        f.failed = failed;
        if (!latencies.empty()) {
            f.cpuPerRequestUs = cpu * 1e6 / static_cast<double>(latencies.size());
            f.p50Ms = latencies[latencies.size() / 2];
            f.p99Ms = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
            f.perSecond = static_cast<double>(latencies.size()) / elapsed;
        }
        return f;
    }
};

// Each client's requests, built before the clock starts, so that the clients spend nothing on them.
using Requests = std::vector<std::vector<std::string>>;
Requests RequestsOf(const Row& row, int clients, int accounts) {
    Requests requests(static_cast<std::size_t>(clients));
    for (int c = 0; c < clients; ++c)
        for (int k = 0; k < 64; ++k) requests[c].push_back(RequestFor(row, row.firstAccountOnly ? 0 : (c + k * clients) % accounts, k));
    return requests;
}

void LoadSlice(const Server& server, const Requests& requests, double seconds, Tally& tally) {
    const int clients = static_cast<int>(requests.size());
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
    std::atomic<std::size_t> failed = 0;
    std::atomic<bool> stop = false;
    const double cpuBefore = server.CpuSeconds();
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            int fd = Connect(server.port);
            std::string reply;
            for (std::size_t k = 0; !stop; ++k) {
                const Clock::time_point asked = Clock::now();
                if (fd < 0 || !Exchange(fd, requests[c][k % requests[c].size()], reply) || reply.rfind("HTTP/1.1 ", 0) != 0) {
                    ++failed;
                    if (fd >= 0) close(fd);
                    fd = Connect(server.port);
                    continue;
                }
                latencies[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
            }
            if (fd >= 0) close(fd);
        });
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& t : threads) t.join();
    tally.elapsed += std::chrono::duration<double>(Clock::now() - start).count();
    tally.cpu += server.CpuSeconds() - cpuBefore;
    tally.failed += failed;
    for (auto& l : latencies) tally.latencies.insert(tally.latencies.end(), l.begin(), l.end());
}

Figures Load(const Server& server, const Row& row, int clients, int accounts, double seconds) {
    Tally tally;
    LoadSlice(server, RequestsOf(row, clients, accounts), seconds, tally);
    return tally.Summed();
}

// The backend and the bare server in turns of a tenth of the phase each, so that what the other
// programs on the machine do in the meantime falls on both alike.
std::pair<Figures, Figures> LoadBoth(const Server& real, const Server& bare, const Row& row, int clients, int accounts,
                                     double seconds) {
    constexpr int kTurns = 10;
    const Requests requests = RequestsOf(row, clients, accounts);
    Tally r, b;
    for (int turn = 0; turn < kTurns; ++turn) {
        LoadSlice(real, requests, seconds / kTurns, r);
        LoadSlice(bare, requests, seconds / kTurns, b);
    }
    return {r.Summed(), b.Summed()};
}

void PrintRow(const std::string& label, const Figures& f) {
    std::printf("%-34s %8zu req %9.0f/s  CPU %8.1f us/req  p50 %7.3f ms  p99 %7.3f ms  failed %zu\n", label.c_str(), f.requests,
                f.perSecond, f.cpuPerRequestUs, f.p50Ms, f.p99Ms, f.failed);
}

void PrintRatio(const Figures& server, const Figures& bare) {
    std::printf("%-34s CPU %.2fx  p99 %.2fx\n", "  backend / bare", server.cpuPerRequestUs / bare.cpuPerRequestUs, server.p99Ms / bare.p99Ms);
}

void AddAccounts(const fs::path& data, int from, int to) {
    std::string error;
    auto store = zv::backendserver::BackendStore::Open(data.string(), error);
    if (!store) {
        std::fprintf(stderr, "BackendBench: %s\n", error.c_str());
        std::exit(1);
    }
    zv::backendserver::AccountRecordStore records(*store);  // its tables, for the bare server too
    store->Write([&] {
        for (int i = from; i < to; ++i) store->CreateAccount(Nick(i), zv::backendserver::DigestOf(CipherOf(Nick(i))));
        return true;
    });
}

// Enough coins on every account for all the boosters (1500 each) both servers sell in a phase; the
// upload phases before leave only a few.
void SeedCoins(const fs::path& data, int accounts) {
    std::string error;
    auto store = zv::backendserver::BackendStore::Open(data.string(), error);
    store->Write([&] {
        for (int i = 0; i < accounts; ++i) store->SetCoins(Nick(i), 2000000000);
        return true;
    });
}

// One clan of every bench account but the last, its first one the General, and a rival clan led by
// the last one, ready for a war: the clan requests' own rows.
void AddClans(const fs::path& data, int accounts) {
    std::string error;
    auto store = zv::backendserver::BackendStore::Open(data.string(), error);
    zv::backendserver::ClanStore clans(*store);
    store->Write([&] {
        const std::optional<std::int64_t> clan = clans.AddClan("Bench Clan", "BEN");
        const std::optional<std::int64_t> rival = clans.AddClan("Rival Clan", "RIV");
        for (int i = 0; clan && i + 1 < accounts; ++i) clans.AddMember(*clan, Nick(i), i == 0 ? 2 : 1);
        return clan && rival && clans.AddMember(*rival, Nick(accounts - 1), 2);
    });
    clans.SetReady("RIV", true);
    clans.SetReady("BEN", true);
}

// Every bench account a moderator, so that every client's bans and reports are a moderator's.
std::vector<zv::roomserver::ModeratorEntry> WriteModerators(const fs::path& file, int accounts) {
    std::ofstream out(file);
    std::vector<zv::roomserver::ModeratorEntry> moderators;
    for (int i = 0; i < accounts; ++i) {
        out << "moderator user1=" << Nick(i) << ",crc1=" << CipherOf(Nick(i)) << "\n";
        moderators.push_back({{{"user1", Nick(i)}, {"crc1", CipherOf(Nick(i))}}});
    }
    return moderators;
}

// The backend's request handling in this process, on the store the servers share, with their
// moderators: it reads off each row's statements.
struct Tracer {
    bool showStatements = false;
    std::unique_ptr<zv::backendserver::BackendStore> store;
    std::unique_ptr<zv::backendserver::BackendService> service;
    Tracer(const fs::path& data, const std::vector<zv::roomserver::ModeratorEntry>& moderators) {
        std::string error;
        store = zv::backendserver::BackendStore::Open(data.string(), error);
        service = std::make_unique<zv::backendserver::BackendService>(*store, moderators);
    }
    // The statements of the row's third request in a row, once the first two have brought the
    // store to where the servers' requests find it; prints what the backend answered.
    std::vector<BareStatement> Statements(const Row& row) {
        const std::string path = std::string("/game1.3/") + row.endpoint;
        for (int serial = 0; serial < 2; ++serial) service->Answer(path, row.fields(Nick(0), serial));
        std::vector<std::string> expanded;
        sqlite3* db = store->Local()->handle;
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, TraceStatement, &expanded);
        // A serial no statement holds by chance, so that only the values it made become parameters.
        const Fields fields = row.fields(Nick(0), 7919);
        const zv::backendserver::BackendService::Reply reply = service->Answer(path, fields);
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        std::vector<BareStatement> statements;
        for (const std::string& sql : expanded) statements.push_back(Parameterised(sql, fields));
        std::string shown = reply.text.substr(0, 40);
        std::replace_if(shown.begin(), shown.end(), [](char c) { return c < ' '; }, '.');
        std::printf("%-34s answers %d \"%s\"%s, %zu statements\n", row.label, reply.status, shown.c_str(),
                    reply.text.size() > 40 ? "..." : "", statements.size());
        if (showStatements)
            for (const BareStatement& statement : statements) {
                std::string bound;
                for (const BareStatement::Bound& b : statement.bound) bound += " " + b.field;
                std::printf("    %.160s [%s ]\n", statement.sql.c_str(), bound.c_str());
            }
        return statements;
    }
};

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The request handling alone, without HTTP: the service's sign-in against the bare statement, in
// this process, so that what the service adds to the statement shows apart from the server's.
void ServiceAlone(const fs::path& data) {
    std::string error;
    auto store = zv::backendserver::BackendStore::Open(data.string(), error);
    zv::backendserver::BackendService service(*store);
    barePath = (data / "backend.sqlite").string();
    constexpr int kRounds = 20000;
    const zv::backendserver::BackendService::Fields fields = {{"ni", Nick(1)}, {"nickcrypt", CipherOf(Nick(1))}};
    double start = ThreadCpuSeconds();
    for (int i = 0; i < kRounds; ++i) service.Answer("/game1.3/LogIn.php", fields);
    const double served = (ThreadCpuSeconds() - start) * 1e6 / kRounds;
    BareRequest bare;
    bare.path = "/game1.3/LogIn.php";
    bare.fields = {fields.begin(), fields.end()};
    bareStatements = Tracer(data, {}).Statements(RowOf("sign-in"));
    start = ThreadCpuSeconds();
    for (int i = 0; i < kRounds; ++i) BareAnswer(bare);
    const double statement = (ThreadCpuSeconds() - start) * 1e6 / kRounds;
    std::printf("sign-in without HTTP: service %.2f us, bare statement %.2f us (log lines off the console)\n", served, statement);
}

void RaiseOpenFiles() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

// Holds `idle` connections that send nothing and `slow` ones that send a request a byte a second.
class Hostile {
public:
    Hostile(int port, int idle, int slow) {
        for (int i = 0; i < idle; ++i) idle_.push_back(Connect(port));
        for (int i = 0; i < slow; ++i) slow_.push_back(Connect(port));
        dribble_ = std::thread([this] {
            const std::string request = "POST /game1.3/LogIn.php HTTP/1.1\r\nHost: x\r\nContent-Length: 900\r\n\r\n";
            for (std::size_t k = 0; !stop_; ++k) {
                for (int fd : slow_)
                    if (fd >= 0) (void)send(fd, &request[k % request.size()], 1, MSG_NOSIGNAL);
                for (int i = 0; i < 10 && !stop_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
    }
    ~Hostile() {
        stop_ = true;
        dribble_.join();
        for (int fd : idle_) close(fd);
        for (int fd : slow_) close(fd);
    }
    // How many of them the server has not closed.
    int StillOpen() const {
        int open = 0;
        for (const auto* list : {&idle_, &slow_})
            for (int fd : *list) {
                char byte;
                const ssize_t n = recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK);
                open += fd >= 0 && n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
            }
        return open;
    }

private:
    std::vector<int> idle_, slow_;
    std::atomic<bool> stop_ = false;
    std::thread dribble_;
};

} // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--seconds") o.seconds = std::atof(argv[i + 1]);
        else if (a == "--threads") o.threads = std::atoi(argv[i + 1]);
        else if (a == "--only") o.only = argv[i + 1];
        else if (a == "--statements") o.statements = std::string(argv[i + 1]) == "on";
    }
    zv::engine::Log::SetConsoleLevel(3);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    RaiseOpenFiles();
    const fs::path data = fs::temp_directory_path() / ("zelvantor-backendbench-" + std::to_string(getpid()));
    fs::remove_all(data);
    constexpr int kFewAccounts = 32;
    AddAccounts(data, 0, kFewAccounts);
    AddClans(data, kFewAccounts);
    SeedCoins(data, kFewAccounts);
    const std::vector<zv::roomserver::ModeratorEntry> moderators = WriteModerators(data / "moderators.conf", kFewAccounts);

    ServiceAlone(data);
    Server real = StartReal(data, o.threads, data / "moderators.conf");
    if (real.port <= 0) {
        std::fprintf(stderr, "BackendBench: the backend did not start\n");
        return 1;
    }
    std::printf("BackendBench: %.1f s a phase, %d server threads, load average at start ", o.seconds, o.threads);
    std::fflush(stdout);
    (void)!std::system("cut -d' ' -f1-3 /proc/loadavg");

    Tracer tracer(data, moderators);
    tracer.showStatements = o.statements;
    // The bare server of a row runs the row's statements; it is started afresh for each row.
    auto bareFor = [&](const Row& row) {
        bareStatements = tracer.Statements(row);
        Server bare = StartBare(data, o.threads);
        if (bare.port <= 0) {
            std::fprintf(stderr, "BackendBench: the bare server did not start\n");
            std::exit(1);
        }
        return bare;
    };
    std::string peakOfBare = "?";
    for (const Row& row : kRows) {
        if (!o.only.empty() && std::string(row.label).find(o.only) == std::string::npos) continue;
        // The uploads before leave the accounts a few coins; a booster costs 1500.
        if (std::strcmp(row.endpoint, "PurchaseBooster.php") == 0) SeedCoins(data, kFewAccounts);
        Server bare = bareFor(row);
        for (int clients : {1, 8, 32}) {
            const std::string label = std::string(row.label) + ", " + std::to_string(clients) + " clients";
            const auto [r, b] = LoadBoth(real, bare, row, clients, kFewAccounts, o.seconds);
            PrintRow(label + ", backend", r);
            PrintRow(label + ", bare", b);
            PrintRatio(r, b);
        }
        peakOfBare = bare.Status("VmHWM:");
        bare.Stop();
    }
    if (!o.only.empty()) {
        real.Stop();
        fs::remove_all(data);
        return 0;
    }

    const Row& signIn = RowOf("sign-in");
    AddAccounts(data, kFewAccounts, 10000);
    {
        Server bare = bareFor(signIn);
        const auto [r, b] = LoadBoth(real, bare, signIn, 32, 10000, o.seconds);
        PrintRow("sign-in, 10,000 accounts, backend", r);
        PrintRow("sign-in, 10,000 accounts, bare", b);
        PrintRatio(r, b);
        bare.Stop();
    }

    {
        // The run without them just before, on the store as it is now, so that only the hostile
        // connections differ.
        const Figures calm = Load(real, signIn, 8, kFewAccounts, o.seconds);
        PrintRow("sign-in, 8 clients, none held", calm);
        Hostile hostile(real.port, 2000, 64);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const Figures r = Load(real, signIn, 8, kFewAccounts, o.seconds);
        const Figures check = Load(real, RowOf("account check"), 1, kFewAccounts, 0.5);
        PrintRow("sign-in, 8 clients, hostile held", r);
        PrintRow("account check, hostile held", check);
        std::printf("%-34s p99 %.2fx of the run without them; %d of 2,064 hostile connections still open\n", "  hostile / calm",
                    r.p99Ms / calm.p99Ms, hostile.StillOpen());
    }
    std::printf("peak memory: backend%s, bare (last row)%s\n", real.Status("VmHWM:").c_str(), peakOfBare.c_str());
    real.Stop();
    fs::remove_all(data);
    return 0;
}
