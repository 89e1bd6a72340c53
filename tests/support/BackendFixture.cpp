/*
 * Runs an HTTP server on a free local port that records each request and answers it from the
 * test's script, from the backend service, or with 404, in that order. The service runs inside the
 * test process or, for BackendKind::Program, as a separate process that requests are relayed to
 * and that the fixtures of one test program share. Server threads and the test thread meet in Impl
 * under one mutex, with one condition variable for held requests, delayed replies and shutdown.
 * Beyond the account check, the service answers only after ServeChat, and war requests only after
 * ServeWars.
 */
#include "BackendFixture.h"


#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "backendserver/BackendForms.h"
#include "backendserver/BackendService.h"
#include "backendserver/BackendStore.h"
#include "backendserver/StoreConnection.h"
#include "BackendProcess.h"
#include "ProgramRunner.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "profile/Encryptor.h"

namespace zv::test {

namespace {
// PostAs puts this before the endpoint. CheckUrl spells the folder without the leading slash,
// because BaseUrl already ends in one.
const std::string kPrefix = "/game1.3/";
const std::string kCheckEndpoint = backendserver::kCheckEndpoint;
// The passphrase of the players a test posts as without registering them (see PostAs).
const std::string kUnregisteredSecret = "fixture-player";

// Returns -1 for anything but a hex digit, which DecodeComponent uses to recognise a percent sign
// that starts no escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The brigade-war requests, which the fixture answers only once a test asks for wars, so that the
// chat's own tests see no war list rebuild ring its roster requests.
bool IsWarRequest(const std::string& endpoint) {
    for (const char* war : {"GetServerTime.php", "GetClanWar.php", "AddClanWar.php", "FindClanForWar.php",
                            "ControlClanBattleWar.php", "UploadClanWarResult.php"})
        if (endpoint == war) return true;
    return false;
}

// "yyyy-MM-dd HH:mm:ss" as seconds on the server clock, which keeps UTC.
std::optional<std::int64_t> ReadStamp(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The seventh conversion catches trailing text: a plain stamp gives exactly 6, while
    // "2018-09-17 01:00:00x" gives 7 and is refused, as is a stamp that breaks off early.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) != 6)
        return std::nullopt;
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 2018-09 becomes 118 and 8.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // timegm takes the fields as UTC; mktime would shift them by the time zone of the machine
    // running the tests.
    return static_cast<std::int64_t>(timegm(&t));
}

// The zelvantor-backend the tests of one test program share, on a store folder of its own; started
// again when a test needs other moderators, which the program reads only at its start.
class SharedProgram {
public:
    // The process object goes before its folder does. The error_code overload keeps a failed
    // removal from throwing out of a destructor.
    ~SharedProgram() {
        process_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // Built on first use and destroyed at program exit, so the folder and the process outlive the
    // single fixtures.
    static SharedProgram& Instance() {
        static SharedProgram program;
        return program;
    }
    std::string Folder() const { return folder_.string(); }
    // The program's output so far, over its restarts.
    std::string Output() const { return earlier_ + (process_ ? process_->Output() : ""); }
    // The port of the program running with these moderator lines, 0 when it does not come up.
    int RunningWith(const std::string& moderatorLines) {
        // The process is reused only while it has a port, is still running and was started with
        // the same lines. A test without moderators that follows one with a moderator therefore
        // gets a restart.
        if (process_ && process_->Port() > 0 && process_->Wait(0) == BackendProcess::kRunning && moderatorLines == moderators_)
            return process_->Port();
        // The output belongs to the process object and must be saved before the reset. That way
        // Output() only grows, and the offset a fixture noted in outputBefore stays valid across
        // restarts.
        if (process_) earlier_ += process_->Output();
        process_.reset();
        moderators_ = moderatorLines;
        const std::filesystem::path list = folder_ / "moderators.conf";
        const std::filesystem::path portFile = folder_ / "port";
        std::ofstream(list) << moderators_;
        // A port file left by the previous process would let AwaitPort pick up a port that nobody
        // listens on any more.
        std::filesystem::remove(portFile);
        std::vector<std::string> arguments = BackendProcess::OnFreePort(folder_, portFile);
        arguments.insert(arguments.end(), {"--moderators", list.string()});
        process_ = std::make_unique<BackendProcess>(arguments, folder_ / "output.log");
        // A failed start is recorded as a test failure but does not stop the caller; Relayed turns
        // a port of 0 into status 502.
        if (!process_->AwaitPort(portFile)) ADD_FAILURE() << "zelvantor-backend did not start: " << process_->Output();
        return process_->Port();
    }

private:
    // The process id keeps test programs that run side by side apart. Ids come round again, so a
    // leftover folder of the same name is removed first.
    SharedProgram() : folder_(std::filesystem::temp_directory_path() / ("zelvantor-fixture-backend-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    std::filesystem::path folder_;
    std::unique_ptr<BackendProcess> process_;
    // The lines the current process was started with; RunningWith compares against them to decide
    // on a restart.
    std::string moderators_;
    std::string earlier_;
};

// The program's store, emptied for the next test: every table's rows go, the tables stay, so the
// running program's statements still hold.
std::unique_ptr<backendserver::BackendStore> EmptiedProgramStore() {
    std::string error;
    std::unique_ptr<backendserver::BackendStore> store = backendserver::BackendStore::Open(SharedProgram::Instance().Folder(), error);
    if (!store) {
        ADD_FAILURE() << "cannot open the program's store: " << error;
        // The test has already failed at this point, but Impl dereferences the store while it is
        // being built, so it still needs one that is not null.
        return backendserver::BackendStore::OpenInMemory();
    }
    store->Write([&] {
        // The names are collected first, and the inner block ends the query before the deletes
        // start, so no table is changed under an open read of the schema. The filter leaves out
        // SQLite's own tables.
        std::vector<std::string> tables;
        {
            backendserver::StoreQuery q(store->Local(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
            while (q.Step() == SQLITE_ROW) tables.push_back(q.Text(0));
        }
        for (const std::string& table : tables)
            if (!store->Local()->Exec(("DELETE FROM \"" + table + "\"").c_str())) return false;
        return true;
    });
    return store;
}

// Decodes one name or value: "+" becomes a space and "%41" becomes 4 * 16 + 1 = 65, the letter A.
// A percent sign without two hex digits after it is kept, so "50%" stays as it is. The form must
// be split at "&" and "=" beforehand, since decoding can bring forth both characters.
std::string DecodeComponent(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}
} // namespace

// Gives the first value when a name is repeated. An empty result can mean a missing field or an
// empty one; HasField tells them apart.
std::string RecordedRequest::Field(const std::string& name) const {
    for (auto& [n, v] : fields)
        if (n == name) return v;
    return "";
}

bool RecordedRequest::HasField(const std::string& name) const {
    for (auto& [n, v] : fields)
        if (n == name) return true;
    return false;
}

// Keeps the order of the request and repeats a name that was sent twice.
std::vector<std::string> RecordedRequest::FieldNames() const {
    std::vector<std::string> names;
    for (auto& [n, v] : fields) names.push_back(n);
    return names;
}

// GoogleTest finds this function by its name and argument type when it prints a parameter. The
// text serves as the test name suffix and is what TestBackendKind compares with.
void PrintTo(BackendKind kind, std::ostream* out) { *out << (kind == BackendKind::Program ? "Program" : "InProcess"); }

std::string BackendKindName(const ::testing::TestParamInfo<BackendKind>& info) { return ::testing::PrintToString(info.param); }

std::vector<BackendKind> BackendKinds() { return {BackendKind::InProcess, BackendKind::Program}; }

// Outside a test and in tests without a parameter value_param gives nothing to compare, so those
// get the in-process backend.
BackendKind TestBackendKind() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const char* param = test ? test->value_param() : nullptr;
    return param && param == ::testing::PrintToString(BackendKind::Program) ? BackendKind::Program : BackendKind::InProcess;
}

// State shared by the server's threads and the test. The order of the members matters, as they are
// initialised from top to bottom: the store's initialiser reads kind, and MakeService needs the
// store and the moderators. Destruction runs the other way, so the service goes before the store
// it was built on.
struct BackendFixture::Impl {
    explicit Impl(BackendKind kind) : kind(kind) {}
    const BackendKind kind;
    httplib::Server server;
    std::thread thread;
    int port = 0;

    // Mutable so that const queries such as Requests can lock it.
    mutable std::mutex mutex;
    // Wakes handlers for two reasons, a Release and the shutdown, so each wait has to test its own
    // condition again.
    std::condition_variable stopped;
    bool stopping = false;
    std::set<std::string> held;
    std::map<std::string, std::vector<FixtureReply>> scripts;
    // How many scripted replies an endpoint has used up; Script sets it back to 0.
    std::map<std::string, std::size_t> served;
    std::vector<RecordedRequest> requests;
    std::map<std::string, std::string> checkAccounts;  // nick -> account secret
    std::map<std::string, int> seededCoins;            // for players who sign up on first use
    std::map<std::string, std::string> firstCiphers;   // nick -> cipher it signed up with
    // ServiceAnswer tests this flag before serveWars, so war requests need both, and ServeWars
    // sets both.
    bool serveChat = false;
    bool serveWars = false;
    // The server clock of the brigade wars: where the test sets it, at start the machine's.
    std::atomic<std::int64_t> serverClock{backendserver::BackendService::MachineClock()};
    // The real backend's requests, answered from a store that lives as long as the fixture; with the
    // program, its own store, where the test seeds what the program then serves.
    std::unique_ptr<backendserver::BackendStore> store =
        kind == BackendKind::Program ? EmptiedProgramStore() : backendserver::BackendStore::OpenInMemory();
    // Kept in two forms: these entries for the service in this process, and the text in
    // moderatorLines for the separate program.
    std::vector<roomserver::ModeratorEntry> moderators;
    std::string moderatorLines;  // the program's moderators file
    std::size_t outputBefore = 0;  // of the program's output, what earlier tests left
    engine::LogCapture ownLog;     // the lines of the fixture's own handling
    std::unique_ptr<backendserver::BackendService> service = MakeService();

    // The clock is passed as a function that reads serverClock on each call, so SetServerClock
    // takes effect without a new service.
    std::unique_ptr<backendserver::BackendService> MakeService() {
        return std::make_unique<backendserver::BackendService>(*store, moderators, [this] { return serverClock.load(); });
    }

    // A player the test did not register signs up with the first cipher his requests carry, as
    // the game's own sign-up would have; from then on the real check holds him to it.
    void RegisterOnFirstUse(const RecordedRequest& rec) {
        const std::string nick = rec.Field("nick");
        const std::string cipher = rec.Field("nickcr");
        // Once the nick has an account nothing here changes it, so a later request with a
        // different cipher is checked against the first one.
        if (cipher.empty() || !backendserver::UsableNick(nick) || store->HasAccount(nick)) return;
        store->CreateAccount(nick, backendserver::DigestOf(cipher));
        firstCiphers[nick] = cipher;
        // SeedCoins may have run before the player existed; the balance set aside then is paid in
        // at sign-up.
        auto coins = seededCoins.find(nick);
        if (coins != seededCoins.end()) store->SetCoins(nick, coins->second);
    }
    // What PostAs sends as the nick's cipher.
    std::string CipherOf(const std::string& nick) const {
        // A secret given through AddCheckAccount comes first, then the cipher the nick signed up
        // with, then the shared passphrase. With the last one, a nick's first post signs it up and
        // later posts repeat the same cipher. Call it with the mutex held.
        if (auto account = checkAccounts.find(nick); account != checkAccounts.end()) return Encryptor(account->second).Encrypt(nick);
        if (auto first = firstCiphers.find(nick); first != firstCiphers.end()) return first->second;
        return Encryptor(kUnregisteredSecret).Encrypt(nick);
    }

    // The account check of a nick the store refuses to hold, as a backend still holding such an
    // account from before that rule would answer it.
    std::optional<std::string> OldAccountCheck(const RecordedRequest& rec) const {
        const std::string nick = rec.Field("user1");
        auto it = checkAccounts.find(nick);
        // All three must hold: the request is the account check, the nick is one that UsableNick
        // refuses, and the test registered it with AddCheckAccount. Everything else goes on to the
        // service.
        if (rec.endpoint != kCheckEndpoint || backendserver::UsableNick(nick) || it == checkAccounts.end()) return std::nullopt;
        const bool confirmed = Encryptor(it->second).Encrypt(nick) == rec.Field("crc1");
        return backendserver::CheckReply(confirmed ? std::optional<std::string>(nick) : std::nullopt);
    }

    // The service's answer, or nothing for an endpoint it does not serve.
    std::optional<backendserver::BackendService::Reply> ServiceAnswer(const RecordedRequest& rec) {
        // Handle calls this with the mutex held, which also protects the sign-up in
        // RegisterOnFirstUse and the store against parallel requests.
        if (std::optional<std::string> old = OldAccountCheck(rec)) return backendserver::BackendService::Reply{200, *old};
        if (rec.endpoint != kCheckEndpoint && !serveChat) return std::nullopt;
        if (!serveWars && IsWarRequest(rec.endpoint)) return std::nullopt;
        if (serveChat) RegisterOnFirstUse(rec);
        backendserver::BackendService::Reply reply = kind == BackendKind::Program ? Relayed(rec) : service->Answer(rec.path, rec.fields);
        // A 404 from the service becomes "no answer", so unknown endpoints end in the same "Not
        // Found" reply whichever backend is used.
        if (reply.status == 404) return std::nullopt;
        return reply;
    }

    // The request as the client sent it, answered by the program.
    backendserver::BackendService::Reply Relayed(const RecordedRequest& rec) {
        // Passing the current lines here is what brings a moderator added during the test into
        // effect: the next relayed request restarts the program with them.
        const int port = SharedProgram::Instance().RunningWith(moderatorLines);
        if (port <= 0) return {502, ""};
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(30);
        // rec.path has no query string, so it is put back; otherwise a GET would reach the program
        // without its parameters.
        const std::string target = rec.path + (rec.query.empty() ? "" : "?" + rec.query);
        httplib::Result res = rec.method == "POST" ? client.Post(target, rec.body, "application/x-www-form-urlencoded")
                                                   : client.Get(target);
        if (!res) return {502, ""};
        return {res->status, res->body};
    }

    // Works in steps under separate locks: record the request and wait while its endpoint is held,
    // choose the answer, then wait out a scripted delay. The waits give up the mutex, so a held or
    // slow request does not block the others or the test.
    void Handle(const httplib::Request& req, httplib::Response& res) {
        RecordedRequest rec;
        rec.method = req.method;
        rec.path = req.path;
        rec.body = req.body;
        // The raw target still has the query string, which req.path lacks. It is recorded
        // undecoded; fields are filled from a POST body alone.
        auto q = req.target.find('?');
        if (q != std::string::npos) rec.query = req.target.substr(q + 1);
        if (req.method == "POST") rec.fields = DecodeForm(req.body);
        const std::optional<std::string> endpoint = backendserver::EndpointOf(req.path, rec.devel);
        const bool known = endpoint.has_value();
        if (known) rec.endpoint = *endpoint;
        FixtureReply reply;
        {
            std::unique_lock lock(mutex);
            // Recorded before the wait, so a test can see through Count that a held request has
            // arrived and then release it.
            requests.push_back(rec);
            stopped.wait(lock, [&] { return stopping || !held.count(rec.endpoint); });
        }
        {
            std::lock_guard lock(mutex);
            // The script is looked up after the hold, so one set while the request was waiting
            // still applies. An empty list of replies counts as no script.
            auto it = known ? scripts.find(rec.endpoint) : scripts.end();
            const bool scripted = it != scripts.end() && !it->second.empty();
            if (known && !scripted) {
                if (std::optional<backendserver::BackendService::Reply> answer = ServiceAnswer(rec)) {
                    res.status = answer->status;
                    res.set_content(answer->text, "text/plain");
                    return;
                }
            }
            if (!scripted) {
                res.status = 404;
                res.set_content("Not Found", "text/plain");
                return;
            }
            std::size_t n = served[rec.endpoint]++;
            // The last reply repeats once the list is used up: with replies A and B, requests get
            // A, B, B and so on.
            reply = it->second[std::min(n, it->second.size() - 1)];
        }
        if (reply.delayMs > 0) {
            std::unique_lock lock(mutex);
            // The condition looks at stopping alone, so a Release of some endpoint does not
            // shorten the delay, while the destructor ends it at once.
            stopped.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return stopping; });
        }
        if (reply.drop) {
            // The length promises a body that never comes: the client sees the connection cut mid-reply.
            res.set_content_provider(64, "text/plain",
                                     [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.status = reply.status;
        res.set_content(reply.text, "text/plain");
    }
};

BackendFixture::BackendFixture(BackendKind kind) : impl_(std::make_unique<Impl>(kind)) {
    // The program's output goes on across tests. Noting its length now lets BackendLogged ignore
    // the lines of earlier ones.
    if (kind == BackendKind::Program) {
        SharedProgram::Instance().RunningWith("");
        impl_->outputBefore = SharedProgram::Instance().Output().size();
    }
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { impl_->Handle(req, res); };
    // One request per connection: a kept-alive idle connection would hold up stop() for seconds.
    impl_->server.set_keep_alive_max_count(1);
    impl_->server.Get(".*", handler);
    impl_->server.Post(".*", handler);
    // Binding before the thread starts means that the port is known here and the system picks a
    // free one, so fixtures do not collide.
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // stop() is ignored by a server that is not running yet, so the fixture only returns once it runs.
    while (!impl_->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Handlers that wait on a hold or a delay must be woken before the server is stopped, or the join
// would wait for them. The join has to finish before Impl goes away, because the handlers use it
// and destroying a joinable std::thread ends the program.
BackendFixture::~BackendFixture() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->stopped.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int BackendFixture::Port() const { return impl_->port; }

std::string BackendFixture::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(impl_->port) + "/"; }

void BackendFixture::UseAsBackend() const { engine::Settings::Set("backend-url", BaseUrl()); }

// Replaces an earlier script and starts again at its first reply. An empty list hands the endpoint
// back to the service or to the 404.
void BackendFixture::Script(const std::string& endpoint, std::vector<FixtureReply> replies) {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts[endpoint] = std::move(replies);
    impl_->served[endpoint] = 0;
}

void BackendFixture::ScriptNewPlayerSignIn() {
    Script("IsExistNick.php", FixtureReply::Ok("FALSE"));
    Script("CreateAccount.php", FixtureReply::Ok("TRUE"));
    Script("LogIn.php", FixtureReply::Ok("OK"));
    Script("IsBetterBackup.php", FixtureReply::Ok(""));
    Script("UploadUserData.php", FixtureReply::Ok("OK"));
    // The part after the separator is the value that the start-up test expects in
    // ActualCommVersion.
    Script("GetLastVersion.php", FixtureReply::Ok("233*#%#*2018090301"));
    Script("GetGameProperties.php", FixtureReply::Ok(""));
    Script("BackendMessage.php", FixtureReply::Ok(""));
}

void BackendFixture::AddCheckAccount(const std::string& nick, const std::string& secret) {
    std::lock_guard lock(impl_->mutex);
    // The secret is kept next to the store's digest because CipherOf and OldAccountCheck have to
    // encrypt with it, also for a nick the store will not hold.
    impl_->checkAccounts[nick] = secret;
    impl_->store->CreateAccount(nick, backendserver::DigestOf(Encryptor(secret).Encrypt(nick)));
}

void BackendFixture::AddModerator(const std::string& nick, const std::string& password) {
    std::lock_guard lock(impl_->mutex);
    const std::string cipher = Encryptor(password).Encrypt(nick);
    impl_->moderators.push_back({{{"user1", nick}, {"crc1", cipher}}});
    impl_->moderatorLines += "moderator user1=" + nick + ",crc1=" + cipher + "\n";
    // The existing service was built from the list without this entry, so a new one is made on the
    // same store.
    impl_->service = impl_->MakeService();
}

void BackendFixture::ServeChat() {
    std::lock_guard lock(impl_->mutex);
    impl_->serveChat = true;
}

void BackendFixture::SeedClan(const std::string& name, const std::string& tag,
                              const std::vector<std::pair<std::string, int>>& members) {
    std::lock_guard lock(impl_->mutex);
    // Seeding goes through this process's service even when the program answers the requests,
    // since both work on the same store.
    backendserver::ClanStore& clans = impl_->service->Clans();
    const std::optional<std::int64_t> id = clans.AddClan(name, tag);
    if (!id) return;
    for (auto& [nick, role] : members) clans.AddMember(*id, nick, role);
}

void BackendFixture::ServeWars() {
    std::lock_guard lock(impl_->mutex);
    impl_->serveChat = true;
    impl_->serveWars = true;
}

// Returns false and leaves the clock alone when the stamp cannot be read, and also for the
// program, which a test cannot give another clock; callers should check the result.
bool BackendFixture::SetServerClock(const std::string& stamp) {
    const std::optional<std::int64_t> at = ReadStamp(stamp);
    if (impl_->kind == BackendKind::Program) return false;
    if (at) impl_->serverClock = *at;
    return at.has_value();
}

bool BackendFixture::SeedWar(const std::string& challengerTag, const std::string& invitedTag, const std::string& start,
                             const std::string& room, const std::string& era, int map, const std::string& result) {
    const std::optional<std::int64_t> at = ReadStamp(start);
    std::lock_guard lock(impl_->mutex);
    // An unreadable start stops the expression before AddWar, so nothing is stored and the result
    // is false.
    return at && impl_->service->Clans().AddWar({0, challengerTag, invitedTag, *at, room, era, map, result});
}

void BackendFixture::SetReadyForWar(const std::string& tag, bool ready) {
    std::lock_guard lock(impl_->mutex);
    impl_->service->Clans().SetReady(tag, ready);
}

std::vector<std::string> BackendFixture::WarRecords() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<std::string> records;
    for (const backendserver::ClanStore::War& war : impl_->service->Clans().Wars()) records.push_back(backendserver::ClanStore::WarRecord(war));
    return records;
}

std::vector<std::string> BackendFixture::WarResults() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<std::string> results;
    // Joins the fields with slashes so that a test can compare whole strings; 2 kills, 150 damage
    // and team 1 end in "/2/150/1".
    for (const backendserver::ClanStore::WarReport& r : impl_->service->Clans().WarReports())
        results.push_back(r.nick + "/" + r.tag + "/" + r.room + "/" + r.result + "/" + std::to_string(r.kills) + "/" +
                          std::to_string(r.damage) + "/" + std::to_string(r.teamId));
    return results;
}

void BackendFixture::SeedCoins(const std::string& nick, int coins) {
    std::lock_guard lock(impl_->mutex);
    // Remembered besides being stored, for a player who signs up later through RegisterOnFirstUse.
    impl_->seededCoins[nick] = coins;
    impl_->store->SetCoins(nick, coins);
}

std::string BackendFixture::PostAs(const std::string& nick, const std::string& endpoint,
                                  const std::vector<std::pair<std::string, std::string>>& fields) const {
    httplib::Params params;
    params.emplace("nick", nick);
    {
        // The lock covers the cipher lookup and must be gone before the post: the fixture's own
        // handler needs the same mutex to answer, so holding it would block both sides.
        std::lock_guard lock(impl_->mutex);
        if (!nick.empty()) params.emplace("nickcr", impl_->CipherOf(nick));
    }
    for (auto& [name, value] : fields) params.emplace(name, value);
    httplib::Client client("127.0.0.1", impl_->port);
    auto res = client.Post(kPrefix + endpoint, params);
    if (!res) return "<no reply>";
    // Any status but 200 comes back in angle brackets, such as "<404>", so a test can tell it from
    // a body.
    return res->status == 200 ? res->body : "<" + std::to_string(res->status) + ">";
}

std::string BackendFixture::CheckUrl() const { return BaseUrl() + "game1.3/" + kCheckEndpoint; }

bool BackendFixture::BackendLogged(const std::string& text) const {
    if (impl_->kind == BackendKind::InProcess) return impl_->ownLog.ContainsSubstring(text);
    // The program writes from another process and its lines may arrive a little later, so this
    // polls for up to a second. A check that a text is absent takes that whole second.
    return WaitInRealTime(
        [&] {
            const std::string output = SharedProgram::Instance().Output();
            return output.size() > impl_->outputBefore && output.find(text, impl_->outputBefore) != std::string::npos;
        },
        1.0);
}

std::vector<RecordedRequest> BackendFixture::Requests() const {
    // Both overloads return copies, so the caller can go through them while the server adds more.
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::vector<RecordedRequest> BackendFixture::Requests(const std::string& endpoint) const {
    std::lock_guard lock(impl_->mutex);
    std::vector<RecordedRequest> out;
    for (auto& r : impl_->requests)
        if (r.endpoint == endpoint) out.push_back(r);
    return out;
}

int BackendFixture::Count(const std::string& endpoint) const { return static_cast<int>(Requests(endpoint).size()); }

// Holds requests that arrive from now on; one that has already passed the wait in Handle is still
// answered.
void BackendFixture::Hold(const std::string& endpoint) {
    std::lock_guard lock(impl_->mutex);
    impl_->held.insert(endpoint);
}

void BackendFixture::Release(const std::string& endpoint) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->held.erase(endpoint);
    }
    // Notified after the lock is given up, so the woken handlers can take the mutex at once. Each
    // checks whether its own endpoint is still held.
    impl_->stopped.notify_all();
}

void BackendFixture::ClearRequests() {
    std::lock_guard lock(impl_->mutex);
    // Forgets the records alone; scripts keep their place, so the next request gets the next reply
    // and not the first.
    impl_->requests.clear();
}

// Splits first and decodes afterwards, so that an escaped "&" or "=" stays inside its value:
// "a=1&b&c=x%26y" gives a with "1", b with an empty value and c with "x&y". Only the first "=" of
// a pair separates, so "a=b=c" gives a the value "b=c".
std::vector<std::pair<std::string, std::string>> BackendFixture::DecodeForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    if (body.empty()) return fields;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string pair = body.substr(start, end - start);
        auto eq = pair.find('=');
        if (eq == std::string::npos)
            fields.emplace_back(DecodeComponent(pair), "");
        else
            fields.emplace_back(DecodeComponent(pair.substr(0, eq)), DecodeComponent(pair.substr(eq + 1)));
        // For the last pair end is the body's size, so start moves one past it and the loop stops.
        start = end + 1;
    }
    return fields;
}

// For request fields that the client sends encrypted: a test passes the password it expects and
// compares the plain text.
std::string BackendFixture::Decipher(const std::string& passphrase, const std::string& cipherText) {
    return Encryptor(passphrase).Decrypt(cipherText);
}

} // namespace zv::test
