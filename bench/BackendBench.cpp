// Load generator for the local backend: sign-ins, backup uploads, result uploads, vehicle upgrade
// records, booster purchases, coin changes, public chat lines and fetches (the newest 50 lines),
// clan lists and clan chat lines from 1, 8 and 32 clients, each on one reused connection, against
// the real `zelvantor-backend`, and the same
// requests against a bare server in a child process: the same HTTP library set up the same way
// (epoll threads, TCP_NODELAY) running the same SQL statements on a connection per thread, and
// nothing else but the digest comparison of a request that speaks for an account and the same reply
// head (no form rules, no booster price, no log line). Both serve the same store file, so both do
// the same writes. Then a sign-in run with 10,000 accounts in the store, and a run with 2,000 idle
// and 64 one-byte-a-second connections held against the real server while 8 clients sign in and
// the room server's account check is asked.
//
//   BackendBench [--seconds S] [--threads N]
//
// CPU per request is the server process's user and system time over the phase divided by the
// requests answered; latencies are each request's round trip as the client saw it.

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
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backendserver/AccountRecordStore.h"
#include "backendserver/BackendService.h"
#include "backendserver/BackendStore.h"
#include "backendserver/ClanStore.h"
#include "engine/Log.h"
#include "platform/http/HttpClient.h"
#include "profile/Encryptor.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Options {
    double seconds = 2;
    int threads = 4;
};

const char* kPassword = "bench-pass";
// About the size of a full profile's backup as the game sends it.
const std::string kBackup(11800, 'B');

std::string Nick(int i) { return "Bench" + std::to_string(i); }
std::string CipherOf(const std::string& nick) { return zv::Encryptor(kPassword).Encrypt(nick); }

// ---- the bare server: the library and the statements, nothing else

struct BareConnection {
    sqlite3* db = nullptr;
    sqlite3_stmt* find = nullptr;
    sqlite3_stmt* coins = nullptr;
    sqlite3_stmt* backup = nullptr;
    sqlite3_stmt* result = nullptr;
    sqlite3_stmt* record = nullptr;
    sqlite3_stmt* recordCount = nullptr;
    sqlite3_stmt* setRecord = nullptr;
    sqlite3_stmt* readCoins = nullptr;
    sqlite3_stmt* purchase = nullptr;
    sqlite3_stmt* coinChange = nullptr;
    sqlite3_stmt* membership = nullptr;
    sqlite3_stmt* members = nullptr;
    sqlite3_stmt* addLine = nullptr;
    sqlite3_stmt* trimLines = nullptr;
    sqlite3_stmt* touch = nullptr;
    sqlite3_stmt* chatAddLine = nullptr;
    sqlite3_stmt* chatTrimLines = nullptr;
    sqlite3_stmt* chatLines = nullptr;
    void Open(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_busy_timeout(db, 5000);
        sqlite3_exec(db, "PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        auto prepare = [&](const char* sql, sqlite3_stmt** s) { sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, s, nullptr); };
        prepare("SELECT nick, cipher_digest FROM accounts WHERE nick = ?", &find);
        prepare("UPDATE accounts SET coins = ? WHERE nick = ?", &coins);
        prepare("UPDATE accounts SET backup = ? WHERE nick = ?", &backup);
        prepare("INSERT INTO results (nick, room, result, reward, total_coins) VALUES (?, ?, ?, ?, ?)", &result);
        prepare("SELECT value FROM account_records WHERE nick = ? AND kind = ?", &record);
        prepare("SELECT COUNT(*) FROM account_records WHERE nick = ?", &recordCount);
        prepare("INSERT OR REPLACE INTO account_records (nick, kind, value) VALUES (?, ?, ?)", &setRecord);
        prepare("SELECT coins FROM accounts WHERE nick = ?", &readCoins);
        prepare("INSERT INTO purchases (nick, kind, item, price) VALUES (?, ?, ?, ?)", &purchase);
        prepare("INSERT INTO coin_changes (nick, reason, amount) VALUES (?, ?, ?)", &coinChange);
        prepare("SELECT c.id, c.name, c.tag, c.ready, m.role FROM clan_members m JOIN clans c ON c.id = m.clan_id WHERE m.nick = ?",
                &membership);
        prepare("SELECT nick, role FROM clan_members WHERE clan_id = ? ORDER BY seq", &members);
        prepare("INSERT INTO clan_lines (clan_id, war, nick, text) VALUES (?, ?, ?, ?)", &addLine);
        prepare("DELETE FROM clan_lines WHERE clan_id = ?1 AND war = ?2 AND id NOT IN"
                " (SELECT id FROM clan_lines WHERE clan_id = ?1 AND war = ?2 ORDER BY id DESC LIMIT ?3)",
                &trimLines);
        prepare("INSERT OR REPLACE INTO activity (nick, at) VALUES (?, CAST(strftime('%s', 'now') AS INTEGER))", &touch);
        prepare("INSERT INTO chat_lines (conversation, sender, addressee, text) VALUES (0, ?, '', ?)", &chatAddLine);
        prepare("DELETE FROM chat_lines WHERE conversation = 0 AND id <= (SELECT id FROM chat_lines WHERE conversation = 0"
                " ORDER BY id DESC LIMIT 1 OFFSET 50)",
                &chatTrimLines);
        prepare("SELECT id, sender, text FROM chat_lines WHERE conversation = 0 AND id > ? ORDER BY id DESC LIMIT 50", &chatLines);
    }
};

std::string barePath;

BareConnection& Bare() {
    thread_local BareConnection c;
    if (!c.db) c.Open(barePath);
    return c;
}

void Run(sqlite3_stmt* s) {
    sqlite3_step(s);
    sqlite3_reset(s);
}

struct BareRequest {
    std::string path;
    std::vector<std::pair<std::string, std::string>> fields;
    MHD_PostProcessor* form = nullptr;
    std::string Field(const char* name) const {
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

std::string BareAnswer(const BareRequest& r) {
    BareConnection& c = Bare();
    const std::string nick = r.Field(r.path.find("LogIn") != std::string::npos ? "ni" : "nick");
    auto bind = [](sqlite3_stmt* s, int i, const std::string& t) { sqlite3_bind_text(s, i, t.data(), static_cast<int>(t.size()), SQLITE_STATIC); };
    if (r.path.find("LogIn.php") != std::string::npos) {
        // A sign-in's own work: the account found and its cipher's digest compared.
        bind(c.find, 1, nick);
        const bool found = sqlite3_step(c.find) == SQLITE_ROW;
        const bool matches = found && reinterpret_cast<const char*>(sqlite3_column_text(c.find, 1)) ==
                                          zv::backendserver::DigestOf(r.Field("nickcrypt"));
        sqlite3_reset(c.find);
        return !found ? "NOT NICK" : matches ? "OK" : "WRONG PASSWORD";
    }
    if (r.path.find("GetClanList.php") != std::string::npos) {
        // The own clan's answer: the account's cipher, its membership, the members in order.
        bind(c.find, 1, nick);
        sqlite3_step(c.find);
        (void)(reinterpret_cast<const char*>(sqlite3_column_text(c.find, 1)) == zv::backendserver::DigestOf(r.Field("nickcr")));
        sqlite3_reset(c.find);
        bind(c.membership, 1, nick);
        sqlite3_step(c.membership);
        std::string answer = reinterpret_cast<const char*>(sqlite3_column_text(c.membership, 1));
        sqlite3_bind_int64(c.members, 1, sqlite3_column_int64(c.membership, 0));
        sqlite3_reset(c.membership);
        while (sqlite3_step(c.members) == SQLITE_ROW)
            answer += reinterpret_cast<const char*>(sqlite3_column_text(c.members, 0)) + std::to_string(sqlite3_column_int(c.members, 1));
        sqlite3_reset(c.members);
        return answer;
    }
    // A public line or fetch: the cipher's digest compared, the sender heard from, the line stored
    // with the buffer cut to its 50, or the newest lines read into the record list.
    const bool chatLine = r.path.find("AddGlobalChat.php") != std::string::npos;
    if (chatLine || r.path.find("GetNewGlobalChatMessage.php") != std::string::npos) {
        if (chatLine) sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        bind(c.find, 1, nick);
        const bool matches = sqlite3_step(c.find) == SQLITE_ROW &&
                             reinterpret_cast<const char*>(sqlite3_column_text(c.find, 1)) == zv::backendserver::DigestOf(r.Field("nickcr"));
        sqlite3_reset(c.find);
        if (!matches) {
            if (chatLine) sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
            return "REFUSED";
        }
        bind(c.touch, 1, nick);
        Run(c.touch);
        if (chatLine) {
            const std::string text = r.Field("text");
            bind(c.chatAddLine, 1, nick);
            bind(c.chatAddLine, 2, text);
            Run(c.chatAddLine);
            Run(c.chatTrimLines);
            sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr);
            return "OK";
        }
        std::string answer;
        sqlite3_bind_int(c.chatLines, 1, std::atoi(r.Field("lastmessage").c_str()));
        while (sqlite3_step(c.chatLines) == SQLITE_ROW)
            answer += std::string(reinterpret_cast<const char*>(sqlite3_column_text(c.chatLines, 1))) + "*#%#*" +
                      reinterpret_cast<const char*>(sqlite3_column_text(c.chatLines, 2)) + "*#%#*" +
                      std::to_string(sqlite3_column_int(c.chatLines, 0)) + "*%&%*";
        sqlite3_reset(c.chatLines);
        return answer;
    }
    sqlite3_exec(c.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    bind(c.find, 1, nick);
    if (r.path.find("UploadUserData.php") != std::string::npos || r.path.find("UploadGameResults.php") != std::string::npos) {
        Run(c.find);
    } else {
        // The garage's requests: the account found and its cipher's digest compared, as a sign-in.
        const bool matches = sqlite3_step(c.find) == SQLITE_ROW &&
                             reinterpret_cast<const char*>(sqlite3_column_text(c.find, 1)) == zv::backendserver::DigestOf(r.Field("nickcr"));
        sqlite3_reset(c.find);
        if (!matches) {
            sqlite3_exec(c.db, "ROLLBACK", nullptr, nullptr, nullptr);
            return "REFUSED";
        }
    }
    if (r.path.find("TankUpgrades.php") != std::string::npos) {
        const std::string kind = "TankUpgrades.php " + r.Field("tid");
        std::string value;
        for (const char* name : {"coin", "mail", "fp", "pr", "cs", "mo", "vr", "tid"}) value += std::string(name) + "=" + r.Field(name) + "\n";
        bind(c.record, 1, nick);
        bind(c.record, 2, kind);
        const bool known = sqlite3_step(c.record) == SQLITE_ROW;
        sqlite3_reset(c.record);
        if (!known) {
            bind(c.recordCount, 1, nick);
            Run(c.recordCount);
        }
        bind(c.setRecord, 1, nick);
        bind(c.setRecord, 2, kind);
        bind(c.setRecord, 3, value);
        Run(c.setRecord);
    } else if (r.path.find("PurchaseBooster.php") != std::string::npos) {
        bind(c.readCoins, 1, nick);
        sqlite3_step(c.readCoins);
        const int coins = sqlite3_column_int(c.readCoins, 0);
        sqlite3_reset(c.readCoins);
        sqlite3_bind_int(c.coins, 1, coins - 1500);
        bind(c.coins, 2, nick);
        Run(c.coins);
        const std::string booster = r.Field("booster");
        bind(c.purchase, 1, nick);
        bind(c.purchase, 2, "booster");
        bind(c.purchase, 3, booster);
        sqlite3_bind_int(c.purchase, 4, 1500);
        Run(c.purchase);
    } else if (r.path.find("ChangeAccountPrice.php") != std::string::npos) {
        const std::string reason = r.Field("type");
        bind(c.coinChange, 1, nick);
        bind(c.coinChange, 2, reason);
        sqlite3_bind_int(c.coinChange, 3, std::atoi(r.Field("price").c_str()));
        Run(c.coinChange);
    } else if (r.path.find("AddClanChat.php") != std::string::npos) {
        bind(c.membership, 1, nick);
        sqlite3_step(c.membership);
        const sqlite3_int64 clan = sqlite3_column_int64(c.membership, 0);
        sqlite3_reset(c.membership);
        const std::string text = r.Field("text");
        sqlite3_bind_int64(c.addLine, 1, clan);
        sqlite3_bind_int(c.addLine, 2, 0);
        bind(c.addLine, 3, nick);
        bind(c.addLine, 4, text);
        Run(c.addLine);
        sqlite3_bind_int64(c.trimLines, 1, clan);
        sqlite3_bind_int(c.trimLines, 2, 0);
        sqlite3_bind_int(c.trimLines, 3, 50);
        Run(c.trimLines);
    } else if (r.path.find("UploadUserData.php") != std::string::npos) {
        sqlite3_bind_int(c.coins, 1, std::atoi(r.Field("coins").c_str()));
        bind(c.coins, 2, nick);
        Run(c.coins);
        const std::string backup = r.Field("cs");
        bind(c.backup, 1, backup);
        bind(c.backup, 2, nick);
        Run(c.backup);
    } else {
        const std::string room = r.Field("rona"), result = r.Field("gr");
        bind(c.result, 1, nick);
        bind(c.result, 2, room);
        bind(c.result, 3, result);
        sqlite3_bind_int(c.result, 4, std::atoi(r.Field("co").c_str()));
        sqlite3_bind_int(c.result, 5, std::atoi(r.Field("tc").c_str()));
        Run(c.result);
        sqlite3_bind_int(c.coins, 1, std::atoi(r.Field("tc").c_str()));
        bind(c.coins, 2, nick);
        Run(c.coins);
    }
    sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr);
    return "OK";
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

Server StartReal(const fs::path& data, int threads) {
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
              t.c_str(), "--connections", "8192", static_cast<char*>(nullptr));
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

enum class Work { SignIn, Backup, Result, Check, Upgrades, Booster, CoinChange, ChatLine, ChatFetch, ClanList, ClanChat };
const char* NameOf(Work w) {
    switch (w) {
        case Work::SignIn: return "sign-in";
        case Work::Backup: return "backup upload";
        case Work::Result: return "result upload";
        case Work::Check: return "account check";
        case Work::Upgrades: return "upgrade record";
        case Work::Booster: return "booster purchase";
        case Work::CoinChange: return "coin change";
        case Work::ClanList: return "clan list";
        case Work::ClanChat: return "clan chat line";
        case Work::ChatLine: return "public line";
        case Work::ChatFetch: return "public fetch";
    }
    return "?";
}

std::string RequestFor(Work w, int account, int serial) {
    const std::string nick = Nick(account);
    const std::string cipher = CipherOf(nick);
    switch (w) {
        case Work::SignIn: return Post("LogIn.php", {{"ni", nick}, {"nickcrypt", cipher}});
        case Work::Check: return Post("CheckAuthValues.php", {{"user1", nick}, {"crc1", cipher}});
        case Work::ChatLine:
            return Post("AddGlobalChat.php", {{"nick", nick}, {"nickcr", cipher}, {"text", "line " + std::to_string(serial)}, {"ver", "233"}});
        case Work::ChatFetch:
            return Post("GetNewGlobalChatMessage.php", {{"nick", nick}, {"nickcr", cipher}, {"lastmessage", "0"}, {"ver", "233"}});
        case Work::Backup:
            return Post("UploadUserData.php", {{"nick", nick}, {"coins", std::to_string(serial)}, {"nickcr", cipher}, {"cs", kBackup}});
        case Work::ClanList: return Post("GetClanList.php", {{"nick", nick}, {"nickcr", cipher}, {"ver", "233"}});
        case Work::ClanChat:
            return Post("AddClanChat.php", {{"nick", nick}, {"nickcr", cipher}, {"ver", "233"}, {"text", "line " + std::to_string(serial)},
                                            {"clanname", "Bench Clan"}});
        case Work::Result:
            return Post("UploadGameResults.php", {{"nick", nick}, {"nickcr", cipher}, {"rona", "room"}, {"gr", "Victory"}, {"co", "100"},
                                                  {"tc", std::to_string(serial)}});
        case Work::Upgrades: {
            // Eight vehicles in turn, so that most requests replace a record and some add one.
            const zv::Encryptor cipherOf(kPassword);
            return Post("TankUpgrades.php", {{"acty", "0"}, {"nick", nick}, {"coin", cipherOf.Encrypt(std::to_string(serial))},
                                             {"mail", cipherOf.Encrypt("")}, {"fp", cipherOf.Encrypt("3")}, {"pr", cipherOf.Encrypt("2")},
                                             {"cs", cipherOf.Encrypt("1")}, {"mo", cipherOf.Encrypt("0")}, {"vr", cipherOf.Encrypt("4")},
                                             {"tid", cipherOf.Encrypt(std::to_string(10101 + serial % 8))}, {"ver", "233"},
                                             {"nickcr", cipher}});
        }
        case Work::Booster:
            return Post("PurchaseBooster.php", {{"nick", nick}, {"nickcr", cipher}, {"ver", "233"}, {"booster", "2"}, {"tank", "10101"}});
        case Work::CoinChange:
            return Post("ChangeAccountPrice.php",
                        {{"nick", nick}, {"nickcr", cipher}, {"type", "ADS Coins"}, {"price", "100"}, {"ver", "233"}});
    }
    return "";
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
Figures Load(const Server& server, Work work, int clients, int accounts, double seconds) {
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(clients));
    std::atomic<std::size_t> failed = 0;
    std::atomic<bool> stop = false;
    // The requests are built before the clock starts, so the clients spend nothing on them.
    std::vector<std::vector<std::string>> requests(static_cast<std::size_t>(clients));
    for (int c = 0; c < clients; ++c)
        for (int k = 0; k < 64; ++k) requests[c].push_back(RequestFor(work, (c + k * clients) % accounts, k));
    const double cpuBefore = server.CpuSeconds();
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            int fd = Connect(server.port);
            std::string reply;
            for (std::size_t k = 0; !stop; ++k) {
                const Clock::time_point asked = Clock::now();
                if (fd < 0 || !Exchange(fd, requests[c][k % requests[c].size()], reply) || reply.find(" 200 ") == std::string::npos) {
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
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = server.CpuSeconds() - cpuBefore;
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    Figures f;
    f.requests = all.size();
    f.failed = failed;
    if (!all.empty()) {
        f.cpuPerRequestUs = cpu * 1e6 / static_cast<double>(all.size());
        f.p50Ms = all[all.size() / 2];
        f.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
        f.perSecond = static_cast<double>(all.size()) / elapsed;
    }
    return f;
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

// One clan of every bench account, its first one the General: the clan requests' own rows.
void AddClan(const fs::path& data, int accounts) {
    std::string error;
    auto store = zv::backendserver::BackendStore::Open(data.string(), error);
    zv::backendserver::ClanStore clans(*store);
    store->Write([&] {
        const std::optional<std::int64_t> clan = clans.AddClan("Bench Clan", "BEN");
        for (int i = 0; clan && i < accounts; ++i) clans.AddMember(*clan, Nick(i), i == 0 ? 2 : 1);
        return clan.has_value();
    });
}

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
    }
    zv::engine::Log::SetConsoleLevel(3);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    RaiseOpenFiles();
    const fs::path data = fs::temp_directory_path() / ("zelvantor-backendbench-" + std::to_string(getpid()));
    fs::remove_all(data);
    constexpr int kFewAccounts = 32;
    AddAccounts(data, 0, kFewAccounts);
    AddClan(data, kFewAccounts);

    ServiceAlone(data);
    Server bare = StartBare(data, o.threads);
    Server real = StartReal(data, o.threads);
    if (bare.port <= 0 || real.port <= 0) {
        std::fprintf(stderr, "BackendBench: a server did not start\n");
        return 1;
    }
    std::printf("BackendBench: %.1f s a phase, %d server threads, load average at start ", o.seconds, o.threads);
    std::fflush(stdout);
    (void)!std::system("cut -d' ' -f1-3 /proc/loadavg");

    for (Work work : {Work::SignIn, Work::Backup, Work::Result, Work::Upgrades, Work::Booster, Work::CoinChange, Work::ChatLine,
                      Work::ChatFetch, Work::ClanList, Work::ClanChat})
        for (int clients : {1, 8, 32}) {
            if (work == Work::Booster) SeedCoins(data, kFewAccounts);
            const std::string label = std::string(NameOf(work)) + ", " + std::to_string(clients) + " clients";
            const Figures r = Load(real, work, clients, kFewAccounts, o.seconds);
            const Figures b = Load(bare, work, clients, kFewAccounts, o.seconds);
            PrintRow(label + ", backend", r);
            PrintRow(label + ", bare", b);
            PrintRatio(r, b);
        }

    AddAccounts(data, kFewAccounts, 10000);
    {
        const Figures r = Load(real, Work::SignIn, 32, 10000, o.seconds);
        const Figures b = Load(bare, Work::SignIn, 32, 10000, o.seconds);
        PrintRow("sign-in, 10,000 accounts, backend", r);
        PrintRow("sign-in, 10,000 accounts, bare", b);
        PrintRatio(r, b);
    }

    {
        // The run without them just before, on the store as it is now, so that only the hostile
        // connections differ.
        const Figures calm = Load(real, Work::SignIn, 8, kFewAccounts, o.seconds);
        PrintRow("sign-in, 8 clients, none held", calm);
        Hostile hostile(real.port, 2000, 64);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const Figures r = Load(real, Work::SignIn, 8, kFewAccounts, o.seconds);
        const Figures check = Load(real, Work::Check, 1, kFewAccounts, 0.5);
        PrintRow("sign-in, 8 clients, hostile held", r);
        PrintRow("account check, hostile held", check);
        std::printf("%-34s p99 %.2fx of the run without them; %d of 2,064 hostile connections still open\n", "  hostile / calm",
                    r.p99Ms / calm.p99Ms, hostile.StillOpen());
    }
    std::printf("peak memory: backend%s, bare%s\n", real.Status("VmHWM:").c_str(), bare.Status("VmHWM:").c_str());
    real.Stop();
    bare.Stop();
    fs::remove_all(data);
    return 0;
}
