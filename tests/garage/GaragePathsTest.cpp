/*
 * Builds a GaragePaths set in code and checks which path it switches on, from which end that path
 * plays and where the camera comes to rest. Setup puts the camera at a slot; NextTank and
 * PreviousTank then start one path from there, and frames have to run before the camera reaches
 * the neighbouring slot. Slots and paths count from 0, while selectedPathIndex reads one more than
 * the slot the camera stands at or heads for.
 */
#include "garage/GaragePaths.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineTest.h"
#include "engine/SceneObject.h"
#include "platform/CameraPathAnimator.h"

namespace zv::test {
namespace {

using Mode = platform::CameraPathAnimator::AnimationMode;

// A set of four paths between five slots 10 m apart, every path switched off as authored, and the
// camera they move.
class GaragePathsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& root = engine().CreateObject("Paths");
        set = &root.AddComponent<GaragePaths>();
        for (int i = 0; i < 4; ++i) {
            auto& obj = engine().CreateObject("path" + std::to_string(i));
            auto& path = obj.AddComponent<platform::CameraPathAnimator>();
            // Path i joins slot i to slot i + 1: path 2 runs from x = 20 to 30, and path 3 ends at
            // 40, the fifth slot, where no path starts.
            path.points = {{10.0f * i, 0, 0}, {10.0f * (i + 1), 0, 0}};
            obj.SetActive(false);
            set->paths.emplace_back(&path);
        }
        camera = &engine().CreateObject("Camera").GetTransform();
        set->SetCamera(camera);
    }
    platform::CameraPathAnimator& Path(int i) const { return *set->paths[static_cast<std::size_t>(i)].Get(); }
    bool Active(int i) const { return Path(i).GetGameObject().ActiveSelf(); }
    int Warnings() const { return log->CountSubstring("garage path set has no path"); }
    GaragePaths* set = nullptr;
    engine::Transform* camera = nullptr;
};

TEST_F(GaragePathsTest, SetupSwitchesOnTheSlotsPathAtItsStartOrTheLastAtItsEnd) {
    set->Setup(2);
    EXPECT_TRUE(Active(2));
    EXPECT_FLOAT_EQ(camera->Position().x, 20);
    EXPECT_EQ(set->selectedPathIndex, 3);
    // Slot 6 is past the set, so the last path serves from its far end.
    set->Setup(6);
    EXPECT_TRUE(Active(3));
    EXPECT_EQ(Path(3).animationMode, Mode::reverse);
    EXPECT_FLOAT_EQ(camera->Position().x, 40);
    EXPECT_EQ(Warnings(), 0);

    GaragePaths& empty = engine().CreateObject("Empty").AddComponent<GaragePaths>();
    empty.Setup(0);
    EXPECT_EQ(Warnings(), 1);
}

// A browse plays its path from the end it leaves, even one a camera move left half-way.
TEST_F(GaragePathsTest, BrowsingPlaysFromTheEndItLeavesAndSwitchesOffThePathItLeftBehind) {
    set->Setup(2);
    Path(1).Seek(0.5f);
    set->PreviousTank();
    EXPECT_TRUE(Path(1).IsPlaying());
    EXPECT_FLOAT_EQ(Path(1).Fraction(), 1);
    EXPECT_FALSE(Active(2));
    EXPECT_EQ(set->selectedPathIndex, 2);
    // 30 frames of 0.05 s make 1.5 s, enough for path 1 to bring the camera from x = 20 back to
    // 10.
    RunFrames(30, 0.05f);
    EXPECT_FLOAT_EQ(camera->Position().x, 10);

    Path(0).GetGameObject().SetActive(true);
    Path(1).Seek(0.5f);
    set->NextTank();
    EXPECT_FLOAT_EQ(Path(1).Fraction(), 0);
    EXPECT_FALSE(Active(0));
    RunFrames(30, 0.05f);
    EXPECT_FLOAT_EQ(camera->Position().x, 20);
}

TEST_F(GaragePathsTest, EndsOfTheSetAndAGonePathChangeNothingAndOnlyTheGonePathIsLogged) {
    set->Setup(0);
    set->PreviousTank();
    EXPECT_EQ(set->selectedPathIndex, 1);
    set->Setup(4);
    set->NextTank();
    EXPECT_EQ(set->selectedPathIndex, 5);
    EXPECT_FALSE(set->IsPlayOtherPath());
    EXPECT_EQ(Warnings(), 0);

    engine::Destroy(&Path(1).GetGameObject());
    RunFrames(1);
    set->Setup(1);
    set->NextTank();
    EXPECT_EQ(set->selectedPathIndex, 2);
    // Setup(1) and NextTank both need path 1 and log its absence. PreviousTank from slot 2 needs
    // it too, which makes the third message.
    EXPECT_EQ(log->CountSubstring("garage path set has no path 1"), 2);
    set->Setup(2);
    set->PreviousTank();
    EXPECT_EQ(set->selectedPathIndex, 3);
    EXPECT_EQ(Warnings(), 3);
}

} // namespace
} // namespace zv::test
