#include "garage/TankUpgrades.h"

#include "EngineTest.h"
#include "platform/Preferences.h"
#include "profile/UserSettings.h"

namespace zv::test {
namespace {

class TankUpgradesTest : public EngineTest {
protected:
    DaoManagerEncrypted& Store() { return UserSettings::Instance().daoManager; }
};

TEST_F(TankUpgradesTest, KeysOfAVehicleType) {
    EXPECT_EQ(TankUpgrades::DaoTankPurchasedKey(10101), "10101uiP");
    EXPECT_EQ(TankUpgrades::DaoUpgradesKeyList(10101),
              (std::vector<std::string>{"10101u0", "10101u1", "10101u2", "10101u3", "10101u4"}));
}

TEST_F(TankUpgradesTest, NegativeLevelsReadAsZeroAndLevelsNormaliseByTheirMaximum) {
    Store().WriteInt("10105u0", -3);
    Store().WriteInt("10105u1", 20);
    Store().WriteInt("10105u3", 4);
    TankUpgrades u(10105);  // tier 5: maxima 10, 10, 9, 8, 9
    EXPECT_EQ(Store().ReadInt("10105u0", 99), 0);
    EXPECT_EQ(u.FirePowerLevel(), 0);
    EXPECT_EQ(u.NormalizedProtectionLevel(), 1.0f);
    EXPECT_EQ(u.NormalizedViewRangeLevel(), 0.5f);
    EXPECT_EQ(u.NormalizedFirePowerLevel(), 0.0f);
    EXPECT_EQ(u.GetAllUpgrades(), 24);
    EXPECT_FALSE(u.IsFullUpgrade());
    EXPECT_FALSE(u.IsTankPurchased());
    EXPECT_FALSE(Store().IsSet("10105uiP"));
}

TEST_F(TankUpgradesTest, BuyingMarksTheTypeAndAnAceGetsEveryLevel) {
    TankUpgrades scout(10101);
    scout.PurchaseTank();
    EXPECT_TRUE(TankUpgrades(10101).IsTankPurchased());
    EXPECT_EQ(TankUpgrades(10101).GetAllUpgrades(), 0);

    TankUpgrades ace(10196);  // tier 6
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

} // namespace
} // namespace zv::test
