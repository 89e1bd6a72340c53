#include <gtest/gtest.h>

#include <memory>

#include "../vehicles/MatchVehicleFixture.h"
#include "bots/AICommands.h"
#include "bots/AIController.h"
#include "bots/AITracksController.h"
#include "bots/ExpertSystem.h"
#include "engine/physics/Rigidbody.h"

namespace zv::test {
namespace {

using namespace engine;

// A bot's fire command on a vehicle that halted nose-up on a slope, its enemy on the level ahead.
class BotGunTest : public MatchVehicleFixture {};

// A move ends where it ends, often on a slope. The gun of every kind of template dips far enough
// there to come down onto the enemy: the command fires and its shots hit. A gun that dips only a
// few degrees stays above the enemy, so the command waits for ever and the bot never fires.
TEST_F(BotGunTest, ABotHaltedNoseUpOnASlopeBringsItsGunDownOntoAnEnemyAheadAndHitsIt) {
    // A robot template and a wheeled one: the two ways a template's controller is fitted.
    const struct {
        const char* path;
        int kind;
    } rows[] = {{"010101_Scout/010101_Scout", 10101}, {"010501_Stalker/010501_Stalker", 10501}};
    // The situation rules of a match scene; none are needed, the test gives the command itself.
    SceneObject::Create("ExpertSystem").AddComponent<ExpertSystem>();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        SceneObject* obj = content::PlaceVehicle(row.path, {50, 1.5f, 40});
        ASSERT_NE(obj, nullptr);
        VehicleController& bot = JoinBot(*obj, row.kind);
        // Held still and nose-up by 9 degrees, as on the slope where its move ended.
        obj->GetComponent<Rigidbody>()->SetIsKinematic(true);
        const Quaternion noseUp = Quaternion::Euler(-9, 0, 0);
        ASSERT_GT((noseUp * Vector3::forward()).y, 0.15f);
        VehicleController& enemy = Join(row.path, {50, 0.5f, 100}, false, true, false);
        RunFor(1);
        AIController& brain = *bot.aiController();
        brain.scatteringOfShotting = 9;
        brain.StartPlayer();
        brain.DoCommand(std::make_unique<AICommand_FireAt>(&brain, &enemy));
        const int before = enemy.CurrentHP();
        for (int frame = 0; frame < 8 * 60; ++frame) {
            obj->GetTransform().SetRotation(noseUp);
            RunFrames(1);
        }
        EXPECT_LT(enemy.CurrentHP(), before);
        Destroy(obj);
        Destroy(&enemy.GetGameObject());
        RunFrames(2);
    }
}

// A gun that traverses a few degrees only, its enemy behind the vehicle: the bot turns where it
// stands until the enemy lies within the gun's reach, fires and hits. An enemy destroyed while the
// bot turns toward it ends the turn. The turret's own body-follow is the player's alone, so
// without the turn the bot stands facing away and never fires.
TEST_F(BotGunTest, ABotWhoseGunBarelyTraversesTurnsItsBodyOntoAnEnemyBehindItAndHitsIt) {
    SceneObject::Create("ExpertSystem").AddComponent<ExpertSystem>();
    const char* path = "010302_Rollo/010302_Rollo";
    SceneObject* obj = content::PlaceVehicle(path, {50, 0.5f, 60});
    ASSERT_NE(obj, nullptr);
    VehicleController& bot = JoinBot(*obj, 10302);
    ASSERT_GT(bot.WeaponRotationAngleMax, 0);
    ASSERT_LT(bot.WeaponRotationAngleMax, 15);
    VehicleController& first = Join(path, {75, 0.5f, 40}, false, true, false);
    VehicleController& second = Join(path, {40, 0.5f, 25}, false, true, false);
    RunFor(1);
    AIController& brain = *bot.aiController();
    AITracksController& steering = *brain.trackController();
    brain.scatteringOfShotting = 9;
    brain.StartPlayer();

    brain.DoCommand(std::make_unique<AICommand_FireAt>(&brain, &first));
    RunFor(0.3);
    EXPECT_TRUE(steering.RotateLeft || steering.RotateRight);
    first.SetCurretHP(0);
    RunFor(0.3);
    EXPECT_FALSE(steering.RotateLeft || steering.RotateRight);

    brain.DoCommand(std::make_unique<AICommand_FireAt>(&brain, &second));
    const int before = second.CurrentHP();
    RunFor(15);
    EXPECT_LT(second.CurrentHP(), before);
}

} // namespace
} // namespace zv::test
