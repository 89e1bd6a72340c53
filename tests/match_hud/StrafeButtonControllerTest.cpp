#include "match_hud/StrafeButtonController.h"

#include "TestMapHudFixture.h"
#include "vehicles/TrackController.h"

namespace zv::test {
namespace {

class StrafeButtonControllerTest : public TestMapHudFixture {
protected:
    static StrafeButtonController& Button(const char* name) {
        return *engine::FindObject(name)->GetComponent<StrafeButtonController>();
    }
};

TEST_F(StrafeButtonControllerTest, FingerHeldOnAStrafeButtonSetsItsStrafeOnEveryPhysicsStep) {
    TrackController& model = *own->GetTrackController();
    const engine::Vector2 right = CentreOf(Button("StrafeRight"));
    Script({Touch(0, 0, "began", right), Touch("1-30", 0, "stationary", right), Touch(31, 0, "ended", right)});
    RunFrames(2);
    EXPECT_TRUE(Button("StrafeRight").CanDoAction);
    EXPECT_TRUE(model.RightStrafing);
    // Something else clears the flag; the held button sets it again on the next step.
    model.RightStrafing = false;
    RunFrames(2);  // at least one physics step
    EXPECT_TRUE(model.RightStrafing);
    EXPECT_FALSE(model.LeftStrafing);
    RunFrames(30);
    EXPECT_FALSE(Button("StrafeRight").CanDoAction);
    model.RightStrafing = false;
    RunFrames(3);
    EXPECT_FALSE(model.RightStrafing);

    // The left button, entered by a finger sliding onto it.
    const engine::Vector2 left = CentreOf(Button("StrafeLeft"));
    Script({Touch(0, 1, "began", left + engine::Vector2{0, 200}), Touch(1, 1, "moved", left),
            Touch("2-5", 1, "stationary", left)});
    RunFrames(3);
    EXPECT_TRUE(Button("StrafeLeft").CanDoAction);
    RunFrames(2);  // at least one physics step
    EXPECT_TRUE(model.LeftStrafing);
    EXPECT_FALSE(model.RightStrafing);
}

} // namespace
} // namespace zv::test
