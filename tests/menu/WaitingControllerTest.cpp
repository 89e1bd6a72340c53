/*
 * Loads the menu scene and checks that the waiting spinner comes on only after its delay and that
 * ending the wait cancels or hides it.
 */
#include "menu/WaitingController.h"

#include "../support/EngineTest.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"

namespace zv::test {
namespace {

class WaitingControllerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::LoadScene("Scene000_DynaUI");
        RunFrames(1);
        waiting = WaitingController::Instance();
        ASSERT_NE(waiting, nullptr);
        ASSERT_NE(waiting->waitingSprite.Get(), nullptr);
        // Starts from a hidden spinner, whatever state the scene left it in.
        waiting->waitingSprite->SetActive(false);
    }
    bool Shown() const { return waiting->waitingSprite->ActiveSelf(); }
    WaitingController* waiting = nullptr;
};

TEST_F(WaitingControllerTest, SpinnerShowsOnlyForAWaitLongerThanOneAndAHalfSeconds) {
    waiting->ActivateWaiting();
    RunFor(1.0);
    waiting->DeactivateWaiting();
    // Runs to 3.0 s after the activation, so a switch-on still pending from the ended wait would
    // show.
    RunFor(2.0);
    EXPECT_FALSE(Shown());

    waiting->ActivateWaiting();
    RunFor(1.4);
    EXPECT_FALSE(Shown());
    RunFor(0.2);
    EXPECT_TRUE(Shown());
    waiting->DeactivateWaiting();
    EXPECT_FALSE(Shown());
}

} // namespace
} // namespace zv::test
