/*
 * Tests chat moderation from both ends. The ModerationTest fixtures put a marked moderator and an
 * ordinary member in a chat room and check whose words reach the local filter. ModeratorToolTest
 * loads the moderator's scene, works it through its buttons against a backend fixture and an
 * in-process room server, and follows login, the list of public lines and the ways to ban. Login
 * stores the moderator's nick and password, which the later bans read back, so tests that skip the
 * login write them into the preferences first.
 */
#include "chat/BanManagerController.h"

#include <gtest/gtest.h>

#include "../support/BackendFixture.h"
#include "../support/ChatPeer.h"
#include "../support/EngineTest.h"
#include "../support/RoomServerFixture.h"
#include "ChatRoomFixture.h"
#include "chat/BanItemCollection.h"
#include "chat/BanMessageController.h"
#include "chat/ChatVersion.h"
#include "chat/PublicMessages.h"
#include "chat/ReallyBanWindow.h"
#include "chat/VulgarWordList.h"
#include "engine/Scene.h"
#include "engine/presentation/Selectable.h"
#include "menu/WindowManager.h"
#include "menu/WindowsSystemMessagesuUI.h"
#include "profile/Encryptor.h"

namespace zv::test {
namespace {

using platform::Preferences;

// Serves as the login, as the key of the proof below and as the text searched for in the log and
// in the request fields, so it must not occur there for another reason.
constexpr const char* kModPassword = "mod-secret-pass";

// The proof is the nick encrypted with the password, so the password itself is not among the
// values. The server's list and the member that wants the mark both take their values from here,
// because the two have to match.
platform::RealtimeAuthValues ModeratorValues() { return {{"user1", "Mod"}, {"crc1", Encryptor(kModPassword).Encrypt("Mod")}}; }

roomserver::RoomServerConfig WithModerator() {
    roomserver::RoomServerConfig config;
    config.moderators.push_back({ModeratorValues()});
    return config;
}

// ---- the game's side: words spread by members, with the room server's mark deciding.

class ModerationTest : public ChatRoomTest {
protected:
    // Virtual so that a derived fixture can change what the room server does with moderation
    // signals while the tests' own steps stay the same.
    roomserver::RoomServerConfig ServerConfig() override { return WithModerator(); }
    // The base has to run first, as it provides the tool object that the word list is added to.
    // The list is then cut to one word and one sentence, so that the tests can compare the whole
    // of it.
    void SetUp() override {
        ChatRoomTest::SetUp();
        words = &tool->GetGameObject().AddComponent<VulgarWordList>();
        words->VulgarWords = {"rude"};
        words->VulgarSentences = {"go away"};
    }
    // The moderator is added by hand because it needs its proof when it connects; Eve comes in by
    // name alone and so gets no mark.
    void MeetModeratorAndEve() {
        peers.push_back(std::make_unique<ChatPeer>("Mod", ModeratorValues()));
        peers.back()->Join();
        Meet({"Eve"});
    }
    VulgarWordList* words = nullptr;
};

// Three sends give two new words: the repeated "crude" is dropped, while "Crude" differs in case
// and is kept. Eve's word must not appear, so the comparison is with the whole list.
TEST_F(ModerationTest, AMarkedModeratorsWordReachesTheFilterOnceAndAnUnmarkedPeersNever) {
    MeetModeratorAndEve();
    FromPeer(Peer("Mod"), [](ChatPeer& p) {
        p.Send("SendNewVulgarWord", "crude");
        p.Send("SendNewVulgarWord", "crude");
        p.Send("SendNewVulgarWord", "Crude");
    });
    FromPeer(Peer("Eve"), [](ChatPeer& p) { p.Send("SendNewVulgarWord", "kind"); });
    EXPECT_EQ(words->VulgarWords, (std::vector<std::string>{"rude", "crude", "Crude"}));
    // True means that the sentence may pass, so a sentence with a spread word in it gives false.
    EXPECT_FALSE(words->GetCheckedSentence("so crude"));
    EXPECT_TRUE(words->GetCheckedSentence("kind"));
}

class RelayedModerationTest : public ModerationTest {
protected:
    // With no signal named as a moderation signal the server passes Eve's word on like any other,
    // and the refusal has to come from the receiving client.
    roomserver::RoomServerConfig ServerConfig() override {
        roomserver::RoomServerConfig config = WithModerator();
        config.moderationSignals.clear();
        return config;
    }
};

TEST_F(RelayedModerationTest, AWordRelayedFromAnUnmarkedPeerChangesNoFilter) {
    MeetModeratorAndEve();
    // Eve goes first and the moderator second: the accepted word shows that signals still arrive,
    // so Eve's is missing because it was refused.
    FromPeer(Peer("Eve"), [](ChatPeer& p) { p.Send("SendNewVulgarWord", "kind"); });
    EXPECT_TRUE(log->ContainsSubstring("New vulgar word refused: the sender is no moderator"));
    FromPeer(Peer("Mod"), [](ChatPeer& p) { p.Send("SendNewVulgarWord", "crude"); });
    EXPECT_EQ(words->VulgarWords, (std::vector<std::string>{"rude", "crude"}));
}

// ---- the moderator tool's own scene.

class ModeratorToolTest : public EngineTest, public OnBothBackends {
protected:
    // Backend, stored account and room server are all set up before the scene loads, so that its
    // objects find them from their first frame. The device's account is Rex, a different name from
    // the moderator who logs in later.
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        backend.ServeChat();
        Preferences::SetString("pnkn", "Rex");
        Preferences::SetInt("istester", 1);
        ASSERT_TRUE(rooms.StartInProcess(WithModerator()));
        rooms.UseForClients();
        engine::SceneManager::LoadScene("SceneModerator");
        RunFrames(2, 0.0f);
        tool = BanManagerController::Instance();
        ASSERT_NE(tool, nullptr);
        rows = BanItemCollection::Instance();
        ASSERT_NE(rows, nullptr);
    }
    // Dumps the log only for a failed test and only when the environment variable is set; this
    // happens before the base teardown because the log belongs to the base fixture.
    void TearDown() override {
        if (HasFailure() && getenv("ZV_DUMP_LOG"))
            for (const std::string& t : log->Texts()) fprintf(stderr, "LOG %s\n", t.c_str());
        EngineTest::TearDown();
    }
    // Waiting for the backend moves no game time, so the labels' seconds are the test's own; the
    // room service's connection needs frames of time.
    bool Await(const std::function<bool()>& pred, float dt = 0.0f) { return RunUntil(pred, 10, dt); }
    // Waits twice because the answer to one request can start another, as a successful ban starts
    // the report. The two frames in between let the answers be handled and a second request go
    // out; the last frame handles what came back. All frames take zero time, so labels with a time
    // limit do not age.
    void Settle() {
        ASSERT_TRUE(Await([] { return platform::HttpClient::PendingCount() == 0; }));
        RunFrames(2, 0.0f);
        ASSERT_TRUE(Await([] { return platform::HttpClient::PendingCount() == 0; }));
        RunFrames(1, 0.0f);
    }
    // Goes through the scene object's own button, so the test also fails when the scene has not
    // wired the button to its handler.
    static void Click(const std::string& path) {
        engine::SceneObject* object = engine::FindObject(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::Button>()->onClick.Invoke();
    }
    bool ToolInPresenceRoom() const {
        platform::RealtimeClient* client = GameNetwork::ClientIfMade();
        return client && client->InRoom() && client->RoomName() == "all_chat_room";
    }
    // The spaces round the nick are deliberate: the stored nick and the member name must come out
    // as plain "Mod".
    void LogIn() {
        tool->Nick->SetText(" Mod ");
        tool->Pass->SetText(kModPassword);
        Click("ModeratorCanvas/LoginPanel/LoginButton");
    }
    std::vector<std::string> RowNicks() const {
        std::vector<std::string> nicks;
        for (BanItem* row : rows->BanItems) nicks.push_back(row->Nick);
        return nicks;
    }

    BackendFixture backend{TestBackendKind()};
    RoomServerFixture rooms;
    BanManagerController* tool = nullptr;
    BanItemCollection* rows = nullptr;
};

TEST_P(ModeratorToolTest, LoginStoresTheModeratorAndConnectsMarkedWithTheVersionChosenBefore) {
    // Either field empty: nothing happens.
    tool->Nick->SetText("Mod");
    // Only the nick is filled in, so the window must stay open and nothing may be stored.
    Click("ModeratorCanvas/LoginPanel/LoginButton");
    EXPECT_TRUE(tool->LoginWindow->ActiveSelf());
    EXPECT_FALSE(Preferences::HasKey("intpnkn"));

    EXPECT_TRUE(tool->Pass->IsPassword());
    // Chosen before the login, because the version is fixed when the connection is made.
    Click("ModeratorCanvas/Version2018070101");
    LogIn();
    EXPECT_FALSE(tool->LoginWindow->ActiveSelf());
    EXPECT_EQ(tool->Pass->GetText(), "");
    EXPECT_EQ(Preferences::GetString("intpnkn"), "Mod");
    EXPECT_EQ(DaoManagerEncrypted().ReadString("intpassword"), kModPassword);
    // The raw preference must differ from the password while the encrypted reader gives it back,
    // which shows that it is not stored as plain text.
    EXPECT_NE(Preferences::GetString("intpassword"), kModPassword);
    EXPECT_TRUE(log->ContainsSubstring("VERSION: 2018070101"));
    ASSERT_TRUE(Await([&] { return ToolInPresenceRoom(); }, 1.0f / 60.0f));
    EXPECT_EQ(GameNetwork::Client().Version(), "2018070101");
    EXPECT_EQ(GameNetwork::Client().PlayerName(), "Mod");
    EXPECT_TRUE(log->ContainsSubstring("OnJoinedRoom: all_chat_room"));
    // A version chosen now waits for the next connection.
    Click("ModeratorCanvas/Version2018090301");
    EXPECT_EQ(tool->ActualVersion, "2018090301");
    RunFrames(5);
    EXPECT_EQ(GameNetwork::Client().Version(), "2018070101");
    EXPECT_FALSE(log->ContainsSubstring(kModPassword));
    // Looks through every field of every recorded request, whatever the endpoint, so a new field
    // that carried the password in plain text would fail here.
    for (const RecordedRequest& r : backend.Requests())
        for (const std::string& name : r.FieldNames()) EXPECT_NE(r.Field(name), kModPassword) << r.endpoint;
}

// The first line is posted before the tool logs in and must come as a row without any signal. The
// second is posted to the backend and announced in the room while the tool is running.
TEST_P(ModeratorToolTest, TheToolListsPublicLinesAsRowsAndSpreadsWordsMarkedAsAModerator) {
    backend.PostAs("Ada", "AddGlobalChat.php", {{"text", "first"}});
    ChatPeer ada("Ada");
    ada.Join();
    LogIn();
    // Ada must see the tool as well, not just be in the room herself, since her signals and her
    // view of the mark depend on both being there.
    ASSERT_TRUE(Await([&] { return ToolInPresenceRoom() && ada.InPresenceRoom() && ada.NumberOf("Mod") != 0; }, 1.0f / 60.0f));
    Settle();
    EXPECT_EQ(RowNicks(), std::vector<std::string>{"Ada"});
    // The room server marks the tool as a moderator; the other members see the mark.
    bool marked = false;
    // Collected over all other members, because their order is not fixed; one that is both named
    // Mod and marked is enough.
    for (const platform::RealtimeMember& m : ada.Client().OtherMembers()) marked |= m.name == "Mod" && m.isModerator;
    EXPECT_TRUE(marked);

    backend.PostAs("Ada", "AddGlobalChat.php", {{"text", "second"}});
    ada.Send("SendAllChatMessage", "second");
    ASSERT_TRUE(Await([&] { return rows->BanItems.size() == 2; }, 1.0f / 60.0f));
    EXPECT_EQ(rows->BanItems[1]->Message, "second");

    tool->VulgarWord->SetText("crude");
    Click("ModeratorCanvas/VulgarWordForm/SendVulgarWordButton");
    ASSERT_TRUE(Await([&] { return !ada.ReceivedNamed("SendNewVulgarWord").empty(); }, 1.0f / 60.0f));
    EXPECT_EQ(ada.ReceivedNamed("SendNewVulgarWord")[0].text, "crude");
    ada.Leave();
}

// Rows are made by adding lines directly to the public messages, so neither a login nor the chat
// backend is needed. The taps then go from row 0 to row 1, clear the choice and choose row 2.
TEST_F(ModeratorToolTest, RowTapsChooseMoveAndClearAndTheBanButtonReportsTheChosenAuthor) {
    for (const char* nick : {"Ada", "Bob", "Cyd"}) PublicMessages::Instance()->AddMessage(ChatMessage(nick, "line"));
    ASSERT_EQ(rows->BanItems.size(), 3u);
    engine::SceneObject* button = rows->BanButton.Get();
    auto tap = [&](int i) { rows->BanItems[i]->GetComponent<engine::Button>()->onClick.Invoke(); };
    tap(0);
    EXPECT_TRUE(button->ActiveSelf());
    EXPECT_TRUE(rows->BanItems[0]->selected);
    EXPECT_TRUE(rows->BanItems[0]->ClickIndicator->GetGameObject().ActiveSelf());
    tap(1);
    EXPECT_TRUE(button->ActiveSelf());
    // Choosing another row has to undo the first one in full: its flag, its indicator and its text
    // colour.
    EXPECT_FALSE(rows->BanItems[0]->selected);
    EXPECT_FALSE(rows->BanItems[0]->ClickIndicator->GetGameObject().ActiveSelf());
    EXPECT_EQ(rows->ActualBanItem.Get(), rows->BanItems[1]);
    EXPECT_EQ(rows->BanItems[1]->NickContent->color, rows->BanItems[1]->ActiveTextColor);
    EXPECT_EQ(rows->BanItems[0]->NickContent->color, rows->BanItems[0]->NonActiveTextColor);

    // The replies are used up in order: "OK" answers the report on Bob, the other one the later
    // report on Cyd.
    backend.Script("AddCheatCheater.php", {FixtureReply::Ok("OK"), FixtureReply::Ok("NOT MODERATOR")});
    Click("ModeratorCanvas/BanButton");
    Settle();
    EXPECT_EQ(backend.Requests("AddCheatCheater.php").at(0).Field("chatuser"), "Bob");
    // The choice outlives the report, so it takes a further tap on the same row to clear it.
    EXPECT_EQ(rows->ActualBanItem.Get(), rows->BanItems[1]);
    WindowsSystemMessagesuUI* window = WindowManager::GetWindowSystemMessage();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetGameObject().ActiveInHierarchy());
    ASSERT_NE(window->BanText.Get(), nullptr);
    EXPECT_EQ(window->BanText->GetText(), "SUCCESFULL");
    EXPECT_EQ(window->BanText->color, engine::Color(0, 1, 0, 1));

    // A second tap on the chosen row clears the choice.
    tap(1);
    EXPECT_FALSE(button->ActiveSelf());
    EXPECT_EQ(rows->ActualBanItem.Get(), nullptr);
    EXPECT_FALSE(rows->BanItems[1]->selected);
    // The button is hidden now, so the handler is called directly. With no row chosen it must send
    // nothing, and the count stays at 1.
    rows->OnClickBanButton();
    Settle();
    EXPECT_EQ(backend.Count("AddCheatCheater.php"), 1);
    // Any other answer shows in red.
    tap(2);
    Click("ModeratorCanvas/BanButton");
    Settle();
    EXPECT_EQ(backend.Requests("AddCheatCheater.php").at(1).Field("chatuser"), "Cyd");
    EXPECT_EQ(window->BanText->GetText(), "NOT MODERATOR");
    EXPECT_EQ(window->BanText->color, engine::Color(1, 0, 0, 1));
}

// Follows one ban by id from the typed fields to the report, then a failed one, and checks the
// time both labels stay up. Nick and password are written straight into the preferences, where a
// login would have put them.
TEST_F(ModeratorToolTest, ABanByIdReportsOnlyTheNickTheReplyNamesAndTheLabelsHideAfterFiveSeconds) {
    Preferences::SetString("intpnkn", "Mod");
    DaoManagerEncrypted().WriteString("intpassword", kModPassword);
    backend.Script("UserBanned.php", {FixtureReply::Ok("nick:abc"), FixtureReply::Ok("NOT FOUND")});
    // Spaces alone are trimmed to nothing, so no request goes out.
    tool->BanUserID->SetText("  ");
    Click("ModeratorCanvas/BanByIdForm/BanByIdButton");
    Settle();
    EXPECT_EQ(backend.Count("UserBanned.php"), 0);

    tool->BanUserID->SetText(" 123 ");
    tool->Reason->SetText(" flood ");
    Click("ModeratorCanvas/BanByIdForm/BanByIdButton");
    Settle();
    RecordedRequest ban = backend.Requests("UserBanned.php").at(0);
    EXPECT_EQ(ban.Field("chnick"), "123");
    EXPECT_EQ(ban.Field("reason"), "flood");
    // The field is the moderator's nick encrypted with the stored password; deciphering it with
    // the same password must give the nick back.
    EXPECT_EQ(BackendFixture::Decipher(kModPassword, ban.Field("nickcr")), "Mod");
    ASSERT_TRUE(Await([&] { return backend.Count("AddCheatCheater.php") == 1; }));
    // The reported name comes from the reply "nick:abc" and not from the typed 123.
    EXPECT_EQ(backend.Requests("AddCheatCheater.php").at(0).Field("chatuser"), "abc");
    EXPECT_EQ(tool->LabelOK->GetText(), "abc was banned");
    EXPECT_TRUE(tool->LabelOK->GetGameObject().ActiveSelf());

    // The time runs like this: the first label shows at 0 s, the error at 2 s, both are still up
    // at 4.9 s and both are gone at 5.1 s. The error thus stays for only about three seconds,
    // because the second label does not start the five seconds again.
    RunFor(2.0);
    Click("ModeratorCanvas/BanByIdForm/BanByIdButton");
    Settle();
    EXPECT_EQ(tool->LabelError->GetText(), "NOT FOUND");
    EXPECT_TRUE(tool->LabelError->GetGameObject().ActiveSelf());
    // Still the one report from before: a reply that names no nick leads to none.
    EXPECT_EQ(backend.Count("AddCheatCheater.php"), 1);
    // Five seconds after the first showing both labels go, the later one too.
    RunFor(2.9);
    EXPECT_TRUE(tool->LabelOK->GetGameObject().ActiveSelf());
    RunFor(0.2);
    EXPECT_FALSE(tool->LabelOK->GetGameObject().ActiveSelf());
    EXPECT_FALSE(tool->LabelError->GetGameObject().ActiveSelf());
}

// Unscripted, the ban goes to the backend's own handling, which takes it only from a moderator of
// its list; the device's own account is the moderator's here, so the report after it counts too.
TEST_P(ModeratorToolTest, ABanHoldsAtTheBackendOnlyForAListedModerator) {
    backend.AddModerator("Mod", kModPassword);
    backend.AddCheckAccount("Mod", kModPassword);
    backend.AddCheckAccount("Abc", "abc-pass");
    Preferences::SetString("pnkn", "Mod");
    DaoManagerEncrypted().WriteString("psw", kModPassword);
    Preferences::SetString("intpnkn", "Mod");
    // The nick is a listed moderator's but the password is not, so the backend must turn the ban
    // down, no report may follow and the account must stay unbanned.
    DaoManagerEncrypted().WriteString("intpassword", "not-the-moderators");
    tool->BanUserID->SetText("Abc");
    tool->Reason->SetText("flood");
    Click("ModeratorCanvas/BanByIdForm/BanByIdButton");
    Settle();
    EXPECT_EQ(backend.Count("UserBanned.php"), 1);
    EXPECT_EQ(backend.Count("AddCheatCheater.php"), 0);
    EXPECT_TRUE(tool->LabelError->GetGameObject().ActiveSelf());
    EXPECT_EQ(backend.PostAs("Abc", "IsUserBanned.php", {}), "NO");

    // Only the password changes between the two attempts, so the different outcome rests on it
    // alone.
    DaoManagerEncrypted().WriteString("intpassword", kModPassword);
    Click("ModeratorCanvas/BanByIdForm/BanByIdButton");
    Settle();
    EXPECT_EQ(tool->LabelOK->GetText(), "Abc was banned");
    // The report starts only after the ban has been answered, so the test waits for it to appear
    // and then settles once more before it reads the backend's log.
    ASSERT_TRUE(Await([&] { return backend.Count("AddCheatCheater.php") == 1; }));
    Settle();
    EXPECT_EQ(backend.PostAs("Abc", "IsUserBanned.php", {}), "YES");
    EXPECT_TRUE(backend.BackendLogged("Backend: AddCheatCheater.php Abc reported by Mod"));
}

// The row has a display name with a tag, "Eve [X]", and a login with spaces round it. The window
// must show the trimmed login, and the report must carry the same.
TEST_P(ModeratorToolTest, TheConfirmWindowReportsTheOlderRowsAuthor) {
    auto& row = engine::SceneObject::Create("OldRow").AddComponent<BanMessageController>();
    row.SetInfo("Eve [X]", " Eve ", "hello");
    row.BanUser();
    ReallyBanWindow* confirm = ReallyBanWindow::Instance();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->Window->ActiveSelf());
    EXPECT_EQ(confirm->UserLogin->GetText(), "Eve");
    Click("ModeratorCanvas/ReallyBanPanel/CancelBan");
    EXPECT_FALSE(confirm->Window->ActiveSelf());
    // The cancel has closed the window, so the row opens it again; the author must still be known
    // for the confirm that follows.
    row.BanUser();
    Click("ModeratorCanvas/ReallyBanPanel/ConfirmBan");
    EXPECT_FALSE(confirm->Window->ActiveSelf());
    Settle();
    EXPECT_EQ(backend.Requests("AddCheatCheater.php").at(0).Field("chatuser"), "Eve");
}

} // namespace

// Repeats the TEST_P cases for each kind of backend. The TEST_F cases of the same fixture run
// once; they script the backend's replies themselves, so its own handling does not decide their
// outcome.
INSTANTIATE_TEST_SUITE_P(Backends, ModeratorToolTest, ::testing::ValuesIn(BackendKinds()), BackendKindName);

} // namespace zv::test
