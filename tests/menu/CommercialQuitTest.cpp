/*
 * Closes a promotion picture and checks the two ways it can go: inside the quit flow the
 * application quits shortly after, outside it the covered objects return and the picture goes
 * away.
 */
#include "menu/CommercialController.h"

#include "MenuSceneTest.h"
#include "engine/Application.h"
#include "menu/CommercialSettings.h"

namespace zv::test {
namespace {

// A promotion picture in the menu serves the quit flow: its close quits instead of going back.
class CommercialQuitTest : public MenuSceneTest {
protected:
    CommercialController& Controller(bool quits) {
        auto& commercial = engine::SceneObject::Create("QuitCommercial").AddComponent<CommercialController>();
        commercial.InQuitProces = quits;
        // The covered object starts hidden and the picture shown, so going back changes both and
        // quitting changes neither.
        covered = &engine::SceneObject::Create("Covered");
        covered->SetActive(false);
        commercial.ObjectsForHide = {covered};
        picture = &engine::SceneObject::Create("AdPicHV");
        picture->AddComponent<CommercialSettings>();
        commercial.actual_panel = picture;
        return commercial;
    }
    engine::SceneObject* covered = nullptr;
    engine::SceneObject* picture = nullptr;
};

TEST_F(CommercialQuitTest, CloseInTheQuitFlowQuitsTheApplication) {
    Controller(true).Hide();
    EXPECT_FALSE(covered->ActiveSelf());
    EXPECT_TRUE(picture->ActiveSelf());
    // The quit follows the close after a delay, so time has to run; the other test waits as long
    // to show that no quit comes.
    RunFor(0.6);
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(CommercialQuitTest, CloseOutsideTheQuitFlowGoesBack) {
    Controller(false).Hide();
    EXPECT_TRUE(covered->ActiveSelf());
    EXPECT_FALSE(picture->ActiveSelf());
    RunFor(0.6);
    EXPECT_FALSE(engine::Application::QuitRequested());
}

} // namespace
} // namespace zv::test
