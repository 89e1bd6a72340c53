/*
 * Exercises the news window, whose pages turn by arrows or swipes, and the row of dots that marks
 * the current page. Setup() has to run first: it loads page 0 and picks the buttons from the
 * number of pages. RotateLeft() goes to the next page and RotateRight() to the previous one; both
 * share ActualStateNews and a guard that blocks turns during the slide. OK on the last page closes
 * the window, reports the news as read and lets the start-up go on. The dots are also tested
 * alone, without the menu.
 */
#include "menu/PanelNewsDynauUI.h"

#include <string>

#include "MenuSceneTest.h"
#include "engine/Application.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Graphic.h"
#include "garage/Dot.h"
#include "garage/SubPaneluUI.h"
#include "menu/IndicatorDotsuUI.h"
#include "menu/MenuManager.h"
#include "menu/WindowManager.h"
#include "core/ConvertUtils.h"
#include "startup/StartManager.h"

namespace zv::test {
namespace {

class PanelNewsTest : public MenuSceneTest {
protected:
    void SetUp() override {
        MenuSceneTest::SetUp();
        // The canvas is shown first because the window is created under its transform.
        MenuManager::Instance()->ShowNewsCanvas();
        engine::SceneObject* canvas = engine::FindObject("News_Canvas");
        ASSERT_NE(canvas, nullptr);
        news = WindowManager::ShowWindowNewsBonus(canvas->GetTransform());
        ASSERT_NE(news, nullptr);
    }
    int PageState(int i) const { return news->subPanels[i]->anim->GetInteger(SubPaneluUI::STATE_NAME); }
    bool Shown(const engine::Ref<engine::SceneObject>& o) const { return o->ActiveSelf(); }
    bool ImageOn(const engine::Ref<engine::SceneObject>& o) const {
        return o->GetComponent<engine::Image>()->Enabled();
    }
    bool DotsShown() const { return news->indicatorDots->GetGameObject().ActiveSelf(); }
    bool DotFilled(int i) const {
        return news->indicatorDots->fullDots[i]->GetComponent<Dot>()->FillImage->ActiveSelf();
    }
    // The touch moves before it ends, and its first Moved event is still at the starting point. A
    // touch without a Moved event does not count as a swipe.
    void Swipe(engine::Vector2 from, engine::Vector2 to) {
        Touch(from, engine::TouchPhase::Began);
        Touch(from, engine::TouchPhase::Moved);
        Touch(to, engine::TouchPhase::Moved);
        Touch(to, engine::TouchPhase::Ended);
    }

    PanelNewsDynauUI* news = nullptr;
};

TEST_F(PanelNewsTest, ArrowsTurnPagesUnderTheGuardAndOkAppearsOnlyOnTheLastPage) {
    EXPECT_FALSE(MenuManager::Instance()->EnableBackButton);
    news->Setup();
    EXPECT_EQ(PageState(0), SubPaneluUI::LOAD);
    EXPECT_TRUE(Shown(news->buttonRigth));
    EXPECT_FALSE(Shown(news->buttonLeft));
    EXPECT_FALSE(Shown(news->buttonOK));
    EXPECT_TRUE(DotFilled(0));

    const int clicks = MenuManager::Instance()->ClickSoundsPlayed;
    Tap(*news->buttonRigth);
    EXPECT_EQ(news->ActualStateNews, 1);
    // Going forward, the page that leaves gets HIDE and the one that arrives gets LOAD.
    EXPECT_EQ(PageState(0), SubPaneluUI::HIDE);
    EXPECT_EQ(PageState(1), SubPaneluUI::LOAD);
    EXPECT_TRUE(Shown(news->buttonLeft));
    EXPECT_TRUE(DotFilled(1));
    EXPECT_FALSE(DotFilled(0));
    EXPECT_EQ(MenuManager::Instance()->ClickSoundsPlayed, clicks + 1);
    // The arrows pause for the slide; a turn under the guard does nothing.
    EXPECT_FALSE(ImageOn(news->buttonRigth));
    EXPECT_FALSE(ImageOn(news->buttonLeft));
    news->RotateLeft(false);
    EXPECT_EQ(news->ActualStateNews, 1);
    RunFor(0.8);
    EXPECT_TRUE(ImageOn(news->buttonRigth));
    EXPECT_TRUE(ImageOn(news->buttonLeft));

    news->RotateLeft(false);
    EXPECT_EQ(news->ActualStateNews, 2);
    // The swap from the right arrow to OK waits for the slide: it has not happened 0.7 s after the
    // turn and is done at 0.8 s.
    RunFor(0.7);
    EXPECT_TRUE(Shown(news->buttonRigth));
    EXPECT_FALSE(Shown(news->buttonOK));
    RunFor(0.1);
    EXPECT_FALSE(Shown(news->buttonRigth));
    EXPECT_TRUE(Shown(news->buttonOK));
    EXPECT_FALSE(DotsShown());
    // Index 2 is the last of the pages, and a further turn stays there instead of wrapping round
    // to 0.
    news->RotateLeft(false);
    EXPECT_EQ(news->ActualStateNews, 2);

    // A move back hides OK again and brings the dots and the right arrow back.
    news->RotateRight(true);
    EXPECT_EQ(news->ActualStateNews, 1);
    // Going back uses separate states: the page being left gets LOAD_BACK and the one returning
    // gets HIDE_BACK, the reverse of how each got there.
    EXPECT_EQ(PageState(2), SubPaneluUI::LOAD_BACK);
    EXPECT_EQ(PageState(1), SubPaneluUI::HIDE_BACK);
    EXPECT_FALSE(Shown(news->buttonOK));
    EXPECT_TRUE(Shown(news->buttonRigth));
    EXPECT_TRUE(DotsShown());
    EXPECT_TRUE(DotFilled(1));
    RunFor(0.9);
    news->RotateRight(false);
    EXPECT_EQ(news->ActualStateNews, 0);
    EXPECT_FALSE(Shown(news->buttonLeft));
    RunFor(0.9);
    // The 0.9 s wait has let the guard expire, so it is the first page that stops this turn.
    news->RotateRight(false);
    EXPECT_EQ(news->ActualStateNews, 0);
}

TEST_F(PanelNewsTest, OnlyLongMostlyHorizontalSwipesTurnPages) {
    news->Setup();
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    const engine::Vector2 mid{w / 2, h / 2};
    // The page carries over from row to row, so their order matters. A move of 4% of the width is
    // too short, and 10% across with 20% up is too steep. 20% to the left turns to page 1, and the
    // same swipe again at once stays on 1 because the slide is still running.
    struct Case {
        const char* what;
        engine::Vector2 to;
        int page;
    } cases[] = {
        {"too short", {mid.x - w * 0.04f, mid.y}, 0},
        {"more vertical", {mid.x - w * 0.1f, mid.y + w * 0.2f}, 0},
        {"leftward", {mid.x - w * 0.2f, mid.y}, 1},
        {"under the guard", {mid.x - w * 0.2f, mid.y}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Swipe(mid, c.to);
        EXPECT_EQ(news->ActualStateNews, c.page);
    }
    RunFor(0.9);
    Swipe(mid, {mid.x + w * 0.2f, mid.y});
    EXPECT_EQ(news->ActualStateNews, 0);
    // A touch that never moved turns nothing.
    RunFor(0.9);
    Touch(mid, engine::TouchPhase::Began);
    Touch(mid, engine::TouchPhase::Ended);
    EXPECT_EQ(news->ActualStateNews, 0);
}

TEST_F(PanelNewsTest, SinglePageShowsOkAtOnceAndOkClosesReportsAndStoresTheReadDate) {
    // The pages are cut to one before Setup(), which then finds the first page to be the last as
    // well.
    news->subPanels.resize(1);
    news->Setup();
    EXPECT_TRUE(Shown(news->buttonOK));
    EXPECT_FALSE(DotsShown());
    EXPECT_FALSE(Shown(news->buttonRigth));
    news->RotateLeft(false);
    EXPECT_EQ(news->ActualStateNews, 0);

    backend.Script("PostNews.php", FixtureReply::Ok("OK"));
    // The language step has to be outstanding and not yet open, so that its opening below can be
    // put down to the tap on OK.
    PropertiesManager::IsSelectVoiceLanguage(false);
    ASSERT_FALSE(StartManager::Instance()->panelSelectVoiceLanguage);
    Tap(*news->buttonOK);
    // The start-up goes on to the voice-language step.
    EXPECT_TRUE(StartManager::Instance()->panelSelectVoiceLanguage);
    EXPECT_TRUE(MenuManager::Instance()->EnableBackButton);
    EXPECT_FALSE(Shown(news->buttonOK));
    EXPECT_EQ(PageState(0), SubPaneluUI::HIDE);
    EXPECT_FALSE(MenuManager::Instance()->NewsCanvas->ActiveSelf());
    const std::string read = platform::Preferences::GetString("rnab", "");
    // The read date is stored as text of 19 characters that must parse back as a date and time.
    EXPECT_EQ(read.size(), 19u) << read;
    EXPECT_TRUE(ConvertUtils::TryParseStoredDateTime(read).has_value()) << read;
    // Waiting for one or more requests, not exactly one, leaves it to the next check to reject a
    // second report.
    ASSERT_TRUE(RunUntil([&] { return backend.Count("PostNews.php") >= 1; }, 10, 0.0f));
    EXPECT_EQ(backend.Count("PostNews.php"), 1);
    EXPECT_EQ(backend.Requests("PostNews.php")[0].Field("news"), std::to_string(PropertiesManager::LastNewsDateHour()));
}

using IndicatorDotsTest = EngineTest;

TEST_F(IndicatorDotsTest, RowIsCentredForOddAndEvenCounts) {
    struct Case {
        // A dot's x is its index minus half of the count less one, times the offset. Four dots
        // with offset 30 give (0 - 1.5) * 30 = -45, then -15, 15 and 45; three give -30, 0 and 30.
        int count;
        std::vector<float> xs;
    } cases[] = {{3, {-30, 0, 30}}, {4, {-45, -15, 15, 45}}, {1, {0}}};
    for (const Case& c : cases) {
        engine::SceneObject& row = engine::SceneObject::Create("Dots");
        auto& dots = row.AddComponent<IndicatorDotsuUI>();
        dots.DotsCount = c.count;
        dots.DotsOffset = 30;
        for (int i = 0; i < c.count; ++i) dots.fullDots.emplace_back(&engine::SceneObject::Create("Dot"));
        dots.SetPosition();
        for (int i = 0; i < c.count; ++i) {
            EXPECT_FLOAT_EQ(dots.fullDots[i]->GetTransform().LocalPosition().x, c.xs[i]);
            EXPECT_FLOAT_EQ(dots.fullDots[i]->GetTransform().LocalPosition().y, 80);
        }
    }
}

} // namespace
} // namespace zv::test
