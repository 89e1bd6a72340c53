/*
 * Checks the outline drawn around an aimed-at vehicle and its side effects on the camera and the
 * reticle. Activating adds one material to the vehicle's renderer, chosen by side and view, and
 * deactivating removes it again. Activation also hands the vehicle to the camera for the health
 * bar and, if none is chosen yet, as the assisted aiming target. The tests compare material counts
 * with a base taken before the first activation.
 */
#include "vehicles/TankOutliner.h"

#include <gtest/gtest.h>

#include "MatchVehicleFixture.h"
#include "engine/presentation/Material.h"
#include "engine/presentation/Renderer.h"
#include "match_hud/AssistedAimingStaticIndicator.h"
#include "weapons/AssistedAimingController.h"

namespace zv::test {
namespace {

class TankOutlinerTest : public MatchVehicleFixture {
protected:
    static size_t Materials(const VehicleController& v) {
        return v.lod0_tank->GetComponent<engine::Renderer>()->SharedMaterials().size();
    }
    // The outline material is appended behind the vehicle's own, so the last entry tells which
    // look is active.
    static std::string Last(const VehicleController& v) {
        return v.lod0_tank->GetComponent<engine::Renderer>()->SharedMaterials().back()->name;
    }
    TankOutliner& outliner() { return TankOutliner::GetInstance(); }
};

TEST_F(TankOutlinerTest, OneOutlineAtATimeInTheLookOfTheView) {
    VehicleController& enemy = Join(1, {80, 0, 80}, false, true);
    const size_t base = Materials(enemy);
    outliner().ActivateTankOutline(&enemy.GetTransform(), true, false, &enemy);
    // The repeated call must not stack a second material, so the count stays at base + 1.
    outliner().ActivateTankOutline(&enemy.GetTransform(), true, false, &enemy);
    EXPECT_EQ(Materials(enemy), base + 1);
    EXPECT_EQ(Last(enemy), "Materials/TankEnemyOutlined");
    // The sniper view replaces the look rather than adding one.
    outliner().ActivateTankOutline(&enemy.GetTransform(), true, true, &enemy);
    EXPECT_EQ(Materials(enemy), base + 1);
    EXPECT_EQ(Last(enemy), "Materials/TankEnemyOutlined_Sniper");
    outliner().DeactivateTankOutline();
    EXPECT_EQ(Materials(enemy), base);
}

TEST_F(TankOutlinerTest, LooksFollowSideAndViewWithTheWidthsTheGameShipsWith) {
    struct Case {
        bool enemy, sniper;
        const char* material;
        float width;  // as stored in the material asset, before the phone's thinning
    };
    for (Case c : {Case{true, false, "Materials/TankEnemyOutlined", 4},
                   Case{true, true, "Materials/TankEnemyOutlined_Sniper", 2},
                   Case{false, false, "Materials/TankFriendOutlined", 4},
                   Case{false, true, "Materials/TankFriendOutlined_Sniper", 2}}) {
        auto material = outliner().ResolveMaterial(c.enemy, c.sniper);
        ASSERT_NE(material, nullptr) << c.material;
        EXPECT_EQ(material->name, c.material);
        // The factor 0.00125 turns the stored width into the shader value on a phone: 4 becomes
        // 0.005 and the sniper width 2 becomes 0.0025.
        EXPECT_FLOAT_EQ(material->GetFloat("_Outline"), c.width * 0.00125f) << c.material;
    }
}

TEST_F(TankOutlinerTest, PhonesDrawTheOutlineThinner) {
    // The engine starts as an Android device; the stored width is 4.
    EXPECT_FLOAT_EQ(outliner().matTankEnemyOutlined->GetFloat("_Outline"), 4 * 0.00125f);
}

TEST_F(TankOutlinerTest, DeactivatingWithNothingOutlinedKeepsTheHealthBarVehicle) {
    VehicleController& enemy = Join(1, {80, 0, 80}, false, true);
    Cam().TankToHealtProgressbar(&enemy);
    // Nothing was outlined, so the call has nothing to undo and must not clear a vehicle that was
    // set by other means.
    outliner().DeactivateTankOutline();
    EXPECT_EQ(Cam().TankToHealtProgressbar(), &enemy);
}

TEST_F(TankOutlinerTest, VehicleWithoutOutlinedPartsStillGetsTheHealthBar) {
    VehicleController& enemy = Join(1, {80, 0, 80}, false, true);
    // Parts are found by tag, so removing it leaves nothing to outline. The health bar does not
    // depend on that search.
    enemy.lod0_tank->SetTag("Untagged");
    const size_t base = Materials(enemy);
    outliner().ActivateTankOutline(&enemy.GetTransform(), true, false, &enemy);
    EXPECT_EQ(Materials(enemy), base);
    EXPECT_EQ(Cam().TankToHealtProgressbar(), &enemy);
}

TEST_F(TankOutlinerTest, OutlinedVehicleBecomesTheAssistedTargetOnlyWhenNoneIsChosen) {
    auto& assisted = engine::SceneObject::Create("Assisted").AddComponent<AssistedAimingController>();
    assisted._UseAssistedAiming = true;
    // The outline switches the static reticle only in its classic style.
    assisted.StaticVisual._UseTrelmStyle = false;
    VehicleController& first = Join(1, {80, 0, 80}, false, true);
    VehicleController& second = Join(2, {20, 0, 80}, false, true);
    // The reticle is hidden first, so that seeing it shown below can be credited to the
    // activation.
    Gui().gameNguiController->assistedStaticAiming->Deactivate();

    outliner().ActivateTankOutline(&first.GetTransform(), true, false, &first);
    EXPECT_EQ(Cam().SelectedAssistedAimTank(), &first);
    EXPECT_TRUE(Gui().gameNguiController->assistedStaticAiming->IsShown());
    // The outline moves to the second vehicle, but the target chosen first is kept.
    outliner().ActivateTankOutline(&second.GetTransform(), true, false, &second);
    EXPECT_EQ(Cam().SelectedAssistedAimTank(), &first);
    // Deactivating hides the reticle together with the outline.
    outliner().DeactivateTankOutline();
    EXPECT_FALSE(Gui().gameNguiController->assistedStaticAiming->IsShown());
}

} // namespace
} // namespace zv::test
