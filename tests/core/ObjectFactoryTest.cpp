/*
 * Checks where ObjectFactory puts copies of a template and when they vanish, and how
 * ObjectPoolScript hands out its entries. The fixture registers one template and an empty second
 * scene, while the path "FX/None" stays unregistered to provoke a failed load. Factory copies made
 * without a parent gather under a Temp object that is replaced with the scene. In the pool an
 * active object counts as taken, so the tests occupy entries by activating them.
 */
#include "EngineTest.h"
#include "core/ObjectFactory.h"
#include "core/ObjectPoolScript.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

using namespace zv;

namespace {
class Pooled : public engine::Component {};
} // namespace

class ObjectFactoryTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::Register("FX/Pooled", [](engine::SceneObject& root) {
            root.AddComponent<Pooled>();
            // An offset other than zero shows whether the template's own placement survives
            // copying.
            root.GetTransform().SetLocalPosition({0, 1, 0});
        });
        engine::SceneRegistry::Register("Other", [](engine::Scene&) {});
    }
};

TEST_F(ObjectFactoryTest, CopiesGoUnderTempWithTheTemplatePlacement) {
    auto* obj = ObjectFactory::Instance().CreateGameObjectByPath("FX/Pooled");
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetTransform().Parent()->GetGameObject().Name(), "Temp");
    EXPECT_EQ(obj->GetTransform().LocalPosition(), engine::Vector3(0, 1, 0));
    EXPECT_EQ(ObjectFactory::Instance().CreateGameObjectByPath("FX/None"), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "CreateGameObjectByPath cannot load FX/None"));
    auto& parent = engine::SceneObject::Create("Parent");
    parent.GetTransform().SetPosition({5, 0, 0});
    EXPECT_EQ(ObjectFactory::Instance().CreateGameObjectUnderParentByPath(parent.GetTransform(), "FX/None"), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "CreateGameObjectUnderParentByPath cannot load FX/None"));
    auto* under = ObjectFactory::Instance().CreateGameObjectUnderParentByPath(parent.GetTransform(), "FX/Pooled");
    // The template offset is applied as a local one: parent (5, 0, 0) plus (0, 1, 0).
    EXPECT_EQ(under->GetTransform().Position(), engine::Vector3(5, 1, 0));
}

TEST_F(ObjectFactoryTest, TimedCopyKeepsItsWorldPlaceAndDies) {
    auto& parent = engine::SceneObject::Create("Parent");
    parent.GetTransform().SetPosition({5, 0, 0});
    auto tmpl = engine::Resources::Load("FX/Pooled");
    // The position given here is a world position, so the parent at x = 5 does not shift the copy.
    auto* obj = ObjectFactory::Instance().CreateTempGameObjectUnderParent(parent.GetTransform(), 2.0f, *tmpl,
                                                                          {1, 2, 3}, engine::Quaternion::identity());
    // Unlike the plain pointer, the reference can still be asked after the object is destroyed.
    engine::Ref<engine::SceneObject> ref(obj);
    EXPECT_EQ(obj->GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(obj->GetTransform().Position(), engine::Vector3(1, 2, 3));
    // The lifetime is 2 seconds: at 1.9 the copy must still live, at 2.1 it must be gone.
    RunFor(1.9);
    EXPECT_TRUE(ref);
    RunFor(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectFactoryTest, NewSceneGetsANewTempHolder) {
    auto* first = ObjectFactory::Instance().CreateGameObjectByPath("FX/Pooled");
    engine::Ref<engine::SceneObject> ref(first);
    engine::SceneManager::LoadScene("Other");
    RunFrames(1);
    // The copy dies together with the Temp object of the old scene, and the factory must then hold
    // the new one, not a leftover pointer.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(ObjectFactory::Instance().temp() == nullptr);
    EXPECT_EQ(engine::FindObject("Temp"), ObjectFactory::Instance().temp());
}

TEST_F(ObjectFactoryTest, PoolProbesTheRotatingIndexFirst) {
    // Starting size and maximum are both 3, which leaves no room to grow.
    ObjectPoolScript<Pooled> pool(3, 3, "FX/Pooled");
    ASSERT_EQ(pool.pooledObjects.size(), 3u);
    pool.pooledObjects[0]->GetGameObject().SetActive(true);
    pool.pooledObjects[2]->GetGameObject().SetActive(true);
    // Entries 0 and 2 are taken, so entry 1 is the one to find. The index moves on by one to 3,
    // past the last entry, so it is not folded back to the pool size when stored.
    pool.lastUsedIndex = 2;
    EXPECT_EQ(pool.GetPooledObject(), pool.pooledObjects[1].Get());
    EXPECT_EQ(pool.lastUsedIndex, 3);
    pool.pooledObjects[1]->GetGameObject().SetActive(true);
    EXPECT_EQ(pool.GetPooledObject(), nullptr) << "full and not allowed to grow";
}

TEST_F(ObjectFactoryTest, EmptyPoolGrowsWithActiveCopiesUpToItsMaximum) {
    // Nothing is made in advance, so the first request creates a copy, and that copy arrives
    // already active.
    ObjectPoolScript<Pooled> pool(0, 5, "FX/Pooled");
    Pooled* first = pool.GetPooledObject();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    // The starting size wins over a smaller maximum: three entries are made, but no fourth is
    // added when they are taken.
    ObjectPoolScript<Pooled> small(3, 1, "FX/Pooled");
    EXPECT_EQ(small.pooledObjects.size(), 3u);
    for (auto& e : small.pooledObjects) e->GetGameObject().SetActive(true);
    EXPECT_EQ(small.GetPooledObject(), nullptr);
}

TEST_F(ObjectFactoryTest, PoolOfAMissingTemplateHoldsNoEmptyEntries) {
    // Room for growth does not help when the template cannot be loaded. The pool stays empty and a
    // request gives null.
    ObjectPoolScript<Pooled> pool(2, 4, "FX/None");
    EXPECT_TRUE(pool.pooledObjects.empty());
    EXPECT_EQ(pool.GetPooledObject(), nullptr);
}

