/*
 * Drives the clan requests of the backend through BackendService::Answer and compares status and
 * exact reply text. The fixture founds one clan over the same requests a player would send, and
 * Post signs each request for the player named. Where a state would take too many requests, such
 * as a full clan or a finished war, the tests write it through ClanStore. Store and service are
 * shared by everything within a test, and the service reads its time from the fixture's now, so
 * assigning now moves the server clock between two requests.
 */
#include "backendserver/BackendService.h"

#include <gtest/gtest.h>

#include <ctime>
#include <tuple>

#include "StoreTest.h"
#include "profile/Encryptor.h"

namespace zv::backendserver {
namespace {

using V = std::vector<std::string>;
// The separators of the clan replies. f divides fields; r stands only between the records of clan
// and search replies, but closes each record in chat and war lists, so an expected text ends in r
// or not depending on the request.
const std::string f = "*#%#*";
const std::string r = "*%&%*";

// Takes the date as UTC, so the expected times do not depend on the time zone of the machine.
// struct tm counts years from 1900 and months from 0: the year 2027 becomes 127 and January 0.
std::int64_t Seconds(int year, int month, int day, int hour, int minute, int second) {
    // The braces zero the fields not set below; left uninitialised they would hand timegm
    // arbitrary values.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return static_cast<std::int64_t>(timegm(&t));
}

// The local backend over a file store, with a server clock the test moves. "Iron" [IRN] has the
// General Rex, the Commander Com, the Recruiter Rec and the Soldier Sol; Ada, Bob and Gus are
// players without a clan. Every player is an account that signs its requests.
class ClanEndpointsTest : public StoreTest {
protected:
    // Order matters: the service with the movable clock must replace the default one before the
    // first request, accounts must exist before they sign, and each player must ask before Rex can
    // add him.
    void SetUp() override {
        StoreTest::SetUp();
        // The lambda captures the fixture and reads now at each call, so a later assignment takes
        // effect at once without building a new service.
        service = std::make_unique<BackendService>(*store, std::vector<roomserver::ModeratorEntry>{}, [this] { return now; });
        for (const char* nick : {"Rex", "Com", "Rec", "Sol", "Ada", "Bob", "Gus"}) Account(nick);
        // Exactly the price of a clan, so Rex is left with 0 coins after founding it.
        store->SetCoins("Rex", 1000000);
        ASSERT_EQ(Post("Rex", "CreateClan.php", {{"name", "Iron"}, {"label", "IRN"}}).text, "OK");
        for (const char* nick : {"Com", "Rec", "Sol"}) {
            AskToJoin(nick, "Rex");
            ASSERT_EQ(Post("Rex", "AddClanUser.php", {{"clanname", "Iron"}, {"newuser", nick}}).text, "OK");
        }
        // The roles as numbers: 1 is Soldier, 2 General, 3 Commander and 4 Recruiter. A new member
        // starts as 1, which is why Sol needs no call here.
        ASSERT_EQ(Post("Rex", "SetClanRole.php", {{"clanname", "Iron"}, {"clanuser", "Com"}, {"clanrole", "3"}}).text, "OK");
        ASSERT_EQ(Post("Rex", "SetClanRole.php", {{"clanname", "Iron"}, {"clanuser", "Rec"}, {"clanrole", "4"}}).text, "OK");
    }
    // Goes through the endpoint, unlike the chat tests, and sends the password as such. Its form,
    // the nick plus "-pw", is repeated in Post and the two must agree.
    void Account(const std::string& nick) {
        ASSERT_EQ(service->Answer("/game1.3/CreateAccount.php", {{"ni", nick}, {"psw", nick + "-pw"}}).text, "TRUE");
    }
    // Signs as the nick given, who may differ from the player named in the fields; that difference
    // is what the tests on roles rest on. The reply is returned whole so that status and text can
    // both be checked.
    BackendService::Reply Post(const std::string& nick, const std::string& endpoint, BackendService::Fields fields) {
        fields.insert(fields.begin(), {{"nick", nick}, {"nickcr", Encryptor(nick + "-pw").Encrypt(nick)}, {"ver", "233"}});
        return service->Answer("/game1.3/" + endpoint, fields);
    }
    // Without a clanname the request answers with the asker's own clan, or "NOT CLAN" if he has
    // none. Tests also use the text as a snapshot to show that a refused request changed nothing.
    std::string ClanOf(const std::string& asker) { return Post(asker, "GetClanList.php", {}).text; }
    void Notice(const std::string& from, const std::string& to, const std::string& code, const std::string& text) {
        ASSERT_EQ(Post(from, "PostUserMessage.php", {{"nickto", to}, {"msgId", code}, {"msg", text}}).text, "OK");
    }
    // A join request is a notice of code 9. AddClanUser.php lets a clan officer add only a player
    // who has sent one.
    void AskToJoin(const std::string& from, const std::string& to) {
        Notice(from, to, "9", "Player " + from + " wants to join the Clan");
    }
    // An invitation is a notice of code 5. The clan name in its text counts: one from Rex that
    // names Gold does not open Iron.
    void Invite(const std::string& from, const std::string& to, const std::string& clan) {
        Notice(from, to, "5", "Clan " + clan + " has sent you the invitation to join");
    }
    // Founds a clan directly in the store, without coins, invitations or requests. The first of
    // members becomes General and the rest Soldiers, so {"Gus", "Cal"} makes Gus the one who
    // leads. Name and tag must be free, since the new id is taken without a check.
    void Seed(const std::string& name, const std::string& tag, const V& members) {
        const std::int64_t id = *service->Clans().AddClan(name, tag);
        for (std::size_t i = 0; i < members.size(); ++i) {
            // Gus already has an account from SetUp, and creating it again would fail the
            // assertion in Account.
            if (!store->HasAccount(members[i])) Account(members[i]);
            service->Clans().AddMember(id, members[i], i == 0 ? 2 : 1);
        }
    }

    // Initialised when the fixture is constructed, so it is set before SetUp builds the service
    // that reads it.
    std::int64_t now = Seconds(2027, 1, 2, 18, 0, 0);
};

TEST_F(ClanEndpointsTest, AClanIsFoundedForItsPriceAndAnsweredInTheClanForms) {
    // The first record is the clan with name and tag, and the following ones are members with
    // their role in the order they joined. No r follows the last member.
    EXPECT_EQ(ClanOf("Sol"), "Iron" + f + "IRN" + f + "0" + r + "Rex" + f + "2" + r + "Com" + f + "3" + r + "Rec" + f +
                                 "4" + r + "Sol" + f + "1");
    EXPECT_EQ(store->Coins("Rex"), 0);
    EXPECT_EQ(ClanOf("Ada"), "NOT CLAN");
    // Ada is in no clan, yet naming the clan gives her the same text its members get.
    EXPECT_EQ(Post("Ada", "GetClanList.php", {{"clanname", "Iron"}}).text, ClanOf("Rex"));
    EXPECT_EQ(Post("Ada", "GetClanList.php", {{"clanname", "Gold"}}).text, "NOT FIND CLAN");

    // One coin below the price and exactly the price, so the two accounts test the limit from both
    // sides.
    store->SetCoins("Ada", 999999);
    store->SetCoins("Bob", 1000000);
    EXPECT_EQ(Post("Ada", "CreateClan.php", {{"name", "Gold"}, {"label", "GLD"}}).text, "NOT ENOUGH COINS");
    EXPECT_EQ(Post("Bob", "CreateClan.php", {{"name", "Iron"}, {"label", "GLD"}}).text, "ClanNameExist");
    EXPECT_EQ(Post("Bob", "CreateClan.php", {{"name", "Gold"}, {"label", "IRN"}}).text, "ClanLabelExist");
    // Rex is already in a clan and also has no coins left; the reply is the 403 and not "NOT
    // ENOUGH COINS".
    EXPECT_EQ(Post("Rex", "CreateClan.php", {{"name", "Gold"}, {"label", "GLD"}}).status, 403);
    // Names and tags the game would refuse, trim, or show split.
    for (auto [name, tag] : {std::pair{"", "GLD"}, {"Gold", ""}, {" Gold", "GLD"}, {"Gold ", "GLD"}, {"Go\nld", "GLD"},
                             {"Gold*#%#*", "GLD"}, {"Gøld", "GLD"}, {"Goldgoldgoldgoldgoldg", "GLD"}, {"Gold", "GLDX"},
                             {"Gold", "G D"}}) {
        // The long name has 21 characters and the long tag four. A space is refused at either end
        // of a name and inside a tag, but not within a name, as "Gold Wolves" below shows. Bob has
        // the full price, so coins cannot be the cause.
        EXPECT_EQ(Post("Bob", "CreateClan.php", {{"name", name}, {"label", tag}}).status, 400) << name << "/" << tag;
    }
    EXPECT_EQ(ClanOf("Ada"), "NOT CLAN");
    EXPECT_EQ(ClanOf("Bob"), "NOT CLAN");
    // Taking the price and founding the clan must go together: the refused attempts before cost
    // neither of them a coin.
    EXPECT_EQ(store->Coins("Ada"), 999999);
    EXPECT_EQ(store->Coins("Bob"), 1000000);

    EXPECT_EQ(Post("Bob", "CreateClan.php", {{"name", "Gold Wolves"}, {"label", "GLD"}}).text, "OK");
    EXPECT_EQ(store->Coins("Bob"), 0);
    // The text may stand anywhere in the name: "l" occurs in "Gold Wolves" and neither in "Iron"
    // nor in its tag.
    EXPECT_EQ(Post("Ada", "FindClan.php", {{"findClan", "l"}}).text, "Gold Wolves [GLD]");
    // Matches by tag and without regard to case, since "Iron" itself does not contain "irn".
    EXPECT_EQ(Post("Ada", "FindClan.php", {{"findClan", "irn"}}).text, "Iron [IRN]");
    EXPECT_EQ(Post("Ada", "FindClan.php", {{"findClan", ""}}).text, "Iron [IRN]" + r + "Gold Wolves [GLD]");
    // Bob founded his clan just above, and the spaces around his nick are ignored. The two
    // endpoints give opposite answers for each player.
    for (auto [user, inClan, free] : {std::tuple{"Sol", "YES", "NO"}, {"Ada", "NO", "YES"}, {" Bob ", "YES", "NO"}}) {
        EXPECT_EQ(Post("Ada", "IsUserInClan.php", {{"user", user}}).text, inClan) << user;
        EXPECT_EQ(Post("Ada", "IsUserFreeForClan.php", {{"user", user}}).text, free) << user;
    }
}

TEST_F(ClanEndpointsTest, EachClanChangeIsTakenOnlyFromTheRoleThatMayMakeIt) {
    // The rows form one running story and not separate cases: each starts from the clan as the row
    // before left it, so moving or removing a row changes the expected replies of later ones.
    struct Case {
        const char* asker;
        const char* endpoint;
        BackendService::Fields fields;
        int status;
        const char* text;
    };
    // Both players ask all four members. When Com or Sol is then refused, the reason is the role
    // and not a missing request.
    for (const char* nick : {"Ada", "Bob"})
        for (const char* to : {"Rex", "Com", "Rec", "Sol"}) AskToJoin(nick, to);
    // The Recruiter's game deletes the request it accepts before it adds the player.
    const int adasRequest = ChatStore(*store).Inbox("Rec").at(0).id;
    // The first entry is Ada's because the outer loop sends all her requests before Bob's. Rec
    // still adds her successfully in the table, so the backend must remember that she asked after
    // the notice has left the inbox.
    ASSERT_EQ(Post("Rec", "DeleteUserMessage.php", {{"msgId", std::to_string(adasRequest)}}).text, "OK");
    // The limit for Recruiters can be traced here: Rec is one from SetUp, Ada and Bob make three,
    // and Sol as a fourth gets "LIMIT". Setting Rec to the role he already holds gives "LIMIT"
    // too. Then Sol leaves and Bob is excluded, which leaves Rex, Com, Rec and Ada.
    const Case cases[] = {
        // Join requests are accepted by the General and the Recruiters, only of who asked.
        {"Rex", "AddClanUser.php", {{"clanname", "Iron"}, {"newuser", "Gus"}}, 403, "REFUSED"},
        {"Com", "AddClanUser.php", {{"clanname", "Iron"}, {"newuser", "Ada"}}, 403, "REFUSED"},
        {"Sol", "AddClanUser.php", {{"clanname", "Iron"}, {"newuser", "Ada"}}, 403, "REFUSED"},
        {"Bob", "AddClanUser.php", {{"clanname", "Iron"}, {"newuser", "Ada"}}, 403, "REFUSED"},
        {"Rec", "AddClanUser.php", {{"clanname", "Iron"}, {"newuser", "Ada"}}, 200, "OK"},
        {"Rex", "AddClanUser.php", {{"clanname", "Iron"}, {"newuser", "Bob"}}, 200, "OK"},
        {"Rex", "AddClanUser.php", {{"clanname", "Iron"}, {"newuser", "Bob"}}, 200, "IN CLAN"},
        {"Rex", "AddClanUser.php", {{"clanname", "Iron"}, {"newuser", "Nobody"}}, 400, "ERROR"},
        // Only the General sets roles, never his own, and within the limits.
        {"Com", "SetClanRole.php", {{"clanname", "Iron"}, {"clanuser", "Sol"}, {"clanrole", "3"}}, 403, "REFUSED"},
        {"Rec", "SetClanRole.php", {{"clanname", "Iron"}, {"clanuser", "Sol"}, {"clanrole", "4"}}, 403, "REFUSED"},
        {"Rex", "SetClanRole.php", {{"clanname", "Iron"}, {"clanuser", "Rex"}, {"clanrole", "1"}}, 403, "REFUSED"},
        {"Rex", "SetClanRole.php", {{"clanname", "Iron"}, {"clanuser", "Sol"}, {"clanrole", "5"}}, 400, "ERROR"},
        {"Rex", "SetClanRole.php", {{"clanname", "Iron"}, {"clanuser", "Gus"}, {"clanrole", "3"}}, 200, "NOT IN CLAN"},
        {"Rex", "SetClanRole.php", {{"clanname", "Iron"}, {"clanuser", "Ada"}, {"clanrole", "4"}}, 200, "OK"},
        {"Rex", "SetClanRole.php", {{"clanname", "Iron"}, {"clanuser", "Bob"}, {"clanrole", "4"}}, 200, "OK"},
        {"Rex", "SetClanRole.php", {{"clanname", "Iron"}, {"clanuser", "Sol"}, {"clanrole", "4"}}, 200, "LIMIT"},
        {"Rex", "SetClanRole.php", {{"clanname", "Iron"}, {"clanuser", "Rec"}, {"clanrole", "4"}}, 200, "LIMIT"},
        // Only the General excludes; he leaves only by dismissing; anybody else may leave.
        {"Rec", "DeleteClanUser.php", {{"clanname", "Iron"}, {"clanuser", "Sol"}}, 403, "REFUSED"},
        {"Rex", "DeleteClanUser.php", {{"clanname", "Iron"}, {"clanuser", "Rex"}}, 403, "REFUSED"},
        {"Sol", "DeleteClanUser.php", {{"clanname", "Iron"}, {"clanuser", "Sol"}}, 200, "OK"},
        {"Rex", "DeleteClanUser.php", {{"clanname", "Iron"}, {"clanuser", "Bob"}}, 200, "OK"},
        {"Gus", "DeleteClanUser.php", {{"clanname", "Iron"}, {"clanuser", "Ada"}}, 403, "REFUSED"},
        {"Com", "DeleteClan.php", {{"clanname", "Iron"}}, 403, "REFUSED"},
    };
    // The checks do not stop the loop, so one wrong row can make later rows fail as well; the
    // first failure printed is the one to look at. The last field, mostly the nick or role,
    // identifies the row.
    for (const Case& c : cases) {
        const BackendService::Reply reply = Post(c.asker, c.endpoint, c.fields);
        EXPECT_EQ(reply.status, c.status) << c.asker << " " << c.endpoint << " " << c.fields.back().second;
        EXPECT_EQ(reply.text, c.text) << c.asker << " " << c.endpoint << " " << c.fields.back().second;
    }
    EXPECT_EQ(ClanOf("Rex"), "Iron" + f + "IRN" + f + "0" + r + "Rex" + f + "2" + r + "Com" + f + "3" + r + "Rec" + f +
                                 "4" + r + "Ada" + f + "4");

    // Handing the General role over leaves one General: the former one is a Soldier.
    ASSERT_EQ(Post("Rex", "SetClanRole.php", {{"clanname", "Iron"}, {"clanuser", "Com"}, {"clanrole", "2"}}).text, "OK");
    // Only the roles change. Rex keeps his first place in the list although Com now leads.
    EXPECT_EQ(ClanOf("Rex"), "Iron" + f + "IRN" + f + "0" + r + "Rex" + f + "1" + r + "Com" + f + "2" + r + "Rec" + f +
                                 "4" + r + "Ada" + f + "4");
    // The right to dismiss the clan moves with the role: the founder has lost it, and Com, refused
    // in the table, now has it.
    EXPECT_EQ(Post("Rex", "DeleteClan.php", {{"clanname", "Iron"}}).status, 403);
    EXPECT_EQ(Post("Com", "DeleteClan.php", {{"clanname", "Iron"}}).text, "OK");
    // Dismissing the clan must free every member, or they could neither join nor found another.
    for (const char* nick : {"Rex", "Com", "Rec", "Ada"}) EXPECT_EQ(ClanOf(nick), "NOT CLAN") << nick;
    EXPECT_EQ(Post("Ada", "FindClan.php", {{"findClan", ""}}).text, "");
}

TEST_F(ClanEndpointsTest, ASelfJoinWithoutAnInvitationIsRefusedAndStoresNothing) {
    // The clan before any attempt, used to check that the refusals changed nothing and as the
    // start of the expected text at the end.
    const std::string iron = ClanOf("Rex");
    Seed("Gold", "GLD", {"Gil"});
    // Asker and new member are the same player here. This path needs an invitation, where an
    // officer adding somebody needs a join request.
    auto join = [&](const std::string& nick) {
        return Post(nick, "AddClanUser.php", {{"clanname", "Iron"}, {"newuser", nick}});
    };
    // Notices that are not the clan's invitation from its General or a Recruiter.
    Notice("Rex", "Ada", "9", "Clan Iron has sent you the invitation to join");
    // Sender and code are right, but the text names another clan. The notice before it is the
    // reverse: the right text under the wrong code.
    Notice("Rex", "Ada", "5", "Clan Gold has sent you the invitation to join");
    // The next four carry the right code and text but come from the wrong people: a Commander, a
    // Soldier, the General of another clan and a player without a clan.
    Invite("Com", "Ada", "Iron");
    Invite("Sol", "Ada", "Iron");
    Invite("Gil", "Ada", "Iron");
    Invite("Bob", "Ada", "Iron");
    EXPECT_EQ(join("Ada").status, 403);
    // Gus has received nothing at all so far, against Ada with six notices that do not count.
    EXPECT_EQ(join("Gus").status, 403);
    EXPECT_EQ(ClanOf("Rex"), iron);
    EXPECT_EQ(ClanOf("Ada"), "NOT CLAN");

    // One invitation from a Recruiter and one from the General, so both roles entitled to invite
    // are covered.
    Invite("Rec", "Ada", "Iron");
    Invite("Rex", "Gus", "Iron");
    // The game deletes the invitation it accepts while its join may still be on the way.
    const int gusInvitation = ChatStore(*store).Inbox("Gus").at(0).id;
    // As with join requests, deleting the notice must not withdraw it: Gus still gets in below.
    ASSERT_EQ(Post("Gus", "DeleteUserMessage.php", {{"msgId", std::to_string(gusInvitation)}}).text, "OK");
    EXPECT_EQ(join("Ada").text, "OK");
    EXPECT_EQ(join("Gus").text, "OK");
    // Newcomers are appended in the order they join, as Soldiers with role 1.
    EXPECT_EQ(ClanOf("Ada"), iron + r + "Ada" + f + "1" + r + "Gus" + f + "1");
    // An invitation lets only its addressee in.
    EXPECT_EQ(Post("Bob", "AddClanUser.php", {{"clanname", "Iron"}, {"newuser", "Bob"}}).status, 403);
}

TEST_F(ClanEndpointsTest, AClanHoldsFiftyMembersAndFiveCommanders) {
    V crowd;
    // SetUp leaves 4 members, so 45 more make 49. Ada then takes the fiftieth place and Bob would
    // be the fifty-first.
    for (int i = 0; i < 45; ++i) crowd.push_back("P" + std::to_string(i));
    const std::int64_t iron = service->Clans().ClanNamed("Iron")->id;
    for (const std::string& nick : crowd) {
        Account(nick);
        // Written straight to the store, since through the requests each of the 45 would first
        // have to ask and then be accepted.
        service->Clans().AddMember(iron, nick, 1);
    }
    AskToJoin("Ada", "Rex");
    AskToJoin("Bob", "Rex");
    EXPECT_EQ(Post("Rex", "AddClanUser.php", {{"clanname", "Iron"}, {"newuser", "Ada"}}).text, "OK");
    EXPECT_EQ(Post("Rex", "AddClanUser.php", {{"clanname", "Iron"}, {"newuser", "Bob"}}).text, "CLAN FULL");
    // The full clan must turn Bob away on both paths: when the General accepts his request, and
    // when he joins by invitation.
    Invite("Rex", "Bob", "Iron");
    EXPECT_EQ(Post("Bob", "AddClanUser.php", {{"clanname", "Iron"}, {"newuser", "Bob"}}).text, "CLAN FULL");
    // Com is a Commander already, so four more reach the limit of five.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(Post("Rex", "SetClanRole.php", {{"clanname", "Iron"}, {"clanuser", crowd[i]}, {"clanrole", "3"}}).text, "OK");
    EXPECT_EQ(Post("Rex", "SetClanRole.php", {{"clanname", "Iron"}, {"clanuser", crowd[4]}, {"clanrole", "3"}}).text, "LIMIT");
    // The limit concerns the role asked for. Soldier is open even while the five Commander places
    // are taken, and this member already is one.
    EXPECT_EQ(Post("Rex", "SetClanRole.php", {{"clanname", "Iron"}, {"clanuser", crowd[4]}, {"clanrole", "1"}}).text, "OK");
    EXPECT_EQ(service->Clans().RoleCount(iron, 3), 5);
}

TEST_F(ClanEndpointsTest, ClanAndWarChatKeepTheFiftyNewestLinesForMembersOnly) {
    for (int i = 1; i <= 55; ++i)
        ASSERT_EQ(Post(i % 2 ? "Rex" : "Sol", "AddClanChat.php", {{"clanname", "Iron"}, {"text", "line " + std::to_string(i)}}).text,
                  "OK");
    // This line gets id 56, as clan chat and war chat share one counter, but it must not show up
    // among the clan lines.
    ASSERT_EQ(Post("Com", "AddClanWarChat.php", {{"clanname", "Iron"}, {"text", "to arms"}}).text, "OK");
    const std::string all = Post("Sol", "GetLastClanChat.php", {{"number", "50"}, {"clanname", "Iron"}}).text;
    EXPECT_EQ(all.substr(0, all.find(r) + r.size()), "Rex" + f + "line 55" + f + "55" + r);
    EXPECT_EQ(all.find("line 5" + f), std::string::npos);
    EXPECT_NE(all.find("Sol" + f + "line 6" + f + "6" + r), std::string::npos);
    std::size_t records = 0;
    // Each record ends in one r, so counting the separators counts the records.
    for (std::size_t at = all.find(r); at != std::string::npos; at = all.find(r, at + 1)) ++records;
    EXPECT_EQ(records, 50u);
    // Older lines are not kept at all.
    EXPECT_EQ(service->Clans().Lines(service->Clans().ClanNamed("Iron")->id, false, 0, 1000).size(), 50u);
    // number limits the reply to the newest lines, and the newest comes first.
    EXPECT_EQ(Post("Sol", "GetLastClanChat.php", {{"number", "2"}, {"clanname", "Iron"}}).text,
              "Rex" + f + "line 55" + f + "55" + r + "Sol" + f + "line 54" + f + "54" + r);
    EXPECT_EQ(Post("Sol", "GetLastClanChat.php", {{"number", "900"}, {"clanname", "Iron"}}).text, all);
    EXPECT_EQ(Post("Sol", "GetLastClanChat.php", {{"lastmessage", "54"}, {"clanname", "Iron"}}).text,
              "Rex" + f + "line 55" + f + "55" + r);
    // The war chat returns only its own line, even with lastmessage 0.
    EXPECT_EQ(Post("Rec", "GetLastClanWarChat.php", {{"lastmessage", "0"}, {"clanname", "Iron"}}).text,
              "Com" + f + "to arms" + f + "56" + r);

    // Outsiders neither read nor write; a line carrying a separator would forge records.
    EXPECT_EQ(Post("Ada", "GetLastClanChat.php", {{"number", "50"}, {"clanname", "Iron"}}).status, 403);
    EXPECT_EQ(Post("Ada", "AddClanChat.php", {{"clanname", "Iron"}, {"text", "hi"}}).status, 403);
    // Empty and blank lines are refused along with those holding a separator. Sol is a member, so
    // the status is 400 for the text and not 403 for the person.
    for (const std::string text : {"", "  ", "x*%&%*Rex*#%#*forged", "x*#%#*1"})
        EXPECT_EQ(Post("Sol", "AddClanChat.php", {{"clanname", "Iron"}, {"text", text}}).status, 400) << text;
    for (const std::string number : {"", "-1", "5x"})
        EXPECT_EQ(Post("Sol", "GetLastClanChat.php", {{"number", number}, {"clanname", "Iron"}}).status, 400) << number;
    // Asking from id 0 gives the same fifty lines as before, so none of the refused texts was
    // stored and pushed an older line out.
    EXPECT_EQ(Post("Sol", "GetLastClanChat.php", {{"lastmessage", "0"}, {"clanname", "Iron"}}).text, all);
}

TEST_F(ClanEndpointsTest, TheGeneralDeclaresAWarTwoHoursAheadOnTheServerClock) {
    // Gus becomes General of Gold; he is in no clan after SetUp, so he is free to be placed here.
    Seed("Gold", "GLD", {"Gus", "Cal"});
    Seed("Oak", "OAK", {"Ola"});
    EXPECT_EQ(service->Answer("/game1.3/GetServerTime.php", {}).text, "1/2/2027 18:00:00");
    // The request always asks for 21:00, yet the war is set for 20:00, two hours after the
    // server's 18:00. The time the game sends must have no effect.
    auto declare = [&](const char* asker, const char* on, const char* era = "Modern") {
        return Post(asker, "AddClanWar.php",
                    {{"challengerClanTag", "IRN"}, {"invitedClanTag", on}, {"era", era}, {"time", "2027-01-02 21:00:00"}});
    };
    EXPECT_EQ(declare("Com", "GLD").status, 403);
    // An unknown era is refused with 400, while the obstacles below are answered with a text the
    // game can show.
    EXPECT_EQ(declare("Rex", "GLD", "Future").status, 400);
    EXPECT_EQ(declare("Rex", "IRN").text, "The same clans");
    // No clan has the tag ELM. The reply is the same as for a clan that exists but is not ready,
    // as Oak shows next.
    EXPECT_EQ(declare("Rex", "ELM").text, "Invited clans not ready");
    service->Clans().SetReady("OAK", false);
    EXPECT_EQ(declare("Rex", "OAK").text, "Invited clans not ready");
    EXPECT_EQ(declare("Rex", "GLD").text, "War Date:2027-01-02 20:00:00");
    // The same challenge again: with the first war declared, Gold no longer counts as ready. The
    // list below would otherwise hold two wars.
    EXPECT_EQ(declare("Rex", "GLD").text, "Invited clans not ready");
    const std::string war = "IRN" + f + "GLD" + f + "2027-01-02 20:00:00" + f + "war_IRN_GLD_1" + f + "Modern" + f + "1" +
                            f + "NotStarted";
    // Both sides get the identical record, with the challenger's tag first for the invited clan
    // too.
    EXPECT_EQ(Post("Gus", "GetClanWar.php", {{"clanTag", "GLD"}}).text, war + r);
    EXPECT_EQ(Post("Sol", "GetClanWar.php", {{"clanTag", "IRN"}}).text, war + r);
    EXPECT_EQ(Post("Ola", "GetClanWar.php", {{"clanTag", "OAK"}}).text, "");
    // The clans that may be challenged: neither the own one nor one not ready.
    EXPECT_EQ(Post("Rex", "FindClanForWar.php", {{"challengerClanTag", "IRN"}, {"findClan", ""}}).text,
              ClanOf("Gus") + ";*&*;");
    EXPECT_EQ(Post("Rex", "FindClanForWar.php", {{"challengerClanTag", "IRN"}, {"findClan", "zz"}}).text, "");
}

TEST_F(ClanEndpointsTest, AWarRoomLetsInSixOfEachSideWhileItsMatchRunsAndTheFirstReportDecides) {
    Seed("Gold", "GLD", {"Gus", "Cal"});
    // Half an hour after the fixture's clock, so the test moves now to reach the match.
    const std::int64_t start = Seconds(2027, 1, 2, 18, 30, 0);
    // Writes the war directly so that its room name and start are known; one declared by request
    // would begin two hours ahead.
    service->Clans().AddWar({0, "IRN", "GLD", start, "room7", "WW2", 3, "NotStarted"});
    auto enter = [&](const std::string& asker) { return Post(asker, "ControlClanBattleWar.php", {{"roomName", "room7"}}).text; };
    struct Case {
        std::int64_t at;
        const char* asker;
        const char* answer;
    };
    // The room is open from the start up to but not including 960 seconds later: second -1 is too
    // early, 0 and 959 are in, 960 is too late. Ada is refused within that time because she
    // belongs to neither clan. Sol's entry here already takes one of Iron's six places.
    for (const Case& c : {Case{start - 1, "Gus", "NOT AVAILABLE"}, Case{start, "Gus", "OK"}, Case{start, "Ada", "NOT AVAILABLE"},
                          Case{start + 959, "Sol", "OK"}, Case{start + 960, "Com", "NOT AVAILABLE"}}) {
        now = c.at;
        EXPECT_EQ(enter(c.asker), c.answer) << c.at - start << " " << c.asker;
    }
    now = start + 60;
    EXPECT_EQ(Post("Gus", "ControlClanBattleWar.php", {{"roomName", "room8"}}).text, "NOT AVAILABLE");
    // Five more of Iron enter, which with Sol makes six. P1 and P2 are new and need an account
    // first; the result of AddMember is not looked at, since the other three are members already.
    for (const char* nick : {"Rex", "Com", "Rec", "P1", "P2"}) {
        if (!store->HasAccount(nick)) Account(nick);
        service->Clans().AddMember(service->Clans().ClanNamed("Iron")->id, nick, 1);
        EXPECT_EQ(enter(nick), "OK") << nick;
    }
    // Sol was let in before, so he may come back although his side is full. Counting entries
    // instead of players would shut him out.
    EXPECT_EQ(enter("Sol"), "OK");
    Account("P3");
    service->Clans().AddMember(service->Clans().ClanNamed("Iron")->id, "P3", 1);
    // P3 is a member and in time, so only the full side keeps him out: he would be the seventh.
    EXPECT_EQ(enter("P3"), "NOT AVAILABLE");

    auto report = [&](const std::string& asker, const std::string& tag, const std::string& result, const std::string& kills) {
        return Post(asker, "UploadClanWarResult.php",
                    {{"clanTag", tag}, {"room", "room7"}, {"result", result}, {"kill", kills}, {"damage", "1200"},
                     {"teamid", tag == "GLD" ? "2" : "1"}});
    };
    // P3 belongs to Iron but never got into the room, so he may not report.
    EXPECT_EQ(report("P3", "IRN", "VictoryChallenger", "9").status, 403);
    // Gus did enter, but for Gold; he may not report in Iron's name.
    EXPECT_EQ(report("Gus", "IRN", "VictoryChallenger", "9").status, 403);
    // The result has to be one of the exact names, and kills may not be negative. Rex was in the
    // room, so both refusals concern the values.
    EXPECT_EQ(report("Rex", "IRN", "Victory", "4").status, 400);
    EXPECT_EQ(report("Rex", "IRN", "VictoryChallenger", "-4").status, 400);
    EXPECT_EQ(report("Rex", "IRN", "VictoryChallenger", "4").text, "OK");
    EXPECT_EQ(report("Sol", "IRN", "VictoryChallenger", "5").text, "OK");
    // The opposing report is accepted and its kills are counted for Gold, but it cannot overturn
    // the result that Rex's earlier report fixed.
    EXPECT_EQ(report("Gus", "GLD", "VictoryInvited", "2").text, "OK");
    EXPECT_EQ(service->Clans().WarInRoom("room7")->result, "VictoryChallenger");

    // The first field is the win and the last its 3 points. Kills read 5 after reports of 4 and 5,
    // and damage 1200 after two of 1200, so reports of one side for the same war are not added up.
    EXPECT_EQ(Post("Cal", "GetClanStatistic.php", {{"clanTag", "IRN"}}).text,
              "1" + f + "0" + f + "0" + f + "0" + f + "5" + f + "1200" + f + "3");
    // The fourth field counts the lost war. Gold has 2 kills from its own report and no points.
    EXPECT_EQ(Post("Cal", "GetClanStatistic.php", {{"clanTag", "GLD"}}).text,
              "0" + f + "0" + f + "0" + f + "1" + f + "2" + f + "1200" + f + "0");
    EXPECT_EQ(Post("Cal", "GetClanStatistic.php", {{"clanTag", "XYZ"}}).text, "NOT CLAN");
}

TEST_F(ClanEndpointsTest, AnUnplayedWarIsForfeitedByBothOnlyOnceItsTimeRanOutAndTheListShowsFivePastWars) {
    Seed("Gold", "GLD", {"Gus"});
    const std::int64_t start = Seconds(2027, 1, 2, 12, 0, 0);
    // Seven wars start an hour apart, r0 at 12:00 and r6 at 18:00.
    for (int i = 0; i < 7; ++i)
        service->Clans().AddWar({0, "IRN", "GLD", start + i * 3600, "r" + std::to_string(i), "WW2", 1, "NotStarted"});
    // One second before the time of r6 runs out at 960, while r0 to r5 are long over.
    now = start + 6 * 3600 + 959;
    // Sent with an empty clan tag, as the forfeit concerns both sides. Gus never entered any of
    // the rooms, so unlike a played result it does not require having been there.
    auto forfeit = [&](const std::string& room) {
        return Post("Gus", "UploadClanWarResult.php",
                    {{"clanTag", ""}, {"room", room}, {"result", "ForfeitBoth"}, {"kill", "0"}, {"damage", "0"}, {"teamid", "0"}});
    };
    // The reply is "OK" although nothing changes, as the next line shows: r6 can still be played,
    // so the early forfeit is left without effect.
    EXPECT_EQ(forfeit("r6").text, "OK");
    EXPECT_EQ(service->Clans().WarInRoom("r6")->result, "NotStarted");
    for (int i = 0; i < 6; ++i) ASSERT_EQ(forfeit("r" + std::to_string(i)).text, "OK");
    EXPECT_EQ(service->Clans().WarInRoom("r0")->result, "ForfeitBoth");

    // The current war first, then the five latest past ones, latest first.
    const std::string list = Post("Gus", "GetClanWar.php", {{"clanTag", "GLD"}}).text;
    V rooms;
    for (std::size_t at = 0, end; (end = list.find(r, at)) != std::string::npos; at = end + r.size()) {
        const std::string record = list.substr(at, end - at);
        std::size_t room = 0;
        // Skips three separators, past the two tags and the time, so room ends at the start of the
        // fourth field, the room name.
        for (int i = 0; i < 3; ++i) room = record.find(f, room) + f.size();
        rooms.push_back(record.substr(room, record.find(f, room) - room));
    }
    // Six wars are past but only r5 to r1 are shown; r0 is the oldest and drops out. The running
    // r6 comes on top and does not count toward the five.
    EXPECT_EQ(rooms, (V{"r6", "r5", "r4", "r3", "r2", "r1"}));
    // The third field counts the six forfeited wars. They give no points, and the running war is
    // not included.
    EXPECT_EQ(Post("Gus", "GetClanStatistic.php", {{"clanTag", "GLD"}}).text,
              "0" + f + "0" + f + "6" + f + "0" + f + "0" + f + "0" + f + "0");
}

TEST_F(ClanEndpointsTest, TheLeaderboardsRankByPoints) {
    Seed("Gold", "GLD", {"Gus"});
    Seed("Oak", "OAK", {"Ola"});
    const std::int64_t start = Seconds(2027, 1, 1, 12, 0, 0);
    // Wars stored with their result already set count at once. Gold gets 3 points for the win,
    // while Oak and Iron get 1 each for the draw; Iron's defeat by Gold adds nothing.
    service->Clans().AddWar({0, "GLD", "IRN", start, "a", "WW2", 1, "VictoryChallenger"});
    service->Clans().AddWar({0, "OAK", "IRN", start, "b", "WW2", 1, "Draw"});
    // Equal points keep the order the clans were founded in.
    EXPECT_EQ(Post("Sol", "GetClanLadderBoard.php", {{"clanTag", "OAK"}}).text,
              "3" + f + "1" + r + "<%*%>" + "GLD" + f + "3" + f + "0" + r + "IRN" + f + "1" + f + "0" + r + "<%*%>");
    // The reply has three parts divided by the marker: the clan's own place and points, the clans
    // above it, and those below. Gold is first, so the middle part is empty and the two markers
    // touch; Oak, being last, has its empty part at the end.
    EXPECT_EQ(Post("Sol", "GetClanLadderBoard.php", {{"clanTag", "GLD"}}).text,
              "1" + f + "3" + r + "<%*%><%*%>" + "IRN" + f + "1" + f + "0" + r + "OAK" + f + "1" + f + "0" + r);
    EXPECT_EQ(Post("Sol", "GetClanLadderBoard.php", {{"clanTag", ""}}).text, "NOT CLAN");

    // The request hands in the player's points and answers with his place. Ada is first while
    // alone, then 900 and 700 go ahead of her 500, and asking again with the same points gives her
    // third place.
    EXPECT_EQ(Post("Ada", "GetLadderBoard.php", {{"blitz", "500"}}).text, "1");
    EXPECT_EQ(Post("Bob", "GetLadderBoard.php", {{"blitz", "900"}}).text, "1");
    EXPECT_EQ(Post("Gus", "GetLadderBoard.php", {{"blitz", "700"}}).text, "2");
    EXPECT_EQ(Post("Ada", "GetLadderBoard.php", {{"blitz", "500"}}).text, "3");
    EXPECT_EQ(Post("Ada", "GetLadderBoard.php", {{"blitz", "5x"}}).status, 400);
}

// Every request of the lot speaks for an account: a forged cipher is refused and changes nothing.
TEST_F(ClanEndpointsTest, AForgedCipherIsRefusedByEveryClanRequest) {
    // Taken with Rex's valid cipher before the loop, to be compared once all the refused requests
    // are through.
    const std::string before = ClanOf("Rex");
    // Holds the fields of all the endpoints together, so that a missing field cannot be what gets
    // a request refused.
    const BackendService::Fields any = {{"name", "Gold"}, {"label", "GLD"}, {"clanname", "Iron"}, {"newuser", "Ada"},
                                        {"clanuser", "Sol"}, {"clanrole", "3"}, {"text", "hi"}, {"number", "50"},
                                        {"user", "Sol"}, {"findClan", ""}, {"challengerClanTag", "IRN"},
                                        {"invitedClanTag", "GLD"}, {"era", "WW2"}, {"clanTag", "IRN"},
                                        {"roomName", "room7"}, {"room", "room7"}, {"result", "Draw"}, {"kill", "1"},
                                        {"damage", "1"}, {"teamid", "1"}, {"blitz", "5"}};
    for (const char* endpoint : {"CreateClan.php", "GetClanList.php", "AddClanUser.php", "DeleteClanUser.php",
                                 "SetClanRole.php", "DeleteClan.php", "AddClanChat.php", "GetLastClanChat.php",
                                 "AddClanWarChat.php", "GetLastClanWarChat.php", "IsUserInClan.php",
                                 "IsUserFreeForClan.php", "FindClan.php", "GetClanWar.php", "AddClanWar.php",
                                 "FindClanForWar.php", "ControlClanBattleWar.php", "UploadClanWarResult.php",
                                 "GetClanStatistic.php", "GetClanLadderBoard.php", "GetLadderBoard.php"}) {
        BackendService::Fields fields = any;
        // Rex is the General and could do most of this with his own cipher, so the refusals rest
        // on the wrong password alone.
        fields.insert(fields.begin(), {{"nick", "Rex"}, {"nickcr", Encryptor("guess").Encrypt("Rex")}});
        const BackendService::Reply reply = service->Answer(std::string("/game1.3/") + endpoint, fields);
        EXPECT_EQ(reply.status, 403) << endpoint;
        EXPECT_EQ(reply.text, "REFUSED") << endpoint;
    }
    EXPECT_EQ(ClanOf("Rex"), before);
    EXPECT_EQ(ClanOf("Ada"), "NOT CLAN");
    // Sol, a member, reads the chat to show that the refused "hi" was not stored.
    EXPECT_EQ(Post("Sol", "GetLastClanChat.php", {{"number", "50"}, {"clanname", "Iron"}}).text, "");
    EXPECT_TRUE(service->Clans().Wars().empty());
}

} // namespace
} // namespace zv::backendserver
