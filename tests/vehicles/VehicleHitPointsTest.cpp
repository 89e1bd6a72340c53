/*
 * Checks what a change in hit points sets off: voice cues, smoke, the force field, destruction,
 * scoring and the HUD. Damage arrives in two ways with different smoke thresholds, the plain
 * setter and the damage-zone call, and several tests set the maximum to 100 so that points read as
 * percentages. Cue tests build the announcer before the vehicle takes damage, because the cues are
 * read back from the audio source it stores. Destruction is followed through to the body, the
 * player statistics, the chat board and the match.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MatchVehicleFixture.h"
#include "bots/MenuAiManager.h"
#include "core/AudioController.h"
#include "core/AudioGroup.h"
#include "core/AudioList.h"
#include "core/HVDebug.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/Time.h"
#include "match/DamagedVehicle.h"
#include "match/GameStats.h"
#include "match_hud/ChatBoardManager.h"
#include "vehicles/TankManager.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;

class VehicleHitPointsTest : public MatchVehicleFixture {
protected:
    // An announcer whose three hit-point groups each play a clip named after the group.
    void MakeAnnouncer() {
        SceneObject& manager = SceneObject::Create("AudioManager");
        auto& controller = manager.AddComponent<AudioController>();
        SceneObject& obj = SceneObject::Create("List");
        obj.GetTransform().SetParent(&manager.GetTransform(), false);
        auto& list = obj.AddComponent<AudioList>();
        source = &obj.AddComponent<engine::AudioSource>();
        list.LanguageIndicator = PropertiesManager::Language();
        list.MainSource = source;
        auto group = [&](const std::string& name) {
            auto& g = SceneObject::Create(name).AddComponent<AudioGroup>();
            auto clip = std::make_shared<engine::AudioClip>(name, 1.0f);
            g.Samples = {clip};
            return &g;
        };
        list.hpLeft50 = group("hpLeft50");
        list.hpLeft30 = group("hpLeft30");
        list.WeAreHitLoaded = group("WeAreHitLoaded");
        controller.AudioLists.emplace_back(&list);
    }
    // Names come back in playing order and the list keeps growing, so comparisons are with the
    // whole history since MakeAnnouncer, which has to run first to set the source.
    std::vector<std::string> Cues() const {
        std::vector<std::string> names;
        for (auto& shot : source->OneShots()) names.push_back(shot.clip->name);
        return names;
    }
    static bool SmokeOn(const VehicleController& v) { return v.criticalHP_Emmiter->GetGameObject().ActiveSelf(); }
    engine::AudioSource* source = nullptr;
};

TEST_F(VehicleHitPointsTest, OwnVehicleHearsEachThresholdCueOnceAndTheHitCueAtMostEveryTwoSeconds) {
    MakeAnnouncer();
    VehicleController& own = Own();
    own.MaxHP(100);
    ASSERT_TRUE(Cues().empty());

    // The cue called hpLeft50 plays well before half: 59 of 100 is enough. The drop to 29 then
    // brings the second one.
    own.CurrentHP(59);
    EXPECT_EQ(Cues(), (std::vector<std::string>{"hpLeft50"}));
    own.CurrentHP(29);
    EXPECT_EQ(Cues(), (std::vector<std::string>{"hpLeft50", "hpLeft30"}));
    // Values outside 0 to the maximum are clamped: -5 becomes 0 and 500 becomes 100. Going back up
    // does not re-arm the threshold cues.
    own.CurrentHP(-5);
    EXPECT_EQ(own.CurrentHP(), 0);
    own.CurrentHP(500);
    EXPECT_EQ(own.CurrentHP(), 100);
    // Both threshold cues are spent; what is left is the hit cue, re-armed after two seconds.
    own.CurrentHP(20);
    own.CurrentHP(15);
    EXPECT_EQ(Cues(), (std::vector<std::string>{"hpLeft50", "hpLeft30", "WeAreHitLoaded"}));
    EXPECT_EQ(source->PlayCount(), 3);
    // Just past the two-second pause, so the next drop may play the hit cue again.
    RunFor(2.1);
    own.CurrentHP(10);
    EXPECT_EQ(source->PlayCount(), 4);
    EXPECT_EQ(Cues().back(), "WeAreHitLoaded");
}

TEST_F(VehicleHitPointsTest, OneDropPastBothThresholdsPlaysTheThirtyCueThenTheSixtyCue) {
    MakeAnnouncer();
    VehicleController& own = Own();
    own.MaxHP(100);
    // 25 is below both thresholds, yet one drop plays one cue, the 30 one first. The other stays
    // pending and plays on the drop to 24, ahead of the hit cue.
    own.CurrentHP(25);
    own.CurrentHP(24);
    EXPECT_EQ(Cues(), (std::vector<std::string>{"hpLeft30", "hpLeft50"}));
}

TEST_F(VehicleHitPointsTest, OtherCopiesPlayNoCuesButShowTheDamageSmoke) {
    MakeAnnouncer();
    VehicleController& enemy = Join(1, {70, 0, 70}, false, true);
    enemy.MaxHP(100);
    struct Case {
        int hp;
        bool smoke;
    };
    // Through the plain setter the smoke lights at 30 percent or less, so 31 stays clear and 30
    // smokes; at 0 it goes out again.
    for (Case c : {Case{61, false}, Case{31, false}, Case{30, true}, Case{1, true}, Case{0, false}}) {
        enemy.CurrentHP(c.hp);
        EXPECT_EQ(SmokeOn(enemy), c.smoke) << c.hp;
    }
    EXPECT_TRUE(Cues().empty());
}

TEST_F(VehicleHitPointsTest, DamageZoneLightsTheSmokeAtSixtyPercent) {
    VehicleController& own = Own();
    own.MaxHP(100);
    // The argument is the damage to take off, not the new value: 100 - 39 leaves 61, and one more
    // point reaches the 60 percent at which this call lights the smoke.
    own.SetCurretHPFromDamageCollider(39);
    EXPECT_EQ(own.CurrentHP(), 61);
    EXPECT_FALSE(SmokeOn(own));
    own.SetCurretHPFromDamageCollider(1);
    EXPECT_TRUE(SmokeOn(own));
    EXPECT_TRUE(own.IsHpLow);
    own.SetCurretHPFromDamageCollider(200);
    EXPECT_EQ(own.CurrentHP(), 0);
    EXPECT_FALSE(SmokeOn(own));
}

TEST_F(VehicleHitPointsTest, DamageZoneTicksOnlyForALiveVehicleOfThisDevice) {
    VehicleController& own = Own();
    VehicleController& enemy = Join(1, {70, 0, 70}, false, true);
    // Records that burn nothing at every tick, so their clocks show the ticks.
    DamagedVehicle ownZone(&own, -1, 0, 0, 1, 1, 0);
    DamagedVehicle enemyZone(&enemy, -1, 0, 0, 1, 1, 0);
    // The vehicles hold plain pointers to records on the test's stack, so both are cleared at the
    // end, before the records go out of scope while the vehicles live on.
    own.MyVehiclesDataInDamagedCollider = &ownZone;
    enemy.MyVehiclesDataInDamagedCollider = &enemyZone;
    RunFrames(3);
    EXPECT_EQ(ownZone.LastTimeDamaged, engine::Time::TimeSinceStart());
    EXPECT_EQ(enemyZone.LastTimeDamaged, -1);
    own.CurrentHP(0);
    const float last = ownZone.LastTimeDamaged;
    RunFrames(3);
    EXPECT_EQ(ownZone.LastTimeDamaged, last);
    own.MyVehiclesDataInDamagedCollider = nullptr;
    enemy.MyVehiclesDataInDamagedCollider = nullptr;
}

TEST_F(VehicleHitPointsTest, ForceFieldShowsBrieflyOnlyAboveFortyPercent) {
    VehicleController& own = Own();
    own.MaxHP(100);
    own.ActivateForceField();
    EXPECT_TRUE(own.forceField->ActiveSelf());
    RunFor(own.ForceFieldOnscreenTime + 0.1);
    EXPECT_FALSE(own.forceField->ActiveSelf());
    // The limit itself does not count: at exactly 40 of 100 the field stays off.
    own.CurrentHP(40);
    own.ActivateForceField();
    EXPECT_FALSE(own.forceField->ActiveSelf());
}

TEST_F(VehicleHitPointsTest, VehicleWithoutMaximumHitPointsCountsAsEmptyWithoutDividing) {
    VehicleController& own = Own();
    own.MaxHP(0);
    own.CurrentHP(10);
    EXPECT_EQ(own.CurrentHP(), 0);
    // 0 divided by 0 would give NaN, which equals nothing, so this check also fails if the ratio
    // is computed without a guard for a zero maximum.
    EXPECT_FLOAT_EQ(own.HpRatio(), 0.0f);
    own.ActivateForceField();
    EXPECT_FALSE(own.forceField->ActiveSelf());
    EXPECT_FALSE(SmokeOn(own));
}

TEST_F(VehicleHitPointsTest, DestroyedBodyFreezesAfterFiveSeconds) {
    VehicleController& enemy = Join(1, {70, 0, 70}, false, true);
    // Made movable first, so that being kinematic at the end comes from the freeze. The two waits
    // end at 4.9 and 5.1 seconds, on either side of the five-second mark.
    enemy.rigidbody()->SetIsKinematic(false);
    enemy.Destroy();
    EXPECT_EQ(enemy.CurrentHP(), 0);
    RunFor(4.9);
    EXPECT_FALSE(enemy.isTankParalized());
    EXPECT_FALSE(enemy.IsTankDeadAndParalized());
    RunFor(0.2);
    EXPECT_TRUE(enemy.IsTankDeadAndParalized());
    EXPECT_TRUE(enemy.rigidbody()->IsKinematic());
}

TEST_F(VehicleHitPointsTest, KillIsCountedAndAnnouncedOnceWhateverReportsItAgain) {
    ChatBoardManager& board = *ChatBoardManager::Instance();
    VehicleController& own = Own();
    own.PlayerId(7);
    GameStats::Instance().RegisterPlayer(&own);
    VehicleController& enemy = Join(1, {70, 0, 70}, false, true);
    enemy.NickName("Rex");
    enemy.TankId(10103);
    // Only what the kill adds counts, not the lines of the vehicles joining.
    board.ClearMessagesOnBoard();
    const int sounds = board.sound->PlayCount();

    // The third argument names the attacker, here player 7, who gets the kill. The repeats, with
    // and without an attacker, must change nothing, or the kill, chat line and sound would be
    // counted again.
    enemy.DestroyTank(&enemy.GetTransform(), &enemy, &own.GetTransform());
    enemy.DestroyTank(&enemy.GetTransform(), &enemy, &own.GetTransform());
    enemy.DestroyTank();

    EXPECT_EQ(enemy.typeDestroyed(), DestroyType::wreck);
    EXPECT_EQ(enemy.CurrentHP(), 0);
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(7).Kills(), 1);
    // The score shows the own side's one live vehicle and no enemy left.
    EXPECT_EQ(Gui().GetMyTeamScore(), "1");
    EXPECT_TRUE(Gui().RivalsScores[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(board.LineText(0),
              "<color=#FF8000FF><b>Rex</b>  " + TankManager::Instance().ResolveNameById(10103) + " destroyed</color>");
    EXPECT_EQ(board.LineText(1), "") << "announced once";
    EXPECT_EQ(board.sound->PlayCount(), sounds + 1);
    EXPECT_TRUE(enemy.ParametersController->IsStopped());
    EXPECT_FLOAT_EQ(enemy.ParametersController->Brake(), 2);
}

TEST_F(VehicleHitPointsTest, OwnDeathSwitchesTheHudToSpectating) {
    VehicleController& own = Own();
    own.PlayerId(3);
    GameStats::Instance().RegisterPlayer(&own);
    // Sniper mode is entered first so that its ending can be seen as an effect of the death.
    Gm().ActivateSniper();
    Gui().ActivateChat();
    ASSERT_TRUE(Gm().IsActiveSniper());
    own.DestroyTank();
    EXPECT_FALSE(Gm().IsActiveSniper());
    EXPECT_FALSE(Gm().IsEnabledMyTankControll());
    GameNguiController& panel = *Gui().gameNguiController;
    EXPECT_TRUE(panel.onKillSPectate->ActiveSelf());
    EXPECT_FALSE(panel.commandsButton->ActiveSelf());
    EXPECT_FALSE(panel.menuButton->ActiveSelf());
    EXPECT_FALSE(Gui().gunSightNormal->IsActive());
    EXPECT_GE(GameStats::Instance().GetPlayerStats(3).TimeAlive(), 0.0f);
    // Nobody scored it.
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(3).Kills(), 0);
}

TEST_F(VehicleHitPointsTest, BotHostQuitsWhenTheLastBotIsDestroyed) {
    MenuAiManager::IsActiveAI(true);
    VehicleController& own = Own();
    VehicleController& bot = Join(1, {70, 0, 70}, false, true);
    bot.IsAI(true);
    (void)own;
    bot.DestroyTank();
    // The message depends on the debug switch, but the quit request does not. The player's live
    // vehicle is no bot, so it does not hold the quit back.
    if (HVDebug::IsActive()) {
        EXPECT_TRUE(log->Contains("AI - all bots destroyed, quiting the game."));
    }
    EXPECT_TRUE(Gm().isQuitRequested);
}

} // namespace
} // namespace zv::test
