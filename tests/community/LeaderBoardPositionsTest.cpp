/*
 * Checks how a position reply becomes arrows, a gain text and a stored place, for the player and
 * for the brigade. Both views are built by one template over the same text and image fields, and a
 * reply goes through SetArrows, which compares it with the place kept in PropertiesManager and
 * then replaces that place. Each call therefore depends on the ones before it, and the steps
 * within a test cannot be reordered. The last test covers the separate statistics text, which is
 * taken over whole or not at all.
 */
#include <gtest/gtest.h>

#include "ChatPanelRig.h"
#include "EngineTest.h"
#include "community/BrigadeInfo.h"
#include "community/BrigadeStats.h"
#include "community/ClanManager.h"
#include "community/LeaderBoardController.h"
#include "engine/SceneObject.h"
#include "profile/PropertiesManager.h"

namespace zv::test {
namespace {

// Digit groups are joined by a no-break space, so an expected string with a plain space would not
// match.
const std::string kNbsp = "\u00A0";

class LeaderBoardPositionsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rig.Build();
        player = &View<LeaderBoardController>("Leaderboard");
        brigade = &View<BrigadeInfo>("BrigadeInfo");
        brigade->BrigadeName = &engine::SceneObject::Create("BrigadeName").AddComponent<engine::Text>();
        // One frame runs before the tests because they read the starting text of MyOrder before
        // any reply is given.
        RunFrames(1);
    }
    template <class T>
    T& View(const char* name) {
        // The template works for any view with these four fields; BrigadeName exists on the
        // brigade view alone and is set in SetUp.
        engine::SceneObject& object = engine::SceneObject::Create(name);
        T& view = object.AddComponent<T>();
        view.ArrowUp = &engine::SceneObject::Create("Up").AddComponent<engine::Image>();
        view.ArrowDown = &engine::SceneObject::Create("Down").AddComponent<engine::Image>();
        view.MyOrder = &engine::SceneObject::Create("Order").AddComponent<engine::Text>();
        view.PlusText = &engine::SceneObject::Create("Plus").AddComponent<engine::Text>();
        return view;
    }
    // Up arrow, down arrow and the gain as the player sees them: "^", "v" and the gain text.
    static std::string Seen(const LeaderBoardPositionView& v) {
        // A rise from 7 to 3 reads "^- + 4 | 3": up arrow on, down arrow off, gain, then the
        // place. An inactive gain text is left out, so old text in a hidden field does not matter.
        std::string out = v.ArrowUp->GetGameObject().ActiveSelf() ? "^" : "-";
        out += v.ArrowDown->GetGameObject().ActiveSelf() ? "v" : "-";
        if (v.PlusText->GetGameObject().ActiveSelf()) out += " " + v.PlusText->GetText();
        return out + " | " + v.MyOrder->GetText();
    }

    ChatPanelRig rig;
    LeaderBoardController* player = nullptr;
    BrigadeInfo* brigade = nullptr;
};

TEST_F(LeaderBoardPositionsTest, ThePlayersPositionIsComparedWithTheStoredOneAndStored) {
    // Before any reply the stored place shows as plain digits.
    EXPECT_EQ(player->MyOrder->GetText(), "2147483647");
    // A smaller number is a better place. The first gain is 2147483647 - 1234567 = 2146249080, the
    // next reply is equal and shows no arrow, and 1300000 is worse, so it shows the down arrow
    // without a gain. Then 1300000 - 1299000 gives 1000, and 1299000 - 5 gives 1298995.
    struct Step {
        const char* reply;
        std::string seen;
        int stored;
    } steps[] = {
        {" 1234567 ", "^- + 2" + kNbsp + "146" + kNbsp + "249" + kNbsp + "080 | 1" + kNbsp + "234" + kNbsp + "567", 1234567},
        {"1234567", "-- | 1" + kNbsp + "234" + kNbsp + "567", 1234567},
        {"1300000", "-v | 1" + kNbsp + "300" + kNbsp + "000", 1300000},
        // A gain after a call without one shows again.
        {"1299000", "^- + 1" + kNbsp + "000 | 1" + kNbsp + "299" + kNbsp + "000", 1299000},
        {"+5", "^- + 1" + kNbsp + "298" + kNbsp + "995 | 5", 5},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.reply);
        player->SetArrows(s.reply);
        EXPECT_EQ(Seen(*player), s.seen);
        EXPECT_EQ(PropertiesManager::LastOrderInLeaderBoard(), s.stored);
    }
}

TEST_F(LeaderBoardPositionsTest, APositionThatIsNotAWholeNumberChangesNothing) {
    // A good reply first gives the view and the store a known state that the bad replies must
    // leave alone.
    player->SetArrows("40");
    const std::string before = Seen(*player);
    // These are an empty text, trailing letters, a fraction, a number too large for a 32-bit int,
    // and digits wrapped in markup.
    for (const char* bad : {"", "12abc", "1.5", "99999999999", "<b>1</b>"}) {
        SCOPED_TRACE(bad);
        player->SetArrows(bad);
        EXPECT_EQ(Seen(*player), before);
        EXPECT_EQ(PropertiesManager::LastOrderInLeaderBoard(), 40);
        EXPECT_TRUE(log->ContainsSubstring("position is not a whole number"));
    }
}

TEST_F(LeaderBoardPositionsTest, TheBrigadesPositionStartsFromNoneAndShowsTheClansName) {
    // The brigade starts from 0, not from the largest int as the player does. Any first place is
    // thus greater than the stored one, and 7 shows the down arrow.
    EXPECT_EQ(brigade->MyOrder->GetText(), "0");
    ClanManager::Instance()->ClanNameString = "  Iron <b>Wolves</b> ";
    brigade->SetArrows("7");
    EXPECT_EQ(Seen(*brigade), "-v | 7");
    // Outer spaces are cut and the angle brackets become look-alike characters, so the text
    // component finds no tags in a clan's name.
    EXPECT_EQ(brigade->BrigadeName->GetText(), "Iron ‹b›Wolves‹/b›");
    EXPECT_EQ(PropertiesManager::LastOrderInBrigadeLeaderBoard(), 7);
    brigade->SetArrows("3");
    EXPECT_EQ(Seen(*brigade), "^- + 4 | 3");
    // A bad position still shows the name but keeps the place.
    ClanManager::Instance()->ClanNameString = "Steel";
    brigade->SetArrows("x");
    EXPECT_EQ(Seen(*brigade), "^- + 4 | 3");
    EXPECT_EQ(brigade->BrigadeName->GetText(), "Steel");
    EXPECT_EQ(PropertiesManager::LastOrderInBrigadeLeaderBoard(), 3);
}

TEST_F(LeaderBoardPositionsTest, BrigadeStatisticsNeedSevenWholeNumbers) {
    BrigadeStats& stats = engine::SceneObject::Create("Stats").AddComponent<BrigadeStats>();
    stats.WinValue = &engine::SceneObject::Create("Wins").AddComponent<engine::Text>();
    stats.PrestigePointsValue = &engine::SceneObject::Create("Prestige").AddComponent<engine::Text>();
    // The first seven fields are read, whatever follows them.
    stats.SetStatistics("8*#%#*2*#%#*3*#%#*4*#%#*5*#%#*6*#%#*9*#%#*x");
    EXPECT_EQ(stats.WinValue->GetText(), "8");
    EXPECT_EQ(stats.PrestigePointsValue->GetText(), "9");
    // The outer spaces are accepted. This sets 1 and 7 as the values that must survive the bad
    // texts below.
    stats.SetStatistics(" 1*#%#*2*#%#*3*#%#*4*#%#*5*#%#*6*#%#*7 ");
    // The first text has six fields, the second a fraction in the seventh, the third an empty
    // sixth. The last two start with a valid 9, so a reader that filled WinValue before checking
    // the rest would be caught.
    for (const char* bad : {"1*#%#*2*#%#*3*#%#*4*#%#*5*#%#*6", "9*#%#*2*#%#*3*#%#*4*#%#*5*#%#*6*#%#*7.5",
                            "9*#%#*2*#%#*3*#%#*4*#%#*5*#%#**#%#*7"}) {
        SCOPED_TRACE(bad);
        stats.SetStatistics(bad);
        EXPECT_EQ(stats.WinValue->GetText(), "1");
        EXPECT_EQ(stats.PrestigePointsValue->GetText(), "7");
    }
}

} // namespace
} // namespace zv::test
