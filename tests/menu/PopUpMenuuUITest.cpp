/*
 * Checks that the pop-up writes the version into its label on its first frame unless the main menu
 * scene is loaded, and that choosing an entry stores it, shows it and closes the list.
 */
#include "menu/PopUpMenuuUI.h"

#include "../support/EngineTest.h"
#include "core/AppConstant.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"

namespace zv::test {
namespace {

class PopUpMenuuUITest : public EngineTest {};

TEST_F(PopUpMenuuUITest, ShowsTheVersionOutsideTheMenuAndTakesTheChosenEntry) {
    engine::SceneObject& owner = engine::SceneObject::Create("PopUp");
    auto& popUp = owner.AddComponent<PopUpMenuuUI>();
    engine::SceneObject& list = engine::SceneObject::Create("List");
    // The list starts off, so that being on after OnClickPopUp is the click's doing.
    list.SetActive(false);
    popUp.Menu = &list;
    popUp.ActualText = &engine::SceneObject::Create("Label").AddComponent<engine::Text>();
    popUp.ActualText->SetText("scene text");
    RunFrames(1);
    EXPECT_EQ(popUp.ActualText->GetText(), "233");
    popUp.OnClickPopUp();
    EXPECT_TRUE(list.ActiveSelf());
    popUp.OnClickButton("Modern");
    EXPECT_EQ(popUp.value, "Modern");
    EXPECT_EQ(popUp.ActualText->GetText(), "Modern");
    EXPECT_FALSE(list.ActiveSelf());
}

TEST_F(PopUpMenuuUITest, KeepsItsSceneTextInTheMenu) {
    engine::SceneManager::LoadScene(AppConstant::SceneMainMenu());
    // The scene has to be current before the pop-up is created, since its start decides whether
    // the label is overwritten.
    RunFrames(1);
    auto& popUp = engine::SceneObject::Create("PopUp").AddComponent<PopUpMenuuUI>();
    popUp.ActualText = &engine::SceneObject::Create("Label").AddComponent<engine::Text>();
    popUp.ActualText->SetText("scene text");
    RunFrames(1);
    EXPECT_EQ(popUp.ActualText->GetText(), "scene text");
}

} // namespace
} // namespace zv::test
