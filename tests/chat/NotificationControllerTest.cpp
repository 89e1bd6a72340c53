/*
 * Checks the notification inbox, from the record text of a backend reply to the rows, badge,
 * buttons and requests that follow from it. Two plain tests cover the parsing of records;
 * InboxTest drives the controller against a fixture backend, and InboxRoomTest adds peers whose
 * signals make the inbox fetch. PasteNotifications turns a reply into rows, newest on top; a tap
 * selects a row and shows its buttons, and a button acts on the selected row. A reply equal to the
 * last one is ignored, so tests that need it applied again clear prev_notifications first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../support/BackendFixture.h"
#include "../support/ChatPanelRig.h"
#include "../support/EngineTest.h"
#include "ChatRoomFixture.h"
#include "backend/BackEndManager.h"
#include "chat/Notification.h"
#include "chat/NotificationController.h"
#include "chat/NotificationMessage.h"
#include "chat/PlatoonController.h"
#include "chat/PrivateUserCollection.h"
#include "chat/RequestController.h"
#include "chat/StaticIdentifiers.h"
#include "community/BrigadeBattlesController.h"
#include "community/ClanManager.h"
#include "content/InboxContent.h"
#include "core/StringUtils.h"
#include "content/PlatoonRequestContent.h"
#include "engine/Settings.h"
#include "engine/presentation/Selectable.h"
#include "platform/Preferences.h"
#include "platform/http/HttpClient.h"
#include "profile/DaoManagerEncrypted.h"

namespace zv::test {

namespace {
using V = std::vector<std::string>;
// F parts the fields of a record and R closes the record. R may also occur inside a text, which is
// what the platoon cases are about.
const std::string F = "*#%#*";
const std::string R = "*%&%*";

// One inbox record as the backend writes it, closed by its separator.
std::string Rec(const std::string& from, const std::string& code, const std::string& text, const std::string& id,
                const std::string& read = "0", const std::string& viewed = "0") {
    // Seven fields in the order sender, time, code, text, id, read, viewed. Rec("Ada", "3", "hi",
    // "1") gives Ada, the fixed time, 3, hi, 1, 0 and 0, parted by F and closed by one R.
    return from + F + "2026-12-28 10:00:00" + F + code + F + text + F + id + F + read + F + viewed + R;
}

// A chat panel message with its colour tag and line end. Where the panel text is compared whole, a
// second or a missing line makes the test fail.
std::string Line(const std::string& text) { return "<color=#ff8000>" + text + "</color>\n"; }
} // namespace

TEST(NotificationTest, RecordsAreReadWithExactFieldCountsAndThePlatoonInvitationJoined) {
    struct Case {
        const char* what;
        std::string reply;
        std::vector<V> records;
        int skipped;
    };
    const V seven = {"Ada", "t", "3", "hi", "4", "0", "0"};
    // A record needs exactly seven fields; code 1 also passes with five, but not with four or
    // eight. The platoon invitation carries R in its text and so arrives in two pieces: four
    // fields, then the number with three more. Joined without the number they give 4 + 3 = 7
    // fields. With v1 in the number's place nothing is joined and both pieces count as skipped. In
    // the last row the text's own separators leave one piece of four and one of six fields, so
    // neither passes for a record.
    const std::vector<Case> cases = {
        {"no separator", "Ada" + F + "t" + F + "3" + F + "hi" + F + "4" + F + "0" + F + "0", {}, 0},
        {"one closed record", "Ada" + F + "t" + F + "3" + F + "hi" + F + "4" + F + "0" + F + "0" + R, {seven}, 0},
        {"empty pieces", R + R, {}, 0},
        {"backend notice of five", "B" + F + "t" + F + "1" + F + "news" + F + "9" + R, {{"B", "t", "1", "news", "9"}}, 0},
        {"backend notice of four", "B" + F + "t" + F + "1" + F + "news" + R, {}, 1},
        {"backend notice of eight", "B" + F + "t" + F + "1" + F + "n" + F + "9" + F + "0" + F + "0" + F + "x" + R, {}, 1},
        {"six fields", "Ada" + F + "t" + F + "3" + F + "hi" + F + "4" + F + "0" + R, {}, 1},
        {"eight fields", "Ada" + F + "t" + F + "3" + F + "a" + F + "b" + F + "4" + F + "0" + F + "0" + R, {}, 1},
        {"platoon invitation in two pieces",
         "Ada" + F + "t" + F + "4" + F + "User Ada invited you to platoon chat" + R + "2018090301" + F + "7" + F + "0" + F + "1" + R,
         {{"Ada", "t", "4", "User Ada invited you to platoon chat", "7", "0", "1"}}, 0},
        {"platoon head without its version", "Ada" + F + "t" + F + "4" + F + "x" + R + "v1" + F + "7" + F + "0" + F + "1" + R, {}, 2},
        // A text with separators poses as a record of its own; neither piece has a record's shape.
        {"separators in a text", "Eve" + F + "t" + F + "2" + F + "a" + R + "Bob" + F + "t" + F + "9" + F + "5" + F + "0" + F + "0" + R,
         {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        EXPECT_EQ(Notification::ReadRecords(c.reply), c.records);
        EXPECT_EQ(log.CountSubstring("Inbox record skipped"), c.skipped);
    }
}

TEST(NotificationTest, ARecordValueReadsItsFirstFourFields) {
    const Notification n("Ada" + F + "2026-12-28 10:05:00" + F + "3" + F + "hi");
    EXPECT_EQ(n.FromNick(), "Ada");
    EXPECT_EQ(n.MessageCode(), "3");
    EXPECT_EQ(n.ConvertToString(), "<color=lime>28.12.2026 10:05 Ada</color> : hi");
    // A time that cannot be read gives a default DateTime rather than an error.
    EXPECT_EQ(Notification("Ada" + F + "soon" + F + "3" + F + "hi").SendTime(), DateTime{});
}

class InboxTest : public EngineTest, public OnBothBackends {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        backend.UseAsBackend();
        backend.ServeChat();
        // The account is registered at the backend and stored for the game before BackEndManager
        // is created, with the same nick and password on both sides.
        backend.AddCheckAccount("Rex", "rex-pass");
        platform::Preferences::SetString("pnkn", "Rex");
        DaoManagerEncrypted().WriteString("psw", "rex-pass");
        b = &engine().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
        rig.Build();
        requests = rig.Requests();
        engine::SceneObject& manager = engine().CreateObject(NotificationController::ThisObjectName);
        content::AddPlatoonController(manager);
        content::AddInbox(manager);
        inbox = manager.GetComponent<NotificationController>();
        platoon = manager.GetComponent<PlatoonController>();
        clan = &engine().CreateObject("ClanManager").AddComponent<ClanManager>();
        wars = &engine().CreateObject("BrigadeBattles").AddComponent<BrigadeBattlesController>();
        RunFrames(1, 0.0f);
    }
    bool Await(const std::function<bool()>& pred) { return RunUntil(pred, 10, 0.0f); }
    // Waits out the requests in flight and those their replies start, a few hops deep.
    void Settle() {
        // A reply can start another request, so one wait for an idle client is not enough. Each
        // round waits until nothing is pending and then runs two frames, in which the replies'
        // handlers may send more. Chains longer than four rounds are not waited out.
        for (int hop = 0; hop < 4; ++hop) {
            ASSERT_TRUE(Await([] { return platform::HttpClient::PendingCount() == 0; }));
            RunFrames(2, 0.0f);
        }
    }
    // Row 0 is the top one, made from the last record of the reply.
    NotificationMessage& Row(std::size_t i) { return *inbox->NotificationCollection.at(i).Get(); }
    V Rows() {
        V rows;
        for (auto& r : inbox->NotificationCollection) rows.push_back(r->MessageCode() + ":" + r->MessageText->GetText());
        return rows;
    }
    // Rows and buttons take taps while the chat panel shows the inbox tab.
    void Tap(NotificationMessage& row) {
        rig.panel->NotificationPane->SetActive(true);
        row.GetGameObject().GetComponent<engine::Button>()->Click();
    }
    void Press(engine::Ref<engine::SceneObject>& button) {
        rig.panel->NotificationPane->SetActive(true);
        // A button hidden for the selected message cannot be pressed by mistake: the test fails
        // here instead.
        ASSERT_TRUE(button->ActiveInHierarchy());
        button->GetComponent<engine::Button>()->Click();
    }
    std::string Buttons() {
        // Lists the shown buttons in a fixed order, such as "Accept Decline", or "" for none.
        // ActiveSelf ignores the parents, so the result does not depend on whether the pane itself
        // is shown.
        std::string shown;
        const std::pair<const char*, engine::Ref<engine::SceneObject>*> all[] = {
            {"Delete", &inbox->DeleteButton}, {"Private", &inbox->PrivateButton}, {"Platoon", &inbox->PlatoonButton},
            {"Accept", &inbox->AcceptClanButton}, {"Decline", &inbox->DeclineClanButton}};
        for (auto& [name, button] : all)
            if ((*button)->ActiveSelf()) shown += shown.empty() ? name : std::string(" ") + name;
        return shown;
    }
    bool BadgeShown() { return inbox->NotificationCountImage->ActiveSelf(); }
    std::string BadgeText() { return inbox->NotificationCount->GetText(); }
    // The notice as a player stores it for Rex at the fixture backend; its id.
    void Store(const std::string& from, const std::string& code, const std::string& text) {
        ASSERT_EQ(backend.PostAs(from, "PostUserMessage.php", {{"nickto", "Rex"}, {"msgId", code}, {"msg", text}}), "OK");
    }
    void Fetch() {
        // Counts are cumulative, so the fetch is recognised as one more than before.
        const int before = backend.Count("GetUserMessage.php");
        inbox->GetNotification();
        ASSERT_TRUE(Await([&] { return backend.Count("GetUserMessage.php") == before + 1; }));
        Settle();
    }
    // Rex leads Iron with these members.
    void LeadIron(const std::vector<std::pair<std::string, int>>& others) {
        // Writes the clan state directly, without a backend clan behind it. Rex comes first and
        // MyUser is taken from his entry, so Users holds one more than the members passed in.
        clan->ClanNameString = "Iron";
        clan->Users = {{"Rex", StaticIdentifiers::GeneralID}};
        clan->MyUser = clan->Users.front();
        for (auto& [nick, role] : others) clan->Users.emplace_back(nick, role);
    }

    BackendFixture backend{TestBackendKind()};
    BackEndManager* b = nullptr;
    ChatPanelRig rig;
    RequestController* requests = nullptr;
    NotificationController* inbox = nullptr;
    PlatoonController* platoon = nullptr;
    ClanManager* clan = nullptr;
    BrigadeBattlesController* wars = nullptr;
};

TEST_P(InboxTest, RowsShowNewestOnTopShortenedColouredAndNeutralised) {
    // 45 characters are still shown whole. With 46 the row shows the first 43 and three dots, 46
    // in all.
    const std::string long46(46, 'a');
    const std::string long45(45, 'b');
    inbox->PasteNotifications(Rec("Ada", "2", long46, "1") + Rec("<b>Eve</b>", "9", "Player <b>Eve</b> wants to join the Clan", "2") +
                              Rec("Bob", "3", long45, "3") + Rec("Sys", "77", "odd code", "4"));
    EXPECT_EQ(Rows(), (V{"77:odd code", "3:" + long45,
                         "9:" + StringUtils::NeutralizeMarkup("Player <b>Eve</b> wants to join the Clan"),
                         "2:" + std::string(43, 'a') + "..."}));
    EXPECT_EQ(Row(2).SenderText->GetText(), StringUtils::NeutralizeMarkup("<b>Eve</b>"));
    // The line before would also hold if NeutralizeMarkup returned its input; this one proves that
    // the tags were changed.
    EXPECT_NE(Row(2).SenderText->GetText(), "<b>Eve</b>");
    // Each row sits one row height below the one above it.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Row(i).GetGameObject().GetTransform().LocalPosition().y, -60.0f * i);
    const auto colour = [&](std::size_t i) { return Row(i).Background->color; };
    EXPECT_EQ(colour(1), Row(1).PrivateInvite);
    EXPECT_EQ(colour(2), Row(2).ClanNotification);
    EXPECT_EQ(colour(3), Row(3).PrivateMessage);
    EXPECT_EQ(colour(0), Row(0).GetGameObject().GetComponent<engine::Image>()->color);
    // The unknown code 77 still gives a row and counts as new, but must not be painted as a
    // private message.
    EXPECT_NE(colour(0), Row(0).PrivateMessage);
    EXPECT_EQ(inbox->NewNotificationCount, 4);
    EXPECT_EQ(BadgeText(), "4");
}

TEST_P(InboxTest, TheSameReplyTwiceChangesNothingAndAnAppliedOneZeroesEveryCounter) {
    const std::string reply = Rec("Ada", "3", "hi", "1");
    inbox->PasteNotifications(reply);
    NotificationMessage* first = &Row(0);
    inbox->NewPrivateNotification = 2;
    inbox->NewPlatoonNotification = 1;
    inbox->NewBrigadeWarNotification = 1;
    // The blanks around the reply do not make it a new one. The row object and the counter set by
    // hand stay as they are, which proves that nothing was applied.
    inbox->PasteNotifications(" " + reply + "\n");
    EXPECT_EQ(&Row(0), first);
    EXPECT_EQ(inbox->NewPrivateNotification, 2);

    // Bob's record has its read flag set, so of the two records only Ada's counts as new.
    inbox->PasteNotifications(reply + Rec("Bob", "3", "yo", "2", "1"));
    EXPECT_EQ(inbox->NewPrivateNotification, 0);
    EXPECT_EQ(inbox->NewPlatoonNotification, 0);
    EXPECT_EQ(inbox->NewBrigadeWarNotification, 0);
    EXPECT_EQ(inbox->NewNotificationCount, 1);
    EXPECT_EQ(BadgeText(), "1");

    // One record counts only with its closing separator.
    inbox->PasteNotifications(Rec("Cid", "3", "x", "5").substr(0, Rec("Cid", "3", "x", "5").size() - R.size()));
    // The record without its closing R is not read, and the two rows from before stay.
    EXPECT_EQ(inbox->NotificationCollection.size(), 2u);
}

TEST_P(InboxTest, TheBadgeCountsAllFourCountersUpToNinePlus) {
    struct Case {
        int inbox, privates, platoon, war;
        bool shown;
        const char* text;
    };
    // The badge shows the sum of the four: 9 is still written out, 7 + 1 + 1 + 1 = 10 becomes 9+,
    // and 0 hides it although its text is set to 0.
    for (const Case& c : {Case{9, 0, 0, 0, true, "9"}, Case{7, 1, 1, 1, true, "9+"}, Case{0, 0, 0, 0, false, "0"},
                          Case{0, 0, 1, 0, true, "1"}}) {
        SCOPED_TRACE(c.text);
        inbox->NewNotificationCount = c.inbox;
        inbox->NewPrivateNotification = c.privates;
        inbox->NewPlatoonNotification = c.platoon;
        inbox->NewBrigadeWarNotification = c.war;
        inbox->SetNotificationCount();
        EXPECT_EQ(BadgeShown(), c.shown);
        EXPECT_EQ(inbox->NotificationButton->ActiveSelf(), c.shown);
        EXPECT_EQ(inbox->NotificationCount->GetGameObject().ActiveSelf(), c.shown);
        EXPECT_EQ(BadgeText(), c.text);
        EXPECT_EQ(inbox->ExternInicator->GetInteger("State"), c.shown ? 1 : 0);
    }
    inbox->NewPlatoonNotification = 1;
    inbox->SetNotificationCount();
    // Clears the platoon counter and refreshes the badge by itself, with no further
    // SetNotificationCount.
    inbox->SetPlatoonNotificationAsEmpty();
    EXPECT_FALSE(BadgeShown());
}

TEST_P(InboxTest, ATapShowsTheTextAndTheButtonsOfItsCode) {
    struct Case {
        const char* code;
        const char* buttons;
    };
    const std::vector<Case> cases = {{"1", ""},       {"2", "Delete Private"}, {"3", "Delete Private"}, {"4", "Delete Platoon"},
                                     {"5", "Accept Decline"}, {"6", "Delete"}, {"7", "Delete"},        {"8", "Delete"},
                                     {"9", "Accept Decline"}, {"10", "Delete"}, {"11", "Delete"},      {"12", ""}};
    std::string reply;
    for (const Case& c : cases) {
        // A join request is offered for acceptance only when its text names the sender, so code 9
        // cannot use the plain note.
        const std::string text = std::string(c.code) == "9" ? "Player Ada wants to join the Clan" : "note " + std::string(c.code);
        // Each record is put in front of the earlier ones. The last in the reply becomes the top
        // row, so row i shows the code of cases[i].
        reply = Rec("Ada", c.code, text, std::string("1") + c.code) + reply;
    }
    inbox->PasteNotifications(reply);
    ASSERT_EQ(inbox->NotificationCollection.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].code);
        Tap(Row(i));
        EXPECT_EQ(Buttons(), cases[i].buttons);
        EXPECT_EQ(inbox->ActualMessage.Get(), &Row(i));
    }
    // The first tap on an unread row shows the text in white, later taps in grey.
    Tap(Row(1));
    // Row 1 was tapped once in the loop, so this is its second tap.
    EXPECT_EQ(inbox->MessageContent->GetText(), "<color=grey>note 2</color>");
    inbox->PasteNotifications(Rec("Ada", "3", "fresh", "90"));
    Tap(Row(0));
    EXPECT_EQ(inbox->MessageContent->GetText(), "<color=white>fresh</color>");
    EXPECT_TRUE(Row(0).ReadShadow->ActiveSelf());
    Tap(Row(0));
    EXPECT_EQ(inbox->MessageContent->GetText(), "<color=grey>fresh</color>");
}

TEST_P(InboxTest, ReadAndViewedGoToTheBackendAndForBackendNoticesToThePreferencesOnce) {
    Store("Ada", "3", "hi");
    // The test fetches the stored notices itself, so that it can put a backend notice in front of
    // them. Ada's record comes last and is row 0.
    inbox->PasteNotifications(Rec("Sys", "1", "news", "77") + backend.PostAs("Rex", "GetUserMessage.php", {}));
    ASSERT_EQ(Rows(), (V{"3:hi", "1:news"}));
    EXPECT_EQ(inbox->NewNotificationCount, 2);
    Tap(Row(0));
    Tap(Row(0));
    Tap(Row(1));
    Tap(Row(1));
    inbox->SetAllAsRead();
    inbox->SetAllAsRead();
    Settle();
    // Both rows were tapped twice and marked as viewed twice. The player's message is reported
    // once to each endpoint, while the notice with code 1 sends nothing and is kept by its id 77
    // in the two preference lists.
    EXPECT_EQ(backend.Count("MessageIsRead.php"), 1);
    EXPECT_EQ(backend.Count("MessageIsViewed.php"), 1);
    EXPECT_EQ(backend.Requests("MessageIsRead.php")[0].Field("msgId"), "1");
    EXPECT_EQ(platform::Preferences::GetString("midpk"), "77;");
    EXPECT_EQ(platform::Preferences::GetString("midpkv"), "77;");
    EXPECT_FALSE(BadgeShown());
    // The backend keeps the flags: the next fetch shows both as no longer new.
    inbox->prev_notifications.clear();
    // The record of the notice still says unread, so its state can only come from the preferences,
    // while Ada's comes with the backend's flags.
    inbox->PasteNotifications(Rec("Sys", "1", "news", "77") + backend.PostAs("Rex", "GetUserMessage.php", {}));
    EXPECT_EQ(inbox->NewNotificationCount, 0);
    EXPECT_TRUE(Row(0).Read());
    EXPECT_TRUE(Row(1).Read());
}

TEST_P(InboxTest, ABackendNoticeReadOnceStaysReadAfterTheProgramRestarts) {
    // The seed and the object's address keep the directory names of runs at the same time apart; a
    // leftover of that name is removed before use.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("zv-inbox-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(platform::Preferences::OpenFile(dir.string()));
    // One id is already in the list before the first paste: notice 5 is read, 7 is not, and the
    // new count is 1.
    platform::Preferences::SetString("midpk", "5;");
    inbox->PasteNotifications(Rec("Sys", "1", "news", "7", "", "") + Rec("Sys", "1", "old", "5", "", ""));
    EXPECT_EQ(inbox->NewNotificationCount, 1);
    Tap(Row(1));
    EXPECT_EQ(Buttons(), "");
    // Leaving the file for the in-memory store and opening it again stands for the restart: what
    // is read now was written to disk.
    platform::Preferences::UseInMemory();
    ASSERT_TRUE(platform::Preferences::OpenFile(dir.string()));
    EXPECT_EQ(platform::Preferences::GetString("midpk"), "5;7;");
    inbox->prev_notifications.clear();
    inbox->PasteNotifications(Rec("Sys", "1", "news", "7", "", "") + Rec("Sys", "1", "old", "5", "", ""));
    EXPECT_TRUE(Row(1).Read());
    EXPECT_EQ(inbox->NewNotificationCount, 0);
    platform::Preferences::UseInMemory();
    std::filesystem::remove_all(dir);
}

TEST_P(InboxTest, TheReadAndViewedListsKeepEachIdOnce) {
    // Two notices share the id 8, so reading and viewing both must not write it twice.
    inbox->PasteNotifications(Rec("Sys", "1", "news", "8", "", "") + Rec("Sys", "1", "news again", "8", "", ""));
    Tap(Row(0));
    Tap(Row(1));
    inbox->SetAllAsRead();
    EXPECT_EQ(platform::Preferences::GetString("midpk"), "8;");
    EXPECT_EQ(platform::Preferences::GetString("midpkv"), "8;");
}

TEST_P(InboxTest, DeleteRemovesTheRowAtTheBackendAndLaysTheRowsAgain) {
    Store("Ada", "6", "You have been excluded from the Clan Iron");
    Store("Bob", "8", "Your Brigade has been disbanded");
    // Rows from the top: Bob with id 2, Ada with id 1, then the notice with id 0.
    inbox->PasteNotifications(Rec("Sys", "11", "local only", "0") + backend.PostAs("Rex", "GetUserMessage.php", {}));
    ASSERT_EQ(inbox->NotificationCollection.size(), 3u);
    Tap(Row(0));
    Press(inbox->DeleteButton);
    Settle();
    EXPECT_EQ(Rows(), (V{"6:You have been excluded from the Clan Iron", "11:local only"}));
    // This row stood third at -120 and has moved up by one row height.
    EXPECT_FLOAT_EQ(Row(1).GetGameObject().GetTransform().LocalPosition().y, -60.0f);
    EXPECT_EQ(inbox->MessageContent->GetText(), "");
    EXPECT_EQ(Buttons(), "");
    EXPECT_EQ(backend.Requests("DeleteUserMessage.php").at(0).Field("msgId"), "2");
    Tap(Row(1));
    Press(inbox->DeleteButton);
    Settle();
    // Still 1: the row with id 0 is removed locally without a request.
    EXPECT_EQ(backend.Count("DeleteUserMessage.php"), 1);
    EXPECT_EQ(Rows(), V{"6:You have been excluded from the Clan Iron"});
    EXPECT_EQ(backend.PostAs("Rex", "GetUserMessage.php", {}).find("disbanded"), std::string::npos);
}

TEST_P(InboxTest, AWarDateShowsInLocalTimeOnlyOnceTheServerTimeIsPaired) {
    const std::string war = "Clan Gold declared war on you and the battle is scheduled for #&*&#2026-12-30 18:00:00";
    // This text holds the separator twice, so it is no single date at the end and stays as it
    // came, even after the pairing.
    const std::string two = "a#&*&#2026-12-30 18:00:00#&*&#b";
    inbox->PasteNotifications(Rec("Sys", "10", war, "1") + Rec("Sys", "10", two, "2"));
    // Without a server time there is nothing to convert with, and the text is shown raw.
    EXPECT_EQ(Row(1).Message(), war);
    // The server's clock runs two hours ahead of the local one.
    const DateTime now = DateTime::Now();
    // Puts the pieces of the date into month/day/year order: 28.12.2026 gives 12/28/2026.
    wars->SetServerTime(ConvertUtils::ToStringDate(now).substr(3, 2) + "/" + ConvertUtils::ToStringDate(now).substr(0, 2) +
                        "/" + ConvertUtils::ToStringDate(now).substr(6, 4) + " " +
                        std::to_string((now.Hour() + 2) % 24) + ":" + std::to_string(now.Minute()) + ":" +
                        std::to_string(now.Second()));
    ASSERT_TRUE(wars->ServerTime.has_value());
    inbox->prev_notifications.clear();
    inbox->PasteNotifications(Rec("Sys", "10", war, "1") + Rec("Sys", "10", two, "2"));
    const std::string shown = Row(1).Message();
    // 18:00 at a server two hours ahead is 16:00 here. The moment between reading the clock and
    // pairing can shift the result across the minute, hence 15:59 as well.
    EXPECT_TRUE(shown == "Clan Gold declared war on you and the battle is scheduled for 30.12.2026 16:00" ||
                shown == "Clan Gold declared war on you and the battle is scheduled for 30.12.2026 15:59")
        << shown;
    EXPECT_EQ(Row(0).Message(), two);
    EXPECT_EQ(Row(1).Background->color, Row(1).WarNotification);
}

TEST_P(InboxTest, ThePlatoonInvitationIsOneRowWithAPlatoonButton) {
    // The text carries the record separator and a number, so the stored notice comes back in two
    // pieces that are joined into one row.
    Store("Ada", "4", "User Ada invited you to platoon chat*%&%*2018090301");
    Fetch();
    ASSERT_EQ(Rows(), V{"4:User Ada invited you to platoon chat"});
    Tap(Row(0));
    EXPECT_EQ(Buttons(), "Delete Platoon");
    // Offline: the notice is stored for her with the offline line and the refusal.
    Press(inbox->PlatoonButton);
    Settle();
    EXPECT_EQ(rig.Messages(), Line("player Ada is BUSY or OFFLINE"));
    const RecordedRequest posted = backend.Requests("PostUserMessage.php").back();
    EXPECT_EQ(posted.Field("nickto"), "Ada");
    EXPECT_EQ(posted.Field("msgId"), "4");
    EXPECT_EQ(posted.Field("msg"), "User Rex invited you to platoon chat");
    rig.ClearMessages();
    platoon->IsInPlatoon = true;
    Press(inbox->PlatoonButton);
    EXPECT_EQ(rig.Messages(), Line("joined platoon with player Ada"));
}

TEST_P(InboxTest, PrivateToAnOfflineSenderStoresTheInvitationAndOpensTheConversation) {
    inbox->PasteNotifications(Rec("Ada", "2", "hello", "3"));
    Tap(Row(0));
    Press(inbox->PrivateButton);
    Settle();
    EXPECT_EQ(rig.Messages(), Line("player Ada is OFFLINE, tap him and type your message here"));
    EXPECT_EQ(backend.Requests("PostUserMessage.php").back().Field("msg"), "Player Rex invited you to private chat");
    EXPECT_TRUE(PrivateUserCollection::Instance()->UserExist("Ada"));
    EXPECT_EQ(rig.panel->ActualChatType, ActualChatPanel::Private);
    rig.ClearMessages();
    // The conversation exists since the first press, so the second gives another line and stores
    // nothing; the count below stays 1.
    Press(inbox->PrivateButton);
    EXPECT_EQ(rig.Messages(), Line("you are already in private chat with user Ada"));
    EXPECT_EQ(backend.Count("PostUserMessage.php"), 1);
}

TEST_P(InboxTest, AcceptingAJoinRequestChecksItsSenderAndAddsTheApplicantOnce) {
    LeadIron({{"Bob", 1}});
    Store("Ada", "9", "Player Ada wants to join the Clan");
    Store("Ada", "9", "Player Ada wants to join the Clan");
    Fetch();
    ASSERT_EQ(inbox->NotificationCollection.size(), 2u);
    Tap(Row(0));
    Press(inbox->AcceptClanButton);
    RunFrames(1, 0.0f);
    // Proves that the check is still running, as the ignored tap below would mean nothing once it
    // had ended.
    ASSERT_FALSE(b->IsCompletedUserFreeForClan);
    // Taps do nothing while the check runs.
    NotificationMessage* selected = inbox->ActualMessage.Get();
    Tap(Row(1));
    EXPECT_EQ(inbox->ActualMessage.Get(), selected);
    ASSERT_TRUE(Await([&] { return b->IsCompletedUserFreeForClan; }));
    Settle();
    EXPECT_EQ(backend.Requests("IsUserFreeForClan.php").at(0).Field("user"), "Ada");
    EXPECT_EQ(backend.Requests("IsUserInClan.php").at(0).Field("user"), "Ada");
    EXPECT_EQ(std::count_if(clan->Users.begin(), clan->Users.end(), [](const ClanUser& u) { return u.UserNick() == "Ada"; }), 1);
    EXPECT_EQ(requests->SentRefreshClan.size(), 1u);
    EXPECT_EQ(backend.Requests("PostUserMessage.php").back().Field("msg"), "Clan Iron accepted your request to join");
    // Both identical rows are gone, at the backend too.
    EXPECT_TRUE(inbox->NotificationCollection.empty());
    EXPECT_EQ(backend.Count("DeleteUserMessage.php"), 2);
    EXPECT_TRUE(b->CanGetClanListClans && b->CanGetClanListWar);
    // Once the answer is stored the applicant joins at the backend.
    ASSERT_EQ(backend.Count("AddClanUser.php"), 1);
    EXPECT_EQ(backend.Requests("AddClanUser.php")[0].Field("newuser"), "Ada");
}

TEST_P(InboxTest, OnlyAGeneralOrRecruiterAcceptsAJoinRequestWhateverTheInboxShows) {
    LeadIron({{"Bob", 1}});
    Store("Ada", "9", "Player Ada wants to join the Clan");
    Fetch();
    Tap(Row(0));
    // The role is lost after the row was read.
    clan->MyUser->UserFunction(StaticIdentifiers::SoldierID);
    Press(inbox->AcceptClanButton);
    // The flag alone could still be set from before the check, so the request has to be counted as
    // well.
    ASSERT_TRUE(Await([&] { return b->IsCompletedUserFreeForClan && backend.Count("IsUserFreeForClan.php") == 1; }));
    Settle();
    EXPECT_NE(rig.Messages().find("you don´t have access rights for this operation"), std::string::npos);
    // The first check was made, but the role stops it before the second one and before anyone is
    // added.
    EXPECT_EQ(backend.Count("IsUserInClan.php") + backend.Count("AddClanUser.php"), 0);
    EXPECT_EQ(clan->Users.size(), 2u);
}

TEST_P(InboxTest, JoinRequestAnswersByTheClanState) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> members;
        bool loaded;
        bool decline;
        std::string line;
        int answers;
        std::size_t rowsLeft;
    };
    std::vector<std::pair<std::string, int>> full;
    // 49 others and Rex make 50, the maximum, so one more does not fit.
    for (int i = 0; i < 49; ++i) full.emplace_back("M" + std::to_string(i), 1);
    // Answers are the notices posted to Ada. An applicant who is already a member gets none and
    // both rows go; a full clan keeps both rows; an accept without a member list drops them
    // without a word; only the plain decline posts one.
    const std::vector<Case> cases = {
        {"accept, already a member", {{"Ada", 1}}, true, false, Line("this player is already a member of the Clan"), 0, 0},
        {"accept, clan full", full, true, false, Line("maximum number of operators per a Clan is 50"), 0, 2},
        {"accept, no member list", {}, false, false, "", 0, 0},
        {"decline", {{"Bob", 1}}, true, true, Line("your message will be sent as a notification"), 1, 0},
        {"decline, meanwhile a member", {{"Ada", 1}}, true, true, Line("this player is already a member of the Clan"), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clan->Users.clear();
        clan->ClanNameString.clear();
        // MyUser is not reset, so the case without a list still has the one set by the case before
        // it.
        if (c.loaded) LeadIron(c.members);
        rig.ClearMessages();
        backend.ClearRequests();
        inbox->prev_notifications.clear();
        inbox->PasteNotifications(Rec("Ada", "9", "Player Ada wants to join the Clan", "0") +
                                  Rec("Ada", "9", "Player Ada wants to join the Clan", "0"));
        Tap(Row(0));
        if (c.decline) {
            Press(inbox->DeclineClanButton);
        } else {
            Press(inbox->AcceptClanButton);
            ASSERT_TRUE(Await([&] { return backend.Count("IsUserFreeForClan.php") == 1 && b->IsCompletedUserFreeForClan; }));
        }
        Settle();
        EXPECT_EQ(rig.Messages(), c.line);
        EXPECT_EQ(backend.Count("IsUserInClan.php"), 0);
        EXPECT_EQ(backend.Count("PostUserMessage.php"), c.answers);
        if (c.answers) {
            EXPECT_EQ(backend.Requests("PostUserMessage.php")[0].Field("nickto"), "Ada");
            EXPECT_EQ(backend.Requests("PostUserMessage.php")[0].Field("msg"), "Clan Iron did not accept your request to join");
        }
        EXPECT_EQ(inbox->NotificationCollection.size(), c.rowsLeft);
    }
}

TEST_F(InboxTest, AcceptAnsweredOtherThanYesGivesItsLineTakesNoOneInAndFreesTheRows) {
    const std::string waitToJoin = "It will take some time before you can join another clan. Please try again later.";
    const std::string waitToAccept =
        "You cannot accept this user to your clan now, because he just left another one. Please try again later.";
    struct Case {
        const char* what;
        bool invitation;
        const char* reply;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"join request, NO", false, "NO", Line("this player is already a member of the Clan")},
        {"join request, TIME", false, "TIME", Line(waitToAccept)},
        {"join request, any other", false, "MAYBE", Line(waitToAccept)},
        {"invitation, NO", true, "NO", Line("you are already a member of the Clan")},
        {"invitation, TIME", true, "TIME", Line(waitToJoin)},
        {"invitation, any other", true, "MAYBE", Line(waitToJoin)},
    };
    // Gold exists with Gia as its General, so an invitation that got past the check would find a
    // valid clan. Only the answer of the check can stop it.
    backend.SeedClan("Gold", "GLD", {{"Gia", StaticIdentifiers::GeneralID}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clan->Users.clear();
        clan->ClanNameString.clear();
        if (!c.invitation) LeadIron({{"Bob", 1}});
        rig.ClearMessages();
        backend.ClearRequests();
        // Replaces the backend's own answer for this endpoint. NO has a line of its own, while
        // TIME and a word the game does not know lead to the same one.
        backend.Script("IsUserFreeForClan.php", FixtureReply::Ok(c.reply));
        inbox->prev_notifications.clear();
        // The newest record, the clan notice, is the top row.
        inbox->PasteNotifications(Rec("Sys", "6", "x", "0") +
                                  (c.invitation ? Rec("Gia", "5", "Clan Gold has sent you the invitation to join", "0")
                                                : Rec("Ada", "9", "Player Ada wants to join the Clan", "0")));
        // The other record only provides a second row for the tap at the end.
        ASSERT_EQ(Row(0).MessageCode(), c.invitation ? "5" : "9");
        Tap(Row(0));
        Press(inbox->AcceptClanButton);
        ASSERT_TRUE(Await([&] { return backend.Count("IsUserFreeForClan.php") == 1 && b->IsCompletedUserFreeForClan; }));
        Settle();
        // An invitation asks about the player himself, a join request about the applicant.
        EXPECT_EQ(backend.Requests("IsUserFreeForClan.php").at(0).Field("user"), c.invitation ? "Rex" : "Ada");
        EXPECT_EQ(rig.Messages(), c.line);
        // Nobody is taken in, asked about or told, and the notice stays.
        EXPECT_EQ(backend.Count("IsUserInClan.php") + backend.Count("GetClanList.php") + backend.Count("PostUserMessage.php") +
                      backend.Count("DeleteUserMessage.php"),
                  0);
        // Requests is not cleared between the cases, so an entry made by an earlier one would show
        // as well.
        EXPECT_TRUE(requests->Requests.empty());
        EXPECT_FALSE(c.invitation && clan->HasClan());
        EXPECT_EQ(std::count_if(clan->Users.begin(), clan->Users.end(), [](const ClanUser& u) { return u.UserNick() == "Ada"; }), 0);
        EXPECT_EQ(inbox->NotificationCollection.size(), 2u);
        // With the check over, a tap on another row selects it again.
        Tap(Row(1));
        // While the check was marked as running this tap would be ignored, so it proves that the
        // mark was taken back.
        EXPECT_EQ(inbox->ActualMessage.Get(), &Row(1));
    }
}

TEST_P(InboxTest, AJoinRequestNamingAnotherPlayerOffersOnlyDelete) {
    LeadIron({});
    Store("Eve", "9", "Player Victim wants to join the Clan");
    Fetch();
    backend.ClearRequests();
    Tap(Row(0));
    EXPECT_EQ(Buttons(), "Delete");
    EXPECT_TRUE(log->ContainsSubstring("join request whose text names another player than its sender Eve"));
    // The handlers are called directly, past the hidden buttons: the refusal must not rest on the
    // buttons alone.
    inbox->AcceptClanInvitation();
    inbox->DeclineClanInvitation();
    inbox->AcceptNotificationSendClanRequest();
    Settle();
    EXPECT_EQ(backend.Count("IsUserFreeForClan.php"), 0);
    EXPECT_EQ(backend.Count("PostUserMessage.php"), 0);
    EXPECT_EQ(clan->Users.size(), 1u);
    EXPECT_EQ(inbox->NotificationCollection.size(), 1u);
}

TEST_P(InboxTest, AnInvitationIsAcceptedOnlyFromTheClansGeneralOrRecruiter) {
    backend.SeedClan("Gold", "GLD", {{"Gia", StaticIdentifiers::GeneralID}, {"Sol", StaticIdentifiers::SoldierID}});
    Store("Sol", "5", "Clan Gold has sent you the invitation to join");
    Fetch();
    Tap(Row(0));
    Press(inbox->AcceptClanButton);
    // The clan's roles are fetched to judge the inviter, after the check that the player is free
    // to join.
    ASSERT_TRUE(Await([&] { return backend.Count("GetClanList.php") == 1; }));
    Settle();
    EXPECT_EQ(backend.Requests("IsUserFreeForClan.php").at(0).Field("user"), "Rex");
    EXPECT_TRUE(log->ContainsSubstring("The invitation to Gold is refused: Sol is not its General or a Recruiter"));
    EXPECT_TRUE(requests->Requests.empty());
    EXPECT_FALSE(clan->HasClan());
    EXPECT_EQ(inbox->NotificationCollection.size(), 1u);

    Store("Gia", "5", "Clan Gold has sent you the invitation to join");
    Fetch();
    ASSERT_EQ(inbox->NotificationCollection.size(), 2u);
    ASSERT_EQ(Row(0).FromNick(), "Gia");
    Tap(Row(0));
    Press(inbox->AcceptClanButton);
    // Looked at the moment it is taken: the clan tab's own reload follows and is not this test's.
    ASSERT_TRUE(Await([&] { return !requests->Requests.empty(); }));
    // Requests holds this one entry although two invitations were tried: the first left nothing
    // behind.
    EXPECT_EQ(requests->Requests, V{"AcceptClanInvitation:Gold"});
    EXPECT_TRUE(clan->HasClan());
    EXPECT_TRUE(clan->WaitForClanExist);
    // Both invitations of that text are gone.
    EXPECT_TRUE(inbox->NotificationCollection.empty());
    EXPECT_NE(rig.Messages().find(Line("your message will be sent as a notification")), std::string::npos);
    // Lets the requests started by the acceptance end before the fixture is taken down.
    Settle();
}

TEST_P(InboxTest, DecliningAnInvitationGoesToTheRequestLogic) {
    inbox->PasteNotifications(Rec("Gia", "5", "Clan Gold has sent you the invitation to join", "3"));
    Tap(Row(0));
    Press(inbox->DeclineClanButton);
    // The clan's name is taken out of the notice text, here Gold.
    EXPECT_EQ(requests->Requests, V{"SendNotAcceptClanInvitation:Gold"});
    EXPECT_TRUE(inbox->NotificationCollection.empty());
}

TEST_P(InboxTest, DisbandingRemovesEveryJoinRequest) {
    inbox->PasteNotifications(Rec("Ada", "9", "Player Ada wants to join the Clan", "1") + Rec("Sys", "6", "x", "2") +
                              Rec("Bob", "9", "Player Bob wants to join the Clan", "3"));
    // Goes by code 9, whoever sent it; the notice with code 6 stays.
    inbox->DeleteClanNotificationsAfterDisband();
    EXPECT_EQ(Rows(), V{"6:x"});
}

TEST_F(InboxTest, InboxFetchesRequestedDuringOneAskForOneMoreAfterIt) {
    backend.Hold("GetUserMessage.php");
    // The first call sends the request, the other 99 together ask for one more. That gives 1 + 1 =
    // 2 fetches, not 100.
    for (int i = 0; i < 100; ++i) inbox->GetNotification();
    ASSERT_TRUE(Await([&] { return backend.Count("GetUserMessage.php") == 1; }));
    RunFrames(3, 0.0f);
    EXPECT_EQ(backend.Count("GetUserMessage.php"), 1);
    backend.Release("GetUserMessage.php");
    Settle();
    EXPECT_EQ(backend.Count("GetUserMessage.php"), 2);
    // A failed fetch ends it all the same.
    backend.Script("GetUserMessage.php", FixtureReply::Status(500));
    inbox->GetNotification();
    // A fetch still marked as running after the error would swallow the next call, and the count
    // would stay at 3.
    ASSERT_TRUE(Await([&] { return backend.Count("GetUserMessage.php") == 3; }));
    Settle();
    inbox->GetNotification();
    ASSERT_TRUE(Await([&] { return backend.Count("GetUserMessage.php") == 4; }));
    Settle();
}

// ---- with peers in the presence room

class InboxRoomTest : public ChatRoomTest, public OnBothBackends {
protected:
    void SetUp() override {
        ChatRoomTest::SetUp();
        backend.ServeChat();
        Meet({"Mate", "Eve"});
    }
    std::string Url() const { return backend.BaseUrl() + "game1.3/"; }
    // The signal is only the doorbell that makes the game fetch. So the notice is stored and the
    // store's answer awaited before the signal is sent, else the fetch could miss it.
    void StoreAndRing(ChatPeer& peer, const std::string& code, const std::string& text, const std::string& signal) {
        auto stored = peer.Store(Url(), "PostUserMessage.php", {{"nickto", "Rex"}, {"msgId", code}, {"msg", text}});
        ASSERT_TRUE(Await([&] { return stored->IsDone(); }));
        FromPeer(peer, [&](ChatPeer& p) { p.Send(signal, text, "Rex"); });
        Settle();
    }
    NotificationMessage& Row(std::size_t i) { return *inbox->NotificationCollection.at(i).Get(); }
};

TEST_P(InboxRoomTest, NoticesStoredByPeersShowAfterTheirDoorbell) {
    StoreAndRing(Peer("Mate"), "9", "Player Mate wants to join the Clan", "SendClanRequest");
    StoreAndRing(Peer("Eve"), "5", "Clan Gold has sent you the invitation to join", "SendClanInvitation");
    StoreAndRing(Peer("Eve"), "6", "You have been excluded from the Clan Gold", "SendExclusionFromClan");
    ASSERT_EQ(inbox->NotificationCollection.size(), 3u);
    EXPECT_EQ(Row(0).FromNick(), "Eve");
    EXPECT_EQ(Row(0).MessageCode(), "6");
    EXPECT_EQ(Row(2).FromNick(), "Mate");
    EXPECT_EQ(inbox->NotificationCount->GetText(), "3");
}

TEST_P(InboxRoomTest, PrivateAndPlatoonToAnOnlineSenderSendTheRequestAndOpenTheTab) {
    // SendExclusionFromClan serves here only to ring for a fetch. Each row takes its code from the
    // stored notice, 3 and 4.
    StoreAndRing(Peer("Mate"), "3", "User Mate invited you to private chat", "SendExclusionFromClan");
    StoreAndRing(Peer("Eve"), "4", "User Eve invited you to platoon chat*%&%*2018090301", "SendExclusionFromClan");
    ASSERT_EQ(inbox->NotificationCollection.size(), 2u);
    Row(1).OnClick();
    inbox->SendPrivateRequest();
    EXPECT_EQ(rig.panel->ActualChatType, ActualChatPanel::Private);
    Row(0).OnClick();
    inbox->SendPlatoonRequest();
    EXPECT_EQ(rig.panel->ActualChatType, ActualChatPanel::Platoon);
    // Rex answers with an invitation of his own and so becomes the master.
    EXPECT_TRUE(platoon->IsMaster);
    EXPECT_EQ(platoon->PlatoonFriendName, "Eve");
    EXPECT_EQ(requests->Requests, (V{"SendPrivateRequest:Mate", "SendPlatoonRequest:Eve"}));
    const auto heard = Heard();
    // Searched for rather than compared as a list, so the order in which the two peers heard their
    // signals does not matter; the size check rules out a third.
    EXPECT_NE(std::find(heard.begin(), heard.end(), "SendPrivateRequest>Mate:Rex**%**Mate"), heard.end()) << ::testing::PrintToString(heard);
    EXPECT_NE(std::find(heard.begin(), heard.end(), "SendPlatoonInvite>Eve:Rex*%&%*Eve*%&%*2018090301"), heard.end());
    EXPECT_EQ(heard.size(), 2u);
    // Both were online: nothing was stored for them.
    EXPECT_EQ(backend.Count("PostUserMessage.php"), 2);
}

TEST_F(InboxRoomTest, AHundredDoorbellsDuringOneFetchCauseOneMore) {
    // Ten minutes, so that the held fetch does not time out and end as failed while the hundred
    // signals are handled.
    engine::Settings::Set("http-timeout-ms", "600000");
    backend.Hold("GetUserMessage.php");
    FromPeer(Peer("Eve"), [](ChatPeer& p) {
        for (int i = 0; i < 100; ++i) p.Send("SendExclusionFromClan", "x", "Rex");
    });
    // The first fetch started before the last doorbell was handled and is still held.
    ASSERT_TRUE(Await([&] { return backend.Count("GetUserMessage.php") == 1; }));
    backend.Release("GetUserMessage.php");
    Settle();
    EXPECT_EQ(backend.Count("GetUserMessage.php"), 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, InboxTest, ::testing::ValuesIn(BackendKinds()), BackendKindName);
INSTANTIATE_TEST_SUITE_P(Backends, InboxRoomTest, ::testing::ValuesIn(BackendKinds()), BackendKindName);

} // namespace zv::test
