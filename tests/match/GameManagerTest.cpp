/*
 * Puts vehicles into a match with Own() and Join(), calls the match manager directly, and reads
 * the outcome from the vehicles, the match statistics, the HUD and the log. Where the creation of
 * a manager is the subject, a second one is made beside the fixture's and its effects are looked
 * at. Time passes through RunFrames and RunFor, so limits such as the half second before the
 * controls return are tried just below and just above. Several rules hang on static flags (offline
 * game, brigade war, tutorial), which the tests that change them put back before they end.
 */
#include "match/GameManager.h"

#include "../support/BackendFixture.h"
#include "backend/BackEndManager.h"
#include "core/GameAudioManager.h"
#include "core/GameLayerUtils.h"
#include "core/QualityManager.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/presentation/Audio.h"
#include "content/TestMapScene.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "match_hud/ChatBoardManager.h"
#include "netmatch/LobbyManageruUI.h"
#include "vehicles/TankManager.h"
#include "garage/BoosterManagerUUI.h"
#include "match/GameConfig.h"
#include "match_hud/GameGuiManager.h"
#include "netmatch/TeamPlay.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"
#include "engine/SceneObject.h"
#include "match/GameStats.h"
#include "vehicles/MatchVehicleFixture.h"
#include "weapons/BallisticsManager.h"
#include "weapons/PoolManager.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody.h"
#include "netmatch/GameNetwork.h"

namespace zv::test {
namespace {

class GameManagerTest : public MatchVehicleFixture {};

// LocalTankHitTank returns true just for the hit that destroys the target, so a caller can tell a
// kill from a hit.
TEST_F(GameManagerTest, LocalHitCountsAndTakesAtMostTheHitPointsLeft) {
    VehicleController& own = Own({50, 0, 50});
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true, Stats(30));
    EXPECT_FALSE(Gm().LocalTankHitTank(&own, &enemy, 12));
    EXPECT_EQ(enemy.CurrentHP(), 18);
    // A negative damage neither heals nor hurts, 18 stays 18, yet it still counts as a hit: two
    // hits after 12 and -5.
    EXPECT_FALSE(Gm().LocalTankHitTank(&own, &enemy, -5));
    EXPECT_EQ(enemy.CurrentHP(), 18);
    EXPECT_EQ(own.HitEnemies(), 2);

    // 1000 against the 18 points left takes 18: the hit points stop at zero and do not go
    // negative.
    EXPECT_TRUE(Gm().LocalTankHitTank(&own, &enemy, 1000));
    EXPECT_EQ(enemy.CurrentHP(), 0);
    EXPECT_EQ(enemy.typeDestroyed(), DestroyType::wreck);
    EXPECT_EQ(own.HitEnemies(), 3);

    // A vehicle already destroyed takes no further hit, and none is counted.
    EXPECT_FALSE(Gm().LocalTankHitTank(&own, &enemy, 10));
    EXPECT_EQ(own.HitEnemies(), 3);
}

// A hit on the own side is dropped before damage and counting, even when it would destroy: 1000
// against 30 leaves 30 and no hit. A null target also gives false.
TEST_F(GameManagerTest, HitOnTheOwnSideDoesNothing) {
    VehicleController& own = Own({50, 0, 50});
    VehicleController& friendly = Join(1, {50, 0, 70}, false, false, Stats(30));
    EXPECT_FALSE(Gm().LocalTankHitTank(&own, &friendly, 1000));
    EXPECT_EQ(friendly.CurrentHP(), 30);
    EXPECT_EQ(own.HitEnemies(), 0);
    EXPECT_FALSE(Gm().LocalTankHitTank(&own, nullptr, 10));
}

// A hazard has no shooter. The damage works like a hit's, 30 - 12 = 18 and then destruction with a
// true result, but neither the victim's own record nor the side's total gains a kill. One live
// vehicle is left, the own one.
TEST_F(GameManagerTest, HazardDeathCreditsNobody) {
    Own({50, 0, 50});
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true, Stats(30));
    EXPECT_FALSE(Gm().HitTankByMagma(&enemy, 12));
    EXPECT_EQ(enemy.CurrentHP(), 18);
    EXPECT_TRUE(Gm().HitTankByMagma(&enemy, 100));
    EXPECT_TRUE(enemy.IsDestroyed());
    EXPECT_EQ(GameStats::Instance().GetPlayerStats(enemy.PlayerId()).Kills(), 0);
    EXPECT_EQ(GameStats::Instance().TotalMyTeamKills(), 0);
    EXPECT_EQ(Gm().GetLiveTank().size(), 1u);
}

// No frame runs between the creation and the checks: the pools and the ricochet flag must be ready
// as soon as the component is added.
TEST_F(GameManagerTest, NewMatchManagerSetsUpThePoolsAndTheFirstHitsRicochetRule) {
    // The pools are emptied and the flag is turned round first, so that what is read below comes
    // from the second manager and not from the fixture's.
    PoolManager::Instance().CleanUp();
    BallisticsManager::lastHitWasRico(false);
    engine::SceneObject::Create("SecondMatch").AddComponent<GameManager>();
    EXPECT_TRUE(BallisticsManager::lastHitWasRico());
    EXPECT_EQ(PoolManager::Instance().ShellPoolCount(ShellType::RedProjectile), 60);
    EXPECT_EQ(PoolManager::Instance().ExploPoolCount(ExplosionEnum::CartridgeHitGround), 2);
}

// The match's sounds play at its camera, and wheel colliders pass through the layer kept for what
// they must not touch.
TEST_F(GameManagerTest, NewMatchManagerBindsTheMatchAudioToItsCameraAndKeepsWheelsOffTheirIgnoredLayer) {
    const int wheels = engine::LayerMask::NameToLayer("WheelCollider");
    const int ignored = engine::LayerMask::NameToLayer("IgnoreWheelCollider");
    // Undoes what an earlier manager may have set in the shared physics and audio state; otherwise
    // the checks would pass without the new manager doing anything.
    engine::Physics::IgnoreLayerCollision(wheels, ignored, false);
    GameAudioManager::Instance().Setup(nullptr);
    engine::SceneObject::Create("SecondMatch").AddComponent<GameManager>();
    EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(wheels, ignored));
    // The exemption is for the one layer: wheels still collide with the ordinary ground layer.
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(wheels, engine::LayerMask::NameToLayer("Default")));
    auto* source = Cam().GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    // Counted before and after, because the camera's source may already have played something.
    const std::size_t before = source->OneShots().size();
    GameAudioManager::Instance().PlayAudioGunLoaded();
    EXPECT_EQ(source->OneShots().size(), before + 1);
}

// Applying the settings shows the scene's object sets of the chosen graphics quality.
TEST_F(GameManagerTest, ApplyingTheSettingsShowsTheObjectSetsOfTheChosenGraphicsQuality) {
    // Both settings are tried in turn on the same manager, so each set is seen shown and hidden,
    // and switching back is covered too.
    auto& quality = engine::SceneObject::Create("Quality").AddComponent<QualityManager>();
    engine::SceneObject& low = engine::SceneObject::Create("LowSet");
    engine::SceneObject& high = engine::SceneObject::Create("HighSet");
    quality.lowQualityParents = {engine::Ref<engine::SceneObject>(&low)};
    quality.highQualityParents = {engine::Ref<engine::SceneObject>(&high)};
    for (bool lowQuality : {true, false}) {
        PropertiesManager::IsGameGraphicsLowQuality(lowQuality);
        Gm().ApplyUserSettings();
        EXPECT_EQ(low.ActiveSelf(), lowQuality);
        EXPECT_EQ(high.ActiveSelf(), !lowQuality);
    }
}

// The map is loaded beside the lobby, whose own time limit would otherwise take the player back
// to the menu in the middle of the match.
// A new match also begins without the last one's result.
TEST_F(GameManagerTest, NewMatchManagerRemovesTheLobbyItWasLoadedBesideAndBeginsInGame) {
    engine::SceneObject::Create("Lobby").AddComponent<LobbyManageruUI>();
    ASSERT_NE(LobbyManageruUI::Instance(), nullptr);
    GameManager& next = engine::SceneObject::Create("SecondMatch").AddComponent<GameManager>();
    // Written after the creation and before the first frame: the reset to InGame belongs to the
    // manager's first frame, and a value set in between is lost.
    next.lastGameResult = NetGameResultEnum::VictoryB;
    RunFrames(1);
    EXPECT_EQ(LobbyManageruUI::Instance(), nullptr);
    EXPECT_EQ(next.lastGameResult, NetGameResultEnum::InGame);
}

// With the own vehicle alone the rivals' score reads 0; the join itself must refresh it to 1,
// without waiting for a later event of the battle.
TEST_F(GameManagerTest, VehicleJoiningTheRunningBattleCountsInTheScoreAtOnce) {
    Own();
    Gm().StartTheGame();
    EXPECT_EQ(Gui().GetRivalsScore(), "0");
    Join(1, {50, 0, 70}, false, true);
    EXPECT_EQ(Gui().GetRivalsScore(), "1");
}

TEST_F(GameManagerTest, JoiningVehiclesAreAnnouncedOnceOnTheChatBoardInTheirSidesColour) {
    ChatBoardManager* board = ChatBoardManager::Instance();
    ASSERT_NE(board, nullptr);
    board->ClearMessagesOnBoard();
    auto joining = [&](const std::string& nick, bool enemy) -> VehicleController& {
        auto& vehicle = engine::SceneObject::Create(nick).AddComponent<VehicleController>();
        vehicle.NickName(nick);
        vehicle.TankId(10101);
        // The side is worked out from the own one: with the own vehicle in team A, an enemy gives
        // true != true, so false and the other team; a friend gives false != true, so team A.
        vehicle.isTeamA = enemy != Gm().IsMyTankInTeamA();
        Gm().OnTankJoinedTheGame(&vehicle);
        return vehicle;
    };
    VehicleController& enemy = joining("Rival", true);
    joining("Mate", false);
    // The enemy joins a second time. This must add no line, which is why the third line of the
    // cleared board is checked to be empty.
    Gm().OnTankJoinedTheGame(&enemy);
    const std::string name = TankManager::Instance().ResolveNameById(10101);
    // Newest on top.
    EXPECT_EQ(board->LineText(0), "<color=#" + std::string(GameConfig::myteamColorString) + "><b>Mate</b>  " + name + " joined</color>");
    EXPECT_EQ(board->LineText(1), "<color=#" + std::string(GameConfig::enemyColorString) + "><b>Rival</b>  " + name + " joined</color>");
    EXPECT_EQ(board->LineText(2), "");
}

TEST_F(GameManagerTest, EscapeDuringTheBattleOpensTheInMatchMenuAndTakesTheControls) {
    Own();
    Gm().StartTheGame();
    ASSERT_TRUE(Gm().IsEnabledMyTankControll());
    // The tap is injected as input and not called as a method, so frames have to run before the
    // manager has seen it and acted on it.
    engine::Input::InjectKeyTap(engine::KeyCode::Escape);
    RunFrames(3);
    EXPECT_FALSE(Gm().IsEnabledMyTankControll());
}

TEST_F(GameManagerTest, LookupsOfUnknownIdsWarnAndGiveNothing) {
    VehicleController& own = Own();
    // Offline the vehicle drew its player id after it joined: registered again under that id.
    Gm().ClearTankPools();
    Gm().AddTankToPools(&own);
    // Captured after the registration, so that the counts below hold the lookups' own warnings and
    // nothing from the set-up.
    engine::LogCapture log;
    EXPECT_EQ(Gm().GetTankControllerByPlayerId(own.PlayerId()), &own);
    EXPECT_EQ(Gm().GetNickNameByPlayerId(own.PlayerId()), own.NickName());
    EXPECT_EQ(Gm().GetTankTransformByPlayerId(77), nullptr);
    EXPECT_EQ(Gm().GetTankControllerByNetId(55), nullptr);
    EXPECT_EQ(Gm().ResolvePlayerIdByNetId(55), 0);
    EXPECT_EQ(Gm().GetNickNameByPlayerId(77), "");
    // Each failed lookup warns once: 77 is asked for by transform and by nickname, 55 by
    // controller and by player id, which makes two lines for each key.
    EXPECT_EQ(log.Count("Invalid tankTransformHash key: 77"), 2);
    EXPECT_EQ(log.Count("Invalid tankTransformHash key: 55"), 2);
}

TEST_F(GameManagerTest, SecondClaimOnAPlayerIdIsRefusedAndTheFirstVehicleStays) {
    // Static, and so shared with whatever runs afterwards: it is turned back on once the
    // registrations are done.
    GameNetwork::IsOfflineGame(false);
    VehicleController& first = Join(1, {50, 0, 70}, false, true);
    VehicleController& second = Join(1, {60, 0, 70}, false, true);
    engine::LogCapture log;
    const std::size_t before = Gm().GetAllTankControllers().size();
    // The clash is made after both have joined: the second vehicle takes the first one's id, and
    // the emptied registry is then filled again in a known order. The last call offers the first
    // vehicle once more, which must not replace or double it.
    second.PlayerId(first.PlayerId());
    Gm().ClearTankPools();
    Gm().AddTankToPools(&first);
    Gm().AddTankToPools(&second);
    Gm().AddTankToPools(&first);
    GameNetwork::IsOfflineGame(true);
    EXPECT_EQ(Gm().GetAllTankControllers().size(), 1u);
    EXPECT_EQ(Gm().GetTankControllerByPlayerId(first.PlayerId()), &first);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Refused a second vehicle with player id " + std::to_string(first.PlayerId())));
    // Two vehicles were registered before the clash, so the single one found afterwards is the
    // result of the refusal and not of a failed join.
    EXPECT_EQ(before, 2u);
}

// An own bot is just the fallback. The player's vehicle joins after the bot and is still the one
// found, so the order of joining does not decide between them.
TEST_F(GameManagerTest, OwnPlayerVehicleIsChosenOverOwnBotsAndTheFirstBotWithoutOne) {
    VehicleController& bot = Join(1, {50, 0, 70}, false, false);
    bot.isMine = true;
    bot.IsAI(true);
    EXPECT_EQ(Gm().FindMyTankController(), &bot);
    VehicleController& own = Join(0, {50, 0, 50}, true, false);
    EXPECT_EQ(Gm().FindMyTankController(), &own);
}

TEST_F(GameManagerTest, RegistryTakesEachVehicleOnceAndFindsAnOwnVehicleThatHasNotJoined) {
    VehicleController& own = Own();
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true);
    const std::size_t registered = Gm().GetAllTankControllers().size();
    // Registering the same vehicle again is no clash and leaves the count as it was.
    Gm().AddTankToPools(&enemy);
    EXPECT_EQ(Gm().GetAllTankControllers().size(), registered);
    EXPECT_TRUE(Gm().IsTankInMyTeam(&own));
    EXPECT_FALSE(Gm().IsTankInMyTeam(&enemy));
    // An own vehicle of the scene that has not joined yet is still found.
    Gm().ClearTankPools();
    EXPECT_EQ(Gm().FindMyTankController(), &own);
}

// A vehicle responds for 15 seconds after its last state message; the own one never counts.
TEST_F(GameManagerTest, OtherVehiclesCountAsDisconnectedOnlyWhenNoneHasRespondedForFifteenSeconds) {
    VehicleController& own = Own();
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true);
    VehicleController& friendly = Join(2, {60, 0, 50}, false, false);
    // Stamps the vehicle as if a state message had just been read, standing in for network
    // traffic.
    auto heard = [](VehicleController& v) {
        v.GetComponent<TankNetwork>()->lastReadMessageTime = static_cast<float>(engine::Time::TimeSinceStart());
    };
    heard(enemy);
    heard(friendly);
    EXPECT_FALSE(Gm().AreAllOtherTanksDisconnected());
    // The enemy has now been silent for 14.5 seconds, still within the limit. After the next 15.5
    // the enemy has been silent for 30 and the friend for 15.5, while the own vehicle was heard
    // just now: all others count as gone. One fresh message from the enemy turns the answer back.
    RunFor(14.5, 0.05f);
    heard(own);
    heard(friendly);
    EXPECT_FALSE(Gm().AreAllOtherTanksDisconnected());
    RunFor(15.5, 0.05f);
    heard(own);
    EXPECT_TRUE(Gm().AreAllOtherTanksDisconnected());
    heard(enemy);
    EXPECT_FALSE(Gm().AreAllOtherTanksDisconnected());
}

// Run with low and then high quality, so the second pass shows that the setting is also taken back
// on vehicles that already have it.
TEST_F(GameManagerTest, GraphicsQualityReachesEveryJoinedVehicle) {
    VehicleController& own = Own();
    VehicleController& enemy = Join(1, {50, 0, 70}, false, true);
    for (bool low : {true, false}) {
        Gm().ApplyUserSettingsToTanks(low);
        EXPECT_EQ(own.isGfxLowQuality, low);
        EXPECT_EQ(enemy.isGfxLowQuality, low);
    }
}

TEST_F(GameManagerTest, SpectatorListSkipsAVehicleWithoutACameraTarget) {
    VehicleController& own = Own();
    auto& bare = engine::SceneObject::Create("Bare").AddComponent<VehicleController>();
    // Put on the own side and alive on purpose: the missing camera target is then what keeps it
    // off the list.
    bare.isTeamA = Gm().IsMyTankInTeamA();
    Gm().OnTankJoinedTheGame(&bare);
    EXPECT_EQ(Gm().GetMyTankAndAllLiveFriends(), (std::vector<VehicleController*>{&own}));
}

// The controls are taken and asked for again, as closing a menu would do. The request must look at
// the vehicle's state, or a wreck could be driven.
TEST_F(GameManagerTest, DestroyedOwnVehicleGetsNoControlsBack) {
    VehicleController& own = Own();
    Gm().StartTheGame();
    own.DestroyTank();
    Gm().DeactivateMyTankControll();
    Gm().ActivateMyTankControll();
    EXPECT_FALSE(Gm().IsEnabledMyTankControll());
}

TEST_F(GameManagerTest, OwnVehicleStaysInTheSpectatorListAfterItsDestruction) {
    VehicleController& own = Own();
    VehicleController& friendly = Join(1, {50, 0, 70}, false, false);
    VehicleController& deadFriend = Join(1, {60, 0, 70}, false, false);
    Join(1, {70, 0, 90}, false, true);
    own.DestroyTank();
    deadFriend.DestroyTank();
    // The own vehicle comes first although it is destroyed; of the friends just the living one
    // follows, and the enemy is left out. The comparison is of whole lists, so the order counts
    // too.
    EXPECT_EQ(Gm().GetMyTankAndAllLiveFriends(), (std::vector<VehicleController*>{&own, &friendly}));
}

TEST_F(GameManagerTest, ClosingTheMenuGivesTheControlsBackHalfASecondLaterOnlyAfterTheStart) {
    Own();
    Gm().DeActivateWindowGameMenu();
    RunFor(0.6);
    EXPECT_FALSE(Gm().IsEnabledMyTankControll());
    // The flag is set directly because StartTheGame would itself hand over the controls and hide
    // the delay under test.
    Gm().isGameStarted = true;
    Gm().DeActivateWindowGameMenu();
    // 0.4 seconds is short of the half second, and 0.4 + 0.2 = 0.6 is past it.
    RunFor(0.4);
    EXPECT_FALSE(Gm().IsEnabledMyTankControll());
    RunFor(0.2);
    EXPECT_TRUE(Gm().IsEnabledMyTankControll());
    Gm().ActivateWindowGameMenu();
    EXPECT_FALSE(Gm().IsEnabledMyTankControll());
}

TEST_F(GameManagerTest, OwnVehicleWaitsFrozenOnTheGroundUntilTheStart) {
    VehicleController& own = Own();
    auto* body = own.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Sideways movement is frozen but the vertical axis is left free, so the vehicle can still
    // settle onto the ground while it waits. The start lifts all constraints and gives the
    // controls in the same call.
    EXPECT_EQ(body->Constraints(), engine::FreezePositionX | engine::FreezePositionZ);
    EXPECT_FALSE(Gm().IsEnabledMyTankControll());
    Gm().StartTheGame();
    EXPECT_EQ(body->Constraints(), engine::RigidbodyConstraintsNone);
    EXPECT_TRUE(Gm().IsEnabledMyTankControll());
}

// A countdown and a fallback may both start the battle: one premium battle and one set of
// boosters per match, and the premium count changes in the store and the profile cache together.
TEST_F(GameManagerTest, StartingTwiceTakesOnePremiumBattleAndTheBoostersOnce) {
    BackendFixture backend;
    backend.UseAsBackend();
    backend.Script("SavePlatinumBattles.php", FixtureReply::Ok("OK"));
    engine::SceneObject::Create(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
    const int tankId = Own().TankId();
    // The count is kept in two places, and both are given the same 3 so that a change to just one
    // of them shows.
    UserSettings::PlatinumBattles(3);
    PropertiesManager::PlatinumBattles(3);
    // AmmoAP slotted with auto-refill: each use-up buys it again, so the coins count the uses.
    UserSettings::Instance().daoManager.WriteString(BoosterManagerUUI::DaoKey(tankId), "1,0,0,0/1/1,0,0,0");
    PropertiesManager::Coins(100000);
    const int price = BoosteruUI::CreateBooster(BoosterId::AmmoAP, tankId).Price();
    engine::LogCapture log;
    Gm().StartTheGame();
    Gm().StartTheGame();
    EXPECT_EQ(UserSettings::PlatinumBattles(), 2);
    EXPECT_EQ(PropertiesManager::PlatinumBattles(), 2);
    // Frames of no time: the request travels over the network while the match clock stands still.
    ASSERT_TRUE(RunUntil([&] { return backend.Count("SavePlatinumBattles.php") == 1; }, 10, 0.0f));
    EXPECT_EQ(backend.Requests("SavePlatinumBattles.php")[0].Field("battles"), "2");
    EXPECT_EQ(log.Count("-----------------MINUS PLATINUM BATTLE"), 1);
    // One price is gone and the record reads as before: the booster was used and bought back once.
    // A second use would have cost a second price.
    EXPECT_EQ(PropertiesManager::Coins(), 100000 - price);
    EXPECT_EQ(BoosterManagerUUI(tankId).RecordText(), "1,0,0,0/1/1,0,0,0");
    EXPECT_TRUE(Gui().start->ActiveSelf());
}

TEST_F(GameManagerTest, StartWithoutAnOwnVehicleConsumesNoBoosters) {
    const int tankId = Join(1, {50, 0, 70}, false, true).TankId();
    // Slotted without the refill, so a booster used up would not be bought back and the record
    // would change.
    UserSettings::Instance().daoManager.WriteString(BoosterManagerUUI::DaoKey(tankId), "1,0,0,0/1/0,0,0,0");
    engine::LogCapture log;
    Gm().StartTheGame();
    EXPECT_TRUE(Gm().IsGameStarted());
    EXPECT_EQ(BoosterManagerUUI(tankId).RecordText(), "1,0,0,0/1/0,0,0,0");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "No own vehicle at the start: no boosters consumed"));
}

// Three cases: a brigade war with no enemy is over at once and shows no banner, one with an enemy
// shows it and goes on, and the tutorial shows none but also goes on although no enemy is there.
TEST_F(GameManagerTest, BrigadeWarWithoutEnemiesIsWonWithoutTheBannerAndTheTutorialHasNone) {
    struct Case {
        bool brigadeWar;
        bool tutorial;
        bool enemy;
        bool banner;
        bool over;
    };
    for (Case c : {Case{true, false, false, false, true}, Case{true, false, true, true, false},
                   Case{false, true, false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.brigadeWar) + std::to_string(c.tutorial) + std::to_string(c.enemy));
        TeamPlay::IsBrigadeWar(c.brigadeWar);
        GameConfig::IsTutorial(c.tutorial);
        // One manager serves all cases, so the flags, the registry and the banner left by the case
        // before are cleared by hand; a match still marked as started would not start again.
        Gm().isGameStarted = false;
        Gm().isGameOver = false;
        Gm().ClearTankPools();
        Gui().start->SetActive(false);
        Own();
        if (c.enemy) Join(1, {50, 0, 70}, false, true);
        Gm().StartTheGame();
        EXPECT_EQ(Gui().start->ActiveSelf(), c.banner);
        EXPECT_EQ(Gm().IsGameOver(), c.over);
    }
    TeamPlay::IsBrigadeWar(false);
    GameConfig::IsTutorial(false);
}

TEST_F(GameManagerTest, DrawComesOnTheFirstFrameWhoseClockIsAboveTheMatchLength) {
    Own();
    Gm().StartTheGame();
    // The start is moved into the past so that the clock reads half a second below the match
    // length. After 0.45 seconds it is 0.05 short, and after another 0.1 it is 0.05 over, which
    // ends the match as a draw.
    Gm().gameStartTime = engine::Time::TimeSinceStart() - GameConfig::GameDurationInSeconds() + 0.5f;
    RunFor(0.45);
    EXPECT_FALSE(Gm().IsGameOver());
    RunFor(0.1);
    EXPECT_TRUE(Gm().IsGameOver());
    EXPECT_EQ(GameStats::GameResult(), GameResultEnum::Draw);
}

} // namespace
} // namespace zv::test
