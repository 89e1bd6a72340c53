#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace zv::test {

// A fresh engine for every test: manual clock, fixed seed, the game's content registered,
// and static game state back at its process-start values.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Engine& engine() { return *engine_; }
    engine::ManualClock& clock() { return *engine_->GetManualClock(); }
    void RunFrames(int n, float dt = 1.0f / 60.0f) { engine_->RunFrames(n, dt); }
    void RunFor(double seconds, float dt = 1.0f / 60.0f) { engine_->RunFor(seconds, dt); }
    bool RunUntil(const std::function<bool()>& pred, double wallSeconds = 10.0, float dt = 1.0f / 60.0f) {
        return engine_->RunUntil(pred, wallSeconds * TimeMultiplier(), dt);
    }
    // Wall-clock bounds stretch under the sanitizers.
    static double TimeMultiplier();

    std::unique_ptr<engine::LogCapture> log;

private:
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace zv::test
