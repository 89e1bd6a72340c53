#include <gtest/gtest.h>


#include "core/ConvertUtils.h"
#include "../chat/ChatRoomFixture.h"
#include "chat/StaticIdentifiers.h"
#include "community/BrigadeWar.h"
#include "community/ClanUser.h"
#include "core/AppManager.h"
#include "engine/presentation/Selectable.h"
#include "profile/UserAccount.h"

namespace zv::test {
namespace {

using V = std::vector<std::string>;
constexpr std::int64_t kSecond = 10'000'000LL;

std::string Stamp(DateTime t) { return ConvertUtils::ToStringDateTime(t); }

// Entries each closed by the record separator, as the tab writes them.
std::string Roster(const V& entries) {
    std::string out;
    for (const std::string& e : entries) out += e + StaticIdentifiers::PLATOON_SEPARATOR;
    return out;
}

// The game ("Rex") with the menu's brigade battle tab, clan members' real clients in the presence
// room of the real room server, and the local chat backend holding the clan and relaying the
// roster announcements.
class WarRosterClientsTest : public ChatRoomTest {
protected:
    void SetUp() override {
        ChatRoomTest::SetUp();
        backend.ServeChat();
        // The tab as the menu builds it, with its list buttons, instead of the chat fixture's bare one.
        engine::Destroy(&wars->GetGameObject());
        RunFrames(1, 0.0f);
        wars = BrigadeBattlesController::Instatce();
        ASSERT_NE(wars, nullptr);
        ASSERT_EQ(wars->GetGameObject().Name(), "Search4brigade2attack");
        ASSERT_EQ(wars->ButtonsForBattle.size(), 2u);
        // The game is not known to be out of date, so the tab opens.
        UserAccount::Instance().lastVersion = 0;
        AppManager::era(EnumEra::ww2);
    }
    std::string Url() const { return backend.BaseUrl() + "game1.3/"; }

    // The clan "Iron" as the backend holds it, loaded by the clan tab, with these members present.
    void LoadIron(const std::vector<std::pair<std::string, int>>& members, const V& present) {
        backend.SeedClan("Iron", "IRN", members);
        Meet(present);
        b->CanGetClanListClans = true;
        clan->HasClan(true);
        clan->Setup();
        Settle();
        ASSERT_EQ(clan->Users.size(), members.size());
    }
    void OpenTab() {
        panel->OnClickBrigadeBattle();
        Settle();
        ASSERT_EQ(panel->GetActualChatPanel(), panel->BrigadeBattleCtrl.Get());
    }
    // A war of the clan starting in ten minutes: the countdown takes it as the actual war.
    void WarInTenMinutes(const std::string& era) {
        const std::string f = StaticIdentifiers::LOGIN_CONTENT_SEPARATOR;
        const std::string start = Stamp(DateTime{DateTime::Now().Ticks + 600 * kSecond});
        // The server clock agrees with the local one; outside the whole menu nothing else pairs them.
        wars->SetServerTime(Stamp(DateTime::Now()));
        backend.Script("GetClanWar.php", FixtureReply::Ok("IRN" + f + "XYZ" + f + start + f + "war-1" + f + era + f + "9" +
                                                          f + "NotStarted" + StaticIdentifiers::PLATOON_SEPARATOR));
        b->GetClanWar();
        Settle();
        Settle();
        ASSERT_NE(wars->ActualBrigadeWar.Get(), nullptr);
        ASSERT_TRUE(wars->CanAddPlayerToWar);
    }
    UserList& WarList() const { return *panel->BrigadeBattleCtrl->ListOf(ListType::ClanList); }
    V Rows() const { return ChatPanelRig::Names(WarList().GetUsers()); }
    void Select(const std::string& nick) {
        UserInfo* row = rig.Row(WarList(), nick);
        ASSERT_NE(row, nullptr) << nick;
        // A tap on the selected row would clear the selection.
        if (WarList().ActualUserItem() != row) row->OnClick();
        ASSERT_EQ(WarList().ActualUserItem(), row);
    }
    bool Shown(const char* button) const {
        for (const auto& object : wars->ButtonsForBattle)
            if (object && object->Name() == button) return object->ActiveInHierarchy();
        return false;
    }
    void Click(const char* button) {
        for (const auto& object : wars->ButtonsForBattle)
            if (object && object->Name() == button) {
                ASSERT_TRUE(object->GetComponent<engine::Button>()->Click()) << button;
                Settle();
                return;
            }
        FAIL() << button;
    }
    // The announcements this client stored, as kind ":" text.
    V Stored() const {
        V out;
        for (const RecordedRequest& r : backend.Requests("SaveRpc.php")) out.push_back(r.Field("msgid") + ":" + r.Field("msg"));
        return out;
    }
    // What a peer reads when it fetches the stored announcement it was rung with.
    std::string Fetch(ChatPeer& peer, const std::string& kind, const std::string& id, const std::string& from = "Rex") {
        auto fetched = peer.Store(Url(), "GetRpc.php", {{"msgid", kind}, {"random", id}, {"fromnick", from}});
        EXPECT_TRUE(Await([&] { return fetched->IsDone(); }));
        return fetched->Text();
    }
    // A peer stores an announcement as its client would and rings the game with its id.
    void Announce(ChatPeer& peer, const std::string& kind, const std::string& signal, const std::string& text) {
        auto stored = peer.Store(Url(), "SaveRpc.php", {{"msgid", kind}, {"msg", text}});
        ASSERT_TRUE(Await([&] { return stored->IsDone(); }));
        FromPeer(peer, [&](ChatPeer& p) { p.Send(signal, stored->Text(), "Rex"); });
        Settle();
    }
    void SendRoster(const std::string& from, const std::string& roster) {
        FromPeer(Peer(from), [&](ChatPeer& p) { p.Send("SendRefreshBrigadeWar", roster, "Rex"); });
        Settle();
    }
    bool Pasted(const std::string& line, const std::string& colour) const {
        return rig.Messages().find("<color=" + colour + ">" + line + "</color>") != std::string::npos;
    }
};

// ---- opening the tab and the list it shows

struct TabCase {
    const char* who;
    int role;
    bool editor;
};

class WarTabByRoleTest : public WarRosterClientsTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(WarTabByRoleTest, TheListShowsTheWholeClanToAnEditorAndTheRosterToEveryoneElse) {
    const TabCase c = GetParam();
    LoadIron({{"Gen", 2}, {"Com", 3}, {"Sol", 1}, {"Bob", 1}, {"Rex", c.role}}, {"Gen", "Com", "Sol"});
    SendRoster("Gen", Roster({"Sol*#%#*1", "Gen*#%#*2"}));
    ASSERT_EQ(wars->WarPlayers, Roster({"Sol*#%#*1", "Gen*#%#*2"}));
    backend.ClearRequests();
    OpenTab();
    EXPECT_EQ(backend.Count("GetClanList.php"), 1);
    EXPECT_EQ(panel->ActualListType, ListType::ClanList);
    // The tab asks for the war list once the clan answered.
    EXPECT_GE(backend.Count("GetClanWar.php"), 1);
    if (c.editor) {
        EXPECT_EQ(wars->AllUserString, "Gen*#%#*2*%&%*Com*#%#*3*%&%*Sol*#%#*1*%&%*Bob*#%#*1*%&%*Rex*#%#*" +
                                           std::to_string(c.role));
        EXPECT_EQ(wars->GetUsersForGeneral(), Roster({"Sol*#%#*1", "Gen*#%#*2", "Com*#%#*3", "Bob*#%#*1",
                                                      "Rex*#%#*" + std::to_string(c.role)}));
        // The roster's players come first, marked, in the clan's order.
        const V rows = Rows();
        ASSERT_EQ(rows.size(), 5u);
        EXPECT_EQ(V(rows.begin(), rows.begin() + 2), (V{"Gen", "Sol"}));
        EXPECT_TRUE(rig.Row(WarList(), "Sol")->InBrigadeWar);
        EXPECT_FALSE(rig.Row(WarList(), "Bob")->InBrigadeWar);
    } else {
        EXPECT_EQ(wars->AllUserString, "");
        EXPECT_EQ(Rows(), (V{"Sol", "Gen"}));
    }
    Select("Sol");
    EXPECT_EQ(Shown("ButtonAddToBattle"), c.editor);
    EXPECT_EQ(Shown("ButtonRemoveFromBattle"), c.editor);

    // Opened again within the minute: no second fetch, unless a roster came in between.
    panel->OnClickBrigadeBattle();
    Settle();
    EXPECT_EQ(backend.Count("GetClanList.php"), 1);
    SendRoster("Gen", Roster({"Gen*#%#*2"}));
    panel->OnClickBrigadeBattle();
    Settle();
    EXPECT_EQ(backend.Count("GetClanList.php"), 2);
}

INSTANTIATE_TEST_SUITE_P(Roles, WarTabByRoleTest,
                         ::testing::Values(TabCase{"General", 2, true}, TabCase{"Commander", 3, true},
                                           TabCase{"Soldier", 1, false}),
                         [](const auto& info) { return std::string(info.param.who); });

TEST_F(WarRosterClientsTest, WithoutAClanRecordTheTabClearsTheWarsAndTheCountdown) {
    LoadIron({{"Gen", 2}, {"Rex", 2}}, {"Gen"});
    OpenTab();
    WarInTenMinutes("WW2");
    ASSERT_FALSE(wars->Wars.empty());
    // The backend no longer knows the player in a clan.
    backend.Script("GetClanList.php", FixtureReply::Ok("NOT FIND CLAN"));
    b->CanGetClanListWar = true;
    OpenTab();
    EXPECT_FALSE(clan->MyUser.has_value());
    EXPECT_TRUE(wars->Wars.empty());
    EXPECT_EQ(wars->ActualBrigadeWar.Get(), nullptr);
}

TEST_F(WarRosterClientsTest, APlayerKeepsTheRoleHeWasPutOnTheRosterWithSoHisEntryStillMatches) {
    LoadIron({{"Gen", 2}, {"Rex", 3}, {"Sol", 1}}, {"Gen", "Sol"});
    OpenTab();
    SendRoster("Gen", Roster({"Gen*#%#*2", "Rex*#%#*3"}));
    // The General makes him a Soldier at the backend; the tab reloads the clan.
    auto demoted = Peer("Gen").Store(Url(), "SetClanRole.php", {{"clanname", "Iron"}, {"clanuser", "Rex"}, {"clanrole", "1"}});
    ASSERT_TRUE(Await([&] { return demoted->IsDone(); }));
    ASSERT_EQ(demoted->Text(), "OK");
    b->CanGetClanListWar = true;
    OpenTab();
    ASSERT_TRUE(clan->MyUser.has_value());
    EXPECT_EQ(clan->MyUser->UserFunction(), 3);
    EXPECT_TRUE(wars->UserContainsInBrigadeBattle("Rex", clan->MyUser->UserFunction()));

    // A member list rung while the tab is shown redraws it.
    const int drawn = log->CountSubstring("PASTE CLAN USERS: ");
    FromPeer(Peer("Gen"), [](ChatPeer& p) {
        p.Send("SendRefreshClanUsers", "Gen*#%#*2*%&%*Rex*#%#*1*%&%*Sol*#%#*1*%&%*", "Rex");
    });
    Settle();
    EXPECT_EQ(log->CountSubstring("PASTE CLAN USERS: "), drawn + 1);
}

// ---- adding

TEST_F(WarRosterClientsTest, TheGeneralAddsHimselfOnlyWhenTheWarsEraIsHis) {
    LoadIron({{"Rex", 2}, {"Com", 3}, {"Sol", 1}}, {"Com", "Sol"});
    OpenTab();
    WarInTenMinutes("WW2");
    Heard();
    backend.ClearRequests();

    AppManager::era(EnumEra::modernEra);
    Select("Rex");
    Click("ButtonAddToBattle");
    EXPECT_TRUE(Pasted("select a proper Era vehicle", "#ff8000"));
    EXPECT_EQ(wars->WarPlayers, "");
    EXPECT_EQ(Stored(), V{});

    AppManager::era(EnumEra::ww2);
    Click("ButtonAddToBattle");
    EXPECT_EQ(wars->WarPlayers, Roster({"Rex*#%#*2"}));
    EXPECT_TRUE(Pasted("you have been added to the team", "#00ff00ff"));
    EXPECT_EQ(Stored(), V{"AddUserToWar:Rex;*&*;Rex*#%#*2*%&%*"});
    EXPECT_EQ(backend.Count("GetLastClanWarChat.php"), 1);
    EXPECT_TRUE(rig.Row(WarList(), "Rex")->InBrigadeWar);
    // Every member present is rung with the stored announcement and reads the new roster from it.
    const V heard = Heard();
    EXPECT_EQ(heard, (V{"SendInvidationToBrigadeBattle>Com:1", "SendInvidationToBrigadeBattle>Sol:1"}));
    EXPECT_EQ(Fetch(Peer("Sol"), "AddUserToWar", "1"), "Rex;*&*;Rex*#%#*2*%&%*");
}

TEST_F(WarRosterClientsTest, AnOnlineMemberIsAddedWhenHisClientAnswersWithTheWarsEra) {
    LoadIron({{"Rex", 2}, {"Com", 3}, {"Sol", 1}}, {"Com", "Sol"});
    OpenTab();
    WarInTenMinutes("WW2");
    Heard();
    backend.ClearRequests();

    struct Answer {
        const char* era;
        const char* line;
        const char* colour;
        const char* roster;
    };
    const Answer answers[] = {
        {"modernEra", "player to select a proper Era vehicle", "#ff8000", ""},
        {"ww2", "player Sol has been added to the team", "#00ff00ff", "Sol*#%#*1*%&%*"},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.era);
        rig.ClearMessages();
        Select("Sol");
        Click("ButtonAddToBattle");
        // Nothing is added before the member's own client answers.
        EXPECT_EQ(wars->WarPlayers, "");
        EXPECT_EQ(Heard(), V{"SendCheckErasInBrigadeWars>Sol:Sol*#%#*1*%&%*"});
        FromPeer(Peer("Sol"), [&](ChatPeer& p) {
            p.Send("SendAnswerErasInBrigadeWars", std::string("Sol*#%#*1*%&%*#%*%#") + a.era, "Rex");
        });
        Settle();
        EXPECT_TRUE(Pasted(a.line, a.colour));
        EXPECT_EQ(wars->WarPlayers, a.roster);
    }
    EXPECT_EQ(Stored(), V{"AddUserToWar:Sol;*&*;Sol*#%#*1*%&%*"});
    EXPECT_EQ(Heard(), (V{"SendInvidationToBrigadeBattle>Com:1", "SendInvidationToBrigadeBattle>Sol:1"}));
    EXPECT_EQ(Fetch(Peer("Com"), "AddUserToWar", "1"), "Sol;*&*;Sol*#%#*1*%&%*");
}

TEST_F(WarRosterClientsTest, AnEraAnswerThatArrivesWithNoWarSelectedAnyMoreDoesNothing) {
    LoadIron({{"Rex", 2}, {"Com", 3}, {"Sol", 1}}, {"Com", "Sol"});
    OpenTab();
    WarInTenMinutes("WW2");
    Heard();
    Select("Sol");
    Click("ButtonAddToBattle");
    ASSERT_EQ(Heard(), V{"SendCheckErasInBrigadeWars>Sol:Sol*#%#*1*%&%*"});
    wars->ActualBrigadeWar = {};
    rig.ClearMessages();
    FromPeer(Peer("Sol"), [&](ChatPeer& p) { p.Send("SendAnswerErasInBrigadeWars", "Sol*#%#*1*%&%*#%*%#modernEra", "Rex"); });
    Settle();
    EXPECT_FALSE(Pasted("player to select a proper Era vehicle", "#ff8000"));
    EXPECT_EQ(wars->WarPlayers, "");
}

TEST_F(WarRosterClientsTest, AnAdditionIsRefusedForAFullRosterAnOfflineMemberNoActualWarOrAPlayerOnIt) {
    LoadIron({{"Rex", 2}, {"Com", 3}, {"Sol", 1}, {"Bob", 1}, {"Ann", 1}, {"Cy", 1}, {"Dan", 1}, {"Eli", 1}},
             {"Com", "Sol"});
    OpenTab();
    struct Refusal {
        const char* what;
        const char* roster;  // sent by the Commander first, "" for none
        bool actualWar;
        const char* select;
        const char* line;
    };
    const Refusal refusals[] = {
        {"no war is actual yet", "", false, "Sol", "adding players possible 20 minutes and less before the battle"},
        {"the member is offline", "", true, "Bob", "online players only"},
        {"the member is on the roster", "Sol*#%#*1*%&%*", true, "Sol", "player participates in a brigade battle already"},
        {"the roster is full", "Com*#%#*3*%&%*Sol*#%#*1*%&%*Bob*#%#*1*%&%*Ann*#%#*1*%&%*Cy*#%#*1*%&%*Dan*#%#*1*%&%*", true,
         "Rex", "maximum players per team reached"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        if (r.actualWar && !wars->ActualBrigadeWar) WarInTenMinutes("WW2");
        if (*r.roster) SendRoster("Com", r.roster);
        Heard();
        backend.ClearRequests();
        rig.ClearMessages();
        const std::string before = wars->WarPlayers;
        Select(r.select);
        Click("ButtonAddToBattle");
        EXPECT_EQ(rig.Messages(), "<color=#ff8000>" + std::string(r.line) + "</color>\n");
        EXPECT_EQ(wars->WarPlayers, before);
        EXPECT_EQ(Stored(), V{});
        EXPECT_EQ(Heard(), V{});
    }
}

// ---- removing and what travels

TEST_F(WarRosterClientsTest, ARemovalAnnouncesTheWholeNewRoster) {
    LoadIron({{"Rex", 2}, {"Com", 3}, {"Sol", 1}, {"Bob", 1}}, {"Com", "Sol"});
    OpenTab();
    SendRoster("Com", Roster({"Rex*#%#*2", "Sol*#%#*1", "Com*#%#*3"}));
    Heard();
    backend.ClearRequests();
    // A member who is not on it is not removed.
    Select("Bob");
    Click("ButtonRemoveFromBattle");
    EXPECT_EQ(Stored(), V{});

    Select("Sol");
    Click("ButtonRemoveFromBattle");
    EXPECT_EQ(wars->WarPlayers, Roster({"Rex*#%#*2", "Com*#%#*3"}));
    EXPECT_EQ(Stored(), V{"DeleteUserFromWar:Rex*#%#*2*%&%*Com*#%#*3*%&%*"});
    EXPECT_FALSE(rig.Row(WarList(), "Sol")->InBrigadeWar);
    EXPECT_EQ(Heard(), (V{"DeleteuserFromBrigadeBattle>Com:1", "DeleteuserFromBrigadeBattle>Sol:1"}));
    EXPECT_EQ(Fetch(Peer("Com"), "DeleteUserFromWar", "1"), "Rex*#%#*2*%&%*Com*#%#*3*%&%*");
}

TEST_F(WarRosterClientsTest, RemovingTheLastPlayerEmptiesTheOtherCopies) {
    LoadIron({{"Rex", 1}, {"Com", 3}}, {"Com"});
    OpenTab();
    SendRoster("Com", Roster({"Rex*#%#*1"}));
    ASSERT_EQ(wars->WarPlayers, Roster({"Rex*#%#*1"}));
    // The stored announcement of an empty roster is an empty text, not a missing one.
    Announce(Peer("Com"), "DeleteUserFromWar", "DeleteuserFromBrigadeBattle", "");
    EXPECT_EQ(wars->WarPlayers, "");
    // A Soldier's list is the roster.
    EXPECT_EQ(Rows(), V{});
}

TEST_F(WarRosterClientsTest, TheAddedPlayerCountsAWarNoticeWhereverHeIsNotLookingAtTheTab) {
    LoadIron({{"Gen", 2}, {"Com", 3}, {"Rex", 1}}, {"Gen", "Com"});
    // The indicator stops by itself after a while; here it stays until the next case stops it.
    requests->IndicatorWaitingInSeconds = 3600;
    struct Where {
        const char* what;
        bool shown;
        ActualChatPanel tab;
        int notices;
        bool indicator;
    };
    const Where places[] = {
        // The inbox's count plays the tab's indicator as well.
        {"the chat panel is closed", false, ActualChatPanel::Public, 1, true},
        {"another tab is shown", true, ActualChatPanel::Public, 0, true},
        {"the war tab is shown", true, ActualChatPanel::BrigadeBattle, 0, false},
    };
    for (const Where& w : places) {
        SCOPED_TRACE(w.what);
        inbox->NewBrigadeWarNotification = 0;
        requests->StopBrigadeWarIndicator();
        if (w.tab == ActualChatPanel::BrigadeBattle)
            OpenTab();
        else
            panel->OnClickPublicChat();
        panel->ShowNow(w.shown);
        backend.ClearRequests();
        Announce(Peer("Gen"), "AddUserToWar", "SendInvidationToBrigadeBattle",
                 "Rex;*&*;" + Roster({"Gen*#%#*2", "Rex*#%#*1"}));
        EXPECT_EQ(wars->WarPlayers, Roster({"Gen*#%#*2", "Rex*#%#*1"}));
        EXPECT_EQ(inbox->NewBrigadeWarNotification, w.notices);
        EXPECT_EQ(requests->BrigadeWarIndicatorIsPlaying, w.indicator);
        EXPECT_EQ(backend.Count("GetLastClanWarChat.php"), 1);
        // Someone else's addition counts nothing for him.
        Announce(Peer("Com"), "AddUserToWar", "SendInvidationToBrigadeBattle",
                 "Com;*&*;" + Roster({"Gen*#%#*2", "Rex*#%#*1", "Com*#%#*3"}));
        EXPECT_EQ(wars->WarPlayers, Roster({"Gen*#%#*2", "Rex*#%#*1", "Com*#%#*3"}));
        EXPECT_EQ(inbox->NewBrigadeWarNotification, w.notices);
        // A refused roster tells him nothing either.
        Announce(Peer("Gen"), "AddUserToWar", "SendInvidationToBrigadeBattle",
                 "Rex;*&*;" + Roster({"Gen*#%#*2", "Rex*#%#*1", "Eve*#%#*1"}));
        EXPECT_EQ(wars->WarPlayers, Roster({"Gen*#%#*2", "Rex*#%#*1", "Com*#%#*3"}));
        EXPECT_EQ(inbox->NewBrigadeWarNotification, w.notices);
        EXPECT_EQ(backend.Count("GetLastClanWarChat.php"), 1);
        // A removal replaces his copy too.
        Announce(Peer("Gen"), "DeleteUserFromWar", "DeleteuserFromBrigadeBattle", Roster({"Gen*#%#*2"}));
        EXPECT_EQ(wars->WarPlayers, Roster({"Gen*#%#*2"}));
    }
}

TEST_F(WarRosterClientsTest, AMemberComingLaterAsksForTheRosterAndGetsItFromItsFirstPlayer) {
    LoadIron({{"Gen", 2}, {"Com", 3}, {"Rex", 1}}, {"Gen", "Com"});
    Heard();
    backend.Script("GetClanWar.php", FixtureReply::Ok("Not nick"));
    b->GetClanWar();
    Settle();
    EXPECT_EQ(Heard(), (V{"SendIamReadyForBrigade>Gen:Rex", "SendIamReadyForBrigade>Com:Rex"}));
    SendRoster("Gen", Roster({"Gen*#%#*2", "Com*#%#*3"}));
    EXPECT_EQ(wars->WarPlayers, Roster({"Gen*#%#*2", "Com*#%#*3"}));
}

TEST_F(WarRosterClientsTest, AMemberLeavingThePresenceRoomDropsOutWithoutAnAnnouncement) {
    LoadIron({{"Rex", 2}, {"Com", 3}, {"Sol", 1}}, {"Com", "Sol"});
    OpenTab();
    SendRoster("Com", Roster({"Rex*#%#*2", "Sol*#%#*1", "Com*#%#*3"}));
    Heard();
    backend.ClearRequests();
    Peer("Sol").Leave();
    ASSERT_TRUE(Await([&] { return chat->GetUserList().size() == 1; }));
    Settle();
    EXPECT_EQ(wars->WarPlayers, Roster({"Rex*#%#*2", "Com*#%#*3"}));
    EXPECT_FALSE(rig.Row(WarList(), "Sol")->InBrigadeWar);
    EXPECT_EQ(Stored(), V{});
    peers.erase(std::remove_if(peers.begin(), peers.end(), [](auto& p) { return p->Nick() == "Sol"; }), peers.end());
    EXPECT_EQ(Heard(), V{});
}

} // namespace
} // namespace zv::test
