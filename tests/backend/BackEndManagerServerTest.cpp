/*
 * Plays scripted HTTP replies to the backend client inside the real menu scene and checks what
 * each reply changes: stored values, labels, windows, clocks and log lines. The fixture stores a
 * player and loads the scene, whose start sends a login that gets refused. It then waits until the
 * client is idle, so each case begins with no request in flight. A case scripts an endpoint,
 * starts one call through Exchange and reads the results once the reply has been handled. Requests
 * recorded by the fixture show which fields went out, and enciphered ones are opened with the
 * password stored at set-up.
 */
#include "backend/BackEndManager.h"
#include "menu/BackendMessage.h"

#include <cstdio>

#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "core/AppManager.h"
#include "../support/WindowProbe.h"
#include "community/BrigadeBattlesController.h"
#include "community/LeaderBoardController.h"
#include "community/BrigadeWar.h"
#include "community/TimeDecrementator.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "match/GameManager.h"
#include "platform/http/HttpClient.h"
#include "../support/AccountPanelView.h"
#include "menu/AccountPanelController.h"
#include "menu/PlayerNameController.h"
#include "menu/WindowManager.h"
#include "engine/Engine.h"
#include "menu/WindowBackendMessageuUI.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/Encryptor.h"
#include "profile/PropertiesManager.h"
#include "menu/StatisticsController.h"
#include "profile/UserAccount.h"
#include "profile/UserManager.h"

namespace zv::test {
namespace {

using platform::Preferences;

// Besides being the stored credential, this is the key the tests hand to Decipher. A field that
// opens to the right text therefore proves the client enciphered it under the player's password.
constexpr const char* kPassword = "rex-pass-123";

// A returning player in the real menu scene whose login was refused quietly.
class ServerRepliesTest : public EngineTest {
protected:
    // The order matters: replies and account have to be in place before LoadScene, because the
    // scene's start already sends the login and reads the stored nick, mail and password.
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        backend.Script("LogIn.php", FixtureReply::Ok("WRONG PASSWORD"));
        backend.Script("GetGameProperties.php", FixtureReply::Ok(""));
        Preferences::SetString("pnkn", "Rex");
        Preferences::SetString("mail", "rex@example.org");
        DaoManagerEncrypted().WriteString("psw", kPassword);
        PropertiesManager::PlayerName("Rex");
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(2);
        ASSERT_TRUE(Await([&] { return log->ContainsSubstring("LogIn results.text: "); }));
        // The login asks for the game properties beside it; their reply may come after the login's,
        // and each case below counts the error lines of its own request only.
        ASSERT_TRUE(Await([&] { return backend.Count("GetGameProperties.php") >= 1; }));
        ASSERT_TRUE(Await([] { return platform::HttpClient::PendingCount() == 0; }));
        // With no request pending, one more frame of zero length lets the client finish its work
        // on the last reply before a case starts counting.
        RunFrames(1, 0.0f);
        // Taken only after the scene has loaded and run. The pointer is borrowed, so the fixture
        // must not delete it.
        b = BackEndManager::Instance();
    }
    // Waits up to ten real seconds while game time stands still, so timers that run on game time
    // don't advance during a network wait.
    bool Await(const std::function<bool()>& pred) { return RunUntil(pred, 10, 0.0f); }
    // Runs one request and waits until the client has handled its reply.
    void Exchange(const std::string& endpoint, const std::function<void()>& start) {
        // The count is read before the start and must then reach exactly one more, so the helper
        // suits calls that send a single request to the endpoint. A failed ASSERT here leaves only
        // the helper; the calling test carries on with its next line.
        const int before = backend.Count(endpoint);
        start();
        ASSERT_TRUE(Await([&] { return backend.Count(endpoint) == before + 1; }));
        ASSERT_TRUE(Await([] { return platform::HttpClient::PendingCount() == 0; }));
        RunFrames(1, 0.0f);
    }
    // Reads the system message window afresh on each call, so a label seen after Hide or after a
    // new reply is the current one. The tests expect an empty string once the window is hidden.
    static std::string WindowLabel() {
        WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage();
        return ShownMessage(window);
    }

    BackendFixture backend;
    BackEndManager* b = nullptr;
};

// The reply holds two numbers parted by "*#%#*", and they are stored one after the other. For
// "12*#%#*99999999999" the 12 is stored first, then the second number overflows an int and the net
// version keeps its 77. For "99999999999*#%#*5" the first number already overflows, so neither
// value changes and the valid 5 is not stored. Text that is no number, as in "ab*#%#*cd", gives
// 999 and 0 instead.
TEST_F(ServerRepliesTest, VersionReplyTable) {
    struct Case {
        const char* reply;
        int version;
        int netVersion;
        // Counts error lines that mention "version". Each unreadable part adds one, so "ab*#%#*cd"
        // gives two and an empty reply one.
        int errorLines;
        // Null means the summary line must be missing from the log, which is the case when the
        // second number is absent or either number overflows.
        const char* summary;
    } cases[] = {
        {"240*#%#*2018090301", 240, 2018090301, 0, "Last version: 240Last net version: 2018090301"},
        {"233", 233, 77, 0, nullptr},
        {"", 999, 77, 1, nullptr},
        {"ab*#%#*cd", 999, 0, 2, "Last version: 999Last net version: 0"},
        {"99999999999*#%#*5", 11, 77, 1, nullptr},
        {"12*#%#*99999999999", 12, 77, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Each row starts again from 11 and 77, values that no reply contains, so finding them
        // afterwards means the reply left that field alone.
        UserAccount::Instance().lastVersion = 11;
        UserAccount::Instance().lastNetVersion = 77;
        // Without clearing, error and summary lines of earlier rows would be counted for this one.
        log->Clear();
        backend.Script("GetLastVersion.php", FixtureReply::Ok(c.reply));
        Exchange("GetLastVersion.php", [&] { b->GetLastVersion(); });
        EXPECT_EQ(UserAccount::Instance().lastVersion, c.version);
        EXPECT_EQ(UserAccount::Instance().lastNetVersion, c.netVersion);
        int versionErrors = 0;
        for (const std::string& line : log->Texts(engine::LogType::Error))
            versionErrors += line.find("version") != std::string::npos ? 1 : 0;
        EXPECT_EQ(versionErrors, c.errorLines);
        if (c.summary) {
            EXPECT_TRUE(log->Contains(c.summary));
        } else {
            EXPECT_FALSE(log->ContainsSubstring("Last net version: "));
        }
    }
    auto request = backend.Requests("GetLastVersion.php")[0];
    // Compares the whole field list, so an added, missing or renamed field fails here as well as a
    // changed value.
    EXPECT_EQ(request.fields, (platform::HttpFields{{"system", "Android"}, {"ver", "233"}, {"netww2", "2018090301"},
                                                     {"netmodern", "2018090301"}}));

    // A failed request leaves both as they were.
    UserAccount::Instance().lastVersion = 11;
    // The two start values are set again because the last row left 12 in the version.
    UserAccount::Instance().lastNetVersion = 77;
    backend.Script("GetLastVersion.php", FixtureReply::Status(500));
    Exchange("GetLastVersion.php", [&] { b->GetLastVersion(); });
    EXPECT_EQ(UserAccount::Instance().lastVersion, 11);
    EXPECT_EQ(UserAccount::Instance().lastNetVersion, 77);
}

// A property such as "Christmas:1" switches a greeting on. Showing it sets the stored value back
// to 0, so the same switch-on is used up. "proinbat:1" has no greeting and must leave the label
// empty.
TEST_F(ServerRepliesTest, GreetingShowsOncePerSwitchOn) {
    const std::pair<const char*, const char*> rounds[] = {
        {"Christmas:1", "Christmas"}, {"proinbat:1", ""}, {"NEWYEAR:1", "NewYear"}};
    for (auto& [properties, label] : rounds) {
        // A window left open by the round before would still show its label and could be taken for
        // this round's result. On the first round there may be no window yet, hence the check.
        if (WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage()) window->Hide();
        backend.Script("GetGameProperties.php", FixtureReply::Ok(properties));
        // GetGameProperties is a routine, so it has to be handed to StartRoutine to run; calling
        // it alone is not how the request is started here.
        Exchange("GetGameProperties.php", [&] { b->StartRoutine(b->GetGameProperties(true)); });
        EXPECT_EQ(WindowLabel(), label) << properties;
    }
    // The default of -1 tells a missing key from a stored 0: the greeting was recorded and then
    // spent.
    EXPECT_EQ(Preferences::GetInt("Christmas", -1), 0);
    EXPECT_TRUE(WindowManager::GetWindowSystemMessage()->IsNotClose);
    // Without greetings asked for, a switched-on greeting waits.
    WindowManager::GetWindowSystemMessage()->Hide();
    backend.Script("GetGameProperties.php", FixtureReply::Ok("Christmas:1"));
    Exchange("GetGameProperties.php", [&] { b->StartRoutine(b->GetGameProperties(false)); });
    EXPECT_EQ(WindowLabel(), "");
    // The stored 1 shows that the property was saved but not spent, so the greeting is still due.
    EXPECT_EQ(Preferences::GetInt("Christmas", -1), 1);
}

// Follows one time stamp from the reply to the controller, from there to the war's local time and
// date label, and on to the countdown. A second reply, sent while a GameManager exists, must
// change none of it.
TEST_F(ServerRepliesTest, ServerTimeReachesTheWarClocksOnlyInTheMenu) {
    engine::SceneObject& tab = engine::SceneObject::Create("BrigadeBattles");
    auto& wars = tab.AddComponent<BrigadeBattlesController>();
    auto& war = tab.AddComponent<BrigadeWar>();
    war.WarDate = &engine::SceneObject::Create("WarDate").AddComponent<engine::Text>();
    // The server clock runs two hours ahead of the local one; the war starts half an hour after its now.
    const DateTime serverNow{DateTime::Now().Ticks + 2 * DateTime::TicksPerHour};
    war.ServerWarTime = DateTime{serverNow.Ticks + 30 * DateTime::TicksPerMinute};
    // The controller has to know the war before the reply comes, since the war's clock is updated
    // through it.
    wars.ActualBrigadeWar = &war;
    // The menu's countdown on "CommCenter".
    ASSERT_NE(TimeDecrementator::Instance(), nullptr);
    TimeDecrementator& countdown = *TimeDecrementator::Instance();
    countdown.time_text = &engine::SceneObject::Create("LastTime").AddComponent<engine::Text>();
    // Makes sure the countdown is off beforehand, so that finding it on later is the work of the
    // reply.
    ASSERT_FALSE(countdown.CanCountDown);

    char stamp[32];
    // The stamp has whole seconds only, so up to one second of serverNow is cut off.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", serverNow.Year(), serverNow.Month(),
                  serverNow.Day(), serverNow.Hour(), serverNow.Minute(), serverNow.Second());
    // The blank in front and the line break behind must be trimmed: the stored text is compared
    // with the bare stamp.
    backend.Script("GetServerTime.php", FixtureReply::Ok(std::string(" ") + stamp + "\n"));
    Exchange("GetServerTime.php", [&] { b->GetServerTime(); });
    EXPECT_EQ(wars.ServerTimeText, stamp);
    // ServerTime is empty until a reply has been read, so this has to stop the test before the
    // next line reaches into it.
    ASSERT_TRUE(wars.ServerTime);
    EXPECT_EQ(war.WarTime, wars.ServerTime->GetLocalTime(war.ServerWarTime));
    EXPECT_EQ(war.WarDate->GetText(), BrigadeWar::DateText(war.WarTime));
    EXPECT_TRUE(countdown.CanCountDown);
    // The two seconds of tolerance cover the fraction cut from the stamp and the time the request
    // itself takes.
    EXPECT_NEAR(countdown.TimeToWar, 30 * 60, 2);
    EXPECT_EQ(backend.Requests("GetServerTime.php").back().method, "GET");

    // A GameManager in the scene is what marks a running match here. The following frame lets the
    // new component start before the reply arrives.
    engine::SceneObject::Create("GameManager").AddComponent<GameManager>();
    RunFrames(1, 0.0f);
    const DateTime before = war.WarTime;
    // A date unlike the first stamp, so that wrongly taking it over would show in both checks
    // below.
    backend.Script("GetServerTime.php", FixtureReply::Ok("2026-12-27 21:00:00"));
    Exchange("GetServerTime.php", [&] { b->GetServerTime(); });
    EXPECT_EQ(wars.ServerTimeText, stamp);
    EXPECT_EQ(war.WarTime, before);
}

// One reply feeds two places: " 17\n" becomes the label "17" and the stored number 17, so the
// white space must be gone before either is written.
TEST_F(ServerRepliesTest, LadderPositionGoesToTheStatisticsLeaderboard) {
    // The menu scene's own statistics panel.
    StatisticsController* statistics = StatisticsController::Instatce();
    ASSERT_NE(statistics, nullptr);
    StatisticsController& panel = *statistics;
    // The panel is given its own leaderboard component and text, because the position is written
    // through these pointers.
    panel.leaderboard_panel = &panel.GetGameObject().AddComponent<LeaderBoardController>();
    panel.leaderboard_panel->MyOrder = &engine::SceneObject::Create("Order").AddComponent<engine::Text>();
    // Set before the request, since the number of blitzes is sent along as "blitz".
    PropertiesManager::Blitzes(1234);
    backend.Script("GetLadderBoard.php", FixtureReply::Ok(" 17\n"));
    Exchange("GetLadderBoard.php", [&] { b->GetMyOrderInLeaderBoard(); });
    EXPECT_EQ(panel.leaderboard_panel->MyOrder->GetText(), "17");
    EXPECT_EQ(PropertiesManager::LastOrderInLeaderBoard(), 17);
    auto request = backend.Requests("GetLadderBoard.php")[0];
    EXPECT_EQ(request.FieldNames(), (std::vector<std::string>{"blitz", "nick", "nickcr", "ver"}));
    EXPECT_EQ(request.Field("blitz"), "1234");
}

TEST_F(ServerRepliesTest, NewsStampNeedsAPlayerName) {
    backend.Script("PostNews.php", FixtureReply::Ok("OK"));
    // This stored hour is what the "news" field must carry unchanged.
    PropertiesManager::LastNewsDateHour(2018091701);
    Exchange("PostNews.php", [&] { b->UploadNews(); });
    auto news = backend.Requests("PostNews.php")[0];
    EXPECT_EQ(news.FieldNames(), (std::vector<std::string>{"ni", "nickcr", "mail", "news", "acty", "ver"}));
    EXPECT_EQ(news.Field("news"), "2018091701");
    PropertiesManager::PlayerName("");
    b->UploadNews();
    // A request that must not happen can't be awaited. The condition is never true, so this simply
    // runs a tenth of a second, in which a wrongly sent request could arrive.
    RunUntil([] { return false; }, 0.1, 0.0f);
    EXPECT_EQ(backend.Count("PostNews.php"), 1);
}

// The address stays bare and the values travel in the body. The id is the nick enciphered under
// the stored password, and the raw reply is kept as text for the notice component to parse.
TEST_F(ServerRepliesTest, NoticeIsAskedByPostWithTheAccountIdOutOfTheAddress) {
    backend.Script("BackendMessage.php", FixtureReply::Ok("{\"id\":7}"));
    PropertiesManager::LastBackendMessageId(3);
    // The notice component of the menu scene waits for this flag, so it is raised only after the
    // reply has been scripted.
    BackEndManager::IsReady(true);
    Exchange("BackendMessage.php", [&] { b->ReadBackendMessage(); });
    // The repeated call must send nothing, and neither may the scene's own component in the two
    // frames below: the count stays at one.
    b->ReadBackendMessage();
    auto notice = backend.Requests("BackendMessage.php")[0];
    EXPECT_EQ(notice.method, "POST");
    EXPECT_EQ(notice.query, "");
    EXPECT_EQ(notice.FieldNames(), (std::vector<std::string>{"vc", "lbm", "lng", "id", "b"}));
    EXPECT_EQ(notice.Field("lbm"), "3");
    EXPECT_EQ(BackendFixture::Decipher(kPassword, notice.Field("id")), "Rex");
    EXPECT_TRUE(b->IsBackendMessage);
    EXPECT_EQ(b->BackEndMessageJson, "{\"id\":7}");
    RunFrames(2, 0.0f);
    EXPECT_EQ(backend.Count("BackendMessage.php"), 1);
}

// One notice reply with its expected outcome. A null errorLine means the log is not checked, not
// that it must be empty.
struct NoticeCase {
    const char* json;
    bool window;
    int storedId;
    const char* errorLine;
};

class BackendMessageTest : public ServerRepliesTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(BackendMessageTest, NoticeOpensItsWindowOnlyWithAnId) {
    const NoticeCase& c = GetParam();
    // The stored id starts at 3, so a 3 afterwards means the reply was refused, while 7 or 8 means
    // it was taken over.
    PropertiesManager::LastBackendMessageId(3);
    backend.Script("BackendMessage.php", FixtureReply::Ok(c.json));
    BackEndManager::IsReady(true);
    // The component of the menu scene waits for the ready client and asks once.
    ASSERT_TRUE(RunUntil([&] { return BackendMessage::isMessageHandled(); }));
    EXPECT_EQ(backend.Count("BackendMessage.php"), 1);
    EXPECT_EQ(engine::FindObjectOfType<WindowBackendMessageuUI>() != nullptr, c.window) << c.json;
    EXPECT_EQ(PropertiesManager::LastBackendMessageId(), c.storedId) << c.json;
    if (c.errorLine) {
        EXPECT_TRUE(log->ContainsSubstring(c.errorLine)) << c.json;
    }

    // A second notice component in the same process switches itself off.
    engine::SceneObject& again = engine::SceneObject::Create("BackendMessage2");
    // The earlier component has already marked the message as handled, and that mark is static.
    // The newcomer must therefore deactivate its object without asking the server again.
    again.AddComponent<BackendMessage>();
    RunFrames(2);
    EXPECT_FALSE(again.ActiveSelf());
    EXPECT_EQ(backend.Count("BackendMessage.php"), 1);
}

// The id may be a number or a numeric string: 7 and "8" both open the window. An object without an
// id is reported differently from text that can't be set up at all, and "[1,2]" belongs to the
// latter because it is valid JSON but no object.
INSTANTIATE_TEST_SUITE_P(
    Notices, BackendMessageTest,
    ::testing::Values(NoticeCase{"{\"id\":7}", true, 7, nullptr},
                      NoticeCase{"{\"id\":\"8\",\"url\":\"https://x.invalid/\",\"info\":\"Hi\"}", true, 8, nullptr},
                      NoticeCase{"{\"url\":\"u\"}", false, 3, "Failed BackedMessage ID missing: {\"url\":\"u\"}"},
                      NoticeCase{"not json", false, 3, " Failed Setup BackendMessage json: not json"},
                      NoticeCase{"[1,2]", false, 3, " Failed Setup BackendMessage json: [1,2]"},
                      NoticeCase{"", false, 3, nullptr}));

// Only the id decides whether a notice is valid. Url and info are optionals that stay empty when
// their keys are absent, so a reader has to check them first.
TEST_F(ServerRepliesTest, NoticeWithOnlyAnIdHasNoLinkAndNoText) {
    BackendMessageDto only = BackendMessage::ParseJsonToDto("{\"id\":7}");
    EXPECT_TRUE(only.isValid);
    EXPECT_FALSE(only.url.has_value());
    EXPECT_FALSE(only.info.has_value());
    BackendMessageDto full = BackendMessage::ParseJsonToDto("{\"id\":1,\"url\":\"https://x.invalid/\",\"info\":\"Hi\"}");
    EXPECT_EQ(full.url, "https://x.invalid/");
    EXPECT_EQ(full.info, "Hi");
}

// ---- account changes

TEST_F(ServerRepliesTest, NewPasswordTravelsUnderTheOldOneAndKeysTheNextRequest) {
    // The replies are used up in order: the first change is refused, the second accepted. This
    // lets one test show that a refusal leaves the stored password alone.
    backend.Script("ChangePassword.php", {FixtureReply::Ok("NO"), FixtureReply::Ok("OK")});
    Exchange("ChangePassword.php", [&] { b->ChangePassword("brand-new-1"); });
    EXPECT_EQ(DaoManagerEncrypted().ReadString("psw", ""), kPassword);
    Exchange("ChangePassword.php", [&] { b->ChangePassword("brand-new-1"); });
    auto change = backend.Requests("ChangePassword.php")[1];
    EXPECT_EQ(change.FieldNames(), (std::vector<std::string>{"nick", "acty", "mail", "npsw", "nickcrypt", "ver"}));
    // The new password opens with the old one as key, because the old one is what both sides share
    // until the change is accepted.
    EXPECT_EQ(BackendFixture::Decipher(kPassword, change.Field("npsw")), "brand-new-1");
    EXPECT_EQ(DaoManagerEncrypted().ReadString("psw", ""), "brand-new-1");
    EXPECT_TRUE(AccountPanelView::SendEmailShown());
    // The cryptor must follow the stored password at once. If it kept the old key, the next
    // request would be enciphered under a password that is no longer valid.
    EXPECT_EQ(BackendFixture::Decipher("brand-new-1", BackEndManager::AccountCryptor().Encrypt("x")), "x");
    EXPECT_FALSE(log->ContainsSubstring("brand-new"));
}

// The request carries both addresses: "nmail" is the new one with its capitals, "mail" the old one
// still stored at that moment. Lower case is applied only when the accepted address is saved.
TEST_F(ServerRepliesTest, NewMailIsSentAsTypedAndStoredLowerCase) {
    backend.Script("ChangeEmail.php", FixtureReply::Ok("OK"));
    Exchange("ChangeEmail.php", [&] { b->ChangeEmail("Rex.New@Example.ORG"); });
    auto change = backend.Requests("ChangeEmail.php")[0];
    EXPECT_EQ(BackendFixture::Decipher(kPassword, change.Field("nmail")), "Rex.New@Example.ORG");
    EXPECT_EQ(BackendFixture::Decipher(kPassword, change.Field("mail")), "rex@example.org");
    EXPECT_EQ(Preferences::GetString("mail"), "rex.new@example.org");
}

// "TRUE" means the nick is taken and "OK" that it was changed. The balance starts at 800000 and
// must stay there through the refusals and the free change, then drop to 100000 with the paid one,
// a price of 700000.
TEST_F(ServerRepliesTest, FreeThenPaidNickChangeTakesThePriceOnlyAfterOk) {
    UserManager::Coins(800000);
    backend.Script("ChangeNick.php", FixtureReply::Ok("TRUE"));
    Exchange("ChangeNick.php", [&] { b->ChangeNickFirst("Taken1"); });
    EXPECT_EQ(WindowLabel(), "NickExist");
    EXPECT_EQ(Preferences::GetString("pnkn"), "Rex");
    // The flag is true once the free change has been used, whatever its name suggests. A refused
    // attempt must not use it up.
    EXPECT_FALSE(PropertiesManager::IsFreeNickChange());

    backend.Script("ChangeNick.php", FixtureReply::Ok("OK"));
    Exchange("ChangeNick.php", [&] { b->ChangeNickFirst("Rexy"); });
    EXPECT_EQ(backend.Requests("ChangeNick.php")[1].Field("free"), "1");
    EXPECT_TRUE(PropertiesManager::IsFreeNickChange());
    EXPECT_EQ(Preferences::GetString("pnkn"), "Rexy");
    EXPECT_EQ(PropertiesManager::PlayerName(), "Rexy");
    EXPECT_EQ(UserManager::Coins(), 800000);
    EXPECT_EQ(PlayerNameController::Instance()->ShownName(), "Rexy");

    backend.Script("ChangeNick.php", FixtureReply::Ok("TRUE"));
    Exchange("ChangeNick.php", [&] { b->ChangeNick("Taken2"); });
    // The paid change reports a taken nick on the account panel, whereas the first, free one
    // reports it in the system window.
    EXPECT_EQ(AccountPanelView::ShownLabel(), "NickExist");
    EXPECT_EQ(UserManager::Coins(), 800000);

    backend.Script("ChangeNick.php", FixtureReply::Ok("OK"));
    Exchange("ChangeNick.php", [&] { b->ChangeNick("Rexor"); });
    // Index 3 is the fourth request: Taken1, Rexy, Taken2 and Rexor all went to this endpoint.
    auto paid = backend.Requests("ChangeNick.php")[3];
    EXPECT_EQ(paid.FieldNames(),
              (std::vector<std::string>{"nick", "acty", "mail", "nnick", "nickcrypt", "ver", "coins", "free"}));
    EXPECT_EQ(paid.Field("free"), "0");
    // The balance sent is the one before the price is taken, since the price depends on the
    // answer.
    EXPECT_EQ(paid.Field("coins"), "800000");
    EXPECT_EQ(BackendFixture::Decipher(kPassword, paid.Field("nnick")), "Rexor");
    EXPECT_EQ(BackendFixture::Decipher(kPassword, paid.Field("nickcrypt")), "Rexy");
    EXPECT_EQ(UserManager::Coins(), 100000);
    // One sound over the whole test: neither the free change nor a refusal may play it.
    EXPECT_EQ(AccountPanelView::CashSoundsPlayed(), 1);
    EXPECT_EQ(Preferences::GetString("pnkn"), "Rexor");
}

TEST_F(ServerRepliesTest, ForgottenPasswordWithAndWithoutMail) {
    const struct {
        const char* mail;
        FixtureReply reply;
        const char* label;
    } cases[] = {{"rex@example.org", FixtureReply::Ok("OK"), "OkSendPassword"},
                 {"", FixtureReply::Ok("NOPE"), "ErrorSendPassword"},
                 {"rex@example.org", FixtureReply::Status(500), "CheckConnection"}};
    int n = 0;
    for (auto& c : cases) {
        backend.Script("ForgotPassword.php", c.reply);
        Exchange("ForgotPassword.php", [&] { b->ForgotPassword("Rex", c.mail); });
        EXPECT_EQ(WindowLabel(), c.label) << c.mail;
        auto request = backend.Requests("ForgotPassword.php")[n++];
        EXPECT_EQ(request.FieldNames(), (std::vector<std::string>{"ni", "mail", "ver"}));
        // The player has lost the password, so the mail address itself serves as the key for this
        // field.
        EXPECT_EQ(BackendFixture::Decipher(c.mail, request.Field("mail")), c.mail);
    }
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "mail is null"));
}

// Asked by a plain GET without any account value; a beta build says it is ready before it asks.
// The reply is not read, and the flag ends down either way.
TEST_F(ServerRepliesTest, LastUploadedCodeVersionIsAskedByAGetAndEndsNotReady) {
    // The beta call uses up the first reply and the later call the failure, so the flag is seen to
    // end down after both outcomes.
    backend.Script("LastVersion.php", {FixtureReply::Ok("240"), FixtureReply::Status(500)});
    AppManager::IsBetaTesting(true);
    b->GetLastGameCodeVersion();
    EXPECT_TRUE(b->IsReadyLastVersion);
    // The start is empty because the call was made above, where the flag could be read before the
    // reply was handled.
    Exchange("LastVersion.php", [] {});
    EXPECT_FALSE(b->IsReadyLastVersion);
    const RecordedRequest ask = backend.Requests("LastVersion.php")[0];
    EXPECT_EQ(ask.method, "GET");
    // Finding the text at position 0 means the query begins with it; what follows "b=" is left
    // open.
    EXPECT_EQ(ask.query.rfind("vc=233&b=", 0), 0u) << ask.query;
    EXPECT_FALSE(log->ContainsSubstring("LastVersion.php error:"));

    AppManager::IsBetaTesting(false);
    Exchange("LastVersion.php", [&] { b->GetLastGameCodeVersion(); });
    EXPECT_TRUE(log->ContainsSubstring("LastVersion.php error:"));
    EXPECT_FALSE(b->IsReadyLastVersion);
}

} // namespace
} // namespace zv::test
