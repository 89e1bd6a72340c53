#include <gtest/gtest.h>

#include <algorithm>

#include "core/ConvertUtils.h"
#include "../chat/ChatRoomFixture.h"
#include "chat/StaticIdentifiers.h"
#include "community/BrigadeWar.h"
#include "community/ClanItem.h"
#include "content/BrigadeBattlesContent.h"
#include "core/AppManager.h"
#include "engine/Resources.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"
#include "menu/MenuManager.h"
#include "netmatch/TeamPlay.h"

namespace zv::test {
namespace {

using V = std::vector<std::string>;

std::string Stamp(DateTime t) { return ConvertUtils::ToStringDateTime(t); }

// The game ("Rex") is the General of "Iron" [IRN] in the local backend's clan and war store. Ada
// is his Commander; Gus and Cal are the General and a Commander of "Gold" [GLD]; all three are real
// clients in the presence room. Dan, Gold's Soldier, and the other clans' players are offline.
class BrigadeDeclarationTest : public ChatRoomTest {
protected:
    void SetUp() override {
        ChatRoomTest::SetUp();
        backend.ServeWars();
        // The menu's refusal sound plays on the 2D camera.
        engine::SceneObject& camera = engine().CreateObject("2DCamera");
        camera.AddComponent<engine::Camera>();
        sound = &camera.AddComponent<engine::AudioSource>();
        negative = std::make_shared<engine::AudioClip>();
        engine::Resources::RegisterAsset(MenuManager::NegativeClipPath, negative);
        engine::FindObject(ChatManager::ThisObjectName)->AddComponent<MenuManager>();
        content::AddBrigadeWarList(wars->GetGameObject(), *wars);
        content::AddOpponentSearchWindow(wars->GetGameObject(), *wars);
        // The list and the window came after the tab started: it keeps the offsets it has now.
        wars->Start();

        backend.SeedClan("Iron", "IRN", {{"Rex", 2}, {"Ada", 3}, {"Bob", 1}});
        backend.SeedClan("Gold", "GLD", {{"Gus", 2}, {"Cal", 3}, {"Dan", 1}});
        backend.SeedClan("Elm", "ELM", {{"Eve", 2}});
        backend.SeedClan("Oak", "OAK", {{"Ola", 2}});
        // Local time 20:15:30, three hours ahead of UTC; the server clock is its own.
        clock().SetUtcTicks(DateTime::FromParts(2027, 1, 2, 17, 15, 30)->Ticks);
        clock().SetLocalOffsetTicks(3 * 3600 * 10'000'000LL);
        ASSERT_TRUE(backend.SetServerClock("2027-01-02 18:00:00"));
        Meet({"Ada", "Gus", "Cal"});
        clan->HasClan(true);
        clan->Setup();
        Settle();
        ASSERT_EQ(clan->ClanShortcutString, "IRN");
        ASSERT_EQ(clan->MyUser->UserFunction(), StaticIdentifiers::GeneralID);
        Heard();
        backend.ClearRequests();
    }
    static void Click(engine::SceneObject& object) { object.GetComponent<engine::Button>()->onClick.Invoke(); }
    engine::SceneObject& WindowButton(const char* name) const {
        return wars->BrigadesBattleWindow->GetTransform().Find(name)->GetGameObject();
    }
    V Rows() const {
        V rows;
        for (const auto& row : wars->clanObjects)
            if (row) rows.push_back(row->GetComponent<ClanItem>()->ClanNameText->GetText());
        return rows;
    }
    ClanItem& Row(const std::string& name) const {
        for (const auto& row : wars->clanObjects)
            if (row && row->GetComponent<ClanItem>()->ClanNameString == name) return *row->GetComponent<ClanItem>();
        ADD_FAILURE() << "no row " << name;
        return *wars->clanObjects.front()->GetComponent<ClanItem>();
    }
    // Searches the war search for the text and declares on the clan of that name.
    void DeclareOn(const std::string& search, const std::string& name) {
        wars->FindClanInput->SetText(search);
        Click(WindowButton("ButtonFindClan"));
        Settle();
        Click(Row(name).GetGameObject());
        Click(*wars->Buttons.front());
        Settled();
    }
    // The notices of a declaration wait for the other clan's member list first.
    void Settled() {
        Settle();
        Settle();
    }
    void OpenWindow() {
        Click(*clan->ButtonDeclareBattle);
        Settle();
    }
    int Refusals() const {
        // A played clip leaves the source's list when it ends; the count stays.
        return sound->PlayCount();
    }
    // The inbox notices stored, as "addressee:code:text".
    V Notices() const {
        V notices;
        for (const RecordedRequest& r : backend.Requests("PostUserMessage.php"))
            notices.push_back(r.Field("nickto") + ":" + r.Field("msgId") + ":" + r.Field("msg"));
        return notices;
    }
    static float MinY(const engine::SceneObject& object) {
        return object.GetComponent<engine::RectTransform>()->OffsetMin().y;
    }
    engine::AudioSource* sound = nullptr;
    std::shared_ptr<engine::AudioClip> negative;
};

TEST_F(BrigadeDeclarationTest, ADeclaredWarIsScheduledAndBothClansAreToldWithItsDate) {
    OpenWindow();
    auto searched = backend.Requests("FindClanForWar.php");
    ASSERT_EQ(searched.size(), 1u);
    EXPECT_EQ(searched[0].Field("challengerClanTag"), "IRN");
    EXPECT_TRUE(searched[0].HasField("findClan"));
    EXPECT_EQ(searched[0].Field("findClan"), "");
    EXPECT_TRUE(wars->BrigadesBattleWindow->ActiveSelf());
    EXPECT_TRUE(panel->BattleWindowShowed);
    EXPECT_FALSE(wars->Buttons.front()->ActiveSelf());
    // Every clan but the player's own, one row under the other in the answer's order.
    EXPECT_EQ(Rows(), (V{"Gold [GLD]", "Elm [ELM]", "Oak [OAK]"}));
    const float h = wars->ClanItemTemplateOfClanTab()->GetComponent<engine::RectTransform>()->SizeDelta().y;
    EXPECT_EQ(Row("Oak").GetGameObject().GetTransform().LocalPosition().y, -2 * h);
    EXPECT_EQ(Row("Gold").ClanUserCount, 3);

    // The search text narrows the clans and clears the notice area.
    wars->MessageContentWithoutClan->SetText("old notice");
    wars->FindClanInput->SetText(" go ");
    Click(WindowButton("ButtonFindClan"));
    Settle();
    EXPECT_EQ(backend.Requests("FindClanForWar.php").back().Field("findClan"), "go");
    EXPECT_EQ(wars->MessageContentWithoutClan->GetText(), "");
    EXPECT_EQ(Rows(), V{"Gold [GLD]"});

    // Selecting the row offers the declaration, which closes the window.
    Click(Row("Gold").GetGameObject());
    EXPECT_EQ(wars->ActualClanItem.Get(), &Row("Gold"));
    EXPECT_TRUE(wars->Buttons.front()->ActiveSelf());
    AppManager::era(EnumEra::modernEra);
    const std::string clicked = Stamp(DateTime::Now());
    Click(*wars->Buttons.front());
    EXPECT_FALSE(wars->BrigadesBattleWindow->ActiveSelf());
    EXPECT_FALSE(panel->BattleWindowShowed);
    EXPECT_TRUE(wars->clanObjects.empty());
    Settled();

    auto declared = backend.Requests("AddClanWar.php");
    ASSERT_EQ(declared.size(), 1u);
    EXPECT_EQ(declared[0].Field("challengerClanTag"), "IRN");
    EXPECT_EQ(declared[0].Field("invitedClanTag"), "GLD");
    EXPECT_EQ(declared[0].Field("era"), "Modern");
    EXPECT_EQ(declared[0].Field("time"), clicked);
    const std::string f = StaticIdentifiers::LOGIN_CONTENT_SEPARATOR;
    EXPECT_EQ(backend.WarRecords(),
              V{"IRN" + f + "GLD" + f + "2027-01-02 20:00:00" + f + "war_IRN_GLD_1" + f + "Modern" + f + "1" + f +
                "NotStarted"});
    EXPECT_NE(rig.Messages().find("<color=#00ff00ff>the war has been declared!</color>\n"), std::string::npos);
    // The own clan's members all, the other clan's General and Commanders, each rung when present.
    const std::string date = " and the battle is scheduled for #&*&#2027-01-02 20:00:00";
    V notices = Notices();
    std::sort(notices.begin(), notices.end());
    EXPECT_EQ(notices, (V{"Ada:10:You declared war on  Gold" + date, "Bob:10:You declared war on  Gold" + date,
                          "Cal:10:Clan Iron declared war on you" + date, "Gus:10:Clan Iron declared war on you" + date,
                          "Rex:10:You declared war on  Gold" + date}));
    V heard = Heard();
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (V{"SendCheckYourWar>Cal:", "SendCheckYourWar>Gus:"}));
    EXPECT_EQ(Refusals(), 0);
}

TEST_F(BrigadeDeclarationTest, ARefusedDeclarationShowsItsLineWithTheRefusalSoundAndTellsNobody) {
    backend.SetReadyForWar("OAK", false);
    OpenWindow();
    EXPECT_EQ(Rows(), (V{"Gold [GLD]", "Elm [ELM]"}));
    DeclareOn("gold", "Gold");
    ASSERT_EQ(backend.WarRecords().size(), 1u);
    backend.ClearRequests();
    Heard();
    struct Case {
        const char* clan;
        const char* line;
    };
    // The plain clan search finds every clan, the own one and one not ready among them.
    for (const Case& c : {Case{"Iron", "cannot attack own Clan"}, Case{"Oak", "clan unavailable for battle"},
                          Case{"Gold", "clan unavailable for battle"}}) {
        SCOPED_TRACE(c.clan);
        rig.ClearMessages();
        const int refusals = Refusals();
        OpenWindow();
        // The last declaration left its selected row's button shown.
        EXPECT_FALSE(wars->Buttons.front()->ActiveSelf());
        wars->FindClanInput->SetText(c.clan);
        wars->FindClan();
        Settle();
        ASSERT_EQ(Rows(), V{std::string(c.clan) + " [" + (std::string(c.clan) == "Iron" ? "IRN" : std::string(c.clan) == "Oak" ? "OAK" : "GLD") + "]"});
        Click(Row(c.clan).GetGameObject());
        Click(*wars->Buttons.front());
        Settled();
        EXPECT_EQ(rig.Messages(), std::string("<color=#ff8000>") + c.line + "</color>\n");
        EXPECT_EQ(Refusals(), refusals + 1);
    }
    EXPECT_EQ(backend.Count("AddClanWar.php"), 3);
    EXPECT_EQ(backend.WarRecords().size(), 1u);
    EXPECT_EQ(Notices(), V{});
    EXPECT_EQ(Heard(), V{});
}

TEST_F(BrigadeDeclarationTest, OnlyTheGeneralOpensTheSearchAndTheRowSelectionIsNeededToDeclare) {
    clan->MyUser->UserFunction(StaticIdentifiers::CommanderID);
    Click(*clan->ButtonDeclareBattleInClanList);
    EXPECT_NE(rig.Messages().find("you don´t have access rights for this operation"), std::string::npos);
    EXPECT_EQ(Refusals(), 1);
    EXPECT_FALSE(wars->BrigadesBattleWindow->ActiveSelf());
    EXPECT_FALSE(panel->BattleWindowShowed);

    clan->MyUser->UserFunction(StaticIdentifiers::GeneralID);
    Click(*clan->ButtonDeclareBattleInClanList);
    Settle();
    ASSERT_EQ(Rows().size(), 3u);
    // Without a selected row the declare action does nothing and the window stays.
    wars->DeclareBattle();
    EXPECT_TRUE(wars->BrigadesBattleWindow->ActiveSelf());
    Settle();
    EXPECT_EQ(backend.Count("AddClanWar.php"), 0);
}

TEST_F(BrigadeDeclarationTest, HidingThePanelWithTheWindowOpenClosesOnlyTheWindow) {
    panel->ShowNow(true);
    OpenWindow();
    ASSERT_FALSE(wars->clanObjects.empty());
    panel->HidePanel();
    EXPECT_FALSE(wars->BrigadesBattleWindow->ActiveSelf());
    EXPECT_FALSE(panel->BattleWindowShowed);
    EXPECT_TRUE(wars->clanObjects.empty());
    EXPECT_TRUE(panel->ShowNow());
    // The window's close button does the same.
    OpenWindow();
    Click(WindowButton("ButtonCloseBattleWindow"));
    EXPECT_FALSE(wars->BrigadesBattleWindow->ActiveSelf());
    EXPECT_FALSE(panel->BattleWindowShowed);
    EXPECT_TRUE(panel->ShowNow());
    panel->HidePanel();
    EXPECT_FALSE(panel->ShowNow());
}

TEST_F(BrigadeDeclarationTest, ASearchAnswerGivesOneRowPerReadableClanAndSizesTheContainer) {
    const std::string f = StaticIdentifiers::LOGIN_CONTENT_SEPARATOR;
    const std::string r = StaticIdentifiers::PLATOON_SEPARATOR;
    const std::string c = StaticIdentifiers::CLAN_FINDER_SEPARATOR;
    auto clanAnswer = [&](const std::string& name, const std::string& tag) { return name + f + tag + f + "0" + r + "Gus" + f + "2"; };
    struct Case {
        std::string answer;
        V rows;
    };
    const Case cases[] = {
        {"", {}},
        {"NOT CLAN", {}},
        {"NOT FIND CLAN" + c + "NOT CLAN" + c, {}},
        {clanAnswer("Gold", "GLD") + c + clanAnswer(" Gold ", "GLX") + c, {"Gold [GLD]"}},
        {"no tag here" + c + clanAnswer("<b>Elm</b>", "ELM") + c, {"\xE2\x80\xB9" "b\xE2\x80\xBA" "Elm\xE2\x80\xB9/b\xE2\x80\xBA [ELM]"}},
    };
    for (const Case& k : cases) {
        wars->PasteClans(k.answer);
        EXPECT_EQ(Rows(), k.rows) << k.answer;
        // The backend's no-clan words are no unreadable clans.
        if (k.answer.starts_with("NOT")) {
            EXPECT_FALSE(log->ContainsSubstring("a found clan without its tag is skipped")) << k.answer;
        }
    }
    // The unreadable entry is logged and keeps its place.
    EXPECT_TRUE(log->ContainsSubstring("a found clan without its tag is skipped: no tag here"));
    const float h = wars->ClanItemTemplateOfClanTab()->GetComponent<engine::RectTransform>()->SizeDelta().y;
    EXPECT_EQ(wars->clanObjects.front()->GetTransform().LocalPosition().y, -h);

    engine::SceneObject& searcher = *wars->ClanSearcher;
    auto* rect = searcher.GetComponent<engine::RectTransform>();
    const engine::Vector2 startMin = rect->OffsetMin(), startMax = rect->OffsetMax();
    const float H = rect->SizeDelta().y;
    std::string four, five;
    for (const char* name : {"A", "B", "C", "D"}) four += clanAnswer(name, name) + c;
    five = four + clanAnswer("E", "E") + c;
    wars->PasteClans(four);
    EXPECT_EQ(rect->OffsetMin().y, H - 4 * h);
    EXPECT_EQ(rect->OffsetMin().x, 0);
    wars->PasteClans(five);
    EXPECT_EQ(Rows().size(), 5u);
    EXPECT_EQ(rect->OffsetMin().y, H - 5 * h);
    // Three clans fit: the container goes back to its start.
    wars->PasteClans(clanAnswer("A", "A") + c + clanAnswer("B", "B") + c + clanAnswer("C", "C") + c);
    EXPECT_EQ(rect->OffsetMin().y, startMin.y);
    EXPECT_EQ(rect->OffsetMin().x, startMin.x);
    EXPECT_EQ(rect->OffsetMax().y, startMax.y);
}

TEST_F(BrigadeDeclarationTest, AWarDeclaredOnTheClanIsFetchedAndCountedOrMarkedByItsGeneral) {
    // Gold's General declares on Iron and rings the game, as his client does after the notices.
    ASSERT_EQ(backend.PostAs("Gus", "AddClanWar.php",
                             {{"challengerClanTag", "GLD"}, {"invitedClanTag", "IRN"}, {"era", "WW2"},
                              {"time", "2027-01-02 20:15:30"}}),
              "War Date:2027-01-02 20:00:00");
    struct Case {
        bool panelShown;
        ActualChatPanel tab;
        int counted;
        bool marked;
    };
    const Case cases[] = {
        // The count shows itself with the tab's mark.
        {false, ActualChatPanel::Public, 1, true},
        {true, ActualChatPanel::Public, 0, true},
        {true, ActualChatPanel::BrigadeBattle, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tab) * 10 + c.panelShown);
        panel->ShowNow(c.panelShown);
        panel->ActualChatType = c.tab;
        requests->StopBrigadeWarIndicator();
        inbox->NewBrigadeWarNotification = 0;
        backend.ClearRequests();
        FromPeer(Peer("Gus"), [](ChatPeer& gus) { gus.Send("SendCheckYourWar", "", "Rex"); });
        Settle();
        EXPECT_EQ(backend.Count("GetClanWar.php"), 1);
        EXPECT_EQ(inbox->NewBrigadeWarNotification, c.counted);
        EXPECT_EQ(requests->BrigadeWarIndicatorIsPlaying, c.marked);
    }
    // The war is on the list, its start moved from the server clock to the local one.
    ASSERT_EQ(wars->Wars.size(), 1u);
    EXPECT_EQ(wars->Wars[0]->RoomName, "war_GLD_IRN_1");
    // The local clock runs on with the frames the replies take while the server clock stands, so the
    // offset read from it may grow by some seconds, never by a minute.
    const std::int64_t expected = DateTime::FromParts(2027, 1, 2, 22, 15, 30)->Ticks;
    EXPECT_GE(wars->Wars[0]->WarTime.Ticks, expected);
    EXPECT_LT(wars->Wars[0]->WarTime.Ticks, expected + 60 * 10'000'000LL);
}

TEST_F(BrigadeDeclarationTest, TheWarRoomOpensToBothClansFromTheStartForTheMatchAndResultsAreKept) {
    ASSERT_TRUE(backend.SeedWar("IRN", "GLD", "2027-01-02 18:30:00", "room7", "WW2", 3));
    struct Case {
        const char* clock;
        const char* asker;
        const char* answer;
    };
    for (const Case& c : {Case{"2027-01-02 18:29:59", "Gus", "NOT AVAILABLE"}, Case{"2027-01-02 18:30:00", "Gus", "OK"},
                          Case{"2027-01-02 18:30:00", "Eve", "NOT AVAILABLE"},
                          Case{"2027-01-02 18:45:59", "Ada", "OK"}, Case{"2027-01-02 18:46:00", "Ada", "NOT AVAILABLE"}}) {
        ASSERT_TRUE(backend.SetServerClock(c.clock));
        EXPECT_EQ(backend.PostAs(c.asker, "ControlClanBattleWar.php", {{"roomName", "room7"}}), c.answer)
            << c.clock << " " << c.asker;
    }
    EXPECT_EQ(backend.PostAs("Gus", "ControlClanBattleWar.php", {{"roomName", "room8"}}), "NOT AVAILABLE");
    // The game's own check at the start is let in and hands over to the war.
    ASSERT_TRUE(backend.SetServerClock("2027-01-02 18:30:00"));
    b->ControlClanBattleWar("room7");
    Settle();
    EXPECT_TRUE(log->Contains("Go to war"));

    TeamPlay::ClanTag("IRN");
    b->UploadClanWarResult("room7", "VictoryChallenger", "4", "1200", 1);
    Settle();
    EXPECT_EQ(backend.WarResults(), V{"Rex/IRN/room7/VictoryChallenger/4/1200/1"});
}

} // namespace
} // namespace zv::test
