/*
 * Runs the clan and clan-war operations of a BackEndManager against a scripted HTTP backend and
 * checks both directions: the form fields that go out, and what a reply does to the clan, war,
 * panel and request objects. A test scripts replies per endpoint, starts an operation on b, lets
 * the exchange finish, then reads the recorded requests, the message text, the log and the object
 * state. The reply has to be scripted before the operation that takes it. Operations share state
 * within a test, above all clan->CanRefresh, which holds back the clan list while a clan change is
 * running, so the order of steps inside a test matters.
 */
#include "CommunityBackendFixture.h"

#include <algorithm>

#include "core/AppConstant.h"
#include "core/AppManager.h"
#include "engine/Time.h"
#include "netmatch/TeamPlay.h"
#include "profile/UserAccount.h"

namespace zv::test {
namespace {

// Starting point of the tests below: Rex is logged in as General and sole member of the clan Iron.
// Tests that need a player without a clan or without a clan user undo that part themselves.
class ClanRequestsTest : public CommunityBackendTest {
protected:
    // The base SetUp runs first because the lines after it already use clan.
    void SetUp() override {
        CommunityBackendTest::SetUp();
        clan->HasClan(true);
        clan->ClanNameString = "Iron";
        // The blanks around the tag are there to be trimmed: requests that carry the player's own
        // tag are expected to send IRN.
        clan->ClanShortcutString = " IRN ";
        clan->MyUser = ClanUser{"Rex", StaticIdentifiers::GeneralID};
        // Clan texts use two separators: *#%#* between the fields of one entry and *%&%* between
        // entries. This text is one member, Rex with role 2, closed by an entry separator.
        clan->AllUserString = "Rex*#%#*2*%&%*";
        clan->PasteUsers(clan->AllUserString);
    }
    // A clan record with the given number of members.
    // Member0 has the first role, the others are soldiers.
    static std::string ClanRecord(const std::string& name, int members, int firstRole = 1) {
        // The head has three fields, name, tag and 0, and each member follows behind an entry
        // separator, so the text has no separator at its end. ClanRecord("Gold", 2, 3) gives
        // Gold*#%#*TAG*#%#*0*%&%*Member0*#%#*3*%&%*Member1*#%#*1.
        std::string record = name + "*#%#*TAG*#%#*0";
        for (int i = 0; i < members; ++i)
            record += "*%&%*Member" + std::to_string(i) + "*#%#*" + std::to_string(i == 0 ? firstRole : 1);
        return record;
    }
};

// Pins the wire format of the clan operations: endpoint, field names, values and field order. The
// rows run one after another on the same manager and clan, so a row that changes the clan affects
// the rows behind it.
TEST_F(ClanRequestsTest, EveryOperationSendsItsFieldsInOrder) {
    // Decides the era field of the AddClanWar row, which is expected to read Modern.
    AppManager::era(EnumEra::modernEra);
    TeamPlay::ClanTag(" IRN\n");
    // Operations with several arguments in one string take them joined by #&*&#. Two expected
    // values are placeholders that the loop treats specially: <nickcr> for the enciphered nick and
    // <time> for a time that differs from run to run. The position of ver is not uniform: third
    // for AddClanUser.php, last for SetClanRole.php. A new row has to copy the real order.
    const std::vector<FieldCase> cases = {
        {"AddUserToClan", [](BackEndManager& m) { m.AddUserToClan("Iron#&*&#Ada"); }, "AddClanUser.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"ver", "233"}, {"clanname", "Iron"}, {"newuser", "Ada"}}},
        {"CreateClan", [](BackEndManager& m) { m.CreateClan("Gold#&*&#GLD"); }, "CreateClan.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"ver", "233"}, {"name", "Gold"}, {"label", "GLD"}}},
        {"DeleteClanUser", [](BackEndManager& m) { m.DeleteClanUser("Iron#&*&#Ada"); }, "DeleteClanUser.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"clanname", "Iron"}, {"clanuser", "Ada"}, {"ver", "233"}}},
        {"SetClanRole", [](BackEndManager& m) { m.SetClanRole("Iron#&*&#Ada#&*&#3"); }, "SetClanRole.php",
         {{"nick", "Rex"},
          {"nickcr", "<nickcr>"},
          {"clanname", "Iron"},
          {"clanuser", "Ada"},
          {"clanrole", "3"},
          {"ver", "233"}}},
        {"GetClanList", [](BackEndManager& m) { m.GetClanList(); }, "GetClanList.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"ver", "233"}}},
        {"FindClan", [](BackEndManager& m) { m.FindClan("Iro"); }, "FindClan.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"findClan", "Iro"}, {"ver", "233"}}},
        {"FindClanForWar", [](BackEndManager& m) { m.FindClanForWar("IRN", "Gol"); }, "FindClanForWar.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"challengerClanTag", "IRN"}, {"findClan", "Gol"}, {"ver", "233"}}},
        {"CheckUserCountInCLan", [](BackEndManager& m) { m.CheckUserCountInCLan("Gold", "invitation", "Ada"); },
         "FindClan.php", {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"findClan", "Gold"}, {"ver", "233"}}},
        {"FindClanAndSendNotifications", [](BackEndManager& m) { m.FindClanAndSendNotifications("Gold", "10", "t"); },
         "GetClanList.php", {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"clanname", "Gold"}, {"ver", "233"}}},
        {"CheckIfUserISInClan", [](BackEndManager& m) { m.CheckIfUserISInClan(" Ada "); }, "IsUserInClan.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"user", "Ada"}, {"ver", "233"}}},
        {"CheckIfUserIsFreeForClan", [](BackEndManager& m) { m.CheckIfUserIsFreeForClan(" Ada\n", 2); },
         "IsUserFreeForClan.php", {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"user", "Ada"}, {"ver", "233"}}},
        {"GetClanChatMessage", [](BackEndManager& m) { m.GetClanChatMessage(); }, "GetLastClanChat.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"ver", "233"}, {"number", "50"}, {"clanname", "Iron"}}},
        {"GetNewClanChatMessage", [](BackEndManager& m) { m.GetNewClanChatMessage(31); }, "GetLastClanChat.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"ver", "233"}, {"lastmessage", "31"}, {"clanname", "Iron"}}},
        {"GetNewClanWarChatMessage", [](BackEndManager& m) { m.GetNewClanWarChatMessage(32); }, "GetLastClanWarChat.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"ver", "233"}, {"lastmessage", "32"}, {"clanname", "Iron"}}},
        {"SendClanChatMessage", [](BackEndManager& m) { m.SendClanChatMessage("rally"); }, "AddClanChat.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"ver", "233"}, {"text", "rally"}, {"clanname", "Iron"}}},
        {"SendClanWarChatMessage", [](BackEndManager& m) { m.SendClanWarChatMessage("attack"); }, "AddClanWarChat.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"ver", "233"}, {"text", "attack"}, {"clanname", "Iron"}}},
        {"AddClanWar", [](BackEndManager& m) { m.AddClanWar("Gold", " GLD "); }, "AddClanWar.php",
         {{"nick", "Rex"},
          {"nickcr", "<nickcr>"},
          {"challengerClanTag", "IRN"},
          {"invitedClanTag", "GLD"},
          {"era", "Modern"},
          {"time", "<time>"},
          {"ver", "233"}}},
        {"GetClanWar", [](BackEndManager& m) { m.GetClanWar(); }, "GetClanWar.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"clanTag", "IRN"}, {"ver", "233"}}},
        {"ControlClanBattleWar", [](BackEndManager& m) { m.ControlClanBattleWar("war-room-7"); },
         "ControlClanBattleWar.php", {{"nick", "Rex"}, {"ver", "233"}, {"nickcr", "<nickcr>"}, {"roomName", "war-room-7"}}},
        {"UploadClanWarResult", [](BackEndManager& m) { m.UploadClanWarResult("war-room-7", "VictoryInvited", "4", "1250", 2); },
         "UploadClanWarResult.php",
         {{"nick", "Rex"},
          {"nickcr", "<nickcr>"},
          {"clanTag", "IRN"},
          {"ver", "233"},
          {"room", "war-room-7"},
          {"result", "VictoryInvited"},
          {"kill", "4"},
          {"damage", "1250"},
          {"teamid", "2"}}},
        {"GetClanStatistics", [](BackEndManager& m) { m.GetClanStatistics(); }, "GetClanStatistic.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"clanTag", "IRN"}, {"ver", "233"}}},
        {"GetBrigadeLeaderBoard", [](BackEndManager& m) { m.GetBrigadeLeaderBoard(); }, "GetClanLadderBoard.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"clanTag", "IRN"}, {"ver", "233"}}},
        // Last: it leaves the player without a clan.
        {"DeleteClan", [](BackEndManager& m) { m.DeleteClan(); }, "DeleteClan.php",
         {{"nick", "Rex"}, {"nickcr", "<nickcr>"}, {"clanname", "Iron"}, {"ver", "233"}}},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.operation);
        Exchange(c.endpoint, [&] { c.start(*b); });
        RecordedRequest seen = Last(c.endpoint);
        // Stops the row on a wrong count, because the loop below indexes the seen fields by the
        // expected ones and would read past the end if fewer were sent.
        ASSERT_EQ(seen.fields.size(), c.fields.size());
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            // Names are compared for placeholder rows too, so the order is checked even where the
            // value is not fixed. The cipher has to turn back into Rex, and the time is checked by
            // its length of 19 characters alone.
            EXPECT_EQ(seen.fields[i].first, c.fields[i].first);
            if (c.fields[i].second == "<nickcr>")
                EXPECT_EQ(NickCipherOf(seen), "Rex");
            else if (c.fields[i].second == "<time>")
                EXPECT_EQ(seen.fields[i].second.size(), 19u) << seen.fields[i].second;
            else
                EXPECT_EQ(seen.fields[i].second, c.fields[i].second) << c.fields[i].first;
        }
    }
    // The upload row logs room, result, kills and damage joined by the field separator. The clan
    // tag and the team id are not part of the expected text.
    EXPECT_TRUE(log->ContainsSubstring("upload clan war result: war-room-7*#%#*VictoryInvited*#%#*4*#%#*1250"));
}

// A joined text must split into exactly the number of pieces the operation needs. For
// AddUserToClan that is two, so both one piece and three pieces are refused before a request is
// made.
TEST_F(ClanRequestsTest, TextsThatDoNotSplitIntoTheirPiecesSendNothing) {
    EXPECT_TRUE(SendsNothing([&] { b->AddUserToClan("Iron Ada"); }));
    EXPECT_TRUE(SendsNothing([&] { b->AddUserToClan("Iron#&*&#Ada#&*&#Bob"); }));
    EXPECT_TRUE(SendsNothing([&] { b->CreateClan("Gold"); }));
    EXPECT_TRUE(SendsNothing([&] { b->DeleteClanUser("Iron"); }));
    EXPECT_TRUE(SendsNothing([&] { b->SetClanRole("Iron#&*&#Ada"); }));
    // The kill count carries a field separator of its own. Joined with the others it becomes room,
    // Draw, 4, an empty piece and 10: five pieces where four are expected, so nothing is sent.
    EXPECT_TRUE(SendsNothing([&] { b->UploadClanWarResult("room", "Draw", "4*#%#*", "10", 1); }));
    // A refused text must not leave the clan list held back: with no request under way, no reply
    // would come to release it.
    EXPECT_TRUE(clan->CanRefresh);
    // An empty part is still a part.
    Exchange("UploadClanWarResult.php", [&] { b->UploadClanWarResult("room", "", "0", "0", 1); });
    EXPECT_EQ(Last("UploadClanWarResult.php").Field("result"), "");
    // Tells a field sent with an empty value from a field that was left out, which the comparison
    // with an empty string may not do.
    EXPECT_TRUE(Last("UploadClanWarResult.php").HasField("result"));
}

// While CanRefresh is false, GetClanList counts a refusal in CurrentCheckClanIterator and tries
// again half a second later instead of sending. The refusal that brings the counter to 10 sets
// CanRefresh back to true.
TEST_F(ClanRequestsTest, TheClanListWaitsForAClanChangeAndTheTenthRefusalForcesIt) {
    // Stands in for a clan change that does not end, since no request is running that could set
    // the flag again.
    clan->CanRefresh = false;
    b->GetClanList();
    // The first call and the eight its waits trigger chain 0.5-second waits without a request.
    for (int i = 1; i <= 8; ++i) {
        RunFor(0.5);
        EXPECT_EQ(b->CurrentCheckClanIterator, i + 1) << i;
    }
    EXPECT_EQ(backend.Count("GetClanList.php"), 0);
    EXPECT_FALSE(clan->CanRefresh);
    // The ninth wait makes the tenth refusal: the call itself counted 1, and nine waits of 0.5
    // seconds bring it to 10 after 4.5 seconds.
    RunFor(0.5);
    EXPECT_EQ(b->CurrentCheckClanIterator, 10);
    EXPECT_TRUE(clan->CanRefresh);
    RunFor(2.0);
    Settle();
    // The tenth refusal releases the flag but neither sends the request nor starts another wait.
    // It takes a new GetClanList call to fetch the list.
    EXPECT_EQ(backend.Count("GetClanList.php"), 0);
    Exchange("GetClanList.php", [&] { b->GetClanList(); });

    // Later in the run there is no limit: the waits poll until a change ends.
    clan->CanRefresh = false;
    b->GetClanList();
    // Ten seconds hold about twenty more waits, so the counter climbs from 10 to about 30. The
    // request count stays at the 1 from the call above: the release belongs to the value 10 and
    // does not come back at 20.
    RunFor(10.0);
    EXPECT_EQ(backend.Count("GetClanList.php"), 1);
    EXPECT_GT(b->CurrentCheckClanIterator, 20);
    clan->CanRefresh = true;
    // Slightly longer than one wait of 0.5 seconds, so the pending retry comes due and finds the
    // flag set.
    RunFor(0.6);
    ASSERT_TRUE(Await([&] { return backend.Count("GetClanList.php") == 2; }));
    Settle();
    RunFor(2.0);
    Settle();
    // After two more seconds the count is still 2, which shows that the chain of waits ends with
    // its request and does not go on polling.
    EXPECT_EQ(backend.Count("GetClanList.php"), 2);
}

// Adding a user, creating a clan and deleting a user each clear CanRefresh when they start and set
// it when they end, whether by a good reply, an error status or a dropped connection. A list asked
// for in between is sent afterwards.
TEST_F(ClanRequestsTest, AClanChangeHoldsTheListUntilItEndsFailedOrNot) {
    struct Case {
        const char* endpoint;
        std::function<void(BackEndManager&)> start;
        FixtureReply reply;
    };
    const std::vector<Case> cases = {
        {"AddClanUser.php", [](BackEndManager& m) { m.AddUserToClan("Iron#&*&#Ada"); }, FixtureReply::Ok("OK")},
        {"AddClanUser.php", [](BackEndManager& m) { m.AddUserToClan("Iron#&*&#Ada"); }, FixtureReply::Status(500)},
        {"CreateClan.php", [](BackEndManager& m) { m.CreateClan("Gold#&*&#GLD"); }, FixtureReply::Dropped()},
        {"DeleteClanUser.php", [](BackEndManager& m) { m.DeleteClanUser("Iron#&*&#Ada"); }, FixtureReply::Status(404)},
        {"DeleteClanUser.php", [](BackEndManager& m) { m.DeleteClanUser("Iron#&*&#Ada"); }, FixtureReply::Ok("OK")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.endpoint) + " '" + c.reply.text + "' " + std::to_string(c.reply.status));
        // Slow enough that the list is asked for while the change is in flight.
        FixtureReply slow = c.reply;
        slow.delayMs = 300;
        backend.Script(c.endpoint, slow);
        const int lists = backend.Count("GetClanList.php");
        c.start(*b);
        // A frame of zero length starts the change without moving game time, so the flag can be
        // seen while the reply is still outstanding.
        RunFrames(1, 0.0f);
        EXPECT_FALSE(clan->CanRefresh);
        b->GetClanList();
        // Both halves are needed: the count shows that the request reached the server, and the
        // pending count shows that the client is done with it. No pending requests could also mean
        // that nothing has been sent yet.
        ASSERT_TRUE(Await([&] { return backend.Count(c.endpoint) > 0 && platform::HttpClient::PendingCount() == 0; }));
        RunFrames(1, 0.0f);
        EXPECT_TRUE(clan->CanRefresh);
        // The change is over, but the list call is still inside its half-second wait, so no list
        // request has gone out yet. The next 0.6 seconds let the wait run out.
        EXPECT_EQ(backend.Count("GetClanList.php"), lists);
        RunFor(0.6);
        ASSERT_TRUE(Await([&] { return backend.Count("GetClanList.php") == lists + 1; }));
        Settle();
        // The same endpoint appears in more than one case. Without this the wait for a count above
        // 0 would be met at once by the request of an earlier round.
        backend.ClearRequests();
    }
    // A created clan shows the server's answer and reloads the tab.
    backend.Script("CreateClan.php", FixtureReply::Ok(" ClanNameExist "));
    const int lists = backend.Count("GetClanList.php");
    Exchange("CreateClan.php", [&] { b->CreateClan("Gold#&*&#GLD"); });
    // The answer reaches the clan without its surrounding blanks, even when it is a refusal such
    // as this one, and a list request follows in either case.
    EXPECT_EQ(clan->CreateResults, std::vector<std::string>{"ClanNameExist"});
    ASSERT_TRUE(Await([&] { return backend.Count("GetClanList.php") == lists + 1; }));
}

// With WaitForClanExist set and the clan tab open, a list reply ends the wait, and a reply without
// the clan is announced as a disbanding. Without the wait, or on the brigade-war tab, the same
// reply takes the clan away silently.
TEST_F(ClanRequestsTest, TheClanListGoesWhereTheTabAndTheWaitForTheClanSay) {
    backend.Script("GetClanList.php", FixtureReply::Ok(" NOT FIND CLAN Iron\n"));
    // Without the wait the reply is an ordinary clan list.
    Exchange("GetClanList.php", [&] { b->GetClanList(); });
    EXPECT_FALSE(clan->HasClan());
    EXPECT_EQ(rig.Messages(), "");

    // The brigade-war tab takes the reply after the clan tab, and the wait stays.
    clan->WaitForClanExist = true;
    clan->HasClan(true);
    panel->ActualChatType = ActualChatPanel::BrigadeBattle;
    backend.Script("GetClanList.php", FixtureReply::Ok(" NOT FIND CLAN Iron\n"));
    // Filled beforehand so that the clearing checked below can be seen.
    wars->AllUserString = "Rex*#%#*2";
    const int warLists = backend.Count("GetClanWar.php");
    Exchange("GetClanList.php", [&] { b->GetClanList(); });
    EXPECT_FALSE(clan->HasClan());
    // The tab keeps no member list without a clan and asks for no wars.
    EXPECT_EQ(wars->AllUserString, "");
    EXPECT_EQ(backend.Count("GetClanWar.php"), warLists);
    EXPECT_TRUE(clan->WaitForClanExist);

    // Three replies count as a clan that is gone: the NOT FIND CLAN line with blanks around it,
    // NOT CLAN, and an empty text.
    for (const char* gone : {" NOT FIND CLAN Iron\n", "NOT CLAN", ""}) {
        SCOPED_TRACE(gone);
        panel->ActualChatType = ActualChatPanel::Clan;
        // The reply of the previous round erased the clan, its name and the wait, so they are set
        // up again each time.
        clan->HasClan(true);
        clan->ClanNameString = "Iron";
        clan->WaitForClanExist = true;
        rig.ClearMessages();
        backend.Script("GetClanList.php", FixtureReply::Ok(gone));
        Exchange("GetClanList.php", [&] { b->GetClanList(); });
        EXPECT_FALSE(clan->WaitForClanExist);
        EXPECT_FALSE(clan->HasClan());
        EXPECT_EQ(clan->ClanNameString, "");
        EXPECT_EQ(rig.Messages(), "<color=#ff8000>the Clan has been disbanded</color>\n");
    }
    // A real record ends the wait as well. It also brings back the clan that the loop left
    // removed, with the tag taken from the second field of the record.
    clan->WaitForClanExist = true;
    backend.Script("GetClanList.php", FixtureReply::Ok("Iron*#%#*IRN*#%#*0"));
    Exchange("GetClanList.php", [&] { b->GetClanList(); });
    EXPECT_TRUE(clan->HasClan());
    EXPECT_EQ(clan->ClanShortcutString, "IRN");
    EXPECT_FALSE(clan->WaitForClanExist);
}

// The two flags let the clan tab and the war tab ask for the list again. Both come back together
// 60 seconds after the reply, and a failed request counts like a good one.
TEST_F(ClanRequestsTest, EachTabMayAskAgainAMinuteAfterAClanListReply) {
    for (FixtureReply reply : {FixtureReply::Ok("NOT CLAN"), FixtureReply::Status(500)}) {
        SCOPED_TRACE(reply.status);
        backend.Script("GetClanList.php", reply);
        b->CanGetClanListClans = false;
        b->CanGetClanListWar = false;
        Exchange("GetClanList.php", [&] { b->GetClanList(); });
        // The two runs enclose the minute: at 59.5 seconds both flags are still down, at 60.5 both
        // are up.
        RunFor(59.5);
        EXPECT_FALSE(b->CanGetClanListClans);
        EXPECT_FALSE(b->CanGetClanListWar);
        RunFor(1.0);
        EXPECT_TRUE(b->CanGetClanListClans);
        EXPECT_TRUE(b->CanGetClanListWar);
    }
}

// FindClan answers with a short list of names, and the manager then fetches the full record of
// each usable entry through GetClanList.php. The records that arrive are collected into one text
// for the tab that is shown.
TEST_F(ClanRequestsTest, AClanSearchFetchesOneRecordAtATimeIntoTheTabShown) {
    // An entry is a name followed by a bracket. Of these, the blank one, the one without a bracket
    // and the one with no name before its bracket ask for no record, which leaves Iron and Gold.
    backend.Script("FindClan.php", FixtureReply::Ok("Iron[IRN 12]*%&%* *%&%*NoBracket*%&%*[only]*%&%*Gold [GLD]*%&%*"));
    backend.Script("GetClanList.php", {FixtureReply::Delayed(200, " Iron*#%#*IRN*#%#*0 "), FixtureReply::Status(500),
                                       FixtureReply::Ok("Gold *#%#*GLD*#%#*1")});
    b->FindClan("o");
    ASSERT_TRUE(Await([&] { return backend.Count("GetClanList.php") == 2; }));
    Settle();
    auto records = backend.Requests("GetClanList.php");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Field("clanname"), "Iron");
    // The name is everything before the bracket, taken as it stands, so the blank in "Gold [GLD]"
    // is sent along.
    EXPECT_EQ(records[1].Field("clanname"), "Gold ");
    EXPECT_EQ(records[1].FieldNames(), (std::vector<std::string>{"nick", "nickcr", "clanname", "ver"}));
    EXPECT_TRUE(log->ContainsSubstring("Error: 500"));
    EXPECT_TRUE(log->ContainsSubstring("an entry without its bracket is skipped: NoBracket"));
    // Each fetched record is trimmed and closed with ;*&*;. The record that failed with status 500
    // adds nothing, and the one already fetched is still pasted.
    EXPECT_EQ(clan->PastedClans, std::vector<std::string>{"Iron*#%#*IRN*#%#*0;*&*;"});
    EXPECT_TRUE(wars->PastedClans.empty());

    // With the battle window shown the war tab gets it; an empty search asks for no record.
    panel->BattleWindowShowed = true;
    backend.Script("FindClan.php", FixtureReply::Ok(""));
    Exchange("FindClan.php", [&] { b->FindClan("zz"); });
    EXPECT_EQ(backend.Count("GetClanList.php"), 2);
    // An empty search still hands one text to the tab, an empty one, although no record was
    // fetched.
    EXPECT_EQ(wars->PastedClans, std::vector<std::string>{""});

    // This reply already holds finished records, so it goes to the war tab with just its outer
    // blanks removed.
    backend.Script("FindClanForWar.php", FixtureReply::Ok(" Gold*#%#*GLD;*&*; "));
    Exchange("FindClanForWar.php", [&] { b->FindClanForWar("IRN", "Gol"); });
    EXPECT_EQ(wars->PastedClans.back(), "Gold*#%#*GLD;*&*;");
}

// Accepting an invitation searches the clan, fetches its record and checks two things there: fewer
// than 50 members, and the inviter being General or Recruiter. With 49 members the invitation is
// taken, with 50 it is refused with a message.
TEST_F(ClanRequestsTest, AnInvitationIsTakenOnlyWhileTheClanHasRoomAndFromItsGeneralOrRecruiter) {
    // The field line is the message the player sees. A refused case with an empty line is one
    // where the inviter's role is wrong: the player sees nothing and the reason is found in the
    // log.
    struct Case {
        int members;
        int inviterRole;
        bool taken;
        std::string line;
    };
    const std::vector<Case> cases = {
        {49, StaticIdentifiers::GeneralID, true, ""},
        {49, StaticIdentifiers::RecruiterID, true, ""},
        {50, StaticIdentifiers::GeneralID, false, "<color=#ff8000>maximum number of operators per a Clan is 50</color>\n"},
        {49, StaticIdentifiers::CommanderID, false, ""},
        {49, StaticIdentifiers::SoldierID, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.members) + " role " + std::to_string(c.inviterRole));
        rig.ClearMessages();
        requests->Requests.clear();
        log->Clear();
        // Other comes before Gold and would pass both checks with its 3 members and a General.
        // Judging the first record found instead of the one named Gold would therefore accept
        // cases that must be refused.
        backend.Script("FindClan.php", FixtureReply::Ok("Other[OTH]*%&%*Gold[GLD]"));
        backend.Script("GetClanList.php", {FixtureReply::Ok(ClanRecord("Other", 3, StaticIdentifiers::GeneralID)),
                                           FixtureReply::Ok(ClanRecord("Gold", c.members, c.inviterRole))});
        b->CheckUserCountInCLan("Gold", "Clan Gold has sent you the invitation to join", "Member0");
        ASSERT_TRUE(Await([&] { return backend.Count("GetClanList.php") == 2; }));
        Settle();
        // Later rounds wait for exactly 2 record requests, which holds only if the count starts
        // from 0.
        backend.ClearRequests();
        EXPECT_EQ(requests->Requests, c.taken ? std::vector<std::string>{"AcceptClanInvitation:Gold"} : std::vector<std::string>{});
        if (!c.taken && c.line.empty()) {
            EXPECT_TRUE(log->ContainsSubstring("The invitation to Gold is refused: Member0 is not its General or a Recruiter"));
            EXPECT_EQ(rig.Messages(), "");
        } else if (!c.taken) {
            EXPECT_EQ(rig.Messages(), c.line);
        }
    }
    // A clan that is gone is skipped.
    requests->Requests.clear();
    backend.Script("FindClan.php", FixtureReply::Ok("Gold[GLD]"));
    backend.Script("GetClanList.php", FixtureReply::Ok("NOT FIND CLAN"));
    Exchange("GetClanList.php", [&] { b->CheckUserCountInCLan("Gold", "x", "Member0"); });
    EXPECT_TRUE(requests->Requests.empty());
}

// A member gets a stored notice when the record gives a name and role 2 or 3, and a ring on top of
// it when also present in the room.
TEST_F(ClanRequestsTest, TheLeadersOfAnotherClanAreNotifiedAndRung) {
    MeetInPresenceRoom({"Ada", "Cid"});
    // Ada with role 2 and Bob with role 3 qualify. Cid has role 1, Dan's role is not a number, the
    // next entry has no name and Eve's role is empty. These four get no notice, and Cid is not
    // rung although present.
    backend.Script("GetClanList.php",
                   FixtureReply::Ok("Gold*#%#*GLD*#%#*0*%&%*Ada*#%#*2*%&%*Bob*#%#*3*%&%*Cid*#%#*1*%&%*Dan*#%#*x*%&%*"
                                    "*#%#*2*%&%*Eve*#%#**%&%*"));
    backend.Script("PostUserMessage.php", FixtureReply::Ok("OK"));
    b->FindClanAndSendNotifications("Gold", "10", "war!");
    ASSERT_TRUE(Await([&] { return backend.Count("PostUserMessage.php") == 2; }));
    Settle();
    auto notices = backend.Requests("PostUserMessage.php");
    ASSERT_EQ(notices.size(), 2u);
    // Both notices are in flight at once, so the server may see them in either order.
    std::vector<std::string> addressees = {notices[0].Field("nickto"), notices[1].Field("nickto")};
    std::sort(addressees.begin(), addressees.end());
    EXPECT_EQ(addressees, (std::vector<std::string>{"Ada", "Bob"}));
    EXPECT_EQ(notices[0].Field("msgId"), "10");
    EXPECT_EQ(notices[0].Field("msg"), "war!");
    // Bob is not in the room: only Ada hears the doorbell.
    EXPECT_EQ(Heard(), std::vector<std::string>{"SendCheckYourWar>Ada:"});
}

// The outcome depends on the reply word and on the reason from 1 to 4 passed with the call. On
// YES, reason 1 repeats the join and reason 2 sends the invitation, while 3 and 4 leave nothing to
// see here.
TEST_F(ClanRequestsTest, TheFreeForClanCheckActsByReplyAndReason) {
    const std::string join = "It will take some time before you can join another clan. Please try again later.";
    const std::string accept =
        "You cannot accept this user to your clan now, because he just left another one. Please try again later.";
    // The field paste is the line expected in the ordinary messages and noClanLine the one in
    // MessageContentWithoutClan. The two numbers say how many joins and invitations this single
    // call adds.
    struct Case {
        const char* reply;
        int reason;
        std::string paste;
        std::string noClanLine;
        int joins, invitations;
    };
    // An unknown reply such as WHAT gives the same wording as TIME, but not the same place for
    // reason 1: TIME writes it to the text shown without a clan, WHAT to the ordinary messages.
    const std::vector<Case> cases = {
        {"YES", 1, "", "", 1, 0},
        {"YES", 2, "your request will be sent as a notification", "", 0, 1},
        {"YES", 3, "", "", 0, 0},
        {"YES", 4, "", "", 0, 0},
        {"NO", 1, "", "you are already a member of the Clan", 0, 0},
        {"NO", 2, "this player is already a member of the Clan", "", 0, 0},
        {"NO", 3, "this player is already a member of the Clan", "", 0, 0},
        {"NO", 4, "you are already a member of the Clan", "", 0, 0},
        {"TIME", 1, "", join, 0, 0},
        {"TIME", 2, accept, "", 0, 0},
        {"TIME", 3, accept, "", 0, 0},
        {"TIME", 4, join, "", 0, 0},
        {"WHAT", 1, join, "", 0, 0},
        {"WHAT", 2, accept, "", 0, 0},
        {"WHAT", 4, join, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.reply) + " " + std::to_string(c.reason));
        rig.ClearMessages();
        clan->MessageContentWithoutClan->SetText("");
        // Both totals keep growing through the loop, so each case is judged by the difference from
        // here.
        const int joins = clan->JoinsRepeated;
        const std::size_t invitations = clan->InvitationsSent.size();
        backend.Script("IsUserFreeForClan.php", FixtureReply::Ok(c.reply));
        b->CheckIfUserIsFreeForClan(" Ada ", c.reason);
        RunFrames(1, 0.0f);
        // The flag is down while the check runs and goes up when it has finished, which is what
        // the next line waits for.
        EXPECT_FALSE(b->IsCompletedUserFreeForClan);
        ASSERT_TRUE(Await([&] { return b->IsCompletedUserFreeForClan; }));
        EXPECT_EQ(rig.Messages(), c.paste.empty() ? "" : "<color=#ff8000>" + c.paste + "</color>\n");
        EXPECT_EQ(clan->MessageContentWithoutClan->GetText(),
                  c.noClanLine.empty() ? "" : "<color=#ff8000>" + c.noClanLine + "</color>\n");
        EXPECT_EQ(clan->JoinsRepeated - joins, c.joins);
        EXPECT_EQ(clan->InvitationsSent.size() - invitations, static_cast<std::size_t>(c.invitations));
    }
    EXPECT_EQ(clan->InvitationsSent, std::vector<std::string>{"Ada"});

    // A failed request also raises the flag, so code that waits for it does not wait forever.
    backend.Script("IsUserFreeForClan.php", FixtureReply::Status(500));
    Exchange("IsUserFreeForClan.php", [&] { b->CheckIfUserIsFreeForClan("Ada", 1); });
    EXPECT_TRUE(b->IsCompletedUserFreeForClan);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "IsUserFreeForClan error:500 Internal Server Error"));
    // 0 and 5 lie just outside the known reasons. They are logged and send nothing, and the flag
    // stays up because no check was started.
    for (int reason : {0, 5}) {
        EXPECT_TRUE(SendsNothing([&] { b->CheckIfUserIsFreeForClan("Ada", reason); }));
        EXPECT_TRUE(b->IsCompletedUserFreeForClan);
    }
    EXPECT_EQ(log->Count("Inccorect reason"), 2);
}

// The reply NO means the user is in no clan, and it sets off the whole acceptance: the member is
// added with role 1, a notice with msgId 7 is posted, and the live requests carry the acceptance
// and the new member list.
TEST_F(ClanRequestsTest, AnAcceptedJoinRequestAddsTheMemberAndTellsThePlayer) {
    backend.Script("PostUserMessage.php", FixtureReply::Ok("OK"));
    backend.Script("IsUserInClan.php", FixtureReply::Ok("NO"));
    b->CheckIfUserISInClan("Ada");
    ASSERT_TRUE(Await([&] { return backend.Count("PostUserMessage.php") == 1; }));
    Settle();
    EXPECT_EQ(clan->AllUserString, "Rex*#%#*2*%&%*Ada*#%#*1*%&%*");
    EXPECT_EQ(rig.Messages(), "<color=#ff8000>your message will be sent as a notification</color>\n");
    RecordedRequest notice = Last("PostUserMessage.php");
    EXPECT_EQ(notice.Field("nickto"), "Ada");
    EXPECT_EQ(notice.Field("msgId"), "7");
    EXPECT_EQ(notice.Field("msg"), "Clan Iron accepted your request to join");
    EXPECT_EQ(requests->AcceptedClanRequests, std::vector<std::string>{"Ada"});
    EXPECT_EQ(requests->SentRefreshClan, std::vector<std::string>{"Rex*#%#*2*%&%*Ada*#%#*1*%&%*"});

    // The first word decides, so text behind YES or TIME does not hinder the match. A reply that
    // is neither shows no message.
    for (const auto& [reply, line] : std::vector<std::pair<std::string, std::string>>{
             {"YES Gold", "this player is already a member of the Clan"},
             {"TIME 3h",
              "You cannot accept this user to your clan now, because he just left another one. Please try again later."},
             {"MAYBE", ""}}) {
        SCOPED_TRACE(reply);
        rig.ClearMessages();
        backend.Script("IsUserInClan.php", FixtureReply::Ok(reply));
        Exchange("IsUserInClan.php", [&] { b->CheckIfUserISInClan("Ada"); });
        EXPECT_EQ(rig.Messages(), line.empty() ? "" : "<color=#ff8000>" + line + "</color>\n");
    }
    // Ada appears once: none of the three replies adds a member.
    EXPECT_EQ(clan->AllUserString, "Rex*#%#*2*%&%*Ada*#%#*1*%&%*");
}

// The request goes out only for a clan user with the General's role: a Commander, or no clan user
// at all, sends nothing. The clan is given up locally once the server has confirmed.
TEST_F(ClanRequestsTest, OnlyTheGeneralDissolvesTheClan) {
    clan->MyUser = ClanUser{"Rex", StaticIdentifiers::CommanderID};
    EXPECT_TRUE(SendsNothing([&] { b->DeleteClan(); }));
    clan->MyUser.reset();
    EXPECT_TRUE(SendsNothing([&] { b->DeleteClan(); }));
    clan->MyUser = ClanUser{"Rex", StaticIdentifiers::GeneralID};
    // After a failed request the clan stays and no dismissal is announced to the others.
    backend.Script("DeleteClan.php", FixtureReply::Status(500));
    Exchange("DeleteClan.php", [&] { b->DeleteClan(); });
    EXPECT_TRUE(clan->HasClan());
    EXPECT_EQ(requests->DismissClanSent, 0);
    backend.Script("DeleteClan.php", FixtureReply::Ok("OK"));
    clan->MessageContent->SetText("old lines");
    Exchange("DeleteClan.php", [&] { b->DeleteClan(); });
    EXPECT_EQ(requests->DismissClanSent, 1);
    EXPECT_FALSE(clan->HasClan());
    EXPECT_EQ(clan->MessageContent->GetText(), "");
    EXPECT_FALSE(clan->MyUser.has_value());
}

TEST_F(ClanRequestsTest, RoleChangesAndClanChatRepliesAreOnlyHandedOn) {
    backend.Script("SetClanRole.php", FixtureReply::Ok("OK\n"));
    Exchange("SetClanRole.php", [&] { b->SetClanRole("Iron#&*&#Ada#&*&#3"); });
    // The role reply is logged as received, line break included, whereas the chat replies below
    // are trimmed. A chat reply of one blank is still handed on, as an empty text.
    EXPECT_TRUE(log->Contains("Result: OK\n"));
    backend.Script("GetLastClanChat.php", FixtureReply::Ok(" "));
    backend.Script("GetLastClanWarChat.php", FixtureReply::Ok(" Ada*#%#*go*#%#*4*%&%* "));
    Exchange("GetLastClanChat.php", [&] { b->GetNewClanChatMessage(3); });
    Exchange("GetLastClanWarChat.php", [&] { b->GetNewClanWarChatMessage(3); });
    EXPECT_EQ(clan->ClanMessages, std::vector<std::string>{""});
    EXPECT_EQ(clan->ClanWarMessages, std::vector<std::string>{"Ada*#%#*go*#%#*4*%&%*"});
}

// A reply with War Date: produces one notice for each clan, both with the date behind a #&*&#
// separator. The two refusals produce a message and no notice.
TEST_F(ClanRequestsTest, ADeclaredWarTellsBothClansWithItsSchedule) {
    struct Refusal {
        const char* reply;
        const char* line;
    };
    for (const Refusal& r : {Refusal{"The same clans", "cannot attack own Clan"},
                             Refusal{" Invited clans not ready ", "clan unavailable for battle"}}) {
        rig.ClearMessages();
        backend.Script("AddClanWar.php", FixtureReply::Ok(r.reply));
        Exchange("AddClanWar.php", [&] { b->AddClanWar("Gold", "GLD"); });
        EXPECT_EQ(rig.Messages(), std::string("<color=#ff8000>") + r.line + "</color>\n");
    }
    EXPECT_TRUE(clan->NoticesWithoutPrivileges.empty());

    rig.ClearMessages();
    // The blanks must not show up in the notices, where the clan is expected as Iron both in the
    // text and as addressee.
    clan->ClanNameString = " Iron ";
    backend.Script("AddClanWar.php", FixtureReply::Ok("War Date:2027-01-02 20:00"));
    Exchange("AddClanWar.php", [&] { b->AddClanWar("Gold", "GLD"); });
    // The third value is the clan that gets the notice: Iron reads that it declared war, Gold that
    // war was declared on it. The texts are compared exactly, including the two blanks before
    // Gold.
    EXPECT_EQ(clan->NoticesWithoutPrivileges,
              (std::vector<ClanManager::ClanNotice>{
                  {"10", "You declared war on  Gold and the battle is scheduled for #&*&#2027-01-02 20:00", "Iron"},
                  {"10", "Clan Iron declared war on you and the battle is scheduled for #&*&#2027-01-02 20:00", "Gold"}}));
    EXPECT_EQ(rig.Messages(), "<color=#00ff00ff>the war has been declared!</color>\n");
    // The era is not set in this test and goes out as WW2, against Modern in the table test that
    // switches it.
    EXPECT_EQ(Last("AddClanWar.php").Field("era"), "WW2");
}

// Replies without a war date, the empty one included, show the player nothing and send no notice.
// The log line with the reply text is the one trace they leave.
TEST_F(ClanRequestsTest, AReplyWithoutAWarDateDeclaresNothing) {
    clan->ClanNameString = "Iron";
    for (const char* reply : {"Not nick", "incorrect nick or password", "ERROR", ""}) {
        rig.ClearMessages();
        backend.Script("AddClanWar.php", FixtureReply::Ok(reply));
        Exchange("AddClanWar.php", [&] { b->AddClanWar("Gold", "GLD"); });
        EXPECT_EQ(rig.Messages(), "") << reply;
        EXPECT_TRUE(log->Contains("AddClanWar.php answered without a war date: " + std::string(reply))) << reply;
    }
    EXPECT_TRUE(clan->NoticesWithoutPrivileges.empty());
}

TEST_F(ClanRequestsTest, TheWarListNeedsAClanAndTheServerTimeIsAlwaysAsked) {
    backend.Script("GetClanWar.php", FixtureReply::Ok(" Not nick "));
    // The menu's war countdown asked once when it started.
    const int asked = backend.Count("GetServerTime.php");
    clan->MyUser.reset();
    Exchange("GetServerTime.php", [&] { b->GetClanWar(); });
    EXPECT_EQ(backend.Count("GetClanWar.php"), 0);
    clan->MyUser = ClanUser{"Rex", 1};
    Exchange("GetClanWar.php", [&] { b->GetClanWar(); });
    // One for each of the two GetClanWar calls, including the one that had no clan user and asked
    // for no war list.
    EXPECT_EQ(backend.Count("GetServerTime.php"), asked + 2);
    EXPECT_EQ(wars->WarLists, std::vector<std::string>{"Not nick"});
}

// The first check goes out at once, and another is sent only when 20 seconds have passed since it.
// OK enters the war, while LATE leads back to the clan list of the brigade-war tab.
TEST_F(ClanRequestsTest, TheWarEntryCheckIsAcceptedFirstAndThenEveryTwentySeconds) {
    backend.Script("ControlClanBattleWar.php", {FixtureReply::Ok("OK"), FixtureReply::Ok("LATE")});
    Exchange("ControlClanBattleWar.php", [&] { b->ControlClanBattleWar("room"); });
    EXPECT_EQ(GoToWarRuns(), 1);
    // Despite its name the field is used here as the moment of the accepted check: the waits below
    // are measured from it.
    const float accepted = b->nextTimeControllBattleTime;
    // Subtracting the time already spent since the accepted check lands just before the limit, at
    // 19.9 seconds, where the call must still send nothing.
    RunFor(19.9 - (engine::Time::TimeSinceStart() - accepted));
    EXPECT_TRUE(SendsNothing([&] { b->ControlClanBattleWar("room"); }));
    RunFor(20.0 - (engine::Time::TimeSinceStart() - accepted));
    // Makes sure the run really passed the limit. If it fell a fraction short, the exchange below
    // would wait for a request that is not sent.
    ASSERT_GE(engine::Time::TimeSinceStart() - accepted, 20.0f);
    UserAccount::Instance().lastVersion = AppConstant::VersionCode;
    UserAccount::Instance().lastNetVersion = std::stoi(AppConstant::VersionNetWW2);
    Exchange("ControlClanBattleWar.php", [&] { b->ControlClanBattleWar("room"); });
    // Still 1 from the first check, so LATE did not enter the war.
    EXPECT_EQ(GoToWarRuns(), 1);
    EXPECT_EQ(panel->ActualChatType, ActualChatPanel::BrigadeBattle);
    EXPECT_EQ(panel->ActualListType, ListType::ClanList);
}

// A ladder or statistics reply with too few fields leaves the panel as it was, and a complete one
// fills it.
TEST_F(ClanRequestsTest, TheBrigadePanelTakesOnlyWholeReplies) {
    info->MyOrder = &engine().CreateObject("Order").AddComponent<engine::Text>();
    stats->WinValue = &engine().CreateObject("Wins").AddComponent<engine::Text>();
    stats->DamageValue = &engine().CreateObject("Damage").AddComponent<engine::Text>();
    BrigadeStatistics& statistics = *BrigadeStatistics::Instatce();
    // The first reply has no field separator and is dropped. The second gives place 12 and 8000
    // points in its first entry.
    backend.Script("GetClanLadderBoard.php", {FixtureReply::Ok("12"), FixtureReply::Ok(" 12*#%#*8000*%&%*<%*%><%*%> ")});
    Exchange("GetClanLadderBoard.php", [&] { b->GetBrigadeLeaderBoard(); });
    EXPECT_TRUE(info->MyOrder->GetText().empty());
    Exchange("GetClanLadderBoard.php", [&] { b->GetBrigadeLeaderBoard(); });
    EXPECT_EQ(statistics.MyPoints, 8000);
    EXPECT_EQ(info->MyOrder->GetText(), "12");
    clan->HasClan(false);
    EXPECT_TRUE(SendsNothing([&] { b->GetBrigadeLeaderBoard(); }));

    // Three fields are too few, seven are a full set. The first fills the wins, the fifth appears
    // in the log as 31 and the sixth is the damage.
    backend.Script("GetClanStatistic.php", {FixtureReply::Ok("1*#%#*2*#%#*3"), FixtureReply::Ok("5*#%#*1*#%#*0*#%#*2*#%#*31*#%#*9000*#%#*120")});
    Exchange("GetClanStatistic.php", [&] { b->GetClanStatistics(); });
    EXPECT_EQ(stats->WinValue->GetText(), "");
    Exchange("GetClanStatistic.php", [&] { b->GetClanStatistics(); });
    EXPECT_EQ(stats->WinValue->GetText(), "5");
    // Thousands are grouped with a no-break space, so 9000 does not compare equal to a text with
    // an ordinary blank.
    EXPECT_EQ(stats->DamageValue->GetText(), "9\u00a0000");
    EXPECT_TRUE(log->ContainsSubstring("Zničené tanky: 31\n"));
    clan->MyUser.reset();
    EXPECT_TRUE(SendsNothing([&] { b->GetClanStatistics(); }));
}

} // namespace
} // namespace zv::test
