/*
 * Checks the menu panel that sets the player's vehicle beside one picked from icon strips, a strip
 * for each era. The fixture takes the panel and its first strip from the loaded scene. Tests then
 * open it by tap or direct call, move the selection by button, swipe or method, and compare texts,
 * icon models, flags and the icon camera with the indices kept in the strip. Several effects come
 * with a delay, so the tests step time in fixed frames and look on both sides of a limit.
 */
#include "menu/VehicleInfoDynauUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../garage/GarageSceneTest.h"
#include "core/AppManager.h"
#include "core/ObjectFactory.h"
#include "core/StringUtils.h"
#include "core/TextForms.h"
#include "engine/physics/LayerMask.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/ParticleSystem.h"
#include "garage/TankIconGroupuUI.h"
#include "garage/TankIconuUI.h"
#include "garage/TankIkonsManageruUI.h"
#include "garage/TankVR.h"
#include "menu/StatisticsController.h"
#include "menu/TierInfouUI.h"
#include "menu/TopPanelController.h"
#include "profile/PropertiesManager.h"
#include "vehicles/TankSettings.h"

namespace zv::test {
namespace {

// The real menu scene on a 1000 x 500 screen: the icon area is 300 x 200 around (750, 275), so an
// icon swipe must travel over 20 pixels across or 10 up or down, a closing swipe over 25 down.
class VehicleInfoDynauUITest : public GarageSceneTest {
protected:
    // Step given to RunFor where a delay is measured: 0.48 s is 12 such steps, 0.2 s is 5.
    static constexpr float kFrame = 0.04f;
    const engine::Vector2 kInIcons{750, 275};
    // Lies left of the icon area, whose left edge is 750 - 150 = 600. Its y of 300 is within the
    // area's height, so x alone puts it outside.
    const engine::Vector2 kBesideIcons{300, 300};

    void SetUp() override {
        GarageSceneTest::SetUp();
        // An ASSERT that fails in the base SetUp returns from that function only, so its failure
        // has to be asked for before the panel is used.
        if (HasFatalFailure()) return;
        info = VehicleInfoDynauUI::Instance();
        ASSERT_NE(info, nullptr);
        // Index 0 is the WW2 strip, index 1 the modern one.
        ASSERT_EQ(info->tankIconsManagers.size(), 2u);
        ww2 = info->tankIconsManagers[0].Get();
        ASSERT_NE(ww2, nullptr);
        // With three groups the neighbours of group 0 differ, index 1 on one side and the last on
        // the other. With two, both would be 1 and a move in the wrong direction would pass.
        ASSERT_GE(ww2->tankIconGroup.size(), 3u);
        // Past the welcome line and the info button's first guard.
        RunFor(2.0);
    }
    engine::SceneObject& Named(const std::string& name) const {
        engine::SceneObject* found = engine::FindObject(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Goes through the real button, so the button's guard applies: a second call within eight
    // tenths of a second of the last accepted press would not open the panel.
    void Open() {
        Tap(Named("btnVehicleInfo"));
        ASSERT_TRUE(info->ShowNow);
        // The panel's controls take touches from the next frame on.
        RunFrames(1);
    }
    // Press, a move in place, half the way, the whole way, release. The release repeats the last
    // point, so dx and dy are the full travel: (40, 0) from (750, 275) passes (770, 275) and ends
    // at (790, 275).
    void Swipe(engine::Vector2 from, float dx, float dy) {
        Touch(from, engine::TouchPhase::Began);
        Touch(from, engine::TouchPhase::Moved);
        Touch({from.x + dx / 2, from.y + dy / 2}, engine::TouchPhase::Moved);
        Touch({from.x + dx, from.y + dy}, engine::TouchPhase::Moved);
        Touch({from.x + dx, from.y + dy}, engine::TouchPhase::Ended);
    }
    // Reads the strip stored by SetUp. A test that puts another strip into tankIconsManagers[0]
    // must address its own groups instead.
    TankIconGroupuUI& Group(int index) const { return *ww2->tankIconGroup[static_cast<std::size_t>(index)].Get(); }
    int Groups() const { return static_cast<int>(ww2->tankIconGroup.size()); }
    static int Icons(const TankIconGroupuUI& g) { return static_cast<int>(g.tankIcons.size()); }
    // Every icon model alive in the strip, by vehicle id.
    std::vector<int> Models() const {
        std::vector<int> out;
        // Goes through the strips of both eras, so a result with one id also proves that no other
        // icon still holds a model.
        for (auto& manager : info->tankIconsManagers)
            for (auto& group : manager->tankIconGroup)
                for (auto& icon : group->tankIcons)
                    if (icon->tankIcon) out.push_back(icon->TankId);
        return out;
    }
    // The groups whose flag is up.
    std::vector<int> Flags() const {
        std::vector<int> out;
        // Indices come out in rising order. Comparing with a one-element list therefore checks
        // that this flag is up and the others are down.
        for (int g = 0; g < Groups(); ++g)
            if (Group(g).flag->ActiveSelf()) out.push_back(g);
        return out;
    }
    static std::string Tier(int tankId) { return "Tier " + StringUtils::ToRoman(TankManager::Instance().ResolveTierById(tankId)); }
    // The compared side, tier and model all show this vehicle.
    void ExpectCompared(int tankId) const {
        EXPECT_EQ(info->comparedTankName->GetText(), NameOf(tankId));
        EXPECT_EQ(info->tierInfo->lblTier->GetText(), Tier(tankId));
        EXPECT_EQ(Models(), std::vector<int>{tankId});
    }
    bool IconCameraOn() const { return info->tankIconCamera->GetGameObject().ActiveSelf(); }

    VehicleInfoDynauUI* info = nullptr;
    TankIkonsManageruUI* ww2 = nullptr;
};

TEST_F(VehicleInfoDynauUITest, OpeningComparesTheSelectedVehicleWithTheStripsAndSwitchesTheIconCameraOnASecondLater) {
    PropertiesManager::SelectedTankId(10103);
    engine::SceneObject& tankArea = *TopPanelController::Instance()->mainMenuTankCollider.Get();
    // Switched on first, so that finding it off after Open proves the panel did it.
    tankArea.SetActive(true);
    Open();
    EXPECT_EQ(StateOf(VehicleInfoDynauUI::ObjectName), VehicleInfoDynauUI::OpenState);
    // Three of the four bars are away while the panel is open; the closing test expects TBRL once
    // they are back.
    EXPECT_EQ(Bars(), "T---");
    EXPECT_FALSE(tankArea.ActiveSelf());
    EXPECT_EQ(VoiceLines("CompareVehicle"), 1);

    // The player's vehicle, with its base stats and its rating without upgrades.
    const TankSettings& stats = TankManager::Instance().GetTank(10103).StartSettings();
    EXPECT_EQ(info->selectedTankName->GetText(), NameOf(10103));
    // One label holds all values, one per line, so the order matters. The damage line is the mean
    // of the smallest and largest shell damage, 20 and 30 giving 25, and the double break after
    // the rate of fire leaves an empty line.
    EXPECT_EQ(info->selectedVehicleData->GetText(),
              std::to_string(stats.HP()) + "\n" + std::to_string((stats.ShellDamageMin() + stats.ShellDamageMax()) / 2) +
                  "\n" + TextForms::Float(stats.ShotsPerMinute()) + "\n\n" + std::to_string(stats.MaxSpeed()) + "\n" +
                  std::to_string(stats.MaxReverseSpeed()) + "\n" + std::to_string(stats.Turret360RotationInSecs()));
    EXPECT_EQ(info->selectedVR->GetText(), TankVR::ToUiNumber(TankVR(10103).MinVR()));

    // The first vehicle of the first group, its flag up, its model at the anchor on the panel's own layer.
    const int first = Group(0).tankIcons[0]->TankId;
    ExpectCompared(first);
    EXPECT_EQ(info->comparedVR->GetText(), TankVR::ToUiNumber(TankVR(first).MinVR()));
    EXPECT_EQ(Flags(), std::vector<int>{0});
    TankIconuUI& icon = *Group(0).tankIcons[0].Get();
    engine::SceneObject* model = icon.tankIcon.Get();
    ASSERT_NE(model, nullptr);
    const engine::Transform& anchor = *info->tankIconPosition.Get();
    // Each icon carries its own offset and turn, so the model stands at the anchor plus that
    // offset, compared with a small tolerance for float rounding.
    EXPECT_LT(engine::Vector3::Distance(model->GetTransform().Position(), anchor.Position() + icon.position), 1e-3f);
    EXPECT_NEAR(model->GetTransform().EulerAngles().y, icon.rotationY, 1e-2f);
    const int layer = engine::LayerMask::NameToLayer("VehicleInfo");
    // The layer is used as a shift count below, which must not be negative.
    ASSERT_GE(layer, 0);
    // The first child is checked as well as the root, because the layer has to reach the parts
    // below the model's root for the icon camera to draw them.
    ASSERT_GT(model->GetTransform().ChildCount(), 0);
    EXPECT_EQ(model->Layer(), layer);
    EXPECT_EQ(model->GetTransform().GetChild(0)->GetGameObject().Layer(), layer);
    // Setting the era up again while open keeps one model.
    info->SetupEra();
    RunFrames(1);
    EXPECT_EQ(Models(), std::vector<int>{first});
    // Models() sees only what the icons refer to. A model orphaned by the second SetupEra would
    // still lie under the temp object, so it is counted there by its layer.
    int onLayer = 0;
    for (engine::Transform* t : ObjectFactory::Instance().temp()->GetTransform().Children())
        onLayer += t->GetGameObject().Layer() == layer ? 1 : 0;
    EXPECT_EQ(onLayer, 1);
    // Only the icon camera draws that layer.
    EXPECT_EQ(info->tankIconCamera->cullingMask, 1 << layer);
    EXPECT_EQ(menu->Camera3D->cullingMask & (1 << layer), 0);

    // Both sides of the one second delay: still off after 0.9 s and the few frames above, on after
    // 0.2 s more.
    RunFor(0.9, kFrame);
    EXPECT_FALSE(IconCameraOn());
    RunFor(0.2, kFrame);
    EXPECT_TRUE(IconCameraOn());
    EXPECT_TRUE(log->Contains("ActivateCamera"));
    // The icon camera draws exactly into its frame: 300 x 200 around (750, 275) of 1000 x 500.
    const engine::Rect viewport = info->tankIconCamera->ViewportRect();
    // Left edge (750 - 150) / 1000 = 0.6, bottom edge (275 - 100) / 500 = 0.35, then 300 / 1000
    // and 200 / 500 for the size.
    EXPECT_NEAR(viewport.x, 0.6f, 1e-4f);
    EXPECT_NEAR(viewport.y, 0.35f, 1e-4f);
    EXPECT_NEAR(viewport.width, 0.3f, 1e-4f);
    EXPECT_NEAR(viewport.height, 0.4f, 1e-4f);
    EXPECT_TRUE(info->tankIconParticleSystem->IsPlaying());
}

TEST_F(VehicleInfoDynauUITest, ClosingPutsTheModelAndCameraAwayAndTheFlagFollowsSixTenthsOfASecondLater) {
    Open();
    // Long enough for the icon camera to come on, so that finding it off after the close is a
    // change.
    RunFor(1.2, kFrame);
    Tap(Named("btnVehicleInfoOk"));
    EXPECT_FALSE(info->ShowNow);
    EXPECT_EQ(StateOf(VehicleInfoDynauUI::ObjectName), VehicleInfoDynauUI::CloseState);
    EXPECT_FALSE(IconCameraOn());
    EXPECT_TRUE(log->Contains("DeactivateCamera"));
    EXPECT_TRUE(Models().empty());
    EXPECT_EQ(Bars(), "TBRL");
    // 0.48 s and then 0.68 s after the close lie on both sides of the flag's delay.
    RunFor(0.48, kFrame);
    EXPECT_EQ(Flags(), std::vector<int>{0});
    RunFor(0.2, kFrame);
    EXPECT_TRUE(Flags().empty());
    EXPECT_TRUE(log->Contains("Deactivate flag index: '0'"));
    // The tap area on the vehicle comes back with the right bar.
    RunFor(1.0, kFrame);
    EXPECT_TRUE(TopPanelController::Instance()->mainMenuTankCollider->ActiveSelf());

    // Reopened on the vehicle last compared; under the statistics panel the bars stay away.
    const int last = Group(0).tankIcons[0]->TankId;
    Open();
    ExpectCompared(last);
    // Showing the statistics closes this panel too, but unlike a plain close it must not bring the
    // bottom bar back.
    StatisticsController::Instatce()->ShowPanel();
    EXPECT_FALSE(info->ShowNow);
    EXPECT_FALSE(BottomPanelController::Instance()->ShowNow);
}

TEST_F(VehicleInfoDynauUITest, AQuickCloseKeepsTheIconCameraOffAndAQuickReopenKeepsTheFlag) {
    Open();
    RunFor(0.5, kFrame);
    // Closed half a second after opening, before the camera was due. A pending switch-on that
    // outlived the close would show within the next second.
    info->HidePanel();
    RunFor(1.0, kFrame);
    EXPECT_FALSE(IconCameraOn());

    // Counted from this call: closed at 0.3 s, opened again at 0.6 s, checked at 1.8 s. The flag's
    // removal from that close would fall at 0.9 s, with the panel open again, and must not happen.
    // Direct calls are used because the button would ignore presses this close together.
    info->ShowPanel();
    RunFor(0.3, kFrame);
    info->HidePanel();
    RunFor(0.3, kFrame);
    info->ShowPanel();
    RunFor(1.2, kFrame);
    EXPECT_EQ(Flags(), std::vector<int>{0});
    EXPECT_TRUE(IconCameraOn());
}

TEST_F(VehicleInfoDynauUITest, MovesWrapBetweenGroupsAndWithinAGroupEachKeepingItsOwnVehicle) {
    Open();
    const int last = Groups() - 1;
    auto idAt = [&](int g, int i) { return Group(g).tankIcons[static_cast<std::size_t>(i)]->TankId; };
    // The up and down moves below need a second vehicle to go to; a group of one stays where it
    // is.
    ASSERT_GE(Icons(Group(0)), 2);
    ASSERT_GE(Icons(Group(last)), 2);

    // The icon camera takes each icon's field of view.
    Group(last).tankIcons[0]->cameraFieldOfView = 55;
    // Right lowers the group index and left raises it, so right from group 0 wraps to the last
    // group.
    Tap(Named("btnIconsRight"));
    EXPECT_EQ(ww2->selectedCountryIndex, last);
    ExpectCompared(idAt(last, 0));
    EXPECT_EQ(info->tankIconCamera->fieldOfView, 55);
    EXPECT_EQ(Flags(), std::vector<int>{last});
    EXPECT_TRUE(info->isCameraSetup);
    Tap(Named("btnIconsLeft"));
    EXPECT_EQ(ww2->selectedCountryIndex, 0);
    ExpectCompared(idAt(0, 0));

    // Down lowers the vehicle index and up raises it, so in a group of four, down goes from 0 to 3
    // and up from 3 back to 0.
    Tap(Named("btnIconsDown"));
    const int bottom = Icons(Group(0)) - 1;
    EXPECT_EQ(Group(0).selectedTankIndex, bottom);
    ExpectCompared(idAt(0, bottom));
    // Another group shows its own first vehicle; coming back shows the one left there.
    Tap(Named("btnIconsLeft"));
    ExpectCompared(idAt(1, 0));
    Tap(Named("btnIconsRight"));
    ExpectCompared(idAt(0, bottom));
    Tap(Named("btnIconsUp"));
    EXPECT_EQ(Group(0).selectedTankIndex, 0);
    ExpectCompared(idAt(0, 0));
    // As many steps as there are groups make a full circle: with three groups the index runs 1, 2,
    // 0.
    for (int i = 0; i < Groups(); ++i) Tap(Named("btnIconsLeft"));
    EXPECT_EQ(ww2->selectedCountryIndex, 0);
    EXPECT_EQ(Flags(), std::vector<int>{0});
}

TEST_F(VehicleInfoDynauUITest, SwipesOverTheIconsMoveTheStripsAndASwipeDownElsewhereCloses) {
    // (15, -8) stays under both icon limits of 20 and 10. Elsewhere (10, -30) passes the 25 down
    // and closes, while (40, -30) drops as far but travels further sideways and does not.
    struct Case {
        const char* what;
        bool overIcons;
        float dx, dy;
        int country, tank;  // indices after the swipe; from group 0, vehicle 0
        bool open;
    } cases[] = {
        {"right over the icons", true, 40, 0, Groups() - 1, 0, true},
        {"left over the icons", true, -40, 5, 1, 0, true},
        {"down over the icons", true, 5, -30, 0, Icons(Group(0)) - 1, true},
        {"up over the icons", true, 0, 15, 0, 1, true},
        {"too short over the icons", true, 15, -8, 0, 0, true},
        {"down elsewhere", false, 10, -30, 0, 0, false},
        {"down elsewhere too short", false, 0, -20, 0, 0, true},
        {"mostly sideways elsewhere", false, 40, -30, 0, 0, true},
        {"up elsewhere", false, 0, 60, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Acts on the selected icon, so it must run before the indices that select it are
        // overwritten.
        ww2->DeActivateSelectedTankIcon();
        ww2->selectedCountryIndex = 0;
        Group(0).selectedTankIndex = 0;
        Open();
        Swipe(c.overIcons ? kInIcons : kBesideIcons, c.dx, c.dy);
        EXPECT_EQ(info->ShowNow, c.open);
        EXPECT_EQ(ww2->selectedCountryIndex, c.country);
        EXPECT_EQ(ww2->GetSelectedTankIndex(), c.tank);
        if (info->ShowNow) info->HidePanel();
        // Outlasts both the flag's delay of 0.6 s and the button's guard of 0.8 s, so the next
        // Open is accepted.
        RunFor(0.9, kFrame);
    }
}

TEST_F(VehicleInfoDynauUITest, TwoPressesOfTheInfoButtonWithinEightTenthsOfASecondToggleOnce) {
    Open();
    RunFor(0.6, kFrame);
    // Ignored at about 0.6 s. The press 0.28 s later is accepted, which also shows that an ignored
    // press does not start the guard anew.
    Tap(Named("btnVehicleInfo"));
    EXPECT_TRUE(info->ShowNow);
    RunFor(0.28, kFrame);
    Tap(Named("btnVehicleInfo"));
    EXPECT_FALSE(info->ShowNow);
}

TEST_F(VehicleInfoDynauUITest, EachEraOpensOnItsOwnStripAndAStripWithoutVehiclesSaysSoOnce) {
    TankIkonsManageruUI* modern = info->tankIconsManagers[1].Get();
    ASSERT_NE(modern, nullptr);
    // The catalogue's vehicles are all of the WW2 era: the modern strip has nothing to show.
    ASSERT_TRUE(modern->tankIconGroup.empty());
    // Set before opening, since the strip is picked by era when the panel is shown.
    AppManager::era(EnumEra::modernEra);
    Open();
    EXPECT_EQ(info->selectedTankIconManager.Get(), modern);
    info->TankIconsMoveLeft();
    info->TankIconsMoveRight();
    info->TankIconsMoveUp();
    info->TankIconsMoveDown();
    EXPECT_TRUE(Models().empty());
    EXPECT_EQ(info->comparedTankName->GetText(), "");
    // One line in spite of the opening and four moves on the empty strip.
    EXPECT_EQ(log->Count("Vehicle icon strip Modern_TankIcons has no groups"), 1);
    info->HidePanel();

    AppManager::era(EnumEra::ww2);
    // Called directly, as the button's guard from Open is still running.
    info->ShowPanel();
    EXPECT_EQ(info->selectedTankIconManager.Get(), ww2);
    ExpectCompared(Group(0).tankIcons[0]->TankId);
}

TEST_F(VehicleInfoDynauUITest, AGroupWithOneVehicleStaysAndAnEmptyOneSaysSoOnce) {
    engine::SceneObject& stripObj = engine::SceneObject::Create("TestStrip");
    auto& strip = stripObj.AddComponent<TankIkonsManageruUI>();
    engine::SceneObject& oneObj = engine::SceneObject::Create("OneGroup");
    auto& one = oneObj.AddComponent<TankIconGroupuUI>();
    auto& icon = engine::SceneObject::Create("OneIcon").AddComponent<TankIconuUI>();
    icon.TankId = 10102;
    one.tankIcons.emplace_back(&icon);
    auto& empty = engine::SceneObject::Create("EmptyGroup").AddComponent<TankIconGroupuUI>();
    strip.tankIconGroup = {&one, &empty};
    // Takes the place of the WW2 strip before the panel opens. With two groups, a move left goes
    // from 0 to 1 and the next one wraps back to 0.
    info->tankIconsManagers[0] = &strip;
    Open();
    ExpectCompared(10102);
    const engine::SceneObject* model = icon.tankIcon.Get();
    info->TankIconsMoveDown();
    info->TankIconsMoveUp();
    EXPECT_EQ(one.selectedTankIndex, 0);
    ExpectCompared(10102);
    // The same object as before the moves: a move that ends on the same vehicle must not build its
    // model again.
    EXPECT_EQ(icon.tankIcon.Get(), model);

    info->TankIconsMoveLeft();
    EXPECT_EQ(strip.selectedCountryIndex, 1);
    info->TankIconsMoveUp();
    info->TankIconsMoveDown();
    EXPECT_TRUE(Models().empty());
    EXPECT_EQ(empty.selectedTankIndex, 0);
    EXPECT_EQ(log->Count("Vehicle icon group EmptyGroup has no icons"), 1);
    info->TankIconsMoveLeft();
    EXPECT_EQ(strip.selectedCountryIndex, 0);
    ExpectCompared(10102);
}

TEST_F(VehicleInfoDynauUITest, WithoutItsAnchorAnIconLogsAndMakesNoModelAndThePanelStaysUsable) {
    info->tankIconPosition = {};
    Open();
    EXPECT_TRUE(log->Contains("Missing tankIconPosition in PanelVehicleInfo"));
    EXPECT_TRUE(Models().empty());
    // The name follows the move although no model can be placed.
    info->TankIconsMoveLeft();
    EXPECT_EQ(info->comparedTankName->GetText(), NameOf(Group(1).tankIcons[0]->TankId));
}

} // namespace
} // namespace zv::test
