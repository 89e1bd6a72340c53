/*
 * Follows a typed public line through its filters to the buffer on screen, the chat backend and
 * the signal that tells other players to fetch. The signal works as a doorbell: the receiver takes
 * the lines from the backend, asking for those after the last id it holds. The repeat limit, the
 * ban, the word filter and the duplicate filter can each refuse a line, and their shared state
 * lives in the chat object and the preferences. Elapsed game time decides when a block ends, so
 * the tests count seconds exactly. Tests declared with TEST_P run once for each kind of backend,
 * those with TEST_F once.
 */
#include <gtest/gtest.h>

#include "ChatRoomFixture.h"
#include "chat/BadWords.h"
#include "chat/ChatBanController.h"
#include "chat/VulgarWordList.h"
#include "core/GameObjectUtils.h"
#include "engine/Scene.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/Selectable.h"
#include "match_hud/WordDuplicateFilter.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

using platform::Preferences;

// The game's public chat with its filters, the local chat backend and peers in the presence room.
class PublicChatTest : public ChatRoomTest, public OnBothBackends {
protected:
    void SetUp() override {
        // The base comes first: the lines below use the backend and the tool object that it
        // provides.
        ChatRoomTest::SetUp();
        backend.ServeChat();
        engine::SceneObject& manager = tool->GetGameObject();
        words = &manager.AddComponent<VulgarWordList>();
        words->VulgarWords = {"rude"};
        words->VulgarSentences = {"go away"};
        bans = &manager.AddComponent<ChatBanController>();
        manager.AddComponent<WordDuplicateFilter>();
        RunFrames(1, 0.0f);
    }
    // What became of one typed line: "sent", or the refusal's reason.
    std::string Say(const std::string& typed) {
        const int sent = log->CountSubstring("MESSAGE SENT ON BACKEND");
        const char* reasons[] = {"BANNED", "SPAM", "VULGAR", "DUPLICATE"};
        int before[4];
        // The log is never cleared between lines, so only a count that grows during this call
        // tells what happened to this line.
        for (int i = 0; i < 4; ++i) before[i] = log->CountSubstring(std::string(reasons[i]) + ": <color=#ff0000>");
        publicChat->SendPublicMessage(typed);
        // Refusals are looked for before the sent line, so \"sent\" means that no filter objected;
        // \"nothing\" covers lines that neither were sent nor left a logged reason.
        for (int i = 0; i < 4; ++i)
            if (log->CountSubstring(std::string(reasons[i]) + ": <color=#ff0000>") > before[i]) return reasons[i];
        return log->CountSubstring("MESSAGE SENT ON BACKEND") > sent ? "sent" : "nothing";
    }
    // Lines a second apart of game time.
    std::vector<std::string> SayEach(const std::vector<std::string>& lines, double gapSeconds = 1.0) {
        std::vector<std::string> outcomes;
        for (const std::string& line : lines) {
            outcomes.push_back(Say(line));
            // The gap also follows the last line: three lines at 0, 1 and 2 s leave the clock at 3
            // s. The timing tests below count on this.
            RunFor(gapSeconds, 0.25f);
        }
        return outcomes;
    }
    std::vector<std::string> Logins() const {
        std::vector<std::string> logins;
        for (const ChatMessage& m : publicChat->messages) logins.push_back(m.Login() + ":" + m.Content());
        return logins;
    }
    static bool Banned() { return Preferences::GetInt(UserSettings::CanUseChat, 1) == 0; }
    VulgarWordList* words = nullptr;
    ChatBanController* bans = nullptr;
};

using V = std::vector<std::string>;

TEST_F(PublicChatTest, ALineIsStoredShownAtOnceAndRungToEveryOtherPlayerOnOK) {
    Meet({"Ada", "Bob"});
    EXPECT_EQ(Say("Hello All"), "sent");
    // Shown before the backend has answered.
    EXPECT_EQ(Logins(), V{"Rex:hello all"});
    Settle();
    RecordedRequest stored = backend.Requests("AddGlobalChat.php").at(0);
    EXPECT_EQ(stored.Field("nick"), "Rex");
    // The second nick field is the nick enciphered with the account's secret, so it must decipher
    // to the plain one.
    EXPECT_EQ(BackendFixture::Decipher("rex-pass", stored.Field("nickcr")), "Rex");
    EXPECT_EQ(stored.Field("ver"), "233");
    EXPECT_EQ(stored.Field("text"), "hello all");
    // The doorbell rings after the backend has stored the line, and the writer is not among those
    // rung.
    EXPECT_EQ(Heard(), (V{"SendAllChatMessage>Ada:hello all", "SendAllChatMessage>Bob:hello all"}));

    // A refused store rings nobody, though the writer still sees the line.
    backend.Script("AddGlobalChat.php", FixtureReply::Ok("ERROR"));
    EXPECT_EQ(Say("second line"), "sent");
    Settle();
    EXPECT_EQ(Heard(), V{});
    EXPECT_EQ(Logins().back(), "Rex:second line");
}

TEST_P(PublicChatTest, ThePublicTabsSendButtonSendsTheTypedLine) {
    Meet({"Ada"});
    UserListController& area = *panel->PublicController;
    area.InputMessage->GetComponent<engine::InputField>()->SetText("Hello All");
    engine::SceneObject* send = GameObjectUtils::GetChildByName(area.GetTransform(), "ButtonSend");
    ASSERT_NE(send, nullptr);
    // Pressing the button tests the wiring from the input field to the chat, which a direct call
    // to SendPublicMessage would miss.
    send->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(Logins(), V{"Rex:hello all"});
    Settle();
    ASSERT_EQ(backend.Count("AddGlobalChat.php"), 1);
    EXPECT_EQ(backend.Requests("AddGlobalChat.php")[0].Field("text"), "hello all");
    EXPECT_EQ(Heard(), V{"SendAllChatMessage>Ada:hello all"});
}

TEST_P(PublicChatTest, APeersDoorbellFetchesOnlyTheNewerLines) {
    Meet({"Ada", "Bob"});
    // Posted straight to the backend without a doorbell, so the game knows nothing of these lines
    // until it fetches.
    for (const char* text : {"one", "two", "three"}) backend.PostAs("Bob", "AddGlobalChat.php", {{"text", text}});
    // An empty buffer asks for the last fifty.
    publicChat->GetMessagesFromBackend();
    Settle();
    EXPECT_EQ(backend.Requests("GetNewGlobalChatMessage.php").back().Field("number"), "50");
    EXPECT_EQ(Logins(), (V{"Bob:one", "Bob:two", "Bob:three"}));
    EXPECT_EQ(publicChat->lastMessageId, 3);
    // The buffer runs from oldest to newest, while the text shown starts with the newest line, so
    // \"three\" is at position 0.
    EXPECT_EQ(publicChat->GetMessages().find(ChatMessage("Bob", "three").GetMessage()), 0u);

    // Stored before the ring, as the fetch that the ring causes must already find it.
    backend.PostAs("Ada", "AddGlobalChat.php", {{"text", "hi from ada"}});
    FromPeer(Peer("Ada"), [](ChatPeer& p) { p.Send("SendAllChatMessage", "hi from ada"); });
    Settle();
    // The first fetch the doorbell caused; the peer's closing ring may cause another.
    RecordedRequest fetch = backend.Requests("GetNewGlobalChatMessage.php").at(1);
    EXPECT_EQ(fetch.Field("lastmessage"), "3");
    EXPECT_FALSE(fetch.HasField("number"));
    EXPECT_EQ(Logins().back(), "Ada:hi from ada");
    EXPECT_EQ(publicChat->messages.size(), 4u);
    EXPECT_EQ(publicChat->lastMessageId, 4);
}

TEST_F(PublicChatTest, AHundredDoorbellsCauseAtMostTwoFetches) {
    Meet({"Ada"});
    backend.PostAs("Ada", "AddGlobalChat.php", {{"text", "spam"}});
    // The delay keeps the first fetch open while the other rings arrive.
    backend.Script("GetNewGlobalChatMessage.php", FixtureReply::Delayed(1000, "Ada*#%#*spam*#%#*1*%&%*"));
    FromPeer(Peer("Ada"), [](ChatPeer& p) {
        for (int i = 0; i < 100; ++i) p.Send("SendAllChatMessage", "spam");
    });
    Settle();
    RunFor(1.0, 0.1f);
    Settle();
    // The first ring fetches; every ring while that fetch is out asks for one more after it.
    std::vector<RecordedRequest> fetches = backend.Requests("GetNewGlobalChatMessage.php");
    ASSERT_EQ(fetches.size(), 2u);
    EXPECT_EQ(fetches[0].Field("number"), "50");
    // The second fetch starts only after the first reply was taken in, so it already asks from id
    // 1.
    EXPECT_EQ(fetches[1].Field("lastmessage"), "1");
    // A ring after the fetches ended fetches again.
    const int before = backend.Count("GetNewGlobalChatMessage.php");
    FromPeer(Peer("Ada"), [](ChatPeer& p) { p.Send("SendAllChatMessage", "again"); });
    Settle();
    // Only growth is checked, as a ring that arrives during the new fetch may add another.
    EXPECT_GT(backend.Count("GetNewGlobalChatMessage.php"), before);
}

TEST_F(PublicChatTest, AHostileListShowsNoSystemLineNoMarkupAndNoInventedRecord) {
    Meet({"Ada"});
    const std::string F = "*#%#*", R = "*%&%*";
    backend.Script("GetNewGlobalChatMessage.php",
                   {FixtureReply::Ok("System" + F + "<color=red>you are banned</color>" + F + "9" + R +      //
                                    "Eve" + F + "a" + F + "b" + F + "c" + F + "99999" + R +                   //
                                    "<b>Mal</b>" + F + "<size=80>big" + F + "4294967297" + R +               //
                                    "Ada" + F + "fine" + F + "3" + R + F + F + R),
                    FixtureReply::Ok("")});
    FromPeer(Peer("Ada"), [](ChatPeer& p) { p.Send("SendAllChatMessage", "x"); });
    Settle();
    // The reply is taken in from its end to its start. The ids 3, 0 and 9 show that the order is
    // not by id.
    EXPECT_EQ(Logins(), (V{"Ada:fine", "<b>Mal</b>:<size=80>big", "System:<color=red>you are banned</color>"}));
    EXPECT_EQ(publicChat->lastMessageId, 9);
    const std::string shown = publicChat->GetMessages();
    // The buffer keeps the raw text, and markup is removed when the lines are made ready to show.
    // A backend login of \"System\" does not earn the colour of a real system line.
    EXPECT_EQ(shown.find("<color=yellow>"), std::string::npos);
    EXPECT_EQ(shown.find("<b>"), std::string::npos);
    EXPECT_EQ(shown.find("<size"), std::string::npos);
    EXPECT_EQ(shown.find("Eve"), std::string::npos);
    EXPECT_TRUE(log->ContainsSubstring("Public chat record skipped: more fields than login, text and id"));
    EXPECT_TRUE(log->ContainsSubstring("Public chat record skipped: no login or no text"));
    EXPECT_TRUE(log->ContainsSubstring("Public chat record id is no whole number, counted as 0: '4294967297'"));
}

TEST_P(PublicChatTest, TypedTextIsLowerCasedAndBlanksOrUnsendableTextStayHome) {
    // Lower-casing has to cover Cyrillic as well as ASCII letters.
    EXPECT_EQ(Say("HeLLo \u041c\u0418\u0420"), "sent");
    EXPECT_EQ(Logins(), V{"Rex:hello \u043c\u0438\u0440"});
    EXPECT_EQ(Say("   "), "nothing");
    EXPECT_NE(rig.Messages().find("<color=#ff8000>please type a message first</color>"), std::string::npos);
    // A separator or a character outside the chat's set: shown to the writer only.
    for (const char* typed : {"a*#%#*b", "semi;*;colon", "<b>bold</b>"}) {
        SCOPED_TRACE(typed);
        // Emptied for each text, so the size of 1 below refers to this text alone.
        publicChat->messages.clear();
        EXPECT_EQ(Say(typed), "nothing");
        ASSERT_EQ(publicChat->messages.size(), 1u);
        EXPECT_EQ(publicChat->messages[0].Login(), "Rex");
    }
    Preferences::SetInt("istester", 1);
    publicChat->messages.clear();
    Say("<i>");
    // A tester gets two entries: the typed line and a system line with the reason.
    ASSERT_EQ(publicChat->messages.size(), 2u);
    EXPECT_TRUE(publicChat->messages[1].IsSystemMessage());
    EXPECT_EQ(publicChat->messages[1].Content(), "PublicMessage.SendPublicMessage - Is not valid");
    Settle();
    // Only the first line of this test reached the backend.
    EXPECT_EQ(backend.Count("AddGlobalChat.php"), 1);
}

TEST_P(PublicChatTest, RefusalsComeInTheirOrderSilentlyForPlayersAndAsSystemLinesForTesters) {
    EXPECT_EQ(Say("so rude"), "VULGAR");
    // The same word three times in one line is enough for the duplicate filter.
    EXPECT_EQ(Say("well go go go"), "DUPLICATE");
    EXPECT_TRUE(publicChat->messages.empty());
    Preferences::SetInt("istester", 1);
    RunFor(5.0);
    // Vulgar and repeated at once: the word filter speaks first.
    EXPECT_EQ(Say("rude rude rude"), "VULGAR");
    RunFor(5.0);
    EXPECT_EQ(Say("dup dup dup"), "DUPLICATE");
    Preferences::SetInt(UserSettings::CanUseChat, 0);
    // The word is vulgar too, but the ban is checked before the word filter. Together with the
    // case above, the order is ban, vulgar, duplicate.
    EXPECT_EQ(Say("rude"), "BANNED");
    EXPECT_EQ(Logins(), (V{"System:ChatManager.SendAllChatMessage - message is vulgar",
                           "System:ChatManager.SendAllChatMessage - message is duplicate",
                           "System:ChatManager.SendAllChatMessage - Cannot use chat"}));
    EXPECT_TRUE(log->ContainsSubstring("BANNED: <color=#ff0000>rude</color>"));
    Settle();
    EXPECT_EQ(backend.Count("AddGlobalChat.php"), 0);
}

// A quick third repeat blocks. In the second case \"other\" counts as the first repeat, the first
// \"hey\" differs and starts again from 0, and the next three make 1, 2 and 3, so the fourth
// \"hey\" is refused. At five-second gaps it takes one repeat more. A line that contains the
// previous one, or is contained in it, counts as a repeat.
TEST_P(PublicChatTest, RepeatsInQuickSuccessionBlockForThirtySeconds) {
    struct Case {
        const char* name;
        V lines;
        double gap;
        V outcomes;
    } cases[] = {
        {"three alike right after start", {"hi", "hi", "hi"}, 1.0, {"sent", "sent", "SPAM"}},
        {"after a different line", {"other", "hey", "hey", "hey", "hey"}, 1.0, {"sent", "sent", "sent", "sent", "SPAM"}},
        {"a different line lifts the block", {"yo", "yo", "yo", "new words"}, 1.0, {"sent", "sent", "SPAM", "sent"}},
        {"five seconds apart", {"other", "slow", "slow", "slow", "slow", "slow"}, 5.0,
         {"sent", "sent", "sent", "sent", "sent", "SPAM"}},
        {"one holds the other", {"hello", "hello world", "hello"}, 1.0, {"sent", "sent", "SPAM"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh repeat limit for each case, the first line of which counts as a repeat.
        chat->PublicPrevMessages.clear();
        chat->PublicPrevMessageTimes.clear();
        chat->PublicSameMessages = 0;
        chat->PublicCanSendMessage = true;
        // Every case ends up with a block, and a second block would ban. Without this reset the
        // later cases would report BANNED.
        Preferences::SetString(UserSettings::SpamCount, "0");
        EXPECT_EQ(SayEach(c.lines, c.gap), c.outcomes);
    }
}

TEST_P(PublicChatTest, ABlockLiftsAfterThirtySeconds) {
    EXPECT_EQ(SayEach({"hi", "hi", "hi"}), (V{"sent", "sent", "SPAM"}));
    // Blocked at 2 s; the last line went at 3 s.
    RunFor(28.5, 0.25f);
    // The clock is at 3 + 28.5 = 31.5 s, which is 29.5 s after the block began.
    EXPECT_EQ(Say("hi"), "SPAM");
    RunFor(0.75, 0.25f);
    // At 32.25 s the block is 30.25 s old and has ended. The refused attempt just before did not
    // start it again.
    EXPECT_EQ(Say("hi"), "sent");
    EXPECT_FALSE(Banned());
}

TEST_P(PublicChatTest, TheSecondBlockBansAndABannedPlayersLinesStillCountAsRepeats) {
    Meet({"Ada"});
    EXPECT_EQ(SayEach({"hi", "hi", "hi"}), (V{"sent", "sent", "SPAM"}));
    EXPECT_EQ(Preferences::GetString(UserSettings::SpamCount), "1");
    // Longer than the block, so the next three lines start a new count instead of running into the
    // old one.
    RunFor(31.0, 0.25f);
    // The line that brings the ban is refused as banned: the ban is checked first.
    EXPECT_EQ(SayEach({"hi", "hi", "hi"}), (V{"sent", "sent", "BANNED"}));
    EXPECT_TRUE(Banned());
    // The second block turns into a ban and does not raise the count further.
    EXPECT_EQ(Preferences::GetString(UserSettings::SpamCount), "1");
    // The record is the local minute of the ban, a second before now.
    const std::optional<DateTime> began = ChatBanController::ReadBanRecord(PropertiesManager::ChatUsedBeforeTrolling());
    ASSERT_TRUE(began.has_value());
    // Reading a record and writing it again must give the same text, so no field is lost or
    // shifted.
    EXPECT_EQ(ChatBanController::MakeBanRecord(*began), PropertiesManager::ChatUsedBeforeTrolling());
    const std::int64_t age = DateTime::Now().Ticks - began->Ticks;
    // The seconds are dropped from the record, so it can look almost a minute older than the ban:
    // begun at 10:00:59, it reads 10:00:00. The two extra seconds cover the gap that SayEach adds
    // after the last line.
    EXPECT_TRUE(age >= 0 && age < DateTime::TicksPerMinute + 2 * engine::Clock::TicksPerSecond) << age;
    // Banned: every line is refused, and the repeat limit still runs first.
    RunFor(31.0, 0.25f);
    EXPECT_EQ(SayEach({"new", "new", "new"}), (V{"BANNED", "BANNED", "BANNED"}));
    // The lines were refused as banned, yet the third one still set off the block, so the repeat
    // count runs ahead of the ban check.
    EXPECT_FALSE(chat->PublicCanSendMessage);
    // The gated signals stop while the ungated ones still go.
    Settle();
    (void)Heard();
    chat->RPC_SendPrivateRequest("Rex**%**Ada");
    chat->RPC_SendILeftFromApp("Rex");
    // The private request is held back by the ban, while the notice of leaving the app still
    // reaches Ada.
    EXPECT_EQ(Heard(), V{"SendILeftFromApp>Ada:Rex"});
    // The chat panel's lift check sees the ban of this run.
    bans->UnbanMe();
    EXPECT_TRUE(Banned());
}

} // namespace

// Supplies the backend kinds to the TEST_P cases; without it they would have no parameter to run
// with.
INSTANTIATE_TEST_SUITE_P(Backends, PublicChatTest, ::testing::ValuesIn(BackendKinds()), BackendKindName);

} // namespace zv::test
