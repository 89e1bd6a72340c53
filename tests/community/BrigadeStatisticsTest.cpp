/*
 * Drives the brigade statistics panel inside the menu scene with scripted backend answers, and
 * checks what it shows, what it asks for and how it shares the screen with neighbouring panels.
 * SetUp gives ClanManager a brigade and an own member and scripts both endpoints; a test then
 * removes or replaces what it needs different. PlayAnimation toggles the panel, and the requests
 * follow later in game time, so a test has to advance time before it looks at texts, rows or
 * counts. Rows and log lines are reduced to strings and numbers that can be compared in one go.
 */
#include "community/BrigadeStatistics.h"

#include <gtest/gtest.h>

#include "../menu/MenuPanelScene.h"
#include "chat/ChatPanelController.h"
#include "community/ClanManager.h"
#include "garage/GarageManager.h"
#include "platform/http/HttpClient.h"
#include "menu/TankSelectorController.h"
#include "menu/TankViewerControlleruUI.h"
#include "vehicles/TankManager.h"

namespace zv::test {
namespace {

// Numbers are shown with a no-break space between thousands, so an expected text written with an
// ordinary space would not match: 1234567 reads 1, 234, 567 with this string between.
const std::string kNbsp = "\u00A0";
// In order: wins 12, draws 3, forfeits 1, defeats 7, kills 250, damage 1234567 and prestige points
// 40. No two values are equal, so a swapped field shows up in the comparison.
const std::string kStatistics = "12*#%#*3*#%#*1*#%#*7*#%#*250*#%#*1234567*#%#*40";

// The menu scene's brigade statistics panel for "Rex", a member of the brigade "Iron" [OWN].
class BrigadeStatisticsTest : public MenuPanelScene {
protected:
    void SetUp() override {
        MenuPanelScene::SetUp();
        // A fatal assertion in the base SetUp ends only that function; without this check the
        // lines below would go on with a scene that was not set up.
        if (HasFatalFailure()) return;
        clan = ClanManager::Instance();
        clan->ClanNameString = "Iron";
        // The blanks around the tag must be trimmed before use: Fetches() looks for "clanTag: OWN"
        // and the own row reads "[OWN]".
        clan->ClanShortcutString = " OWN ";
        clan->HasClan(true);
        clan->MyUser = ClanUser{"Rex", 1};
        panel = BrigadeStatistics::Instatce();
        ASSERT_NE(panel, nullptr);
        backend.Script("GetClanStatistic.php", FixtureReply::Ok(kStatistics));
        // Own rank and points, then an empty list of brigades above and an empty one below, so
        // only the own row appears.
        backend.Script("GetClanLadderBoard.php", FixtureReply::Ok("4*#%#*6000*%&%*<%*%><%*%>"));
    }
    // Counts log lines over the whole test, so the number only grows unless the log is cleared.
    int Fetches() const { return log->CountSubstring("clanTag: OWN"); }
    // Each row as "[TAG] points" and its colour: T above, D below or level, M the own brigade; "*" for a star.
    std::string Rows() const {
        std::string out;
        for (const auto& r : panel->brigade_leaderboard->items) {
            const BrigadLeaderBoardItem& row = *r;
            const engine::Color c = row.GetComponent<engine::Image>()->color;
            out += row.ClanTag->GetText() + " " + row.ClanPoints->GetText() + " ";
            // A colour that is none of the three gives "?", which makes the compared string fail
            // visibly.
            out += c == row.MyColor ? "M" : c == row.DownColor ? "D" : c == row.TopColor ? "T" : "?";
            out += row.ClanStar->ActiveSelf() ? "*" : "";
            out += "; ";
        }
        return out;
    }
    float ContentHeight() const {
        return panel->brigade_leaderboard->Parent->GetComponent<engine::RectTransform>()->GetRect().height;
    }
    // Call this only while the panel is closed, because PlayAnimation would otherwise close it.
    // The 0.2 s outlast the delay before the fetch.
    void Open() {
        panel->PlayAnimation();
        ASSERT_TRUE(panel->ShowNow());
        RunFor(0.2);
    }

    ClanManager* clan = nullptr;
    BrigadeStatistics* panel = nullptr;
};

TEST_F(BrigadeStatisticsTest, OpeningCoversTheGarageAndFetchesOnceForEachNick) {
    ChatPanelController* chat = ChatPanelController::Instatce();
    chat->ShowPanel();
    RunFor(1.0);
    ASSERT_TRUE(chat->ShowNow());
    PropertiesManager::PlatinumBattles(3);
    engine::SceneObject* premium = menu->PlatinumButton.Get();
    ASSERT_NE(premium, nullptr);

    panel->PlayAnimation();
    EXPECT_TRUE(panel->ShowNow());
    EXPECT_EQ(AnimatorOf(BrigadeStatistics::ThisObjectName)->GetInteger("State"), 1);
    EXPECT_FALSE(chat->ShowNow());
    // Only the top bar stays while the panel covers the garage; closing it below brings back all
    // four, "TBRL".
    EXPECT_EQ(Bars(), "T---");
    EXPECT_EQ(premium->GetComponent<engine::Animator>()->GetInteger("State"), 1);
    EXPECT_TRUE(menu->BrigadeRankButton->ActiveSelf());
    EXPECT_FALSE(menu->RankButton->ActiveSelf());
    // The backend is asked a tenth of a second after the opening.
    RunFor(0.05);
    // The two checks at 0.05 s and 0.11 s enclose the delay from both sides.
    EXPECT_EQ(Fetches(), 0);
    RunFor(0.06);
    EXPECT_EQ(Fetches(), 1);
    BrigadeStats& stats = *panel->brigade_stats;
    // Statistics and leaderboard come from separate requests that may finish in either order, so
    // both are awaited.
    ASSERT_TRUE(RunUntil([&] { return !stats.WinValue->GetText().empty() && !panel->brigade_leaderboard->items.empty(); }));
    const std::string seen = stats.WinValue->GetText() + "," + stats.DrawValue->GetText() + "," +
                             stats.ForfeitValue->GetText() + "," + stats.DefeatValue->GetText() + "," +
                             stats.KillValue->GetText() + "," + stats.DamageValue->GetText() + "," +
                             stats.PrestigePointsValue->GetText();
    EXPECT_EQ(seen, "12,3,1,7,250,1" + kNbsp + "234" + kNbsp + "567,40");
    // The rank comes from the leaderboard answer, not from the statistics.
    EXPECT_EQ(panel->brigadeInfo->MyOrder->GetText(), "4");
    EXPECT_EQ(panel->brigadeInfo->BrigadeName->GetText(), "Iron");

    panel->PlayAnimation();
    EXPECT_FALSE(panel->ShowNow());
    EXPECT_EQ(AnimatorOf(BrigadeStatistics::ThisObjectName)->GetInteger("State"), 0);
    EXPECT_EQ(Bars(), "TBRL");
    EXPECT_EQ(premium->GetComponent<engine::Animator>()->GetInteger("State"), 0);
    EXPECT_EQ(menu->ActualPanel, PanelType::Nothing);
    EXPECT_FALSE(menu->BrigadeRankButton->ActiveSelf());

    // The same nick keeps what is shown; a new one fetches again.
    Open();
    // Open() already ran past the fetch delay, so a second request would have been logged by now.
    panel->PlayAnimation();
    EXPECT_EQ(Fetches(), 1);
    platform::Preferences::SetString("pnkn", "Max");
    Open();
    EXPECT_EQ(Fetches(), 1 + 1);
}

TEST_F(BrigadeStatisticsTest, WithoutABrigadeOrAnOwnMemberRecordNothingIsAsked) {
    clan->MyUser.reset();
    clan->HasClan(false);
    Open();
    // With the 0.2 s of Open() this makes 0.7 s, well past the delay, so a count of zero means no
    // request rather than an early look.
    RunFor(0.5);
    EXPECT_EQ(backend.Count("GetClanStatistic.php") + backend.Count("GetClanLadderBoard.php"), 0);
    EXPECT_TRUE(panel->brigade_stats->WinValue->GetText().empty());
}

TEST_F(BrigadeStatisticsTest, TheLeaderboardOrdersAndColoursBrigadesAroundTheOwnOne) {
    // Replaces the empty leaderboard from SetUp; the three answers are used in turn, one for each
    // fetch below.
    backend.Script("GetClanLadderBoard.php",
                   {FixtureReply::Ok("4*#%#*6000*%&%*<%*%>ABC*#%#*5000*#%#* 1 *%&%*IRN*#%#*7000*#%#*2*%&%*<%*%>"
                                     "LVL*#%#*6000*#%#*0*%&%*BAD*#%#*6k*#%#*0*%&%*SHORT*#%#*10*%&%*"),
                    FixtureReply::Ok("4*#%#*6000*%&%*<%*%>XYZ*#%#*1*#%#*1*%&%*"),
                    FixtureReply::Ok("9*#%#*many*%&%*<%*%><%*%>")});
    BrigadeleaderBoard& board = *panel->brigade_leaderboard;
    // The argument is the total number of requests so far, not the number in this step, so the
    // calls must run 1, 2, 3.
    auto fetch = [&](int n) {
        board.Setup();
        ASSERT_TRUE(RunUntil([&] { return backend.Count("GetClanLadderBoard.php") == n; }));
        // Answered and handed over on the main thread.
        ASSERT_TRUE(RunUntil([] { return platform::HttpClient::PendingCount() == 0; }));
        RunFrames(2);
    };
    fetch(1);
    // Colour follows the points, not the list a brigade came in: ABC is in the upper list, but its
    // 5000 is under the own 6000, so it gets D. LVL is level and gets D too. Only ABC has a star,
    // its flag " 1 " being read without the blanks.
    EXPECT_EQ(Rows(), "[IRN] 7" + kNbsp + "000 T; [ABC] 5" + kNbsp + "000 D*; [OWN] 6" + kNbsp + "000 M; [LVL] 6" +
                          kNbsp + "000 D; ");
    // Two rows above, the own one and one below, at 65 each, make 260. The two skipped records
    // take no height.
    EXPECT_EQ(ContentHeight(), (2 + 1 + 1) * 65.0f);
    EXPECT_TRUE(log->ContainsSubstring("record skipped in the lower list: BAD"));
    EXPECT_TRUE(log->ContainsSubstring("record skipped in the lower list: SHORT"));
    const std::string before = Rows();
    // Two sections are not a leaderboard: the rows stay.
    fetch(2);
    EXPECT_EQ(Rows(), before);
    // Points that are not a number keep the own points; empty lists leave the own row alone.
    fetch(3);
    EXPECT_EQ(panel->MyPoints, 6000);
    // Unlike the two-section answer, this one has all three sections, so its empty lists do clear
    // the earlier rows.
    EXPECT_EQ(Rows(), "[OWN] 6" + kNbsp + "000 M; ");
    EXPECT_EQ(ContentHeight(), 65.0f);
}

TEST_F(BrigadeStatisticsTest, ClosingOverTheShowroomBringsTheViewerBackAndKeepsTheBarsHidden) {
    GarageManager* garage = GarageManager::Instance();
    garage->SelectTankInShowRoom(TankManager::Instance().ResolveTankIconResourcePathById(PropertiesManager::SelectedTankId()));
    ASSERT_EQ(garage->GetActivePath(), PathEnum::ShowRoom);
    Open();
    TankViewerControlleruUI* viewer = TankViewerControlleruUI::Instance();
    EXPECT_FALSE(viewer->ShowNow);
    panel->PlayAnimation();
    EXPECT_FALSE(panel->ShowNow());
    EXPECT_TRUE(viewer->ShowNow);
    // Closing does not bring back all the bars here, because the viewer takes the screen over
    // again.
    EXPECT_EQ(Bars(), "T---");
}

TEST_F(BrigadeStatisticsTest, AJustOpenedVehicleSelectorKeepsThePanelClosed) {
    TankSelectorController* selector = TankSelectorController::Instance();
    selector->PlayAnimation();
    ASSERT_TRUE(selector->ShowNow);
    // Half a second after the selector opened, the panel still refuses to open; at 1.5 s it opens
    // and closes the selector.
    RunFor(0.5);
    panel->PlayAnimation();
    EXPECT_FALSE(panel->ShowNow());
    EXPECT_TRUE(selector->ShowNow);
    RunFor(1.0);
    panel->PlayAnimation();
    EXPECT_TRUE(panel->ShowNow());
    EXPECT_FALSE(selector->ShowNow);
}

TEST_F(BrigadeStatisticsTest, ASwipeDownOrRightClosesThePanel) {
    struct Case {
        // Positive dy is up. A tenth of the height being 50, the 5 % limit lies at 25: with dx
        // 300, a dy of 20 stays under it and 40 passes it.
        float dx, dy;
        bool closes;
    } cases[] = {
        {0, -50, true},     // down by a tenth of the screen height
        {300, 20, false},   // right with under 5 % vertical travel
        {300, 40, true},    // right and steep enough
        {0, 50, false},     // up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        // A swipe that closes nothing leaves the panel open for the next case, where another
        // toggle would shut it.
        if (!panel->ShowNow()) Open();
        SwipeBy(c.dx, c.dy);
        EXPECT_EQ(!panel->ShowNow(), c.closes);
    }
}

} // namespace
} // namespace zv::test
