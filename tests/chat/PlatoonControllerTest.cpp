/*
 * Drives the platoon state by calling the controller directly and checks what follows on the READY
 * indicator, the Play button, the chat lines and the static TeamPlay values. The fixture puts the
 * player Rex in a platoon with Mate, and the tests set the remaining flags themselves. Ready
 * states go in through SetPlatoonReady, where the nick decides whose state is meant. Platoon chat
 * goes in through AddMessage and is read back from the controller, the unread counter and the
 * blinking indicator.
 */
#include <gtest/gtest.h>

#include "../support/ChatPanelRig.h"
#include "../support/EngineTest.h"
#include "chat/ChatManager.h"
#include "chat/NotificationController.h"
#include "chat/PlatoonController.h"
#include "chat/StaticIdentifiers.h"
#include "community/UserRelations.h"
#include "content/PlatoonRequestContent.h"
#include "engine/SceneObject.h"
#include "netmatch/TeamPlay.h"
#include "platform/Preferences.h"

namespace zv::test {
namespace {

// The menu's "Manager" with the platoon's Play button and READY indicator, and the chat panel,
// without any connection: the platoon state alone.
class PlatoonControllerTest : public EngineTest {
protected:
    // The base set-up runs first because the objects are created in its engine. The platoon fields
    // are written after the first frame, so nothing that runs in that frame can overwrite them.
    void SetUp() override {
        EngineTest::SetUp();
        platform::Preferences::SetString("pnkn", "Rex");
        engine::SceneObject& manager = engine().CreateObject(PlatoonController::ObjectName);
        chat = &manager.AddComponent<ChatManager>();
        inbox = &manager.AddComponent<NotificationController>();
        relations = &manager.AddComponent<UserRelations>();
        content::AddPlatoonController(manager);
        platoon = manager.GetComponent<PlatoonController>();
        rig.Build();
        RunFrames(1, 0.0f);
        platoon->PlatoonFriendName = "Mate";
        platoon->IsInPlatoon = true;
    }
    // Reads the state from the indicator itself, so a test sees what was displayed and not merely
    // the flags behind it.
    int Indicator() const { return platoon->ReadyIndicator->GetInteger(PlatoonController::STATE_NAME); }
    bool PlayShown() const { return platoon->btnPlay->ActiveSelf(); }
    // The line break belongs to the expected text, since the tests compare the panel's whole
    // content and not a part of it.
    static std::string Line(const std::string& text, const std::string& colour) {
        return "<color=" + colour + ">" + text + "</color>\n";
    }

    ChatPanelRig rig;
    ChatManager* chat = nullptr;
    NotificationController* inbox = nullptr;
    UserRelations* relations = nullptr;
    PlatoonController* platoon = nullptr;
};

TEST_F(PlatoonControllerTest, ReadyStatesDecideTheIndicatorThePlayButtonAndTheLines) {
    EXPECT_FALSE(PlayShown());
    EXPECT_TRUE(platoon->CanChangeState);
    struct Case {
        const char* what;
        bool master;
        bool mine;
        bool partners;
        int indicator;
        bool play;
        // Everything the panel must hold after the player's own state is set; empty means that no
        // line may appear.
        std::string messages;
    };
    // The two middle rows differ only in who leads: indicator and line are the same, but the Play
    // button shows for the master alone. In the last row the partner is ready and the player is
    // not, which gives PLAY and no line.
    const std::vector<Case> cases = {
        {"only the player", true, true, false, PlatoonController::READY, false,
         Line("waiting for player Mate to tap READY button", "#ff8000")},
        {"both, leading", true, true, true, PlatoonController::READY, true, Line("your platoon is ready to start", "#00ff00")},
        {"both, following", false, true, true, PlatoonController::READY, false,
         Line("your platoon is ready to start", "#00ff00")},
        {"player not ready", true, false, true, PlatoonController::PLAY, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platoon->IsMaster = c.master;
        // Clears what the previous row left behind, so that each row starts with neither side
        // ready.
        platoon->IsReady = platoon->FriendIsReady = false;
        platoon->SetPlatoonReady("Mate", c.partners ? StaticIdentifiers::I_AM_READY : StaticIdentifiers::I_AM_NOT_READY);
        // The partner's state may have written lines of its own; dropping them leaves only those
        // caused by the player's call below.
        rig.ClearMessages();
        platoon->SetPlatoonReady("Rex", c.mine ? StaticIdentifiers::I_AM_READY : StaticIdentifiers::I_AM_NOT_READY);
        EXPECT_EQ(Indicator(), c.indicator);
        EXPECT_EQ(PlayShown(), c.play);
        EXPECT_EQ(rig.Messages(), c.messages);
        // The player's call came last, so this also shows that it left the partner's flag alone.
        EXPECT_EQ(platoon->FriendIsReady, c.partners);
    }
    // A state for a third nick changes no flag but still re-evaluates the button.
    platoon->IsMaster = true;
    platoon->IsReady = platoon->FriendIsReady = true;
    // Hidden by hand while both flags are set, so the button can only be showing again because the
    // call for Eve turned it on.
    platoon->btnPlay->SetActive(false);
    platoon->SetPlatoonReady("Eve", StaticIdentifiers::I_AM_NOT_READY);
    EXPECT_TRUE(platoon->FriendIsReady);
    EXPECT_TRUE(PlayShown());
}

TEST_F(PlatoonControllerTest, ResettingClearsThePlatoonAndTheTeamPlay) {
    // Every value is moved away from what the reset should leave, or a field that the reset forgot
    // would pass unnoticed. CanChangeState therefore starts false, as its reset value is true.
    platoon->IsMaster = platoon->IsReady = platoon->FriendIsReady = platoon->CanAlreadyJoin = true;
    platoon->CanChangeState = false;
    platoon->btnPlay->SetActive(true);
    platoon->AddMessage(ChatMessage("Mate", "hi"));
    chat->PlatoonPlayPressed = chat->isSendingPrivateRoomName = chat->getingRoomForTeamPlay = true;
    // These TeamPlay functions store the value when given an argument and return it when called
    // without one.
    TeamPlay::IsOpenTeamPlay(true);
    TeamPlay::TeamFriend("Mate");
    TeamPlay::IsTeamPlayMaster(true);
    TeamPlay::TeamMatchMaking(3);
    TeamPlay::TeamPlayId(12);
    TeamPlay::BackFromTeamGame(true);

    platoon->ResetPlatoonInfo();
    EXPECT_EQ(Indicator(), PlatoonController::NOTREADY);
    EXPECT_TRUE(platoon->Messages.empty());
    EXPECT_TRUE(platoon->CanChangeState);
    EXPECT_FALSE(platoon->IsInPlatoon || platoon->IsMaster || platoon->IsReady || platoon->FriendIsReady ||
                 platoon->CanAlreadyJoin);
    EXPECT_EQ(platoon->PlatoonFriendName, "");
    EXPECT_FALSE(PlayShown());
    EXPECT_FALSE(chat->PlatoonPlayPressed || chat->isSendingPrivateRoomName || chat->getingRoomForTeamPlay);
    EXPECT_FALSE(TeamPlay::IsOpenTeamPlay());
    EXPECT_EQ(TeamPlay::TeamFriend(), "");
    EXPECT_FALSE(TeamPlay::IsTeamPlayMaster());
    // The two numbers have different empty values: 3 goes back to -1 here, while the id 12 goes
    // back to 0.
    EXPECT_EQ(TeamPlay::TeamMatchMaking(), -1);
    EXPECT_EQ(TeamPlay::TeamPlayId(), 0);
    EXPECT_FALSE(TeamPlay::BackFromTeamGame());
    EXPECT_TRUE(log->ContainsSubstring("NOT READY"));
}

TEST_F(PlatoonControllerTest, PlatoonLinesCountUnreadShowNewestFirstAndHideBlacklistedSenders) {
    rig.panel->ShowNow(false);
    // With the panel hidden the line counts as unread, taking the counter from 0 to 1, and starts
    // the indicator.
    platoon->AddMessage(ChatMessage("Mate", "first"));
    EXPECT_EQ(inbox->NewPlatoonNotification, 1);
    EXPECT_TRUE(rig.Requests()->PlatoonIndicatorIsPlaying);

    rig.panel->ShowNow(true);
    rig.panel->ActualChatType = ActualChatPanel::Platoon;
    // The first line left the indicator playing; without this stop the last check could not tell
    // whether the later lines started it.
    rig.Requests()->StopPlatoonIndicator();
    relations->AddToBlacklist("Eve");
    platoon->AddMessage(ChatMessage("Eve", "spam"));
    platoon->AddMessage(ChatMessage("Rex", "second"));
    // Lines arriving while the platoon tab is open are not counted, and opening the panel did not
    // clear the earlier one.
    EXPECT_EQ(inbox->NewPlatoonNotification, 1);
    // Eve's line is still stored. The blacklist is applied when the text is put together, so
    // GetMessages returns only two of the three lines.
    EXPECT_EQ(platoon->Messages.size(), 3u);
    EXPECT_EQ(platoon->GetMessages(), ChatMessage("Rex", "second").GetMessage() + ChatMessage("Mate", "first").GetMessage());
    EXPECT_FALSE(rig.Requests()->PlatoonIndicatorIsPlaying);
}

} // namespace
} // namespace zv::test
