/*
 * Fires laser shells and checks what a hit sets off: one event per kind of outcome, damage, and
 * commands to bots. A shell is taken from its pool with recorders on its events, fired at the
 * scene or at a vehicle's hull, and given a frame to land. The recorders append to one shared
 * list, so its order is the order of the shots. The shooter decides much of the result: a remote
 * player's shell only shows its effect, while one of this client or its bots deals damage.
 */
#include "weapons/CustomShell.h"

#include <string>
#include <vector>

#include "ShellFixture.h"
#include "bots/AICommand_Hit.h"
#include "bots/AIController.h"
#include "netmatch/TankNetwork.h"
#include "weapons/BallisticsManager.h"

namespace zv::test {
namespace {

class CustomShellTest : public ShellFixture {
protected:
    // A medium laser from its pool with a recorder added to each of its events.
    CustomShell& MakeShell(bool keepTemplateListeners = true) {
        // Casting to a reference throws if the pool hands out another kind of shell, so a wrong
        // template stops the test here.
        auto& shell = dynamic_cast<CustomShell&>(TakeShell(ShellType::RedMediumLaser));
        const std::pair<MyRaycastHitEvent*, const char*> events[] = {
            {&shell.CreateTankHitRicochetExplosion, "ricochet"},
            {&shell.CreateTankHitPenetrationExplosion, "penetration"},
            {&shell.CreateWaterHitExplosion, "water"},
            {&shell.CreateGroundHitExplosion, "ground"},
            {&shell.CreateSceneObjectHitExplosion, "scene"}};
        for (auto [event, name] : events) {
            // With the listeners removed no recorder is added either, so the shell is left with no
            // reaction to its events at all.
            if (!keepTemplateListeners) {
                event->RemoveAllListeners();
                continue;
            }
            event->AddListener([this, name = std::string(name)](const engine::RaycastHit&) { raised.push_back(name); });
        }
        return shell;
    }
    VehicleController& JoinBot(int row, Vector3 at, bool enemy) {
        SceneObject& obj = Place(row, at);
        auto* v = obj.GetComponent<VehicleController>();
        // The side is set relative to this client's team, and before the match is told of the
        // vehicle, so the bot joins as friend or enemy as asked.
        v->isTeamA = enemy ? !Gm().isMyTankInTeamA : Gm().isMyTankInTeamA;
        obj.GetComponent<TankNetwork>()->Setup(false);
        v->SetupSettings(10101, false, Stats(), true);
        Gm().OnTankJoinedTheGame(v);
        RunFrames(1);
        return *v;
    }
    static const AICommand_Hit* OnlyHitCommand(const VehicleController& bot) {
        const auto& list = bot.aiController()->_activeCommands;
        // Gives null both for a wrong number of commands and for one of another type, so a
        // non-null result proves a single hit command.
        if (list.size() != 1) return nullptr;
        return dynamic_cast<const AICommand_Hit*>(list[0].get());
    }
    std::vector<std::string> raised;
};

TEST_F(CustomShellTest, EachOutcomeRaisesItsOwnEvent) {
    SceneObject& lake = SceneObject::Create("Lake");
    lake.GetTransform().SetPosition({20, 0, 150});
    Box(lake, {10, 0.2f, 10});
    // The tag is what makes this thin box water. The same shot straight down at an untagged spot
    // gives ground or scene.
    lake.SetTag("Water");
    FireFrom(MakeShell(), {20, 10, 150}, {0, -1, 0});
    FireFrom(MakeShell(), {30, 10, 120}, {0, -1, 0});
    Box(SceneObject::Create("Crate"), {1, 1, 1}).GetTransform().SetPosition({40, 0, 120});
    FireFrom(MakeShell(), {40, 10, 120}, {0, -1, 0});
    RunFrames(1);
    EXPECT_EQ(raised, (std::vector<std::string>{"water", "ground", "scene"}));
    // The template's own listeners made the usual pooled effects.
    EXPECT_EQ(Effects("WaterHit_effect").size(), 1u);

    raised.clear();
    TankSettings blunt = Stats();
    // A damage range of 0 to 0 can only roll 0, which counts as a ricochet, so the first shot's
    // outcome does not hang on chance.
    blunt.ShellDamageMin(0);
    blunt.ShellDamageMax(0);
    VehicleController& own = Join(0, {50, 0, 50}, true, false, blunt);
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true, Stats(30));
    Fire(MakeShell(), own, HullOf(enemy));
    RunFrames(1);
    own.shellDamageMin = own.shellDamageMax = 20;
    // Bars a random ricochet, so this shot surely penetrates. The flag is set again before the
    // last shot, since each hit may change it.
    BallisticsManager::lastHitWasRico(true);
    Fire(MakeShell(), own, HullOf(enemy));
    RunFrames(1);
    EXPECT_EQ(enemy.CurrentHP(), 20);
    // The destroying hit raises nothing.
    BallisticsManager::lastHitWasRico(true);
    own.shellDamageMin = own.shellDamageMax = 100;
    Fire(MakeShell(), own, HullOf(enemy));
    RunFrames(1);
    EXPECT_TRUE(enemy.IsDestroyed());
    // Three shots but two entries, because the one that destroys the enemy adds none.
    EXPECT_EQ(raised, (std::vector<std::string>{"ricochet", "penetration"}));
}

TEST_F(CustomShellTest, ShellWithoutListenersStillRollsAndAppliesDamage) {
    VehicleController& own = Own({50, 0, 50});
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true);
    const int before = enemy.CurrentHP();
    Fire(MakeShell(false), own, HullOf(enemy));
    RunFrames(1);
    // The damage and the shooter's hit count come from the shell itself and do not rely on a
    // listener. Only the visible effect is missing.
    EXPECT_GE(before - enemy.CurrentHP(), 4);
    EXPECT_EQ(own.HitEnemies(), 1);
    EXPECT_TRUE(Effects("RobotHit_effect").empty());
}

TEST_F(CustomShellTest, BotHitByABotGivesBothBotsAHitCommand) {
    VehicleController& shooter = JoinBot(0, {50, 0, 50}, false);
    VehicleController& victim = JoinBot(1, {50, 0, 70}, true);
    CustomShell& shell = MakeShell();
    Fire(shell, shooter, HullOf(victim));
    RunFrames(1);
    // A shell that missed would leave no commands and no meaningful hit point, so this is checked
    // before either is read.
    ASSERT_TRUE(shell.stopMoveShell);
    const AICommand_Hit* toVictim = OnlyHitCommand(victim);
    const AICommand_Hit* toShooter = OnlyHitCommand(shooter);
    ASSERT_NE(toVictim, nullptr);
    ASSERT_NE(toShooter, nullptr);
    EXPECT_EQ(toVictim->Instigator(), &shooter);
    EXPECT_EQ(toVictim->Target(), &victim);
    // Both commands describe the same hit with the same instigator and target. The shooter's own
    // command does not swap the two.
    EXPECT_EQ(toShooter->Instigator(), &shooter);
    EXPECT_EQ(toShooter->Target(), &victim);
    EXPECT_LT(Vector3::Distance(toVictim->HitPoint(), shell.shellHit.point), 1e-4f);
    EXPECT_EQ(toVictim->_controller, victim.aiController());
}

TEST_F(CustomShellTest, RemoteShellRaisesOnlyASceneEventAndCommandsNoBot) {
    // Neither own nor enemy: a teammate driven by another client, whose shell is merely shown
    // here.
    VehicleController& remote = Join(0, {50, 0, 50}, false, false);
    VehicleController& bot = JoinBot(1, {50, 0, 70}, true);
    const int before = bot.CurrentHP();
    Fire(MakeShell(), remote, HullOf(bot));
    RunFrames(1);
    EXPECT_EQ(raised, (std::vector<std::string>{"scene"}));
    EXPECT_TRUE(bot.aiController()->_activeCommands.empty());
    // Unchanged hit points show that a remote shell's damage is not applied on this client.
    EXPECT_EQ(bot.CurrentHP(), before);
}

} // namespace
} // namespace zv::test
