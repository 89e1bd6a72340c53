/*
 * Drives a bot on the test map, partly through SetCommand and partly through commands built and
 * updated by hand, and checks the situation flags, the command list, the steering and the shots
 * counted by its guns. LoadQuiet has to run before a test touches the bot or the guns. Finished
 * commands stay in the bot's list until later frames drop them, and an action equal to the last
 * one is ignored, so the tests place RunFrames and Wait with care.
 */
#include "bots/AICommands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <typeinfo>

#include "BotMapTest.h"
#include "bots/AITracksController.h"
#include "engine/Time.h"
#include "weapons/RocketLocking.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponPoint.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;
using A = AIAction;

// Firing only raises a counter, so a test can read how often a command pulled the trigger without
// a projectile entering the scene.
struct CountingWeapon : Weapon {
    int shots = 0;
    void Fire() override { ++shots; }
};

// The test map's bot, its decisions held off so that only the test's actions reach it.
class AICommandTest : public BotMapTest {
protected:
    void LoadQuiet() {
        Load();
        bot->TimeToNewCommand = 1e6f;
        for (WeaponType type : {WeaponType::light, WeaponType::medium, WeaponType::rocket}) {
            auto& w = SceneObject::Create("Gun").AddComponent<CountingWeapon>();
            w.weaponType = type;
            // The index is the numeric value of the weapon type. The hubs below read slots 0, 1
            // and 3, so slot 2 stays null and must not be dereferenced.
            guns[static_cast<int>(type)] = &w;
        }
        // Assigning the whole list replaces the hubs the tank had, so the shots of its hubs all
        // land in these counters.
        botTank->WeaponHubs = {WeaponPoint{true, WeaponType::light, guns[0], &guns[0]->GetTransform()},
                               WeaponPoint{false, WeaponType::medium, guns[1], &guns[1]->GetTransform()},
                               WeaponPoint{false, WeaponType::rocket, guns[3], &guns[3]->GetTransform()}};
    }
    // Unfinished commands of exactly this class.
    template <class T>
    int Live() const {
        int n = 0;
        for (const auto& c : bot->_activeCommands)
            if (typeid(*c) == typeid(T) && !c->IsFinished()) ++n;
        return n;
    }
    // Counts finished commands too, unlike Live. A fire command replaced by another before a frame
    // has run gives 2 here and 1 there.
    int All() const { return static_cast<int>(bot->_activeCommands.size()); }
    // Call this before building a lock command by hand: the command's own timeToLock is expected
    // to match the value given here. The returned component shows the lock state and the locked
    // tank.
    RocketLocking& GiveLockOn(float timeToLock) {
        auto& locking = botTank->GetGameObject().AddComponent<RocketLocking>();
        locking.timeToLock = timeToLock;
        botTank->rocketLocking(&locking);
        return locking;
    }
    AITracksController& Steering() { return *bot->trackController(); }
    // Not owned: the components belong to their scene objects.
    CountingWeapon* guns[4] = {};
};

TEST_F(AICommandTest, MoveAndStopActionsQueueMovesAskForPathsAndSetTheirSituations) {
    LoadQuiet();
    SeeOwnAsEnemyBot({40, 0, 0});
    const Vector3 b = botTank->GetTransform().Position();
    const Vector3 e = own->GetTransform().Position();
    const Vector3 away = (e - b).Normalized();

    // An enemy 40 away: 100 short of it is 60 behind the bot.
    bot->Wait = bot->MoveToCheckPoint = bot->MoveBack = true;
    bot->SetCommand(A::MoveToEnemyUnit);
    EXPECT_LT(Vector3::Distance(bot->pathTo, b - away * 60.0f), 0.01f);
    EXPECT_EQ(Live<AICommand_Move>(), 1);
    EXPECT_TRUE(bot->Move);
    EXPECT_FALSE(bot->Wait || bot->MoveToCheckPoint || bot->MoveBack);
    bot->SetCommand(A::Stop);
    EXPECT_EQ(Live<AICommand_Move>(), 0);
    EXPECT_TRUE(bot->Wait);
    // Farther than 100: toward it. The earlier move is finished by the new one.
    bot->SetCommand(A::RotateBack);
    // Turning back queues a move as well, so the next enemy move has one to finish and the count
    // stays at 1 instead of growing to 2.
    EXPECT_EQ(Live<AICommand_Move>(), 1);
    Place(own, b + Vector3{0, 0, 120});
    // Six frames hold one working frame of the bot, enough for it to take note of the enemy's new
    // place.
    RunFrames(6);
    ASSERT_EQ(bot->VisibleTank(), own);
    bot->SetCommand(A::MoveToEnemyUnit);
    // Both positions are read again because the tanks may have shifted during those frames.
    const Vector3 far = own->GetTransform().Position(), now = botTank->GetTransform().Position();
    EXPECT_LT(Vector3::Distance(bot->pathTo, far - (far - now).Normalized() * 100.0f), 0.01f);
    EXPECT_NEAR(Vector3::Distance(bot->pathTo, now), Vector3::Distance(far, now) - 100, 0.01f);
    // From 120 away the goal lies about 20 ahead along z; asking for 15 leaves room for drift.
    EXPECT_GT(bot->pathTo.z, b.z + 15);
    EXPECT_EQ(Live<AICommand_Move>(), 1);

    // Reverse and its end.
    bot->SetCommand(A::MoveBack);
    EXPECT_EQ(Live<AICommand_MoveBack>(), 1);
    EXPECT_TRUE(bot->Move);
    EXPECT_FALSE(bot->Wait);
    bot->SetCommand(A::StopMoveBack);
    EXPECT_EQ(Live<AICommand_MoveBack>(), 0);
    EXPECT_FALSE(bot->Move);
    EXPECT_TRUE(bot->Wait);

    // A checkpoint: the move leaves the start and heads for the checkpoint's disc; the path is
    // answered on a later frame.
    AIManager* manager = AIManager::Instance();
    // None on the map yet: no move to the zero point, the situations stay, one line.
    manager->UpdateCheckpointsList();
    // Set opposite to what a successful checkpoint move would leave, so an unwanted change shows
    // up below.
    bot->IAmOnStart = true;
    bot->MoveToCheckPoint = false;
    const Vector3 unmoved = bot->pathTo;
    const int movesBefore = Live<AICommand_Move>();
    bot->SetCommand(A::MoveToRandomCheckPoint);
    EXPECT_EQ(Live<AICommand_Move>(), movesBefore);
    EXPECT_EQ(bot->pathTo, unmoved);
    EXPECT_TRUE(bot->IAmOnStart);
    EXPECT_FALSE(bot->MoveToCheckPoint);
    EXPECT_EQ(log->CountSubstring("finds no checkpoint to move to"), 1);
    // Without another action in between, the second checkpoint action would be dropped as a
    // repeat.
    bot->SetCommand(A::Wait);
    SceneObject& cp = SceneObject::Create("CP");
    cp.GetTransform().SetParent(&manager->GetTransform());
    cp.GetTransform().SetPosition(b + Vector3{0, 0, 30});
    cp.AddComponent<AICheckpoint>().Radius = 2;
    manager->UpdateCheckpointsList();
    bot->IAmOnStart = bot->IAmOnCheckPoint = bot->Wait = true;
    bot->SetCommand(A::MoveToRandomCheckPoint);
    // The goal may be any point of the disc, so the bound is the radius of 2 plus rounding.
    EXPECT_LE(Vector3::Distance(bot->pathTo, cp.GetTransform().Position()), 2.01f);
    EXPECT_FALSE(bot->IAmOnStart || bot->IAmOnCheckPoint || bot->Wait);
    EXPECT_TRUE(bot->MoveToCheckPoint);
    // Unlike the enemy move, the checkpoint move does not finish the one before it, so both are
    // live.
    EXPECT_EQ(Live<AICommand_Move>(), 2);
    RunFrames(3);
    ASSERT_GE(Steering().path.size(), 1u);
    // One unit more than the radius, since the path may end slightly off the requested point.
    EXPECT_LE(Vector3::Distance(Steering().path.back(), cp.GetTransform().Position()), 3.0f);
}

TEST_F(AICommandTest, ActionsWithoutEffectAndTheRepeatFilterChangeNothing) {
    LoadQuiet();
    // Neighbouring actions differ, so none is dropped as a repeat and each becomes lastAction.
    for (A a : {A::MoveToEnemyPortal, A::MoveToMyPortal, A::MoveToTeleport, A::LookToEnemyUnit, A::Wait, A::None}) {
        bot->SetCommand(a);
        EXPECT_EQ(bot->lastAction, a);
    }
    EXPECT_EQ(All(), 0);
    bot->Fire = true;
    bot->SetCommand(A::StopFire);
    EXPECT_FALSE(bot->Fire);
    // Raised again by hand: the second StopFire is a repeat, so nothing lowers the flag.
    bot->Fire = true;
    bot->SetCommand(A::StopFire);
    EXPECT_TRUE(bot->Fire);
    // Targets with empty slots: no command, no path, one line each.
    const Vector3 before = bot->pathTo;
    for (A a : {A::FireToEnemy, A::FireToHumanEnemy, A::FireToAgresor, A::MoveToEnemyUnit, A::MoveToAgresor,
                A::MoveToHumanEnemyUnit}) {
        bot->SetCommand(a);
        EXPECT_EQ(log->CountSubstring(std::string(ToString(a)) + " without a target"), 1);
    }
    EXPECT_EQ(All(), 0);
    EXPECT_EQ(bot->pathTo, before);
    // Paths are answered on later frames, so an empty path proves something only after some have
    // run.
    RunFrames(3);
    EXPECT_TRUE(Steering().path.empty());
    // Nor is a path to the zero point ever asked for.
    bot->pathTo = Vector3::zero();
    bot->UpdatePath();
    RunFrames(3);
    EXPECT_TRUE(Steering().path.empty());
}

TEST_F(AICommandTest, FireActionsReplaceTheFireCommandAndARocketOnlyBotLocksInstead) {
    LoadQuiet();
    SeeOwnAsEnemyBot({40, 0, 0});
    bot->SetCommand(A::FireToEnemy);
    EXPECT_EQ(Live<AICommand_FireAt>(), 1);
    EXPECT_TRUE(bot->Fire);
    // Wait gets the second fire action past the repeat filter.
    bot->SetCommand(A::Wait);
    bot->SetCommand(A::FireToEnemy);
    EXPECT_EQ(Live<AICommand_FireAt>(), 1);
    // No frame has run, so the first fire command is finished but still listed beside the new one.
    EXPECT_EQ(All(), 2);
    bot->SetCommand(A::StopFire);
    EXPECT_EQ(Live<AICommand_FireAt>(), 0);
    EXPECT_FALSE(bot->Fire);

    // Only rockets: the fire action becomes the rocket action, and that one then repeats.
    bot->haveOnlyRocket = true;
    bot->SetCommand(A::FireToEnemy);
    EXPECT_EQ(bot->lastAction, A::FireRocketToEnemy);
    EXPECT_TRUE(bot->FireRocket);
    EXPECT_EQ(Live<AICommand_FireAt>(), 0);
    bot->FireRocket = false;
    bot->SetCommand(A::FireRocketToEnemy);
    EXPECT_FALSE(bot->FireRocket);
    // Changes lastAction, so the rocket action can be given again further down.
    bot->SetCommand(A::StopFireRocket);
    bot->haveOnlyRocket = false;

    // With a lock-on: a lock command, and while one is in the list, finished or not, a rocket
    // action does nothing more.
    GiveLockOn(1);
    bot->SetCommand(A::FireRocketToEnemy);
    EXPECT_TRUE(bot->FireRocket);
    EXPECT_EQ(Live<AICommand_RocketLocking>(), 1);
    // Finishes the lock command, yet with no frame run it stays in the list and blocks the rocket
    // action that follows.
    bot->SetCommand(A::Unlock);
    EXPECT_EQ(Live<AICommand_RocketLocking>(), 0);
    bot->FireRocket = false;
    bot->SetCommand(A::FireRocketToEnemy);
    EXPECT_FALSE(bot->FireRocket);
    EXPECT_EQ(Live<AICommand_RocketLocking>(), 0);
    // Once the list has dropped it, the next rocket action locks again; Locked replaces it.
    RunFrames(6);
    bot->SetCommand(A::Wait);
    bot->SetCommand(A::FireRocketToEnemy);
    EXPECT_TRUE(bot->FireRocket);
    EXPECT_EQ(Live<AICommand_RocketLocking>(), 1);
    bot->SetCommand(A::Locked);
    EXPECT_EQ(Live<AICommand_RocketLocking>(), 1);
    bot->SetCommand(A::StopFireRocket);
    EXPECT_FALSE(bot->FireRocket);
    // Ending rocket fire lowers only the FireRocket flag; the lock command goes on.
    EXPECT_EQ(Live<AICommand_RocketLocking>(), 1);
}

TEST_F(AICommandTest, TheTurnBackHeadsLeftRightBehindOrIntoThePositiveQuarterByItsDraw) {
    const Vector3 p{10, 2, 10}, right{1, 0, 0}, fwd{0, 0, 1};
    // The draw picks the side: below -1 left, from -1 up to 0 right, from 0 up to 1 behind, and
    // from 1 the quarter. The left goal is (-5, 2, 10). For the quarter, 0.3 and 0.4 have length
    // 0.5 and normalise to 0.6 and 0.8, so ten units along it give (16, 2, 18).
    const struct {
        float r;
        Vector3 target;
    } cases[] = {{-2, p - right * 15.0f}, {-1.001f, p - right * 15.0f}, {-1, p + right * 15.0f},
                 {-0.001f, p + right * 15.0f}, {0, p - fwd * 15.0f}, {0.999f, p - fwd * 15.0f},
                 {1, p + Vector3{0.6f, 0, 0.8f} * 10.0f}, {2, p + Vector3{0.6f, 0, 0.8f} * 10.0f}};
    for (const auto& c : cases)
        EXPECT_LT(Vector3::Distance(AIController::RotateBackTarget(p, right, fwd, c.r, 0.3f, 0.4f), c.target), 1e-4f) << c.r;
}

// The barrel's forward turned by the angle about the vertical.
Vector3 Off(const engine::Transform& gun, float degrees) {
    const Vector3 f = gun.Forward();
    // A unit vector square to the barrel, so the point below is off by exactly the given angle. At
    // 3 degrees it lies about 2.6 units aside at a distance of 50. A vertical barrel would leave
    // no side to normalise.
    const Vector3 side = Vector3::Cross(Vector3::up(), f).Normalized();
    const float a = degrees * 3.14159265f / 180.0f;
    return gun.Position() + (f * std::cos(a) + side * std::sin(a)) * 50.0f;
}

TEST_F(AICommandTest, TheFireCommandFiresLightGunsOnlyWithTheBarrelOnTargetAndEndsWithItsTarget) {
    LoadQuiet();
    engine::Transform* gun = botTank->GetJointGunBarrel();
    ASSERT_NE(gun, nullptr);
    SceneObject& mark = SceneObject::Create("Mark");
    AICommand_FireAt aim(bot, &mark.GetTransform());
    // The wide angle comes first: one shot in total after both updates, together with the check at
    // 2.7 degrees, places the threshold between 2 and 2.7.
    for (float degrees : {3.0f, 2.0f}) {
        mark.GetTransform().SetPosition(Off(*gun, degrees));
        // Turned on before each update so that their being off afterwards is the command's doing.
        Steering().RotateLeft = Steering().RotateRight = true;
        aim.Update();
        EXPECT_EQ(bot->lookAtPosition(), mark.GetTransform().Position());
        EXPECT_TRUE(botTank->EnableExternalTurretRotation());
    }
    EXPECT_TRUE(aim.isFired);
    EXPECT_EQ(guns[0]->shots, 1);
    EXPECT_EQ(guns[1]->shots + guns[3]->shots, 0);
    EXPECT_FALSE(Steering().RotateLeft || Steering().RotateRight);
    EXPECT_TRUE(botTank->IsAIAutoAim());
    // Just outside the threshold it waits.
    AICommand_FireAt wide(bot, &mark.GetTransform());
    mark.GetTransform().SetPosition(Off(*gun, 2.7f));
    wide.Update();
    EXPECT_FALSE(wide.isFired);

    // A destroyed target ends the command and the Fire situation.
    bot->DoCommand(std::make_unique<AICommand_FireAt>(bot, own));
    // DoCommand bypasses SetCommand, so the test raises the situation that the command has to
    // clear.
    bot->SetSituation(AISituation::Fire, true);
    own->SetCurretHP(0);
    bot->_activeCommands.back()->Update();
    EXPECT_TRUE(bot->_activeCommands.back()->IsFinished());
    EXPECT_FALSE(bot->Fire);
    EXPECT_FALSE(botTank->IsAIAutoAim());
}

TEST_F(AICommandTest, ReversingLastsItsDurationInWorkingFramesThenHandsOver) {
    LoadQuiet();
    bot->StartPlayer();
    bot->SetCommand(A::MoveBack);
    const float start = engine::Time::TimeSinceStart();
    bool reversed = false;
    // The limit of 20 seconds ends the loop if the handover never comes.
    while (bot->lastAction == A::MoveBack && engine::Time::TimeSinceStart() - start < 20) {
        RunFrames(1);
        // Sampled on the way, since the steering flag is down again by the end.
        if (Steering().MoveBack) reversed = true;
    }
    const float lasted = engine::Time::TimeSinceStart() - start;
    // 60 working frames, one in six at 60 frames a second.
    EXPECT_GT(lasted, 5.8f);
    EXPECT_LT(lasted, 6.3f);
    EXPECT_TRUE(reversed);
    EXPECT_EQ(bot->lastAction, A::StopMoveBack);
    EXPECT_FALSE(Steering().MoveBack);
    EXPECT_FALSE(bot->Move);
    EXPECT_TRUE(bot->Wait);
}

TEST_F(AICommandTest, TheLockFiresRocketsOnceItsTimeHasPassedInSightAndStartsOverWhenSightIsLost) {
    LoadQuiet();
    RocketLocking& locking = GiveLockOn(1);
    AICommand_RocketLocking lock(bot, own);
    EXPECT_EQ(lock.timeToLock, 1);
    bot->ISeeEnemyUnit = true;
    // The command is not in the bot's list, so it advances only here, by one update after the
    // given time.
    auto step = [&](double seconds) {
        RunFor(seconds);
        lock.Update();
    };
    step(0);
    // Half of the one second needed; the next step brings it to 1.1 and locks.
    step(0.5);
    EXPECT_FALSE(bot->Locked);
    EXPECT_EQ(guns[3]->shots, 0);
    step(0.6);
    EXPECT_TRUE(bot->Locked);
    EXPECT_FALSE(bot->Locking || bot->Unlock);
    EXPECT_EQ(locking.lockState(), LockState::locked);
    EXPECT_EQ(locking.locketVehicle(), own);
    step(0.1);
    // The single rocket hub has been fired twice by the second update since the lock, and the
    // light gun not at all.
    EXPECT_EQ(guns[3]->shots, 2);
    EXPECT_EQ(guns[0]->shots, 0);
    // Out of sight: back to locking, and the time starts over.
    bot->ISeeEnemyUnit = false;
    step(0.1);
    EXPECT_TRUE(bot->Locking);
    EXPECT_FALSE(bot->Locked);
    EXPECT_EQ(locking.lockState(), LockState::locking);
    EXPECT_EQ(locking.locketVehicle(), nullptr);
    bot->ISeeEnemyUnit = true;
    // The first update with sight regained starts the count: 0.8 later it is still short, and 0.3
    // more makes 1.1.
    step(0.1);
    step(0.8);
    EXPECT_FALSE(bot->Locked);
    EXPECT_EQ(guns[3]->shots, 2);
    step(0.3);
    EXPECT_TRUE(bot->Locked);
    // A destroyed target unlocks and ends it.
    own->SetCurretHP(0);
    lock.Update();
    EXPECT_TRUE(lock.IsFinished());
    EXPECT_EQ(locking.lockState(), LockState::unlock);
    EXPECT_TRUE(bot->Unlock);
}

TEST_F(AICommandTest, HitRecordsLeaveTheListAndActivationIsRefusedOnceFinished) {
    LoadQuiet();
    bot->StartPlayer();
    for (int i = 0; i < 5; ++i) bot->DoCommand(std::make_unique<AICommand_Hit>(own, botTank, Vector3::zero()));
    // Thirteen frames hold at least two working frames, enough for the records to finish and be
    // dropped.
    RunFrames(13);
    EXPECT_EQ(All(), 0);
    AICommand_Stop stop;
    stop.Finish();
    stop.Activate();
    EXPECT_TRUE(stop.IsFinished());
    EXPECT_EQ(log->CountSubstring("Cannot activate already finished action (AICommand_Stop)"), 1);
    AICommand_MoveBack back(1);
    // Set by hand because this command never goes through DoCommand, and Activate needs the bot to
    // reach its steering.
    back._controller = bot;
    back.Activate();
    EXPECT_TRUE(back.IsActive());
    EXPECT_TRUE(Steering().MoveBack);
}

} // namespace
} // namespace zv::test
