/*
 * Checks a rocket vehicle's lock-on by aiming the camera, running frames and reading back the
 * lock's state, the mark on the screen and the sound counts. The fixture sets an own rocket
 * vehicle against two enemies that stand 12 m apart. A lock moves from unlock through locking to
 * locked, and most tests reach these states by aiming, while the bot test writes them directly.
 * Aiming changes nothing until a frame runs, so a test's frame count is also its clock.
 */
#include "weapons/RocketLocking.h"

#include <string>
#include <vector>

#include "RocketFixture.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Graphic.h"
#include "netmatch/TankNetwork.h"

namespace zv::test {
namespace {

using engine::SceneObject;

class RocketLockingTest : public RocketFixture {
protected:
    void SetUp() override {
        RocketFixture::SetUp();
        own = &RocketOwn();
        a = &Join(1, {50, 0, 80}, false, true);
        b = &Join(1, {62, 0, 80}, false, true);
        RunFrames(1);
        lock = &LockOf(*own);
    }
    // The camera aims at a point and the turret's outline step runs on it.
    void AimAt(Vector3 point, int frames = 1) {
        // The camera is turned first and the frames run after it, so the first of them already
        // sees the new aim. With the default of one frame, each call is one step of the lock.
        AimCameraAt(point);
        RunFrames(frames);
    }
    void AimAt(VehicleController& v, int frames = 1) { AimAt(HullOf(v), frames); }
    Vector3 Ground() const { return own->GetTransform().Position() + Vector3(0, 0, 12); }
    // Over the target into the open sky, the target still on the screen.
    Vector3 Sky() const { return HullOf(*a) + Vector3(0, 15, 0); }

    VehicleController* own = nullptr;
    VehicleController* a = nullptr;
    VehicleController* b = nullptr;
    RocketLocking* lock = nullptr;
};

TEST_F(RocketLockingTest, OwnRocketVehicleIsSetUpToLockAndTheMarkStartsHidden) {
    EXPECT_TRUE(lock->IsAiOrMain);
    EXPECT_EQ(lock->lockState(), LockState::unlock);
    EXPECT_EQ(lock->lockImage.Get(), Gui().gameNguiController->lockImage.Get());
    EXPECT_FALSE(Mark().ActiveSelf());
    // A remote copy's lock-on keeps still whatever it is told.
    VehicleController& remote = Join(RocketRow(), {80, 0, 50}, false, false);
    RocketLocking& idle = LockOf(remote);
    EXPECT_FALSE(idle.IsAiOrMain);
    idle.StartLocking(a);
    // The setter writes even on a remote copy. Locked therefore stands as a visible state that the
    // Unlock below has to leave in place.
    idle.lockState(LockState::locked);
    idle.Unlock();
    EXPECT_EQ(idle.lockState(), LockState::locked);
}

TEST_F(RocketLockingTest, HeldSightLocksAtTheFirstFrameTheLockTimeHasPassedBlinkingWithItsBeep) {
    AimAt(*a);
    ASSERT_EQ(lock->lockState(), LockState::locking);
    ASSERT_EQ(lock->locketVehicle(), a);
    const float start = lock->startLockingTime;
    std::vector<float> flips;
    bool shown = Mark().ActiveSelf();
    // The mark may already be lit by the frame that began the lock. That counts as the first flip,
    // because it beeps too.
    if (shown) flips.push_back(Now());
    float before = Now();
    // The 4 second bound ends the loop if the lock never completes, and the assertion after it
    // then fails instead of the test hanging.
    while (lock->lockState() == LockState::locking && Now() - start < 4) {
        before = Now();
        AimAt(*a);
        // A change on the frame that reaches locked is left out: the completed lock shows the mark
        // itself and plays the other sound.
        if (Mark().ActiveSelf() != shown && lock->lockState() == LockState::locking) flips.push_back(Now());
        shown = Mark().ActiveSelf();
    }
    ASSERT_EQ(lock->lockState(), LockState::locked);
    // Repeated aiming kept the first frame's start; exactly the lock time counts.
    EXPECT_EQ(lock->startLockingTime, start);
    EXPECT_GE(Now() - start, lock->timeToLock);
    // The frame before the last must still be short of the lock time. With a lock time of 3 s and
    // a start at 10 s, the lock may not come on a frame before 13 s, nor one frame later than the
    // first that reaches it.
    EXPECT_LT(before - start, lock->timeToLock);
    ASSERT_GE(flips.size(), 5u);
    // The comparison is strict: the mark flips on the first frame after the blinking time has run
    // out. Five flips give at least four gaps to check.
    for (size_t i = 1; i < flips.size(); ++i) EXPECT_GT(flips[i] - flips[i - 1], lock->lockBlinkingTime) << i;
    // There is one beep for each flip, whether the mark goes on or off.
    EXPECT_EQ(lock->lockingAudio->PlayCount(), static_cast<int>(flips.size()));
    // The mark stays on the target and the locked sound played once.
    AimAt(*a, 90);
    EXPECT_EQ(lock->lockState(), LockState::locked);
    EXPECT_TRUE(Mark().ActiveSelf());
    EXPECT_EQ(lock->lockedAudio->PlayCount(), 1);
    EXPECT_EQ(lock->lockingAudio->PlayCount(), static_cast<int>(flips.size()));
    const Vector3 onScreen = Cam().GetComponent<engine::Camera>()->WorldToScreenPoint(LockPoint(*a));
    EXPECT_NEAR(Mark().GetTransform().Position().x, onScreen.x, 1);
    EXPECT_NEAR(Mark().GetTransform().Position().y, onScreen.y, 1);
}

TEST_F(RocketLockingTest, SweepingToAnotherEnemyDropsTheLockOnTheFirstFrameAndLocksOnTheSecond) {
    AimAt(*a, 30);
    ASSERT_EQ(lock->locketVehicle(), a);
    // The first frame on b finds a lock that belongs to a and only clears it. The next frame
    // starts from no target, so b's time begins at that frame and inherits nothing from the half
    // second spent on a.
    AimAt(*b);
    EXPECT_EQ(lock->lockState(), LockState::unlock);
    EXPECT_EQ(lock->locketVehicle(), nullptr);
    AimAt(*b);
    EXPECT_EQ(lock->lockState(), LockState::locking);
    EXPECT_EQ(lock->locketVehicle(), b);
    EXPECT_EQ(lock->startLockingTime, Now());
}

TEST_F(RocketLockingTest, GroundDropsALockInProgressSkyLetsItCompleteAndACompletedLockSurvivesTheGround) {
    AimAt(*a, 30);
    AimAt(Ground());
    EXPECT_EQ(lock->lockState(), LockState::unlock);

    AimAt(*a, 30);
    // The sight meets nothing in the sky, which does not cancel the lock. The 30 frames on the
    // target and these 180 make 3.5 s, enough to complete it.
    AimAt(Sky(), 60 * 3);
    EXPECT_EQ(lock->lockState(), LockState::locked);
    EXPECT_EQ(lock->locketVehicle(), a);
    AimAt(Ground(), 30);
    EXPECT_EQ(lock->lockState(), LockState::locked);
}

enum class LockBreak { LockPointOffTheScreen, TargetDestroyed, TargetCulled, OwnVehicleDestroyed };

std::string LockBreakName(const ::testing::TestParamInfo<LockBreak>& info) {
    // The enumerator's value is the index here, so this table must keep the enum's order and have
    // an entry for each cause.
    static const char* const names[] = {"LockPointOffTheScreen", "TargetDestroyed", "TargetCulled",
                                        "OwnVehicleDestroyed"};
    return names[static_cast<int>(info.param)];
}

class RocketLockBreakTest : public RocketLockingTest, public ::testing::WithParamInterface<LockBreak> {};

TEST_P(RocketLockBreakTest, CompletedLockBreaks) {
    AimAt(*a, 60 * 3 + 2);
    ASSERT_EQ(lock->lockState(), LockState::locked);
    switch (GetParam()) {
    case LockBreak::LockPointOffTheScreen: AimCameraAt(HullOf(*b) + Vector3(200, 0, 0)); break;
    case LockBreak::TargetDestroyed:
        // Out of hit points before its wreck hides the model: destroyed and still in view, so that
        // only the destruction can break the lock.
        a->CurrentHP(0);
        ASSERT_TRUE(a->IsDestroyed());
        ASSERT_FALSE(a->IsCulled());
        break;
    case LockBreak::TargetCulled: a->Lod0()->GetGameObject().SetActive(false); break;
    case LockBreak::OwnVehicleDestroyed: own->DestroyTank(); break;
    }
    // The second frame matters where the camera still points at a: after the break, a destroyed or
    // culled vehicle must not be picked up again.
    RunFrames(2);
    EXPECT_EQ(lock->lockState(), LockState::unlock);
    EXPECT_EQ(lock->locketVehicle(), nullptr);
    EXPECT_FALSE(Mark().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Causes, RocketLockBreakTest,
                         ::testing::Values(LockBreak::LockPointOffTheScreen, LockBreak::TargetDestroyed,
                                           LockBreak::TargetCulled, LockBreak::OwnVehicleDestroyed),
                         LockBreakName);

TEST_F(RocketLockingTest, BotLockOnRunsItsStatesAndSoundsButLeavesThePlayersMarkAlone) {
    SceneObject& obj = Place(RocketRow(), {80, 0, 50});
    auto* botVehicle = obj.GetComponent<VehicleController>();
    obj.GetComponent<TankNetwork>()->Setup(false);
    botVehicle->SetupSettings(10106, false, Stats(), true);
    Gm().OnTankJoinedTheGame(botVehicle);
    RunFrames(1);
    RocketLocking& botLock = LockOf(*botVehicle);
    ASSERT_TRUE(botLock.IsAiOrMain);
    EXPECT_EQ(botLock.lockImage.Get(), nullptr);
    // The bot's command writes a lock in progress on the player, as it does.
    botLock.locketVehicle(own);
    botLock.startLockingTime = Now();
    botLock.lockState(LockState::locking);
    const Vector3 markAt = Mark().GetTransform().Position();
    RunFor(3.2);
    EXPECT_EQ(botLock.lockState(), LockState::locked);
    EXPECT_GE(botLock.lockingAudio->PlayCount(), 5);
    EXPECT_EQ(botLock.lockedAudio->PlayCount(), 1);
    EXPECT_FALSE(Mark().ActiveSelf());
    EXPECT_EQ(Mark().GetTransform().Position(), markAt);

    // A lock in progress without a vehicle locks and unlocks in one step, blinking never.
    botLock.Unlock();
    const int beeps = botLock.lockingAudio->PlayCount();
    botLock.lockState(LockState::locking);
    // The start is set 2 s back and the lock has no vehicle after Unlock. After 0.5 s the lock is
    // 2.5 s old and still locking; 0.6 s later it is 3.1 s old, past the lock time, so the locked
    // sound plays a second time although the state ends at unlock.
    botLock.startLockingTime = Now() - 2;
    RunFor(0.5);
    EXPECT_EQ(botLock.lockState(), LockState::locking);
    RunFor(0.6);
    EXPECT_EQ(botLock.lockState(), LockState::unlock);
    EXPECT_EQ(botLock.lockedAudio->PlayCount(), 2);
    EXPECT_EQ(botLock.lockingAudio->PlayCount(), beeps);
}

} // namespace
} // namespace zv::test
