/*
 * Drives the clan tab's administration buttons and checks three places for the outcome: the local
 * member list, the messages heard by the peers in the room, and the requests that reach the
 * backend. A test loads the clan with ShowIron, picks a row with Select, runs a button's action
 * with Press and reads the message area with Shows. List and peer messages are checked right after
 * the press, requests after Settle has let the traffic finish. The own role is set through
 * clan->MyUser, so a test can take it away between two steps.
 */
#include <gtest/gtest.h>

#include "ClanRoomFixture.h"
#include "chat/StaticIdentifiers.h"
#include "engine/presentation/Selectable.h"

namespace zv::test {
namespace {

using V = std::vector<std::string>;
using Slot = engine::Ref<engine::SceneObject> ClanManager::*;

// The game ("Rex") administers the clan "Iron" of the local chat backend's clan store; the members
// "Ada" and "Bob" are real clients in the presence room.
class ClanAdministrationTest : public ClanRoomTest, public OnBothBackends {
protected:
    // The base fixture comes first, because Meet needs the room it builds. Ada and Bob are the
    // peers whose received messages Heard() compares; other names in a member list are entries
    // without a client.
    void SetUp() override {
        ClanRoomTest::SetUp();
        Meet({"Ada", "Bob"});
    }
    // The clan loaded with its member list shown on the clan tab.
    void ShowIron(const std::vector<std::pair<std::string, int>>& members) {
        // LoadIron can fail fatally, but a fatal assertion leaves just the function it stands in,
        // so the failure is asked for before the list is built on a clan that did not load.
        LoadIron(members);
        if (HasFatalFailure()) return;
        V nicks;
        for (const auto& [nick, role] : members) nicks.push_back(nick);
        list = &ShowList(ListType::ClanList, nicks);
        // Loading the clan makes requests of its own. They are dropped here so that a test's
        // counts start at zero with its first press.
        backend.ClearRequests();
    }
    // Needs ShowIron or another assignment to list first, since list starts as null. The selected
    // row is the player the next Press acts on.
    void Select(const std::string& nick) {
        UserInfo* row = rig.Row(*list, nick);
        ASSERT_NE(row, nullptr) << nick;
        row->SetActualItem();
    }
    // The button's action as its click runs it, shown or not: a stale pane must not matter.
    void Press(Slot button) { (clan->*button)->GetComponent<engine::Button>()->onClick.Invoke(); }
    bool Shown(Slot button) const { return (clan->*button)->ActiveSelf(); }
    // Matches the whole coloured line with its closing tag and line break, so "max number of
    // recruiters is 3" would not be found inside a longer message.
    bool Shows(const std::string& text) const {
        return rig.Messages().find("<color=#ff8000>" + text + "</color>\n") != std::string::npos;
    }
    // Builds the text from AllUserString as it stands at the call, so it has to be called after
    // the action that changes the member list. The order of the nicks counts, as the result is
    // compared as a vector.
    V Refreshed(const V& to) const {
        V heard;
        for (const std::string& nick : to) heard.push_back("SendRefreshClanUsers>" + nick + ":" + clan->AllUserString);
        return heard;
    }
    // The sign in "don´t" is an acute accent, not an apostrophe; the comparison is byte for byte.
    static constexpr const char* kNoRights = "you don´t have access rights for this operation";
    UserList* list = nullptr;
};

TEST_P(ClanAdministrationTest, RoleChangesKeepTheirLimitsAndReachEveryMemberPresent) {
    // Both limits are exactly reached: R1 to R3 hold role 4, the Recruiter, and C1 to C5 hold role
    // 3, the Commander. One more of either must be refused.
    ShowIron({{"Rex", 2}, {"Ada", 1}, {"Bob", 1}, {"R1", 4}, {"R2", 4}, {"R3", 4}, {"C1", 3}, {"C2", 3}, {"C3", 3},
              {"C4", 3}, {"C5", 3}});
    struct Limited {
        const char* nick;
        Slot button;
        const char* line;
    };
    // R1 already is a Recruiter and is refused as well: with three counted, the limit applies even
    // where the appointment would change nothing.
    const std::vector<Limited> limited = {
        {"Ada", &ClanManager::ButtonSetAsRecruiter, "max number of recruiters is 3"},
        {"R1", &ClanManager::ButtonSetAsRecruiter, "max number of recruiters is 3"},
        {"Ada", &ClanManager::ButtonSetAsCommander, "max number of commanders is 5"},
    };
    for (const Limited& c : limited) {
        SCOPED_TRACE(std::string(c.nick) + " " + c.line);
        // Two cases expect the same line, so the message left by the first would satisfy the
        // second if it stayed.
        rig.ClearMessages();
        Select(c.nick);
        Press(c.button);
        EXPECT_TRUE(Shows(c.line));
        EXPECT_EQ(Heard(), V{});
    }
    // Waits before counting, so that a request sent by a refused press would have arrived and be
    // seen.
    Settle();
    EXPECT_EQ(backend.Count("SetClanRole.php"), 0);

    // A Soldier is never limited; the freed place takes the next Recruiter.
    Select("R1");
    // This button gives role 1, the Soldier. R1 going from 4 to 1 leaves two Recruiters, so Ada's
    // later step from 1 to 4 makes three again and is allowed.
    Press(&ClanManager::ButtonSetAsTanker);
    EXPECT_EQ(Heard(), Refreshed({"Ada", "Bob"}));
    // Finishing the first request before the second press fixes the order in which sent[0] and
    // sent[1] are read below.
    Settle();
    Select("Ada");
    Press(&ClanManager::ButtonSetAsRecruiter);
    EXPECT_EQ(Heard(), Refreshed({"Ada", "Bob"}));
    Settle();
    auto sent = backend.Requests("SetClanRole.php");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Field("clanname"), "Iron");
    EXPECT_EQ(sent[0].Field("clanuser"), "R1");
    EXPECT_EQ(sent[0].Field("clanrole"), "1");
    EXPECT_EQ(sent[1].Field("clanuser"), "Ada");
    EXPECT_EQ(sent[1].Field("clanrole"), "4");
    // A role change keeps a member's place: Ada stays at index 1 and R1 at index 3, as loaded.
    EXPECT_EQ(Members()[1], "Ada:4");
    EXPECT_EQ(Members()[3], "R1:1");
}

TEST_P(ClanAdministrationTest, EveryActionRechecksTheOwnRoleWhenItRuns) {
    ShowIron({{"Rex", 2}, {"Ada", 1}, {"Bob", 1}});
    Select("Ada");
    // Makes sure the pane really offers the General's action before the role is taken away;
    // otherwise the stale state would not be tested.
    ASSERT_TRUE(Shown(&ClanManager::ButtonRemove));
    // The role is lost while the pane still shows the General's buttons.
    clan->MyUser->UserFunction(StaticIdentifiers::SoldierID);
    // The list to compare with at the end, after six refused presses.
    const V iron = Members();
    for (Slot button : {&ClanManager::ButtonRemove, &ClanManager::ButtonSetAsCommander, &ClanManager::ButtonSetAsRecruiter,
                        &ClanManager::ButtonSetAsTanker, &ClanManager::ButtonSetAsGeneral}) {
        // All five buttons answer with the same line, so it has to be cleared to prove that this
        // press produced it.
        rig.ClearMessages();
        Press(button);
        EXPECT_TRUE(Shows(kNoRights));
    }
    // A General may not change his own role.
    clan->MyUser->UserFunction(StaticIdentifiers::GeneralID);
    // With the General's role back, the selected row being his own is the reason left for the
    // refusal.
    Select("Rex");
    rig.ClearMessages();
    Press(&ClanManager::ButtonSetAsCommander);
    EXPECT_TRUE(Shows(kNoRights));
    EXPECT_EQ(Heard(), V{});
    Settle();
    // Asked without a name, so a request to any endpoint would break the expectation, not just a
    // role change.
    EXPECT_EQ(backend.Requests().size(), 0u);
    EXPECT_EQ(Members(), iron);
}

TEST_P(ClanAdministrationTest, TheHandOverMakesThePlayerASoldierWhoIsOfferedTheLeaveButton) {
    ShowIron({{"Rex", 2}, {"Ada", 1}, {"Bob", 1}});
    Select("Ada");
    Press(&ClanManager::ButtonSetAsGeneral);
    // Both roles change in the local list at once, before the backend has answered: Ada goes from
    // 1 to 2 and Rex from 2 to 1.
    EXPECT_EQ(Members(), (V{"Rex:1", "Ada:2", "Bob:1"}));
    EXPECT_EQ(clan->MyUser->UserFunction(), StaticIdentifiers::SoldierID);
    EXPECT_EQ(Heard(), Refreshed({"Ada", "Bob"}));
    Settle();
    auto sent = backend.Requests("SetClanRole.php");
    // One request carries the whole hand-over. It names Ada with role 2, and no second one is sent
    // for Rex's own step down.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("clanuser"), "Ada");
    EXPECT_EQ(sent[0].Field("clanrole"), "2");
    // The default buttons are chosen from the role at the time of this call, so it follows the
    // hand-over.
    clan->SetDefaultButtonWithRole();
    EXPECT_TRUE(Shown(&ClanManager::ButtonLeaveBrigade));
    EXPECT_FALSE(Shown(&ClanManager::ButtonDismissClan));
    EXPECT_FALSE(Shown(&ClanManager::ButtonDeclareBattle));
}

TEST_P(ClanAdministrationTest, AnExclusionRingsStoresRemovesAndRefreshesTheOthers) {
    ShowIron({{"Rex", 2}, {"Ada", 1}, {"Bob", 1}});
    Select("Ada");
    Press(&ClanManager::ButtonRemove);
    // Ada is gone from the list before any answer arrives, and Bob moves up into her place.
    EXPECT_EQ(Members(), (V{"Rex:2", "Bob:1"}));
    // The excluded player hears of it first, with nick and clan joined by the field separator. The
    // refresh follows and goes to Bob alone, as Ada is no longer a member.
    V expected = {"SendExclusionFromClan>Ada:Ada*#%#*Iron"};
    for (const std::string& heard : Refreshed({"Bob"})) expected.push_back(heard);
    EXPECT_EQ(Heard(), expected);
    EXPECT_TRUE(Shows("clan exclusion has been sent"));
    EXPECT_TRUE(Shows("player exclusion will be sent as a notification"));
    Settle();
    // Besides the direct message the exclusion is stored as a notice for Ada, and her removal is a
    // separate request.
    auto notice = backend.Requests("PostUserMessage.php");
    ASSERT_EQ(notice.size(), 1u);
    EXPECT_EQ(notice[0].Field("nickto"), "Ada");
    EXPECT_EQ(notice[0].Field("msgId"), "6");
    EXPECT_EQ(notice[0].Field("msg"), "You have been excluded from the Clan Iron");
    auto removed = backend.Requests("DeleteClanUser.php");
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].Field("clanuser"), "Ada");
}

TEST_P(ClanAdministrationTest, EachRoleSeesItsButtonSet) {
    struct Case {
        int role;
        bool ownRow;
        V shown;
    };
    const std::vector<Slot> all = {&ClanManager::ButtonRemove,        &ClanManager::ButtonSetAsCommander,
                                   &ClanManager::ButtonSetAsRecruiter, &ClanManager::ButtonSetAsTanker,
                                   &ClanManager::ButtonPrivate,       &ClanManager::ButtonPlatoon,
                                   &ClanManager::ButtonDismissClanInClanList, &ClanManager::ButtonDeclareBattleInClanList};
    // Parallel to the vector above: names[i] labels all[i], so an entry added to one needs its
    // partner at the same index in the other.
    const V names = {"remove", "commander", "recruiter", "soldier", "private", "platoon", "dismiss", "declare"};
    // The names in each case have to follow the order of that vector, since the shown ones are
    // collected by walking it.
    const std::vector<Case> cases = {
        {2, false, {"remove", "commander", "recruiter", "soldier", "private", "platoon"}},
        {4, false, {"private", "platoon"}},
        {3, false, {"private", "platoon"}},
        {1, false, {"private", "platoon"}},
        {2, true, {"dismiss", "declare"}},
        {3, true, {}},
    };
    ShowIron({{"Rex", 2}, {"Ada", 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.role) + (c.ownRow ? " own row" : ""));
        clan->MyUser->UserFunction(c.role);
        // Starts from the opposite of what matters. For Ada's row all eight buttons are on, so
        // with role 4 the selection has to hide six and leave private and platoon; for the own row
        // all are off, so dismiss and declare have to be switched on.
        for (Slot button : all) (clan->*button)->SetActive(!c.ownRow);
        // The role is set before the row is selected, because selecting is what picks the buttons.
        Select(c.ownRow ? "Rex" : "Ada");
        V shown;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (Shown(all[i])) shown.push_back(names[i]);
        EXPECT_EQ(shown, c.shown);
    }
    // These three buttons belong to the pane without a selected row. Dismissing and declaring go
    // with role 2, and leaving is offered to the other three roles.
    for (int role : {1, 2, 3, 4}) {
        clan->MyUser->UserFunction(role);
        clan->SetDefaultButtonWithRole();
        EXPECT_EQ(Shown(&ClanManager::ButtonDismissClan), role == 2);
        EXPECT_EQ(Shown(&ClanManager::ButtonDeclareBattle), role == 2);
        EXPECT_EQ(Shown(&ClanManager::ButtonLeaveBrigade), role != 2);
    }
}

TEST_P(ClanAdministrationTest, OnlyARecruiterOrTheGeneralInvitesAndOnlyWhileHoldingTheRole) {
    ShowIron({{"Rex", StaticIdentifiers::RecruiterID}, {"Ada", 2}});
    // Cid is no member, so he needs a list of his own; list is pointed at it so that Select finds
    // his row.
    list = &ShowList(ListType::ClanList, {"Cid"});
    Select("Cid");
    clan->SendClanInvitation();
    Settle();
    // An invitation takes two steps: the backend is asked whether the player is free, and the
    // notice is posted after its answer.
    ASSERT_EQ(backend.Count("IsUserFreeForClan.php"), 1);
    EXPECT_EQ(backend.Requests("IsUserFreeForClan.php")[0].Field("user"), "Cid");
    auto invited = backend.Requests("PostUserMessage.php");
    ASSERT_EQ(invited.size(), 1u);
    EXPECT_EQ(invited[0].Field("nickto"), "Cid");
    EXPECT_EQ(invited[0].Field("msgId"), "5");
    EXPECT_EQ(invited[0].Field("msg"), "Clan Iron has sent you the invitation to join");
    EXPECT_TRUE(Shows("your request will be sent as a notification"));

    // The role lost while the backend checks the player: no invitation leaves.
    backend.ClearRequests();
    // The call is made with the right to invite and the role is lost before Settle delivers the
    // answer. The check request therefore still counts 1 while the notice counts 0, which shows
    // that the role is looked at again when the answer arrives.
    clan->SendClanInvitation();
    clan->MyUser->UserFunction(StaticIdentifiers::SoldierID);
    Settle();
    EXPECT_EQ(backend.Count("IsUserFreeForClan.php"), 1);
    EXPECT_EQ(backend.Count("PostUserMessage.php"), 0);
    EXPECT_TRUE(log->ContainsSubstring("clan invitation to 'Cid' not sent: the own role may not invite"));

    // A Soldier is refused at once.
    backend.ClearRequests();
    rig.ClearMessages();
    clan->SendClanInvitation();
    // Here the role is missing from the start, so not even the question about the player goes out.
    Settle();
    EXPECT_TRUE(Shows(kNoRights));
    EXPECT_EQ(backend.Requests().size(), 0u);
}

} // namespace

// Runs every TEST_P of the suite once for each value of BackendKinds(), with BackendKindName
// naming the runs.
INSTANTIATE_TEST_SUITE_P(Backends, ClanAdministrationTest, ::testing::ValuesIn(BackendKinds()), BackendKindName);

} // namespace zv::test
