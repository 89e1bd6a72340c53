/*
 * Checks how the fence watcher on the game manager reacts when tagged fence bodies leave their
 * places, are destroyed from elsewhere or are listed anew. The fixture builds the ground and props
 * and runs a frame; the tests then move sections by hand and read fenceItemList, the scene's
 * objects and the audio players. Entry i of that list is taken to be the object FenceSection i, so
 * the order of the list matters here.
 */
#include "weapons/FallingObstacleManager.h"

#include <string>
#include <vector>

#include "EngineTest.h"
#include "content/TestMapScene.h"
#include "content/WeaponContent.h"
#include "core/PlayAudioClip.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "match/GameManager.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;

class FallingObstacleManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::BuildTestMapGround();
        content::BuildTestMapProps();
        RunFrames(1);
        watch = GameManager::Instance()->GetComponent<FallingObstacleManager>();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests use watch
        // without a null check.
        ASSERT_NE(watch, nullptr);
    }
    static SceneObject& Section(int i) { return *engine::FindObject("FenceSection" + std::to_string(i)); }
    // The section moved by hand, its body held so that it stays where it was put.
    static void Shift(SceneObject& section, Vector3 by) {
        section.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        section.GetTransform().SetPosition(section.GetTransform().Position() + by);
    }
    static int Smokes() {
        int n = 0;
        for (SceneObject* obj : engine::Engine::Current().Objects(false))
            n += obj->Name() == "FenceBrokenSmoke(Clone)" && !obj->IsDestroyMarked();
        return n;
    }
    FallingObstacleManager* watch = nullptr;
};

TEST_F(FallingObstacleManagerTest, PushedSectionBreaksSmokesAndGoesFiveSecondsLater) {
    // The match start applied the settings, which built the list of the tagged bodies.
    ASSERT_EQ(watch->fenceItemList.size(), 4u);
    // This move of 0.05 has to stay under the breaking distance and the 0.2 below has to exceed
    // it, which holds the limit between the two.
    Shift(Section(0), {0, 0, 0.05f});
    RunFrames(4);
    EXPECT_FALSE(watch->fenceItemList[0].IsDestroyed());
    EXPECT_EQ(Smokes(), 0);

    for (int i = 1; i <= 2; ++i) Shift(Section(i), {0, 0, 0.2f});
    RunFrames(2);
    EXPECT_TRUE(watch->fenceItemList[1].IsDestroyed());
    EXPECT_TRUE(watch->fenceItemList[2].IsDestroyed());
    EXPECT_EQ(Smokes(), 2);
    // The checks fall about 4.9 and 5.1 seconds after the break, one on each side of the removal.
    RunFor(4.9);
    EXPECT_NE(engine::FindObject("FenceSection1"), nullptr);
    RunFor(0.2);
    EXPECT_EQ(engine::FindObject("FenceSection1"), nullptr);
    EXPECT_EQ(engine::FindObject("FenceSection2"), nullptr);
    EXPECT_NE(engine::FindObject("FenceSection0"), nullptr);
}

TEST_F(FallingObstacleManagerTest, SectionDestroyedByAnythingElseIsSkipped) {
    ASSERT_EQ(watch->fenceItemList.size(), 4u);
    SceneObject& section = Section(3);
    // A whole unit is far beyond the 0.2 that breaks a section, so the missing smoke comes from
    // the destruction and not from too small a move.
    Shift(section, {0, 0, 1});
    engine::Destroy(&section);
    RunFrames(3);
    EXPECT_EQ(Smokes(), 0);
    EXPECT_TRUE(watch->fenceItemList[3].IsDestroyed());
}

TEST_F(FallingObstacleManagerTest, NoTwoBreaksInARowAreSilent) {
    SceneObject& spot = SceneObject::Create("Spot");
    std::vector<bool> sounded;
    // With p as the silent share, p = 0.3 * (1 - p) gives about 0.23, or 69 of 300; the bounds at
    // the end leave some thirty on either side for chance.
    int silent = 0;
    for (int i = 0; i < 300; ++i) {
        // No frame runs between the two counts, so a clip that ends by itself cannot hide a new
        // one.
        const size_t before = engine::FindObjectsOfType<PlayAudioClip>().size();
        watch->PlayAudioFenceBroken(spot.GetTransform());
        const bool played = engine::FindObjectsOfType<PlayAudioClip>().size() > before;
        EXPECT_EQ(played, watch->isLastAudioPlayed);
        if (!sounded.empty()) {
            EXPECT_TRUE(played || sounded.back()) << i;
        }
        silent += !played;
        sounded.push_back(played);
    }
    // After a sound, 30 in 100 are silent: about 23 in 100 of all breaks.
    EXPECT_GT(silent, 40);
    EXPECT_LT(silent, 100);
}

TEST_F(FallingObstacleManagerTest, ApplyingTheSettingsRebuildsTheListFromTaggedBodiesOnly) {
    SceneObject& bare = SceneObject::Create("LooseTagged");
    bare.SetTag(FallingObstacleManager::TagFence);
    SceneObject& body = SceneObject::Create("LooseBody");
    body.SetTag(FallingObstacleManager::TagFence);
    body.AddComponent<engine::Rigidbody>();
    GameManager::Instance()->ApplyUserSettings();
    // Four sections and LooseBody make 5. Taking in the tagged object without a body would give 6,
    // and appending to the old list instead of rebuilding it would give 9.
    ASSERT_EQ(watch->fenceItemList.size(), 5u);
    for (auto& item : watch->fenceItemList) EXPECT_NE(item.fence.Get(), &bare.GetTransform());
}

} // namespace
} // namespace zv::test
