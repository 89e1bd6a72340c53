/*
 * Checks which members ChatManager's outgoing RPC calls ring, and what a received signal hands to
 * the request logic or asks of the backend. Outgoing tests call chat directly and compare Heard(),
 * whose entries read signal>receiver:text. Incoming tests let a peer send through FromPeer and
 * compare Handed(), whose entries read operation:text, or the requests the scripted backend
 * recorded. Each comparison expects only what came in since the one before it, so sends and checks
 * have to stay in step. Settle() stands between a send and the checks on the backend requests it
 * causes.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ChatRoomFixture.h"
#include "chat/VulgarWordList.h"
#include "engine/Settings.h"
#include "netmatch/TeamPlay.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

using platform::RealtimeValue;

// Ada and Bob are met before each test body runs and Rex is the own nick. Cid is never met, so the
// tests use that name for somebody who is listed or addressed but not present.
class ChatSignalsTest : public ChatRoomTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up first, because Meet works on the room it prepares.
        ChatRoomTest::SetUp();
        Meet({"Ada", "Bob"});
    }
};

// One outgoing call and the signals it must cause. The text in what only labels a failure through
// SCOPED_TRACE.
struct SendCase {
    const char* what;
    std::function<void(ChatManager&)> send;
    // Entries are compared in order, so a call that reaches both members lists Ada before Bob. An
    // empty list means that nobody may be rung.
    std::vector<std::string> heard;
};

// The receiver is taken from the text itself, from the platoon partner, from the clan list or from
// a separate nick argument, depending on the call. Splitting "Rex**%**Ada" at its separator gives
// Rex and Ada, and field 2, counted from one, is rung. The text still travels whole: " Ada
// *#%#*Iron" finds Ada by the trimmed field but arrives with its blanks.
TEST_F(ChatSignalsTest, EachAddressingRuleReachesExactlyItsMember) {
    // Ada is listed a second time with blanks around the name, and both entries lead to the same
    // member, so a refresh rings Ada twice. Cid is listed but absent and is passed over.
    clan->Users = {{"Ada", 1}, {"Cid", 1}, {" Ada ", 2}};
    platoon->PlatoonFriendName = "Bob";
    // Trimming differs from call to call. "Rex**%** Ada" reaches nobody, since " Ada" is compared
    // as it stands, while SelectFunction and the roster call accept a nick with blanks around it.
    const std::vector<SendCase> cases = {
        {"field 2 of the private separator", [](ChatManager& c) { c.RPC_SendPrivateRequest("Rex**%**Ada"); },
         {"SendPrivateRequest>Ada:Rex**%**Ada"}},
        {"field 2 of the platoon separator", [](ChatManager& c) { c.RPC_IHavePlatoonRequest("Rex*%&%*Bob"); },
         {"IHavePlatoonRequest>Bob:Rex*%&%*Bob"}},
        {"field 2 of the line separator", [](ChatManager& c) { c.RPC_SendPrivateMessage("Rex*#%#*Bob*#%#*hi"); },
         {"SendPrivateMessage>Bob:Rex*#%#*Bob*#%#*hi"}},
        {"field 1 of the line separator, trimmed", [](ChatManager& c) { c.RPC_SendExclusionFromClan(" Ada *#%#*Iron"); },
         {"SendExclusionFromClan>Ada: Ada *#%#*Iron"}},
        {"field 1 of the line separator, as it stands",
         [](ChatManager& c) { c.RPC_SendClanInvitation("Bob*#%#*Clan Iron has sent you the invitation to join"); },
         {"SendClanInvitation>Bob:Bob*#%#*Clan Iron has sent you the invitation to join"}},
        {"the partner", [](ChatManager& c) { c.RPC_SendReadyInfo("Rex*%&%*Bob*%&%*Ready"); },
         {"SendReadyInfo>Bob:Rex*%&%*Bob*%&%*Ready"}},
        {"clan members present, one listed twice rung twice",
         [](ChatManager& c) { c.RPC_SendRefreshClanUsers("Ada*#%#*1*%&%*"); },
         {"SendRefreshClanUsers>Ada:Ada*#%#*1*%&%*", "SendRefreshClanUsers>Ada:Ada*#%#*1*%&%*"}},
        {"all others", [](ChatManager& c) { c.RPC_SendILeftFromApp("Rex"); },
         {"SendILeftFromApp>Ada:Rex", "SendILeftFromApp>Bob:Rex"}},
        {"an exact name only", [](ChatManager& c) { c.RPC_SendPrivateDenied("Rex**%** Ada"); }, {}},
        {"an absent addressee", [](ChatManager& c) { c.RPC_ClanAcceptUserRequest("Cid*#%#*Iron"); }, {}},
        {"an empty first field", [](ChatManager& c) { c.RPC_SendCheckEraInBrigadeWars("*#%#*2*%&%*"); }, {}},
        {"by the trimmed nick", [](ChatManager& c) { c.RPC_SelectFunction("SendCheckYourWar", " Bob ", ""); },
         {"SendCheckYourWar>Bob:"}},
        {"the roster to a named member", [](ChatManager& c) { c.RPC_SendBrigadeWarInfoToOther("Ada*#%#*1*%&%*", " Ada"); },
         {"SendRefreshBrigadeWar>Ada:Ada*#%#*1*%&%*"}},
        {"no roster, no signal", [](ChatManager& c) { c.RPC_SendBrigadeWarInfoToOther("", "Ada"); }, {}},
    };
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.send(*chat);
        EXPECT_EQ(Heard(), c.heard);
    }
    // Cid was met twice, as a clan member and as a direct addressee. Absence is an ordinary state,
    // so neither may leave a log line naming Cid.
    EXPECT_FALSE(log->ContainsSubstring("Cid"));
}

// With CanUseChat at 0 the private request, the platoon invitation, the ready line and the platoon
// check ring nobody. The version answer, the private line and the notice of leaving still go out.
// Adding a ban check to one of those three, or removing one from the first four, breaks this
// table.
TEST_F(ChatSignalsTest, AChatBanSilencesOnlyTheGatedSenders) {
    platoon->PlatoonFriendName = "Ada";
    platform::Preferences::SetInt(UserSettings::CanUseChat, 0);
    const std::vector<SendCase> cases = {
        {"private request", [](ChatManager& c) { c.RPC_SendPrivateRequest("Rex**%**Ada"); }, {}},
        {"platoon invitation", [](ChatManager& c) { c.RPC_SendPlatoonRequest("Rex*%&%*Ada"); }, {}},
        {"ready", [](ChatManager& c) { c.RPC_SendReadyInfo("Rex*%&%*Ada*%&%*Ready"); }, {}},
        {"check", [](ChatManager& c) { c.RPC_SendCheckPlatoon("Rex*%&%*Ada"); }, {}},
        {"wrong version", [](ChatManager& c) { c.RPC_SetNonCorrectVersion("Rex*%&%*Ada"); },
         {"SetNonCorrectVersion>Ada:Rex*%&%*Ada"}},
        {"private line", [](ChatManager& c) { c.RPC_SendPrivateMessage("Rex*#%#*Ada*#%#*x"); },
         {"SendPrivateMessage>Ada:Rex*#%#*Ada*#%#*x"}},
        {"leaving", [](ChatManager& c) { c.RPC_SendILeftFromApp("Rex"); },
         {"SendILeftFromApp>Ada:Rex", "SendILeftFromApp>Bob:Rex"}},
    };
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.send(*chat);
        EXPECT_EQ(Heard(), c.heard);
    }
    // Lifting the ban in the preferences takes effect on the next call, with no new ChatManager.
    // The same text that was silent above now arrives, under the signal name SendPlatoonInvite and
    // with one more field appended.
    platform::Preferences::SetInt(UserSettings::CanUseChat, 1);
    chat->RPC_SendPlatoonRequest("Rex*%&%*Ada");
    EXPECT_EQ(Heard(), std::vector<std::string>{"SendPlatoonInvite>Ada:Rex*%&%*Ada*%&%*2018090301"});
}

// A member is rung when name and role agree in both the clan list and the war roster. Ada has role
// 1 in both and is rung; Rex has role 2 in both but is the own nick, so the sender does not hear
// the line again.
TEST_F(ChatSignalsTest, AWarLineRingsOnlyTheRosterAndNeverTheOwnNick) {
    clan->Users = {{"Ada", 1}, {"Bob", 3}, {"Rex", 2}};
    // Bob is on the roster with another role than his own: not the member listed.
    wars->WarPlayers = "Ada*#%#*1*%&%*Bob*#%#*1*%&%*Rex*#%#*2*%&%*";
    chat->RPC_SendBrigadeBattleMessage("Rex*#%#*attack");
    EXPECT_EQ(Heard(), std::vector<std::string>{"SendBrigadebattleMessage>Ada:Rex*#%#*attack"});
}

// The receiver here is the object in TargetPlayer, not a name in the text: although "Bob" stands
// in the text, the first call rings nobody until that object is set. The own name and "&" are put
// in front, so "Rex&Bob#Ready#x" arrives as "Rex&Rex&Bob#Ready#x".
TEST_F(ChatSignalsTest, ThePartnerObjectGetsTheServiceMessageUnderTheOwnMemberName) {
    chat->RPC_SendChatMessage("Rex&Bob#Ready#x");
    EXPECT_EQ(Heard(), std::vector<std::string>{});
    platoon->TargetPlayer = chat->GetTargetPlayer("Bob");
    chat->RPC_SendChatMessage("Rex&Bob#Ready#x");
    EXPECT_EQ(Heard(), std::vector<std::string>{"SendChatMessageForPlatoon>Bob:Rex&Rex&Bob#Ready#x"});
}

// What a received signal hands on: the request logic's operation and text, or the backend request
// and its sender field.
struct ReceiveCase {
    const char* signal;
    const char* text;
    std::vector<std::string> handed;
    // Left empty, no request is looked for, so a signal handled without the backend names only
    // what it hands on.
    const char* endpoint = "";
    // The sender the request must carry. Left empty, the request is still counted but its sender
    // field is not compared.
    const char* fromField = "";
};

// Ada is made the partner because a platoon line is fetched only for the partner. Blanks at the
// end are not treated alike: "Ada**%**Rex " is trimmed for IamActualInPrivateChat but handed on
// unchanged for SendPrivateDenied.
TEST_F(ChatSignalsTest, ReceivedSignalsReachTheirHandlersWithTheStampedSender) {
    platoon->PlatoonFriendName = "Ada";
    const std::vector<ReceiveCase> cases = {
        {"IamActualInPrivateChat", "Ada**%**Rex ", {"UserAcceptedPrivateRequest:Ada**%**Rex"}},
        {"SendPrivateDenied", "Ada**%**Rex ", {"AcceptPrivateDenied:Ada**%**Rex "}},
        {"SendReadyInfo", "Ada*%&%*Rex*%&%*Ready", {"UserSendReadyInfo:Ada*%&%*Rex*%&%*Ready"}},
        {"MyCheckPlatoon", "Ada*%&%*Rex*%&%*Bob", {"GetCheckPlatoon:Ada*%&%*Rex*%&%*Bob"}},
        {"SendRefreshClanUsers", "x", {"RefreshClanUsers:x"}},
        {"SendDismissClan", "", {"GetDismissClan:"}},
        {"SendILeftFromApp", "Ada", {"MyFriendHasLeftFromApp:Ada"}},
        {"SendCheckYourWar", "", {"GetCheckWars:"}, "GetUserMessage.php"},
        {"SendExclusionFromClan", "Rex*#%#*Iron", {"GetExclusionFromClan:Rex*#%#*Iron"}, "GetUserMessage.php"},
        {"SendPrivateRequest", "Ada**%**Rex", {}, "GetCustomUserMessage.php", "Ada"},
        {"SendPlatoonInvite", "Ada*%&%*Rex*%&%*2018090301", {}, "GetCustomUserMessage.php", "Ada"},
        {"SendPrivateMessage", "Ada*#%#*Rex*#%#*hi", {}, "GetPrivateChatMessage.php", "Ada"},
        {"SendPlatoonMessage", "go", {}, "GetPlatoonChatMessage.php", "Ada"},
        {"SendInvidationToBrigadeBattle", " 41 ", {}, "GetRpc.php", "Ada"},
    };
    for (const ReceiveCase& c : cases) {
        SCOPED_TRACE(c.signal);
        // Clearing per case lets the check below demand exactly one request. It also means that
        // only the last case's requests outlive the loop.
        backend.ClearRequests();
        FromPeer(Peer("Ada"), [&](ChatPeer& p) { p.Send(c.signal, c.text, "Rex"); });
        Settle();
        EXPECT_EQ(Handed(), c.handed);
        if (*c.endpoint) {
            auto sent = backend.Requests(c.endpoint);
            // An ASSERT, because the code below indexes sent[0] and must not run on an empty list.
            ASSERT_EQ(sent.size(), 1u);
            if (*c.fromField) {
                // The endpoints do not agree on the name of the sender field, so the one present
                // in the request is compared.
                const std::string field = sent[0].HasField("fromnick") ? "fromnick" : "fromuser";
                EXPECT_EQ(sent[0].Field(field), c.fromField);
            }
        }
    }
    // Reads the request left by the last row of the table, so the GetRpc.php row has to stay last.
    // The signal text " 41 " was trimmed before it became the id.
    EXPECT_EQ(backend.Requests("GetRpc.php")[0].Field("random"), "41");
    EXPECT_EQ(backend.Requests("GetRpc.php")[0].Field("msgid"), "AddUserToWar");

    // A platoon line from anyone but the partner fetches nothing.
    backend.ClearRequests();
    FromPeer(Peer("Bob"), [&](ChatPeer& p) { p.Send("SendPlatoonMessage", "go", "Rex"); });
    Settle();
    EXPECT_EQ(backend.Count("GetPlatoonChatMessage.php"), 0);
}

// Each text names Bob as its sender while Ada's client sends it. The name is the part before the
// first separator, which may also be "&", or the whole text where there is no separator, as in
// "SendILeftFromApp". The mismatch must stop the signal before it reaches the request logic, the
// backend or another member.
TEST_F(ChatSignalsTest, ASignalDeclaringAnotherSenderIsRefused) {
    platoon->PlatoonFriendName = "Bob";
    const std::vector<std::pair<const char*, const char*>> forged = {
        {"SendPrivateRequest", "Bob**%**Rex"},           {"IamActualInPrivateChat", "Bob**%**Rex"},
        {"IDisconnectFromPrivateChat", "Bob**%**Rex"},   {"SendPrivateDenied", "Bob**%**Rex"},
        {"SendPrivateMessage", "Bob*#%#*Rex*#%#*hi"},    {"SendPlatoonInvite", "Bob*%&%*Rex*%&%*2018090301"},
        {"IHavePlatoonRequest", "Bob*%&%*Rex"},          {"IBusyForPlatoonRequest", "Bob*%&%*Rex"},
        {"NotAcceptPlatoon", "Bob*%&%*Rex"},             {"SetNonCorrectVersion", "Bob*%&%*Rex"},
        {"IamActualInPlatoonChat", "Bob*%&%*Rex"},       {"IDisconnectFromPlatoonChat", "Bob*%&%*Rex"},
        {"SendPlatoonDenied", "Bob*%&%*Rex"},            {"CheckPlatoon", "Bob*%&%*Rex"},
        {"MyCheckPlatoon", "Bob*%&%*Rex*%&%*Cid"},       {"SendReadyInfo", "Bob*%&%*Rex*%&%*Ready"},
        {"SendChatMessageForPlatoon", "Bob&Rex#Ready#x"}, {"SendClanChatMessage", "Bob*#%#*hi"},
        {"SendNotAcceptClanInvitation", "Bob*#%#*Iron"}, {"AcceptClanInvitation", "Bob*#%#*Iron"},
        {"SendILeaveFromClan", "Bob*#%#*Iron"},          {"SendIamReadyForBrigade", "Bob"},
        {"SendBrigadebattleMessage", "Bob*#%#*go"},      {"SendILeftFromApp", "Bob"},
    };
    // Bob is the partner, a clan member and on the roster with the same role 2, so the name he is
    // declared under meets those conditions too. The refusal then rests on the sender comparison
    // and not on a missing membership.
    clan->Users = {{"Bob", 2}};
    wars->WarPlayers = "Bob*#%#*2*%&%*";
    for (const auto& [signal, text] : forged) {
        SCOPED_TRACE(signal);
        backend.ClearRequests();
        log->Clear();
        FromPeer(Peer("Ada"), [&](ChatPeer& p) { p.Send(signal, text, "Rex"); });
        Settle();
        EXPECT_TRUE(log->ContainsSubstring(std::string("Chat signal \"") + signal +
                                           "\" dropped: declares sender 'Bob' but the server stamped 'Ada'"));
        EXPECT_EQ(Handed(), std::vector<std::string>{});
        // Only the closing signal's own fetch went out.
        for (const RecordedRequest& r : backend.Requests()) EXPECT_EQ(r.endpoint, "GetNewGlobalChatMessage.php");
        // A refused signal is not answered either: nothing goes out to Ada, who sent it, or to
        // Bob, who was named.
        EXPECT_TRUE(Heard().empty());
    }
    // The honest one still goes through.
    FromPeer(Peer("Bob"), [&](ChatPeer& p) { p.Send("IHavePlatoonRequest", "Bob*%&%*Rex ", "Rex"); });
    EXPECT_EQ(Handed(), std::vector<std::string>{"UserWaitingForPlatoonAccept:Bob*%&%*Rex"});
    // One blank away from the stamped sender is another player.
    FromPeer(Peer("Bob"), [&](ChatPeer& p) { p.Send("IHavePlatoonRequest", "Bob *%&%*Rex", "Rex"); });
    EXPECT_TRUE(log->ContainsSubstring("declares sender 'Bob ' but the server stamped 'Bob'"));
    EXPECT_EQ(Handed(), std::vector<std::string>{});
}

// A bad call is dropped with its reason in the log and does not disturb the honest call that
// follows it from another peer. The bound counts bytes and is inclusive: with 64 set, 65 are
// refused and 64 pass.
TEST_F(ChatSignalsTest, MalformedCallsAreDroppedWhileHonestOnesWork) {
    engine::Settings::Set(ChatManager::MaxSignalBytesSetting, "64");
    struct Case {
        const char* what;
        std::function<void(ChatPeer&)> send;
        // The log is not cleared between cases, so each expected piece must be one that no earlier
        // case writes. "(0", "(2" and "(1" give the number of arguments; the integer has the right
        // count but the wrong type.
        const char* logged;
    };
    // SendRaw addresses a member by number where Send takes the nick, so Rex's number is looked up
    // once, as Ada's client knows it.
    const int rex = Peer("Ada").NumberOf("Rex");
    const std::vector<Case> cases = {
        {"no argument", [&](ChatPeer& p) { p.SendRaw("SendRefreshClanUsers", {}, rex); }, "not one text argument (0"},
        {"two arguments",
         [&](ChatPeer& p) { p.SendRaw("SendRefreshClanUsers", {RealtimeValue("a"), RealtimeValue("b")}, rex); },
         "not one text argument (2"},
        {"an integer", [&](ChatPeer& p) { p.SendRaw("SendRefreshClanUsers", {RealtimeValue(7)}, rex); },
         "not one text argument (1"},
        {"an unknown name", [&](ChatPeer& p) { p.SendRaw("FormatDisk", {RealtimeValue("now")}, rex); },
         "unknown name \"FormatDisk\""},
        {"an oversized text", [&](ChatPeer& p) { p.Send("SendRefreshClanUsers", std::string(65, 'x'), "Rex"); },
         "65 bytes, more than 64"},
        {"a stored id that is no number", [&](ChatPeer& p) { p.Send("DeleteuserFromBrigadeBattle", "12; DROP", "Rex"); },
         "the stored id is no whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend.ClearRequests();
        FromPeer(Peer("Ada"), c.send);
        // Sent in every round right after the bad call, to show that the receiver goes on working.
        FromPeer(Peer("Bob"), [](ChatPeer& p) { p.Send("SendRefreshClanUsers", "honest", "Rex"); });
        EXPECT_TRUE(log->ContainsSubstring(c.logged));
        EXPECT_EQ(Handed(), std::vector<std::string>{"RefreshClanUsers:honest"});
        Settle();
        EXPECT_EQ(backend.Count("GetRpc.php"), 0);
    }
    // Exactly at the bound still counts.
    FromPeer(Peer("Ada"), [](ChatPeer& p) { p.Send("SendRefreshClanUsers", std::string(64, 'y'), "Rex"); });
    EXPECT_EQ(Handed(), std::vector<std::string>{"RefreshClanUsers:" + std::string(64, 'y')});
}

// Follows a roster in both directions. The sender stores the text through SaveRpc.php and rings
// the clan members with the id from the answer; the receiver uses that id to fetch the text
// through GetRpc.php. The roster itself does not travel in the signal.
TEST_F(ChatSignalsTest, ARosterIsStoredRungByItsIdAndFetchedWithTheStampedSender) {
    clan->Users = {{"Ada", 1}, {"Bob", 1}};
    // Replies are used up in call order: the addition gets "41", the deletion gets a text that is
    // no id.
    backend.Script("SaveRpc.php", {FixtureReply::Ok("41"), FixtureReply::Ok("forty-two")});
    chat->SendRPC_AddedUserToBrigadeBattle("Ada;*&*;Ada*#%#*1*%&%*");
    // The signal carries the id from the answer, so nothing can be rung before the answer has
    // arrived.
    Settle();
    auto stored = backend.Requests("SaveRpc.php");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Field("msgid"), "AddUserToWar");
    EXPECT_EQ(stored[0].Field("msg"), "Ada;*&*;Ada*#%#*1*%&%*");
    EXPECT_EQ(stored[0].Field("nick"), "Rex");
    EXPECT_EQ(Heard(), (std::vector<std::string>{"SendInvidationToBrigadeBattle>Ada:41",
                                                 "SendInvidationToBrigadeBattle>Bob:41"}));
    // An answer that is no id rings nobody.
    chat->SendRPC_DeleteUserFromBrigadeBattle("Bob*#%#*1*%&%*");
    Settle();
    EXPECT_EQ(Heard(), std::vector<std::string>{});

    // The receiving side: the fetch asks by id, kind and the stamped sender; "EMPTY" hands nothing.
    backend.Script("GetRpc.php", {FixtureReply::Ok("Ada;*&*;Ada*#%#*1*%&%*"), FixtureReply::Ok("EMPTY")});
    FromPeer(Peer("Bob"), [](ChatPeer& p) { p.Send("SendInvidationToBrigadeBattle", "41", "Rex"); });
    Settle();
    FromPeer(Peer("Bob"), [](ChatPeer& p) { p.Send("DeleteuserFromBrigadeBattle", "43", "Rex"); });
    Settle();
    // Both fetches are still recorded because the requests are not cleared in between. Index 0 is
    // the addition answered with a roster, index 1 the deletion answered with "EMPTY".
    auto fetched = backend.Requests("GetRpc.php");
    ASSERT_EQ(fetched.size(), 2u);
    EXPECT_EQ(fetched[0].Field("random"), "41");
    EXPECT_EQ(fetched[0].Field("msgid"), "AddUserToWar");
    EXPECT_EQ(fetched[0].Field("fromnick"), "Bob");
    EXPECT_EQ(fetched[1].Field("msgid"), "DeleteUserFromWar");
    EXPECT_EQ(requests->RosterAdditions, std::vector<std::string>{"Ada;*&*;Ada*#%#*1*%&%*"});
    EXPECT_TRUE(requests->RosterDeletions.empty());
}

// A sign, a blank inside, an empty text, a hexadecimal prefix or a fraction each make the id
// unusable. Digits with blanks around them still pass, as " 41 " does among the received signals
// above.
TEST_F(ChatSignalsTest, AReceivedStoredIdThatIsNoWholeNumberFetchesNothing) {
    for (const char* signal : {"SendInvidationToBrigadeBattle", "DeleteuserFromBrigadeBattle"})
        for (const char* id : {"12; DROP", "-3", "4 2", "", "0x1F", "1.5"}) {
            SCOPED_TRACE(std::string(signal) + " '" + id + "'");
            const std::string line = std::string("Chat signal \"") + signal + "\" dropped: the stored id is no whole number";
            // All ids of one signal produce the same log line, so a plain search would be
            // satisfied by the first one. Counting before and after proves that this very id was
            // refused.
            const int before = log->CountSubstring(line);
            backend.ClearRequests();
            FromPeer(Peer("Ada"), [&](ChatPeer& p) { p.Send(signal, id, "Rex"); });
            Settle();
            EXPECT_EQ(log->CountSubstring(line), before + 1);
            EXPECT_EQ(backend.Count("GetRpc.php"), 0);
        }
}

// Goes through three states of the roster: empty, headed by Ada, headed by Rex. Only in the last
// does this client answer, so that one client replies instead of everyone who holds the roster.
TEST_F(ChatSignalsTest, ReadyForTheBrigadeIsAnsweredWithTheRosterToAClanMember) {
    clan->Users = {{"Ada", 1}};
    FromPeer(Peer("Ada"), [](ChatPeer& p) { p.Send("SendIamReadyForBrigade", "Ada", "Rex"); });
    EXPECT_EQ(Heard(), std::vector<std::string>{});  // no roster yet
    // Only the client whose player heads the roster answers.
    wars->WarPlayers = " Ada*#%#*1*%&%* ";
    FromPeer(Peer("Ada"), [](ChatPeer& p) { p.Send("SendIamReadyForBrigade", "Ada", "Rex"); });
    EXPECT_EQ(Heard(), std::vector<std::string>{});
    wars->WarPlayers = " Rex*#%#*2*%&%*Ada*#%#*1*%&%* ";
    FromPeer(Peer("Ada"), [](ChatPeer& p) { p.Send("SendIamReadyForBrigade", "Ada", "Rex"); });
    // Bob sends the same signal but is not in the clan list, so the single check below must show
    // an answer to Ada alone. The roster goes out without its outer blanks.
    FromPeer(Peer("Bob"), [](ChatPeer& p) { p.Send("SendIamReadyForBrigade", "Bob", "Rex"); });
    EXPECT_EQ(Heard(), std::vector<std::string>{"SendRefreshBrigadeWar>Ada:Rex*#%#*2*%&%*Ada*#%#*1*%&%*"});
}

// The signal records are given to Receive by hand, so the sender's standing is set here and not by
// a peer. Ada's record ends in false and her word is refused; those of Mod end in true.
TEST_F(ChatSignalsTest, OnlyAModeratorAddsAVulgarWord) {
    auto& words = tool->GetGameObject().AddComponent<VulgarWordList>();
    // Emptied so that the final comparison can cover the whole list.
    words.VulgarWords = {};
    chat->Receive({"SendNewVulgarWord", "rude", "Ada", 2, false});
    EXPECT_TRUE(words.VulgarWords.empty());
    // Of the four words sent by Mod two remain: the second "crude" is a duplicate and the empty
    // text is ignored, but "Crude" is kept, since the comparison heeds case.
    chat->Receive({"SendNewVulgarWord", "crude", "Mod", 3, true});
    chat->Receive({"SendNewVulgarWord", "crude", "Mod", 3, true});
    chat->Receive({"SendNewVulgarWord", "Crude", "Mod", 3, true});
    chat->Receive({"SendNewVulgarWord", "", "Mod", 3, true});
    EXPECT_EQ(words.VulgarWords, (std::vector<std::string>{"crude", "Crude"}));
}

} // namespace
} // namespace zv::test
