/*
 * Plays the start-up scene of the gun controller's interface over a plain scene and checks when it
 * shows and when it leaves. Each test begins with Initialize and then lets frames pass before it
 * looks for the scene and its manager. The scene stays until the device connects or the player
 * goes on without it. It shows once per process, so a second start must stay invisible.
 */
#include "core/PluginSceneManager.h"

#include <gtest/gtest.h>

#include "../support/EngineTest.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Canvas.h"
#include "platform/ArkadeBlasterStandIn.h"

namespace zv::test {
namespace {

// A plain scene under the start-up scene the gun controller's interface loads.
class PluginSceneManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The camera of the start-up scene is expected at z = 41, one unit beyond this object.
        engine::SceneObject::Create("Backdrop").GetTransform().SetPosition({0, 0, 40});
        RunFrames(1);
    }
    static bool StartupLoaded() { return engine::SceneManager::GetSceneByName(PluginSceneManager::SceneName) != nullptr; }
    static PluginSceneManager* Manager() {
        // Searched anew on each call, because the manager is gone once its scene unloads; null
        // then means there is none.
        auto all = engine::FindObjectsOfType<PluginSceneManager>();
        return all.empty() ? nullptr : all[0];
    }
};

TEST_F(PluginSceneManagerTest, StartupSceneWaitsOverTheMenuUntilTheDeviceConnectsOrThePlayerGoesWithoutIt) {
    for (const bool withoutDevice : {false, true}) {
        SCOPED_TRACE(withoutDevice ? "without the device" : "device connected");
        // The framework has already run SetUp, so it is undone first. The fresh SetUp lets the
        // second pass show the scene again, and the framework's own TearDown closes the last one.
        TearDown();
        SetUp();
        platform::ArkadeBlasterStandIn::Initialize(false, true);
        RunFrames(5);
        ASSERT_TRUE(StartupLoaded());
        PluginSceneManager* manager = Manager();
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->panel->ActiveInHierarchy());
        EXPECT_EQ(manager->panel->GetComponent<engine::Canvas>()->SortingOrder(), 1000);
        // In front of everything under it.
        EXPECT_FLOAT_EQ(manager->cameraObject->GetTransform().Position().z, 41);
        // Thirty frames without any event show that no timeout ends the wait.
        RunFrames(30);
        EXPECT_TRUE(StartupLoaded()) << "it waits";

        if (withoutDevice)
            manager->PlayWithoutBlaster();
        else
            platform::ArkadeBlasterStandIn::SetConnected(true);
        RunFrames(5);
        EXPECT_FALSE(StartupLoaded());
    }
}

TEST_F(PluginSceneManagerTest, SecondStartupInTheProcessShowsNothing) {
    platform::ArkadeBlasterStandIn::Initialize(false, true);
    RunFrames(5);
    Manager()->PlayWithoutBlaster();
    RunFrames(5);
    ASSERT_FALSE(StartupLoaded());

    platform::ArkadeBlasterStandIn::Initialize(false, true);
    // Looked at after each frame, since a panel that flashed up briefly would be missed by a
    // single check at the end.
    bool everShown = false;
    for (int i = 0; i < 10; ++i) {
        RunFrames(1);
        // The manager or its panel may not exist yet in a given frame, so both are tested before
        // the panel is read.
        if (PluginSceneManager* m = Manager(); m && m->panel && m->panel->ActiveInHierarchy()) everShown = true;
    }
    EXPECT_FALSE(everShown);
    EXPECT_FALSE(StartupLoaded());
}

TEST_F(PluginSceneManagerTest, WithoutItsScenesTheInterfaceLoadsNothing) {
    // The second argument is false here, unlike in the other tests, and the start-up scene then
    // never gets loaded.
    platform::ArkadeBlasterStandIn::Initialize(false, false);
    RunFrames(5);
    EXPECT_FALSE(StartupLoaded());
}

} // namespace
} // namespace zv::test
