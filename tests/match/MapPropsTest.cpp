/*
 * Checks scenery that acts by itself: trees and pillars watched for movement, a bunker that fires,
 * a cart that runs, a bell that rings and a collider that switches between convex and exact. The
 * tree and pillar managers take their props from RefreshList and clear an entry once its prop has
 * fallen or broken, so a test must refresh after adding a prop and before moving it. The other
 * components work from their own fields and the clock. Timed checks come in pairs, one shortly
 * before the expected moment and one shortly after. Sounds are found by the place where their
 * one-shot player stands.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/PlayAudioClip.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Animation.h"
#include "engine/presentation/Audio.h"
#include "match/BunkerController.h"
#include "match/Cart.h"
#include "match/ChurchBell.h"
#include "match/ConvexSwitch.h"
#include "match/PillarManager.h"
#include "match/TreeManager.h"
#include "support/EngineTest.h"

namespace zv::test {
namespace {

using engine::Vector3;

std::shared_ptr<engine::AudioClip> Clip(const char* name) { return std::make_shared<engine::AudioClip>(name, 1.0f); }

// The one-shot players sounding at a point, with what they play.
std::vector<PlayAudioClip*> SoundsAt(Vector3 point) {
    std::vector<PlayAudioClip*> found;
    // Inactive players are left out. The match is by position alone, within 1e-3, so props whose
    // sounds must be told apart have to stand at different points.
    for (PlayAudioClip* player : engine::FindObjectsOfType<PlayAudioClip>())
        if (player->GetGameObject().ActiveInHierarchy() && (player->GetTransform().Position() - point).Magnitude() < 1e-3f)
            found.push_back(player);
    return found;
}

// Makes a prop with the rigid body that a tree needs to be listed. The default mass of 1000 is
// below 9000 and so falls in the small class of trees.
engine::SceneObject& Prop(const char* tag, Vector3 at, float mass = 1000) {
    engine::SceneObject& obj = engine::SceneObject::Create(tag);
    obj.SetTag(tag);
    obj.GetTransform().SetPosition(at);
    auto& body = obj.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    // Held still: only the test moves it.
    body.SetIsKinematic(true);
    return obj;
}

class MapPropsTest : public EngineTest {};

TEST_F(MapPropsTest, ATreeFallsPastTwoDegreesAndSoundsItsMassClass) {
    auto& trees = engine::SceneObject::Create("GameManager").AddComponent<TreeManager>();
    trees.audioBigTreeFall = Clip("big");
    trees.audioMidTreeFall = Clip("mid");
    trees.audioSmallTreeFall = Clip("small");
    struct Case { float degrees; float mass; const char* sound; };
    // The cases sit on the limits. A tilt of exactly 2 degrees is no fall, while 2.1 is. A mass
    // below 9000 sounds small, 9000 to 19999 mid, and 20000 or more big.
    const Case cases[] = {{2.0f, 9000, nullptr}, {2.1f, 9000, "mid"}, {5, 8999, "small"}, {5, 20000, "big"}, {5, 19999, "mid"}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, mass " << c.mass);
        // Each tree gets its own spot, so SoundsAt does not pick up the player of an earlier case.
        x += 10;
        engine::SceneObject& tree = Prop("Tree", {x, 0, 0}, c.mass);
        trees.RefreshList();
        ASSERT_EQ(trees.treeItemList.size(), 1u);
        tree.GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, c.degrees));
        // Two frames are needed because a list entry is tested only on every other frame.
        RunFrames(2);
        const auto sounds = SoundsAt({x, 0, 0});
        if (!c.sound) {
            EXPECT_TRUE(sounds.empty());
            EXPECT_TRUE(trees.treeItemList[0].tree);
        } else {
            ASSERT_EQ(sounds.size(), 1u);
            EXPECT_EQ(sounds[0]->clip->name, c.sound);
            // Reported once: the tree stays where it fell and is no longer watched.
            EXPECT_FALSE(trees.treeItemList[0].tree);
            EXPECT_FALSE(tree.IsDestroyMarked());
        }
        // Without its tag this tree drops out at the next RefreshList, which keeps the list at the
        // one entry that the size check and index 0 rely on.
        tree.SetTag("Untagged");
    }
    // Untagged objects and tagged ones without a rigid body are not listed.
    engine::SceneObject::Create("Tree").SetTag("Tree");
    trees.RefreshList();
    EXPECT_TRUE(trees.treeItemList.empty());
}

TEST_F(MapPropsTest, WatchersTestOnlyEvenPositionsOnEveryOtherFrame) {
    auto& trees = engine::SceneObject::Create("GameManager").AddComponent<TreeManager>();
    trees.audioSmallTreeFall = Clip("small");
    std::vector<engine::SceneObject*> listed;
    // Three entries put props on both sides of the split: the first and third are odd positions,
    // the second is even.
    for (int i = 0; i < 3; ++i) listed.push_back(&Prop("Tree", {10.0f * i, 0, 0}));
    trees.RefreshList();
    for (auto* tree : listed) tree->GetTransform().SetRotation(engine::Quaternion::Euler(10, 0, 0));
    // The next frame flips the watcher to its even frame.
    trees.isOddFrame = true;
    RunFrames(1);
    // Positions count from one. The even frame tests only index 1, the second entry, so indices 0
    // and 2 are still watched although they are tilted just as far.
    EXPECT_TRUE(trees.treeItemList[0].tree);
    EXPECT_FALSE(trees.treeItemList[1].tree);
    EXPECT_TRUE(trees.treeItemList[2].tree);
    RunFrames(1);
    // The odd frame has now tested the remaining two, so a fall is noticed at most one frame late.
    for (const auto& item : trees.treeItemList) EXPECT_FALSE(item.tree);
}

TEST_F(MapPropsTest, ATreesJointLetsGoFiveSecondsAfterItIsDestroyed) {
    auto& trees = engine::SceneObject::Create("GameManager").AddComponent<TreeManager>();
    engine::SceneObject& tree = Prop("Tree", {0, 10, 0});
    tree.AddComponent<engine::BoxCollider>();
    // Prop makes the body kinematic, which would hold the tree up without a joint. Made dynamic,
    // it hangs by the joint alone, so its height shows whether the joint is still there.
    tree.GetComponent<engine::Rigidbody>()->SetIsKinematic(false);
    tree.AddComponent<engine::ConfigurableJoint>();
    RunFrames(1);
    trees.DestroyTreeJoint(tree.GetTransform());
    RunFor(4.9);
    EXPECT_NEAR(tree.GetTransform().Position().y, 10, 0.01f);
    // This ends 5.4 seconds after the call, about 0.4 seconds into the fall. At ordinary gravity
    // that is a drop of roughly 0.8, well past the 0.1 tested.
    RunFor(0.5);
    EXPECT_LT(tree.GetTransform().Position().y, 9.9f);

    // A tree with no joint gets a warning that names it, and the warning is there without running
    // a frame.
    engine::SceneObject& bare = Prop("Tree", {5, 0, 0});
    trees.DestroyTreeJoint(bare.GetTransform());
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "Cannot find ConfigurableJoint on Tree"));
}

TEST_F(MapPropsTest, APillarPushedMoreThanATenthBreaksWithADrawnSoundAndGoesLater) {
    auto& pillars = engine::SceneObject::Create("GameManager").AddComponent<PillarManager>();
    pillars.audioBroken = {Clip("crack1"), Clip("crack2")};
    engine::SceneObject& kept = Prop("Pillar", {0, 0, 0});
    engine::SceneObject& broken = Prop("Pillar", {10, 0, 0});
    pillars.RefreshList();
    // A shift of 0.1 is still within the limit and 0.11 is past it, so one pillar stays listed and
    // the other breaks.
    kept.GetTransform().SetPosition({0.1f, 0, 0});
    broken.GetTransform().SetPosition({10.11f, 0, 0});
    RunFrames(2);
    EXPECT_TRUE(pillars.pillarItemList[0].pillar);
    EXPECT_FALSE(pillars.pillarItemList[1].pillar);
    // The sound is looked for where the pillar was pushed to, not where it was first listed.
    const auto sounds = SoundsAt({10.11f, 0, 0});
    ASSERT_EQ(sounds.size(), 1u);
    auto* source = sounds[0]->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    // Pitch and volume are drawn anew for a break, so only their ranges can be checked. The 1e-6
    // lets a draw at the end of the volume range pass despite float rounding.
    EXPECT_GE(source->Pitch(), 0.5f);
    EXPECT_LE(source->Pitch(), 0.9f);
    EXPECT_GE(source->Volume(), 0.4f - 1e-6f);
    EXPECT_LE(source->Volume(), 0.6f + 1e-6f);
    // The Ref turns false once the object is destroyed, which a plain pointer could not show. The
    // two runs place the removal about 15 seconds after the break.
    engine::Ref<engine::SceneObject> gone = &broken;
    RunFor(14.5);
    EXPECT_TRUE(gone);
    RunFor(1);
    EXPECT_FALSE(gone);

    // Without break sounds a broken pillar is still removed.
    pillars.audioBroken.clear();
    engine::SceneObject& silent = Prop("Pillar", {20, 0, 0});
    pillars.RefreshList();
    silent.GetTransform().SetPosition({21, 0, 0});
    RunFrames(2);
    EXPECT_TRUE(SoundsAt({21, 0, 0}).empty());
    EXPECT_TRUE(silent.IsDestroyMarked() || !pillars.pillarItemList.back().pillar);
    gone = &silent;
    RunFor(15.5);
    EXPECT_FALSE(gone);
}

TEST_F(MapPropsTest, TheBunkerFiresAtTheStartAndThenEveryDelay) {
    engine::SceneObject& bunker = engine::SceneObject::Create("Bunker");
    engine::SceneObject& barrel = engine::SceneObject::Create("joint_gunbarrel");
    barrel.GetTransform().SetPosition({5, 2, 0});
    auto& anim = barrel.AddComponent<engine::Animation>();
    anim.clip = std::make_shared<engine::AnimationClip>("Recoil", 0.2f);
    anim.AddClip(anim.clip, "Recoil");
    auto& gun = bunker.AddComponent<BunkerController>();
    gun.jointGunBarrel = &barrel.GetTransform();
    gun.gunRecoilAnim = &anim;
    gun.fireDelay = 3;
    gun.gunShotAudioClip = Clip("shot");
    std::vector<float> shots;
    float last = -1;
    // A shot is noticed by its effect on timeToLastFire, read after every frame. Starting from -1,
    // a value no clock time takes, makes the first reading count too.
    for (int frame = 0; frame < 60 * 10; ++frame) {
        RunFrames(1);
        if (gun.timeToLastFire != last) {
            last = gun.timeToLastFire;
            shots.push_back(last);
        }
    }
    // Ten seconds with a delay of 3 hold shots at about 0, 3, 6 and 9.
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_LT(shots[0], 0.05f);
    // The gun can fire only on a frame, and only once the delay has passed. A gap is therefore a
    // little over 3 seconds, with up to two frames allowed.
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GT(shots[i] - shots[i - 1], 3.0f);
        EXPECT_LT(shots[i] - shots[i - 1], 3.0f + 2.0f / 60);
    }
    EXPECT_EQ(anim.wrapMode, engine::WrapMode::Once);
    // Each shot is heard at the muzzle.
    EXPECT_FALSE(SoundsAt({5, 2, 0}).empty());
}

TEST_F(MapPropsTest, ALoopingCartReturnsToItsStartAndWaitsBeforeTheNextRun) {
    engine::SceneObject& obj = engine::SceneObject::Create("Cart");
    engine::SceneObject& cargo = engine::SceneObject::Create("Cargo");
    cargo.SetActive(false);
    auto& cart = obj.AddComponent<Cart>();
    cart.startPosition = {0, 0, 0};
    cart.endPosition = {20, 0, 0};
    cart.speed = 10;
    cart.timeToStart = 1;
    cart.loop = true;
    cart.timeBetweenLoops = 3;
    cart.cargo = &cargo;
    // The cart waits for timeToStart first, so at 0.9 seconds it has not moved and its cargo is
    // hidden.
    RunFor(0.9);
    EXPECT_EQ(obj.GetTransform().Position(), Vector3(0, 0, 0));
    EXPECT_FALSE(cargo.ActiveSelf());
    RunFor(0.5);
    EXPECT_GT(obj.GetTransform().Position().x, 0);
    EXPECT_TRUE(cargo.ActiveSelf());
    // 15 of 20 metres at 10 a second, then it is back at the start with its cargo hidden.
    RunFor(1.6);
    // Three seconds have gone by. The run began at about 1 and took 1.5, so the cart came home
    // near 2.5 and now waits out timeBetweenLoops until about 5.5.
    EXPECT_EQ(obj.GetTransform().Position(), Vector3(0, 0, 0));
    EXPECT_FALSE(cargo.ActiveSelf());
    EXPECT_FALSE(cart.stop);
    // The total is now 5.3 seconds, just before the next run; the 0.4 that follows passes 5.5 and
    // finds the cart moving.
    RunFor(2.3);
    EXPECT_EQ(obj.GetTransform().Position(), Vector3(0, 0, 0));
    RunFor(0.4);
    EXPECT_GT(obj.GetTransform().Position().x, 0);

    // Without the loop it stops for good after one run.
    cart.loop = false;
    RunFor(2);
    EXPECT_TRUE(cart.stop);
    RunFor(10);
    EXPECT_EQ(obj.GetTransform().Position(), Vector3(0, 0, 0));
}

TEST_F(MapPropsTest, TheBellRingsItsClipEveryDelayOnlyWithAnAudioSource) {
    engine::SceneObject& bell = engine::SceneObject::Create("ChurchBell");
    auto& source = bell.AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    auto& ringer = bell.AddComponent<ChurchBell>();
    ringer.BellDelay = 2;
    engine::SceneObject& mute = engine::SceneObject::Create("MuteBell");
    auto& silent = mute.AddComponent<ChurchBell>();
    // With a delay of 2 the first ring comes at 2 seconds, not at the start: none by 1.9, one by
    // 2.1. By 6.1 there have been three, at 2, 4 and 6.
    RunFor(1.9);
    EXPECT_EQ(source.PlayCount(), 0);
    RunFor(0.2);
    ASSERT_EQ(source.PlayCount(), 1);
    ASSERT_TRUE(ringer.Sound);
    // The test assigns no clip, so the ringer must have loaded the one at its own path.
    EXPECT_EQ(ringer.Sound.get(), engine::AudioClip::Load(ChurchBell::BellClipPath).get());
    EXPECT_EQ(source.OneShots().back().clip, ringer.Sound);
    EXPECT_FLOAT_EQ(source.OneShots().back().volumeScale, 2);
    RunFor(4);
    EXPECT_EQ(source.PlayCount(), 3);
    // A bell without an AudioSource is left without a clip as well.
    EXPECT_FALSE(silent.Sound);
}

TEST_F(MapPropsTest, AConvexSwitchIsExactOnlyLyingFlatNearTheGround) {
    engine::SceneObject& ground = engine::SceneObject::Create("Ground");
    // The box is 1 thick and centred at -0.5, so its top is at 0 and a prop's y is its height
    // above the ground.
    ground.AddComponent<engine::BoxCollider>().SetSize({100, 1, 100});
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    engine::SceneObject& prop = engine::SceneObject::Create("Crate");
    prop.SetLayer(2);
    auto& mesh = prop.AddComponent<engine::MeshCollider>();
    mesh.SetConvex(true);
    auto& convex = prop.AddComponent<ConvexSwitch>();
    struct Case { Vector3 at; float tilt; bool convex; };
    // Exact at 14 degrees and convex at 16, exact at 1.9 up and convex at 2.5. The mesh keeps its
    // state between cases, so the last one also proves the way back from convex to exact.
    const Case cases[] = {{{0, 1, 0}, 0, false}, {{0, 1, 0}, 14, false}, {{0, 1, 0}, 16, true}, {{0, 2.5f, 0}, 0, true},
                          {{0, 1.9f, 0}, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.y << " up, tilt " << c.tilt);
        prop.GetTransform().SetPosition(c.at);
        prop.GetTransform().SetRotation(engine::Quaternion::Euler(c.tilt, 0, 0));
        RunFrames(2);
        EXPECT_EQ(mesh.Convex(), c.convex);
    }
    // Tested only every `timeControl` seconds when it is set.
    convex.timeControl = 1;
    // Setting lastControl to now makes the next test due in one second. At 5 up the prop should be
    // convex, so the exact shape set by hand lasts until that test runs: still there at 0.9, gone
    // at 1.1.
    convex.lastControl = engine::Time::TimeSinceStart();
    prop.GetTransform().SetPosition({0, 5, 0});
    mesh.SetConvex(false);
    RunFor(0.9);
    EXPECT_FALSE(mesh.Convex());
    RunFor(0.2);
    EXPECT_TRUE(mesh.Convex());
}

} // namespace
} // namespace zv::test
