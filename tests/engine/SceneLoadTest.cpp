/*
 * Checks when a scene load takes effect, what it removes and what its operation reports on the
 * way. The fixture registers two scenes whose builders each create one named object, so finding
 * that object by name tells whether the scene was built. Loads are only requested by the call;
 * frames must run before the scene appears.
 */
#include "EngineTest.h"
#include "engine/Engine.h"
#include "engine/Settings.h"

using namespace zv::engine;

class SceneLoadTest : public zv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneRegistry::Register("One", [](Scene&) { SceneObject::Create("one"); });
        SceneRegistry::Register("Two", [](Scene&) { SceneObject::Create("two"); });
    }
};

TEST_F(SceneLoadTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    auto op = SceneManager::LoadSceneAsync("One");
    ASSERT_TRUE(op);
    op->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    // Ten frames are enough to finish loading, so only the refused activation holds it at 0.9 with
    // the scene not yet built.
    RunFrames(10);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(FindObject("one"), nullptr);
    op->SetAllowSceneActivation(true);
    RunFrames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_NE(FindObject("one"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "One");
}

TEST_F(SceneLoadTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
    SceneManager::LoadScene("One");
    RunFrames(1);
    auto& keeper = SceneObject::Create("keeper");
    DontDestroyOnLoad(&keeper);
    // Taken while the object still lives, so that it can read empty once the second scene has
    // replaced the first.
    Ref<SceneObject> one(FindObject("one"));
    SceneManager::LoadScene("Two");
    RunFrames(1);
    EXPECT_FALSE(one);
    EXPECT_NE(FindObject("two"), nullptr);
    EXPECT_NE(FindObject("keeper"), nullptr);
}

TEST_F(SceneLoadTest, AdditiveLoadKeepsTheActiveScene) {
    SceneManager::LoadScene("One");
    RunFrames(1);
    auto op = SceneManager::LoadSceneAsync("Two", LoadSceneMode::Additive);
    RunFrames(5);
    EXPECT_TRUE(op->IsDone());
    EXPECT_NE(FindObject("one"), nullptr);
    EXPECT_NE(FindObject("two"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "One");
    EXPECT_EQ(SceneManager::SceneCount(), 2);
}

TEST_F(SceneLoadTest, UnknownSceneIsLoggedAndGivesNoOperation) {
    EXPECT_FALSE(SceneManager::LoadSceneAsync("Nowhere"));
    EXPECT_TRUE(log->ContainsSubstring("Scene 'Nowhere' couldn't be loaded"));
}

TEST_F(SceneLoadTest, InstantStorageReportsNinetyPercentAtOnce) {
    // With zero loading frames the operation stands at 0.9 before any frame has run; only
    // activation is left.
    Settings::Set("scene-load-frames", "0");
    auto op = SceneManager::LoadSceneAsync("One");
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
}
