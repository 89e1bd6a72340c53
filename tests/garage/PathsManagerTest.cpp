/*
 * Follows camera requests through the real menu scene, from a garage button to PathsManager, the
 * GaragePaths set it holds and the camera. Opening a garage brings in its path set; SetPaths then
 * places the camera at a slot, the browse calls play single paths between slots, and the Switch
 * calls choose between the main menu, showroom and garage kinds. A browse takes several frames, so
 * FinishCameraMove has to come before a position is compared. The last test builds a manager of
 * its own without the scene.
 */
#include "garage/PathsManager.h"

#include <gtest/gtest.h>

#include "GarageSceneTest.h"
#include "content/GarageContent.h"
#include "content/SceneBuilding.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/presentation/Camera.h"

namespace zv::test {
namespace {

using Mode = platform::CameraPathAnimator::AnimationMode;
using PathsManagerTest = GarageSceneTest;

// The first faction garage is the first of the layout.
constexpr int kGood = 0;

void ExpectNear(engine::Vector3 a, engine::Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

// Each path is dereferenced unchecked, so the set must not contain a destroyed one. A result of 1
// after a browse also shows that the path before it has stopped.
int Playing(const GaragePaths& set) {
    int n = 0;
    for (auto& path : set.paths) n += path->IsPlaying() ? 1 : 0;
    return n;
}

TEST_F(PathsManagerTest, GarageSetPlacesTheCameraAtTheSlotAndAtTheLastInReverse) {
    garage->OnClickGood();
    GaragePaths* set = paths->tankSelectorPaths.Get();
    ASSERT_NE(set, nullptr);
    const int n = static_cast<int>(set->paths.size());
    ASSERT_EQ(n, 9);
    ExpectNear(CameraPosition(), content::SlotCameraPosition(kGood, 0));
    EXPECT_EQ(set->paths[0]->animationMode, Mode::once);

    // Nine paths join ten slots, so no path starts at slot 9. The camera gets there by standing at
    // the end of path 8, set to reverse.
    paths->SetPaths(n);
    ExpectNear(CameraPosition(), content::SlotCameraPosition(kGood, n));
    EXPECT_EQ(set->paths[static_cast<std::size_t>(n - 1)]->animationMode, Mode::reverse);
    EXPECT_EQ(set->selectedPathIndex, n + 1);
    // The camera looks at the garage's target on every path.
    EXPECT_EQ(set->paths[3]->orientationTarget.Get(), paths->tankSelectorQuads.Get());
}

TEST_F(PathsManagerTest, OpeningAnotherGarageReplacesThePathSetOfTheLastOne) {
    garage->OnClickGood();
    // A copy of the reference, because tankSelectorPaths itself moves on to the new set. The copy
    // turns empty once the old set is destroyed, which a raw pointer could not show.
    const engine::Ref<GaragePaths> good = paths->tankSelectorPaths;
    ASSERT_TRUE(good);
    garage->OnClickBad();
    RunFrames(1);
    EXPECT_FALSE(good);
    EXPECT_TRUE(paths->tankSelectorPaths);
}

TEST_F(PathsManagerTest, NextAndPreviousPlayOnePathEachToTheNeighbouringSlot) {
    garage->OnClickGood();
    GaragePaths& set = *paths->tankSelectorPaths.Get();
    paths->NextTank();
    EXPECT_EQ(Playing(set), 1);
    EXPECT_TRUE(set.paths[0]->IsPlaying());
    FinishCameraMove();
    ExpectNear(CameraPosition(), content::SlotCameraPosition(kGood, 1));
    paths->NextTank();
    EXPECT_FALSE(set.paths[0]->GetGameObject().ActiveSelf());
    FinishCameraMove();
    ExpectNear(CameraPosition(), content::SlotCameraPosition(kGood, 2));
    // Going back from slot 2 to slot 1 uses the path between them, path 1, in reverse.
    paths->PreviousTank();
    EXPECT_EQ(Playing(set), 1);
    EXPECT_TRUE(set.paths[1]->IsPlaying());
    EXPECT_EQ(set.paths[1]->animationMode, Mode::reverse);
    FinishCameraMove();
    ExpectNear(CameraPosition(), content::SlotCameraPosition(kGood, 1));
    // At slot 0 there is nothing before.
    paths->PreviousTank();
    FinishCameraMove();
    paths->PreviousTank();
    EXPECT_EQ(Playing(set), 0);
    EXPECT_EQ(set.selectedPathIndex, 1);
}

TEST_F(PathsManagerTest, SetWithFewerPathsThanSlotsStopsAtTheLastPathPresent) {
    // Registered before the garage is opened, since opening it loads the set by this name. Its two
    // paths reach from slot 0 to slot 2.
    engine::Resources::Register("Path/Short_path", [](engine::SceneObject& root) {
        auto& set = root.AddComponent<GaragePaths>();
        for (int i = 0; i < 2; ++i) {
            auto& obj = content::Child(root, "path");
            auto& path = obj.AddComponent<platform::CameraPathAnimator>();
            path.points = {content::SlotCameraPosition(kGood, i), content::SlotCameraPosition(kGood, i + 1)};
            obj.SetActive(false);
            set.paths.emplace_back(&path);
        }
    });
    Garage* good = GarageOf(GarageEnum::Good);
    // The surrounding spaces must be trimmed before the name becomes part of the resource path, or
    // the set would not be found.
    good->SelectorPathName = "  Short_path ";
    garage->OnClickGood();
    EXPECT_EQ(paths->GetCurrentSelectorName(), "Short_path");
    // The first two steps play paths 0 and 1. The steps to slots 3 and 4 have no path, so each
    // logs one message while the vehicle selection still advances and the camera stays at slot 2.
    for (int s = 1; s <= 4; ++s) {
        garage->NextTank();
        FinishCameraMove();
    }
    EXPECT_EQ(garage->GetSelectedTankIndex(), 4);
    EXPECT_EQ(log->CountSubstring("garage path set of Good has no path from slot"), 2);
    ExpectNear(CameraPosition(), content::SlotCameraPosition(kGood, 2));
    // Far past the paths, the camera is put at the end of the last one.
    paths->SetPaths(7);
    ExpectNear(CameraPosition(), content::SlotCameraPosition(kGood, 2));
}

TEST_F(PathsManagerTest, BasicPathSetsTheDefaultFieldOfViewAndEverySwitchLeavesOneKind) {
    garage->OnClickGood();
    // A value away from the default, so that the check fails if the switch leaves the field of
    // view alone.
    paths->mainCamera->GetGameObject().GetComponent<engine::Camera>()->fieldOfView = 70;
    paths->SwitchToBasicPath();
    EXPECT_FLOAT_EQ(menu->Camera3D->fieldOfView, 43.3639f);
    EXPECT_EQ(ActiveKinds(), "M");
    paths->SwitchToShowRoomPath();
    EXPECT_EQ(ActiveKinds(), "S");
    paths->SwitchToGaragePath();
    EXPECT_EQ(ActiveKinds(), "G");
    // Selecting a slot belongs to the garage kind too, so no other kind may come on with it.
    paths->SwitchToSelectedPath(2);
    EXPECT_EQ(ActiveKinds(), "G");
    paths->DeactivateAllPath();
    EXPECT_EQ(paths->GetActivePath(), PathEnum::none);
}

TEST_F(PathsManagerTest, UnloadableGarageSetLeavesNoSetAndNeverReportsTheGarageView) {
    Garage* good = GarageOf(GarageEnum::Good);
    good->SelectorPathName = "Nowhere";
    garage->OnClickGood();
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "CreateGameObjectByPath cannot load Path/Nowhere"));
    EXPECT_EQ(paths->tankSelectorPaths.Get(), nullptr);
    // With no set to switch on, the manager must not claim that the garage view is active.
    paths->SwitchToSelectedPath(0);
    EXPECT_NE(paths->GetActivePath(), PathEnum::TankSelectorInfo);
    // The vehicles still browse without a camera move.
    garage->NextTank();
    EXPECT_EQ(garage->GetSelectedTankIndex(), 1);
}

class BarePathsTest : public EngineTest {};

TEST_F(BarePathsTest, MissingPathsAreLoggedWhileTheOthersStillSwitch) {
    auto& root = engine().CreateObject("Paths");
    auto& manager = root.AddComponent<PathsManager>();
    auto& mainObj = engine().CreateObject("Main");
    // Only the main menu path is assigned. The two empty references are logged by kind, and
    // neither may keep the switch from reaching the path that exists.
    manager.mainMenuPath = &mainObj.AddComponent<platform::CameraPathAnimator>();
    mainObj.SetActive(false);
    manager.SwitchToBasicPath();
    EXPECT_TRUE(log->Contains("Garage path is null"));
    EXPECT_TRUE(log->Contains("ShowRoom path is null"));
    EXPECT_FALSE(log->Contains("MainMenu path is null"));
    EXPECT_TRUE(mainObj.ActiveSelf());
    EXPECT_EQ(manager.GetActivePath(), PathEnum::MainMenu);
}

} // namespace
} // namespace zv::test
