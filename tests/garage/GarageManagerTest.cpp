/*
 * Opens garages, browses their slots and switches between garage, main menu and showroom, checking
 * after each action which models exist, which paths are active and what the panels show. Three
 * pieces of state run through the tests: the selected vehicle's id kept by PropertiesManager, the
 * manager's selected garage, and the models alive in each garage. Alive and Range compare slot
 * indexes that have a model with those expected, and ActiveKinds gives a letter for the active
 * view: G, M or S. Browsing is refused while the camera moves, so successive steps are separated
 * by FinishCameraMove. Some tests add garages of their own to the manager's list to reach cases
 * the scene does not offer.
 */
#include "garage/GarageManager.h"

#include <gtest/gtest.h>

#include "GarageSceneTest.h"
#include "content/GarageContent.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/presentation/Camera.h"
#include "garage/CameraPathRotator.h"
#include "garage/TankUpgrades.h"
#include "menu/MenuManager.h"
#include "menu/PanelSelectorInfouUI.h"
#include "menu/TankViewerControlleruUI.h"
#include "menu/TopPanelController.h"
#include "profile/PropertiesManager.h"
#include "vehicles/TankManager.h"

namespace zv::test {
namespace {

using GarageManagerTest = GarageSceneTest;

// The faction garage of the first line holds 10101 ... 10110 in tier order, slot i = 10101 + i.
constexpr int kFirstOfGood = 10101;

// The window is cut at both ends of the ten slots: slot 0 gives 0 ... 3, slot 4 gives the full 2
// ... 7, and slot 9 gives 7 ... 9.
TEST_F(GarageManagerTest, LiveWindowIsTwoSlotsBeforeAndThreeAfterTheSelectedOne) {
    struct Case {
        int tankId, from, to;
    } cases[] = {{kFirstOfGood, 0, 3}, {kFirstOfGood + 4, 2, 7}, {kFirstOfGood + 9, 7, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tankId);
        garage->SetGarageByTankId(c.tankId);
        Garage* good = garage->selectedGarage.Get();
        ASSERT_NE(good, nullptr);
        EXPECT_EQ(good->garageId, GarageEnum::Good);
        EXPECT_EQ(garage->GetSelectedTankId(), c.tankId);
        EXPECT_EQ(Alive(*good), Range(c.from, c.to));
        // Opening a garage also removes the model from the main menu's stand.
        EXPECT_EQ(garage->mainTank.Get(), nullptr);
        if (c.from == 0) {
            // Nothing before the first slot: no step back, no previous vehicle, no error.
            good->PreviousTank();
            EXPECT_EQ(good->GetSelectedTankIndex(), 0);
            EXPECT_EQ(Alive(*good), Range(0, 3));
            // An id of 0 means there is no previous vehicle. At the first slot this is a normal
            // answer and is not logged, unlike a slot that lacks its marker.
            EXPECT_EQ(good->GetPreviousTankId(), 0);
            EXPECT_EQ(log->CountSubstring("GetPreviousTankId"), 0);
        }
    }
}

TEST_F(GarageManagerTest, BrowsingEndToEndMovesTheWindowOneModelAtATime) {
    garage->SetGarageByTankId(kFirstOfGood);
    Garage& good = *garage->selectedGarage.Get();
    const int n = good.SlotCount();
    // The expected window for slot s, computed independently of the garage. std::max and std::min
    // cut it at the first and last slot.
    auto window = [n](int s) { return Range(std::max(0, s - 2), std::min(n - 1, s + 3)); };
    // Takes one browsing step and compares the slots alive before and after. A step may build one
    // model and destroy one, but near the ends it does less: from slot 0 to 1 only slot 4 is
    // added, and from 7 to 8 of ten only slot 5 goes.
    auto step = [&](bool next, int expected) {
        const std::set<int> before = Alive(good);
        if (next) garage->NextTank();
        else garage->PreviousTank();
        const std::set<int> after = Alive(good);
        int made = 0, gone = 0;
        for (int i : after) made += before.count(i) ? 0 : 1;
        for (int i : before) gone += after.count(i) ? 0 : 1;
        EXPECT_LE(made, 1);
        EXPECT_LE(gone, 1);
        EXPECT_EQ(good.selectedTank, expected);
        EXPECT_EQ(after, window(expected));
        EXPECT_EQ(ShownName(), NameOf(kFirstOfGood + expected));
        // Without this the next step would arrive during the camera move and be dropped.
        FinishCameraMove();
    };
    for (int s = 1; s < n; ++s) {
        SCOPED_TRACE(s);
        step(true, s);
    }
    // Past the last slot nothing moves, but the panel is told again.
    PanelSelectorInfouUI::Instance()->tankNameLabel->SetText("");
    // Here the expected slot equals the current one, so the window stays as it is while the name
    // label must be filled again.
    step(true, n - 1);
    for (int s = n - 2; s >= 0; --s) {
        SCOPED_TRACE(s);
        step(false, s);
    }
    EXPECT_EQ(garage->GetPreviousTankId(), 0);
}

// A request made during a move is not kept for later. The two calls leave slot 1 selected, and
// after the move a single step leads to slot 2.
TEST_F(GarageManagerTest, BrowseRequestDuringACameraMoveIsDropped) {
    garage->SetGarageByTankId(kFirstOfGood);
    garage->NextTank();
    // The test depends on the camera still travelling at this point, so that is checked first.
    ASSERT_TRUE(paths->IsPlayOtherPath());
    garage->NextTank();
    garage->PreviousTank();
    EXPECT_EQ(garage->GetSelectedTankIndex(), 1);
    FinishCameraMove();
    garage->NextTank();
    EXPECT_EQ(garage->GetSelectedTankIndex(), 2);
}

TEST_F(GarageManagerTest, OneSlotGarageIgnoresBrowsingAndIsBothFirstAndLast) {
    // The garage names its path set in SelectorPathName, and a resource of that name has to exist
    // before the garage can be opened.
    engine::Resources::Register("Path/Solo_path", [](engine::SceneObject& root) { root.AddComponent<GaragePaths>(); });
    auto& soloObj = engine().CreateObject("Garage_Solo");
    auto& slot = engine().CreateObject("010201_Spydrone-icon");
    slot.AddComponent<TankId>().tankId = 10201;
    auto& solo = soloObj.AddComponent<Garage>();
    // No garage of the scene uses this id, so the button can only find the one added here.
    solo.garageId = GarageEnum::UsWW2;
    solo.SelectorPathName = "Solo_path";
    solo.tankInGarage.emplace_back(&slot);
    garage->garages.emplace_back(&solo);

    garage->OnClickUsWW2Garage();
    ASSERT_EQ(garage->selectedGarage.Get(), &solo);
    // With a single slot, index 0 is the first and the last at once.
    EXPECT_TRUE(garage->IsFirstTankInSelectedGarage());
    EXPECT_TRUE(garage->IsLastTankInSelectedGarage());
    PanelSelectorInfouUI::Instance()->tankNameLabel->SetText("");
    garage->NextTank();
    garage->PreviousTank();
    EXPECT_EQ(solo.selectedTank, 0);
    // Unlike at the end of a longer garage, the panel is not told again.
    EXPECT_EQ(ShownName(), "");
    EXPECT_EQ(Alive(solo), Range(0, 0));
}

TEST_F(GarageManagerTest, VehicleInTwoGaragesOpensTheLaterOneAndPreviousIdFollowsSlotOrder) {
    auto& laterObj = engine().CreateObject("Garage_Later");
    auto& later = laterObj.AddComponent<Garage>();
    later.garageId = GarageEnum::UsWW2;
    later.SelectorPathName = "Garage_Good_path";
    // The order matters: the shared vehicle sits in slot 1 here, behind 10205, while in the first
    // faction garage it sits in slot 3 behind 10103.
    for (int id : {10205, kFirstOfGood + 3}) {
        auto& slot = engine().CreateObject("slot-icon");
        slot.AddComponent<TankId>().tankId = id;
        later.tankInGarage.emplace_back(&slot);
    }
    garage->garages.emplace_back(&later);

    garage->SetGarageByTankId(kFirstOfGood + 3);
    // Both garages hold the vehicle, and the one further back in the list is opened.
    EXPECT_EQ(garage->selectedGarage.Get(), &later);
    EXPECT_EQ(garage->GetSelectedTankIndex(), 1);
    // The previous id comes from the neighbouring slot of the chosen garage; subtracting one from
    // the vehicle's id would give 10103.
    EXPECT_EQ(garage->GetPreviousTankId(), 10205);
    // The first faction garage is untouched: only the chosen garage builds its window.
    EXPECT_TRUE(Alive(*GarageOf(GarageEnum::Good)).empty());
}

TEST_F(GarageManagerTest, GarageOfTheSelectedVehicleOrAGivenOneOpensAtItsSlot) {
    // SetGarageById takes no argument and works from this stored id, whereas SetGarageByTankId is
    // given the vehicle directly.
    PropertiesManager::SelectedTankId(10304);
    garage->SetGarageById();
    EXPECT_EQ(garage->selectedGarage->garageId, GarageEnum::Bad);
    EXPECT_EQ(garage->GetSelectedTankId(), 10304);
    EXPECT_FALSE(garage->tankInMenu->ActiveSelf());
    EXPECT_TRUE(menu->IsPanelShowNow("VehicleSelectorInfouUI"));
    EXPECT_EQ(ActiveKinds(), "G");
    // The path index is one higher than the slot: vehicle 10304 is in slot 3 and uses path 4, and
    // 10402 in slot 1 uses path 2.
    EXPECT_EQ(paths->tankSelectorPaths->selectedPathIndex, 4);

    garage->SetGarageByTankId(10402);
    EXPECT_EQ(garage->selectedGarage->garageId, GarageEnum::Raider);
    EXPECT_EQ(garage->GetSelectedTankIndex(), 1);
    EXPECT_EQ(paths->tankSelectorPaths->selectedPathIndex, 2);

    // A vehicle no garage holds changes nothing.
    Garage* before = garage->selectedGarage.Get();
    // An unknown id must leave both the garage and its slot as they were, so the earlier vehicle
    // is still the selected one.
    garage->SetGarageByTankId(99999);
    EXPECT_EQ(garage->selectedGarage.Get(), before);
    EXPECT_EQ(garage->GetSelectedTankId(), 10402);
}

TEST_F(GarageManagerTest, EveryGarageButtonOpensItsGarageOrChangesNothingWithOneLine) {
    using Click = void (*)(GarageManager&);
    // Lambdas without captures convert to plain function pointers, which lets the table hold a
    // different button call in each row.
    struct Case {
        Click click;
        GarageEnum id;
    } cases[] = {{[](GarageManager& g) { g.OnClickGood(); }, GarageEnum::Good},
                 {[](GarageManager& g) { g.OnClickBad(); }, GarageEnum::Bad},
                 {[](GarageManager& g) { g.OnClickNeutral(); }, GarageEnum::Neutral},
                 {[](GarageManager& g) { g.OnClickRaider(); }, GarageEnum::Raider},
                 {[](GarageManager& g) { g.OnClickMerc(); }, GarageEnum::Merc},
                 {[](GarageManager& g) { g.OnClickAceGarage(); }, GarageEnum::ACETanks},
                 {[](GarageManager& g) { g.OnClickDeutchWW2Garage(); }, GarageEnum::DeutchWW2},
                 {[](GarageManager& g) { g.OnClickCCCPWW2Garage(); }, GarageEnum::RussiaWW2},
                 {[](GarageManager& g) { g.OnClickUsWW2Garage(); }, GarageEnum::UsWW2},
                 {[](GarageManager& g) { g.OnClickDeutchWW2EXPGarage(); }, GarageEnum::DeutchWW2EXP},
                 {[](GarageManager& g) { g.OnClickDeutchWW2TDGarage(); }, GarageEnum::DeutchWW2TD},
                 {[](GarageManager& g) { g.OnClickNatoCWGarage(); }, GarageEnum::NatoModern},
                 {[](GarageManager& g) { g.OnClickRussiaCWGarage(); }, GarageEnum::RussiaModern},
                 {[](GarageManager& g) { g.OnClickDeutchCWGarage(); }, GarageEnum::DeutchModern},
                 {[](GarageManager& g) { g.OnClickBritainWW2Garage(); }, GarageEnum::BritainWW2},
                 {[](GarageManager& g) { g.OnClickBritainEXPWW2Garage(); }, GarageEnum::BritainWW2EXP},
                 {[](GarageManager& g) { g.OnClickUsWW2EXPGarage(); }, GarageEnum::UsWW2EXP},
                 {[](GarageManager& g) { g.OnClickUsWW2TDGarage(); }, GarageEnum::UsWW2TD},
                 {[](GarageManager& g) { g.OnClickRussiaWW2TDGarage(); }, GarageEnum::RussiaWW2TD},
                 {[](GarageManager& g) { g.OnClickCCCPWW2EXPGarage(); }, GarageEnum::RussiaWW2EXP}};
    for (const Case& c : cases) {
        const std::string name = GarageEnumName(c.id);
        SCOPED_TRACE(name);
        // Null when the scene has no garage with this id. That decides which of the two outcomes
        // the click must have.
        Garage* held = GarageOf(c.id);
        // Garage and view are noted before the click, both to prove that a refused click changes
        // nothing and to look at the garage left behind by a successful one.
        Garage* before = garage->selectedGarage.Get();
        const std::string kinds = ActiveKinds();
        c.click(*garage);
        if (!held) {
            // Each id has its own name in the message, so a count of one shows that this click
            // logged it once.
            EXPECT_EQ(log->Count("garage " + name + " is not in the scene"), 1);
            EXPECT_EQ(garage->selectedGarage.Get(), before);
            EXPECT_EQ(ActiveKinds(), kinds);
            continue;
        }
        EXPECT_EQ(garage->selectedGarage.Get(), held);
        EXPECT_FALSE(garage->tankInMenu->ActiveSelf());
        EXPECT_EQ(ActiveKinds(), "G");
        // The camera paths must belong to the garage just opened, not to the one shown before.
        EXPECT_EQ(paths->GetCurrentSelectorName(), held->SelectorPathName);
        EXPECT_EQ(ShownName(), NameOf(held->GetTankId()));
        EXPECT_FALSE(Alive(*held).empty());
        // The garage left behind keeps no model.
        if (before && before != held) {
            EXPECT_TRUE(Alive(*before).empty());
        }
    }
    // The game's own garages: the five faction lines and the aces, every catalogue vehicle but the test one.
    std::set<int> held;
    // A set counts a vehicle once even if several garages hold it. Its size can therefore be
    // compared with the catalogue, less the test vehicle 99999.
    for (auto& ref : garage->garages)
        for (int i = 0; i < ref->SlotCount(); ++i) held.insert(ref->MarkerAt(i)->tankId);
    EXPECT_EQ(held.size(), TankManager::Instance().tankDict.size() - 1);
    EXPECT_FALSE(held.count(99999));
    EXPECT_EQ(GarageOf(GarageEnum::ACETanks)->SlotCount(), 6);
}

// The garage is found but has no slot to select, so it is refused before the view changes: one
// line is logged, the selection stays, and the main menu's object remains active.
TEST_F(GarageManagerTest, EmptyGarageButtonChangesNothing) {
    auto& empty = engine().CreateObject("Garage_Empty").AddComponent<Garage>();
    empty.garageId = GarageEnum::BritainWW2;
    garage->garages.emplace_back(&empty);
    garage->OnClickBritainWW2Garage();
    EXPECT_EQ(log->Count("garage BritainWW2 has no vehicles"), 1);
    EXPECT_NE(garage->selectedGarage.Get(), &empty);
    EXPECT_TRUE(garage->tankInMenu->ActiveSelf());
}

TEST_F(GarageManagerTest, MainMenuPlacementPutsTheModelOnItsStandWithTheVehiclesCamera) {
    // Each row gives the camera's field of view, the height of the point it looks at and the
    // height of the menu path. For the last vehicle all three fall back to the manager's
    // constants.
    struct Case {
        int tankId;
        float fov, target, path;
    } cases[] = {{10110, 50.0f, 32.5f, 34.0f},
                 // The marker's own default field of view is not the manager's.
                 {10104, 43.36f, 31.75f, 33.0f},
                 // No garage holds the test vehicle: the defaults.
                 {99999, GarageManager::DEFAULT_FOV, GarageManager::DEFAULT_CMM, GarageManager::DEFAULT_MMP}};
    // A garage is opened first so that models exist; the last check in the loop then shows that
    // the main menu removes them.
    garage->SetGarageByTankId(kFirstOfGood);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tankId);
        PropertiesManager::SelectedTankId(c.tankId);
        const int refreshes = menu->RefreshCount;
        garage->SelectTankInMainMenu();
        engine::SceneObject* model = garage->mainTank.Get();
        ASSERT_NE(model, nullptr);
        // rfind with position 0 only matches at the start, so this asks whether the name begins
        // with the icon's prefab name and allows an ending after it.
        EXPECT_EQ(model->Name().rfind(TankManager::Instance().ResolvePrefabNameById(c.tankId) + "-icon", 0), 0u);
        EXPECT_EQ(model->GetTransform().Position(), garage->transformMainTank->Position());
        EXPECT_GT(menu->RefreshCount, refreshes);
        EXPECT_EQ(ActiveKinds(), "M");
        EXPECT_FLOAT_EQ(menu->Camera3D->fieldOfView, c.fov);
        EXPECT_FLOAT_EQ(paths->mainTankQuads->Position().y, c.target);
        EXPECT_FLOAT_EQ(paths->mainMenuPath->GetTransform().Position().y, c.path);
        EXPECT_TRUE(Alive(*GarageOf(GarageEnum::Good)).empty());
    }
    // The lookup itself answers 0 for a vehicle no garage holds. The default seen in the last row
    // above is put in by the placement.
    EXPECT_EQ(garage->GetFieldOfView(99999), 0.0f);
}

// A garage holding the vehicle with no field of view of its own gives none of the camera values.
TEST_F(GarageManagerTest, CameraValuesComeFromTheFirstGarageWithAFieldOfViewForTheVehicle) {
    // The values 1, 2 and 3 differ from the expected ones, so taking even one of them from this
    // marker would fail a check.
    auto& slot = engine().CreateObject("slot-icon");
    TankId& marker = slot.AddComponent<TankId>();
    marker.tankId = 10110;
    marker.fieldOfView = 0;
    marker.CameraPointInMainMenuY = 1;
    marker.MainMenuPathY = 2;
    marker.ShowRoomCenterPointForCameraPathY = 3;
    auto& earlier = engine().CreateObject("Garage_Earlier").AddComponent<Garage>();
    earlier.garageId = GarageEnum::UsWW2;
    earlier.tankInGarage.emplace_back(&slot);
    // Placed at the front so that it is met first. Camera values come from the first garage that
    // has a field of view for the vehicle, while opening by vehicle prefers the later garage.
    garage->garages.insert(garage->garages.begin(), engine::Ref<Garage>(&earlier));
    EXPECT_FLOAT_EQ(garage->GetFieldOfView(10110), 50.0f);
    EXPECT_FLOAT_EQ(garage->GetCameraInMainMenuY(10110), 32.5f);
    EXPECT_FLOAT_EQ(garage->GetMainMenuPathY(10110), 34.0f);
    EXPECT_FLOAT_EQ(garage->GetShowRoomQuad(10110), 32.8f);
}

// The panels around the 3D garage follow its view switches: opening a garage takes the stand's tap
// area away, the garage view shows the arrows its slot allows, the showroom sets the viewer up for
// the selected vehicle, and the main menu ends the viewer's celebration.
TEST_F(GarageManagerTest, ViewSwitchesUpdateTheStandTapAreaTheArrowsAndTheShowroomViewer) {
    TopPanelController* top = TopPanelController::Instance();
    PanelSelectorInfouUI* panel = PanelSelectorInfouUI::Instance();
    TankViewerControlleruUI* viewer = TankViewerControlleruUI::Instance();
    ASSERT_TRUE(top && top->mainMenuTankCollider && panel && panel->arrowsL && panel->arrowsR);
    ASSERT_TRUE(viewer && viewer->tankName && viewer->fireworks);
    // Switched on first, so finding it off afterwards can only be the result of opening the
    // garage.
    top->mainMenuTankCollider->SetActive(true);
    garage->OnClickGood();
    EXPECT_FALSE(top->mainMenuTankCollider->ActiveSelf());

    // Slot 2 of 10: both arrows.
    PropertiesManager::SelectedTankId(10203);
    garage->SetGarageBySelectedTank();
    panel->arrowsL->SetActive(false);
    panel->arrowsR->SetActive(false);
    // Both arrows were just switched off, so the switch to the garage view itself must bring them
    // back.
    garage->SwitchToGarage();
    EXPECT_TRUE(panel->arrowsL->ActiveSelf());
    EXPECT_TRUE(panel->arrowsR->ActiveSelf());

    viewer->tankName->SetText("");
    // The viewer takes its name from the selected vehicle 10203, without being told which one to
    // show.
    garage->ShowRoomTankInMainMenu();
    EXPECT_EQ(viewer->tankName->GetText(), NameOf(10203));

    // The celebration has to be running before the switch, or its end could not be observed.
    viewer->PlayAplaus();
    ASSERT_TRUE(viewer->fireworks->ActiveSelf());
    // Leaving for the main menu must both clear the flag and hide the fireworks object.
    garage->SelectTankInMainMenu();
    EXPECT_FALSE(viewer->isPlayFireworks);
    EXPECT_FALSE(viewer->fireworks->ActiveSelf());
}

TEST_F(GarageManagerTest, ShowroomPlacementStartsTheOrbitOnTheSelectedVehiclesHeight) {
    PropertiesManager::SelectedTankId(10110);
    garage->SelectTankInMainMenu();
    CameraPathRotator* rotator = garage->showRoomRotator.Get();
    ASSERT_NE(rotator, nullptr);
    rotator->StopRotate();
    // Another vehicle is shown; the target height stays the selected one's.
    garage->SelectTankInShowRoom(TankManager::Instance().ResolveTankIconResourcePathById(10102));
    engine::SceneObject* model = garage->showRoomTank.Get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetTransform().Position(), garage->transformShowRoomTank->Position());
    // The orbit's time is 0 right after the placement, although StopRotate was called just before
    // it.
    EXPECT_EQ(rotator->time, 0.0f);
    EXPECT_EQ(garage->mainTank.Get(), nullptr);
    EXPECT_EQ(ActiveKinds(), "S");
    // 32.8 belongs to the selected vehicle 10110, while the model on show is 10102.
    EXPECT_FLOAT_EQ(paths->showRoomQuads->Position().y, 32.8f);

    // This vehicle has no showroom height of its own, so the target returns to the default and
    // does not keep the 32.8 set before.
    PropertiesManager::SelectedTankId(10104);
    garage->ShowRoomTankInMainMenu();
    EXPECT_FLOAT_EQ(paths->showRoomQuads->Position().y, GarageManager::DEFAULT_SRP);
    EXPECT_EQ(ActiveKinds(), "S");
}

// The delayed camera values land a tenth of a second later, for the vehicle selected by then.
TEST_F(GarageManagerTest, DelayedCameraValuesApplyTheSelectedVehiclesAfterATenthOfASecond) {
    PropertiesManager::SelectedTankId(10104);
    garage->SelectTankInMainMenu();
    garage->StartRoutine(garage->PostSetFOV());
    garage->StartRoutine(garage->PostSetShowRoomSRP());
    // The selection changes while both routines are waiting. They must read the id when the wait
    // ends; reading it at the start would apply the values of 10104.
    PropertiesManager::SelectedTankId(10110);
    // Halfway through the wait the old values must still stand. The next 0.1 seconds bring the
    // total to 0.15, past the delay.
    RunFor(0.05);
    EXPECT_FLOAT_EQ(menu->Camera3D->fieldOfView, 43.36f);
    EXPECT_FLOAT_EQ(paths->showRoomQuads->Position().y, GarageManager::DEFAULT_SRP);
    RunFor(0.1);
    EXPECT_FLOAT_EQ(menu->Camera3D->fieldOfView, 50.0f);
    EXPECT_FLOAT_EQ(paths->mainTankQuads->Position().y, 32.5f);
    EXPECT_FLOAT_EQ(paths->mainMenuPath->GetTransform().Position().y, 34.0f);
    EXPECT_FLOAT_EQ(paths->showRoomQuads->Position().y, 32.8f);
}

// Only the camera's path set is changed; no garage becomes selected. For an id without a garage in
// the scene the current selector name is cleared, so the paths of the garage asked for earlier do
// not linger.
TEST_F(GarageManagerTest, SelectorByGarageNamesThatGaragesPathSetOrNone) {
    garage->SetSelectorByGarage(GarageEnum::Bad);
    EXPECT_EQ(paths->GetCurrentSelectorName(), GarageOf(GarageEnum::Bad)->SelectorPathName);
    EXPECT_EQ(garage->selectedGarage.Get(), nullptr);
    garage->SetSelectorByGarage(GarageEnum::NatoModern);
    EXPECT_EQ(paths->GetCurrentSelectorName(), "");
}

TEST_F(GarageManagerTest, GarageAnswersItsSlotsVehiclesAndOwnership) {
    Garage& good = *GarageOf(GarageEnum::Good);
    // Indexes just outside the ten slots, -1 and 10, answer 0 instead of reading past the list.
    struct Case {
        int index, tankId;
    } cases[] = {{0, kFirstOfGood}, {9, kFirstOfGood + 9}, {-1, 0}, {10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(good.GetTankIdByIndex(c.index), c.tankId);
    }
    garage->SetGarageByTankId(kFirstOfGood + 1);
    // TankPosition follows the selected slot, here slot 1, while GetPosition is the place of the
    // garage object itself.
    EXPECT_EQ(good.TankPosition(), good.tankInGarage[1]->GetTransform().Position());
    EXPECT_EQ(good.GetPosition(), good.GetTransform().Position());
    // Any stored purchase is removed first, so the test starts from a vehicle that is not owned.
    TankUpgrades::DeleteTankPurchase(kFirstOfGood + 1);
    EXPECT_FALSE(good.IsTankPurchased());
    TankUpgrades(kFirstOfGood + 1).PurchaseTestTank();
    EXPECT_TRUE(good.IsTankPurchased());

    // This fills every slot, not just the window around the selected one.
    good.ActivateAllTank();
    EXPECT_EQ(Alive(good), Range(0, good.SlotCount() - 1));
    // Asking again makes no second model of any slot.
    std::set<engine::SceneObject*> models;
    for (int i = 0; i < good.SlotCount(); ++i) models.insert(good.MarkerAt(i)->tank.Get());
    good.ActivateAllTank();
    // Comparing the objects themselves shows a replaced model, which a mere count of live slots
    // would miss.
    for (int i = 0; i < good.SlotCount(); ++i) EXPECT_EQ(models.count(good.MarkerAt(i)->tank.Get()), 1u);
    good.DeActivateAllTank();
    EXPECT_TRUE(Alive(good).empty());
    EXPECT_TRUE(log->Contains("destroy all tank in garage:" + good.GetGameObject().Name()));

    // A slot object without its marker has no vehicle to name.
    auto& odd = engine().CreateObject("Garage_Odd").AddComponent<Garage>();
    // Slot 0 has no TankId, so Setup has to pass over it to find the vehicle in slot 1. Asking for
    // the previous vehicle then meets the bare slot, answers 0 and logs one line.
    odd.tankInGarage.emplace_back(&engine().CreateObject("bare-icon"));
    auto& marked = engine().CreateObject("marked-icon");
    marked.AddComponent<TankId>().tankId = kFirstOfGood;
    odd.tankInGarage.emplace_back(&marked);
    odd.Setup(kFirstOfGood);
    EXPECT_EQ(odd.GetSelectedTankIndex(), 1);
    EXPECT_EQ(odd.GetPreviousTankId(), 0);
    EXPECT_EQ(log->CountSubstring("no vehicle in slot 0 GetPreviousTankId"), 1);
}

// Goes through garage, showroom, garage and main menu. At each stop exactly one kind of path may
// be active, and the models of the view just left must be gone.
TEST_F(GarageManagerTest, ViewSwitchesLeaveExactlyOneKindOfPathAndItsModels) {
    PropertiesManager::SelectedTankId(10203);
    garage->SetGarageBySelectedTank();
    EXPECT_EQ(ActiveKinds(), "G");
    EXPECT_EQ(garage->GetActivePath(), PathEnum::TankSelectorInfo);
    garage->SelectTankInShowRoom(TankManager::Instance().ResolveTankIconResourcePathById(10203));
    EXPECT_EQ(ActiveKinds(), "S");
    EXPECT_EQ(garage->GetActivePath(), PathEnum::ShowRoom);
    // The showroom destroys the garage's models but keeps the garage selected, which is what
    // allows the way back.
    EXPECT_TRUE(Alive(*garage->selectedGarage.Get()).empty());
    garage->SwitchToGarage();
    EXPECT_EQ(ActiveKinds(), "G");
    EXPECT_EQ(garage->showRoomTank.Get(), nullptr);
    // The window is rebuilt around slot 2, where 10203 sits: two before and three after gives 0
    // ... 5.
    EXPECT_EQ(Alive(*garage->selectedGarage.Get()), Range(0, 5));
    garage->SelectTankInMainMenu();
    EXPECT_EQ(ActiveKinds(), "M");
    EXPECT_EQ(garage->GetActivePath(), PathEnum::MainMenu);
    EXPECT_TRUE(Alive(*garage->selectedGarage.Get()).empty());
}

// The old model is removed before the new one is loaded. A failed load therefore leaves the stand
// empty, with an error in the log and the main menu still the active view.
TEST_F(GarageManagerTest, UnloadableModelStopsThePlacementAfterTheOldOneIsGone) {
    garage->SelectTankInMainMenu();
    // There must be an old model at this point, otherwise the empty stand at the end would prove
    // nothing.
    ASSERT_NE(garage->mainTank.Get(), nullptr);
    garage->SelectTankInMainMenu("UNITS/missing-icon");
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "CreateGameObjectByPath cannot load UNITS/missing-icon"));
    EXPECT_EQ(garage->mainTank.Get(), nullptr);
    EXPECT_EQ(ActiveKinds(), "M");
}

} // namespace
} // namespace zv::test
