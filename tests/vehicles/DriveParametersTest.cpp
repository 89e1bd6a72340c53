#include "vehicles/DriveParameters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "RobotFixture.h"
#include "bots/AITracksController.h"
#include "content/RobotTemplates.h"
#include "core/AppManager.h"
#include "core/GameObjectUtils.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/ParticleSystem.h"
#include "engine/presentation/Camera.h"
#include "match_hud/PlayerCamera.h"
#include "engine/presentation/Renderer.h"
#include "match_hud/GameGuiManager.h"
#include "profile/PropertiesManager.h"

namespace zv::test {
namespace {

using content::DriveWheelLayout;
using engine::Input;
using engine::Mathf;
using engine::Quaternion;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

float GroundAt(float x) { return engine::Terrain::ActiveTerrain()->SampleHeight({x, 0, 50}); }

class DriveParametersTest : public RobotFixture {
protected:
    // A driven robot whose own steps do nothing: a remote copy that has received no state, so each
    // hook runs only when the test calls it.
    DriveParameters& Inert(Vector3 at = {50, 0, 50}, int row = 0) {
        obj = &Place(DrivePath(row), at);
        RunFrames(1);
        SetUpVehicle(*obj, false);
        model = obj->GetComponent<DriveParameters>();
        return *model;
    }
    DriveParameters& Own(Vector3 at = {50, 0, 50}, Quaternion rotation = Quaternion::identity(), int row = 0) {
        obj = &Place(DrivePath(row), at, rotation);
        RunFrames(1);
        SetUpVehicle(*obj, true);
        model = obj->GetComponent<DriveParameters>();
        return *model;
    }
    static SceneObject& Block(Vector3 at, Vector3 size) {
        SceneObject& block = SceneObject::Create("Block");
        block.GetTransform().SetPosition(at);
        block.AddComponent<engine::BoxCollider>().SetSize(size);
        engine::Physics::SyncTransforms();
        return block;
    }
    Transform& Corner(int i) const {
        Transform* corners[] = {model->robotBase.firstLeft.Get(), model->robotBase.firstRight.Get(),
                                model->robotBase.lastLeft.Get(), model->robotBase.lastRight.Get()};
        return *corners[i];
    }
    static float WheelSpin(const Transform& wheel) {
        float x = wheel.LocalEulerAngles().x;
        return x > 180 ? x - 360 : x;
    }
    static float TrackOffset(const engine::SceneObject& track, const char* texture) {
        return track.GetComponent<engine::Renderer>()->SharedMaterial()->GetTextureOffset(texture).y;
    }

    SceneObject* obj = nullptr;
    DriveParameters* model = nullptr;
};

TEST_F(DriveParametersTest, SetUpKeepsTheBodyKinematicAroundItsCentreOfMassAndLeavesFollowUpAlone) {
    PropertiesManager::JoyType(JoyTypeEnum::Analog);
    DriveParameters& d = Own();
    auto* body = obj->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FLOAT_EQ(body->Drag(), 100);
    EXPECT_FLOAT_EQ(body->AngularDrag(), 100);
    EXPECT_EQ(body->CenterOfMass(), d.COM->LocalPosition());
    // The robot base's creation step is replaced: analog control does not make the body follow the turret.
    EXPECT_FALSE(d.FollowUp);
    ASSERT_EQ(d.axles.size(), 4u);
    ASSERT_EQ(d.LeftWheelsLocalPosition.size(), 4u);
    EXPECT_EQ(d.LeftWheelsLocalPosition[0], d.axles[0].leftWheelJoint->LocalPosition());
}

TEST_F(DriveParametersTest, WheelsFollowTheGroundWithinTheirTravel) {
    DriveParameters& d = Inert();
    const float r = DriveWheelLayout::radius;
    const float leftX = 50 - DriveWheelLayout::track;
    const float frontZ = 50 + DriveWheelLayout::axleZ[0];
    auto wheelHeight = [&](int axle) { return d.axles[axle].leftWheelJoint->LocalPosition().y; };
    // A kerb 0.1 high under the left front wheel lifts it by 0.1.
    SceneObject& kerb = Block({leftX, 0.05f, frontZ}, {0.4f, 0.1f, 0.4f});
    Block({leftX, 0.15f, 50 + DriveWheelLayout::axleZ[1]}, {0.4f, 0.3f, 0.4f});
    d.UpdateWheelsPositionRotation(0, 0);
    EXPECT_NEAR(wheelHeight(0), r + 0.1f, 1e-3f);
    EXPECT_NEAR(d.axles[0].rightWheelJoint->LocalPosition().y, r, 1e-3f);
    // The bone follows its wheel.
    EXPECT_EQ(d.axles[0].leftBone->Position(), d.axles[0].leftWheelJoint->Position());
    // The middle axle has no travel: it stays put on its block.
    EXPECT_NEAR(d.LeftWheelsDistanc[1], r - 0.3f, 1e-3f);
    EXPECT_FLOAT_EQ(wheelHeight(1), r);
    // The upper axle is neither rayed nor lifted.
    EXPECT_FLOAT_EQ(d.LeftWheelsDistanc[3], 0);
    EXPECT_FLOAT_EQ(d.axles[3].leftWheelJoint->LocalPosition().y, DriveWheelLayout::upperHeight);

    // The ray starts from the rest height whatever the suspension did: a higher kerb takes the travel.
    kerb.GetTransform().SetPosition({leftX, -10, frontZ});
    Block({leftX, 0.2f, frontZ}, {0.4f, 0.4f, 0.4f});
    d.UpdateWheelsPositionRotation(0, 0);
    EXPECT_NEAR(wheelHeight(0), r + DriveWheelLayout::travel, 1e-3f);
    // High above the ground every wheel hangs no more than the travel below its rest.
    obj->GetTransform().SetPosition({20, 1, 20});
    d.UpdateWheelsPositionRotation(0, 0);
    EXPECT_NEAR(wheelHeight(0), r - DriveWheelLayout::travel, 1e-3f);
    EXPECT_NEAR(d.axles[2].rightWheelJoint->LocalPosition().y, r - DriveWheelLayout::travel, 1e-3f);
    EXPECT_FLOAT_EQ(wheelHeight(1), r);
    // Hanging where they hung, the wheels are not written again.
    const std::uint64_t mark = engine::Transform::ChangeClock();
    d.UpdateWheelsPositionRotation(0, 0);
    for (const CarAxle& axle : d.axles) {
        EXPECT_FALSE(axle.leftWheelJoint->ChangedSince(mark));
        EXPECT_FALSE(axle.rightWheelJoint->ChangedSince(mark));
    }
    EXPECT_NEAR(wheelHeight(0), r - DriveWheelLayout::travel, 1e-3f);
}

TEST_F(DriveParametersTest, TiltTargetIsTheSumOfTheWheelNormalsTakenAtOnceThenCreeping) {
    // On the slope every ground wheel sees the slope's normal.
    DriveParameters& d = Inert({150, GroundAt({150, 0, 50}) + 1, 50});
    const Vector3 slope = Vector3(-0.4f, 1, 0).Normalized();
    const Vector3 expected = (Vector3::up() + slope * 6).Normalized();
    EXPECT_LT(Vector3::Angle(d.UpdateWheelsPositionRotation(0, 0), expected), 0.2f);
    EXPECT_LT(Vector3::Angle(d.lastAverageNormal, expected), 0.2f);
    // While the height rests on a single corner the target is straight up; the normal is still kept.
    d.IsDynamicHighMin = true;
    EXPECT_EQ(d.UpdateWheelsPositionRotation(0, 0), Vector3::up());
    EXPECT_LT(Vector3::Angle(d.lastAverageNormal, expected), 0.2f);
    d.IsDynamicHighMin = false;

    // A jump beyond the allowed change is followed a hundredth of a radian per call.
    d.lastAverageNormal = Quaternion::AngleAxis(40, Vector3::forward()) * expected;
    const Vector3 before = d.lastAverageNormal;
    const Vector3 n = d.UpdateWheelsPositionRotation(0, 0);
    EXPECT_NEAR(Vector3::Angle(before, n), 0.01f * engine::Mathf::Rad2Deg, 1e-3f);

    // With every ray missing the target is straight up.
    obj->GetTransform().SetPosition({50, 300, 50});
    d.lastAverageNormal = Vector3::zero();
    EXPECT_EQ(d.UpdateWheelsPositionRotation(0, 0), Vector3::up());
}

struct HeightCase {
    const char* name;
    float corners[4];  // ground minus corner height under each corner
    float frameTime;
    float compensationTime;
    float step;
    bool highMin;
};

TEST_F(DriveParametersTest, HeightFollowsTheCornersWithinAMetreOfTheHighest) {
    const HeightCase cases[] = {
        {"two corners count, the rest lie over a drop", {0.4f, 0.2f, -0.7f, -2.0f}, 0.02f, 50, 0.3f * 0.02f / 50, false},
        {"a corner a metre below counts", {0.4f, -0.5f, -0.65f, -2.0f}, 0.02f, 50, -0.05f * 0.02f / 50, false},
        {"far above the ground the body falls at 20 per second", {-1.5f, -1.5f, -1.5f, -1.5f}, 0.02f, 50, -0.4f, false},
        {"the fall never passes the ground", {-1.5f, -1.5f, -1.5f, -1.5f}, 0.1f, 50, -1.5f, false},
        {"a single counting corner", {0.3f, -1.0f, -1.5f, -2.0f}, 0.02f, 50, 0.3f * 0.02f / 50, true},
        {"no compensation time settles at once", {0.2f, 0.2f, 0.2f, 0.2f}, 0.02f, 0, 0.2f, false},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(c.name);
        DriveParameters& d = Inert();
        d.verticalCompensationTime = c.compensationTime;
        // On the flat ground a corner below the ground is a corner the ground lies above.
        for (int i = 0; i < 4; ++i) {
            const Vector3 at = Corner(i).LocalPosition();
            Corner(i).SetLocalPosition({at.x, -c.corners[i], at.z});
        }
        RunFrames(1, c.frameTime);
        EXPECT_NEAR(d.GetDynamicHeight().y, c.step, 1e-5f);
        EXPECT_EQ(d.IsDynamicHighMin, c.highMin);
        if (c.highMin) {
            EXPECT_EQ(d.UpdateWheelsPositionRotation(0, 0), Vector3::up());
        }
        engine::Destroy(obj);
        RunFrames(1);
    }
}

TEST_F(DriveParametersTest, CornerRaysThatMissOverAMapWithoutTerrainLeaveTheHeight) {
    DriveParameters& d = Inert({50, 30, 50});
    EXPECT_LT(d.GetDynamicHeight().y, -0.1f);  // the terrain below pulls the body down
    engine::Terrain::ActiveTerrain()->GetGameObject().SetActive(false);
    engine::Physics::SyncTransforms();
    EXPECT_FLOAT_EQ(d.GetDynamicHeight().y, 0);
}

TEST_F(DriveParametersTest, WheelsSpinAndTracksScrollWithTheSpeed) {
    DriveParameters& d = Inert();
    RunFrames(1, 0.05f);
    SceneObject& left = *d.leftTrack;
    SceneObject& right = *d.rightTrack;
    d.UpdateWheelsVisualOnly(0.05f, 36, 0);
    // Every axle spins, the upper one too, each by its own radius.
    for (const CarAxle& axle : d.axles) {
        const float spin = 0.05f * 36 * 360 / (axle.WhellRadius * 6.2831855f * 3.6f);
        EXPECT_NEAR(Quaternion::Angle(axle.leftWheelJoint->LocalRotation(), Quaternion::identity()), spin, 1e-2f);
        EXPECT_NEAR(Quaternion::Angle(axle.rightWheelJoint->LocalRotation(), Quaternion::identity()), spin, 1e-2f);
    }
    EXPECT_GT(WheelSpin(*d.axles[0].leftWheelJoint), 0);
    EXPECT_NEAR(TrackOffset(left, "_MainTex"), 0.05f * 36 / 60, 1e-5f);
    EXPECT_NEAR(TrackOffset(left, "_BumpMap"), 0.05f * 36 / 60, 1e-5f);
    EXPECT_NEAR(TrackOffset(right, "_MainTex"), 0.05f * 36 / 60, 1e-5f);

    // Turning on the spot: the sides run against each other, the tracks at half the top speed.
    for (const CarAxle& axle : d.axles) {
        axle.leftWheelJoint->SetLocalRotation(Quaternion::identity());
        axle.rightWheelJoint->SetLocalRotation(Quaternion::identity());
    }
    d.UpdateWheelsVisualOnly(0.05f, 0, 1);
    EXPECT_NEAR(WheelSpin(*d.axles[0].leftWheelJoint), d.VehicleRotationSpeed * 0.1f, 1e-3f);
    EXPECT_NEAR(WheelSpin(*d.axles[0].rightWheelJoint), -d.VehicleRotationSpeed * 0.1f, 1e-3f);
    EXPECT_NEAR(TrackOffset(left, "_MainTex"), 0.05f * 36 / 60 + 0.05f * 18 / 60, 1e-5f);
    EXPECT_NEAR(TrackOffset(right, "_MainTex"), 0.05f * 36 / 60 - 0.05f * 18 / 60, 1e-5f);
    // Backwards the offsets wrap into [0, 1).
    d.UpdateWheelsVisualOnly(0.05f, -600, 0);
    EXPECT_GE(TrackOffset(left, "_MainTex"), 0);
    EXPECT_LT(TrackOffset(left, "_MainTex"), 1);
}

TEST_F(DriveParametersTest, TemplateValuesThatWouldBreakThePoseDoNothing) {
    DriveParameters& d = Inert();
    RunFrames(1, 0.05f);
    // A wheel without a radius does not spin.
    d.axles[0].WhellRadius = 0;
    d.UpdateWheelsVisualOnly(0.05f, 36, 0);
    EXPECT_EQ(d.axles[0].leftWheelJoint->LocalRotation(), Quaternion::identity());
    EXPECT_GT(WheelSpin(*d.axles[1].leftWheelJoint), 0);
    // Without a top speed the tracks stay still when turning on the spot.
    d.maxSpeed = 0;
    const float before = TrackOffset(*d.leftTrack, "_MainTex");
    d.UpdateWheelsVisualOnly(0.05f, 0, 1);
    EXPECT_FLOAT_EQ(TrackOffset(*d.leftTrack, "_MainTex"), before);
    // A value that is not a number leaves every wheel and track as it is.
    const Quaternion wheel = d.axles[1].leftWheelJoint->LocalRotation();
    d.UpdateWheelsVisualOnly(0.05f, std::nanf(""), 0);
    d.UpdateWheelsVisualOnly(0.05f, 10, INFINITY);
    EXPECT_EQ(d.axles[1].leftWheelJoint->LocalRotation(), wheel);
    EXPECT_FLOAT_EQ(TrackOffset(*d.leftTrack, "_MainTex"), before);
    EXPECT_TRUE(std::isfinite(d.speed()));
}

struct ContactCase {
    const char* name;
    const char* ownCollider;
    const char* otherTag;
    bool stops;
};

TEST_F(DriveParametersTest, ContactWithAnotherVehicleStopsTheRobotAndPushesADynamicBody) {
    const ContactCase cases[] = {
        {"clash collider against a vehicle", "TankClashCollider", "Tank", true},
        {"clash collider against terrain", "TankClashCollider", "Terrain", false},
        {"a collider of another name", "CtfCollider", "Tank", false},
    };
    SceneObject& other = Place(DrivePath(1), {50, 0, 56});
    engine::Collider* otherClash =
        other.GetTransform().Find("TankClashCollider")->GetGameObject().GetComponent<engine::Collider>();
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.name);
        DriveParameters& d = Inert();
        auto* body = obj->GetComponent<engine::Rigidbody>();
        engine::Collider* own =
            obj->GetTransform().Find(c.ownCollider)->GetGameObject().GetComponent<engine::Collider>();
        other.SetTag(c.otherTag);
        otherClash->GetGameObject().SetTag(c.otherTag);
        engine::Collision touch;
        touch.contacts.push_back({Vector3::zero(), Vector3::back(), own, otherClash, 0});
        d.speed(20);
        d.OnCollisionStay(touch);
        EXPECT_EQ(d.speed(), c.stops ? 0.0f : 20.0f);
        // The first touch pushes a body that something woke.
        d.speed(20);
        body->SetIsKinematic(false);
        d.OnCollisionEnter(touch);
        EXPECT_EQ(d.speed(), c.stops ? 0.0f : 20.0f);
        RunFrames(1);
        if (c.stops) EXPECT_LT(body->Velocity().z, 0.0f);
        else EXPECT_FLOAT_EQ(body->Velocity().z, 0.0f);
        engine::Destroy(obj);
        RunFrames(1);
    }
}

TEST_F(DriveParametersTest, TheOwnRobotDrivesOnlyOnceTheMatchRunsAndStandsWhenDestroyed) {
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    GameManager::Instance()->isGameStarted = false;
    DriveParameters& d = Own();
    Input::InjectAxis("Vertical", 1);
    RunFrames(30);
    EXPECT_FLOAT_EQ(d.speed(), 0);
    GameManager::Instance()->isGameStarted = true;
    RunFrames(30);
    EXPECT_GT(d.speed(), 0);
    EXPECT_FLOAT_EQ(d.accelG(), 1);
    EXPECT_TRUE(d.AccelInUserControl());
    EXPECT_TRUE(d.DusttrailEffect.front()->emission.enabled);
    // Destroyed: the effects go out and the input no longer reaches the model.
    obj->GetComponent<VehicleController>()->CurrentHP(0);
    const float speed = d.speed();
    RunFrames(10);
    EXPECT_FLOAT_EQ(d.speed(), speed);
    EXPECT_FALSE(d.DusttrailEffect.front()->emission.enabled);
    EXPECT_FALSE(d.LeftEngineEffect.front()->emission.enabled);
}

TEST_F(DriveParametersTest, ReversingMirrorsTheSteer) {
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    DriveParameters& d = Own();
    Input::InjectAxis("Vertical", -1);
    Input::InjectAxis("Horizontal", 1);
    RunFrames(30);
    EXPECT_FLOAT_EQ(d.steerG(), -1);
    EXPECT_TRUE(d.IsUserControl());
    // Backing with the stick to the right swings the nose left.
    EXPECT_GT(obj->GetTransform().EulerAngles().y, 180);
}

// The local player's stick setting is no bot's: with either, a bot drives along its own path and
// heads where the path leads, not relative to the camera of the player watching.
TEST_F(DriveParametersTest, ABotDrivesItsPathEveryPhysicsStepWhateverThePlayersStickSetting) {
    for (JoyTypeEnum joy : {JoyTypeEnum::Digital, JoyTypeEnum::Analog}) {
        SCOPED_TRACE(joy == JoyTypeEnum::Digital ? "digital" : "analog");
        PropertiesManager::JoyType(joy);
        GameObjectUtils::GetMainCamera()->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
        obj = &Place(DrivePath(), {50, 0, 50});
        RunFrames(1);
        SetUpVehicle(*obj, false, true);
        model = obj->GetComponent<DriveParameters>();
        // The bot's own steering, which its template carries.
        auto* driver = obj->GetComponent<AITracksController>();
        ASSERT_NE(driver, nullptr);
        driver->SetUp(model);
        driver->path = {{50, 0, 50}, {50, 0, 90}};
        RunFor(3.0);
        EXPECT_GT(model->speed(), 0);
        const Vector3 at = obj->GetTransform().Position();
        EXPECT_GT(at.z, 55);
        EXPECT_NEAR(at.x, 50, 1.0f);
        EXPECT_NEAR(at.y, 0, 0.05f);
        EXPECT_LT(Quaternion::Angle(obj->GetTransform().Rotation(), Quaternion::identity()), 5.0f);
        engine::Destroy(obj);
        RunFrames(1);
    }
}

// The real test map with its own driven robot, driven by the keys through the movement input.
class DriveOnTestMapTest : public EngineTest {
protected:
    void Load(JoyTypeEnum joy) {
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxEditor);
        PropertiesManager::JoyType(joy);
        engine::SceneManager::LoadScene(content::TestMapSceneName);
        RunFrames(3);
        obj = engine::FindObject("010102_Spybuggy");
        ASSERT_NE(obj, nullptr);
        model = obj->GetComponent<DriveParameters>();
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(model->isSetupReady);
        ASSERT_TRUE(GameManager::Instance()->IsGameStarted());
        ASSERT_NE(model->joyManager, nullptr);
    }
    static void Keys(float vertical, float horizontal) {
        Input::InjectAxis("Vertical", vertical);
        Input::InjectAxis("Horizontal", horizontal);
    }
    float Yaw() const { return obj->GetTransform().EulerAngles().y; }
    // Degrees the body's nose is raised.
    float Pitch() const { return Vector3::Angle(obj->GetTransform().Forward(), Vector3::down()) - 90; }

    SceneObject* obj = nullptr;
    DriveParameters* model = nullptr;
};

TEST_F(DriveOnTestMapTest, DigitalDrivesToTheLimitsBothWaysAndTurnsOnTheSpotByItsRotationSpeed) {
    Load(JoyTypeEnum::Digital);
    const Vector3 start = obj->GetTransform().Position();
    Keys(1, 0);
    RunFor(3.0);
    EXPECT_FLOAT_EQ(model->speed(), model->maxSpeed);
    EXPECT_GT(obj->GetTransform().Position().x, start.x + 15);
    EXPECT_NEAR(obj->GetTransform().Position().y, 0, 0.05f);
    Keys(-1, 0);
    RunFor(6.0);
    EXPECT_FLOAT_EQ(model->speed(), -model->maxReverseSpeed);
    Keys(0, 0);
    RunFor(3.0);
    ASSERT_FLOAT_EQ(model->speed(), 0);

    const float yaw = Yaw();
    Keys(0, 1);
    RunFor(1.0);
    EXPECT_NEAR(Yaw() - yaw, model->VehicleRotationSpeed, 1.0f);
    EXPECT_FLOAT_EQ(model->speed(), 0);
    // On the spot the two sides' wheels turn against each other.
    EXPECT_GT(Quaternion::Angle(model->axles[0].leftWheelJoint->LocalRotation(),
                                model->axles[0].rightWheelJoint->LocalRotation()),
              1.0f);
}

TEST_F(DriveOnTestMapTest, AnalogStickTurnsTheBodyRelativeToTheCameraNeverReversesAndHoldsTheTurret) {
    Load(JoyTypeEnum::Analog);
    // The drive leads south through the camera's wall, which the robot would bump into.
    engine::Destroy(engine::FindObject(content::TestMapLayout::cameraWallName));
    // The camera looks along +z over the flat ground, so the gun sight finds nothing to aim at and the
    // turret moves only with the hold.
    engine::Camera* camera = GameObjectUtils::GetMainCamera();
    camera->GetTransform().SetRotation(Quaternion::Euler(-10, 0, 0));
    // The match camera stays where it is, following nothing.
    if (auto* orbit = camera->GetComponent<PlayerCamera>()) orbit->Target(nullptr);
    Transform* turret = obj->GetComponent<VehicleController>()->GetJointTurret();
    const float turretYaw = turret->EulerAngles().y;
    Keys(-1, 0);
    float lowest = 0;
    for (int i = 0; i < 300; ++i) {
        RunFrames(1);
        lowest = std::min(lowest, model->speed());
    }
    EXPECT_GE(lowest, 0);
    EXPECT_FLOAT_EQ(model->speed(), model->maxSpeed);
    // Stick back: the body faces away from the camera.
    EXPECT_LT(Quaternion::Angle(obj->GetTransform().Rotation(), Quaternion::Euler(0, 180, 0)), 5.0f);
    EXPECT_NEAR(Mathf::DeltaAngle(turret->EulerAngles().y, turretYaw), 0, 1.0f);
}

TEST_F(DriveOnTestMapTest, ClimbingTheSlopeFadesTheThrottle) {
    Load(JoyTypeEnum::Digital);
    Keys(1, 0);
    RunFrames(1);
    const float flatGain = model->speed();
    EXPECT_NEAR(flatGain, model->AccelerationSpeed / 60, 1e-4f);

    Keys(0, 0);
    obj->GetTransform().SetPosition({125, GroundAt(125), 50});
    RunFor(3.0);
    const float rise = Pitch();
    EXPECT_GT(rise, 10);
    EXPECT_NEAR(obj->GetTransform().Position().y, GroundAt(obj->GetTransform().Position().x), 0.1f);
    model->speed(0);
    Keys(1, 0);
    RunFrames(1);
    EXPECT_NEAR(model->speed(), flatGain * (1 - rise / model->climbing), 2e-3f);
}

TEST_F(DriveOnTestMapTest, StrafeButtonTurnsAQuarterThenDrivesSideways) {
    AppManager::ForceJoystickInEditor(true);
    Load(JoyTypeEnum::Digital);
    GameGuiManager* gui = GameGuiManager::Instance();
    ASSERT_NE(gui, nullptr);
    // The left button: a quarter turn to the left (the robot starts facing +x), then forward.
    int frames = 0;
    while (model->actualStrafe > -90 && frames < 400) {
        gui->TurnLeft();
        RunFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 90 / model->strafeSpeedAngle, 0.1f);
    EXPECT_NEAR(Mathf::DeltaAngle(Yaw(), 0), 0, 1.0f);
    const Vector3 turned = obj->GetTransform().Position();
    for (int i = 0; i < 60; ++i) {
        gui->TurnLeft();
        RunFrames(1);
    }
    EXPECT_FLOAT_EQ(model->speed(), model->strafeSpeed);
    EXPECT_NEAR(obj->GetTransform().Position().z - turned.z, model->strafeSpeed / 3.6f, 0.5f);
    gui->StopStrafing();
    RunFrames(1);
    EXPECT_FLOAT_EQ(model->speed(), 0);
}

} // namespace
} // namespace zv::test
