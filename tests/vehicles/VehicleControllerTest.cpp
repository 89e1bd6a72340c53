/*
 * Checks how a vehicle comes to life: which parts and identity it gets, which role it takes, and
 * when its per-frame steps run. OfflineMapTest loads the offline test map and looks up the
 * player's vehicle and a bot by name, while VehicleControllerTest builds vehicles by hand, either
 * from templates or as nearly empty objects. Set-up is spread over creation and the first frames,
 * so the tests run frames before they read the result, and networked vehicles also need their
 * settings handed over. Two subclasses record calls so that frame and step timing can be checked
 * exactly.
 */
#include "vehicles/VehicleController.h"

#include <cmath>
#include <vector>

#include "VehicleFixture.h"
#include "bots/AIController.h"
#include "bots/AITracksController.h"
#include "bots/MenuAiManager.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Audio.h"
#include "match/CtfManager.h"
#include "match/GameConfig.h"
#include "match/GameManager.h"
#include "match_hud/GameGuiManager.h"
#include "match_hud/GameNguiController.h"
#include "netmatch/TankNetwork.h"
#include "profile/PropertiesManager.h"
#include "match_hud/PlayerCamera.h"
#include "match_hud/AssistedAimingActiveIndicator.h"
#include "content/TestMapCompanions.h"
#include "weapons/AssistedAimingController.h"
#include "match_hud/AssistedAimingStaticIndicator.h"
#include "weapons/GunLauncher.h"

namespace zv::test {
namespace {

using engine::SceneObject;
using engine::Vector3;

VehicleController* VehicleNamed(const std::string& name) {
    SceneObject* obj = engine::FindObject(name);
    return obj ? obj->GetComponent<VehicleController>() : nullptr;
}

class OfflineMapTest : public EngineTest {
protected:
    // The frames let the scene load and the vehicles run their first-frame set-up before they are
    // looked up. The helper returns void because the ASSERT macros leave a function with a plain
    // return.
    void LoadMap() {
        engine::SceneManager::LoadScene(content::TestMapSceneName);
        RunFrames(3);
        own = VehicleNamed("010102_Spybuggy");
        bot = VehicleNamed("010103_Kruger");
        ASSERT_NE(own, nullptr);
        ASSERT_NE(bot, nullptr);
    }
    VehicleController* own = nullptr;
    VehicleController* bot = nullptr;
};

TEST_F(OfflineMapTest, OwnVehicleGetsOfflineIdentityAndBotGetsItsDrivingComponents) {
    LoadMap();
    ASSERT_TRUE(own->isSetupReady);
    ASSERT_TRUE(bot->isSetupReady);

    EXPECT_TRUE(own->isMine);
    EXPECT_FALSE(own->IsAI());
    EXPECT_GE(own->PlayerId(), 1);
    EXPECT_LE(own->PlayerId(), 999);
    EXPECT_EQ(own->NickName(), "Offline" + std::to_string(own->PlayerId()));
    // The id matches the digits that start the object's name: 010102_Spybuggy gives 10102.
    EXPECT_EQ(own->TankId(), 10102);

    EXPECT_TRUE(bot->IsAI());
    EXPECT_TRUE(bot->IsLocal());
    EXPECT_FALSE(bot->IsMyVehicle());
    EXPECT_EQ(bot->TankId(), 10103);
    EXPECT_EQ(bot->NickName(), "Offline" + std::to_string(bot->PlayerId()));
    // The offline set-up runs from the vehicle's first frame and from the match start; the bot
    // parts are added once.
    EXPECT_EQ(bot->GetGameObject().GetComponents<AITracksController>().size(), 1u);
    ASSERT_NE(bot->aiController(), nullptr);
    EXPECT_TRUE(bot->aiController()->isStarted);
    EXPECT_EQ(bot->aiController()->aiTracksController.Get(), bot->aiTrackController.Get());
    EXPECT_EQ(bot->aiTrackController->tracksController.Get(), bot->ParametersController);

    // Both models were set up with the template's limits, the bot's without the match manager.
    EXPECT_TRUE(own->ParametersController->isSetupReady);
    EXPECT_TRUE(own->ParametersController->gameManager);
    EXPECT_NE(own->ParametersController->joyManager, nullptr);
    // Without the match manager and the joystick manager the bot's model has no link to the
    // player's controls; its AI track controller is wired to the model instead.
    EXPECT_FALSE(bot->ParametersController->gameManager);
    EXPECT_EQ(bot->ParametersController->joyManager, nullptr);

    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    // The own vehicle, the bot, and the two standing enemies and the friend beside them.
    EXPECT_EQ(gm->GetAllTankControllers().size(), 5u);
    EXPECT_EQ(gm->GetMyTankController(), own);
    EXPECT_TRUE(bot->IsEnemy());
    EXPECT_FALSE(own->IsEnemy());
    const struct { const char* name; bool enemy; } companions[] = {{content::TestMapCompanions::nearEnemyName, true},
                                                                   {content::TestMapCompanions::farEnemyName, true},
                                                                   {content::TestMapCompanions::friendName, false}};
    for (const auto& c : companions) {
        VehicleController* v = VehicleNamed(c.name);
        ASSERT_NE(v, nullptr) << c.name;
        EXPECT_EQ(v->IsEnemy(), c.enemy) << c.name;
        EXPECT_FALSE(v->IsAI()) << c.name;
    }

    // The last vehicle to set up wrote the match's player record.
    const GCPlayer& player = GameConfig::Player();
    int writers = 0;
    for (const auto& v : gm->GetAllTankControllers()) writers += v->PlayerId() == player.ID;
    EXPECT_EQ(writers, 1);
    EXPECT_EQ(player.NickName, "Offline" + std::to_string(player.ID));
}

TEST_F(OfflineMapTest, OfflinePlayerIsPremiumWhenTheSecondDrawIsBelowFifty) {
    LoadMap();
    int premium = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        // Seeding twice with the same number lets the test predict what the vehicle will draw: the
        // first draw is the id and the second decides the premium flag. SetupOfflineData has to
        // draw in this order, so a further draw placed before these two would break the match.
        engine::Random::InitState(seed);
        const int id = engine::Random::Range(1, 1000);
        const int r = engine::Random::Range(1, 100);
        engine::Random::InitState(seed);
        own->SetupOfflineData();
        const GCPlayer& player = GameConfig::Player();
        ASSERT_EQ(player.ID, id) << seed;
        EXPECT_EQ(player.IsPlatinum, r < 50) << "seed " << seed << " drew " << r;
        premium += player.IsPlatinum ? 1 : 0;
    }
    // Guards against a one-sided run: over the 40 seeds both outcomes have to turn up, or the
    // comparison above would prove only half of the rule.
    EXPECT_GT(premium, 0);
    EXPECT_LT(premium, 40);
}

TEST_F(OfflineMapTest, BotCountsAsThisDevicesVehicleOnlyOnABotHost) {
    LoadMap();
    EXPECT_FALSE(bot->IsMyVehicle());
    MenuAiManager::IsActiveAI(true);
    EXPECT_TRUE(bot->IsMyVehicle());
    EXPECT_TRUE(own->IsMyVehicle());
}

TEST_F(OfflineMapTest, TemplatePartsAreFoundAndPlacedAtCreation) {
    LoadMap();
    for (VehicleController* v : {own, bot}) {
        ASSERT_TRUE(v->tankCulledCollider);
        EXPECT_FALSE(v->tankCulledCollider->ActiveSelf());
        EXPECT_TRUE(v->BlobShadow);
        ASSERT_NE(v->GetJointTurret(), nullptr);
        // The turret colliders turn with the turret.
        EXPECT_EQ(v->turret_colliders->GetTransform().Parent(), v->GetJointTurret());
        EXPECT_EQ(v->cameraTargetOrigLocalPosition, Vector3(0, 2.5f, -1.0f));
        EXPECT_EQ(v->GetColliders()->Name(), "colliders");
        EXPECT_TRUE(v->engineBusy->IsPlaying());
        EXPECT_TRUE(v->engineIdle->IsPlaying());
        EXPECT_FLOAT_EQ(v->engineBusyVolume, 0.8f);
        // The busy loop plays from the start but at volume 0; its 0.8 is held separately in
        // engineBusyVolume.
        EXPECT_FLOAT_EQ(v->engineBusy->Volume(), 0.0f);
        EXPECT_EQ(v->frontWaterController->GetState(), "Stopped");
        // The launcher is set up with the template's rate: 60 / 8 seconds.
        ASSERT_TRUE(v->gunLauncher);
        EXPECT_FLOAT_EQ(v->gunLauncher->GetReloadTime(), 7.5f);
        EXPECT_TRUE(v->rigidbody()->IsKinematic());
    }
    // Every flag collider stays for the portals to count; only the own vehicle's picks flags up.
    for (VehicleController* v : {own, bot}) {
        engine::SceneObject& ctf = v->GetTransform().Find("CtfCollider")->GetGameObject();
        EXPECT_TRUE(ctf.ActiveSelf());
        ASSERT_NE(ctf.GetComponent<CtfTank>(), nullptr);
        // The comparison is true for the player's vehicle and false for the bot, so the bot keeps
        // the component but has it disabled.
        EXPECT_EQ(ctf.GetComponent<CtfTank>()->Enabled(), v == own);
    }
    EXPECT_EQ(own->GetTransform().Find("CtfCollider")->GetGameObject().GetComponent<CtfTank>()->tankCtrlr.Get(), own);
}

// Records the frames on which the engine audio step runs.
class RecordingVehicle : public RobotVehicleController {
public:
    // The base step is not called, so it changes no engine sound here, and the two lists show when
    // the step ran and with which squared speed.
    void UpdateEngineAudioAccordingToSpeed(float, float sqrCurrentSpeed, float, float) override {
        audioFrames.push_back(engine::Time::FrameCount());
        audioSpeeds.push_back(sqrCurrentSpeed);
    }
    std::vector<std::int64_t> audioFrames;
    std::vector<float> audioSpeeds;
};

class VehicleControllerTest : public VehicleFixture {};

TEST_F(VehicleControllerTest, MissingPartsAreLoggedAndTheVehicleStillSetsUp) {
    SceneObject& obj = SceneObject::Create("bare");
    obj.AddComponent<engine::Rigidbody>();
    obj.AddComponent<TrackStrafeController>();
    auto& v = obj.AddComponent<RecordingVehicle>();
    // Checked before any frame runs, so the part lookups have to happen while the component is
    // being added. A missing part must end in a logged error and not in a stop, since set-up still
    // has to finish within the two frames that follow.
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Failed to find tankCulledCollider"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Failed to find blobshadow"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "not find joint turret:joint_turret"));
    RunFrames(2);
    EXPECT_TRUE(v.isSetupReady);
    // An unknown template name gives the starting vehicle.
    EXPECT_EQ(v.TankId(), 10101);
}

TEST_F(VehicleControllerTest, NothingRunsPerFrameUntilTheMatchManagerIsReady) {
    // The fixture has already made a manager ready, so it has to be removed first; the frame that
    // follows lets the removal complete before readiness is checked.
    GameManager::Instance()->GetGameObject().SetActive(false);
    engine::Destroy(&GameManager::Instance()->GetGameObject());
    RunFrames(1);
    ASSERT_FALSE(GameManager::IsReady());

    SceneObject& obj = SceneObject::Create("waiting");
    obj.AddComponent<engine::Rigidbody>();
    obj.AddComponent<TrackStrafeController>();
    auto& v = obj.AddComponent<RecordingVehicle>();
    RunFrames(10);
    EXPECT_FALSE(v.isSetupReady);
    EXPECT_TRUE(v.audioFrames.empty());

    SceneObject::Create("GameManager").AddComponent<GameManager>();
    // Set-up may take a few frames after the manager appears, so the wait is capped at five, which
    // keeps a set-up that does not finish from looping forever.
    int frames = 0;
    while (!v.isSetupReady && frames++ < 5) RunFrames(1);
    ASSERT_TRUE(v.isSetupReady);
    // The counter has already moved on when RunFrames returns, so the frame that did the set-up is
    // one less.
    const std::int64_t readyFrame = engine::Time::FrameCount() - 1;
    EXPECT_TRUE(v.audioFrames.empty());
    // Seven frames cover the ready frame plus 1 to plus 7. If that frame were 20, audio would run
    // on 22, 24 and 26, and a run of eight would add a fourth call on 28.
    RunFrames(7);
    // The first ready frame is an even one (water); the audio runs on every second frame after it.
    ASSERT_EQ(v.audioFrames.size(), 3u);
    EXPECT_EQ(v.audioFrames[0], readyFrame + 2);
    EXPECT_EQ(v.audioFrames[1], readyFrame + 4);
    EXPECT_EQ(v.audioFrames[2], readyFrame + 6);
}

// Counts the physics steps the vehicle has taken, so a test knows which of them are odd.
class SteppingVehicle : public VehicleController {
public:
    void FixedUpdate() override {
        // Counted before the base step runs. The count starts at 1 while the steps are called odd
        // and even from 0, so an even count marks a step that measures.
        ++steps;
        VehicleController::FixedUpdate();
    }
    int steps = 0;
};

TEST_F(VehicleControllerTest, BodyTiltIsMeasuredOnEverySecondPhysicsStep) {
    SceneObject& obj = SceneObject::Create("tilting");
    obj.AddComponent<engine::Rigidbody>();
    obj.AddComponent<TrackStrafeController>();
    auto& v = obj.AddComponent<SteppingVehicle>();
    RunFrames(3);
    ASSERT_TRUE(v.isSetupReady);
    // The first physics step is even; the odd ones, every second step from the second, measure.
    float measured = v.LocClampedAngleX();
    for (float pitch : {10.0f, -20.0f, 30.0f, -40.0f, 200.0f}) {
        obj.GetTransform().SetRotation(engine::Quaternion::Euler(pitch, 0, 0));
        const int before = v.steps;
        // A frame of 0.02 seconds is meant to hold exactly one physics step, which the next check
        // confirms; with two in a frame the test could not tell which of them measured.
        RunFrames(1, 0.02f);
        ASSERT_EQ(v.steps, before + 1);
        // On a skipped step the earlier value has to stay: if 10 is measured, the -20 that follows
        // still reads 10. A pitch of 200, when measured, is expected as -160.
        if (v.steps % 2 == 0) measured = pitch > 180 ? pitch - 360 : pitch;
        EXPECT_NEAR(v.LocClampedAngleX(), measured, 0.01f) << "step " << v.steps << " at pitch " << pitch;
        EXPECT_NEAR(v.xLocAngleAbsClamped, std::abs(measured), 0.01f);
    }
}

TEST_F(VehicleControllerTest, DestroyedOwnVehicleSwitchesTheAssistedAimingIndicatorsOff) {
    auto& assisted = SceneObject::Create("AssistedAiming").AddComponent<AssistedAimingController>();
    assisted.ActiveVisual._UseActiveVisual = true;
    SceneObject& obj = Place();
    auto* v = obj.GetComponent<VehicleController>();
    v->isMine = true;
    RunFrames(3);
    GameGuiManager* gui = GameGuiManager::Instance();
    ASSERT_NE(gui, nullptr);
    // A marked target keeps both reticles up on their own.
    auto* target = Place(1, {50, 0, 80}).GetComponent<VehicleController>();
    PlayerCamera& camera = *GameManager::Instance()->playerCamera;
    camera.NearestTank(target);
    camera.SelectedAssistedAimTank(target);
    AssistedAimingStaticIndicator& still = *gui->gameNguiController->assistedStaticAiming;
    AssistedAimingActiveIndicator& active = *gui->gameNguiController->assistedActiveAiming;

    still.Activate();
    RunFrames(1);
    ASSERT_TRUE(still.IsShown());
    v->CurrentHP(0);
    RunFrames(1);
    EXPECT_TRUE(v->IsDestroyed());
    EXPECT_FALSE(still.IsShown());

    // Raising the hit points brings the vehicle back to life, so the next drop to 0 is a fresh
    // destruction and the active indicator gets its own check.
    v->CurrentHP(100);
    active.Activate();
    RunFrames(1);
    ASSERT_TRUE(active.IsShown());
    v->CurrentHP(0);
    RunFrames(1);
    EXPECT_FALSE(active.IsShown());
}

TEST_F(VehicleControllerTest, NetworkedVehiclesSetUpByRole) {
    // Switched off before the vehicles are placed, so that they do not take an offline identity;
    // their id, role and stats come from SetupSettings instead.
    GameNetwork::IsOfflineGame(false);
    SceneObject& mineObj = Place(0, {40, 0, 40});
    SceneObject& remoteObj = Place(1, {60, 0, 40});
    SceneObject& botObj = Place(2, {80, 0, 40});
    RunFrames(2);
    auto* mine = mineObj.GetComponent<VehicleController>();
    auto* remote = remoteObj.GetComponent<VehicleController>();
    auto* botVehicle = botObj.GetComponent<VehicleController>();
    mineObj.GetComponent<TankNetwork>()->Setup(true);
    mine->SetupSettings(10101, true, Stats(300, 36, 31, 120), false);
    remoteObj.GetComponent<TankNetwork>()->Setup(false);
    remote->SetupSettings(10103, false, Stats(450, 28, 25, 30), false);
    botObj.GetComponent<TankNetwork>()->Setup(false);
    // The last argument marks a bot. This vehicle is not the player's either, yet it gets the
    // driving parts that the remote one lacks.
    botVehicle->SetupSettings(10104, false, Stats(615, 26, 22, 50), true);
    RunFrames(1);

    EXPECT_EQ(mine->MaxHP(), 300);
    EXPECT_EQ(mine->CurrentHP(), 300);
    EXPECT_EQ(mine->maxSpeed, 36);
    // 60 seconds over 120 shots a minute gives 0.5; the remote vehicle's 30 shots give 2.
    EXPECT_FLOAT_EQ(mine->gunLauncher->GetReloadTime(), 0.5f);
    EXPECT_NE(mine->ParametersController->joyManager, nullptr);

    EXPECT_FALSE(remote->IsLocal());
    EXPECT_EQ(remote->GetGameObject().GetComponent<AITracksController>(), nullptr);
    EXPECT_TRUE(remote->rigidbody()->IsKinematic());
    EXPECT_TRUE(remote->ParametersController->gameManager);
    EXPECT_EQ(remote->ParametersController->joyManager, nullptr);
    EXPECT_FLOAT_EQ(remote->gunLauncher->GetReloadTime(), 2.0f);

    EXPECT_TRUE(botVehicle->IsAI());
    ASSERT_NE(botVehicle->aiController(), nullptr);
    EXPECT_TRUE(botVehicle->aiTrackController);
    EXPECT_FALSE(botVehicle->ParametersController->gameManager);
}

TEST_F(VehicleControllerTest, PlayersControlsNeverReachARemoteCopy) {
    GameNetwork::IsOfflineGame(false);
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    SceneObject& obj = Place(0, {50, 0, 50});
    RunFrames(2);
    auto* v = obj.GetComponent<VehicleController>();
    obj.GetComponent<TankNetwork>()->Setup(false);
    v->SetupSettings(10101, false, Stats(), false);
    // Taken after set-up, so a move made while the vehicle settles does not count. The exact
    // comparison after half a second of full throttle shows that nothing moved it at all.
    const Vector3 start = obj.GetTransform().Position();

    // The player's controls never reach a remote copy.
    engine::Input::InjectAxis("Vertical", 1);
    RunFrames(30);
    EXPECT_EQ(obj.GetTransform().Position(), start);
}

TEST_F(VehicleControllerTest, IsItMyChildFollowsTheParentChain) {
    SceneObject& obj = Place();
    auto* v = obj.GetComponent<VehicleController>();
    // The walk starts at the transform itself, so the vehicle counts as its own child. It ends
    // without a match on null or at the top of another vehicle's chain.
    EXPECT_FALSE(v->IsItMyChild(nullptr));
    EXPECT_TRUE(v->IsItMyChild(&obj.GetTransform()));
    EXPECT_TRUE(v->IsItMyChild(v->GetJointTurret()));
    EXPECT_FALSE(v->IsItMyChild(&Place(1, {0, 0, 0}).GetTransform()));
}

} // namespace
} // namespace zv::test
