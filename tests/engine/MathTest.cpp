/*
 * Pins down the numeric conventions that the rest of the engine relies on: the order and
 * handedness of rotations, how angles are read back, float to int conversion, integer addition
 * that stops at the range's ends, and seeded random ranges. Every test works on plain values,
 * without a scene. The random test sets the shared generator's seed itself, so it does not depend
 * on earlier draws.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/Math.h"
#include "engine/Random.h"

using namespace zv::engine;

TEST(MathTest, EulerAnglesRoundTripInEngineConvention) {
    // Angles are read back from 0 up to 360, so -10 returns as 350 and -90 as 270.
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, 359.99f}, {0, 0, 359.99f}},
    };
    for (auto& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        EXPECT_NEAR(e.x, c.out.x, 1e-2f);
        EXPECT_NEAR(e.y, c.out.y, 1e-2f);
        EXPECT_NEAR(e.z, c.out.z, 1e-2f);
    }
}

// The single-angle readings and the Euler build are shortcuts of the general forms: the very same
// bits, including the near-vertical readings, negative zeros and unnormalised input.
TEST(MathTest, ShortcutRotationFormsKeepEveryBit) {
    const Quaternion rotations[] = {
        Quaternion::Euler(10, 20, 30),  Quaternion::Euler(-90, 45, 0), Quaternion::Euler(90, -135, 12),
        Quaternion::Euler(-0.0f, 0, 0), Quaternion::Euler(0, -0.0f, -0.0f), {0.7f, 0.1f, 0.1f, 0.7f},
        {0, 0, 0, 2},                   {-0.3f, 0.8f, 0.2f, -0.4f},
    };
    for (const Quaternion& q : rotations) {
        const Vector3 e = q.EulerAngles();
        // Compares bits because == holds 0 and -0 to be equal and would miss a change of sign.
        EXPECT_TRUE(SameBits(q.EulerAngleX(), e.x)) << ToString(q);
        EXPECT_TRUE(SameBits(q.EulerAngleY(), e.y)) << ToString(q);
    }
    const Vector3 angles[] = {{10, 20, 30}, {-0.0f, -0.0f, -0.0f}, {-370, 725, -1e-20f}, {180, -180, 90}};
    for (const Vector3& a : angles) {
        // The rightmost factor acts first, so this product turns about Z, then X, then Y.
        const Quaternion general = Quaternion::AngleAxis(a.y, Vector3::up()) * Quaternion::AngleAxis(a.x, Vector3::right()) *
                                   Quaternion::AngleAxis(a.z, Vector3::forward());
        EXPECT_TRUE(SameBits(Quaternion::Euler(a), general)) << ToString(a);
    }
}

TEST(MathTest, RotationsFollowLeftHandedYUp) {
    EXPECT_EQ(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    EXPECT_EQ(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    // Z is applied first, then X, then Y.
    Quaternion q = Quaternion::Euler(90, 90, 0);
    // X by 90 takes up to forward, then Y by 90 takes forward to right. With Y first, up would
    // stay put and end as forward.
    EXPECT_EQ(q * Vector3::up(), Vector3::right());
    // The direction is not of unit length, and only its heading counts: 45 degrees, halfway
    // between forward and right.
    Quaternion look = Quaternion::LookRotation({1, 0, 1});
    EXPECT_NEAR(look.EulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), look), 45.0f, 1e-3f);
    Quaternion ft = Quaternion::FromToRotation(Vector3::up(), Vector3::forward());
    EXPECT_EQ(ft * Vector3::up(), Vector3::forward());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(Quaternion::identity(), look, 10), Quaternion::identity()), 10.0f, 1e-2f);
}

TEST(MathTest, FloatToIntNeverUndefined) {
    // In C++ casting NaN or a value out of range to int is undefined. Here NaN gives 0 and large
    // values stop at the nearest end of the range.
    EXPECT_EQ(Mathf::TruncateToInt(0.0f / 0.0f), 0);
    EXPECT_EQ(Mathf::TruncateToInt(1e20), 2147483647);
    EXPECT_EQ(Mathf::TruncateToInt(-1e20), -2147483647 - 1);
    // Halves go to the even neighbour: 2.5 down to 2, but 3.5 up to 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    // Takes the short way through 360, so the result is 20 and not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
}

TEST(MathTest, SaturatingAddStaysAtTheEndsOfTheIntRange) {
    struct Case {
        int total;
        std::int64_t add;
        int expected;
    };
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit an int.
    // Adding it to 5 still fits and must be exact, while adding it to -10 stops at the end.
    const Case cases[] = {
        {40, 2, 42},
        {2147483600, 100, 2147483647},
        {2147483647, 1, 2147483647},
        {-2147483647 - 1, -1, -2147483647 - 1},
        {5, -(std::int64_t{2147483647} + 1), -2147483643},
        {-10, -(std::int64_t{2147483647} + 1), -2147483647 - 1},
        {2147483647, -2147483647, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mathf::SaturatingAdd(c.total, c.add), c.expected) << c.total << " + " << c.add;
}

TEST(MathTest, RandomRangesAndSeed) {
    Random::InitState(42);
    int first = Random::Range(0, 1000);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000), first);
    for (int i = 0; i < 2000; ++i) {
        // Whole-number ranges leave out the upper end, while float ranges may reach it.
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    // An empty range gives its lower end.
    EXPECT_EQ(Random::Range(5, 5), 5);
}
