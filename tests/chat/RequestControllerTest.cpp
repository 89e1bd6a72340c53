/*
 * Checks the requests that chat clients exchange: private chat, platoon invitations, ready states
 * and stored messages. Signals travel between clients in the presence room, while message texts
 * are stored at the backend; a signal then acts as a doorbell that makes the receiver fetch the
 * text. Most tests set the platoon or conversation state, let a peer send a signal, and compare
 * the shown lines, the state and what the peers heard. Many repeat the signal from Eve, who is not
 * the partner, to show that the sender decides whether an answer counts.
 */
#include <gtest/gtest.h>

#include "ChatRoomFixture.h"
#include "chat/PrivateUserCollection.h"
#include "chat/StaticIdentifiers.h"
#include "community/UserMessages.h"
#include "netmatch/TeamPlay.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

using V = std::vector<std::string>;

// The game ("Rex") with its platoon partner "Mate" and an intruder "Eve" in the presence room,
// the local chat backend behind all three.
class RequestControllerTest : public ChatRoomTest, public OnBothBackends {
protected:
    void SetUp() override {
        ChatRoomTest::SetUp();
        backend.ServeChat();
        Meet({"Mate", "Eve"});
    }
    // Builds a chat line exactly as it is displayed, with its colour tags and closing line break.
    static std::string Line(const std::string& text, const std::string& colour = "#ff8000") {
        return "<color=" + colour + ">" + text + "</color>\n";
    }
    // Matches the complete line in the default colour. A longer line that merely contains the
    // text, or the same text in another colour, does not count.
    bool Shows(const std::string& text) const { return rig.Messages().find(Line(text)) != std::string::npos; }
    std::string Url() const { return backend.BaseUrl() + "game1.3/"; }
    PrivateUserCollection& Conversations() { return *PrivateUserCollection::Instance(); }
    // The peer stores an inbox notice for the game, then rings its doorbell once it is stored.
    void StoreAndRing(ChatPeer& peer, const std::string& code, const std::string& text, const std::string& signal,
                      const std::string& ring) {
        // The signal only triggers a fetch, so the notice has to be stored before it is sent;
        // otherwise the fetch could come back with nothing.
        auto stored = peer.Store(Url(), "PostUserMessage.php", {{"nickto", "Rex"}, {"msgId", code}, {"msg", text}});
        ASSERT_TRUE(Await([&] { return stored->IsDone(); }));
        FromPeer(peer, [&](ChatPeer& p) { p.Send(signal, ring, "Rex"); });
        Settle();
    }
    // Sets the end state of an accepted invitation directly, for tests that are not about the
    // handshake.
    void InPlatoonWithMate(bool master) {
        platoon->PlatoonFriendName = "Mate";
        platoon->IsInPlatoon = true;
        platoon->IsMaster = master;
    }
    int IndicatorState(const engine::Ref<engine::Animator>& indicator) const {
        return indicator->GetInteger(RequestController::STATE_NAME);
    }
};

TEST_P(RequestControllerTest, OutgoingRequestsRingTheTargetWithTheirTexts) {
    // SetReady and SetNotReady take no target and go to the platoon partner, so the name has to be
    // set. The team friend "Ada" is what the check answer reports in its last field.
    platoon->PlatoonFriendName = "Mate";
    TeamPlay::TeamFriend("Ada");
    // Entries in heard read signal>receiver:payload. Private requests join the names with **%**,
    // platoon signals with *%&%*, and a private line uses *#%#*. The sender comes first, so
    // "Rex**%**Mate" is a request from Rex to Mate.
    struct Case {
        const char* what;
        std::function<void(RequestController&)> send;
        V heard;
    };
    const std::vector<Case> cases = {
        {"private request", [](RequestController& r) { r.SendPrivateRequest("Mate"); }, {"SendPrivateRequest>Mate:Rex**%**Mate"}},
        {"private accept", [](RequestController& r) { r.AcceptPrivateRequest("Mate"); }, {"IamActualInPrivateChat>Mate:Rex**%**Mate"}},
        {"private deny", [](RequestController& r) { r.SendPrivateDenied("Mate"); }, {"SendPrivateDenied>Mate:Rex**%**Mate"}},
        {"private leave", [](RequestController& r) { r.LeftFromPrivateChat("Mate"); }, {"IDisconnectFromPrivateChat>Mate:Rex**%**Mate"}},
        {"platoon invitation", [](RequestController& r) { r.SendPlatoonRequest("Mate"); },
         {"SendPlatoonInvite>Mate:Rex*%&%*Mate*%&%*2018090301"}},
        {"platoon deny", [](RequestController& r) { r.SendPlatoonDenied("Mate"); }, {"SendPlatoonDenied>Mate:Rex*%&%*Mate"}},
        {"platoon leave", [](RequestController& r) { r.LeftFromPlatoonChat("Mate"); }, {"IDisconnectFromPlatoonChat>Mate:Rex*%&%*Mate"}},
        {"ready", [](RequestController& r) { r.SetReady(); }, {"SendReadyInfo>Mate:Rex*%&%*Mate*%&%*Ready"}},
        {"not ready", [](RequestController& r) { r.SetNotReady(); }, {"SendReadyInfo>Mate:Rex*%&%*Mate*%&%*Not ready"}},
        {"busy", [](RequestController& r) { r.SendIAmInPlatoon("Eve"); }, {"IBusyForPlatoonRequest>Eve:Rex*%&%*Eve"}},
        {"waiting", [](RequestController& r) { r.SendIWaitingForPlatoonAccept("Eve"); }, {"IHavePlatoonRequest>Eve:Rex*%&%*Eve"}},
        {"version", [](RequestController& r) { r.SetNonCorrectVersion("Eve"); }, {"SetNonCorrectVersion>Eve:Rex*%&%*Eve"}},
        {"check", [](RequestController& r) { r.SendCheckPlatoon("Mate"); }, {"CheckPlatoon>Mate:Rex*%&%*Mate"}},
        {"check answer", [](RequestController& r) { r.SendMyCheckPlatoon("Mate"); }, {"MyCheckPlatoon>Mate:Rex*%&%*Mate*%&%*Ada"}},
        {"private line", [](RequestController& r) { r.SendPrivateMessage("Mate", "hi"); }, {"SendPrivateMessage>Mate:Rex*#%#*Mate*#%#*hi"}},
        {"leaving the game", [](RequestController& r) { r.SendILeftFromApp(); }, {"SendILeftFromApp>Mate:Rex", "SendILeftFromApp>Eve:Rex"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.send(*requests);
        // The whole list is compared, so a signal sent to an extra receiver fails the case too.
        // Only leaving the game reaches both peers.
        EXPECT_EQ(Heard(), c.heard);
    }
    // A chat ban holds the requests back, and so does a disabled private chat.
    platform::Preferences::SetInt(UserSettings::CanUseChat, 0);
    requests->SendPrivateRequest("Mate");
    requests->SendPlatoonRequest("Mate");
    requests->SetReady();
    EXPECT_EQ(Heard(), V{});
    // Chat is allowed again before the next check, so that the disabled private chat is the only
    // thing left that can hold the request back.
    platform::Preferences::SetInt(UserSettings::CanUseChat, 1);
    panel->privateChatDisabled = true;
    requests->SendPrivateRequest("Mate");
    EXPECT_EQ(Heard(), V{});
}

TEST_P(RequestControllerTest, AStoredPrivateInvitationOpensAWaitingConversationAndARepeatIsAnsweredAtOnce) {
    StoreAndRing(Peer("Mate"), "3", "User Mate invited you to private chat", "SendPrivateRequest", "Mate**%**Rex");
    auto fetched = backend.Requests("GetCustomUserMessage.php");
    // One doorbell causes one fetch, which asks for the notice by sender and by type; 3 is the
    // type the private invitation was stored under.
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0].Field("fromnick"), "Mate");
    EXPECT_EQ(fetched[0].Field("messagetype"), "3");
    EXPECT_TRUE(Shows("player Mate invited you to private chat"));
    ASSERT_TRUE(Conversations().UserExist("Mate"));
    // The conversation exists but waits for the user's decision. Nothing is sent back to Mate on
    // its own, as the empty Heard below confirms.
    EXPECT_FALSE(Conversations().IsAccepted("Mate"));
    EXPECT_EQ(IndicatorState(requests->PrivateIndicator), RequestController::PLAY);
    EXPECT_EQ(inbox->NewPrivateNotification, 1);
    EXPECT_EQ(Heard(), V{});

    // Once accepted, the partner's repeated request is answered without a line.
    Conversations().SetAccepted("Mate");
    rig.ClearMessages();
    FromPeer(Peer("Mate"), [](ChatPeer& p) { p.Send("SendPrivateRequest", "Mate**%**Rex", "Rex"); });
    Settle();
    EXPECT_EQ(Heard(), V{"IamActualInPrivateChat>Mate:Rex**%**Mate"});
    EXPECT_EQ(rig.Messages(), "");

    // A blacklisted sender's request opens nothing.
    relations->AddToBlacklist("Eve");
    // Both the notice and the doorbell are real here, so only the blacklist can explain why no
    // conversation opens.
    StoreAndRing(Peer("Eve"), "3", "User Eve invited you to private chat", "SendPrivateRequest", "Eve**%**Rex");
    EXPECT_FALSE(Conversations().UserExist("Eve"));
    EXPECT_FALSE(Shows("player Eve invited you to private chat"));
}

TEST_P(RequestControllerTest, PrivateAnswersCountOnlyFromThePartnerOfTheConversation) {
    // Gives Rex an open conversation with Mate that is not accepted yet, the state in which an
    // answer from Mate is awaited.
    Conversations().AddUserMessage(UserMessages("Mate", 50, true, false));
    panel->ActualChatType = ActualChatPanel::Private;
    ShowList(ListType::PrivateList, {"Mate"});

    // The intruder answers for a conversation it is not part of, under its own stamped name.
    for (const char* signal : {"IamActualInPrivateChat", "SendPrivateDenied", "IDisconnectFromPrivateChat"}) {
        SCOPED_TRACE(signal);
        log->Clear();
        FromPeer(Peer("Eve"), [&](ChatPeer& p) { p.Send(signal, "Eve**%**Rex", "Rex"); });
        EXPECT_TRUE(log->ContainsSubstring("from 'Eve' dropped")) << signal;
        EXPECT_EQ(rig.Messages(), "");
    }
    // The three dropped signals must leave Mate's conversation untouched, neither accepted nor
    // ended.
    EXPECT_FALSE(Conversations().IsAccepted("Mate"));
    EXPECT_FALSE(Conversations().IsLeft("Mate"));

    FromPeer(Peer("Mate"), [](ChatPeer& p) { p.Send("IamActualInPrivateChat", "Mate**%**Rex", "Rex"); });
    EXPECT_TRUE(Shows("player Mate accepted your request to private chat"));
    EXPECT_TRUE(Conversations().IsAccepted("Mate"));
    // Accepted once: a second acceptance is no longer awaited.
    rig.ClearMessages();
    FromPeer(Peer("Mate"), [](ChatPeer& p) { p.Send("IamActualInPrivateChat", "Mate**%**Rex", "Rex"); });
    EXPECT_EQ(rig.Messages(), "");

    // A blacklisted partner's denial is ignored; otherwise the partner's leave ends the chat.
    relations->AddToBlacklist("Mate");
    FromPeer(Peer("Mate"), [](ChatPeer& p) { p.Send("SendPrivateDenied", "Mate**%**Rex", "Rex"); });
    EXPECT_FALSE(Conversations().IsLeft("Mate"));
    // Off the blacklist again, so that the leave signal that follows is heard.
    relations->RemoveFromBlacklist("Mate");
    FromPeer(Peer("Mate"), [](ChatPeer& p) { p.Send("IDisconnectFromPrivateChat", "Mate**%**Rex", "Rex"); });
    EXPECT_TRUE(Shows("player Mate has left this private chat"));
    EXPECT_TRUE(Conversations().IsLeft("Mate"));
    // A denial still shows its line after the partner has left the conversation.
    FromPeer(Peer("Mate"), [](ChatPeer& p) { p.Send("SendPrivateDenied", "Mate**%**Rex", "Rex"); });
    EXPECT_TRUE(Shows("denied"));
}

TEST_P(RequestControllerTest, AStoredPrivateLineReachesItsConversationOrCountsUnread) {
    // The text goes to the backend, and the doorbell that follows carries only "x" in its text
    // field. Finding "see you" in the conversation shows that the text came from the fetch.
    auto stored = Peer("Mate").Store(Url(), "AddPrivateChat.php", {{"tonick", "Rex"}, {"text", "see you"}});
    ASSERT_TRUE(Await([&] { return stored->IsDone(); }));
    FromPeer(Peer("Mate"), [](ChatPeer& p) { p.Send("SendPrivateMessage", "Mate*#%#*Rex*#%#*x", "Rex"); });
    Settle();
    // A first line from a new sender opens the conversation as a request, while the panel is closed.
    ASSERT_TRUE(Conversations().UserExist("Mate"));
    EXPECT_NE(Conversations().GetMessages("Mate").find("see you"), std::string::npos);
    // A first line from a new sender raises the counter by 2, whereas a bare invitation raises it
    // by 1.
    EXPECT_EQ(inbox->NewPrivateNotification, 2);
    EXPECT_TRUE(Shows("player Mate invited you to private chat"));
}

// How an invitation is answered depends on the platoon the game is in.
TEST_P(RequestControllerTest, APlatoonInvitationIsAnsweredByThePlatoonState) {
    // Each case sets the partner name, the platoon flag and the version sent with the invitation.
    // A different version is refused, a running platoon answers busy, and a partner name without a
    // platoon means that an invitation is still pending. Only the free state sends no automatic
    // answer.
    struct Case {
        const char* what;
        std::string partner;
        bool inPlatoon;
        const char* version;
        V heard;
    };
    const std::vector<Case> cases = {
        {"other version", "", false, "2017010101", {"SetNonCorrectVersion>Eve:Rex*%&%*Eve"}},
        {"in a platoon", "Mate", true, "2018090301", {"IBusyForPlatoonRequest>Eve:Rex*%&%*Eve"}},
        {"partner pending", "Mate", false, "2018090301", {"IHavePlatoonRequest>Eve:Rex*%&%*Eve"}},
        {"free", "", false, "2018090301", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so both fields are set anew; the last case would otherwise
        // start with the partner of the one before.
        platoon->PlatoonFriendName = c.partner;
        platoon->IsInPlatoon = c.inPlatoon;
        rig.ClearMessages();
        StoreAndRing(Peer("Eve"), "4", std::string("User Eve invited you to platoon chat*%&%*") + c.version,
                     "SendPlatoonInvite", std::string("Eve*%&%*Rex*%&%*") + c.version);
        EXPECT_EQ(Heard(), c.heard);
        // An empty heard list also marks the case in which the invitation is let through: the line
        // appears and Eve becomes the partner. In the other cases the previous partner name must
        // survive.
        EXPECT_EQ(Shows("player Eve invited you to platoon"), c.heard.empty());
        EXPECT_EQ(platoon->PlatoonFriendName, c.heard.empty() ? "Eve" : c.partner);
    }
    EXPECT_EQ(backend.Requests("GetCustomUserMessage.php").back().Field("messagetype"), "4");
    // The free case runs last, so its invitation is the one that leaves the mark playing.
    EXPECT_EQ(IndicatorState(requests->PlatoonIndicator), RequestController::PLAY);
}

TEST_P(RequestControllerTest, ThePartnersAnswersEndTheInvitationWithTheirLines) {
    // Six different signals all end the invitation in the same way: partner name cleared, master
    // flag off, list emptied. Only the displayed line differs.
    struct Case {
        const char* signal;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"SetNonCorrectVersion", "player had different version or era"},
        {"IBusyForPlatoonRequest", "player Mate is already invited"},
        {"IHavePlatoonRequest", "player Mate joined another platoon"},
        {"NotAcceptPlatoon", "player Mate not accepted your request to platoon"},
        {"SendPlatoonDenied", "denied"},
        {"IDisconnectFromPlatoonChat", "player Mate has left this platoon"},
    };
    panel->ActualChatType = ActualChatPanel::Platoon;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        platoon->PlatoonFriendName = "Mate";
        platoon->IsMaster = true;
        // Mate's answer empties the list, so it has to be filled again for every signal.
        UserList& list = ShowList(ListType::PlatoonList, {"Mate"});
        rig.ClearMessages();
        // The intruder's answer changes nothing.
        FromPeer(Peer("Eve"), [&](ChatPeer& p) { p.Send(c.signal, "Eve*%&%*Rex", "Rex"); });
        // Eve's signal comes first, while there is still an invitation to lose. After Mate's
        // answer the fields would be empty and prove nothing.
        EXPECT_EQ(platoon->PlatoonFriendName, "Mate");
        EXPECT_EQ(list.GetUsers().size(), 1u);
        EXPECT_EQ(rig.Messages(), "");
        FromPeer(Peer("Mate"), [&](ChatPeer& p) { p.Send(c.signal, "Mate*%&%*Rex", "Rex"); });
        EXPECT_EQ(platoon->PlatoonFriendName, "");
        EXPECT_FALSE(platoon->IsMaster);
        EXPECT_TRUE(list.GetUsers().empty());
        EXPECT_TRUE(Shows(c.line)) << rig.Messages();
    }
    // A platoon denial counts even from a blacklisted partner.
    relations->AddToBlacklist("Mate");
    platoon->PlatoonFriendName = "Mate";
    ShowList(ListType::PlatoonList, {"Mate"});
    FromPeer(Peer("Mate"), [](ChatPeer& p) { p.Send("SendPlatoonDenied", "Mate*%&%*Rex", "Rex"); });
    EXPECT_EQ(platoon->PlatoonFriendName, "");
}

TEST_P(RequestControllerTest, AnAcceptanceCountsOnlyFromTheInviteeAndTheReadyStatesOnlyFromThePartner) {
    platoon->PlatoonFriendName = "Mate";
    platoon->IsMaster = true;
    panel->ActualChatType = ActualChatPanel::Platoon;
    ShowList(ListType::PlatoonList, {"Mate"});
    // Rex invited Mate, so an acceptance from Eve must not start a platoon, even though her signal
    // is well formed.
    FromPeer(Peer("Eve"), [](ChatPeer& p) { p.Send("IamActualInPlatoonChat", "Eve*%&%*Rex", "Rex"); });
    EXPECT_FALSE(platoon->IsInPlatoon);
    EXPECT_TRUE(log->ContainsSubstring("UserAcceptedPlatoonRequest from 'Eve' dropped"));

    FromPeer(Peer("Mate"), [](ChatPeer& p) { p.Send("IamActualInPlatoonChat", "Mate*%&%*Rex", "Rex"); });
    EXPECT_TRUE(platoon->IsInPlatoon);
    EXPECT_TRUE(Shows("player Mate accepted your request to platoon"));
    // The acceptance also starts the ready indicator, because both players now have to report
    // ready.
    EXPECT_EQ(platoon->ReadyIndicator->GetInteger(PlatoonController::STATE_NAME), PlatoonController::PLAY);

    FromPeer(Peer("Eve"), [](ChatPeer& p) { p.Send("SendReadyInfo", "Eve*%&%*Rex*%&%*Ready", "Rex"); });
    EXPECT_FALSE(Shows("player Eve is READY"));
    // "Not ready" is sent before "Ready", so both texts are seen and the state ends as ready for
    // the steps below.
    FromPeer(Peer("Mate"), [](ChatPeer& p) { p.Send("SendReadyInfo", "Mate*%&%*Rex*%&%*Not ready", "Rex"); });
    EXPECT_TRUE(Shows("player Mate is NOT READY"));
    FromPeer(Peer("Mate"), [](ChatPeer& p) { p.Send("SendReadyInfo", "Mate*%&%*Rex*%&%*Ready", "Rex"); });
    EXPECT_TRUE(Shows("player Mate is READY"));
    EXPECT_TRUE(platoon->FriendIsReady);
    // Mate is ready already; Rex's own ready state completes the pair. That brings up the start
    // line, shows the play button and makes Mate the target player.
    platoon->SetPlatoonReady("Rex", StaticIdentifiers::I_AM_READY);
    // The second half of the condition looks for the bare text, so the line is accepted in any
    // colour.
    EXPECT_TRUE(Shows("your platoon is ready to start") || rig.Messages().find("your platoon is ready to start") != std::string::npos);
    EXPECT_TRUE(platoon->btnPlay->ActiveSelf());
    ASSERT_TRUE(platoon->TargetPlayer.has_value());
    EXPECT_EQ(platoon->TargetPlayer->name, "Mate");
}

TEST_P(RequestControllerTest, AcceptingShowsTheLineAFifthOfASecondLater) {
    platoon->PlatoonFriendName = "Mate";
    requests->AcceptPlatoonRequest("Mate");
    // Three frames of 0.04 s make 0.12 s, still short of 0.2 s. The next three reach 0.24 s, and
    // the line must be there by then.
    RunFor(0.12, 0.04f);
    EXPECT_FALSE(Shows("you are now in platoon"));
    RunFor(0.12, 0.04f);
    EXPECT_TRUE(Shows("you are now in platoon"));
    EXPECT_EQ(Heard(), V{"IamActualInPlatoonChat>Mate:Rex*%&%*Mate"});
}

TEST_P(RequestControllerTest, ThePlatoonIndicatorDeclinesOnlyAPendingInvitationWhenItTimesOut) {
    // An invitation not taken up is declined 30 s after the mark came up; a second play 20 s
    // later does not prolong it.
    platoon->PlatoonFriendName = "Mate";
    requests->PlayPlatoonIndicator();
    // The small step of 0.04 s keeps the timing exact enough to check just before and just after
    // the limit.
    RunFor(20.0, 0.04f);
    requests->PlayPlatoonIndicator();
    // 20 + 9.8 = 29.8 s after the first play: still pending. Another 0.4 s makes 30.2 s, past the
    // limit. Had the second play restarted the wait, the mark would run until 50 s.
    RunFor(9.8, 0.04f);
    EXPECT_TRUE(requests->PlatoonIndicatorIsPlaying);
    EXPECT_EQ(platoon->PlatoonFriendName, "Mate");
    RunFor(0.4, 0.04f);
    EXPECT_FALSE(requests->PlatoonIndicatorIsPlaying);
    EXPECT_EQ(IndicatorState(requests->PlatoonIndicator), RequestController::STOP);
    EXPECT_EQ(platoon->PlatoonFriendName, "");
    EXPECT_EQ(Heard(), V{"NotAcceptPlatoon>Mate:Rex*%&%*Mate"});
    // The second play's own wait finds the mark stopped already.
    RunFor(20.5, 0.04f);
    EXPECT_EQ(Heard(), V{});

    // An accepted platoon only loses the mark.
    InPlatoonWithMate(false);
    requests->PlayPlatoonIndicator();
    RunFor(30.2, 0.04f);
    EXPECT_FALSE(requests->PlatoonIndicatorIsPlaying);
    EXPECT_TRUE(platoon->IsInPlatoon);
    EXPECT_EQ(platoon->PlatoonFriendName, "Mate");
    EXPECT_EQ(Heard(), V{});

    // The private mark just stops.
    requests->PlayPrivateIndicator();
    RunFor(30.2, 0.04f);
    EXPECT_FALSE(requests->PrivateIndicatorIsPlaying);
    EXPECT_EQ(IndicatorState(requests->PrivateIndicator), RequestController::STOP);
}

TEST_P(RequestControllerTest, ThePlatoonChatGoesBothWaysThroughTheBackend) {
    InPlatoonWithMate(true);
    // Rex's own line is in Messages at once, before Settle lets the request to the backend finish.
    requests->SendPlatoonMessage("hello mate");
    ASSERT_EQ(platoon->Messages.size(), 1u);
    EXPECT_EQ(platoon->Messages[0], ChatMessage("Rex", "hello mate"));
    Settle();
    ASSERT_EQ(backend.Count("AddPlatoonChat.php"), 1);
    EXPECT_EQ(backend.Requests("AddPlatoonChat.php")[0].Field("tonick"), "Mate");
    // Unlike the other platoon signals, this one carries the bare text without names or
    // separators.
    EXPECT_EQ(Heard(), V{"SendPlatoonMessage>Mate:hello mate"});
    // Counter and mark are reset so that the checks below measure only the partner's line.
    inbox->NewPlatoonNotification = 0;
    requests->StopPlatoonIndicator();

    // The partner's stored line, fetched on its doorbell while the panel is closed and another tab shows.
    auto stored = Peer("Mate").Store(Url(), "AddPlatoonChat.php", {{"tonick", "Rex"}, {"text", "on my way"}});
    ASSERT_TRUE(Await([&] { return stored->IsDone(); }));
    // The payload is just "ring"; the text that lands in Messages is the one stored at the
    // backend.
    FromPeer(Peer("Mate"), [](ChatPeer& p) { p.Send("SendPlatoonMessage", "ring", "Rex"); });
    Settle();
    ASSERT_EQ(platoon->Messages.size(), 2u);
    EXPECT_EQ(platoon->Messages[1], ChatMessage("Mate", "on my way"));
    EXPECT_EQ(inbox->NewPlatoonNotification, 1);
    EXPECT_TRUE(requests->PlatoonIndicatorIsPlaying);

    // The intruder's doorbell fetches nothing.
    backend.ClearRequests();
    FromPeer(Peer("Eve"), [](ChatPeer& p) { p.Send("SendPlatoonMessage", "ring", "Rex"); });
    Settle();
    EXPECT_EQ(backend.Count("GetPlatoonChatMessage.php"), 0);
}

TEST_P(RequestControllerTest, DoorbellsDuringAFetchAskForOneMoreFetchAfterIt) {
    // Three lines are waiting before the first fetch, so the number of fetches, not a lack of
    // messages, decides how many arrive.
    for (const char* line : {"one", "two", "three"}) {
        auto stored = Peer("Mate").Store(Url(), "AddPlatoonChat.php", {{"tonick", "Rex"}, {"text", line}});
        ASSERT_TRUE(Await([&] { return stored->IsDone(); }));
    }
    backend.ClearRequests();
    // The first call starts a fetch. The other two find it under way and are merged into a single
    // follow-up, so three calls lead to two requests and only one is pending at a time.
    for (int i = 0; i < 3; ++i) b->GetPlatoonChatMessage("Mate");
    EXPECT_EQ(platform::HttpClient::PendingCount(), 1);
    Settle();
    // The follow-up starts only after the first fetch has finished, hence the second Settle. Two
    // of the three stored lines have arrived by then.
    Settle();
    EXPECT_EQ(backend.Count("GetPlatoonChatMessage.php"), 2);
    EXPECT_EQ(platoon->Messages.size(), 2u);
}

TEST_P(RequestControllerTest, ThePlatoonCheckIsAnsweredAndItsAnswerCountsOnlyFromTheTeamFriendWhileAwaited) {
    TeamPlay::TeamFriend("Mate");
    // Anyone in the room may ask, and Eve gets an answer. It names the team friend, here Mate.
    FromPeer(Peer("Eve"), [](ChatPeer& p) { p.Send("CheckPlatoon", "Eve*%&%*Rex", "Rex"); });
    EXPECT_EQ(Heard(), V{"MyCheckPlatoon>Eve:Rex*%&%*Eve*%&%*Mate"});

    // False means that an answer is still awaited. Eve's answer even names Rex as her friend,
    // which would be the right content, but she is not the team friend.
    platoon->IsSynchro = false;
    FromPeer(Peer("Eve"), [](ChatPeer& p) { p.Send("MyCheckPlatoon", "Eve*%&%*Rex*%&%*Rex", "Rex"); });
    EXPECT_FALSE(platoon->IsSynchro);
    EXPECT_TRUE(log->ContainsSubstring("GetCheckPlatoon from 'Eve' dropped"));
    // The name comes with blanks around it and must still match Rex. The match ends the wait and
    // allows joining.
    FromPeer(Peer("Mate"), [](ChatPeer& p) { p.Send("MyCheckPlatoon", "Mate*%&%*Rex*%&%* Rex ", "Rex"); });
    EXPECT_TRUE(platoon->IsSynchro);
    EXPECT_TRUE(platoon->CanAlreadyJoin);
    // Answered once: a later answer changes nothing.
    FromPeer(Peer("Mate"), [](ChatPeer& p) { p.Send("MyCheckPlatoon", "Mate*%&%*Rex*%&%*Eve", "Rex"); });
    EXPECT_TRUE(platoon->CanAlreadyJoin);
}

} // namespace

// Runs each test above once per backend kind and puts the kind into the test's name, so a failure
// shows which backend it belongs to.
INSTANTIATE_TEST_SUITE_P(Backends, RequestControllerTest, ::testing::ValuesIn(BackendKinds()), BackendKindName);

} // namespace zv::test
