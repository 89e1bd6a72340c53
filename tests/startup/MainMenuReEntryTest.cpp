/*
 * Loads the menu scene a second time in a process that has already started once and checks what
 * that return does: chat, backend uploads, the message after a battle, and the return to a platoon
 * or from a brigade war. Tests first set static state such as TeamPlay, GameStats and
 * UserSettings, then load the menu, because the load and the frame after it act on that state.
 * Results are read from the log, the requests recorded by the backend fixture, chat peers and the
 * controller singletons. Replies and delayed steps arrive later, so the tests step frames or wait
 * on a condition before checking them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BackendFixture.h"
#include "ChatPeer.h"
#include "RoomServerFixture.h"
#include "EngineTest.h"
#include "WindowProbe.h"
#include "backend/BackEndManager.h"
#include "chat/ChatManager.h"
#include "chat/ChatPanelController.h"
#include "chat/PlatoonController.h"
#include "chat/RequestController.h"
#include "community/UserInfo.h"
#include "community/UserList.h"
#include "community/UserListController.h"
#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "startup/StartManager.h"
#include "engine/Scene.h"
#include "engine/presentation/Animator.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "match/GameStats.h"
#include "menu/EraSelectorController.h"
#include "menu/MenuManager.h"
#include "menu/TapPointerController.h"
#include "menu/WindowManager.h"
#include "engine/presentation/InputField.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/TeamPlay.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"
#include "profile/UserSettings.h"

namespace zv {
namespace {

using test::BackendFixture;
using test::FixtureReply;

constexpr const char* kOrange = "#ff8000";

// Builds a complete chat line, colour wrapping and final newline included. Tests compare the whole
// tab with one such line, so a message printed twice fails just as a missing one does.
std::string Line(const std::string& text) { return std::string("<color=") + kOrange + ">" + text + "</color>\n"; }

class MainMenuReEntryTest : public test::EngineTest {
protected:
    // Scripts, preferences and the password are written before the scene is loaded, because the
    // cold start runs inside that load and the two frames after it. Anything written later would
    // miss it.
    void SetUp() override {
        test::EngineTest::SetUp();
        backend.UseAsBackend();
        // The menu's chat meets its peers in the presence room of a real room server.
        ASSERT_TRUE(rooms.StartInProcess());
        rooms.UseForClients();
        PropertiesManager::PlayerName("Rex");
        // Default replies for the uploads. Scripting an endpoint again replaces its reply, which
        // tests do with GetLastVersion.php before they re-enter.
        for (const char* endpoint : {"UploadUserAchievement.php", "UploadUserMedals.php", "TankStatistic.php",
                                     "UploadGameResults.php"})
            backend.Script(endpoint, FixtureReply::Ok("OK"));
        // The reply holds two numbers around a separator: 240 ends up in lastVersion and
        // 2018090301 in lastNetVersion.
        backend.Script("GetLastVersion.php", FixtureReply::Ok("240*#%#*2018090301"));
        // The cold start's login is refused quietly: these tests look at what the re-entry does.
        backend.Script("LogIn.php", FixtureReply::Ok("WRONG PASSWORD"));
        platform::Preferences::SetString("pnkn", "Rex");
        // The capitals matter: the mail window must show this text unchanged, while the statistics
        // upload must carry it in lower case.
        platform::Preferences::SetString("mail", "Rex@Example.org");
        DaoManagerEncrypted().WriteString("psw", "rex-password");
        PropertiesManager::IsSelectVoiceLanguage(true);
        // The cold start of the process; every test comes back to the menu after it.
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(2);
        // Proves that the cold start is over. With the flag still set, the next load would count
        // as a first start and the tests would check the wrong path.
        ASSERT_FALSE(AppManager::IsAppFreshlyStarted());
        // Puts the app in the state of a running match, so that the OutOfGame state seen later can
        // only come from the re-entry.
        AppManager::AppState(AppStateEnum::InGame);
    }

    // The menu scene is loaded anew: its creation work runs at the scene-load step, its first-frame
    // work on the next frame.
    void LoadMenuAgain() {
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        // Stopping after this frame leaves a gap in which a test can still change the freshly
        // created objects, such as the chat panel's LoadDelay or the two buttons, before their
        // first-frame work runs.
        RunFrames(1);
    }
    // Goes through both steps without a gap. What needs neither a reply nor a delay can be checked
    // right after it.
    void ReEnterMenu() {
        LoadMenuAgain();
        RunFrames(1);
    }
    // The menu's login and gun-controller set-up buttons, which a return to a team hides.
    static std::pair<engine::SceneObject*, engine::SceneObject*> LoginAndSetupButtons() {
        // Call this between LoadMenuAgain and the next frame. The manager of the new scene exists
        // by then, and the work that hides the buttons has not run yet; after that frame the
        // buttons would come too late to be hidden.
        MenuManager* menu = MenuManager::Instance();
        engine::SceneObject& login = engine::SceneObject::Create("LoginButton");
        engine::SceneObject& setup = engine::SceneObject::Create("SetupButton");
        // The animator first: the button takes it when it is created.
        login.AddComponent<engine::Animator>();
        setup.AddComponent<engine::Animator>();
        menu->LoginButton = &login.AddComponent<LoginActivator>();
        menu->SetupBlasterButton = &setup.AddComponent<LoginActivator>();
        return {&login, &setup};
    }
    // Slid out by its animator; the button itself stays in the scene.
    static bool SlidOut(engine::SceneObject* button) {
        // The three conditions together tell a slide-out from other ways of hiding: an object that
        // was just switched off fails the last one, and a changed flag without the animation fails
        // the middle one.
        return !button->GetComponent<LoginActivator>()->IsShown() &&
               button->GetComponent<engine::Animator>()->GetInteger("State") == -1 && button->ActiveSelf();
    }
    // Writes a record for vehicle 10101 in which only the fifth field varies. A later call
    // replaces the record, so the number given is the new total and is not added to the old one:
    // after 8 and then 12 the total is 12.
    static void SetBattles(int battles) {
        UserSettings::SaveTankStats(10101, "01.02.2020,10:00,03.02.2020,11:30," + std::to_string(battles) + ",0,0,0");
    }
    // Gives up after 5 seconds and is satisfied by more requests than asked for. A test that needs
    // an exact number has to check Count or the size of Requests as well.
    bool AwaitRequests(const std::string& endpoint, int count) {
        return RunUntil([&] { return backend.Count(endpoint) >= count; }, 5.0);
    }
    // Needs a loaded menu scene, since the instance is dereferenced at once. It is looked up on
    // each call, so no reference is carried over from one menu load to the next.
    static ChatPanelController& Panel() { return *ChatPanelController::Instatce(); }
    // The message text of the tab shown now.
    static std::string Messages() { return Panel().GetActualChatPanel()->GetMessageContent(); }
    // A first re-entry connects the chat; the connection outlives the next menu load.
    void EnterThePresenceRoomWith(test::ChatPeer& peer) {
        // The peer joins before the re-entry, and no platoon is set yet. When this returns, the
        // player already sees the peer online, so the test's own menu load starts with a connected
        // partner.
        peer.Join();
        ReEnterMenu();
        ASSERT_TRUE(RunUntil([&] { return InPresenceRoom() && ChatManager::Instance()->UserIsOnline(peer.Nick()); }));
    }
    // Can be polled before there is a client: null counts as not being in the room. The room's
    // name is compared too, because being in some other room is not enough.
    static bool InPresenceRoom() {
        platform::RealtimeClient* client = GameNetwork::ClientIfMade();
        return client && client->InRoom() && client->RoomName() == ChatManager::allChatRoomName;
    }
    static PlatoonController& Platoon() { return *PlatoonController::Instance(); }

    // The test framework builds a new fixture object for each test, so request counts and rooms
    // start fresh and do not leak from one test into the next.
    BackendFixture backend;
    test::RoomServerFixture rooms;
};

TEST_F(MainMenuReEntryTest, MenuIsSetUpAgainWithoutLoginOrWelcome) {
    // Counts the log lines that begin with the login text; rfind with position 0 matches at the
    // start of the line only.
    auto logins = [&] {
        int n = 0;
        for (const std::string& text : log->Texts()) n += text.rfind("LogIn nick=", 0) == 0 ? 1 : 0;
        return n;
    };
    const int loginsBefore = logins();
    // The login of the cold start is the baseline. Without this check the comparison after the
    // re-entry would also hold if the log text had changed and nothing was counted at all.
    ASSERT_EQ(loginsBefore, 1);
    ReEnterMenu();

    MenuManager* menu = MenuManager::Instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->CanPlayWelcome);
    EXPECT_TRUE(menu->IsMenuSceneShown());
    EXPECT_FALSE(EraSelectorController::Instance()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(BackEndManager::Instance()->IsBestBackupUploaded);
    EXPECT_EQ(ChatManager::Instance()->ActualCommVersion, "2018090301");
    EXPECT_TRUE(TapPointerController::Instance()->PointerInstance);
    EXPECT_TRUE(StartManager::Instance()->music->IsPlaying());
    EXPECT_EQ(AppManager::AppState(), AppStateEnum::OutOfGame);
    EXPECT_EQ(logins(), loginsBefore);
    // The re-entry puts the player back into the presence room under the plain nick.
    ASSERT_TRUE(RunUntil(InPresenceRoom));
    EXPECT_EQ(GameNetwork::Client().PlayerName(), "Rex");

    ASSERT_TRUE(AwaitRequests("GetLastVersion.php", 1));
    ASSERT_TRUE(AwaitRequests("UploadUserAchievement.php", 1));
    ASSERT_TRUE(AwaitRequests("UploadUserMedals.php", 1));
    // The log joins the two numbers' labels without a space, and the expected text has to match
    // that. Waiting for this line also makes sure the reply has been handled before lastVersion
    // and lastNetVersion are compared below.
    ASSERT_TRUE(RunUntil([&] { return log->Contains("Last version: 240Last net version: 2018090301"); }, 5.0));
    auto achievements = backend.Requests("UploadUserAchievement.php");
    // Exactly one upload in total, so the cold start has sent none and the re-entry does not send
    // it twice.
    ASSERT_EQ(achievements.size(), 1u);
    // Comparing whole vectors fixes the order of the form fields as well as their names; a field
    // added, dropped or moved fails here.
    EXPECT_EQ(achievements[0].FieldNames(),
              (std::vector<std::string>{"nick", "nickcr", "ver", "aok", "ask", "lwck", "ldck", "lbck", "lkck", "luidk",
                                        "lawk", "lavk", "lfuk", "fuwk"}));
    EXPECT_EQ(achievements[0].Field("nick"), "Rex");
    auto medals = backend.Requests("UploadUserMedals.php");
    EXPECT_EQ(medals[0].FieldNames(), (std::vector<std::string>{"nick", "nickcr", "ver", "mek", "magk", "mtkk", "mdk"}));
    EXPECT_EQ(UserAccount::Instance().lastVersion, 240);
    EXPECT_EQ(UserAccount::Instance().lastNetVersion, 2018090301);
    // Not signed in: no vehicle statistics.
    EXPECT_EQ(backend.Count("TankStatistic.php"), 0);
}

TEST_F(MainMenuReEntryTest, UnreadableLastVersionReplyFallsBackAndSaysWhy) {
    backend.Script("GetLastVersion.php", FixtureReply::Ok("soon"));
    // Both start values differ from the fallback 999, so the test can tell which one was replaced:
    // 233 must give way, while the network version must survive.
    UserAccount::Instance().lastVersion = 233;
    UserAccount::Instance().lastNetVersion = 2018090301;
    ReEnterMenu();
    ASSERT_TRUE(AwaitRequests("GetLastVersion.php", 1));
    // The request can be counted before its reply has been handled, so the fallback value is
    // awaited instead of being checked at once.
    ASSERT_TRUE(RunUntil([&] { return UserAccount::Instance().lastVersion == 999; }, 5.0));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Last version is not a decimal integer.  Result:soon"));
    // Without the separator the network version stays, so the chat's version gate stays open.
    EXPECT_EQ(UserAccount::Instance().lastNetVersion, 2018090301);
}

TEST_F(MainMenuReEntryTest, BannedAccountSeesTheBannedLabel) {
    // Set before the load, because the window has to be open after the two frames of the re-entry,
    // without waiting for any backend reply.
    UserAccount::Instance().loginState = LoginState::CheaterEnd;
    ReEnterMenu();
    WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(test::ShownMessage(window), "IsBanned");
}

// HasToUploadToBackend works as a one-time flag: the first re-entry sends the results and clears
// it, and the second finds it cleared and sends nothing.
TEST_F(MainMenuReEntryTest, PendingMatchResultsAreUploadedOnce) {
    BackEndManager::IsReady(true);
    GameStats::HasToUploadToBackend(true);
    GameStats::GameAvgFps(31.456f);
    GameStats::GameResult(GameResultEnum::Victory);
    ReEnterMenu();
    EXPECT_FALSE(GameStats::HasToUploadToBackend());
    ASSERT_TRUE(AwaitRequests("UploadGameResults.php", 1));
    auto results = backend.Requests("UploadGameResults.php");
    EXPECT_EQ(results[0].Field("gr"), "Victory");
    // The frame rate is sent with two decimals, rounded: 31.456 becomes 31.46.
    EXPECT_EQ(results[0].Field("fps"), "31.46");
    EXPECT_EQ(results[0].Field("isBW"), "0");

    ReEnterMenu();
    // The second version request shows that the second re-entry did reach its backend work. The
    // extra frames then give a repeated upload time to appear before the count is checked.
    ASSERT_TRUE(AwaitRequests("GetLastVersion.php", 2));
    RunFrames(5);
    EXPECT_EQ(backend.Count("UploadGameResults.php"), 1);
}

TEST_F(MainMenuReEntryTest, SignedInAccountUploadsTheSelectedVehicleStatistics) {
    // The account id is what makes the player count as signed in here; the first test leaves it
    // unset and expects no vehicle statistics.
    UserAccount::Instance().accountId = "acc-1";
    // Has to be the id that SetBattles writes, as the upload takes the record of the selected
    // vehicle.
    UserSettings::SelectedTankId(10101);
    SetBattles(3);
    ReEnterMenu();
    ASSERT_TRUE(AwaitRequests("TankStatistic.php", 1));
    auto stats = backend.Requests("TankStatistic.php");
    EXPECT_EQ(stats[0].FieldNames(), (std::vector<std::string>{"acty", "nick", "coin", "xp", "blitzes", "tid", "ts",
                                                               "mail", "ver", "nickcr"}));
    // These fields travel enciphered under the account id, so they are deciphered before being
    // compared. Asking the client for the key keeps the test on the same one the upload used.
    const std::string key = BackEndManager::GetAccountId();
    EXPECT_EQ(BackendFixture::Decipher(key, stats[0].Field("tid")), "10101");
    EXPECT_EQ(BackendFixture::Decipher(key, stats[0].Field("ts")), "01.02.2020,10:00,03.02.2020,11:30,3,0,0,0");
    EXPECT_EQ(BackendFixture::Decipher(key, stats[0].Field("mail")), "rex@example.org");
}

// One row of the table: the player's state before the re-entry, then the window and graphics
// setting expected once the delay of one second is over.
struct MessageCase {
    const char* name;
    int battles;
    float lastFps;
    bool freeNickUsed;
    const char* socialId;
    const char* label;      // "" = no window
    int lowQuality;         // -1 = left as it was
};

// Only the parameter interface is added, because the fixture already derives from the framework's
// test class and TestWithParam would bring in that base a second time.
class PostBattleMessageTest : public MainMenuReEntryTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(PostBattleMessageTest, ShowsAfterOneSecondByTotalBattles) {
    const MessageCase& c = GetParam();
    SetBattles(c.battles);
    GameStats::GameAvgFps(c.lastFps);
    PropertiesManager::IsFreeNickChange(c.freeNickUsed);
    PropertiesManager::SocialAccountId(c.socialId);
    // Starts from the opposite of the expected setting, so that a row passes only if the value
    // really changes: a row expecting 1 starts at false, a row expecting 0 at true. Rows with -1
    // start at true and must stay there.
    PropertiesManager::IsGameGraphicsLowQuality(c.lowQuality == 1 ? false : true);
    const bool qualityBefore = PropertiesManager::IsGameGraphicsLowQuality();

    ReEnterMenu();
    RunFor(0.9);
    // The two waits stand on either side of one second. After 0.9 s neither the window nor the
    // quality change may have happened; 0.2 s later both are due.
    EXPECT_EQ(WindowManager::GetWindowSystemMessage(), nullptr);
    EXPECT_EQ(PropertiesManager::IsGameGraphicsLowQuality(), qualityBefore);
    RunFor(0.2);

    WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage();
    // Converted to a string so that the text is tested and not the pointer.
    if (std::string(c.label).empty()) {
        EXPECT_EQ(window, nullptr);
    } else {
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(test::ShownMessage(window), c.label);
        EXPECT_TRUE(MenuManager::Instance()->WindowSystemMEssageShown);
    }
    if (c.lowQuality >= 0)
        EXPECT_EQ(PropertiesManager::IsGameGraphicsLowQuality(), c.lowQuality == 1);
    else
        EXPECT_EQ(PropertiesManager::IsGameGraphicsLowQuality(), qualityBefore);
}

// The first two rows fix the limit: 20.0 frames per second still gives low quality, 20.5 already
// gives high. The last row has only 10 but seven battles, so it shows that the frame rate counts
// after the first battle alone. The name of a row becomes part of the test's name and therefore
// has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Counts, PostBattleMessageTest,
    ::testing::Values(MessageCase{"FirstBattleAt20FpsGivesLowQuality", 1, 20.0f, false, "", "", 1},
                      MessageCase{"FirstBattleAt20AndAHalfFpsGivesHighQuality", 1, 20.5f, false, "", "", 0},
                      MessageCase{"SixthBattleOffersTheFreeNick", 6, 60.0f, false, "", "FreeNick", -1},
                      MessageCase{"SixthBattleWithTheFreeNickUsedShowsNothing", 6, 60.0f, true, "", "", -1},
                      // The sign-in service answers at once; unset, it refuses.
                      MessageCase{"EighthBattleSignsInToTheSocialAccount", 8, 60.0f, false, "", "SocialNotConnect", -1},
                      MessageCase{"EighthBattleWithASocialIdShowsNothing", 8, 60.0f, false, "g+42", "", -1},
                      MessageCase{"TwelfthBattleAsksForTheMail", 12, 60.0f, true, "g+42", "SendAccountInfo", -1},
                      MessageCase{"SeventhBattleShowsNothing", 7, 10.0f, false, "", "", -1}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return std::string(info.param.name); });

TEST_F(MainMenuReEntryTest, MailLabelCarriesTheStoredMail) {
    // Twelve battles is the count at which the mail is asked for, and 1.1 s takes the test past
    // the delay of the message.
    SetBattles(12);
    ReEnterMenu();
    RunFor(1.1);
    ASSERT_NE(WindowManager::GetWindowSystemMessage(), nullptr);
    EXPECT_EQ(WindowManager::GetWindowSystemMessage()->inputMail->GetText(), "Rex@Example.org");
}

TEST_F(MainMenuReEntryTest, MessageCountsAreFiveEightAndTwelve) {
    ReEnterMenu();
    StartManager* start = StartManager::Instance();
    // This query keeps its own counts: it is true at 5 and false at 6, while the free nick window
    // in the table above appears at 6. One list cannot be worked out from the other.
    for (auto [battles, shows] : std::vector<std::pair<int, bool>>{{1, false}, {5, true}, {6, false}, {8, true}, {12, true}}) {
        SetBattles(battles);
        EXPECT_EQ(start->IsShowMessageAfterBattle(), shows) << battles;
    }
    EXPECT_TRUE(log->Contains("battles = 12"));
}

TEST_F(MainMenuReEntryTest, OutsideTeamPlayThePlatoonIdIsClearedAndNoChatResumes) {
    TeamPlay::TeamPlayId(5);
    TeamPlay::IsBrigadeWar(false);
    // A stale id with no open platoon counts as team play: it is kept, and no message comes.
    SetBattles(6);
    // Six battles would normally bring up the free nick window, so its absence shows that the id
    // alone holds the message back. The second half repeats the entry with id 0 and the same
    // battles, and the window appears.
    ReEnterMenu();
    EXPECT_EQ(TeamPlay::TeamPlayId(), 5);
    RunFor(1.1);
    EXPECT_EQ(WindowManager::GetWindowSystemMessage(), nullptr);
    EXPECT_FALSE(Panel().ShowNow());

    TeamPlay::TeamPlayId(0);
    ReEnterMenu();
    RunFor(1.1);
    EXPECT_EQ(TeamPlay::TeamPlayId(), 0);
    ASSERT_NE(WindowManager::GetWindowSystemMessage(), nullptr);
}

class PlatoonReEntryTest : public MainMenuReEntryTest {
protected:
    // Sets the static state that the re-entry reads: an open platoon with id 3 and the player as
    // its master. The mate is just a name here, so he is offline unless the test also joins a peer
    // of that name.
    void OpenPlatoonWith(const std::string& mate) {
        TeamPlay::IsOpenTeamPlay(true);
        TeamPlay::TeamFriend(mate);
        TeamPlay::IsTeamPlayMaster(true);
        TeamPlay::TeamPlayId(3);
    }
};

// Runs through the whole return with an absent partner: the platoon tab opens at once, one waiting
// line follows after about a second, the partner is asked when he comes online, and his answer
// makes the platoon ready.
TEST_F(PlatoonReEntryTest, PartnerOfflineSeesTheWaitingLineOnceAndIsCheckedWhenBack) {
    OpenPlatoonWith("Mate");
    ReEnterMenu();

    EXPECT_TRUE(Panel().ShowNow());
    EXPECT_EQ(Panel().ActualChatType, ActualChatPanel::Platoon);
    EXPECT_EQ(Platoon().PlatoonFriendName, "Mate");
    EXPECT_TRUE(Platoon().IsInPlatoon);
    EXPECT_TRUE(Platoon().CanChangeState);
    EXPECT_TRUE(Platoon().IsMaster);
    EXPECT_FALSE(Platoon().IsSynchro);
    EXPECT_EQ(TeamPlay::TeamPlayId(), 3);
    // The tab is still empty here; the waiting line comes only after its delay.
    EXPECT_EQ(Messages(), "");

    RunFor(1.05);
    EXPECT_EQ(Messages(), Line("waiting for your platoon-mate to rejoin"));
    RunFor(3.0);
    // Three more seconds must not add a second copy of the line.
    EXPECT_EQ(Messages(), Line("waiting for your platoon-mate to rejoin"));

    // Other is the control: he is online in the same room but is not the partner, so he must not
    // receive the check.
    test::ChatPeer other("Other"), mate("Mate");
    other.Join();
    mate.Join();
    // Two entries are the two peers; the player is not in his own list.
    ASSERT_TRUE(RunUntil([&] { return ChatManager::Instance()->GetUserList().size() == 2; }));
    ASSERT_TRUE(RunUntil([&] { return !mate.ReceivedNamed("CheckPlatoon").empty(); }));
    // The check carries the asking player first and the partner second, split by the separator.
    EXPECT_EQ(mate.ReceivedNamed("CheckPlatoon")[0].text, "Rex*%&%*Mate");
    EXPECT_TRUE(other.ReceivedNamed("CheckPlatoon").empty());

    // Until the partner answers, the check keeps waiting; his answer naming the player reopens the platoon.
    RunFor(2.0);
    EXPECT_FALSE(Platoon().IsReady);
    // The last part decides: it names the player whom the partner holds as his mate. Rex keeps the
    // platoon, while Other in the same place resets it in a later test.
    ASSERT_TRUE(mate.Send("MyCheckPlatoon", "Mate*%&%*Rex*%&%*Rex", "Rex"));
    ASSERT_TRUE(RunUntil([&] { return Platoon().IsSynchro; }));
    // Slightly more than the half second between two checks, so the answer has been picked up by
    // one of them.
    RunFor(0.55);
    EXPECT_TRUE(Platoon().CanAlreadyJoin);
    EXPECT_EQ(Panel().ActualListType, ListType::PlatoonList);
    EXPECT_TRUE(Platoon().IsReady);
    UserList& list = *Panel().PlatoonCtrl->UserListPlatoon;
    ASSERT_EQ(list.GetUsers().size(), 1u);
    UserInfo& row = *list.GetUsers().front();
    EXPECT_EQ(row.UserName(), "Mate");
    // The only row is also the selected one, without a tap by the player.
    EXPECT_EQ(list.ActualUserItem(), &row);
    EXPECT_TRUE(list.ButtonsPanel->ActiveSelf());
    EXPECT_FALSE(row.DeniedButton->ActiveSelf());
    // Still one request after the whole exchange: the check is sent once and then waited for, not
    // repeated.
    EXPECT_EQ(mate.ReceivedNamed("CheckPlatoon").size(), 1u);
}

TEST_F(PlatoonReEntryTest, PartnerOnlineIsCheckedAtOnce) {
    test::ChatPeer mate("Mate");
    EnterThePresenceRoomWith(mate);
    OpenPlatoonWith("Mate");
    LoadMenuAgain();
    RunFrames(1);
    ASSERT_TRUE(RunUntil([&] { return !mate.ReceivedNamed("CheckPlatoon").empty(); }));
    EXPECT_EQ(mate.ReceivedNamed("CheckPlatoon")[0].text, "Rex*%&%*Mate");
    RunFor(1.5);
    // An absent partner would have brought the waiting line within 1.05 s, so an empty tab after
    // 1.5 s means the partner was found online.
    EXPECT_EQ(Messages(), "");
}

TEST_F(PlatoonReEntryTest, ThePartnersAnswerNamingSomeoneElseResetsThePlatoon) {
    test::ChatPeer mate("Mate");
    EnterThePresenceRoomWith(mate);
    OpenPlatoonWith("Mate");
    LoadMenuAgain();
    RunFrames(1);
    ASSERT_TRUE(RunUntil([&] { return !mate.ReceivedNamed("CheckPlatoon").empty(); }));
    ASSERT_TRUE(mate.Send("MyCheckPlatoon", "Mate*%&%*Rex*%&%*Other", "Rex"));
    // IsSynchro turns true for either answer and only tells that one has come. The refusal shows
    // in CanAlreadyJoin, which stays false.
    ASSERT_TRUE(RunUntil([&] { return Platoon().IsSynchro; }));
    EXPECT_FALSE(Platoon().CanAlreadyJoin);
    // The line comes with the next check, half a second later at most. The reset also reconnects the
    // chat, and the rejoined presence room lists the now empty platoon anew, which clears the tab: the
    // line is looked for before that round trip can end, however fast frames run.
    const double checkedAt = engine::Time::TimeSinceStartDouble();
    ASSERT_TRUE(RunUntil([&] { return Messages() == Line("player has left this platoon"); }));
    EXPECT_LE(engine::Time::TimeSinceStartDouble() - checkedAt, 0.55);
    EXPECT_FALSE(Platoon().IsInPlatoon);
    EXPECT_EQ(Platoon().PlatoonFriendName, "");
    EXPECT_FALSE(TeamPlay::IsOpenTeamPlay());
    EXPECT_EQ(TeamPlay::TeamPlayId(), 0);

    // The next entry no longer brings the player back to that platoon.
    ReEnterMenu();
    EXPECT_FALSE(Panel().ShowNow());
}

TEST_F(PlatoonReEntryTest, LoginAndSetupButtonsAreHidden) {
    OpenPlatoonWith("Mate");
    // The load is split here because ReEnterMenu would run both frames and leave no moment to add
    // the buttons.
    LoadMenuAgain();
    auto [login, setup] = LoginAndSetupButtons();
    RunFrames(1);
    EXPECT_TRUE(SlidOut(login));
    EXPECT_TRUE(SlidOut(setup));
}

TEST_F(MainMenuReEntryTest, BrigadeWarReturnOpensTheClanChatAndEndsTheHandOver) {
    TeamPlay::IsBrigadeWar(true);
    TeamPlay::BrigadeNetRoomName("war-17");
    TeamPlay::ClanTag("ABC");
    TeamPlay::MapID(4);
    TeamPlay::TeamPlayId(2);
    // A client the server has proven current may open the clan tab.
    backend.Script("GetLastVersion.php", FixtureReply::Ok("233*#%#*2018090301"));
    LoadMenuAgain();
    // Set in the gap before the first frame, so the wait for the clan tab is known: the public tab
    // is still shown right after the frame, and the clan tab follows within 0.55 s.
    Panel().LoadDelay = 0.5f;
    RunFrames(1);

    EXPECT_TRUE(Panel().ShowNow());
    // The war's data is used up by this one frame. Left in place, it would still be there at the
    // next menu load.
    EXPECT_FALSE(TeamPlay::IsBrigadeWar());
    EXPECT_EQ(TeamPlay::BrigadeNetRoomName(), "");
    EXPECT_EQ(TeamPlay::ClanTag(), "");
    EXPECT_EQ(TeamPlay::MapID(), 0);
    EXPECT_EQ(Panel().ActualChatType, ActualChatPanel::Public);
    // Written before the delay ends, so that the check on the clan tab finds a current client even
    // if the scripted reply has not been handled yet. The network version is kept as text in the
    // constant and as a number in the account, hence the conversion.
    UserAccount::Instance().lastVersion = AppConstant::VersionCode;
    UserAccount::Instance().lastNetVersion = std::stoi(AppConstant::VersionNetWW2);
    RunFor(0.55);
    EXPECT_EQ(Panel().ActualChatType, ActualChatPanel::Clan);
}

TEST_F(MainMenuReEntryTest, BrigadeWarReturnHidesTheLoginAndSetupButtons) {
    TeamPlay::IsBrigadeWar(true);
    LoadMenuAgain();
    auto [login, setup] = LoginAndSetupButtons();
    RunFrames(1);
    EXPECT_FALSE(TeamPlay::IsBrigadeWar());
    EXPECT_TRUE(SlidOut(login));
    EXPECT_TRUE(SlidOut(setup));
}

TEST_F(MainMenuReEntryTest, BrigadeWarIdDoesNotSurviveAsAPlatoonId) {
    TeamPlay::IsBrigadeWar(true);
    TeamPlay::TeamPlayId(2);
    ReEnterMenu();
    // With no open platoon the id belonged to the war. If it stayed, the player would still count
    // as being in team play and would miss the messages after battles.
    EXPECT_EQ(TeamPlay::TeamPlayId(), 0);
    EXPECT_FALSE(TeamPlay::IsMyPlayerInTeamPlay());

    // An open platoon keeps its id through the war's hand-over.
    TeamPlay::IsBrigadeWar(true);
    TeamPlay::IsOpenTeamPlay(true);
    TeamPlay::TeamFriend("Mate");
    TeamPlay::TeamPlayId(9);
    ReEnterMenu();
    EXPECT_EQ(TeamPlay::TeamPlayId(), 9);
}

} // namespace
} // namespace zv
