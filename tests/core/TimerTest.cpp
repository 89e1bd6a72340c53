/*
 * Checks a stopwatch that reads the engine's clock at Start and Stop and works out the elapsed
 * time only at Stop. The fake clock is moved by hand, so the results are exact.
 */
#include "core/Timer.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace zv {
namespace {

class TimerTest : public test::EngineTest {};

TEST_F(TimerTest, MeasuresWallClockBetweenStartAndStop) {
    Timer t;
    t.Start();
    EXPECT_TRUE(t.IsStarted());
    clock().Advance(2.5);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.0f);  // not advancing while running
    t.Stop();
    EXPECT_FALSE(t.IsStarted());
    EXPECT_FLOAT_EQ(t.Elapsed(), 2.5f);
    // Ten million ticks a second, so 2.5 seconds are 25 million.
    EXPECT_EQ(t.stopTicks - t.startTicks, 25'000'000);
}

TEST_F(TimerTest, DeviceClockJumpChangesTheMeasure) {
    Timer t;
    t.Start();
    // Sets the device clock itself a minute ahead; the timer counts the jump as elapsed time.
    clock().SetUtcTicks(clock().UtcTicks() + 60 * engine::Clock::TicksPerSecond);
    t.Stop();
    EXPECT_FLOAT_EQ(t.Elapsed(), 60.0f);
}

TEST_F(TimerTest, StopWithoutStartResets) {
    Timer t;
    t.Stop();
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.0f);
    EXPECT_FALSE(t.IsStarted());

    t.Start();
    clock().Advance(1.0);
    t.Stop();
    EXPECT_FLOAT_EQ(t.Elapsed(), 1.0f);
    t.Stop();  // a second stop resets
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.0f);
    EXPECT_EQ(t.startTicks, 0);
    EXPECT_EQ(t.stopTicks, 0);
}

TEST_F(TimerTest, RestartKeepsLastElapsedUntilNextStop) {
    Timer t;
    t.Start();
    clock().Advance(1.0);
    t.Stop();
    t.Start();
    clock().Advance(3.0);
    // Still the first measure: a new Start does not clear it.
    EXPECT_FLOAT_EQ(t.Elapsed(), 1.0f);
    t.Stop();
    EXPECT_FLOAT_EQ(t.Elapsed(), 3.0f);
}

} // namespace
} // namespace zv
