/*
 * Checks what the manager sends after a match, on an advert click, for coin changes and for a few
 * small reports, and how failures of these are logged. The setup stores a player's credentials,
 * starts the manager against a local fixture and marks it ready, since the guarded uploads send
 * nothing otherwise. Tests fill the shared match statistics or call the manager directly, then
 * collect the recorded request and compare its fields, deciphering the protected ones. Waiting for
 * the network keeps game time still; tests that look for a late retry advance game time on
 * purpose.
 */
#include "backend/BackEndManager.h"

#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"

#include <algorithm>
#include "content/MapScenes.h"
#include "engine/SceneObject.h"
#include "match/GameConfig.h"
#include "match/GameStats.h"
#include "netmatch/TeamPlay.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserManager.h"
#include "vehicles/VehicleController.h"

namespace zv::test {
namespace {

using platform::Preferences;

// A signed-in player's client against the fixture.
class BackEndManagerResultsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        Preferences::SetString("pnkn", "Rex");
        Preferences::SetString("mail", "Rex@Example.org");
        DaoManagerEncrypted().WriteString("psw", "pw-1");
        manager = &engine().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
        RunFrames(1);
        // The frame above lets the component start; after it, the static accessor must return this
        // very component, because other code reaches the manager that way.
        EXPECT_EQ(BackEndManager::Instance(), manager);
        // Set last, once the manager is running. The test of the guard switches it off again for
        // itself.
        BackEndManager::IsReady(true);
    }
    // Pumps frames for up to ten real seconds with a game-time step of zero, so timers based on
    // game time do not fire while a reply is awaited.
    bool Deliver(const std::function<bool()>& pred) { return RunUntil(pred, 10, 0.0f); }
    // Returns the one request an endpoint received. It uses EXPECT because the fatal ASSERT macros
    // need a function returning void; if nothing arrived, the caller gets an empty record and its
    // field checks fail without reading past the end.
    RecordedRequest Only(const std::string& endpoint) {
        EXPECT_TRUE(Deliver([&] { return backend.Count(endpoint) >= 1; })) << endpoint;
        // Two more frames give a duplicate request the chance to show up before the count is
        // taken.
        RunFrames(2, 0.0f);
        auto seen = backend.Requests(endpoint);
        EXPECT_EQ(seen.size(), 1u) << endpoint;
        return seen.empty() ? RecordedRequest{} : seen[0];
    }
    // Uses the same password the setup stores; with a different one the protected fields would not
    // decipher to the expected text.
    std::string Plain(const RecordedRequest& r, const std::string& field) {
        return BackendFixture::Decipher("pw-1", r.Field(field));
    }

    BackendFixture backend;
    BackEndManager* manager = nullptr;
};

TEST_F(BackEndManagerResultsTest, MatchResultCarriesEveryFieldInOrderWithItsFormat) {
    backend.Script("UploadGameResults.php", FixtureReply::Ok("OK"));
    auto& vehicle = engine().CreateObject("Tank").AddComponent<VehicleController>();
    vehicle.PlayerId(1);
    vehicle.NickName("Rex");
    vehicle.TankId(10101);
    vehicle.isMine = true;
    GameStats& stats = GameStats::Instance();
    // The vehicle gets its id, name and ownership flag before it is registered, and the player's
    // own record is fetched only afterwards.
    stats.RegisterPlayer(&vehicle);
    // A reference, not a copy: the setters below must change the record that the upload reads.
    PlayerStats& mine = stats.GetMyPlayerStats();
    mine.Shots(12);
    mine.Hits(7);
    mine.Damage(345);
    mine.Kills(2);
    mine.TimeAlive(83.25f);
    mine.HasCapturedEnemyFlag(true);
    // Chosen so the conversion is visible: 0.5 here is expected as 2500 in the br field.
    mine.normalizedBR = 0.5f;
    GameStats::IsMyPlayerStatsValid(true);
    GameStats::GameLoadingDuration(1.5f);
    GameStats::NetPing(87);
    GameStats::RoomName("room-7");
    GameStats::IsMyPlayerInTeamPlay(true);
    TeamPlay::IsBrigadeWar(true);
    // The scene at index 2 of the map table is expected as mp 3.
    GameConfig::GameSceneName(std::string(content::MapRows()[2].sceneName));
    UserManager::Coins(20500);
    // The fractions test the formats: a duration of 181.9 is cut to 181, not rounded to 182, while
    // a frame rate of 59.936 is rounded to 59.94.
    stats.GameIsOver(GameResultEnum::Victory, 181.9f, 59.936f);

    manager->UploadGameResults();
    RecordedRequest r = Only("UploadGameResults.php");
    EXPECT_EQ(r.FieldNames(), (std::vector<std::string>{"nick", "nickcr", "acty", "isBW", "did", "vc", "gr", "gd", "ld",
                                                        "fps", "php", "rona", "mail", "ti", "st", "hi", "da", "ki",
                                                        "ta", "br", "co", "tc", "cb", "xp", "tp", "mp", "ver"}));
    // Fields sent unenciphered. The last three are read back from the player's record, so the test
    // checks that they are passed on and leaves the reward formulas out of it.
    const std::vector<std::pair<std::string, std::string>> plain = {
        {"nick", "Rex"},   {"acty", "0"},     {"isBW", "1"},     {"did", "none"},  {"vc", "233"},
        {"gr", "Victory"}, {"gd", "181"},     {"ld", "1.50"},    {"fps", "59.94"}, {"php", "87"},
        {"rona", "room-7"}, {"ti", "10101"},  {"st", "12"},      {"hi", "7"},      {"da", "345"},
        {"ki", "2"},       {"ta", "83.25"},   {"br", "2500"},    {"tc", "20500"},  {"tp", "1"},
        {"mp", "3"},       {"ver", "233"},
        {"co", std::to_string(mine.TotalCoins())}, {"cb", std::to_string(mine.CtfBonus())},
        {"xp", std::to_string(mine.XP())}};
    for (const auto& [field, value] : plain) EXPECT_EQ(r.Field(field), value) << field;
    EXPECT_EQ(Plain(r, "nickcr"), "Rex");
    EXPECT_EQ(Plain(r, "mail"), "rex@example.org");
    // Without this, a bonus of 0 on both sides would satisfy the cb comparison and the captured
    // flag would prove nothing.
    EXPECT_GT(mine.CtfBonus(), 0);
}

TEST_F(BackEndManagerResultsTest, ResultWithoutOutcomeTravelsAsItsMemberName) {
    backend.Script("UploadGameResults.php", FixtureReply::Ok("OK"));
    // No match has been finished in this test, so the outcome is still unset and must go out as
    // text, not as a number or an empty field.
    manager->UploadGameResults();
    EXPECT_EQ(Only("UploadGameResults.php").Field("gr"), "NA");
}

// The result and the advert click wait for a signed-in client; neither is queued for later.
TEST_F(BackEndManagerResultsTest, GuardedUploadsSendNothingWhileNotReady) {
    BackEndManager::IsReady(false);
    manager->UploadGameResults();
    manager->UploadClickToAds();
    // Frames run while the client is still not ready, so a send merely delayed by a frame or two
    // would meet the guard as well.
    RunFrames(3, 0.0f);
    BackEndManager::IsReady(true);
    // Readiness is back and six seconds of game time pass, which would give a queued upload the
    // opportunity to leave.
    RunFor(6.0);
    // Game time runs far ahead of the wall clock here: give a request that went out the real second
    // it would need to reach the fixture.
    EXPECT_FALSE(RunUntil([&] { return backend.Count("UploadGameResults.php") + backend.Count("ClickAds.php") > 0; }, 1.0, 0.0f));
    EXPECT_EQ(backend.Count("UploadGameResults.php"), 0);
    EXPECT_EQ(backend.Count("ClickAds.php"), 0);
}

TEST_F(BackEndManagerResultsTest, FailedResultIsLoggedAndNotRetried) {
    backend.Script("UploadGameResults.php", FixtureReply::Status(500, "down"));
    manager->UploadGameResults();
    ASSERT_TRUE(Deliver([&] { return log->ContainsSubstring("UploadGameResults.php error:"); }));
    // Game time has to move here, because a retry driven by game time could never appear under the
    // frozen clock of the wait above.
    RunFor(12.0);
    EXPECT_EQ(backend.Count("UploadGameResults.php"), 1);
    EXPECT_EQ(manager->transmissionError, 0);
}

// The account id rides in the form body only, never in the address or a log line.
TEST_F(BackEndManagerResultsTest, AdvertClickSendsItsFieldsAndKeepsTheAccountIdInTheBody) {
    backend.Script("ClickAds.php", FixtureReply::Status(503));
    PropertiesManager::PlayerName("Rex");
    GameStats::RoomName("room-9");
    manager->UploadClickToAds();
    RecordedRequest r = Only("ClickAds.php");
    EXPECT_EQ(r.FieldNames(), (std::vector<std::string>{"nick", "id", "did", "ver", "nickcr", "rona"}));
    EXPECT_EQ(r.Field("nick"), "Rex");
    // Both id and nickcr carry the player's name enciphered; only nick shows it in the clear.
    EXPECT_EQ(Plain(r, "id"), "Rex");
    EXPECT_EQ(r.Field("did"), "none");
    EXPECT_EQ(r.Field("ver"), "233");
    EXPECT_EQ(Plain(r, "nickcr"), "Rex");
    EXPECT_EQ(r.Field("rona"), "room-9");
    EXPECT_TRUE(r.query.empty());
    ASSERT_TRUE(Deliver([&] { return log->ContainsSubstring("ClickAds.php error:"); }));
    // This failure is logged as a warning, so a search among the errors would miss it.
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "ClickAds.php error:503 Service Unavailable"));
    // The password used for enciphering must not turn up in the log either.
    EXPECT_FALSE(log->ContainsSubstring("pw-1"));
}

// A reason text and a signed amount: Create Clan uses -50000, which must reach the server with its
// minus sign.
struct CoinChange {
    const char* type;
    int price;
};

TEST_F(BackEndManagerResultsTest, CoinChangesTravelWithTheirReasonAndAmount) {
    backend.Script("ChangeAccountPrice.php", FixtureReply::Ok("OK"));
    const CoinChange changes[] = {{"ADS Coins", 1200},           {"User Rank Up", 6000}, {"Commercial free click", 500},
                                  {"Click Rate", 300},           {"Create Clan", -50000}, {"Achievement 4", 2500}};
    // All changes are sent without waiting in between, so they may overlap.
    for (const CoinChange& c : changes) manager->ChangeUserAccount(c.type, c.price);
    // The 6 is the number of entries above and has to change with that list.
    ASSERT_TRUE(Deliver([&] { return backend.Count("ChangeAccountPrice.php") == 6; }));
    auto seen = backend.Requests("ChangeAccountPrice.php");
    for (const CoinChange& c : changes) {
        // Matched by reason, since arrival order is not assumed. This requires every reason in the
        // list to be different.
        auto it = std::find_if(seen.begin(), seen.end(), [&](const RecordedRequest& r) { return r.Field("type") == c.type; });
        // Fatal on purpose: the lines below dereference the iterator, which is invalid if nothing
        // matched.
        ASSERT_NE(it, seen.end()) << c.type;
        EXPECT_EQ(it->FieldNames(), (std::vector<std::string>{"nick", "nickcr", "type", "price", "ver"}));
        EXPECT_EQ(it->Field("price"), std::to_string(c.price)) << c.type;
        EXPECT_EQ(Plain(*it, "nickcr"), "Rex");
    }
}

// A null failure line means that the test waits for no log line for that endpoint.
struct SimpleRecord {
    const char* endpoint;
    std::function<void(BackEndManager&)> send;
    std::vector<std::string> fields;
    const char* failureLine;
};

// Each of these is fire-and-forget: its fields in order, and a failure ends as one log line.
TEST_F(BackEndManagerResultsTest, SocialLikeAnalyticsAndDeveloperLogSendTheirFieldsAndLogFailures) {
    // The first two are plain calls, while the developer log hands back a routine that the caller
    // passes to StartRoutine.
    const SimpleRecord records[] = {
        {"PostFacebook.php", [](BackEndManager& b) { b.SendFacebook(); }, {"nick", "nickcr", "ver"},
         "PostFacebook.php error:500 Internal Server Error"},
        {"Analytics.php", [](BackEndManager& b) { b.BackEndAnalytics("Bad Ping"); }, {"text", "ver"},
         "Analytics.php error:500 Internal Server Error"},
        {"BackEndLog.php", [](BackEndManager& b) { b.StartRoutine(b.PostDeveloperLog("hello")); },
         {"msg", "nick", "nickcr", "ver"}, nullptr},
    };
    for (const SimpleRecord& rec : records) {
        // Even a refused request is recorded by the fixture, so one 500 reply serves both the
        // field check and the log check.
        backend.Script(rec.endpoint, FixtureReply::Status(500));
        rec.send(*manager);
        RecordedRequest r = Only(rec.endpoint);
        EXPECT_EQ(r.FieldNames(), rec.fields) << rec.endpoint;
        EXPECT_EQ(r.Field("ver"), "233");
        if (rec.failureLine) {
            EXPECT_TRUE(Deliver([&] { return log->Contains(rec.failureLine); })) << rec.endpoint;
        }
    }
    // The loop compares field names and the version only, so the texts handed in are checked here.
    EXPECT_EQ(backend.Requests("Analytics.php")[0].Field("text"), "Bad Ping");
    EXPECT_EQ(backend.Requests("BackEndLog.php")[0].Field("msg"), "hello");
    // The developer log goes straight to the base address: no address line of its own.
    EXPECT_FALSE(log->ContainsSubstring("BuildBackendUrl: " + backend.BaseUrl() + "game1.3/BackEndLog.php"));
}

} // namespace
} // namespace zv::test
