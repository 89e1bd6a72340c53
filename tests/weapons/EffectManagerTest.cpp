/*
 * Checks the effect shown when a transport arrives: it is created at the given position through a
 * static call, takes its drawing order within a frame and removes itself after ten seconds.
 * Without the manager in the scene the same call does nothing.
 */
#include "weapons/EffectManager.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/presentation/ParticleSystem.h"
#include "vehicles/MatchVehicleFixture.h"
#include "weapons/EmitterPositionController.h"

namespace zv::test {
namespace {

using engine::Vector3;

class EffectManagerTest : public MatchVehicleFixture {
protected:
    static std::vector<EmitterPositionController*> Arrivals() {
        return engine::FindObjectsOfType<EmitterPositionController>();
    }
};

TEST_F(EffectManagerTest, ArrivalEffectShowsAtThePositionInItsDrawingOrderForTenSeconds) {
    ASSERT_NE(EffectManager::Instance(), nullptr);
    EffectManager::CreateTransportCompleteEffect({12, 1, 30});
    ASSERT_EQ(Arrivals().size(), 1u);
    EmitterPositionController& effect = *Arrivals()[0];
    EXPECT_EQ(effect.GetTransform().Position(), (Vector3{12, 1, 30}));
    RunFrames(1);
    EXPECT_EQ(effect.GetComponent<engine::ParticleSystemRenderer>()->sortingOrder, effect.SortingOrder);
    // Together with the frame above this stays just under ten seconds, and the 0.2 s below goes
    // past it, so both sides of the limit are checked.
    RunFor(9.9);
    EXPECT_EQ(Arrivals().size(), 1u);
    RunFor(0.2);
    EXPECT_TRUE(Arrivals().empty());
}

TEST_F(EffectManagerTest, SceneWithoutTheManagerShowsNothing) {
    // Destruction takes effect with the frame, so one has to run before the call can find the
    // manager gone.
    engine::Destroy(engine::FindObject("Managers"));
    RunFrames(1);
    EffectManager::CreateTransportCompleteEffect({0, 0, 0});
    EXPECT_TRUE(Arrivals().empty());
}

} // namespace
} // namespace zv::test
