/*
 * Drives the chat panel of the loaded menu scene through opening, closing, tab choices and swipes,
 * and checks the flags, panes and animator state it ends in. The fixture loads the scene and
 * fetches the panel; the tests then call the panel directly or swipe over it, and let game time
 * run between the steps. That time matters: a press half a second after opening is ignored, and
 * the first tab is chosen only 0.7 to 0.9 seconds after opening. Saved preferences, notification
 * counters and the account's versions steer the panel, so tests set them before the step that
 * reads them.
 */
#include "chat/ChatPanelController.h"

#include <gtest/gtest.h>

#include "../menu/MenuPanelScene.h"
#include "chat/NotificationController.h"
#include "chat/RequestController.h"
#include "community/BrigadeBattlesController.h"
#include "community/ClanManager.h"
#include "community/UserListController.h"
#include "core/AppConstant.h"
#include "engine/presentation/Graphic.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "profile/UserAccount.h"

namespace zv::test {
namespace {

// The chat panel of the real menu scene (screen 1000 x 500: a swipe must go over 25 pixels).
class ChatPanelControllerTest : public MenuPanelScene {
protected:
    void SetUp() override {
        MenuPanelScene::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so the failure has to
        // be looked up here before the panel is fetched from a scene that may not be there.
        if (HasFatalFailure()) return;
        chat = ChatPanelController::Instatce();
        ASSERT_NE(chat, nullptr);
        RunFor(1.0);
    }
    // Opened and past its first tab choice.
    void Open() {
        // PlayAnimation toggles, so Open must be called on a closed panel; an open one would be
        // closed and the check below would fail. The full second covers the late tab choice, which
        // could otherwise replace a tab the test picks itself.
        chat->PlayAnimation();
        RunFor(1.0);
        ASSERT_TRUE(chat->ShowNow());
    }
    // "ChatPanelAnim" is the state of an opened panel, "ChatPanelAnim 0" that of a closed one.
    std::string PanelState() const { return chat->GetComponent<engine::Animator>()->CurrentStateName(); }
    static bool Shown(const engine::Ref<engine::SceneObject>& pane) { return pane->ActiveSelf(); }

    ChatPanelController* chat = nullptr;
};

TEST_F(ChatPanelControllerTest, OpeningAndClosingAreGuardedAndMoveTheSideBars) {
    chat->PlayAnimation();
    EXPECT_TRUE(chat->ShowNow());
    EXPECT_EQ(PanelState(), "ChatPanelAnim");
    RunFrames(1);
    // The first character is cut off, so only the rest is compared: dashes while the panel is
    // open, letters again half a second after it closes.
    EXPECT_EQ(Bars().substr(1), "---");
    RunFor(0.5);
    // About 0.5 s after the opening press this one must do nothing. The next comes at about 0.9 s,
    // when the panel takes presses again, and closes it.
    chat->PlayAnimation();
    EXPECT_TRUE(chat->ShowNow());
    RunFor(0.4);
    EXPECT_EQ(chat->ActualChatType, ActualChatPanel::Public);
    chat->PlayAnimation();
    EXPECT_FALSE(chat->ShowNow());
    EXPECT_EQ(PanelState(), "ChatPanelAnim 0");
    RunFor(0.5);
    EXPECT_EQ(Bars().substr(1), "BRL");
}

TEST_F(ChatPanelControllerTest, TheFirstOpeningChoosesTheFirstTabTheServerLeftOn) {
    struct Case {
        int publicOn;
        int privateOn;
        ActualChatPanel tab;
    };
    for (const Case c : {Case{1, 1, ActualChatPanel::Public}, Case{0, 1, ActualChatPanel::Private},
                         Case{0, 0, ActualChatPanel::Platoon}}) {
        SCOPED_TRACE(c.publicOn * 10 + c.privateOn);
        ChatPanelController& fresh = *chat;
        platform::Preferences::SetInt("publicchatbut", c.publicOn);
        platform::Preferences::SetInt("privatechatbut", c.privateOn);
        // One panel serves all three passes, so the marks left by an earlier opening are cleared
        // by hand to make each pass a first opening again.
        fresh.firstShow = true;
        fresh.tab_set = false;
        fresh.publicChatDisabled = fresh.privateChatDisabled = false;
        // Read before the panel opens, because in the last case the platoon tab takes over this
        // place.
        const float publicX = fresh.PublicTab->GetTransform().LocalPosition().x;
        fresh.ShowPanel();
        RunFor(0.7);
        // The panel opens on the public tab and makes its choice between 0.7 and 0.9 s; the checks
        // before and after close in on that moment from both sides.
        EXPECT_EQ(fresh.ActualChatType, ActualChatPanel::Public);
        RunFor(0.2);
        EXPECT_EQ(fresh.ActualChatType, c.tab);
        EXPECT_TRUE(fresh.ControllerOf(c.tab)->Pane->ActiveSelf());
        if (c.tab == ActualChatPanel::Platoon) {
            // At the left edge of where the public tab was (both tabs are as wide).
            EXPECT_FLOAT_EQ(fresh.platoonTab->GetTransform().LocalPosition().x, publicX);
        }
        fresh.HidePanel();
        // The next pass expects to start on the public tab and measures publicX anew, so both are
        // put back. The second that follows lets the closing finish before the panel is opened
        // again.
        fresh.ActualChatType = ActualChatPanel::Public;
        fresh.PublicTab->GetTransform().SetLocalPosition({publicX, 300, 0});
        RunFor(1.0);
    }
}

TEST_F(ChatPanelControllerTest, ShowPanelOnAnOpenPanelRerunsOnlyItsFirstSteps) {
    Open();
    chat->OnClickPrivateChat();
    chat->SetPrivateAsActual();
    platform::Preferences::SetInt("clanafterbattles", 1);
    // The lock is switched off by hand, so finding it on afterwards proves that ShowPanel ran its
    // first steps again. The tab is still the private one after a second, which is longer than the
    // late tab choice takes.
    ClanManager::Instance()->LockCreateClan->SetActive(false);
    chat->ShowPanel();
    RunFor(1.0);
    EXPECT_EQ(chat->ActualChatType, ActualChatPanel::Private);
    EXPECT_EQ(PanelState(), "ChatPanelAnim");
    EXPECT_TRUE(ClanManager::Instance()->LockCreateClan->ActiveSelf());
}

TEST_F(ChatPanelControllerTest, TheInboxOpensFirstWhenItHasNewNotices) {
    // The notices must be there before the press: no frame runs before the checks, so the inbox is
    // chosen inside PlayAnimation itself. Opening it also takes the counter from 2 to 0.
    NotificationController::Instance()->NewNotificationCount = 2;
    chat->PlayAnimation();
    EXPECT_EQ(chat->ActualChatType, ActualChatPanel::Notification);
    EXPECT_EQ(chat->ActualListType, ListType::None);
    EXPECT_EQ(NotificationController::Instance()->NewNotificationCount, 0);
    EXPECT_TRUE(Shown(chat->NotificationPane));
    EXPECT_FALSE(Shown(chat->PublicPane));
}

TEST_F(ChatPanelControllerTest, ATabColoursItsButtonAndShowsOnlyItsPane) {
    Open();
    chat->OnClickPrivateChat();
    for (ActualChatPanel tab : {ActualChatPanel::Public, ActualChatPanel::Private, ActualChatPanel::Platoon,
                                ActualChatPanel::Notification, ActualChatPanel::BrigadeBattle}) {
        UserListController& area = *chat->ControllerOf(tab);
        const bool active = tab == ActualChatPanel::Private;
        EXPECT_EQ(area.Pane->ActiveSelf(), active) << static_cast<int>(tab);
        // The label is the first child of the tab's button, and its colour is the only mark of the
        // active tab checked on the button.
        auto* label = area.Tab->GetTransform().GetChild(0)->GetGameObject().GetComponent<engine::Text>();
        EXPECT_EQ(label->color, active ? chat->ActiveTextColor : chat->DeactivateTextColor) << static_cast<int>(tab);
    }
}

TEST_F(ChatPanelControllerTest, AnActualPaneIsTheOnlyOneShownAndStandsInFront) {
    Open();
    chat->SetActualPane(chat->PlatoonPane.Get());
    for (const engine::Ref<engine::SceneObject>* pane : {&chat->PublicPane, &chat->PrivatePane, &chat->ClanPane,
                                                         &chat->BrigadeBattlePane, &chat->NotificationPane})
        EXPECT_FALSE(Shown(*pane));
    ASSERT_TRUE(Shown(chat->PlatoonPane));
    engine::Transform& t = chat->PlatoonPane->GetTransform();
    // In front means last among the parent's children.
    EXPECT_EQ(t.Parent()->GetChild(t.Parent()->ChildCount() - 1), &t);
}

TEST_F(ChatPanelControllerTest, TheFirstListsAreThePublicTabWithTheFriendList) {
    // Starts from a tab the call has to change; from Public the first check would pass even if
    // nothing happened.
    chat->ActualChatType = ActualChatPanel::Clan;
    chat->firstShow = true;
    chat->SetListsFirst();
    EXPECT_EQ(chat->ActualChatType, ActualChatPanel::Public);
    EXPECT_EQ(chat->ActualListType, ListType::FriendList);
    EXPECT_FALSE(chat->firstShow);
}

TEST_F(ChatPanelControllerTest, TheUnreadIndicatorsPlayAFifthOfASecondAfterTheEmitterStarts) {
    RequestController* requests = RequestController::Instance();
    ASSERT_NE(requests, nullptr);
    chat->ActualChatType = ActualChatPanel::Public;
    NotificationController::Instance()->NewPrivateNotification = 1;
    NotificationController::Instance()->NewPlatoonNotification = 0;
    // Starts from a silent indicator, so the one seen later must come from PlayInterEmitter. The
    // looks at 0.1 and 0.25 s enclose the delay of 0.2 s.
    requests->StopPrivateIndicator();
    chat->PlayInterEmitter();
    RunFor(0.1);
    EXPECT_FALSE(requests->PrivateIndicatorIsPlaying);
    RunFor(0.15);
    EXPECT_TRUE(requests->PrivateIndicatorIsPlaying);
    EXPECT_FALSE(requests->PlatoonIndicatorIsPlaying);
}

TEST_F(ChatPanelControllerTest, TheClanTabsOpenOnlyForAClientTheServerKnowsAsCurrent) {
    struct Case {
        int lastVersion;
        bool sameNet;
        const char* window;
    };
    // The network version counts only when lastVersion is 233: a different one brings up the
    // window there, while 232 opens the clan tab even so. A lastVersion of 234 is refused although
    // the network matches. An empty window text marks the cases that open the tab.
    for (const Case c : {Case{234, true, "out of date"}, Case{233, false, "other network"}, Case{233, true, ""},
                         Case{232, false, ""}}) {
        SCOPED_TRACE(c.lastVersion);
        UserAccount::Instance().lastVersion = c.lastVersion;
        UserAccount::Instance().lastNetVersion = c.sameNet ? std::stoi(AppConstant::VersionNetWW2) : 1;
        chat->ActualChatType = ActualChatPanel::Public;
        chat->OnClickClanChat();
        EXPECT_EQ(chat->ActualChatType, std::string(c.window).empty() ? ActualChatPanel::Clan : ActualChatPanel::Public);
        WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage();
        const bool up = window && menu->WindowSystemMEssageShown;
        EXPECT_EQ(up, !std::string(c.window).empty());
        // Hidden before the next case, which may expect no window and would otherwise still find
        // this one up.
        if (up) window->HideThis();
        RunFrames(1);
    }
}

TEST_F(ChatPanelControllerTest, ADownwardOrRightwardSwipeCloses) {
    struct Case {
        float dx, dy;
        bool inChatRect;
        bool closes;
    };
    // Screen y grows upwards: a finger going down lowers y.
    for (const Case c : {Case{0, -40, false, true}, Case{0, 40, false, false}, Case{0, -20, false, false},
                         Case{80, -30, false, true}, Case{-80, -30, false, false}, Case{80, -10, false, false},
                         Case{0, -40, true, false}}) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        if (!chat->ShowNow()) Open();
        chat->SetRectInChat(c.inChatRect);
        // Clear of the messages, over which a finger scrolls them instead.
        SwipeBy(c.dx, c.dy, {100, 100});
        EXPECT_EQ(chat->ShowNow(), !c.closes);
        chat->SetRectInChat(false);
        // Lets a closing panel come to rest, so that the press in the next Open is not ignored.
        RunFor(1.0);
    }
    // A finger that goes down over the messages, in the panel's middle, scrolls them.
    if (!chat->ShowNow()) Open();
    // The flag was put back to false above, so here the place of the touch keeps the panel open,
    // not a value set by the test.
    SwipeBy(0, -40);
    EXPECT_TRUE(chat->ShowNow());
}

TEST_F(ChatPanelControllerTest, ClosingWithTheWarWindowOpenClosesOnlyTheWindow) {
    Open();
    chat->BattleWindowShowed = true;
    RunFor(1.0);
    // The war window uses up this press: its flag is cleared and the panel stays open. Only the
    // second press, a second later, closes the panel.
    chat->PlayAnimation();
    EXPECT_TRUE(chat->ShowNow());
    EXPECT_FALSE(chat->BattleWindowShowed);
    RunFor(1.0);
    chat->PlayAnimation();
    EXPECT_FALSE(chat->ShowNow());
}

} // namespace
} // namespace zv::test
