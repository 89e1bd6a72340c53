/*
 * Pins the edge behaviour of the numeric helpers: where angles wrap, which way values round and
 * which limits are inclusive. These are plain calls compared with fixed results. Random helpers
 * are checked for range and content instead, and the Euler edits work on the transform of a real
 * scene object.
 */
#include "core/MathUtils.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

using engine::Vector3;

class MathUtilsTest : public test::EngineTest {};

TEST_F(MathUtilsTest, AngleFolding) {
    // Input above 180 loses full turns, so 350 gives -10 and 540 gives 180. Negative input comes
    // back positive, -10 as 10, so the sign of the result does not tell the direction for such
    // values.
    const std::pair<float, float> within180[] = {{-10, 10}, {350, -10}, {-90, 90}, {270, -90},
                                                 {360, 0},  {540, 180}, {180, 180}, {720, 0}};
    for (auto [in, out] : within180) {
        EXPECT_FLOAT_EQ(MathUtils::ClampAngleWithin180(in), out) << in;
        EXPECT_FLOAT_EQ(MathUtils::AngleFromTo180(in), out) << in;
    }
    // The result is the distance from zero the short way round: 350 is 10 away, and -190 is 170
    // away.
    const std::pair<float, float> abs180[] = {{350, 10}, {720, 0}, {-190, 170}, {90, 90}};
    for (auto [in, out] : abs180) EXPECT_FLOAT_EQ(MathUtils::AbsClampAngleWithin180(in), out) << in;

    // The angle is compared as a signed value but returned between 0 and 360. So 300 counts as
    // -60, is raised to the limit -20 and comes back as 340, while 350 counts as -10 and passes
    // unchanged.
    const std::pair<float, float> clamp[] = {{350, 350}, {300, 340}, {10, 10}, {100, 20}, {30, 20}};
    for (auto [in, out] : clamp) EXPECT_FLOAT_EQ(MathUtils::ClampAngle(in, -20, 20), out) << in;
    EXPECT_FLOAT_EQ(MathUtils::ClampAngle(300, 340, 20), 340);  // limits above 180 count as negative
}

TEST_F(MathUtilsTest, NumbersAndInterpolation) {
    EXPECT_TRUE(MathUtils::IsOdd(1));
    // Negative odd numbers give false. In C++ the remainder of -1 divided by 2 is -1, not 1.
    EXPECT_FALSE(MathUtils::IsOdd(-1));
    EXPECT_FALSE(MathUtils::IsOdd(-3));
    EXPECT_FALSE(MathUtils::IsOdd(0));
    EXPECT_EQ(MathUtils::RoundToHundreds(99), 0);
    EXPECT_EQ(MathUtils::RoundToHundreds(1299), 1200);
    // The hundreds are cut toward zero, so -150 becomes -100 and not -200.
    EXPECT_EQ(MathUtils::RoundToHundreds(-150), -100);
    // 0.25 is exact in binary, a true tie, and goes to the even digit 2.
    EXPECT_FLOAT_EQ(MathUtils::Round1(0.25f), 0.2f);
    EXPECT_FLOAT_EQ(MathUtils::Round1(0.35f), 0.3f);  // 0.35f lies just below 0.35
    EXPECT_FLOAT_EQ(MathUtils::Round1(1.26f), 1.3f);
    // An empty list gives zero instead of a division by its size.
    EXPECT_EQ(MathUtils::Avg({}), 0.0f);
    EXPECT_FLOAT_EQ(MathUtils::Avg({1, 2, 6}), 3.0f);
    EXPECT_TRUE(MathUtils::IsInRange(5, 5, 6));
    EXPECT_FALSE(MathUtils::IsInRange(4.99f, 5.0f, 6.0f));

    EXPECT_FLOAT_EQ(MathUtils::Lerp(5.0f, 5.0005f, 0.0f), 5.0005f);  // the snap comes before t
    EXPECT_FLOAT_EQ(MathUtils::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(MathUtils::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(MathUtils::Lerp(10.0f, 0.0f, 0.25f), 7.5f);
    EXPECT_FLOAT_EQ(MathUtils::Lerp(0.0f, 1.0f, 0.5f, 2.0f), 1.0f);
    // The integer version drops the fraction: 1.5 becomes 1, and 15.5 below becomes 15.
    EXPECT_EQ(MathUtils::Lerp(0, 3, 0.5f), 1);
    EXPECT_EQ(MathUtils::Lerp(10, 20, 0.55f), 15);

    // The arguments are both x values, then both y values: (4 - 1) squared plus (6 - 2) squared is
    // 9 + 16 = 25.
    EXPECT_FLOAT_EQ(MathUtils::SquareDistance(1, 4, 2, 6), 25);
    EXPECT_FLOAT_EQ(MathUtils::SquareDistance(Vector3(0, 0, 0), Vector3(1, 2, 2)), 9);
    EXPECT_TRUE(MathUtils::isDistanceOverLimit(Vector3(0, 0, 0), Vector3(3, 0, 0), 2.9f));
    // A distance equal to the limit is not over it.
    EXPECT_FALSE(MathUtils::isDistanceOverLimit(Vector3(0, 0, 0), Vector3(3, 0, 0), 3.0f));
    EXPECT_TRUE(MathUtils::isDistanceOverLimit(1.0f, -1.0f, 1.5f));
}

TEST_F(MathUtilsTest, RandomValuesStayInTheirRanges) {
    for (int i = 0; i < 200; ++i) {
        int r = MathUtils::RandomInt();
        EXPECT_GE(r, 1);
        // One below the largest int, so neither 0 nor that maximum may be drawn.
        EXPECT_LE(r, 2147483646);
        Vector3 v = MathUtils::RandomVector3(-1, 1);
        EXPECT_TRUE(v.x >= -1 && v.x <= 1 && v.y >= -1 && v.y <= 1 && v.z >= -1 && v.z <= 1);
    }
    std::vector<int> empty, one{7}, many{1, 2, 3, 4, 5, 6};
    CollectionUtils::shuffleList(empty);
    CollectionUtils::shuffleList(one);
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> copy = many;
    CollectionUtils::shuffleList(many);
    // The shuffled order is unknown, so sorting it back shows that no element was lost or doubled.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, copy);
}

TEST_F(MathUtilsTest, EulerEditsAndRayDistance) {
    auto& t = engine::SceneObject::Create("t").GetTransform();
    VectorUtils::SetLocalEulerAngleY(t, 90);
    EXPECT_NEAR(t.LocalEulerAngles().y, 90, 1e-3);
    VectorUtils::SetLocalEulerAngleX(t, 10);
    // Rotating adds to the present angle, 10 + 5 = 15, and leaves the y angle from before
    // untouched.
    VectorUtils::RotateLocalEulerAngleX(t, 5);
    EXPECT_NEAR(t.LocalEulerAngles().x, 15, 1e-3);
    EXPECT_NEAR(t.LocalEulerAngles().y, 90, 1e-3);
    // The ray runs along z, so the 100 does not count and the distance is the root of 9 + 16.
    EXPECT_FLOAT_EQ(VectorUtils::DistanceToLine(engine::Ray({0, 0, 0}, {0, 0, 1}), {3, 4, 100}), 5);
}

} // namespace
} // namespace zv
