#include "garage/TankUpgrades.h"

#include "../support/BackendFixture.h"
#include "EngineTest.h"
#include "backend/BackEndManager.h"
#include "engine/SceneObject.h"
#include "menu/MenuManager.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

class TankUpgradesTest : public EngineTest, public OnBothBackends {
protected:
    DaoManagerEncrypted& Store() { return UserSettings::Instance().daoManager; }
};

TEST_F(TankUpgradesTest, KeysOfAVehicleType) {
    EXPECT_EQ(TankUpgrades::DaoTankPurchasedKey(10101), "10101uiP");
    EXPECT_EQ(TankUpgrades::DaoUpgradesKeyList(10101),
              (std::vector<std::string>{"10101u0", "10101u1", "10101u2", "10101u3", "10101u4"}));
}

TEST_F(TankUpgradesTest, AVehicleNeverSeenGetsItsFiveKeysAtZeroAndNoPurchasedFlag) {
    ASSERT_FALSE(TankUpgrades::HasAnyDaoRecord(10103));
    TankUpgrades fresh(10103);
    for (const std::string& key : TankUpgrades::DaoUpgradesKeyList(10103)) {
        EXPECT_TRUE(Store().IsSet(key)) << key;
        EXPECT_EQ(Store().ReadInt(key, 99), 0) << key;
    }
    EXPECT_FALSE(Store().IsSet("10103uiP"));
    EXPECT_FALSE(fresh.IsTankPurchased());
    EXPECT_TRUE(fresh.IsTankPurchasable());
    EXPECT_EQ(fresh.TotalPurchasedUpgrades(), 0);
    EXPECT_EQ(fresh.TotalUpgradesNormalized(), 0.0f);
}

TEST_F(TankUpgradesTest, NegativeLevelsReadAsZeroAndLevelsNormaliseByTheirMaximum) {
    Store().WriteInt("10105u0", -3);
    Store().WriteInt("10105u1", 20);
    Store().WriteInt("10105u3", 4);
    TankUpgrades u(10105);  // tier 5: maxima 10, 10, 9, 8, 9
    EXPECT_EQ(Store().ReadInt("10105u0", 99), 0);
    EXPECT_EQ(u.FirePowerLevel(), 0);
    // Above the maximum stays as stored and counts as the maximum.
    EXPECT_EQ(Store().ReadInt("10105u1", 0), 20);
    EXPECT_TRUE(u.IsMaxProtectionLevel());
    EXPECT_FALSE(u.IsMaxFirePowerLevel());
    EXPECT_EQ(u.NormalizedProtectionLevel(), 1.0f);
    EXPECT_EQ(u.NormalizedViewRangeLevel(), 0.5f);
    EXPECT_EQ(u.NormalizedFirePowerLevel(), 0.0f);
    EXPECT_EQ(u.TotalPurchasedUpgrades(), 24);
    EXPECT_EQ(u.GetAllUpgrades(), 24);
    EXPECT_FLOAT_EQ(u.TotalUpgradesNormalized(), 1.5f / 5.0f);
    EXPECT_FALSE(u.IsAtLeastMidUpgraded());
    EXPECT_FALSE(u.IsFullUpgrade());
    EXPECT_FALSE(u.IsTankPurchased());
    EXPECT_FALSE(Store().IsSet("10105uiP"));
    // A setter writes through, and a negative level is stored as 0.
    u.MobilityLevel(9);
    u.FirePowerLevel(-1);
    EXPECT_EQ(Store().ReadInt("10105u2", 0), 9);
    EXPECT_EQ(Store().ReadInt("10105u0", 99), 0);
    EXPECT_FLOAT_EQ(u.TotalUpgradesNormalized(), 2.5f / 5.0f);
    EXPECT_TRUE(u.IsAtLeastMidUpgraded());
}

TEST_F(TankUpgradesTest, CostsArePricesOfTheLevelsHeldNow) {
    TankUpgrades u(10105);
    u.FirePowerLevel(3);
    u.CrewLevel(9);
    EXPECT_EQ(u.FirePowerCost(), 3500);
    EXPECT_EQ(u.ProtectionCost(), 1400);
    EXPECT_EQ(u.MobilityCost(), 1600);
    EXPECT_EQ(u.ViewRangeCost(), 1800);
    EXPECT_EQ(u.CrewCost(), 22000);
    EXPECT_EQ(u.TankPriceCoins(), 360000);
}

TEST_F(TankUpgradesTest, BuyingMarksTheTypeAndAnAceGetsEveryLevel) {
    TankUpgrades scout(10101);
    scout.PurchaseTank();
    EXPECT_TRUE(TankUpgrades(10101).IsTankPurchased());
    EXPECT_EQ(TankUpgrades(10101).GetAllUpgrades(), 0);

    TankUpgrades ace(10196);  // tier 6
    ace.CrewLevel(2);
    ace.PurchaseTank();
    TankUpgrades bought(10196);
    EXPECT_EQ(bought.FirePowerLevel(), 11);
    EXPECT_EQ(bought.ProtectionLevel(), 11);
    EXPECT_EQ(bought.MobilityLevel(), 10);
    EXPECT_EQ(bought.ViewRangeLevel(), 9);
    EXPECT_EQ(bought.CrewLevel(), 10);
    EXPECT_TRUE(bought.IsFullUpgrade());

    TankUpgrades test(10196 + 1);
    test.PurchaseTestTank();
    EXPECT_TRUE(test.IsTankPurchased());
    test.DeleteTankPurchase();
    test.DeleteAllUpgrades();
    EXPECT_FALSE(test.HasAnyDaoRecord());
}

// The server counts the starting vehicle as owned already, and hears nothing before the sign-in.
TEST_P(TankUpgradesTest, PurchaseIsReportedOnceWhenSignedInNeverForTheStartingVehicleAndRefreshesTheMenu) {
    BackendFixture backend{TestBackendKind()};
    backend.UseAsBackend();
    backend.ServeChat();
    backend.AddCheckAccount("Rex", "rex-pass");
    platform::Preferences::SetString("pnkn", "Rex");
    DaoManagerEncrypted().WriteString("psw", "rex-pass");
    engine().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
    auto& menu = engine().CreateObject("Manager").AddComponent<MenuManager>();
    RunFrames(1);
    const int refreshes = menu.RefreshCount;

    TankUpgrades(10102).PurchaseTank();
    EXPECT_TRUE(log->ContainsSubstring("BackEndManager is not ready yet."));
    BackEndManager::IsReady(true);
    TankUpgrades(10101).PurchaseTank();
    TankUpgrades(10103).PurchaseTank();
    ASSERT_TRUE(RunUntil([&] { return log->Contains("Purchase tank OK"); }, 10, 0.0f));
    RunFrames(5);
    auto seen = backend.Requests("PurchaseTank.php");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(BackendFixture::Decipher("rex-pass", seen[0].Field("tank")), "10103");
    EXPECT_TRUE(backend.BackendLogged("Backend: PurchaseTank.php vehicle for Rex"));
    EXPECT_TRUE(TankUpgrades::IsTankPurchased(10102));
    EXPECT_EQ(menu.RefreshCount, refreshes + 3);
}

TEST_F(TankUpgradesTest, PoolKeepsOneRecordPerVehicle) {
    TankUpgrades& first = TankUpgradesPool::Instance().Get(10105);
    first.FirePowerLevel(4);
    TankUpgrades(10105).FirePowerLevel(6);
    TankUpgrades& again = TankUpgradesPool::Instance().Get(10105);
    EXPECT_EQ(&again, &first);
    // A pooled record holds what it read or wrote itself.
    EXPECT_EQ(again.FirePowerLevel(), 4);
    EXPECT_NE(&TankUpgradesPool::Instance().Get(10101), &first);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Backends, TankUpgradesTest, ::testing::ValuesIn(BackendKinds()), BackendKindName);

} // namespace zv::test
