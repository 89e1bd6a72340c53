#include "garage/TankUpgradeManager.h"

#include <memory>
#include <vector>

#include "EngineTest.h"
#include "garage/TankUpgrades.h"
#include "vehicles/Tank.h"
#include "vehicles/TankManager.h"

namespace zv::test {
namespace {

using Kind = TankUpgradeEnum;

class TankUpgradeManagerTest : public EngineTest {
protected:
    // The catalogue has no modern vehicle of its own.
    void RegisterModernTierTen() {
        auto modern = std::make_unique<Tank>(20110);
        modern->tier = 10;
        TankManager::Instance().Register(std::move(modern));
    }
    static std::vector<int> Prices(const TankUpgradeManager& m, Kind kind) {
        std::vector<int> prices;
        for (int level = 1; level <= m.GetMaxLevel(kind); ++level) prices.push_back(m.GetPrice(kind, level));
        return prices;
    }
};

TEST_F(TankUpgradeManagerTest, PricesOfEveryLevelOfTheFirstAndFifthTiers) {
    struct Case {
        int tankId;
        Kind kind;
        std::vector<int> prices;  // levels 1 up to the maximum
    } cases[] = {
        {10101, Kind::FirePower, {100, 200, 300, 400, 500, 600}},
        {10101, Kind::Protection, {100, 200, 300, 400, 500, 600}},
        {10101, Kind::Mobility, {100, 300, 400, 500, 600}},
        {10101, Kind::ViewRange, {200, 300, 400, 500}},
        {10101, Kind::Crew, {100, 300, 400, 500, 600}},
        {10105, Kind::FirePower, {1300, 2300, 3500, 5000, 6900, 9300, 12400, 16400, 21600, 28300}},
        {10105, Kind::Protection, {1400, 2400, 3600, 5100, 7000, 9400, 12500, 16500, 21700, 28400}},
        {10105, Kind::Mobility, {1600, 2600, 3800, 5300, 7200, 9600, 12700, 16700, 21900}},
        {10105, Kind::ViewRange, {1800, 2800, 4000, 5500, 7400, 9800, 12900, 16900}},
        {10105, Kind::Crew, {1700, 2700, 3900, 5400, 7300, 9700, 12800, 16800, 22000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tankId << " kind " << static_cast<int>(c.kind));
        TankUpgradeManager m(c.tankId);
        EXPECT_EQ(Prices(m, c.kind), c.prices);
        // The step first counts from level 2.
        EXPECT_EQ(m.GetPrice(c.kind, 0), m.GetPrice(c.kind, 1));
    }
}

TEST_F(TankUpgradeManagerTest, TierFactorMaximaAndPossibleTotals) {
    RegisterModernTierTen();
    struct Case {
        int tankId;
        int tierBooster;
        float factor;
        std::vector<int> maxima;
        int possible;
    } cases[] = {
        {10101, 1, 0.07f, {6, 6, 5, 4, 5}, 26},
        {10102, 2, 0.05f, {7, 7, 6, 5, 6}, 31},
        {10105, 5, 0.5f, {10, 10, 9, 8, 9}, 46},
        {20110, 11, 1.6f, {16, 16, 15, 14, 15}, 76},
        {12345, 0, 0.5f, {5, 5, 4, 3, 4}, 21},  // not in the catalogue
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tankId);
        TankUpgradeManager m(c.tankId);
        EXPECT_EQ(m.tierBooster, c.tierBooster);
        EXPECT_EQ(m.koefUpgradesPrice, c.factor);
        std::vector<int> maxima;
        for (int kind = 0; kind < TankUpgradeManager::numberUpgrades; ++kind)
            maxima.push_back(m.GetMaxLevel(static_cast<Kind>(kind)));
        EXPECT_EQ(maxima, c.maxima);
        EXPECT_EQ(m.TotalPossibleUpgrades(), c.possible);
        EXPECT_EQ(TankUpgrades(c.tankId).TotalPossibleUpgrades(), c.possible);
    }
    EXPECT_TRUE(log->Contains("Invalid tank ID:12345"));
    // A kind outside the five: no base level, tier - 1 levels, and the floor price.
    TankUpgradeManager first(10101);
    EXPECT_EQ(first.GetBaseLevel(static_cast<Kind>(7)), 0);
    EXPECT_EQ(first.GetMaxLevel(static_cast<Kind>(7)), 0);
    EXPECT_EQ(first.GetPrice(static_cast<Kind>(7), 1), 100);
}

TEST_F(TankUpgradeManagerTest, ModernTierTenAndUnknownVehiclePrices) {
    RegisterModernTierTen();
    TankUpgradeManager modern(20110);
    EXPECT_EQ(modern.GetBasePrice(Kind::FirePower), 4040);  // 1.6 x 1900 + 1000
    EXPECT_EQ((std::vector<int>{modern.GetPrice(Kind::FirePower, 1), modern.GetPrice(Kind::FirePower, 2),
                                modern.GetPrice(Kind::FirePower, 16)}),
              (std::vector<int>{4000, 7000, 490100}));
    TankUpgradeManager unknown(12345);
    EXPECT_EQ((std::vector<int>{unknown.GetPrice(Kind::FirePower, 1), unknown.GetPrice(Kind::Protection, 1),
                                unknown.GetPrice(Kind::Mobility, 1), unknown.GetPrice(Kind::ViewRange, 1),
                                unknown.GetPrice(Kind::Crew, 1)}),
              (std::vector<int>{800, 900, 1100, 1300, 1200}));
}

// 1000 x 1.3 in single precision is 1300; widened to double before truncating it would be 1299,
// and 1200 in whole hundreds.
TEST_F(TankUpgradeManagerTest, StepGrowsInSinglePrecision) {
    TankUpgradeManager m(10101);
    m.koefUpgradesPrice = 0.5264f;  // first step 1000
    EXPECT_EQ(m.GetLevelStepPrice(1), 0);
    EXPECT_EQ(m.GetLevelStepPrice(2), 1000);
    EXPECT_EQ(m.GetLevelStepPrice(3), 2300);
    // Tier 9: 3080 and the steps 2280, 2900, 3700, 4800, 6200, 8000, then 10400 rather than 10300.
    TankUpgradeManager ninth(10309);
    EXPECT_EQ(ninth.GetPrice(Kind::FirePower, 8), 41300);
}

// Stored levels have no upper bound: a huge one costs the int maximum in whole hundreds at once.
TEST_F(TankUpgradeManagerTest, HugeLevelsClampWithoutOverflow) {
    for (int id : {10101, 10102, 10105}) {
        SCOPED_TRACE(id);
        TankUpgradeManager m(id);
        EXPECT_EQ(m.GetLevelStepPrice(2147483647), 2147483647);
        EXPECT_EQ(m.GetPrice(Kind::Crew, 2147483647), 2147483600);
        EXPECT_GT(m.GetPrice(Kind::Crew, 40), m.GetPrice(Kind::Crew, 30));
    }
}

TEST_F(TankUpgradeManagerTest, SecondPriceRuleFollowsTheVehiclesPrice) {
    TankUpgradeManager first(10101);  // 4000 coins
    std::vector<int> prices;
    for (int level = 0; level <= 6; ++level) prices.push_back(first.GetPricenew(Kind::FirePower, level));
    EXPECT_EQ(prices, (std::vector<int>{600, 600, 600, 700, 700, 700, 800}));
    EXPECT_EQ(first.tankPrice, 4000);

    TankUpgradeManager fifth(10105);  // 360000 coins
    prices.clear();
    for (int level = 1; level <= 10; ++level) prices.push_back(fifth.GetPricenew(Kind::FirePower, level));
    EXPECT_EQ(prices, (std::vector<int>{1900, 2800, 4200, 6300, 9500, 14200, 21300, 32000, 48000, 72000}));
}

} // namespace
} // namespace zv::test
