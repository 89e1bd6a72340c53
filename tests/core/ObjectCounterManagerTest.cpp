/*
 * Checks how the object counter orders scene objects by name and writes their counts into a label.
 */
#include "EngineTest.h"
#include "core/ObjectCounterManager.h"
#include "engine/Engine.h"

using namespace zv;

using ObjectCounterManagerTest = test::EngineTest;

TEST_F(ObjectCounterManagerTest, CounterListsMarkedNamesFirst) {
    // Names ending in "_c" come before the others, and two such names are ordered alphabetically.
    EXPECT_LT(ObjectCountComparer::Compare({"Arch_c", 1}, {"box", 1}), 0);
    EXPECT_GT(ObjectCountComparer::Compare({"box", 1}, {"Tree_c", 1}), 0);
    EXPECT_LT(ObjectCountComparer::Compare({"Arch_c", 1}, {"tree_c", 1}), 0);
    for (const char* name : {"Tree_c", "box", "Arch_c", "box"}) engine::SceneObject::Create(name);
    auto& counter = engine::SceneObject::Create("Counter").AddComponent<ObjectCounterManager>();
    auto& label = engine::SceneObject::Create("Label").AddComponent<engine::Text>();
    counter.textList = &label;
    RunFrames(1);
    // A minimum, because the Counter and Label objects are in the scene too.
    ASSERT_GE(counter.objectList.size(), 3u);
    EXPECT_EQ(counter.objectList[0].name, "Arch_c");
    EXPECT_EQ(counter.objectList[1].name, "Tree_c");
    // Both objects named box share one row.
    EXPECT_NE(label.GetText().find("\nbox    2"), std::string::npos);
}
