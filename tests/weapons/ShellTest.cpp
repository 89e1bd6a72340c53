/*
 * Fires shells at vehicles, walls, ground and water and checks where they stop, who loses hit
 * points, which effect appears and when the shell is put away. A shot starts through Fire, which
 * names a shooting vehicle, or FireFrom, which takes only a point and a direction. Time then moves
 * only through RunFrames and RunFor, so the order of those calls and the checks is the timeline of
 * the test. Delays are checked in pairs, just before and just after the expected moment. A shell
 * object can fly more than once, so some tests check that nothing of one flight leaks into the
 * next.
 */
#include "weapons/Shell.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "content/TestMapScene.h"
#include "engine/Scene.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/presentation/Renderer.h"
#include "ShellFixture.h"
#include "core/AudioController.h"
#include "core/AudioGroup.h"
#include "core/AudioList.h"
#include "profile/PropertiesManager.h"
#include "weapons/BallisticsManager.h"
#include "weapons/Explosion.h"
#include "weapons/PoolManager.h"

namespace zv::test {

namespace {

class ShellTest : public ShellFixture {};

TEST_F(ShellTest, LocalHitOnAnEnemyTakesTheRollDividedByTheArmourAndShowsThePenetration) {
    VehicleController& own = Own({50, 0, 50});
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true);
    const int before = enemy.CurrentHP();
    Shell& shell = Fire(own, HullOf(enemy));
    EXPECT_TRUE(shell.GetGameObject().ActiveSelf());
    RunFrames(1);

    // Asserted rather than expected, because shellHit is read below and its collider means
    // something only after a hit.
    ASSERT_TRUE(shell.stopMoveShell);
    EXPECT_EQ(shell.shellHit.collider->GetGameObject().Name(), "Hull_2x");
    // The shooter's damage 8 to 12, halved by the hull's armour.
    const int taken = before - enemy.CurrentHP();
    EXPECT_GE(taken, 4);
    EXPECT_LE(taken, 6);
    EXPECT_EQ(own.HitEnemies(), 1);
    // The tail at the hit point, the body hidden.
    EXPECT_LT(Vector3::Distance(shell.GetTransform().Position() - shell.GetTransform().Forward() * 5,
                                shell.shellHit.point),
              1e-3f);
    EXPECT_FALSE(shell.GetComponent<engine::MeshRenderer>()->Enabled());
    std::vector<Explosion*> hits = Effects("RobotHit_effect");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_LT(Vector3::Distance(hits[0]->GetTransform().Position(), shell.shellHit.point), 1e-3f);
    EXPECT_LT(Vector3::Distance(hits[0]->GetTransform().Up(), shell.shellHit.normal), 1e-3f);

    // The effect frees itself after its particle duration, the shell after its trail time.
    RunFor(1.45);
    EXPECT_EQ(Effects("RobotHit_effect").size(), 1u);
    RunFor(0.1);
    EXPECT_TRUE(Effects("RobotHit_effect").empty());
    EXPECT_FALSE(shell.GetGameObject().ActiveSelf());
}

TEST_F(ShellTest, NearestColliderOnTheStretchIsHitWhicheverWasMadeFirst) {
    for (bool nearFirst : {true, false}) {
        SceneObject* near = nullptr;
        SceneObject* far = nullptr;
        // The walls swap their order of creation between the two passes, so a result that depended
        // on that order would fail in one of them.
        if (nearFirst) near = &Wall("Near", {20, 5, 30});
        far = &Wall("Far", {20, 5, 34});
        if (!nearFirst) near = &Wall("Near", {20, 5, 30});
        // At 1800 a second and 60 frames a second one frame covers 30 units, so from z = 10 both
        // walls lie within the same step and the shell has to choose between them.
        Shell& shell = FireFrom({20, 5, 10}, {0, 0, 1}, 1800);
        RunFrames(1);
        ASSERT_TRUE(shell.stopMoveShell) << nearFirst;
        EXPECT_EQ(shell.shellHit.collider->GetGameObject().Name(), "Near") << nearFirst;
        // The shell's position is its middle, 5 ahead of its tail. The tail rests on the near face
        // of the wall, 0.25 in front of the wall's centre at z = 30.
        EXPECT_NEAR(shell.GetTransform().Position().z - 5, 29.75f, 1e-3f) << nearFirst;
        engine::Destroy(near);
        engine::Destroy(far);
        // Destroyed objects go at the end of the frame, so time has to pass before the second pass
        // puts walls of the same names in the same places.
        RunFor(1);
    }
}

TEST_F(ShellTest, FliesAtItsSpeedThroughIgnoredObjectsAndItsShootersOwnColliders) {
    VehicleController& own = Own({50, 0, 50});
    // Fired backwards through its own turret: the shooter's colliders are flown through.
    Shell& back = Fire(own, own.GetJointGunBarrel()->Position() + Vector3(0, 0, -100), 60);
    RunFrames(1);
    EXPECT_FALSE(back.stopMoveShell);

    SceneObject& panel = Wall("Panel", {50, 2, 60});
    panel.SetTag("IgnoreProjectile");
    Shell& shell = Fire(own, own.GetJointGunBarrel()->Position() + Vector3(0, 0, 100), 60);
    const Vector3 start = shell.GetTransform().Position();
    // A shell starts with its middle 5 ahead of the muzzle, which puts its tail at the muzzle
    // itself.
    EXPECT_LT(Vector3::Distance(start, own.GetJointGunBarrel()->Position() + Vector3(0, 0, 5)), 1e-3f);
    RunFor(1);
    EXPECT_FALSE(shell.stopMoveShell);
    // The tolerance of 1 is one frame of travel at this speed: 60 / 60.
    EXPECT_NEAR(shell.GetTransform().Position().z - start.z, 60, 1.0f);

}

TEST_F(ShellTest, RemoteCopyStrikesTheVehicleForItsLookOnly) {
    VehicleController& remote = Join(0, {50, 0, 50}, false, false);
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true);
    const int before = enemy.CurrentHP();
    Shell& shell = Fire(remote, HullOf(enemy));
    RunFrames(1);
    ASSERT_TRUE(shell.stopMoveShell);
    // The remote copy's shell stops at the vehicle like a local one, but takes no hit points and
    // scores no hit. It also shows the scene object effect in place of the vehicle one.
    EXPECT_EQ(enemy.CurrentHP(), before);
    EXPECT_EQ(remote.HitEnemies(), 0);
    EXPECT_EQ(Effects("SceneObjectHit_effect").size(), 1u);
    EXPECT_TRUE(Effects("RobotHit_effect").empty());
}

// The announcer with only its enemy-destroyed line, in the player's language.
engine::AudioSource& Announcer() {
    auto& controller = SceneObject::Create("AudioManager").AddComponent<AudioController>();
    SceneObject& listObj = SceneObject::Create("AudioList");
    auto& source = listObj.AddComponent<engine::AudioSource>();
    auto& list = listObj.AddComponent<AudioList>();
    list.LanguageIndicator = PropertiesManager::Language();
    list.MainSource = &source;
    auto& killed = SceneObject::Create("KilledEnemy").AddComponent<AudioGroup>();
    killed.Samples.push_back(std::make_shared<engine::AudioClip>("KilledEnemy", 1.0f));
    list.KilledEnemy = &killed;
    controller.AudioLists.emplace_back(&list);
    PropertiesManager::IsVoiceMesagesEnabled(true);
    // The caller keeps the source to read from OneShots which lines were played through it.
    return source;
}

TEST_F(ShellTest, RicochetShowsItsEffectAndADestroyingHitNoneButTheEnemyDestroyedVoice) {
    engine::AudioSource& announcer = Announcer();
    TankSettings blunt = Stats();
    // With no damage to deal the hit becomes a ricochet: the enemy keeps its 4 hit points and no
    // voice is heard.
    blunt.ShellDamageMin(0);
    blunt.ShellDamageMax(0);
    VehicleController& own = Join(0, {50, 0, 50}, true, false, blunt);
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true, Stats(4));
    // Both joined before the battle started, as in a match: the score did not yet count a last enemy.
    Gm().isGameStarted = true;
    Fire(own, HullOf(enemy));
    RunFrames(1);
    EXPECT_EQ(Effects("RobotRicochet_effect").size(), 1u);
    EXPECT_EQ(enemy.CurrentHP(), 4);
    EXPECT_TRUE(announcer.OneShots().empty());

    // Set on the vehicle itself, since it joined with the blunt settings. Halved by the armour,
    // 100 still leaves 50, far more than the enemy's 4 hit points.
    own.shellDamageMin = own.shellDamageMax = 100;
    // Outlasts the ricochet effect of the first shot, so the empty effect lists below speak for
    // the second shot alone.
    RunFor(2);
    BallisticsManager::Setup();
    Fire(own, HullOf(enemy));
    RunFrames(1);
    EXPECT_TRUE(enemy.IsDestroyed());
    EXPECT_EQ(enemy.typeDestroyed(), DestroyType::wreck);
    EXPECT_TRUE(Effects("RobotHit_effect").empty());
    EXPECT_TRUE(Effects("RobotRicochet_effect").empty());
    ASSERT_EQ(announcer.OneShots().size(), 1u);
    EXPECT_EQ(announcer.OneShots()[0].clip->name, "KilledEnemy");
}

TEST_F(ShellTest, GroundWaterAndSceneObjectsGetTheirOwnEffects) {
    // The slope rises toward +x: its effect stands along the slope, not upright.
    Shell& onSlope = FireFrom({150, 60, 50}, {0, -1, 0});
    RunFor(0.1);
    ASSERT_TRUE(onSlope.stopMoveShell);
    std::vector<Explosion*> ground = Effects("GroundHit001_effect");
    ASSERT_EQ(ground.size(), 1u);
    // A surface that rises 0.4 for each unit of x has the normal (-0.4, 1, 0), about (-0.37, 0.93,
    // 0) once normalised. An upright effect would be some 0.38 away from it and fail the 0.01
    // limit.
    const Vector3 slopeNormal = Vector3(-0.4f, 1, 0).Normalized();
    EXPECT_LT(Vector3::Distance(ground[0]->GetTransform().Up(), slopeNormal), 0.01f);

    SceneObject& water = Wall("Lake", {20, 0, 150}, {10, 0.2f, 10});
    // The tag is what sets the water apart: the crate below is made by the same helper without one
    // and gets the scene object effect.
    water.SetTag("Water");
    FireFrom({20, 10, 150}, {0, -1, 0});
    Wall("Crate", {40, 1, 150}, {1, 1, 1});
    FireFrom({40, 10, 150}, {0, -1, 0});
    RunFrames(1);
    EXPECT_EQ(Effects("WaterHit_effect").size(), 1u);
    EXPECT_EQ(Effects("SceneObjectHit_effect").size(), 1u);
}

TEST_F(ShellTest, LostShellIsPutAwayAtItsLostTimeEvenAfterAHitJustBefore) {
    Shell& lost = FireFrom({20, 50, 20}, {0, 1, 0}, 100);
    // Nothing is in the way of this shell, so only the lost time of 3 s can end it: still out at
    // 2.95 s, put away by 3.05 s.
    RunFor(2.95);
    EXPECT_TRUE(lost.GetGameObject().ActiveSelf());
    RunFor(0.1);
    EXPECT_FALSE(lost.GetGameObject().ActiveSelf());

    // Hits about 2.5 s after its start: put away at 3 s, not 0.8 s after the hit.
    Wall("FarWall", {20, 5, 50});
    // The wall's face is at z = 49.75 and the shell's front leads its middle by 5, which leaves
    // 34.75 to fly: at 14 a second about 2.48 s, between the checks at 2.4 s and 2.6 s.
    Shell& late = FireFrom({20, 5, 10}, {0, 0, 1}, 14);
    RunFor(2.4);
    EXPECT_FALSE(late.stopMoveShell);
    RunFor(0.2);
    EXPECT_TRUE(late.stopMoveShell);
    // This check falls at 2.95 s and the last one at 3.05 s. A wait of 0.8 s counted from the hit
    // would keep the shell out until about 3.3 s.
    RunFor(0.35);
    EXPECT_TRUE(late.GetGameObject().ActiveSelf());
    RunFor(0.1);
    EXPECT_FALSE(late.GetGameObject().ActiveSelf());
}

TEST_F(ShellTest, EarlierFlightsTimerNeverPutsAwayALaterFlight) {
    Shell& shell = FireFrom({20, 50, 20}, {0, 1, 0}, 100);
    RunFor(1);
    // Started again while still out (a caller holding on to it): the new flight keeps its full time.
    SceneObject& node = SceneObject::Create("Again");
    node.GetTransform().SetPosition({20, 50, 20});
    shell.GetTransform().SetPosition({20, 50, 20});
    shell.Setup(&node.GetTransform(), 100);
    // The clock now stands at 3.5 s, past the 3 s at which the first flight would have ended,
    // while the second flight is only 2.5 s old. The wait after it takes the second flight to 3.1
    // s, beyond its own limit.
    RunFor(2.5);
    EXPECT_TRUE(shell.GetGameObject().ActiveSelf());
    RunFor(0.6);
    EXPECT_FALSE(shell.GetGameObject().ActiveSelf());
}

TEST_F(ShellTest, NonFiniteStartLeavesTheShellInItsPool) {
    VehicleController& own = Own({50, 0, 50});
    const float nan = std::nanf("");
    Shell& shell = TakeShell();
    // Emptied so that the two errors counted at the end come from the two refused starts, one for
    // each form of Setup.
    log->Clear();
    shell.Setup(&own, own.GetJointGunBarrel(), 1000, Vector3(nan, 0, 0));
    EXPECT_FALSE(shell.GetGameObject().ActiveSelf());
    SceneObject& node = SceneObject::Create("Broken");
    // Here the start position itself is infinite, whereas the first attempt had a good muzzle and
    // a target that was not a number.
    node.GetTransform().SetPosition({std::numeric_limits<float>::infinity(), 0, 0});
    shell.Setup(&node.GetTransform(), 1000);
    EXPECT_FALSE(shell.GetGameObject().ActiveSelf());
    EXPECT_EQ(log->Texts(engine::LogType::Error).size(), 2u);
}

TEST_F(ShellTest, ShellWhoseShooterIsGoneStopsAndDecidesNothing) {
    VehicleController& own = Own({50, 0, 50});
    Shell& shell = Fire(own, own.GetJointGunBarrel()->Position() + Vector3(0, 0, 500), 50);
    RunFor(0.5);
    // Destruction takes effect at the end of the frame.
    engine::Destroy(&own.GetGameObject());
    // From here on the reference to the vehicle is dead and must not be used; only the shell may
    // still be read.
    RunFrames(1);
    const Vector3 at = shell.GetTransform().Position();
    RunFor(1);
    EXPECT_LT(Vector3::Distance(shell.GetTransform().Position(), at), 1e-3f);
    EXPECT_TRUE(shell.GetGameObject().ActiveSelf());
    // The shell hangs where it lost its shooter, yet its lost time runs on. About 1.52 s have
    // passed since the shot, and this wait takes it to about 3.07 s.
    RunFor(1.55);
    EXPECT_FALSE(shell.GetGameObject().ActiveSelf());
}

TEST_F(ShellTest, BunkerShellAfterAVehicleShotHasNoShooterAndAVisibleBody) {
    VehicleController& own = Own({50, 0, 50});
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true);
    Shell& shell = Fire(own, HullOf(enemy));
    RunFor(1);
    // The same shell object is started again below, so it must first have been put away after its
    // hit, with its shooter set and its body hidden by that flight.
    ASSERT_FALSE(shell.GetGameObject().ActiveSelf());
    SceneObject& bunker = SceneObject::Create("BunkerMuzzle");
    bunker.GetTransform().SetPosition({20, 50, 20});
    shell.GetTransform().SetPositionAndRotation({20, 50, 20}, Quaternion::LookRotation({0, 1, 0}));
    // This form of Setup takes only a transform, so it has to clear the shooter left by the
    // earlier shot and show the body again.
    shell.Setup(&bunker.GetTransform(), 100);
    EXPECT_TRUE(shell.GetGameObject().ActiveSelf());
    EXPECT_FALSE(shell.isFireOnTank);
    EXPECT_EQ(shell.tankController.Get(), nullptr);
    EXPECT_TRUE(shell.GetComponent<engine::MeshRenderer>()->Enabled());
    RunFor(0.5);
    // Half a second at 100 a second lifts the shell from 50 to about 100; the limit of 90 leaves
    // room for a few frames.
    EXPECT_GT(shell.GetTransform().Position().y, 90);
}

// The fixture's ground gives way to the real test map with its own vehicle and bot.
class ShellOnTheTestMapTest : public ShellFixture {};

TEST_F(ShellOnTheTestMapTest, GunShellFromTheOwnMuzzleTakesTheBotsHitPointsOnlyOnTheShootersDevice) {
    engine::SceneManager::LoadScene(content::TestMapSceneName);
    // The vehicles of the loaded scene need some frames to set themselves up, which the assertion
    // on isSetupReady confirms before they are used.
    RunFrames(3);
    auto* own = engine::FindObject("010102_Spybuggy")->GetComponent<VehicleController>();
    auto* bot = engine::FindObject("010103_Kruger")->GetComponent<VehicleController>();
    ASSERT_TRUE(own->isSetupReady && bot->isSetupReady);
    const Vector3 aim = bot->GetTransform().Position() + Vector3(0, 0.9f, 0);
    const int before = bot->CurrentHP();
    Shell& shell = Fire(*own, aim);
    RunFrames(1);
    ASSERT_TRUE(shell.stopMoveShell);
    EXPECT_EQ(shell.shellHit.collider->GetGameObject().Name(), "Hull_2x");
    const int taken = before - bot->CurrentHP();
    EXPECT_GE(taken, own->shellDamageMin / 2);
    EXPECT_LE(taken, own->shellDamageMax / 2);
    // Were the damage settings zero, the two bounds above would accept an untouched bot; this
    // rules that out.
    EXPECT_GT(taken, 0);

    // The same shot replayed by a remote copy of the shooter.
    RunFor(2);
    // Clearing isMine turns the same vehicle into a remote copy, so the two shots differ in
    // nothing else that the test sets.
    own->isMine = false;
    Fire(*own, aim);
    RunFrames(1);
    EXPECT_EQ(bot->CurrentHP(), before - taken);
    int sceneEffects = 0;
    // Counted by the name of the clones: the shooter's own hit shows a different effect, so the
    // single one found belongs to the replay.
    for (Explosion* e : engine::FindObjectsOfType<Explosion>())
        sceneEffects += e->GetGameObject().Name() == "SceneObjectHit_effect(Clone)";
    EXPECT_EQ(sceneEffects, 1);
}

} // namespace
} // namespace zv::test
