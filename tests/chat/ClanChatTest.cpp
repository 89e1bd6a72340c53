/*
 * Checks the clan chat from the parsing of a stored record list to the lines shown in the pane. A
 * typed line appears locally, is stored on the backend and rings a doorbell message at the members
 * present; a doorbell received from a member makes the game fetch the stored lines from the
 * backend. The tests follow both directions and the cases that stop a line: strangers, blacklisted
 * senders, texts that cannot be carried, overlapping fetches and a closed panel. The record parser
 * is tested on its own, without the room.
 */
#include <gtest/gtest.h>

#include "ClanRoomFixture.h"
#include "chat/StaticIdentifiers.h"
#include "core/GameObjectUtils.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/Selectable.h"
#include "netmatch/TeamPlay.h"

namespace zv::test {
namespace {

using V = std::vector<std::string>;

// Records are split at "*%&%*" and their fields at "*#%#*". A bad id is replaced by 0 and the
// record kept, while a missing nick or text, or a fourth field, drops the whole record without
// touching its neighbours.
TEST(ClanChatRecords, ARecordNeedsANickAndATextAndAtMostThreeFields) {
    struct Case {
        const char* what;
        const char* list;
        V read;  // "nick|text|id", oldest first
        const char* logged;
    };
    // 2147483648 is one more than the largest signed 32-bit number, 2147483647, so it shows the
    // edge of the id range. A nick of a single blank counts as none.
    const std::vector<Case> cases = {
        {"newest first becomes oldest first", "Bob*#%#*two*#%#*2*%&%*Ada*#%#*one*#%#*1*%&%*", {"Ada|one|1", "Bob|two|2"}, ""},
        {"a missing id counts as 0", "Ada*#%#*one", {"Ada|one|0"}, "is no whole 32-bit number"},
        {"an id beyond 32 bits counts as 0", "Ada*#%#*one*#%#*2147483648", {"Ada|one|0"}, "is no whole 32-bit number"},
        {"an id that is no number counts as 0", "Ada*#%#*one*#%#*7x", {"Ada|one|0"}, "is no whole 32-bit number"},
        {"four fields are skipped", "Ada*#%#*one*#%#*1*#%#*extra*%&%*Bob*#%#*two*#%#*2", {"Bob|two|2"}, "of 4 fields is skipped"},
        {"no text is skipped", "Ada*#%#**#%#*3*%&%*Ada", {}, "without its nick or text"},
        {"no nick is skipped", " *#%#*hi*#%#*3", {}, "without its nick or text"},
        {"empty records are nothing", "*%&%**%&%*", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so a line logged by an earlier case cannot satisfy a later
        // one.
        engine::LogCapture capture;
        V read;
        for (const ClanManager::ChatRecord& r : ClanManager::ReadChatRecords(c.list, "*%&%*", "*#%#*"))
            read.push_back(r.nick + "|" + r.text + "|" + std::to_string(r.id));
        EXPECT_EQ(read, c.read);
        // An empty text means that the case makes no demand on the log.
        if (*c.logged) {
            EXPECT_TRUE(capture.ContainsSubstring(c.logged));
        }
    }
}

// The game ("Rex") and the member "Ada" in the clan "Iron" of the local chat backend's clan store,
// both in the presence room; "Eve" is a stranger there.
class ClanChatTest : public ClanRoomTest, public OnBothBackends {
protected:
    void SetUp() override {
        ClanRoomTest::SetUp();
        Meet({"Ada", "Eve"});
        LoadIron({{"Rex", StaticIdentifiers::GeneralID}, {"Ada", StaticIdentifiers::SoldierID}});
        // Drops the requests made by loading the clan, so the counts below belong to the chat.
        backend.ClearRequests();
    }
    std::string Chat() const { return clan->MessageContent->GetText(); }
    void Type(const std::string& text) {
        clan->EnterMessage->SetText(text);
        clan->SendClanMessage();
    }
    // Renders the expected line through ChatMessage itself, so nick colouring and the handling of
    // markup are the same as in the chat.
    static std::string Line(const std::string& nick, const std::string& text) { return ChatMessage(nick, text).GetMessage(); }
    std::string Url() const { return backend.BaseUrl() + "game1.3/"; }
};

TEST_P(ClanChatTest, LinesGoBothWaysAndOnlyAMembersDoorbellFetches) {
    Type("hello iron");
    // The own line shows at once, before the backend answers.
    EXPECT_EQ(Chat(), Line("Rex", "hello iron"));
    Settle();
    // The doorbell goes to Ada alone; Eve is in the same room but not in the clan.
    EXPECT_EQ(Heard(), V{"SendClanChatMessage>Ada:Rex*#%#*hello iron"});
    ASSERT_EQ(backend.Count("AddClanChat.php"), 1);
    EXPECT_EQ(backend.Requests("AddClanChat.php")[0].Field("text"), "hello iron");

    // Ada stores her line without ringing, so the backend now holds Rex's line as 1 and hers as 2
    // and the game knows nothing of the second.
    auto stored = Peer("Ada").Store(Url(), "AddClanChat.php", {{"clanname", "Iron"}, {"text", "hi <b>rex</b>"}});
    ASSERT_TRUE(Await([&] { return stored->IsDone(); }));
    FromPeer(Peer("Eve"), [](ChatPeer& p) { p.Send("SendClanChatMessage", "Eve*#%#*psst", "Rex"); });
    Settle();
    // Eve's message has the right form, but she is no member, so it causes no fetch.
    EXPECT_EQ(backend.Count("GetLastClanChat.php"), 0);
    // The doorbell says "hi" while the stored line says more. The chat below shows the stored
    // text, so the doorbell's own text is just a signal.
    FromPeer(Peer("Ada"), [](ChatPeer& p) { p.Send("SendClanChatMessage", "Ada*#%#*hi", "Rex"); });
    Settle();
    auto fetched = backend.Requests("GetLastClanChat.php");
    ASSERT_EQ(fetched.size(), 1u);
    // Sending a line does not move lastClanMessage, so the first fetch asks from 0 and gets both
    // stored lines.
    EXPECT_EQ(fetched[0].Field("lastmessage"), "0");
    EXPECT_EQ(clan->lastClanMessage, 2);
    EXPECT_EQ(Chat(), Line("Ada", "hi <b>rex</b>") + Line("Rex", "hello iron") + Line("Rex", "hello iron"));
    EXPECT_EQ(Chat().find("<b>"), std::string::npos);

    // A blacklisted sender is hidden until he is taken off the list.
    relations->AddToBlacklist("Ada");
    clan->PrintMessages();
    EXPECT_EQ(Chat(), Line("Rex", "hello iron") + Line("Rex", "hello iron"));
    relations->RemoveFromBlacklist("Ada");
    clan->PrintMessages();
    EXPECT_NE(Chat().find(Line("Ada", "hi <b>rex</b>")), std::string::npos);
}

TEST_P(ClanChatTest, ATextTheChatWouldNotCarryIsShownOnlyToItsWriter) {
    for (const std::string& text : {std::string("a*#%#*b"), std::string("see <b>this</b>")}) {
        SCOPED_TRACE(text);
        // Without this the previous text would still be in the pane and the check for a non-empty
        // chat would prove nothing.
        clan->messages.clear();
        Type(text);
        EXPECT_NE(Chat(), "");
        EXPECT_EQ(Heard(), V{});
        Settle();
        EXPECT_EQ(backend.Count("AddClanChat.php"), 0);
    }
    // A line of blanks is not sent either.
    Type("   ");
    Settle();
    EXPECT_EQ(backend.Count("AddClanChat.php"), 0);
}

TEST_P(ClanChatTest, FiftyLinesAreKeptAndAnEmptyAnswerStillPastesThePendingWarResultOnce) {
    for (int i = 0; i < 55; ++i) clan->AddClanMessage(ChatMessage("Ada", "line " + std::to_string(i)));
    ASSERT_EQ(clan->messages.size(), 50u);
    EXPECT_EQ(clan->messages.front().Content(), "line 5");
    EXPECT_EQ(Chat().find(Line("Ada", "line 54")), 0u);

    TeamPlay::WarResult(" Victory over Oak ");
    // The first empty answer pastes the pending result, trimmed of its outer blanks, and empties
    // it; the second finds nothing left to paste.
    clan->GetMessagesFromBackend("");
    clan->GetMessagesFromBackend("");
    const std::string result = "<color=#ffff00ff>Victory over Oak</color>";
    const std::string shown = rig.Messages();
    ASSERT_NE(shown.find(result), std::string::npos);
    // Searches again from one character after the first hit, so a second copy would be found.
    EXPECT_EQ(shown.find(result, shown.find(result) + 1), std::string::npos);
    EXPECT_EQ(TeamPlay::WarResult(), "");
    // The result goes to the message area and not into the chat list, so it pushes no line out.
    EXPECT_EQ(clan->messages.size(), 50u);
}

TEST_P(ClanChatTest, AClanLineHandedOverDirectlyJoinsTheChatUnderItsLogin) {
    clan->messages.clear();
    // An empty text adds nothing, not even an empty line.
    requests->RecieveClanMessage("");
    EXPECT_TRUE(clan->messages.empty());
    requests->RecieveClanMessage("Ada*#%#*hello clan");
    ASSERT_EQ(clan->messages.size(), 1u);
    EXPECT_EQ(clan->messages.back().Login(), "Ada");
    EXPECT_EQ(clan->messages.back().Content(), "hello clan");
    EXPECT_EQ(Chat().find(Line("Ada", "hello clan")), 0u);
}

TEST_P(ClanChatTest, DoorbellsDuringAFetchAskForOneMoreFetchAfterIt) {
    // The first call starts a fetch; the other two find it running and together leave one
    // follow-up. Three calls thus make two requests, and one is pending at this point.
    for (int i = 0; i < 3; ++i) clan->GetNewClanMessages();
    EXPECT_EQ(platform::HttpClient::PendingCount(), 1);
    Settle();
    // Gives the follow-up fetch its own time to finish, and would let a third one show up in the
    // count.
    Settle();
    EXPECT_EQ(backend.Count("GetLastClanChat.php"), 2);
}

TEST_P(ClanChatTest, TheClanPanesSendAndInviteButtonsSendTheTypedLineAndInviteTheSelectedPlayer) {
    auto click = [&](const char* name) {
        // The buttons are found by name below the clan pane and clicked, so this also covers their
        // wiring to the actions that other tests call directly.
        engine::SceneObject* button = GameObjectUtils::GetChildByName(clan->ClanPane->GetTransform(), name);
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<engine::Button>()->onClick.Invoke();
    };
    clan->EnterMessage->SetText("hello iron");
    click("ButtonSendMessage");
    EXPECT_EQ(Chat(), Line("Rex", "hello iron"));
    Settle();
    ASSERT_EQ(backend.Count("AddClanChat.php"), 1);
    EXPECT_EQ(backend.Requests("AddClanChat.php")[0].Field("text"), "hello iron");

    panel->ActualChatType = ActualChatPanel::Clan;
    // The invitation goes to the selected player, so Cid's row is made the actual one before the
    // click.
    UserInfo* cid = rig.Row(ShowList(ListType::ClanList, {"Cid"}), "Cid");
    ASSERT_NE(cid, nullptr);
    cid->SetActualItem();
    click("ButtonInvite");
    Settle();
    ASSERT_EQ(backend.Count("IsUserFreeForClan.php"), 1);
    EXPECT_EQ(backend.Requests("IsUserFreeForClan.php")[0].Field("user"), "Cid");
    ASSERT_EQ(backend.Count("PostUserMessage.php"), 1);
    EXPECT_EQ(backend.Requests("PostUserMessage.php")[0].Field("msg"), "Clan Iron has sent you the invitation to join");
}

TEST_P(ClanChatTest, AcceptanceNoticesShowToTheGeneralOnlyWhileTheChatPanelIsOpen) {
    // Rex is General here, so the closed panel is what keeps Eve's acceptance from showing.
    panel->ShowNow(false);
    FromPeer(Peer("Eve"), [](ChatPeer& p) { p.Send("AcceptClanInvitation", "Eve*#%#*Iron", "Rex"); });
    EXPECT_EQ(rig.Messages().find("accepted Clan membership request"), std::string::npos);
    panel->ShowNow(true);
    FromPeer(Peer("Ada"), [](ChatPeer& p) { p.Send("SendILeaveFromClan", "Ada*#%#*Iron", "Rex"); });
    EXPECT_NE(rig.Messages().find("<color=#ff8000>player Ada left the Clan</color>"), std::string::npos);
    // The panel stays open and the role changes, so the last notice is held back by the role. Each
    // step uses a different notice, so the texts cannot be mistaken for one another without
    // clearing the area.
    clan->MyUser->UserFunction(StaticIdentifiers::SoldierID);
    FromPeer(Peer("Ada"), [](ChatPeer& p) { p.Send("SendNotAcceptClanInvitation", "Ada*#%#*Iron", "Rex"); });
    EXPECT_EQ(rig.Messages().find("did not accept Clan membership request"), std::string::npos);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, ClanChatTest, ::testing::ValuesIn(BackendKinds()), BackendKindName);

} // namespace zv::test
