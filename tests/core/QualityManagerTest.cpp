/*
 * Checks that QualityManager switches between two sets of objects, and that its static instance
 * follows the life of the manager. The fixture creates two objects for each set and enters them
 * into the manager's lists. It keeps plain pointers to the same objects, through which the tests
 * read the active flags.
 */
#include "core/QualityManager.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

using engine::SceneObject;

class QualityManagerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager = &SceneObject::Create("QualityManager").AddComponent<QualityManager>();
        for (int i = 0; i < 2; ++i) {
            low.push_back(&SceneObject::Create("Low" + std::to_string(i)));
            high.push_back(&SceneObject::Create("High" + std::to_string(i)));
            manager->lowQualityParents.emplace_back(low.back());
            manager->highQualityParents.emplace_back(high.back());
        }
    }
    QualityManager* manager = nullptr;
    std::vector<SceneObject*> low, high;
};

TEST_F(QualityManagerTest, EachQualityLevelShowsOnlyItsOwnSet) {
    // A mixed start: whatever was on before, the chosen set ends on and the other off.
    low[0]->SetActive(false);
    high[1]->SetActive(false);
    // The third pass goes back to low quality, so switching is tested in both directions and not
    // just from the mixed start.
    for (bool isLow : {true, false, true}) {
        manager->RefreshObjectsAccordingToQuality(isLow);
        for (auto* o : low) EXPECT_EQ(o->ActiveSelf(), isLow) << o->Name() << " low=" << isLow;
        for (auto* o : high) EXPECT_EQ(o->ActiveSelf(), !isLow) << o->Name() << " low=" << isLow;
    }
}

TEST_F(QualityManagerTest, AMissingEntryIsSkippedAndTheRestSwitch) {
    // The entry of the destroyed object stays in the list, which now holds a dead object, a live
    // one and a null. The pointer high[0] dangles from here on, so the checks below read high[1]
    // alone.
    engine::Engine::Current().DestroyImmediate(*high[0]);
    manager->highQualityParents.emplace_back(nullptr);
    manager->RefreshObjectsAccordingToQuality(true);
    EXPECT_FALSE(high[1]->ActiveSelf());
    for (auto* o : low) EXPECT_TRUE(o->ActiveSelf());
    // The second switch has to pass over the same two gaps while turning the live object on.
    manager->RefreshObjectsAccordingToQuality(false);
    EXPECT_TRUE(high[1]->ActiveSelf());
    for (auto* o : low) EXPECT_FALSE(o->ActiveSelf());
}

TEST_F(QualityManagerTest, InstanceIsTheCreatedManagerAndMissingOneIsAnError) {
    EXPECT_EQ(QualityManager::Instance(), manager);
    // The lookup above found the manager, so the error must not have been logged yet.
    EXPECT_FALSE(log->ContainsSubstring("QualityManager.instance is null"));
    engine::Engine::Current().DestroyImmediate(manager->GetGameObject());
    // Destroying the object clears the instance. A later lookup does not create a replacement but
    // returns null and logs an error.
    EXPECT_EQ(QualityManager::Instance(), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "QualityManager.instance is null. Add QualityManager prefab to scene."));
}

} // namespace
} // namespace zv
