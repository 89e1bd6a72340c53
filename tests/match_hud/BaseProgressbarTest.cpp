/*
 * Checks the pair of base capture bars: the two fills together give one percentage text, and the
 * captured states give the colour of a warning image. Waking sets the starting state, with full
 * fills and the image's own colour kept as BasicColor, so the fixture wires the references on an
 * inactive root and activates it last.
 */
#include "match_hud/BaseProgressbar.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

class BaseProgressbarTest : public test::EngineTest {
protected:
    // Built inactive and then shown, as the HUD is, so the bar wakes with its references set.
    BaseProgressbar& MakeBar(bool withWarning = true) {
        engine::SceneObject& root = engine::SceneObject::Create("Bar");
        root.SetActive(false);
        engine::SceneObject& bars = engine::SceneObject::Create("Bars");
        bars.GetTransform().SetParent(&root.GetTransform());
        // ActivateProgressbar and DeactivateProgressbar switch this child, which holds the visible
        // parts, so it starts hidden.
        bars.SetActive(false);
        auto& bar = root.AddComponent<BaseProgressbar>();
        bar.MyProgress = &Part(bars, "Mine").AddComponent<engine::Image>();
        bar.EnemyProgress = &Part(bars, "Enemy").AddComponent<engine::Image>();
        bar.Percents = &Part(bars, "Percents").AddComponent<engine::Text>();
        if (withWarning) {
            engine::SceneObject& warning = Part(bars, "Warning");
            warning.AddComponent<engine::Image>().color = {0, 0.5f, 1, 1};
            bar.WarrningImage = &warning;
        }
        // Anything but 1 will do: the later check for a full bar then proves that waking filled
        // it.
        bar.MyProgress->FillAmount(0.3f);
        root.SetActive(true);
        return bar;
    }
    static engine::SceneObject& Part(engine::SceneObject& parent, const char* name) {
        engine::SceneObject& o = engine::SceneObject::Create(name);
        o.GetTransform().SetParent(&parent.GetTransform());
        return o;
    }
    static engine::Color WarningColor(BaseProgressbar& bar) { return bar.WarrningImage->GetComponent<engine::Image>()->color; }
};

// The text is 1 minus the smaller fill: 0.7 and 0.4 give 1 - 0.4, so 60 %. The pair -2 and 3 would
// give 300 % if taken as it is; held within 0 and 1 it gives 100 %.
TEST_F(BaseProgressbarTest, PercentageIsTheLeadingSidesShareWithinZeroToHundred) {
    BaseProgressbar& bar = MakeBar();
    // Both bars start full.
    EXPECT_EQ(bar.MyProgress->FillAmount(), 1);
    EXPECT_EQ(bar.Percents->GetText(), "0 %");
    struct Case { float mine, enemy; const char* text; };
    for (Case c : {Case{0.7f, 0.4f, "60 %"}, Case{1, 1, "0 %"}, Case{0, 0.5f, "100 %"}, Case{0.25f, 0.25f, "75 %"},
                   Case{-2, 3, "100 %"}}) {
        bar.SetMyProgressbar(c.mine);
        bar.SetEnemyProgressbar(c.enemy);
        EXPECT_EQ(bar.Percents->GetText(), c.text) << c.mine << " " << c.enemy;
    }
}

TEST_F(BaseProgressbarTest, ShowAndHideTheBarsOnceAndWarnExactlyWhileTheOwnBaseIsCaptured) {
    BaseProgressbar& bar = MakeBar();
    // Child 0 is the Bars object, the one child MakeBar puts directly under the root.
    engine::SceneObject& bars = bar.GetTransform().GetChild(0)->GetGameObject();
    bar.ActivateProgressbar();
    EXPECT_TRUE(bar.ShowNow);
    EXPECT_TRUE(bars.ActiveSelf());
    bar.DeactivateProgressbar();
    EXPECT_FALSE(bars.ActiveSelf());

    const engine::Color basic{0, 0.5f, 1, 1};
    EXPECT_EQ(bar.BasicColor, basic);
    bar.SetWarrningAsMyBaseCaptured();
    EXPECT_EQ(WarningColor(bar), bar.WarrningColor);
    bar.SetWarrningAsEnemyBaseCaptured();  // the own base's warning wins
    EXPECT_EQ(WarningColor(bar), bar.WarrningColor);
    // The basic colour returns although the enemy base's warning was set as well and has not been
    // taken back yet.
    bar.DeactivateWarrningMyBaseCaptured();
    EXPECT_EQ(WarningColor(bar), basic);
    bar.DeactivateWarrningEnemyBaseCapture();
    EXPECT_FALSE(bar.EnemyBaseCaptured);

    // Without a warning image the states are not kept either.
    BaseProgressbar& plain = MakeBar(false);
    plain.SetWarrningAsMyBaseCaptured();
    EXPECT_FALSE(plain.MyBaseCaptured);
}

} // namespace
} // namespace zv
