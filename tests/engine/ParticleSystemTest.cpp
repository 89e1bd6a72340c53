/*
 * Checks the play state of particle systems as simulated time runs, looping or not, and how play
 * and stop pass from a parent object to its child.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/SceneObject.h"
#include "engine/presentation/ParticleSystem.h"

using namespace zv::engine;

using ParticleSystemTest = zv::test::EngineTest;

TEST_F(ParticleSystemTest, NonLoopingSystemStopsAfterItsDuration) {
    auto& ps = SceneObject::Create("Explosion").AddComponent<ParticleSystem>();
    ps.main.loop = false;
    ps.main.duration = 0.5f;
    ps.Play();
    // 0.45 s ends one step short of the 0.5 s duration, and the further 0.1 s ends one step past
    // it.
    RunFor(0.45, 0.05f);
    EXPECT_TRUE(ps.IsPlaying());
    RunFor(0.1, 0.05f);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsStopped());
}

TEST_F(ParticleSystemTest, LoopingSystemKeepsPlayingUntilStopped) {
    auto& ps = SceneObject::Create("Smoke").AddComponent<ParticleSystem>();
    ps.main.duration = 0.2f;
    EXPECT_TRUE(ps.IsPlaying());  // plays when created
    RunFor(1.0, 0.05f);
    EXPECT_TRUE(ps.IsPlaying());
    // After 1.0 s a clock below 0.2 s shows that time wraps at the end of a loop.
    EXPECT_LT(ps.Time(), 0.2f);
    ps.emission.enabled = false;
    EXPECT_FALSE(ps.IsEmitting());
    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleSystemTest, PlayReachesChildSystemsAndRendererTakesSortingOrder) {
    SceneObject& root = SceneObject::Create("Engine");
    auto& parent = root.AddComponent<ParticleSystem>();
    SceneObject& child = SceneObject::Create("Plume");
    child.GetTransform().SetParent(&root.GetTransform());
    auto& sub = child.AddComponent<ParticleSystem>();
    // The child plays from its creation, so without this stop the check after Play would prove
    // nothing.
    parent.Stop();
    EXPECT_FALSE(sub.IsPlaying());
    parent.Play();
    EXPECT_TRUE(sub.IsPlaying());
    ASSERT_NE(root.GetComponent<Renderer>(), nullptr);
    root.GetComponent<Renderer>()->sortingOrder = 2;
    EXPECT_EQ(root.GetComponent<ParticleSystemRenderer>()->sortingOrder, 2);
}
