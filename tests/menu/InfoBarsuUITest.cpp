/*
 * Checks how a vehicle's figures turn into the fill of the info bars, each measured against the
 * best value in the whole catalogue. The bars are built by hand and start full, and the tests
 * change vehicles in the catalogue before calling Setup, since the best values are worked out from
 * those same vehicles.
 */
#include "menu/InfoBarsuUI.h"

#include "../support/EngineTest.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "vehicles/TankManager.h"

namespace zv::test {
namespace {

class InfoBarsuUITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        info = &engine::SceneObject::Create("InfoBars").AddComponent<InfoBarsuUI>();
        // Fields returns pointers to the members, so this loop fills the real references and a
        // later test can go over the same six.
        for (engine::Ref<BarsuUI>* field : Fields()) *field = &MakeBar();
    }
    BarsuUI& MakeBar() {
        engine::SceneObject& obj = engine::SceneObject::Create("Bar");
        auto& bar = obj.AddComponent<BarsuUI>();
        bar.slider = &obj.AddComponent<engine::Image>();
        // Ten steps make the fill move in tenths, which is why 0.55 serves below as a value no bar
        // can land on.
        bar.steps = 10;
        // Full beforehand, so a value the bar ignores shows as a full bar.
        bar.slider->FillAmount(1);
        return bar;
    }
    std::vector<engine::Ref<BarsuUI>*> Fields() {
        return {&info->HPBars,          &info->DamagePerHitBars, &info->ShotsPerMinBars,
                &info->VehicleSpeedBars, &info->ReverseSpeedBars, &info->TurretTurnTimeBars};
    }
    static float Fill(const engine::Ref<BarsuUI>& bar) { return bar->slider->FillAmount(); }
    // A vehicle that is not the catalogue's best in hit points, so changing it keeps the best.
    Tank& NotTheBest() {
        // Both comparisons are strict. The vehicle must also be slower in turret than the fastest,
        // so that raising its time leaves the catalogue's fastest as it was.
        TankManager& catalogue = TankManager::Instance();
        for (int id : catalogue.GetTankIDList()) {
            Tank& tank = catalogue.GetTank(id);
            if (tank.minSettings.HP() < catalogue.GetMaxHPInAllTanks() &&
                tank.minSettings.Turret360RotationInSecs() > catalogue.GetMinTurretRotationInAllTanks())
                return tank;
        }
        // Records the failure but still returns a vehicle, as the function has to give back a
        // valid reference.
        ADD_FAILURE() << "no vehicle below the best";
        return catalogue.GetTank(TankManager::StartingTankId);
    }
    InfoBarsuUI* info = nullptr;
};

TEST_F(InfoBarsuUITest, BarsAreSharesOfTheCataloguesBest) {
    TankManager& catalogue = TankManager::Instance();
    Tank& tank = NotTheBest();
    const int bestHP = catalogue.GetMaxHPInAllTanks();
    const int fastestTurret = catalogue.GetMinTurretRotationInAllTanks();
    const struct {
        const char* name;
        int hp;
        int turret;
        float hpFill;
        float turretFill;
    } cases[] = {{"the best", bestHP, fastestTurret, 1.0f, 1.0f},
                 {"half the hit points, twice as slow a turret", bestHP / 2, 2 * fastestTurret, 0.5f, 0.0f}};
    // Hit points are better when higher, turret time when lower. If the fastest turn takes 20
    // seconds, 20 gives a full bar and 40 an empty one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tank.minSettings.HP(c.hp);
        tank.minSettings.Turret360RotationInSecs(c.turret);
        info->Setup(tank.GetTankID());
        EXPECT_FLOAT_EQ(Fill(info->HPBars), c.hpFill);
        EXPECT_FLOAT_EQ(Fill(info->TurretTurnTimeBars), c.turretFill);
    }
}

TEST_F(InfoBarsuUITest, CatalogueBestOfZeroGivesEmptyBars) {
    TankManager& catalogue = TankManager::Instance();
    // Every vehicle is cleared, not just the one shown; a single one left would keep a best above
    // zero. The expected fill is exactly 0, where dividing by that best would give no usable
    // number.
    for (int id : catalogue.GetTankIDList()) {
        TankSettings& stats = catalogue.GetTank(id).minSettings;
        stats.HP(0);
        stats.ShellDamageMin(0);
        stats.ShellDamageMax(0);
        stats.ShotsPerMinute(0);
        stats.MaxSpeed(0);
        stats.MaxReverseSpeed(0);
        stats.Turret360RotationInSecs(0);
    }
    info->Setup(TankManager::StartingTankId);
    for (engine::Ref<BarsuUI>* field : Fields()) EXPECT_EQ(Fill(*field), 0.0f);
}

TEST_F(InfoBarsuUITest, MissingBarsAreSkipped) {
    info->HPBars = nullptr;
    info->TurretTurnTimeBars = nullptr;
    // Off every step of the bar, so any value the bar takes changes it.
    info->DamagePerHitBars->slider->FillAmount(0.55f);
    // Setup has to get past the missing hit point bar and still fill the others, and the damage
    // bar is the one looked at.
    info->Setup(TankManager::StartingTankId);
    EXPECT_NE(Fill(info->DamagePerHitBars), 0.55f);
}

} // namespace
} // namespace zv::test
