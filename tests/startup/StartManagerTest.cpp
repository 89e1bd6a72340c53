/*
 * Walks the menu scene through its start-up and checks what ends up stored, shown, heard and
 * logged. A test seeds preferences, permissions or a backend, calls EnterMenu, and then pushes the
 * flow on by calling ChatManager's join or connection-lost handlers, clicking in the voice window
 * or letting time run. The steps hang together: the join or the lost connection sets off the news
 * step, that step may open the voice choice, and the menu and its music wait for the choice. State
 * is read back through singletons and stored preferences, so seeding has to come before the step
 * that reads it.
 */
#include <gtest/gtest.h>

#include "BackendFixture.h"
#include "EngineTest.h"
#include "WindowProbe.h"
#include "backend/BackEndManager.h"
#include "chat/ChatManager.h"
#include "core/AppManager.h"
#include "core/AudioController.h"
#include "startup/StartManager.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/presentation/Selectable.h"
#include "garage/TankUpgrades.h"
#include "menu/EraSelectorController.h"
#include "menu/MenuManager.h"
#include "engine/presentation/Graphic.h"
#include "menu/OptionsPanelController.h"
#include "menu/PanelNewsDynauUI.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "platform/ArkadeBlasterStandIn.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"

namespace zv {
namespace {

using engine::SceneObject;
// Granting this permission decides whether the start-up initialises the Arkade Blaster; without it
// the log gets "Arkade Blaster not permision" instead.
constexpr const char* kCoarse = "android.permission.ACCESS_COARSE_LOCATION";

class StartManagerTest : public test::EngineTest {
protected:
    // Whatever the start-up reads must be stored before this call. The two frames give the loaded
    // scene time to do its start-up work before the test looks at the result.
    void EnterMenu() {
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(2);
    }
    // Null means that there is no StartManager or that no voice window was made. A window that
    // exists but is hidden comes back non-null, so tests check ActiveSelf separately.
    static SceneObject* VoiceWindow() {
        StartManager* start = StartManager::Instance();
        return start ? start->panelSelectVoiceLanguage.Get() : nullptr;
    }
    // A failed ASSERT in here leaves this helper but not the calling test, which runs on with the
    // failure recorded.
    static void ClickVoice(const std::string& button) {
        SceneObject* window = VoiceWindow();
        ASSERT_NE(window, nullptr);
        engine::Transform* child = window->GetTransform().Find(button);
        ASSERT_NE(child, nullptr);
        ASSERT_TRUE(child->GetGameObject().GetComponent<engine::Button>()->Click());
    }
    // Returns null for a language without a list. The tests dereference the result directly, so
    // they must pass an indicator that AudioLists holds.
    static engine::AudioSource* ListSource(const std::string& language) {
        for (auto& list : AudioController::Instance()->AudioLists)
            if (list->LanguageIndicator == language) return list->MainSource.Get();
        return nullptr;
    }
    static bool MusicPlaying() { return StartManager::Instance()->music->IsPlaying(); }
    // Nick and mail are plain preferences, while the password has to go through the encrypted
    // store under "psw". Called before EnterMenu, this makes the start-up log in with the account
    // instead of asking for a new nick.
    static void StoreAccount(const std::string& nick, const std::string& password, const std::string& mail) {
        platform::Preferences::SetString("pnkn", nick);
        platform::Preferences::SetString("mail", mail);
        DaoManagerEncrypted().WriteString("psw", password);
    }
};

TEST_F(StartManagerTest, ColdStartOfAnEmptyProfileRunsTheStartUpInOrder) {
    engine::AndroidPermissionsStandIn::SetGranted(kCoarse, true);
    // Values the start-up must replace.
    engine::Settings::Set("realtime-send-rate", "3");
    engine::Settings::Set("realtime-serialization-rate", "2");
    // Any value other than 60 will do here: it shows below that the start-up itself set the rate.
    engine::Application::TargetFrameRate(100);

    EnterMenu();
    EXPECT_FALSE(AppManager::IsAppFreshlyStarted());
    EXPECT_EQ(PropertiesManager::ApplicationStarted(), 1);
    EXPECT_TRUE(AppManager::IsFirstStartEver());
    EXPECT_EQ(UserManager::Coins(), 4000);
    EXPECT_TRUE(TankUpgrades::IsTankPurchased(10101));
    EXPECT_TRUE(log->ContainsSubstring("Get new nick: "));
    EXPECT_EQ(engine::Settings::GetInt("realtime-send-rate"), 10);
    EXPECT_EQ(engine::Settings::GetInt("realtime-serialization-rate"), 5);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::NeverSleep);
    EXPECT_TRUE(platform::ArkadeBlasterStandIn::IsInitialized());
    EXPECT_FALSE(platform::ArkadeBlasterStandIn::LogsEnabled());
    EXPECT_TRUE(platform::ArkadeBlasterStandIn::SceneSupport());
    EXPECT_TRUE(MenuManager::Instance()->CanPlayWelcome);
    EXPECT_EQ(ChatManager::Instance()->ActualCommVersion, "2018090301");
    EXPECT_EQ(AppManager::AppState(), AppStateEnum::OutOfGame);
    // Music is still silent because the era step, which starts it, has not run yet.
    EXPECT_FALSE(MusicPlaying());

    // The chat connection's first join runs the news step.
    ChatManager::Instance()->OnJoinedRoom();
    EXPECT_TRUE(log->Contains("Hide StartUp picture"));
    EXPECT_FALSE(EraSelectorController::Instance()->BackgroundPicStartingUp->ActiveSelf());
    EXPECT_EQ(PropertiesManager::LastNewsDateHour(), 2018091701);
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(platform::Preferences::GetInt("restartObb", -1), 0);
    SceneObject* newsCanvas = engine::FindObject("News_Canvas");
    ASSERT_NE(newsCanvas, nullptr);
    auto* news = newsCanvas->GetComponentInChildren<PanelNewsDynauUI>();
    ASSERT_NE(news, nullptr);
    EXPECT_TRUE(news->buttonRigth->ActiveSelf());
    // The window is created by the news step at once but stays inactive for a while, hence the
    // separate checks for existence and visibility.
    ASSERT_NE(VoiceWindow(), nullptr);
    EXPECT_EQ(VoiceWindow()->GetTransform().Parent()->GetGameObject().Name(), "EraSelector_Canvas");
    EXPECT_FALSE(VoiceWindow()->ActiveSelf());

    // The two runs bracket the moment the window opens: still hidden after 0.4 seconds, visible
    // after 0.4 + 0.15 = 0.55 seconds.
    RunFor(0.4);
    EXPECT_FALSE(VoiceWindow()->ActiveSelf());
    RunFor(0.15);
    EXPECT_TRUE(VoiceWindow()->ActiveSelf());
    // While the choice is open the back button is off, so the player cannot leave the window
    // without choosing; the click below turns it on again.
    EXPECT_FALSE(MenuManager::Instance()->EnableBackButton);
    EXPECT_FALSE(MenuManager::Instance()->IsMenuSceneShown());

    // The era step waits for the choice; on a first start ever it goes straight to the menu.
    ClickVoice("ButtonFemale");
    EXPECT_EQ(PropertiesManager::Language(), "female");
    EXPECT_TRUE(PropertiesManager::IsSelectVoiceLanguage());
    EXPECT_FALSE(VoiceWindow()->ActiveSelf());
    EXPECT_TRUE(MenuManager::Instance()->EnableBackButton);
    EXPECT_FALSE(EraSelectorController::Instance()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(MenuManager::Instance()->IsMenuSceneShown());
    EXPECT_TRUE(MusicPlaying());
    ASSERT_EQ(ListSource("female")->OneShots().size(), 1u);
    EXPECT_EQ(ListSource("female")->OneShots()[0].clip->name, "ThankYou");

    // A female or male voice delays the welcome to 2 seconds.
    const int shots = ListSource("female")->PlayCount();
    // The count was taken after the "ThankYou" clip, so only the welcome can raise it: nothing
    // after 1.9 seconds, one more play after 2.1.
    RunFor(1.9);
    EXPECT_EQ(ListSource("female")->PlayCount(), shots);
    RunFor(0.2);
    EXPECT_EQ(ListSource("female")->PlayCount(), shots + 1);

    // The news step runs once for the first join.
    ChatManager::Instance()->OnJoinedRoom();
    // Both triggers of the news step are fired again, the second join and then a lost connection,
    // and the log line must still be there once.
    ChatManager::Instance()->OnConnectionLost(platform::DisconnectCause::ServerTimeout);
    EXPECT_EQ(log->Count("Hide StartUp picture"), 1);

    // A second menu entry in the same process runs none of the cold-start work.
    platform::ArkadeBlasterStandIn::Initialize(true, false);
    EnterMenu();
    EXPECT_EQ(PropertiesManager::ApplicationStarted(), 1);
    EXPECT_EQ(UserManager::Coins(), 4000);
    EXPECT_TRUE(platform::ArkadeBlasterStandIn::LogsEnabled());
    EXPECT_FALSE(MenuManager::Instance()->CanPlayWelcome);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
}

// Account, news number and voice choice are all stored beforehand, so nothing is left to ask: no
// news window, no voice window, and the menu's music starts without a click.
TEST_F(StartManagerTest, KnownDeviceWithCurrentNewsRunsTheEraStepTwiceAndNoNewsWindow) {
    StoreAccount("Tester", "secret", "t@example.com");
    PropertiesManager::LastNewsDateHour(2018091701);
    PropertiesManager::IsSelectVoiceLanguage(true);
    EnterMenu();
    EXPECT_FALSE(AppManager::IsFirstStartEver());
    EXPECT_TRUE(log->ContainsSubstring("LogIn nick=Tester "));
    EXPECT_FALSE(log->ContainsSubstring("Get new nick: "));
    EXPECT_TRUE(log->Contains("Arkade Blaster not permision"));
    EXPECT_FALSE(platform::ArkadeBlasterStandIn::IsInitialized());

    // A different era is set on purpose, so that finding ww2 afterwards proves that the era step
    // ran again and put it back.
    AppManager::era(EnumEra::modernEra);
    // Before any join, a failed connection runs the news step as well.
    ChatManager::Instance()->OnConnectionLost(platform::DisconnectCause::ServerTimeout);
    // Each run of the era step refreshes the music once, which makes this log line a counter: one
    // from entering the menu, one from the lost connection.
    EXPECT_EQ(log->Count("Refresh Music 'True'"), 2);
    EXPECT_EQ(AppManager::era(), EnumEra::ww2);
    EXPECT_FALSE(engine::FindObject("News_Canvas"));
    // Null rather than hidden: with the voice already chosen the window is not even created.
    EXPECT_EQ(VoiceWindow(), nullptr);
    EXPECT_FALSE(EraSelectorController::Instance()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(MusicPlaying());
}

TEST_F(StartManagerTest, MissingNewsCanvasSkipsOnlyTheNewsWindow) {
    EnterMenu();
    // Set after the menu is entered but before the news step, which is where the stored choice
    // counts. Without it the step would open the voice window and the menu would not be shown yet.
    PropertiesManager::IsSelectVoiceLanguage(true);
    // The reference is emptied, not the scene object. The step must log the error and still store
    // the news number, reset "restartObb" and go on to the menu.
    MenuManager::Instance()->NewsCanvas = {};
    StartManager::Instance()->ShowNewsPanel();
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "News_Canvas not found"));
    EXPECT_EQ(PropertiesManager::LastNewsDateHour(), 2018091701);
    EXPECT_EQ(platform::Preferences::GetInt("restartObb", -1), 0);
    EXPECT_TRUE(MenuManager::Instance()->IsMenuSceneShown());
}

// Music and ambient sound exclude each other: with the setting off the ambient source plays, with
// it on the music plays and the ambient source stops.
TEST_F(StartManagerTest, RefreshMusicFollowsTheMusicSetting) {
    EnterMenu();
    StartManager& start = *StartManager::Instance();
    UserSettings::IsMusic(false);
    start.RefreshMusic();
    EXPECT_TRUE(log->Contains("Refresh Music 'False'"));
    EXPECT_TRUE(start.musicAmbient->IsPlaying());
    EXPECT_FALSE(MusicPlaying());

    UserSettings::IsMusic(true);
    // The delay is bracketed like the other timers: silent after 0.9 seconds, playing after 1.1.
    start.RefreshMusicWithDelay(1.0f);
    RunFor(0.9);
    EXPECT_FALSE(MusicPlaying());
    RunFor(0.2);
    EXPECT_TRUE(MusicPlaying());
    EXPECT_FALSE(start.musicAmbient->IsPlaying());

    // Music off without an ambient source only stops the music.
    start.musicAmbient = {};
    UserSettings::IsMusic(false);
    start.RefreshMusic();
    EXPECT_FALSE(MusicPlaying());
}

TEST_F(StartManagerTest, EnglishVoicePlaysItsLetsGoClipAndKeepsTheOneSecondWelcome) {
    EnterMenu();
    ChatManager::Instance()->OnJoinedRoom();
    // The voice window opens about half a second after the join, so 0.6 seconds is enough before
    // clicking in it.
    RunFor(0.6);
    OptionsPanelController* options = OptionsPanelController::Instance();
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(options->voiceMessagesLanguageENToggle);
    EXPECT_FLOAT_EQ(options->voiceMessagesLanguageENToggle->color.r, OptionsPanelController::kFlagDimmed);
    ClickVoice("ButtonEnglish");
    EXPECT_EQ(PropertiesManager::Language(), "EN");
    // The options panel's voice toggles follow the first choice at once.
    EXPECT_FLOAT_EQ(options->voiceMessagesLanguageENToggle->color.r, OptionsPanelController::kChosen);
    // The English clip comes from the 2DCamera's source and not from a language list, unlike the
    // "ThankYou" of the female voice.
    auto* camera = engine::FindObject("2DCamera")->GetComponent<engine::AudioSource>();
    ASSERT_EQ(camera->OneShots().size(), 1u);
    EXPECT_EQ(camera->OneShots()[0].clip->name, "Letsgo_EN");
    EXPECT_FALSE(MenuManager::Instance()->FirstStart);
    // Just past the one-second welcome and well short of the two seconds that the female and male
    // voices wait.
    RunFor(1.05);
    ASSERT_FALSE(ListSource("EN")->OneShots().empty());
    EXPECT_EQ(ListSource("EN")->OneShots().back().clip->name, "Welcome");
}

TEST_F(StartManagerTest, GunControllerSetupShowsOncePerProfileWhenTheMenuIsShown) {
    // With the voice chosen in advance no voice window can get between the test and the setup
    // message.
    PropertiesManager::IsSelectVoiceLanguage(true);
    EnterMenu();
    StartManager& start = *StartManager::Instance();
    // With the menu hidden, the call records in HaveShowBlasterSetup that the setup is due but
    // leaves the stored flag unset. The same call after ShowMenu then shows the message and sets
    // the flag.
    start.SetBlasterFirst();
    EXPECT_TRUE(MenuManager::Instance()->HaveShowBlasterSetup);
    EXPECT_FALSE(UserSettings::IsBlasterSet());

    MenuManager::Instance()->ShowMenu();
    start.SetBlasterFirst();
    EXPECT_TRUE(UserSettings::IsBlasterSet());
    ASSERT_NE(WindowManager::GetWindowSystemMessage(), nullptr);
    EXPECT_EQ(test::ShownMessage(WindowManager::GetWindowSystemMessage()), "SetupBlaster");
    EXPECT_TRUE(MenuManager::Instance()->WindowSystemMEssageShown);
}

// The account panel hands over the new credentials; the backup leaves under the old account.
TEST_F(StartManagerTest, ChangeUserNeverUploadsTheOldProfileUnderTheNewAccount) {
    test::BackendFixture backend;
    backend.UseAsBackend();
    backend.Script("UploadUserData.php", test::FixtureReply::Ok("OK"));
    StoreAccount("OldNick", "oldpass", "Old@Example.com");
    EnterMenu();
    UserManager::AddCoins(1234);
    BackEndManager* client = BackEndManager::Instance();
    ASSERT_NE(client, nullptr);
    // These three lines put the client by hand into the state of a logged-in player whose backup
    // is up to date, so the change of user has something to undo.
    BackEndManager::IsReady(true);
    client->IsBestBackupUploaded = true;
    UserAccount::Instance().IsLogin(true);

    StartManager::Instance()->ChangeUser("NewNick", "newpass", "new@example.com");
    EXPECT_TRUE(log->Contains("Change User"));
    EXPECT_TRUE(log->ContainsSubstring("LogIn nick=NewNick "));
    // Every other preference is gone before the new login starts.
    EXPECT_EQ(platform::Preferences::GetString("pnkn"), "NewNick");
    EXPECT_EQ(platform::Preferences::GetString("mail"), "new@example.com");
    EXPECT_EQ(DaoManagerEncrypted().ReadString("psw", ""), "newpass");
    EXPECT_FALSE(platform::Preferences::HasKey("SocialId"));
    // Zero, not the 4000 of a fresh start and not the 1234 added above: the old balance is gone
    // and the new profile has not been given its coins yet.
    EXPECT_EQ(UserManager::Coins(), 0);
    EXPECT_FALSE(UserAccount::Instance().IsLogin());
    EXPECT_TRUE(AppManager::IsFirstStartEver());
    EXPECT_TRUE(client->IsChangeUser);
    EXPECT_FALSE(client->IsBestBackupUploaded);

    // After the first upload arrives, five more frames give a second one the chance to show up, so
    // the count of one below means something.
    ASSERT_TRUE(RunUntil([&] { return backend.Count("UploadUserData.php") >= 1; }));
    RunFrames(5);
    auto uploads = backend.Requests("UploadUserData.php");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(test::BackendFixture::Decipher("oldpass", uploads[0].Field("id")), "OldNick");
    EXPECT_EQ(test::BackendFixture::Decipher("oldpass", uploads[0].Field("email")), "old@example.com");
}

} // namespace
} // namespace zv
