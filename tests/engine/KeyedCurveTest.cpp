/*
 * Checks a curve of time and value keys: it is straight between keys, flat beyond both ends, and
 * its results stay finite even for odd times and extreme values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/KeyedCurve.h"

using namespace zv::engine;

TEST(KeyedCurveTest, RunsStraightBetweenKeysAndHoldsAtTheEnds) {
    const KeyedCurve curve{{0, 750}, {80, 0}, {40, 500}};  // given out of order on purpose
    // Halfway between keys gives the mean: 625 at 20 lies between 750 and 500, and 250 at 60
    // between 500 and 0.
    struct Case {
        float time, value;
    } cases[] = {
        {-10, 750}, {0, 750}, {20, 625}, {40, 500}, {60, 250}, {80, 0}, {1000, 0},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << "at " << c.time;
    ASSERT_EQ(curve.Length(), 3);
    // Keys are kept in time order, so the one given last sits in the middle.
    EXPECT_FLOAT_EQ(curve.Keys()[1].time, 40);
}

TEST(KeyedCurveTest, NeverGivesAValueThatIsNotFinite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(KeyedCurve().Evaluate(5), 0.0f);

    KeyedCurve curve = KeyedCurve::Linear(0, 6.5f, 80, 5.5f);
    // A key with a time or value that is not finite is refused with -1, and the curve keeps its
    // two keys.
    EXPECT_EQ(curve.AddKey(nan, 1), -1);
    EXPECT_EQ(curve.AddKey(10, inf), -1);
    EXPECT_EQ(curve.Length(), 2);
    // NaN has no place in time and reads as the first key.
    EXPECT_FLOAT_EQ(curve.Evaluate(nan), 6.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(inf), 5.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-inf), 6.5f);

    // Keys a float's width apart with values at the float's range.
    KeyedCurve steep;
    // The values differ by 6e38, more than a float can hold (about 3.4e38), so a difference taken
    // in float would be infinite.
    steep.AddKey(1.0f, -3e38f);
    steep.AddKey(std::nextafter(1.0f, 2.0f), 3e38f);
    EXPECT_TRUE(std::isfinite(steep.Evaluate(std::nextafter(1.0f, 2.0f) - 1e-9f)));
}

TEST(KeyedCurveTest, AKeyAtAnExistingTimeReplacesItAndKeysCanBeRemoved) {
    KeyedCurve curve = KeyedCurve::Linear(0, 0, 10, 10);
    // Returns the index of the replaced key. The line now runs from 0 to 20, so 5 gives 10.
    EXPECT_EQ(curve.AddKey(10, 20), 1);
    EXPECT_EQ(curve.Length(), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(5), 10);
    curve.RemoveKey(0);
    // There is no key 7, and the call must change nothing. The key left, at 10, gives 20 for every
    // time.
    curve.RemoveKey(7);
    EXPECT_EQ(curve.Length(), 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(-3), 20);
}
