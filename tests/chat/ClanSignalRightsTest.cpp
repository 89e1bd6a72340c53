/*
 * Proves that a clan signal changes the player's clan only when its sender has the right to it.
 * One plain test feeds member lists straight to RequestController::RefusedClanListChange and
 * compares the refusal text. The parameterised tests load the clan Iron into the game, let peers
 * in the same room send signals to Rex, and then compare the members, the log lines and the number
 * of backend requests. Where a signal makes the game reload, the backend store has to be changed
 * first, because the reload shows what the store then holds.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ClanRoomFixture.h"
#include "chat/StaticIdentifiers.h"
#include "community/ClanUser.h"

namespace zv::test {
namespace {

using V = std::vector<std::string>;
// The numbers behind these names are the ones the wire lists below spell out: 1 Soldier, 2
// General, 3 Commander, 4 Recruiter.
constexpr int kSoldier = StaticIdentifiers::SoldierID;
constexpr int kGeneral = StaticIdentifiers::GeneralID;
constexpr int kCommander = StaticIdentifiers::CommanderID;
constexpr int kRecruiter = StaticIdentifiers::RecruiterID;

// Whether the list change is refused, and the reason's opening words when it is.
struct ListCase {
    const char* what;
    const char* sender;
    const char* received;
    const char* refusal;  // "" when the list may be pasted
};

// The sender's role is taken from the loaded list, not from the received one. The Soldier who
// sends a list with himself as General is therefore refused as a Soldier, although his list leaves
// exactly one General.
TEST(ClanListRights, EachRoleMayMakeOnlyItsOwnChangesToTheMemberList) {
    const std::vector<ClanUser> loaded =
        ClanUser::ParseList("Gen*#%#*2*%&%*Com*#%#*3*%&%*Rec*#%#*4*%&%*Sol*#%#*1*%&%*Rex*#%#*1*%&%*");
    // The result must hold one General: when Gen goes from 2 to 1 and Sol from 1 to 2 the count
    // stays 1 and the list passes, while raising Com to 2 as well gives 2 and lowering Gen alone
    // gives 0. The padded nick " Rex " counts as Rex, so padding cannot hide a duplicate. Dropping
    // one's own entry is leaving and is allowed to a Soldier, but dropping another's is not. A
    // stranger is refused even for a list that changes nothing.
    const std::vector<ListCase> cases = {
        {"the same list from a Soldier", "Sol", "Gen*#%#*2*%&%*Com*#%#*3*%&%*Rec*#%#*4*%&%*Sol*#%#*1*%&%*Rex*#%#*1*%&%*", ""},
        {"the General appoints a Commander", "Gen",
         "Gen*#%#*2*%&%*Com*#%#*3*%&%*Rec*#%#*4*%&%*Sol*#%#*3*%&%*Rex*#%#*1*%&%*", ""},
        {"the General hands his role over", "Gen",
         "Gen*#%#*1*%&%*Com*#%#*3*%&%*Rec*#%#*4*%&%*Sol*#%#*2*%&%*Rex*#%#*1*%&%*", ""},
        {"the General excludes a member", "Gen", "Gen*#%#*2*%&%*Com*#%#*3*%&%*Rec*#%#*4*%&%*Rex*#%#*1*%&%*", ""},
        {"the General makes a second General", "Gen",
         "Gen*#%#*2*%&%*Com*#%#*2*%&%*Rec*#%#*4*%&%*Sol*#%#*1*%&%*Rex*#%#*1*%&%*", "the list would leave the clan 2"},
        {"the General leaves none", "Gen", "Gen*#%#*1*%&%*Com*#%#*3*%&%*Rec*#%#*4*%&%*Sol*#%#*1*%&%*Rex*#%#*1*%&%*",
         "the list would leave the clan 0"},
        {"the General writes an unknown role", "Gen",
         "Gen*#%#*2*%&%*Com*#%#*7*%&%*Rec*#%#*4*%&%*Sol*#%#*1*%&%*Rex*#%#*1*%&%*", "an unknown role 7"},
        {"a member listed twice", "Gen",
         "Gen*#%#*2*%&%*Com*#%#*3*%&%*Rec*#%#*4*%&%*Sol*#%#*1*%&%*Rex*#%#*1*%&%* Rex *#%#*3*%&%*", "the member Rex is listed twice"},
        {"a Recruiter adds a Soldier", "Rec",
         "Gen*#%#*2*%&%*Com*#%#*3*%&%*Rec*#%#*4*%&%*Sol*#%#*1*%&%*Rex*#%#*1*%&%*New*#%#*1*%&%*", ""},
        {"a Recruiter adds a Commander", "Rec",
         "Gen*#%#*2*%&%*Com*#%#*3*%&%*Rec*#%#*4*%&%*Sol*#%#*1*%&%*Rex*#%#*1*%&%*New*#%#*3*%&%*", "a Recruiter may only add"},
        {"a Recruiter removes a member", "Rec", "Gen*#%#*2*%&%*Com*#%#*3*%&%*Rec*#%#*4*%&%*Rex*#%#*1*%&%*",
         "a Recruiter may only add"},
        {"a Commander adds a Soldier", "Com",
         "Gen*#%#*2*%&%*Com*#%#*3*%&%*Rec*#%#*4*%&%*Sol*#%#*1*%&%*Rex*#%#*1*%&%*New*#%#*1*%&%*", "this member's role"},
        {"a Soldier leaves", "Sol", "Gen*#%#*2*%&%*Com*#%#*3*%&%*Rec*#%#*4*%&%*Rex*#%#*1*%&%*", ""},
        {"a Soldier removes another", "Sol", "Gen*#%#*2*%&%*Com*#%#*3*%&%*Rec*#%#*4*%&%*Sol*#%#*1*%&%*",
         "this member's role"},
        {"a Soldier makes himself General", "Sol",
         "Gen*#%#*1*%&%*Com*#%#*3*%&%*Rec*#%#*4*%&%*Sol*#%#*2*%&%*Rex*#%#*1*%&%*", "this member's role"},
        {"a stranger's unchanged list", "Eve", "Gen*#%#*2*%&%*Com*#%#*3*%&%*Rec*#%#*4*%&%*Sol*#%#*1*%&%*Rex*#%#*1*%&%*",
         "the sender is no member"},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::string> why =
            RequestController::RefusedClanListChange(loaded, ClanUser::ParseList(c.received), c.sender);
        if (*c.refusal) {
            // Fatal, because the next line dereferences the optional, which is undefined when it
            // is empty.
            ASSERT_TRUE(why.has_value());
            EXPECT_TRUE(why->starts_with(c.refusal)) << *why;
        } else {
            EXPECT_FALSE(why.has_value()) << *why;
        }
    }
}

// The game ("Rex") and real clients of clan members and a stranger in the presence room, the
// local chat backend with its clan store behind them.
class ClanSignalRightsTest : public ClanRoomTest, public OnBothBackends {
protected:
    void SetUp() override {
        ClanRoomTest::SetUp();
        Meet({"Gen", "Rec", "Sol", "Eve"});
    }
    std::string Url() const { return backend.BaseUrl() + "game1.3/"; }
    // Rex is the last entry and the only one whose role varies between tests. An ASSERT inside a
    // helper ends the helper alone, not the test that called it.
    void LoadIronAs(int myRole) {
        LoadIron({{"Gen", kGeneral}, {"Rec", kRecruiter}, {"Sol", kSoldier}, {"Rex", myRole}});
        ASSERT_EQ(clan->Users.size(), 4u);
    }
    // The member store changed by a peer's own request, as its client would send it.
    void PeerStores(ChatPeer& peer, const std::string& endpoint, const platform::HttpFields& fields) {
        // The request may still be running when Store returns. Waiting for it here guarantees that
        // the store has answered before the test sends the signal that makes the game read it.
        auto sent = peer.Store(Url(), endpoint, fields);
        ASSERT_TRUE(Await([&] { return sent->IsDone(); }));
    }
    static std::string Refusal(const std::string& signal, const std::string& from, const std::string& why) {
        return "Clan signal \"" + signal + "\" from '" + from + "' refused: " + why;
    }
    void ShowClanPane() {
        panel->ActualChatType = ActualChatPanel::Clan;
        engine::SceneObject* pane = clan->ClanPane.Get();
        ASSERT_NE(pane, nullptr);
        // A pane counts as active in the hierarchy only if every ancestor is active too, so the
        // loop walks from the pane's own transform up to the root, whose parent is null.
        for (engine::Transform* t = &pane->GetTransform(); t; t = t->Parent()) t->GetGameObject().SetActive(true);
        ASSERT_TRUE(pane->ActiveInHierarchy());
    }
};

TEST_P(ClanSignalRightsTest, ExclusionAndDismissalCountOnlyFromTheGeneralOfTheLoadedClan) {
    LoadIronAs(kSoldier);
    const V iron = Members();
    struct Case {
        const char* from;
        const char* signal;
        const char* text;
        const char* why;
    };
    // Each row breaks one condition. The first two name the right clan but come from a stranger
    // and a Soldier, the third comes from the General but names Oak, and the two dismissals carry
    // no clan name, so there the sender's role alone decides.
    const std::vector<Case> forged = {
        {"Eve", "SendExclusionFromClan", "Rex*#%#*Iron", "not the General of the loaded clan"},
        {"Sol", "SendExclusionFromClan", "Rex*#%#*Iron", "not the General of the loaded clan"},
        {"Gen", "SendExclusionFromClan", "Rex*#%#*Oak", "the clan named is not the loaded clan"},
        {"Eve", "SendDismissClan", "", "not the General of the loaded clan"},
        {"Sol", "SendDismissClan", "", "not the General of the loaded clan"},
    };
    for (const Case& c : forged) {
        SCOPED_TRACE(std::string(c.from) + " " + c.signal);
        // Requests and log start empty for each row, so the refusal and the zero reload count
        // below belong to this signal alone.
        backend.ClearRequests();
        log->Clear();
        FromPeer(Peer(c.from), [&](ChatPeer& p) { p.Send(c.signal, c.text, "Rex"); });
        Settle();
        EXPECT_TRUE(log->ContainsSubstring(Refusal(c.signal, c.from, c.why)));
        EXPECT_TRUE(clan->HasClan());
        EXPECT_EQ(clan->ClanNameString, "Iron");
        EXPECT_EQ(Members(), iron);
        EXPECT_EQ(backend.Count("GetClanList.php"), 0);
    }

    // The General removed the player at the backend, then tells him: he leaves and the reload
    // finds no clan.
    PeerStores(Peer("Gen"), "DeleteClanUser.php", {{"clanname", "Iron"}, {"clanuser", "Rex"}});
    backend.ClearRequests();
    FromPeer(Peer("Gen"), [](ChatPeer& p) { p.Send("SendExclusionFromClan", "Rex*#%#*Iron", "Rex"); });
    Settle();
    EXPECT_EQ(backend.Count("GetClanList.php"), 1);
    EXPECT_FALSE(clan->HasClan());
    EXPECT_EQ(clan->ClanNameString, "");

    // Back in the clan on his join request; the General dissolves it.
    b->SendNotification("Gen", "9", "Player Rex wants to join the Clan");
    Settle();
    PeerStores(Peer("Gen"), "AddClanUser.php", {{"clanname", "Iron"}, {"newuser", "Rex"}});
    ReloadClan();
    // Without a loaded clan here the two final checks would hold even if the dismissal did
    // nothing.
    ASSERT_EQ(clan->ClanNameString, "Iron");
    PeerStores(Peer("Gen"), "DeleteClan.php", {{"clanname", "Iron"}});
    FromPeer(Peer("Gen"), [](ChatPeer& p) { p.Send("SendDismissClan", "", "Rex"); });
    Settle();
    EXPECT_FALSE(clan->HasClan());
    EXPECT_EQ(clan->ClanNameString, "");
}

TEST_P(ClanSignalRightsTest, AMemberListIsPastedOnlyWhenTheSendersRoleAllowsTheChange) {
    LoadIronAs(kSoldier);
    ShowClanPane();
    const V iron = Members();
    struct Case {
        const char* from;
        const char* list;
        const char* why;
    };
    // In the first list Gen and Sol swap roles, which still leaves one General, so only the
    // sender's role can refuse it. Eve's list would make two Generals, yet the reason given is
    // that she is no member: the sender is judged before the number of Generals.
    const std::vector<Case> refused = {
        {"Sol", "Gen*#%#*1*%&%*Rec*#%#*4*%&%*Sol*#%#*2*%&%*Rex*#%#*1*%&%*", "this member's role may not change"},
        {"Rec", "Gen*#%#*2*%&%*Rec*#%#*4*%&%*Rex*#%#*1*%&%*", "a Recruiter may only add Soldiers"},
        {"Eve", "Gen*#%#*2*%&%*Rec*#%#*4*%&%*Sol*#%#*1*%&%*Rex*#%#*1*%&%*Eve*#%#*2*%&%*",
         "the sender is no member of the loaded clan"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.from);
        log->Clear();
        // Both flags are lowered first, so finding them raised afterwards proves that the refused
        // signal raised them.
        b->CanGetClanListClans = false;
        b->CanGetClanListWar = false;
        FromPeer(Peer(c.from), [&](ChatPeer& p) { p.Send("SendRefreshClanUsers", c.list, "Rex"); });
        EXPECT_TRUE(log->ContainsSubstring(Refusal("SendRefreshClanUsers", c.from, c.why)));
        EXPECT_EQ(Members(), iron);
        // The next visit of the tab still fetches the clan anew.
        EXPECT_TRUE(b->CanGetClanListClans);
        EXPECT_TRUE(b->CanGetClanListWar);
    }
    FromPeer(Peer("Gen"), [](ChatPeer& p) {
        p.Send("SendRefreshClanUsers", "Gen*#%#*2*%&%*Rec*#%#*4*%&%*Sol*#%#*1*%&%*Rex*#%#*3*%&%*", "Rex");
    });
    EXPECT_EQ(Members(), (V{"Gen:2", "Rec:4", "Sol:1", "Rex:3"}));
    ASSERT_TRUE(clan->MyUser.has_value());
    EXPECT_EQ(clan->MyUser->UserFunction(), kCommander);
    // This list is compared with the one pasted just before. Rex must therefore stand in it with
    // 3; with 1 it would also change his role, and Sol, a Soldier, may only take himself out.
    FromPeer(Peer("Sol"), [](ChatPeer& p) {
        p.Send("SendRefreshClanUsers", "Gen*#%#*2*%&%*Rec*#%#*4*%&%*Rex*#%#*3*%&%*", "Rex");
    });
    EXPECT_EQ(Members(), (V{"Gen:2", "Rec:4", "Rex:3"}));
}

TEST_P(ClanSignalRightsTest, AJoinIsAcceptedOnlyForAnAskedClanByItsGeneralOrRecruiter) {
    backend.SeedClan("Iron", "IRN", {{"Gen", kGeneral}, {"Rec", kRecruiter}, {"Sol", kSoldier}});
    clan->HasClan(false);
    // The join button of the clan's search row: the row's member list is the clan's as read.
    clan->Users = ClanUser::ParseList("Gen*#%#*2*%&%*Rec*#%#*4*%&%*Sol*#%#*1*%&%*");
    // The request goes to the members of clan->Users who can answer it, General and Recruiter.
    // With three members that makes two notices, and Sol gets none.
    requests->SendClanRequest("Iron");
    Settle();
    auto asked = backend.Requests("PostUserMessage.php");
    ASSERT_EQ(asked.size(), 2u);
    // Both notices are in flight at once: their order is the network's.
    V addressees = {asked[0].Field("nickto"), asked[1].Field("nickto")};
    std::sort(addressees.begin(), addressees.end());
    EXPECT_EQ(addressees, (V{"Gen", "Rec"}));
    EXPECT_EQ(asked[0].Field("msg"), "Player Rex wants to join the Clan");
    // Empties the borrowed member list, so the members compared at the end can only come from the
    // reload after the acceptance.
    clan->Users.clear();

    struct Case {
        const char* from;
        const char* text;
        const char* why;
    };
    // The third row comes from a General but names a clan that was never asked, which shows that
    // the asked clan is checked as well as the sender's role.
    const std::vector<Case> forged = {
        {"Sol", "Rex*#%#*Iron", "not a General or Recruiter of the clan Iron"},
        {"Eve", "Rex*#%#*Iron", "not a General or Recruiter of the clan Iron"},
        {"Gen", "Rex*#%#*Oak", "this client did not ask to join the clan Oak"},
    };
    for (const Case& c : forged) {
        SCOPED_TRACE(c.from);
        backend.ClearRequests();
        FromPeer(Peer(c.from), [&](ChatPeer& p) { p.Send("ClanAcceptUserRequest", c.text, "Rex"); });
        ASSERT_TRUE(Await([&] { return log->ContainsSubstring(Refusal("ClanAcceptUserRequest", c.from, c.why)); }));
        Settle();
        EXPECT_FALSE(clan->HasClan());
        EXPECT_EQ(backend.Count("GetClanList.php"), 0);
    }

    // The Recruiter adds the player at the store first, since the signal makes the game load the
    // clan from there. Rex comes back as the last member with role 1.
    PeerStores(Peer("Rec"), "AddClanUser.php", {{"clanname", "Iron"}, {"newuser", "Rex"}});
    FromPeer(Peer("Rec"), [](ChatPeer& p) { p.Send("ClanAcceptUserRequest", "Rex*#%#*Iron", "Rex"); });
    ASSERT_TRUE(Await([&] { return clan->ClanNameString == "Iron"; }));
    EXPECT_TRUE(clan->HasClan());
    EXPECT_EQ(Members(), (V{"Gen:2", "Rec:4", "Sol:1", "Rex:1"}));
}

TEST_P(ClanSignalRightsTest, InvitationAnswersAndChatDoorbellsCountOnlyFromWhoMayGiveThem) {
    LoadIronAs(kGeneral);
    const V iron = Members();
    log->Clear();
    // A stranger claiming another player's acceptance, or one for another clan, adds nobody.
    FromPeer(Peer("Eve"), [](ChatPeer& p) { p.Send("AcceptClanInvitation", "Cid*#%#*Iron", "Rex"); });
    FromPeer(Peer("Eve"), [](ChatPeer& p) { p.Send("AcceptClanInvitation", "Eve*#%#*Oak", "Rex"); });
    // The first field of the signal names its sender and is compared with the nick the server put
    // on it; a mismatch gives a log line of its own.
    EXPECT_TRUE(log->ContainsSubstring("declares sender 'Cid' but the server stamped 'Eve'"));
    EXPECT_TRUE(log->ContainsSubstring(Refusal("AcceptClanInvitation", "Eve", "the clan named is not the loaded clan")));
    EXPECT_EQ(Members(), iron);

    // A stranger's chat doorbell and invitation outcome are not heard; a member's are.
    backend.ClearRequests();
    FromPeer(Peer("Eve"), [](ChatPeer& p) { p.Send("SendClanChatMessage", "Eve*#%#*hi", "Rex"); });
    FromPeer(Peer("Eve"), [](ChatPeer& p) { p.Send("ClanInvitationDone", "Eve*#%#*INV_ACCEPTED", "Rex"); });
    Settle();
    EXPECT_TRUE(log->ContainsSubstring(Refusal("SendClanChatMessage", "Eve", "no member of the loaded clan")));
    EXPECT_TRUE(log->ContainsSubstring(Refusal("ClanInvitationDone", "Eve", "no member of the loaded clan")));
    EXPECT_EQ(backend.Count("GetLastClanChat.php"), 0);
    FromPeer(Peer("Sol"), [](ChatPeer& p) { p.Send("SendClanChatMessage", "Sol*#%#*hi", "Rex"); });
    FromPeer(Peer("Rec"), [](ChatPeer& p) { p.Send("ClanInvitationDone", "Eve*#%#*INV_ACCEPTED", "Rex"); });
    Settle();
    // Exactly one fetch: Sol's message rang for it, while Eve's did not and the invitation outcome
    // from Rec needs no chat.
    EXPECT_EQ(backend.Count("GetLastClanChat.php"), 1);
    EXPECT_FALSE(log->ContainsSubstring("from 'Sol' refused"));
    EXPECT_FALSE(log->ContainsSubstring("from 'Rec' refused"));

    // The invited player's own acceptance adds her.
    FromPeer(Peer("Eve"), [](ChatPeer& p) { p.Send("AcceptClanInvitation", "Eve*#%#*Iron", "Rex"); });
    EXPECT_EQ(Members(), (V{"Gen:2", "Rec:4", "Sol:1", "Rex:2", "Eve:1"}));
}

TEST_P(ClanSignalRightsTest, WarSignalsCountOnlyFromTheirLeadersOrTheAwaitedPlayer) {
    LoadIronAs(kSoldier);
    // The war leaders of the loaded clan: the General only (Rec is a Recruiter, Sol a Soldier).
    const std::string check = "Rex*#%#*1*%&%*";
    log->Clear();
    FromPeer(Peer("Sol"), [&](ChatPeer& p) { p.Send("SendCheckErasInBrigadeWars", check, "Rex"); });
    FromPeer(Peer("Rec"), [&](ChatPeer& p) { p.Send("SendCheckErasInBrigadeWars", check, "Rex"); });
    EXPECT_EQ(log->CountSubstring("Brigade war era check from"), 2);
    EXPECT_EQ(Heard(), V{});
    FromPeer(Peer("Gen"), [&](ChatPeer& p) { p.Send("SendCheckErasInBrigadeWars", check, "Rex"); });
    // The answer repeats the entry as it came and adds one more part behind #%*%#. Heard() returns
    // what the peers received since the call before, which is why the next expectation lists only
    // the new check.
    EXPECT_EQ(Heard(), V{"SendAnswerErasInBrigadeWars>Gen:Rex*#%#*1*%&%*#%*%#ww2"});

    // An era answer counts only from the entry's player, for a check this client still waits for.
    requests->SendCheckErasForBrigadeWar("Sol*#%#*1*%&%*");
    EXPECT_EQ(Heard(), V{"SendCheckErasInBrigadeWars>Sol:Sol*#%#*1*%&%*"});
    FromPeer(Peer("Eve"), [](ChatPeer& p) { p.Send("SendAnswerErasInBrigadeWars", "Sol*#%#*1*%&%*#%*%#ww2", "Rex"); });
    FromPeer(Peer("Sol"), [](ChatPeer& p) { p.Send("SendAnswerErasInBrigadeWars", "Gen*#%#*2*%&%*#%*%#ww2", "Rex"); });
    // Eve fails because she is not the entry's player Sol, whom this client did ask. Sol's answer
    // fails on the other rule: its entry is Gen, and no check was sent to Gen.
    EXPECT_TRUE(requests->AcceptedEraAnswers.empty());
    EXPECT_TRUE(log->ContainsSubstring("Brigade war era answer from 'Eve' refused: not the player of the entry"));
    EXPECT_TRUE(log->ContainsSubstring("Brigade war era answer from 'Sol' refused: no era check of this client"));
    FromPeer(Peer("Sol"), [](ChatPeer& p) { p.Send("SendAnswerErasInBrigadeWars", "Sol*#%#*1*%&%*#%*%#ww2", "Rex"); });
    FromPeer(Peer("Sol"), [](ChatPeer& p) { p.Send("SendAnswerErasInBrigadeWars", "Sol*#%#*1*%&%*#%*%#ww2", "Rex"); });
    EXPECT_EQ(requests->AcceptedEraAnswers, V{"Sol*#%#*1*%&%*#%*%#ww2"});

    // A roster naming the player fetches the war chat only when its General or a Commander stored it.
    backend.ClearRequests();
    requests->UserAddedToBrigadeBattle("Rex;*&*;Rex*#%#*1*%&%*", "Sol");
    requests->UserAddedToBrigadeBattle("Rex;*&*;Rex*#%#*1*%&%*", "Eve");
    Settle();
    EXPECT_EQ(backend.Count("GetLastClanWarChat.php"), 0);
    EXPECT_EQ(log->CountSubstring("Brigade war roster from"), 2);
    requests->UserAddedToBrigadeBattle("Rex;*&*;Rex*#%#*1*%&%*", "Gen");
    Settle();
    EXPECT_EQ(backend.Count("GetLastClanWarChat.php"), 1);

    // A roster list counts from a leader, or from the first entry's player answering the readiness.
    log->Clear();
    FromPeer(Peer("Sol"), [](ChatPeer& p) { p.Send("SendRefreshBrigadeWar", "Sol*#%#*1*%&%*", "Rex"); });
    EXPECT_EQ(log->CountSubstring("Brigade war roster from 'Sol' refused"), 1);
    // From here on the player waits for a roster, so the same list from Sol that was refused above
    // is let through, Sol being its first entry's player. Rec sends it too but is neither a leader
    // nor that player.
    requests->SendIAmReadyToBrigade();
    FromPeer(Peer("Sol"), [](ChatPeer& p) { p.Send("SendRefreshBrigadeWar", "Sol*#%#*1*%&%*", "Rex"); });
    FromPeer(Peer("Rec"), [](ChatPeer& p) { p.Send("SendRefreshBrigadeWar", "Sol*#%#*1*%&%*", "Rex"); });
    FromPeer(Peer("Gen"), [](ChatPeer& p) { p.Send("SendRefreshBrigadeWar", "Sol*#%#*1*%&%*", "Rex"); });
    // Still 1, the refusal from before the readiness, because the log was not cleared in between.
    EXPECT_EQ(log->CountSubstring("Brigade war roster from 'Sol' refused"), 1);
    EXPECT_EQ(log->CountSubstring("Brigade war roster from 'Rec' refused"), 1);
    EXPECT_EQ(log->CountSubstring("Brigade war roster from 'Gen' refused"), 0);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, ClanSignalRightsTest, ::testing::ValuesIn(BackendKinds()), BackendKindName);

} // namespace zv::test
