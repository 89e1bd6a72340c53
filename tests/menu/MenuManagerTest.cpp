/*
 * Drives the main menu as a whole: quitting, a ban, and the way panels, bars, full-screen views,
 * the back key and swipes act on one another. Much of it turns on PlayAnimation, which toggles a
 * panel by name: a closed panel opens and replaces the one that was open, an open one closes.
 * CurrentPanel and ActualPanel hold the outcome, and the tests compare them with the animators'
 * states and the bars. Because of the toggle, a step depends on what the one before it left open,
 * so tables of cases either rebuild the scene or close what remains between rows.
 */
#include "menu/MenuManager.h"

#include <iterator>
#include <map>

#include "../support/AccountPanelView.h"
#include "../support/BackendFixture.h"
#include "../support/EngineTest.h"
#include "../support/WindowProbe.h"
#include "MenuPanelScene.h"
#include "backend/BackEndManager.h"
#include "chat/RequestController.h"
#include "core/AudioController.h"
#include "core/AudioList.h"
#include "engine/presentation/Audio.h"
#include "engine/Application.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Animator.h"
#include "menu/BottomPanelController.h"
#include "menu/LeftPanelController.h"
#include "menu/RightPanelController.h"
#include "menu/TapPointer.h"
#include "menu/TapPointerController.h"
#include "menu/TapPointerIndicator.h"
#include "menu/TopPanelController.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "chat/ChatPanelController.h"
#include "community/BrigadeStatistics.h"
#include "core/FpsMeter.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/presentation/Graphic.h"
#include "garage/GarageManager.h"
#include "garage/PlatinumButtonController.h"
#include "menu/TankSelectorController.h"
#include "menu/TankViewerControlleruUI.h"
#include "menu/VehicleInfoDynauUI.h"
#include "menu/BlasterSetControls.h"
#include "menu/InGameObjectsEditor.h"
#include "menu/AccountPanelController.h"
#include "menu/MenuPanelController.h"
#include "platform/Preferences.h"
#include "menu/StatisticsController.h"
#include "profile/UserAccount.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/PropertiesManager.h"

namespace zv::test {
namespace {

class QuitAndBanTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        // A failed assertion in the base set-up returns only from that function, so the failure
        // has to be checked here before the menu is used.
        if (HasFatalFailure()) return;
        menu = MenuManager::Instance();
        ASSERT_NE(menu, nullptr);
    }
    MenuManager* menu = nullptr;
};

TEST_F(QuitAndBanTest, QuitPromptShowsInTheSystemMessageWindow) {
    menu->ShowQuit();
    WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->QuitPanelShown);
    EXPECT_EQ(ShownMessage(window), "QuitPanel");
    // Without the era selector the prompt's own panel stays hidden.
    menu->CancleQuit();
    EXPECT_FALSE(menu->QuitPanel->ActiveSelf());
}

// The quit waits for its backup to be answered (at most 5 s), then 0.5 s.
TEST_F(QuitAndBanTest, QuitWaitsForTheBackupAnswerThenHalfASecond) {
    // quitsAfter is in seconds of game time. With an immediate answer, or no backup at all, just
    // the 0.5 s pause remains. An answer due after 30 s is given up at 5 s, which makes 5 + 0.5 =
    // 5.5.
    struct Case {
        const char* name;
        bool ready;
        int replyDelayMs;
        double quitsAfter;
    } cases[] = {{"answered at once", true, 0, 0.5}, {"not ready", false, 0, 0.5}, {"answer too slow", true, 30000, 5.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a new scene and application, as a quit once requested would still be seen
        // by the next row. SetUp also fetches the menu again, so other pointers have to be taken
        // after it.
        TearDown();
        SetUp();
        backend.ClearRequests();
        backend.Script("UploadUserData.php", c.replyDelayMs ? FixtureReply::Delayed(c.replyDelayMs, "OK") : FixtureReply::Ok("OK"));
        BackEndManager* client = BackEndManager::Instance();
        client->IsBestBackupUploaded = true;
        BackEndManager::IsReady(c.ready);
        menu->QuitGame();
        EXPECT_EQ(RequestController::Instance()->LeftFromAppSent, 1);
        if (c.ready) {
            // The request has to reach the backend before the clock is moved, otherwise the time
            // measured below would include its way there.
            ASSERT_TRUE(RunUntil([&] { return backend.Count("UploadUserData.php") == 1; }, 10, 0.0f));
        }
        if (c.ready && !c.replyDelayMs) {
            // Game time stands still until the answer is in: the quit does not run before it.
            ASSERT_TRUE(RunUntil([&] { return !BackEndManager::isPostingAccountInfo(); }, 10, 0.0f));
        }
        // The moment is bracketed by 0.1 s on both sides: for 0.5 s, no quit at 0.4 s and a quit
        // at 0.6 s.
        RunFor(c.quitsAfter - 0.1);
        EXPECT_FALSE(engine::Application::QuitRequested());
        RunFor(0.2);
        EXPECT_TRUE(engine::Application::QuitRequested());
        // A client that is not ready sends no backup, and the quit does not depend on one.
        EXPECT_EQ(backend.Count("UploadUserData.php"), c.ready ? 1 : 0);
    }
}

TEST_F(QuitAndBanTest, MenuEntryBringsTheBarsAndTheStandAndWelcomesOnlyIfStillAllowed) {
    menu->CanPlayWelcome = true;
    menu->FirstStart = false;
    menu->ShowMenu();
    EXPECT_TRUE(TopPanelController::Instance()->ShowNow);
    EXPECT_TRUE(BottomPanelController::Instance()->ShowNow);
    EXPECT_TRUE(RightPanelController::Instance()->ShowNow);
    EXPECT_TRUE(LeftPanelController::Instance()->ShowNow);
    EXPECT_EQ(TopPanelController::Instance()->GetComponent<engine::Animator>()->GetInteger("State"), 1);
    EXPECT_TRUE(menu->Scene_3D->ActiveSelf());
    // The welcome is asked for when it is due: a menu that no longer allows it stays silent.
    auto welcomes = [] {
        int n = 0;
        for (auto& list : AudioController::Instance()->AudioLists)
            if (engine::AudioSource* source = list->MainSource.Get())
                for (auto& shot : source->OneShots()) n += shot.clip && shot.clip->name == "Welcome" ? 1 : 0;
        return n;
    };
    // Withdrawn after ShowMenu but before the welcome is due, so permission that was given at
    // entry must not be enough.
    menu->CanPlayWelcome = false;
    // Long enough to pass the moment at which the welcome is due.
    RunFor(1.2);
    EXPECT_EQ(welcomes(), 0);
    // Allowed when due, it plays.
    menu->CanPlayWelcome = true;
    menu->ShowMenu();
    RunFor(1.2);
    EXPECT_EQ(welcomes(), 1);
}

TEST_F(QuitAndBanTest, NewsCanvasHidesAndRestoresWhatItCovers) {
    engine::SceneObject& covered = engine::SceneObject::Create("Covered");
    engine::SceneObject& cash = engine::SceneObject::Create("CashPointer");
    // The cash pointer is not in this list: the canvas has to hide and restore it in addition to
    // the listed objects.
    menu->ObjectsForHide.emplace_back(&covered);
    TapPointerController::Instance()->CashPointer = &cash;
    menu->ShowNewsCanvas();
    EXPECT_TRUE(menu->NewsCanvas->ActiveSelf());
    EXPECT_FALSE(covered.ActiveSelf());
    EXPECT_FALSE(cash.ActiveSelf());
    menu->HideNewsCanvas();
    EXPECT_FALSE(menu->NewsCanvas->ActiveSelf());
    EXPECT_TRUE(covered.ActiveSelf());
    EXPECT_TRUE(cash.ActiveSelf());
}

TEST_F(QuitAndBanTest, BanLocksTheMenu) {
    ASSERT_FALSE(menu->BanCollider->ActiveSelf());
    menu->SetAsBan();
    EXPECT_TRUE(menu->IsBanned);
    // Being active itself is not enough to block touches: its parents have to be active too.
    EXPECT_TRUE(menu->BanCollider->ActiveInHierarchy());
}

TEST_F(MenuPanelScene, EachTableRecordOpensAndClosesWithItsOwnStatesBarsAndExtras) {
    // One row for each panel of the menu's table, in the same order, as the loop compares by
    // index. Bars are written as the letters T, B, R and L for top, bottom, right and left, with a
    // dash for a hidden one: "TB-L" means that only the right bar went away. A null button or
    // emitter means that the panel has none.
    struct Record {
        const char* name;
        const char* openState;
        const char* barsWhileOpen;
        const char* boosterButton;
        const char* emitter;
        bool uploadsUpgrades;
        bool checksTapPointer;
    } records[] = {
        {"BoosterPanel1", "BoosterAnim", "TB-L", "btnBooster1", nullptr, false, false},
        {"BoosterPanel2", "BoosterAnim", "TB-L", "btnBooster2", nullptr, false, false},
        {"BoosterPanel3", "BoosterAnim", "TB-L", "btnBooster3", nullptr, false, false},
        {"BoosterPanel4", "BoosterAnim", "TB-L", "btnBooster4", nullptr, false, false},
        {"UpgradePanel_FirePower", "UpgradeLoad1Anim", "TB--", nullptr, "btnUpgrade1Animation", true, true},
        {"UpgradePanel_Protection", "UpgradeLoad1Anim", "TB--", nullptr, "btnUpgrade2Animation", true, false},
        {"UpgradePanel_Crew", "UpgradeLoad1Anim", "TB--", nullptr, "btnUpgrade3Animation", true, false},
        {"UpgradePanel_Mobility", "UpgradeLoad1Anim", "TB--", nullptr, "btnUpgrade4Animation", true, false},
        {"UpgradePanel_ViewRange", "UpgradeLoad1Anim", "TB--", nullptr, "btnUpgrade5Animation", true, false},
        {"AccountPanel", "AccountAnim", "T---", nullptr, nullptr, false, false},
        {"OptionsPanel", "OptionsPanelAnim", "T---", nullptr, nullptr, false, false},
        {"VehicleSelectorInfouUI", "VehicleSelectroInfoAnim", "T---", nullptr, nullptr, false, true},
    };
    // Without equal lengths the loop below would read past the menu's table or leave panels
    // unchecked.
    ASSERT_EQ(menu->panels.size(), std::size(records));
    // The emitters switch off while their panel is closed, so they are held from the start.
    std::map<std::string, engine::Ref<engine::SceneObject>> emitters;
    for (const Record& r : records)
        if (r.emitter) emitters[r.emitter] = engine::FindObject(r.emitter);
    BackEndManager* client = BackEndManager::Instance();
    TapPointerController* pointers = TapPointerController::Instance();
    // A chain that waits on a back control: a closing that checks it walks the chain on.
    engine::SceneObject& back = engine::SceneObject::Create("Imagebtback");
    auto& waiting = engine::SceneObject::Create("WaitingChain").AddComponent<TapPointer>();
    waiting.EmitterPositions.emplace_back(&back.AddComponent<TapPointerIndicator>());
    // The scene's own chains are replaced, so the one made here is the only one that can move.
    pointers->Pointers = {&waiting};
    pointers->pointer_Type = 0;
    int uploads = 0;
    for (size_t i = 0; i < std::size(records); ++i) {
        const Record& r = records[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(menu->panels[i].PanelName(), r.name);
        // Cleared for each row, because an upgrade panel's closing leaves it set and the next row
        // would then read the old value.
        client->IsUploadUpgradesToBackend = false;
        ASSERT_EQ(Bars(), "TBRL");

        menu->PlayAnimation(r.name);
        // The open state carries the table's name, and the closing state is the same name with "
        // 0" added, as in "BoosterAnim" and "BoosterAnim 0".
        EXPECT_EQ(StateOf(r.name), r.openState);
        EXPECT_TRUE(menu->IsPanelShowNow(r.name));
        EXPECT_EQ(OpenPanelName(), r.name);
        EXPECT_EQ(menu->ActualPanel, PanelType::Others);
        EXPECT_EQ(Bars(), r.barsWhileOpen);
        // All four buttons are looked at, so a highlight that stayed on the wrong one is found as
        // well.
        for (int b = 1; b <= 4; ++b) {
            const std::string button = "btnBooster" + std::to_string(b);
            EXPECT_EQ(StateOf(button), r.boosterButton && button == r.boosterButton ? "Highlighted" : "Normal") << button;
        }
        // The same for the emitters: State is 1 on the open panel's own and 0 on the others.
        for (auto& [name, emitter] : emitters) {
            const bool on = r.emitter && name == r.emitter;
            if (on) { EXPECT_TRUE(emitter->ActiveSelf()); }
            EXPECT_EQ(emitter->GetComponent<engine::Animator>()->GetInteger("State"), on ? 1 : 0) << name;
        }

        // The chain is put back to its start, as a closing that checked it has moved it on.
        // Iterator then tells whether this closing did: 1 if so, 0 if not.
        waiting.Iterator = 0;
        waiting.is_active = true;
        // The same call with the same name now closes the panel.
        menu->PlayAnimation(r.name);
        EXPECT_EQ(StateOf(r.name), std::string(r.openState) + " 0");
        EXPECT_FALSE(menu->IsPanelShowNow(r.name));
        EXPECT_EQ(menu->CurrentPanel, nullptr);
        EXPECT_EQ(menu->ActualPanel, PanelType::Nothing);
        EXPECT_EQ(Bars(), "TBRL");
        if (r.boosterButton) { EXPECT_EQ(StateOf(r.boosterButton), "Normal"); }
        if (r.emitter) {
            EXPECT_FALSE(emitters[r.emitter]->ActiveSelf());
            EXPECT_EQ(emitters[r.emitter]->GetComponent<engine::Animator>()->GetInteger("State"), 0);
        }
        EXPECT_EQ(waiting.Iterator, r.checksTapPointer ? 1 : 0);
        // Only an upgrade panel's closing sends the vehicle's changed levels.
        EXPECT_EQ(client->IsUploadUpgradesToBackend, r.uploadsUpgrades);
        uploads += r.uploadsUpgrades ? 1 : 0;
    }
    EXPECT_FALSE(menu->IsPanelShowNow("NoSuchPanel"));
    // A name outside the table opens nothing and leaves no current panel behind.
    menu->PlayAnimation("NoSuchPanel");
    EXPECT_EQ(menu->CurrentPanel, nullptr);
    // Five rows upload, so five requests are awaited. They are answered outside game time, which
    // stands still meanwhile.
    ASSERT_TRUE(RunUntil([&] { return backend.Count("TankUpgrades.php") == uploads; }, 10, 0.0f));
    EXPECT_EQ(backend.Requests("TankUpgrades.php")[0].Field("tid").empty(), false);
}

TEST_F(MenuPanelScene, OpeningABoosterPanelOverAnUpgradePanelLeavesTheLeftBarShown) {
    menu->PlayAnimation("UpgradePanel_Crew");
    ASSERT_EQ(Bars(), "TB--");
    // The upgrade panel is closed by this opening, not by a call of its own. The left bar was
    // hidden until now and has to come back, while the right one stays away.
    menu->PlayAnimation("BoosterPanel2");
    EXPECT_EQ(StateOf("UpgradePanel_Crew"), "UpgradeLoad1Anim 0");
    EXPECT_FALSE(menu->IsPanelShowNow("UpgradePanel_Crew"));
    EXPECT_EQ(StateOf("BoosterPanel2"), "BoosterAnim");
    EXPECT_EQ(OpenPanelName(), "BoosterPanel2");
    EXPECT_EQ(Bars(), "TB-L");
    EXPECT_EQ(menu->ActualPanel, PanelType::Others);
}

TEST_F(MenuPanelScene, AccountAndOptionsPanelsOpenOnTheLoginInfoWithTheirVoiceLines) {
    AccountPanelController* account = AccountPanelController::Instance();
    // Puts the account panel into its other view first, so that the check below proves that
    // opening it brings the login info back.
    account->DeactivateBasicLoginInfoChange();
    menu->ShowPanelLogin();
    EXPECT_EQ(OpenPanelName(), "AccountPanel");
    EXPECT_TRUE(AccountPanelView::BasicViewShown(*account));
    EXPECT_EQ(VoiceLines("AccountManagement"), 1);
    EXPECT_EQ(VoiceLines("Options"), 0);
    // Switching over from the account panel is no fresh opening: the options line stays silent.
    menu->PlayAnimation("OptionsPanel");
    EXPECT_EQ(VoiceLines("Options"), 0);
    // Closes the options panel. The next call opens it with nothing else open, which is the fresh
    // opening that earns the voice line.
    menu->PlayAnimation("OptionsPanel");
    menu->PlayAnimation("OptionsPanel");
    EXPECT_EQ(VoiceLines("Options"), 1);
}

// Every layer the back key closes, stacked at once: each press closes the topmost one only.
TEST_F(MenuPanelScene, BackKeyClosesTheTopmostLayerFirst) {
    // First: opening the layout editor or the mapping screen closes an open panel.
    BlasterSetControls* mapping = BlasterSetControls::Instance();
    mapping->Show();
    InGameObjectsEditor* editor = InGameObjectsEditor::Instance();
    editor->Show();
    StatisticsController* statistics = StatisticsController::Instatce();
    statistics->ShowPanel();
    // The selector, the showroom and the vehicle info panel close the open panel and the chat as
    // they open: they come first; then the chat, as its opening closes the side panel that is out.
    TankSelectorController* selector = TankSelectorController::Instance();
    selector->PlayAnimation();
    TankViewerControlleruUI* showroom = TankViewerControlleruUI::Instance();
    showroom->ShowPanel(true);
    VehicleInfoDynauUI* info = VehicleInfoDynauUI::Instance();
    info->PlayAnimation();
    ChatPanelController* chat = ChatPanelController::Instatce();
    chat->ShowPanel();
    menu->PlayAnimation("VehicleSelectorInfouUI");
    BrigadeStatistics* brigade = BrigadeStatistics::Instatce();
    // Stacked as shown: its own opening would close the layers under it.
    brigade->ShowNow(true);
    WindowsSystemMessagesuUI* window = WindowManager::ShowWindowSystemMessage();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(menu->WindowSystemMEssageShown);
    RunFor(1.2);  // past the selector's opening guard

    // One letter for each layer, in the order in which the back key closes them, and a dash for a
    // closed one. A press should therefore blank the leftmost letter that is left.
    auto layers = [&] {
        std::string out;
        out += menu->WindowSystemMEssageShown ? "W" : "-";
        out += statistics->ShowNow() ? "S" : "-";
        out += brigade->ShowNow() ? "B" : "-";
        out += info->ShowNow ? "V" : "-";
        out += mapping->ShowNow ? "G" : "-";
        out += showroom->ShowNow ? "R" : "-";
        out += menu->IsPanelShowNow("VehicleSelectorInfouUI") ? "I" : "-";
        out += selector->ShowNow ? "T" : "-";
        out += editor->ShowNow ? "E" : "-";
        out += chat->ShowNow() ? "C" : "-";
        return out;
    };
    ASSERT_EQ(layers(), "WSBVGRITEC");
    // The first six presses take one layer each. The seventh closes the selector info and the chat
    // goes with it, which leaves the selector and the editor.
    const char* after[] = {"-SBVGRITEC", "--BVGRITEC", "---VGRITEC", "----GRITEC", "-----RITEC", "------ITEC",
                           // The selector comes back over the chat, which it closes as it opens.
                           "-------TE-"};
    for (const char* expected : after) {
        Back();
        EXPECT_EQ(layers(), expected);
    }
    // Out of the selector info the selector comes back, without its voice line and guarded again.
    EXPECT_EQ(StateOf("VehicleSelectorInfouUI"), "VehicleSelectroInfoAnim 0");
    EXPECT_EQ(VoiceLines("SelectVehicle"), 1);
    // The voice line is skipped for this one return, and the selector may speak again at its next
    // opening.
    EXPECT_TRUE(selector->CanPlayAudio);
    // Each new main-menu model switches the camera back to the main-menu path.
    const int standBefore = log->Count("Switch to basic path");
    // The reopened selector is still within its guard, so this press is swallowed: it closes
    // neither the selector nor the editor beneath it.
    Back();
    EXPECT_EQ(layers(), "-------TE-");
    // Once the guard has run out, the same press closes the selector, and the one after it the
    // editor.
    RunFor(1.2);
    Back();
    EXPECT_EQ(layers(), "--------E-");
    // Closing the selector puts exactly one new model on the stand, hence one more line in the
    // log.
    EXPECT_EQ(log->Count("Switch to basic path"), standBefore + 1);
    Back();
    EXPECT_EQ(layers(), "----------");
    RunFor(1.0);
    // Nothing left open: the quit prompt.
    EXPECT_FALSE(window->QuitPanelShown);
    Back();
    EXPECT_TRUE(window->QuitPanelShown);
}

TEST_F(MenuPanelScene, BackKeyWithTheSlideOutMenuOrATablePanel) {
    // Before login the account panel must stay, as the player has to get through it first. With
    // the back key disabled even a panel that could close stays open.
    struct Case {
        const char* name;
        const char* open;  // a table panel, "MenuPanel", or none
        bool loggedIn;
        bool backEnabled;
        bool stillOpen;
    } cases[] = {
        {"menu panel closes", "MenuPanel", false, true, false},
        {"booster panel closes", "BoosterPanel3", false, true, false},
        {"account panel stays before login", "AccountPanel", false, true, true},
        {"account panel closes once logged in", "AccountPanel", true, true, false},
        {"back key disabled", "BoosterPanel3", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each row, as some rows leave their panel open. The login flag and the
        // panel are then set on the new objects.
        TearDown();
        SetUp();
        UserAccount::Instance().IsLogin(c.loggedIn);
        MenuPanelController* menuPanel = MenuPanelController::Instance();
        // The slide-out menu has a controller of its own and is not opened through the panel
        // table.
        if (std::string(c.open) == "MenuPanel")
            menuPanel->ShowPanel();
        else
            menu->PlayAnimation(c.open);
        menu->EnableBackButton = c.backEnabled;
        Back();
        const bool open = std::string(c.open) == "MenuPanel" ? menuPanel->ShowNow : menu->IsPanelShowNow(c.open);
        EXPECT_EQ(open, c.stillOpen);
        if (!c.stillOpen) { EXPECT_EQ(menu->CurrentPanel, nullptr); }
        // No quit prompt for a back press that closed something or was ignored.
        WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage();
        // The window may not exist at all when no message was ever shown, and that counts as no
        // prompt.
        EXPECT_FALSE(window && window->QuitPanelShown);
    }
}

TEST_F(MenuPanelScene, BackKeyAfterABanQuits) {
    menu->SetAsBan();
    EXPECT_FALSE(engine::Application::QuitRequested());
    // After a ban one press is enough: no prompt is shown and the half second of a normal quit is
    // not waited for.
    Back();
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(MenuPanelScene, SwipesCloseTheOpenPanelOnlyInItsDirectionAndBeyondTheThreshold) {
    // dx and dy are the finger's way in pixels, with negative dy downwards. The limits are 50
    // sideways and 25 up or down, and a swipe has to be longer than that, not equal. The longer
    // direction decides, so (40, -40) counts as downwards by 40, which closes an upgrade panel but
    // not a booster panel.
    struct Case {
        const char* panel;
        float dx, dy;
        bool loggedIn;
        bool closes;
    } cases[] = {
        {"BoosterPanel1", 60, 0, false, true},
        {"BoosterPanel1", 50, 0, false, false},   // exactly 5 % of the width
        {"BoosterPanel1", -60, 0, false, false},  // leftwards
        {"BoosterPanel1", 0, -40, false, false},  // downwards: a booster panel swipes sideways
        {"BoosterPanel1", 60, -60, false, false}, // equal lengths count as vertical
        {"UpgradePanel_Crew", 60, 0, false, false},
        {"UpgradePanel_Crew", 0, -30, false, true},
        {"UpgradePanel_Crew", 0, -25, false, false},  // exactly 5 % of the height
        {"UpgradePanel_Crew", 0, 30, false, false},   // upwards
        {"UpgradePanel_Crew", 40, -40, false, true},  // equal lengths count as vertical
        {"OptionsPanel", 0, -30, false, true},
        {"AccountPanel", 0, -30, false, false},
        {"AccountPanel", 0, -30, true, true},
        // The selector info panel reads its own swipes: down goes back, sideways browses.
        {"VehicleSelectorInfouUI", 60, 0, false, false},
        {"VehicleSelectorInfouUI", 0, -30, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " by " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
        // Matters for the account panel, which a swipe can close only after login, just as with
        // the back key.
        UserAccount::Instance().IsLogin(c.loggedIn);
        menu->PlayAnimation(c.panel);
        ASSERT_TRUE(menu->IsPanelShowNow(c.panel));
        SwipeBy(c.dx, c.dy);
        EXPECT_EQ(!menu->IsPanelShowNow(c.panel), c.closes);
        // The recorded positions must be gone after every swipe, whether it closed something or
        // not, or the next one would start from an old point.
        EXPECT_TRUE(menu->touchPositions.empty());
        // A panel that stayed open is closed by the toggle. Otherwise the next row with the same
        // name would close it where it means to open it.
        if (menu->IsPanelShowNow(c.panel)) menu->PlayAnimation(c.panel);
    }
    // Over the chat area swipes belong to the chat.
    menu->PlayAnimation("BoosterPanel1");
    menu->IsInChatRectTransform = true;
    // 80 is beyond the limit of 50, so outside the chat area this swipe would close the panel.
    SwipeBy(80, 0);
    EXPECT_TRUE(menu->IsPanelShowNow("BoosterPanel1"));
}

TEST_F(MenuPanelScene, CancelledTouchLeavesNoSwipeBehind) {
    menu->PlayAnimation("BoosterPanel1");
    // A long rightward move that the system cancels, then a short tap-like touch.
    Touch({100, 250}, engine::TouchPhase::Moved);
    // Eighty moves in a row. Just the first and the latest position are needed for a swipe, so the
    // list must not grow with the length of the drag.
    for (int x = 110; x <= 900; x += 10) Touch({static_cast<float>(x), 250}, engine::TouchPhase::Moved);
    EXPECT_LE(menu->touchPositions.size(), 2u);
    Touch({900, 250}, engine::TouchPhase::Canceled);
    EXPECT_TRUE(menu->touchPositions.empty());
    // This touch moves by 5 pixels, far below the limit. Had the cancelled one left its start at x
    // 100, the way to 910 would be 810 and the panel would close.
    Touch({905, 250}, engine::TouchPhase::Moved);
    Touch({910, 250}, engine::TouchPhase::Moved);
    Touch({910, 250}, engine::TouchPhase::Ended);
    EXPECT_TRUE(menu->IsPanelShowNow("BoosterPanel1"));
}

TEST_F(MenuPanelScene, SelectorInfoOpensOverTheSelectorOrTheShowroom) {
    TankSelectorController* selector = TankSelectorController::Instance();
    selector->PlayAnimation();
    // The selector refuses to close shortly after it opened, so its guard has to run out first.
    RunFor(1.2);
    menu->ShowPanelSelectorInfo();
    EXPECT_FALSE(selector->ShowNow);
    EXPECT_TRUE(selector->MenuSidesCanBeLoaded);
    EXPECT_EQ(OpenPanelName(), "VehicleSelectorInfouUI");
    // Closes the info panel again, so that the second half starts with it closed and opens it from
    // the showroom.
    menu->PlayAnimation("VehicleSelectorInfouUI");

    TankViewerControlleruUI* showroom = TankViewerControlleruUI::Instance();
    showroom->ShowPanel(true);
    menu->ShowPanelSelectorInfo();
    EXPECT_FALSE(showroom->ShowNow);
    EXPECT_EQ(OpenPanelName(), "VehicleSelectorInfouUI");
}

TEST_F(MenuPanelScene, MenuSoundsPlayOnTheTwoDimensionalCamerasSource) {
    engine::AudioSource* source = engine::FindObject("2DCamera")->GetComponent<engine::AudioSource>();
    menu->PlayAudioNegative();
    menu->PlayAudioCashRegen();
    // Both sounds are kept in the order of the calls, so the clip names can be read by index.
    ASSERT_EQ(source->OneShots().size(), 2u);
    EXPECT_EQ(source->OneShots()[0].clip->name, "negative");
    EXPECT_EQ(source->OneShots()[1].clip->name, "cash_reg");
    // Without the camera the sounds are skipped.
    engine::Destroy(engine::FindObject("2DCamera"));
    // The destruction takes effect with the frame, and the next lookup must no longer find the
    // camera.
    RunFrames(1);
    menu->PlayAudioNegative();
    EXPECT_FALSE(log->ContainsSubstring("null AudioClip"));
}

TEST_F(MenuPanelScene, FrameRateLabelFollowsTheMeter) {
    // Gives the meter time to measure, as a reading of zero would make the comparison of the texts
    // say little.
    RunFor(2.5);
    FpsMeter* meter = FpsMeter::Instance();
    ASSERT_NE(meter, nullptr);
    EXPECT_GT(meter->Fps(), 0);
    EXPECT_EQ(menu->fpsText->GetComponent<engine::Text>()->GetText(), std::to_string(meter->Fps()));
    // The menu also keeps the value it last wrote, as a float, and that has to agree with the
    // label.
    EXPECT_EQ(menu->PrevFPS, static_cast<float>(meter->Fps()));
}

TEST_F(MenuPanelScene, NamingTheMenuPanelClosesTheFullScreenViewsUnlessTheSelectorRefuses) {
    ChatPanelController* chat = ChatPanelController::Instatce();
    TankSelectorController* selector = TankSelectorController::Instance();
    TankViewerControlleruUI* showroom = TankViewerControlleruUI::Instance();
    VehicleInfoDynauUI* info = VehicleInfoDynauUI::Instance();
    // The first round asks while the selector's guard still holds, the second after it has run
    // out.
    for (bool guarded : {true, false}) {
        SCOPED_TRACE(guarded);
        // The selector, the showroom and the vehicle info panel close a shown chat as they open: the
        // chat comes last.
        selector->PlayAnimation();
        showroom->ShowPanel(true);
        info->PlayAnimation();
        chat->ShowPanel();
        // 0.9 s is still inside the guard and 1.2 s is past it.
        RunFor(guarded ? 0.9 : 1.2);
        menu->PlayAnimation("MenuPanel");
        // The chat closes in both rounds. A refusal by the selector holds back the showroom and
        // the vehicle info as well, so these three stay or go together.
        EXPECT_FALSE(chat->ShowNow());
        EXPECT_TRUE(chat->MenuCanBeLoad);
        EXPECT_EQ(selector->ShowNow, guarded);
        EXPECT_EQ(showroom->ShowNow, guarded);
        EXPECT_EQ(info->ShowNow, guarded);
        if (guarded) {
            // By now 1.9 s have passed since the opening, so the same call succeeds.
            RunFor(1.0);
            menu->PlayAnimation("MenuPanel");
            EXPECT_FALSE(selector->ShowNow);
            EXPECT_FALSE(showroom->ShowNow);
            EXPECT_FALSE(info->ShowNow);
        }
        EXPECT_TRUE(selector->MenuCanBeLoad && showroom->MenuCanBeLoad && info->MenuCanBeLoad);
        // "MenuPanel" is not a record of the panel table, so naming it leaves no current panel.
        EXPECT_EQ(menu->CurrentPanel, nullptr);
        RunFor(1.0);
    }
}

TEST_F(MenuPanelScene, PremiumButtonGivesWayWhileATablePanelIsOpen) {
    // Battles are left to use, so the button has a reason to be shown when no panel is in its way.
    PropertiesManager::PlatinumBattles(3);
    engine::SceneObject* button = menu->PlatinumButton.Get();
    ASSERT_NE(button, nullptr);
    auto* animator = button->GetComponent<engine::Animator>();
    // Its "State" reads the other way round: 0 shows, 1 hides.
    menu->PlayAnimation("BoosterPanel1");
    EXPECT_EQ(animator->GetInteger("State"), 1);
    menu->PlayAnimation("BoosterPanel1");
    EXPECT_EQ(animator->GetInteger("State"), 0);
    // Giving way is done by the animator alone: the object itself stays active.
    EXPECT_TRUE(button->ActiveSelf());
}

TEST_F(MenuPanelScene, TouchesEndingInTheFrameAfterASwipeClosedThePanelDoNothingMore) {
    menu->PlayAnimation("BoosterPanel1");
    Touch({500, 250}, engine::TouchPhase::Moved);
    // 100 pixels to the right, twice the limit, so the release in the next frame closes the panel.
    Touch({600, 250}, engine::TouchPhase::Moved);
    // One frame: the swipe ends and closes the panel, a second finger moves and ends with it.
    const engine::TouchPhase phases[] = {engine::TouchPhase::Ended, engine::TouchPhase::Moved, engine::TouchPhase::Moved,
                                         engine::TouchPhase::Ended};
    const engine::Vector2 positions[] = {{600, 250}, {100, 100}, {900, 100}, {900, 100}};
    // All four touches are queued before the frame runs. The later ones go 800 pixels to the
    // right, which would count as a swipe of its own, but by then there is no open panel to act on
    // and nothing may be toggled back open.
    for (int i = 0; i < 4; ++i) {
        engine::Touch touch;
        touch.fingerId = i == 0 ? 0 : i;
        touch.phase = phases[i];
        touch.position = positions[i];
        engine::Input::InjectTouch(touch);
    }
    RunFrames(1);
    EXPECT_FALSE(menu->IsPanelShowNow("BoosterPanel1"));
    EXPECT_EQ(menu->CurrentPanel, nullptr);
    // Positions recorded after the closing have to be dropped too, or they would count towards the
    // next swipe.
    EXPECT_TRUE(menu->touchPositions.empty());
}

} // namespace
} // namespace zv::test
