/*
 * Checks the era selector in the menu scene, where the choice of era is disabled: showing the
 * panel sets ww2 and goes straight on to the menu. The panel's own buttons, its back button and
 * the quit prompt still work when used directly, and are tested that way. The fixture loads a
 * fresh menu scene and takes the selector and the menu from it, so neither pointer may be kept
 * past another load.
 */
#include "menu/EraSelectorController.h"

#include "../support/EngineTest.h"
#include "../support/WindowProbe.h"
#include "core/AppManager.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/RectTransform.h"
#include "menu/BottomPanelController.h"
#include "menu/LeftPanelController.h"
#include "menu/MenuManager.h"
#include "menu/RightPanelController.h"
#include "menu/TopPanelController.h"

namespace zv::test {
namespace {

class EraSelectorControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(1);
        era = EraSelectorController::Instance();
        ASSERT_NE(era, nullptr);
        menu = MenuManager::Instance();
        ASSERT_NE(menu, nullptr);
    }
    // A finger down and up on the middle of the named object's rectangle.
    void Tap(const std::string& path) {
        // The path may name a child through its parents, as in "panel/button". A failed ASSERT
        // leaves only this helper, and the calling test goes on.
        engine::SceneObject* target = engine::FindObject(path);
        ASSERT_NE(target, nullptr) << path;
        TapObject(*target);
    }
    EraSelectorController* era = nullptr;
    MenuManager* menu = nullptr;
};

TEST_F(EraSelectorControllerTest, DisabledChoiceOpensTheMenuInWW2WhateverTheEraWas) {
    // Starts from the other era, so ending in ww2 proves that the panel set it.
    AppManager::era(EnumEra::modernEra);
    era->ShowEraPanel();
    EXPECT_EQ(AppManager::era(), EnumEra::ww2);
    EXPECT_FALSE(era->ISShow());
    EXPECT_FALSE(era->GetGameObject().ActiveSelf());
    EXPECT_FALSE(era->BackgroundPicStartingUp->ActiveSelf());
    EXPECT_TRUE(menu->IsMenuSceneShown());
    EXPECT_TRUE(TopPanelController::Instance()->ShowNow);
    EXPECT_TRUE(BottomPanelController::Instance()->ShowNow);
    // With the choice off the back-to-era button never comes up.
    int backButtons = 0;
    for (engine::SceneObject* obj : engine::Engine::Current().Objects(true)) {
        if (obj->Name() != EraSelectorController::BTN_NAME) continue;
        ++backButtons;
        EXPECT_FALSE(obj->ActiveSelf());
    }
    // Makes sure the loop met the button at all; with none found, the check inside it would never
    // have run.
    EXPECT_EQ(backButtons, 1);
}

TEST_F(EraSelectorControllerTest, EraButtonsSetTheEraAndGiveWayToTheMenu) {
    const struct {
        const char* button;
        EnumEra era;
    } cases[] = {{"btnModern", EnumEra::modernEra}, {"btnWW2", EnumEra::ww2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Each button needs an untouched menu, since the first tap hides the panel. SetUp fetches
        // era and menu again, and the framework's own TearDown closes the last round.
        TearDown();
        SetUp();
        // Set to the opposite era first, otherwise a button that did nothing could pass.
        AppManager::era(c.era == EnumEra::ww2 ? EnumEra::modernEra : EnumEra::ww2);
        Tap(std::string(EraSelectorController::PANEL_NAME) + "/" + c.button);
        EXPECT_EQ(AppManager::era(), c.era);
        EXPECT_FALSE(era->GetGameObject().ActiveSelf());
        EXPECT_TRUE(menu->IsMenuSceneShown());
    }
}

// Once set up, hiding the era panel brings the back-to-era button, once.
TEST_F(EraSelectorControllerTest, HidingTheSetUpPanelShowsTheBackButton) {
    era->Setup();
    EXPECT_TRUE(EraSelectorController::IsReady());
    ASSERT_NE(era->btnBackEra.Get(), nullptr);
    EXPECT_FALSE(era->btnBackEra->ActiveSelf());
    EXPECT_EQ(era->eraAnimator.Get(), era->GetComponent<engine::Animator>());
    // The back button exists but stays hidden after Setup; hiding the panel is what brings it up.
    era->HidePanel();
    EXPECT_TRUE(era->btnBackEra->ActiveSelf());
    EXPECT_TRUE(era->btn_visible);
    EXPECT_EQ(era->eraAnimator->CurrentStateName(), "New State");
}

TEST_F(EraSelectorControllerTest, QuitPromptsYesQuitsHalfASecondLater) {
    // The menu's first frame puts the prompt away; it is brought up after that.
    RunFrames(1);
    menu->QuitPanel->SetActive(true);
    // Its "no" only closes it where the player chooses the era; here it stays.
    Tap("EraSelector_Canvas/QuitPanel/btnNo");
    EXPECT_TRUE(menu->QuitPanel->ActiveSelf());
    Tap("EraSelector_Canvas/QuitPanel/btnYes");
    // Still false right after the tap: the quit is delayed by half a second, and 0.6 seconds is
    // enough to pass it.
    EXPECT_FALSE(engine::Application::QuitRequested());
    RunFor(0.6);
    EXPECT_TRUE(engine::Application::QuitRequested());
}

} // namespace
} // namespace zv::test
