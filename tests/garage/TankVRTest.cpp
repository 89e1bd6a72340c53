#include "garage/TankVR.h"

#include <memory>

#include "EngineTest.h"
#include "garage/TankUpgrades.h"
#include "vehicles/Tank.h"
#include "vehicles/TankManager.h"

namespace zv::test {
namespace {

class TankVRTest : public EngineTest {};

struct Share {
    float share;
    float VRcoefToUnlock() const { return share; }
};

TEST_F(TankVRTest, RatingGrowsWithTierEraAndBoughtLevels) {
    TankManager::Instance().Register(std::make_unique<Tank>(20101));
    TankUpgrades(10101).FirePowerLevel(4);
    struct Case {
        int tankId;
        float minVR, maxVR, currentVR;
    } cases[] = {
        {10101, 3.1f, 5.7f, 3.5f},     // 26 possible levels, 4 bought
        {10105, 19.5f, 24.1f, 19.5f},  // 46 possible
        {20101, 33.1f, 36.2f, 33.1f},  // modern: 30 more, tierBooster 2, 31 possible
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tankId);
        TankVR vr(c.tankId);
        EXPECT_EQ(vr.MinVR(), c.minVR);
        EXPECT_EQ(vr.MaxVR(), c.maxVR);
        EXPECT_EQ(vr.CurrentVR(), c.currentVR);
    }
}

TEST_F(TankVRTest, ValuesKeepOneDecimalWithHalvesToEven) {
    TankVR vr(10101);
    struct Case {
        float given, held;
    } cases[] = {{0.25f, 0.2f}, {0.75f, 0.8f}, {3.15f, 3.2f}, {3.14f, 3.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        vr.CurrentVR(c.given);
        EXPECT_EQ(vr.CurrentVR(), c.held);
        vr.MinVR(c.given);
        EXPECT_EQ(vr.MinVR(), c.held);
        vr.MaxVR(c.given);
        EXPECT_EQ(vr.MaxVR(), c.held);
    }
    EXPECT_EQ(TankVR::ToUiNumber(3.0f), "3.0");
    EXPECT_EQ(TankVR::ToUiNumber(24.1f), "24.1");
    EXPECT_EQ(TankVR::CalcVR(3.1f, 4), 3.5f);
    // Not rounded: the caller rounds once.
    EXPECT_EQ(TankVR::CalcVR(3.14f, 0), 3.14f);
}

TEST_F(TankVRTest, BoosterUnlocksPartWayFromTheLowestToTheHighestRating) {
    TankVR first(10101);  // 3.1 to 5.7
    EXPECT_EQ(first.GetBoosterLockVR(Share{0.5f}), 4.4f);
    EXPECT_EQ(first.GetBoosterLockVR(Share{0.0f}), 3.1f);
    EXPECT_EQ(first.GetBoosterLockVR(Share{1.0f}), 5.7f);
    EXPECT_EQ(TankVR(10105).GetLockVR(0.3f), 20.9f);  // 19.5 + 0.3 x 4.6 = 20.88
}

} // namespace
} // namespace zv::test
