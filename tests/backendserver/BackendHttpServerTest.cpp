/*
 * Tests the HTTP front of the backend: body limits, stalled connections, many clients at once, and
 * writes that must survive a kill. Some tests run the server inside the test process through
 * Serve, so that limits can be set and the shared log read; others start the built program, where
 * exit codes, the port file and abrupt ends matter. Well-formed requests go through httplib or the
 * game's own manager, and unfinished or oversized ones through a raw socket. Most checks compare
 * what a client was told with what the store then holds.
 */
#include "backendserver/BackendHttpServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "BackendProcess.h"
#include "StoreTest.h"
#include "ProgramRunner.h"
#include <signal.h>
#include <spawn.h>
#include "backend/BackEndManager.h"
#include "engine/Settings.h"
#include "garage/TankStats.h"
#include "garage/TankUpgrades.h"
#include "platform/Preferences.h"
#include "platform/http/HttpClient.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/Encryptor.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"
#include "support/BackendFixture.h"
#include "vehicles/TankManager.h"

extern char** environ;

namespace zv::backendserver {
namespace {

using test::BackendProcess;

using Clock = std::chrono::steady_clock;
constexpr const char* kPassword = "rex-pass-123";

// The nick encrypted with its password is what requests carry as proof, so a wrong password gives
// a different text for the same nick.
std::string Cipher(const std::string& password, const std::string& text) { return Encryptor(password).Encrypt(text); }

// The first column of the first row a query gives on the store file, read as a restarted server would.
std::string FirstValue(const std::string& path, const std::string& sql) {
    // Failure of any step gives an empty string, so callers see a wrong value rather than an
    // error.
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // A NULL column gives a null pointer, which must not reach the string, hence the check
        // before the value is taken.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW &&
            sqlite3_column_text(statement, 0))
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // Finalizing a null statement does nothing, so this also holds when the prepare failed.
        sqlite3_finalize(statement);
    }
    // SQLite can hand out a handle even when opening fails, so the close stands outside the
    // success branch.
    sqlite3_close(db);
    return value;
}

// A raw TCP connection to the server that the test drives byte by byte, as an attacker would.
class RawConnection {
public:
    // The 20 ms receive timeout turns each read into a short poll: with nothing to read, recv
    // gives -1 with EAGAIN instead of blocking. Received and ClosedByServer both rely on this.
    explicit RawConnection(int port) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        timeval wait{0, 20000};
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    ~RawConnection() { close(fd_); }
    bool Connected() const { return connected_; }
    // MSG_NOSIGNAL keeps a send on a closed connection from raising SIGPIPE and ending the test
    // process. The result is dropped because some tests go on sending after the server has hung
    // up.
    void Send(const std::string& bytes) { (void)send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // The server closed its end: a read sees the end of the stream (or a reset).
    // What the server sent within a second.
    std::string Received() {
        std::string text;
        char buffer[4096];
        // Fifty reads of at most 20 ms each make the second. The loop ends early at the blank line
        // after the headers, so the text may lack part of the body; callers look for the status.
        for (int i = 0; i < 50 && text.find("\r\n\r\n") == std::string::npos; ++i) {
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n == 0) break;
            if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }
    // Zero bytes read means an orderly close, and an error other than a timeout means a reset. A
    // timeout means the connection is still open. A byte that does arrive is consumed and also
    // counts as open.
    bool ClosedByServer() {
        char byte;
        const ssize_t n = recv(fd_, &byte, 1, 0);
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }

private:
    int fd_;
    bool connected_ = false;
};

// Runs the server in the test process on the store and service of StoreTest. A test picks its
// limits by calling Serve, which has to come before Client or server->Port().
class BackendHttpServerTest : public StoreTest {
protected:
    void TearDown() override {
        // The server was built on *service, so it has to stop before the base class takes that
        // down.
        server.reset();
        StoreTest::TearDown();
    }
    // The config is a copy, so setting port 0 for a free port leaves the caller's own untouched.
    void Serve(BackendHttpConfig config) {
        config.port = 0;
        server = std::make_unique<BackendHttpServer>(*service, config);
        std::string error;
        ASSERT_TRUE(server->Start(error)) << error;
    }
    void MakeAccount(const std::string& nick) { ASSERT_TRUE(store->CreateAccount(nick, DigestOf(Cipher(kPassword, nick)))); }
    httplib::Client Client() {
        httplib::Client client("127.0.0.1", server->Port());
        // A server that does not answer fails the request after five seconds instead of hanging
        // the test.
        client.set_read_timeout(5, 0);
        return client;
    }

    std::unique_ptr<BackendHttpServer> server;
};

// A profile that owns every vehicle with every upgrade at its top level, each vehicle long played:
// the largest backup the game makes.
void MakeFullProfile() {
    for (int id : TankManager::Instance().GetTankIDList()) {
        TankUpgrades vehicle(id);
        vehicle.PurchaseTank();
        // Top levels differ by vehicle and kind, so they are asked for rather than written here.
        const TankUpgradeManager limits(id);
        for (int kind = 0; kind < TankUpgrades::NumberUpgrades; ++kind)
            vehicle.SetLevel(static_cast<TankUpgradeEnum>(kind), limits.GetMaxLevel(static_cast<TankUpgradeEnum>(kind)));
        TankStats played(id);
        played.Battles(123456);
        played.Wins(65432);
        played.Kills(234567);
        played.Damage(123456789);
        played.LastBattle(DateTime::Now());
        // Comes after the setters, so that the saved statistics hold the values set above.
        played.SaveTankStats();
    }
}

// Signs Rex in and gives him the full profile. The test starts the server itself, because the two
// tests need different body limits.
class FullProfileBackupTest : public BackendHttpServerTest {
protected:
    void SetUp() override {
        BackendHttpServerTest::SetUp();
        platform::Preferences::SetString("pnkn", "Rex");
        DaoManagerEncrypted().WriteString("psw", kPassword);
        PropertiesManager::PlayerName("Rex");
        MakeAccount("Rex");
        MakeFullProfile();
        // Taken last, once the profile is complete: the tests compare the stored and restored data
        // with this text, so a later change to the profile would break the match.
        backup = UserSettings::ToJson(UserSettings::ToBackEndDictionary());
    }
    // The game's own account upload, as it runs after a sign-in.
    void UploadTheProfile() {
        engine::Settings::Set("backend-url", "http://127.0.0.1:" + std::to_string(server->Port()) + "/");
        engine().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
        BackEndManager::IsReady(true);
        BackEndManager* manager = BackEndManager::Instance();
        ASSERT_NE(manager, nullptr);
        manager->IsBestBackupUploaded = true;
        manager->BackupAccount();
        // Waits for the start of the message whatever the outcome, so the helper also returns when
        // the server refused the upload.
        ASSERT_TRUE(RunUntil([&] { return log->ContainsSubstring("Upload user data:"); }, 10, 0.0f));
    }
    std::string backup;
};

// Follows the backup the whole way round: upload, decryption of the stored text, an emptied
// profile, restore, and a second export equal to the first.
TEST_F(FullProfileBackupTest, AProfileOwningEveryVehicleWithEveryUpgradeIsBackedUpAndRestoredWhole) {
    Serve({});
    UploadTheProfile();
    EXPECT_TRUE(log->Contains("Upload user data:OK"));
    // Well past the 8 KiB a form body was once held to.
    EXPECT_GT(platform::HttpClient::PercentEncode(Cipher(kPassword, backup)).size(), 8192u + 2048u);
    // Pins the number of vehicles the size check rests on; a change to the vehicle list has to
    // change it too.
    EXPECT_EQ(TankManager::Instance().GetTankIDList().size(), 49u);

    const std::string restored = test::BackendFixture::Decipher(kPassword, store->Backup("Rex"));
    ASSERT_EQ(restored, backup);
    // Without this the comparison below would pass on the old profile even if the restore did
    // nothing.
    platform::Preferences::DeleteAll();
    ASSERT_TRUE(UserSettings::RestoreFromJson(restored));
    EXPECT_EQ(UserSettings::ToJson(UserSettings::ToBackEndDictionary()), backup);
    for (int id : TankManager::Instance().GetTankIDList()) EXPECT_TRUE(TankUpgrades(id).IsFullUpgrade()) << id;
}

TEST_F(FullProfileBackupTest, ABodyOverTheCapIsRefusedStoresNothingAndTheGameLogsAFailedUpload) {
    BackendHttpConfig config;
    // Far below the more than 10240 bytes that the full backup takes when encoded.
    config.maxBodyBytes = 4096;
    Serve(config);
    UploadTheProfile();
    EXPECT_TRUE(log->ContainsSubstring("UploadUserData.php error:413")) << "no failed upload logged";
    EXPECT_TRUE(log->ContainsSubstring("Backend: refused a body of"));
    // An account without a backup gives an empty string.
    EXPECT_EQ(store->Backup("Rex"), "");
}

// A chunked request has no Content-Length, so the server can learn the size only by counting what
// it reads.
TEST_F(BackendHttpServerTest, ABodyOverTheCapIsRefusedAlsoWhenItsLengthIsNotAnnounced) {
    BackendHttpConfig config;
    config.maxBodyBytes = 4096;
    Serve(config);
    MakeAccount("Rex");
    RawConnection client(server->Port());
    const std::string chunk(1000, 'a');
    std::string request = "POST /game1.3/UploadUserData.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\n\r\n";
    request += "1b\r\nnick=Rex&coins=5&cs=backup\r\n";
    // Chunk sizes are written in hex: 3e8 is 1000, so five of these carry 5000 bytes against a cap
    // of 4096.
    for (int i = 0; i < 5; ++i) request += "3e8\r\n" + chunk + "\r\n";
    client.Send(request + "0\r\n\r\n");
    EXPECT_NE(client.Received().find(" 413 "), std::string::npos);
    EXPECT_EQ(store->Backup("Rex"), "");
    EXPECT_EQ(store->Coins("Rex"), 0);
}

TEST_F(BackendHttpServerTest, AnAnnouncedLengthOverTheCapIsRefusedBeforeTheBodyIsSent) {
    Serve({});
    MakeAccount("Rex");
    RawConnection client(server->Port());
    // Announces 1 GiB and sends none of it. A server that waited for the body would send nothing
    // within the second that Received allows.
    client.Send("POST /game1.3/UploadUserData.php HTTP/1.1\r\nHost: x\r\nContent-Length: 1073741824\r\n"
                "Content-Type: application/x-www-form-urlencoded\r\n\r\n");
    EXPECT_NE(client.Received().find(" 413 "), std::string::npos);
    EXPECT_EQ(store->Backup("Rex"), "");
}

// The two programs get different data folders, so the port is the one thing they compete for.
TEST_F(BackendHttpServerTest, ASecondServerOnAPortInUseExitsWithOne) {
    const std::string portFile = (folder / "port").string();
    BackendProcess first({"--port", "0", "--port-file", portFile, "--data", (folder / "first").string()}, folder / "first.out");
    ASSERT_TRUE(test::WaitInRealTime([&] { return first.Output().find("Listening on") != std::string::npos; }, 10 * test::ProgramTimeStretch()));
    int port = 0;
    std::ifstream(portFile) >> port;
    ASSERT_GT(port, 0);

    // If listening sockets shared the port, both programs would start and the system would spread
    // connections between them, leaving accounts in two stores.
    BackendProcess second({"--port", std::to_string(port), "--data", (folder / "second").string()}, folder / "second.out");
    EXPECT_EQ(second.Wait(10 * test::ProgramTimeStretch()), 1) << second.Output();
    EXPECT_NE(second.Output().find("Address already in use"), std::string::npos) << second.Output();

    // Every request still reaches the one store.
    httplib::Client client("127.0.0.1", port);
    // Keep-alive is off by default in httplib, so each post opens a new connection, and a second
    // listener would have had six chances to take one.
    for (int i = 0; i < 6; ++i) {
        auto reply = client.Post("/game1.3/CreateAccount.php", "ni=Rex" + std::to_string(i) + "&psw=x", "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->body, "TRUE");
    }
    // A wait of zero just asks for the state: the first server must still be running after the
    // second one gave up.
    EXPECT_EQ(first.Wait(0), BackendProcess::kRunning);
    std::string error;
    auto firstStore = BackendStore::Open((folder / "first").string(), error);
    ASSERT_TRUE(firstStore) << error;
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(firstStore->HasAccount("Rex" + std::to_string(i)));
}

// The moderators are the room server's own: the backend reads the "moderator" lines of the same
// configuration file and lets only those authentication values ban.
TEST_F(BackendHttpServerTest, TheModeratorsAreThoseOfTheRoomServersConfigurationFile) {
    const std::filesystem::path moderators = folder / "roomserver.conf";
    // An ofstream does not create directories, so the folder has to exist before the file is
    // written.
    std::filesystem::create_directories(folder);
    // The region and service-account lines are there for the room server; the backend has to pass
    // over them and still find the moderator line.
    std::ofstream(moderators) << "# the room server's file\nregion eu\nservice-account zvservice=abc\nmoderator user1=Mod,crc1="
                              << Cipher("mod-pass", "Mod") << "\n";
    const std::string portFile = (folder / "port").string();
    BackendProcess backend({"--port", "0", "--port-file", portFile, "--data", (folder / "data").string(), "--moderators",
                            moderators.string()},
                           folder / "backend.out");
    ASSERT_TRUE(test::WaitInRealTime([&] { return backend.Output().find("Listening on") != std::string::npos; },
                                     10 * test::ProgramTimeStretch()))
        << backend.Output();
    int port = 0;
    std::ifstream(portFile) >> port;
    httplib::Client client("127.0.0.1", port);
    // Joins status and body into one string, so that each check below covers both, and a lost
    // connection shows as "no reply".
    auto post = [&](const std::string& endpoint, const httplib::Params& fields) {
        auto reply = client.Post("/game1.3/" + endpoint, fields);
        return reply ? std::to_string(reply->status) + " " + reply->body : std::string("no reply");
    };
    ASSERT_EQ(post("CreateAccount.php", {{"ni", "Ada"}, {"psw", "ada-pass"}}), "200 TRUE");
    ASSERT_EQ(post("CreateAccount.php", {{"ni", "Rex"}, {"psw", "rex-pass"}}), "200 TRUE");
    // Rex has an account and sends his own correct cipher, so the 403 is about his missing right
    // to ban, not about his sign-in.
    EXPECT_EQ(post("UserBanned.php", {{"chnick", "Ada"}, {"reason", "spam"}, {"nick", "Rex"}, {"nickcr", Cipher("rex-pass", "Rex")}}),
              "403 NOT MODERATOR");
    EXPECT_EQ(post("IsUserBanned.php", {{"nick", "Ada"}, {"nickcr", Cipher("ada-pass", "Ada")}}), "200 NO");
    // No account is created for Mod. His ban is accepted because nick and cipher match the
    // moderator line.
    EXPECT_EQ(post("UserBanned.php", {{"chnick", "Ada"}, {"reason", "spam"}, {"nick", "Mod"}, {"nickcr", Cipher("mod-pass", "Mod")}}),
              "200 nick:Ada");
    EXPECT_EQ(post("IsUserBanned.php", {{"nick", "Ada"}, {"nickcr", Cipher("ada-pass", "Ada")}}), "200 YES");
    // The moderator's cipher never reaches the log.
    EXPECT_EQ(backend.Output().find(Cipher("mod-pass", "Mod")), std::string::npos);

    BackendProcess unreadable({"--port", "0", "--data", (folder / "other").string(), "--moderators", (folder / "none.conf").string()},
                              folder / "unreadable.out");
    // A moderators file that cannot be read stops the program with code 2 instead of starting it
    // without moderators. The clash over a port ends with 1.
    EXPECT_EQ(unreadable.Wait(10 * test::ProgramTimeStretch()), 2);
    EXPECT_NE(unreadable.Output().find("cannot read configuration file"), std::string::npos) << unreadable.Output();
}

TEST_F(BackendHttpServerTest, AnHonestRequestIsAnsweredWhileASlowAndAnIdleConnectionAreHeld) {
    BackendHttpConfig config;
    // With a single thread, a server that tied a thread to each open connection could not answer
    // the third client at all.
    config.threads = 1;
    config.idleTimeoutSeconds = 1;
    config.requestTimeoutSeconds = 4;
    Serve(config);
    RawConnection idle(server->Port());
    RawConnection slow(server->Port());
    ASSERT_TRUE(idle.Connected() && slow.Connected());
    // The head at once, then the body a byte every 50 ms: never silent for long, and the whole
    // request never in.
    slow.Send("POST /game1.3/IsExistNick.php HTTP/1.1\r\nHost: x\r\nContent-Length: 200\r\n\r\n");
    std::atomic<bool> done = false;
    std::atomic<int> sent = 0;
    // At most 150 of the 200 announced bytes are sent, over about 7.5 seconds, so the body stays
    // incomplete whatever the server does.
    std::thread dribble([&] {
        for (; !done && sent < 150; ++sent) {
            slow.Send("a");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    // Gives the server time to take up both connections before the honest request arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    auto client = Client();
    const Clock::time_point asked = Clock::now();
    auto reply = client.Post("/game1.3/IsExistNick.php", "nick=Rex", "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "FALSE");
    // The idle connection is dropped about a second after it opened, roughly 700 ms from here. An
    // answer within 500 ms therefore cannot have waited for that.
    EXPECT_LT(Clock::now() - asked, std::chrono::milliseconds(500));

    // Each is dropped by its own limit, the idle one long before the slow one, and the server
    // answers on.
    EXPECT_TRUE(test::WaitInRealTime([&] { return idle.ClosedByServer(); }, 1.5));
    EXPECT_FALSE(slow.ClosedByServer());
    EXPECT_TRUE(test::WaitInRealTime([&] { return slow.ClosedByServer(); }, 4));
    // Bytes were still flowing when the connection closed, so the limit on the whole request ended
    // it, not a silence.
    EXPECT_LT(sent.load(), 150);
    done = true;
    // The thread uses slow, done and sent by reference, so it has to end before they go out of
    // scope.
    dribble.join();
    // A new client opens a new connection, which shows that the server still accepts after
    // dropping the other two.
    reply = Client().Post("/game1.3/IsExistNick.php", "nick=Rex", "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "FALSE");
}

TEST_F(BackendHttpServerTest, AFullTableGivesWayToANewConnectionOldestStalledFirst) {
    BackendHttpConfig config;
    config.maxConnections = 64;
    config.threads = 2;
    Serve(config);
    std::vector<std::unique_ptr<RawConnection>> stalled;
    // Eighty connections are 16 more than the table holds, and each stops after the request line,
    // so none of them finishes by itself.
    for (int i = 0; i < 80; ++i) {
        stalled.push_back(std::make_unique<RawConnection>(server->Port()));
        stalled.back()->Send("POST /game1.3/LogIn.php HTTP/1.1\r\n");
        // Spaces the arrivals out, so that the first and the last are clearly the oldest and the
        // newest.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    auto client = Client();
    auto reply = client.Post("/game1.3/IsExistNick.php", "nick=Rex", "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "FALSE");
    EXPECT_TRUE(test::WaitInRealTime([&] { return stalled.front()->ClosedByServer(); }, 2));
    EXPECT_FALSE(stalled.back()->ClosedByServer());
}

TEST_F(BackendHttpServerTest, ThirtyTwoClientsOnOneAccountLoseNoAcknowledgedWrite) {
    Serve({});
    MakeAccount("Rex");
    const std::string cipher = platform::HttpClient::PercentEncode(Cipher(kPassword, "Rex"));
    constexpr int kClients = 32;
    constexpr int kWrites = 8;
    std::atomic<int> acknowledged = 0;
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", server->Port());
            client.set_keep_alive(true);
            client.set_read_timeout(10, 0);
            for (int w = 0; w < kWrites; ++w) {
                // Each write has a number of its own from 0 to 255: client 31 with write 7 sends
                // 31 * 8 + 7 = 255. The final balance thus names exactly one result.
                const std::string total = std::to_string(c * kWrites + w);
                auto reply = client.Post("/game1.3/UploadGameResults.php",
                                         "nick=Rex&nickcr=" + cipher + "&rona=r&gr=Victory&co=1&tc=" + total,
                                         "application/x-www-form-urlencoded");
                // Counts a write when the client has been told it succeeded; a lost or refused one
                // would show as a total below 256.
                if (reply && reply->status == 200 && reply->body == "OK") ++acknowledged;
            }
        });
    for (auto& t : clients) t.join();
    EXPECT_EQ(acknowledged.load(), kClients * kWrites);
    EXPECT_EQ(store->ResultCount("Rex"), acknowledged.load());
    // Each result and the balance it sets are written together: the balance is the last result's.
    EXPECT_EQ(std::to_string(store->Coins("Rex").value_or(-1)),
              FirstValue(store->FilePath(), "SELECT total_coins FROM results ORDER BY id DESC LIMIT 1"));
}

// Five rounds start the program on the same data folder, kill it while one client is writing, and
// examine the file left behind. The count of acknowledged writes carries over from round to round.
TEST_F(BackendHttpServerTest, AServerKilledDuringAStreamOfWritesLosesNoAcknowledgedOne) {
    MakeAccount("Rex");
    const std::string cipher = platform::HttpClient::PercentEncode(Cipher(kPassword, "Rex"));
    const std::string portFile = (folder / "port").string();
    std::atomic<int> acknowledged = 0;
    for (int kill = 0; kill < 5; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // A file left by the previous round would give the port of a server that is gone.
        std::filesystem::remove(portFile);
        BackendProcess backend({"--port", "0", "--port-file", portFile, "--data", folder.string()}, folder / "backend.out");
        ASSERT_TRUE(test::WaitInRealTime([&] { return backend.Output().find("Listening on") != std::string::npos; },
                                         10 * test::ProgramTimeStretch()));
        int port = 0;
        std::ifstream(portFile) >> port;
        ASSERT_GT(port, 0);
        std::atomic<bool> killed = false;
        std::thread writer([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_read_timeout(5, 0);
            while (!killed) {
                // The total sent is the number of writes acknowledged so far, so the rows are
                // numbered 0, 1, 2 and so on, and a lost row leaves a gap.
                auto reply = client.Post("/game1.3/UploadGameResults.php",
                                         "nick=Rex&nickcr=" + cipher + "&rona=r&gr=Victory&co=1&tc=" + std::to_string(acknowledged.load()),
                                         "application/x-www-form-urlencoded");
                // After the kill the reply is missing, and the loop ends without counting that
                // write.
                if (!reply || reply->body != "OK") break;
                ++acknowledged;
            }
        });
        // The kill falls in the stream, a little later each time, however slow the machine: two writes
        // answered first.
        const int before = acknowledged;
        EXPECT_TRUE(test::WaitInRealTime([&] { return acknowledged >= before + 2; }, 10 * test::ProgramTimeStretch()));
        // From 0 to 240 ms in steps of 60, so that the kills fall at different points of the
        // stream.
        std::this_thread::sleep_for(std::chrono::milliseconds(60 * kill));
        backend.Kill();
        killed = true;
        writer.join();

        const std::string path = store->FilePath();
        EXPECT_EQ(FirstValue(path, "PRAGMA integrity_check"), "ok");
        // Every acknowledged write is there; at most the one in flight at the kill went in unanswered.
        const int stored = std::stoi(FirstValue(path, "SELECT COUNT(DISTINCT total_coins) FROM results WHERE total_coins < " +
                                                          std::to_string(acknowledged.load())));
        ASSERT_EQ(stored, acknowledged);
        // If the unanswered write did go in, the count moves past it: 7 acknowledged and 8 rows
        // make the next round start at 8, so no total is used twice.
        acknowledged = std::stoi(FirstValue(path, "SELECT COUNT(*) FROM results"));
    }
    // Each round waits for two more answers, so five rounds should give at least ten; this guards
    // against a run in which hardly anything was written.
    EXPECT_GT(acknowledged, 5);
}

} // namespace
} // namespace zv::backendserver
