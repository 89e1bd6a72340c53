#pragma once

#include <string>
#include <vector>

#include "engine/KeyedCurve.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/physics/WheelCollider.h"
#include "vehicles/TrackController.h"

namespace zv::engine {
class Rigidbody;
class SceneObject;
class Transform;
} // namespace zv::engine

namespace zv {

class PlayerFirstWheelController;

// Movement model of tracked vehicles (and of cars, with IsCar): one wheel collider per road wheel,
// copied from a template collider; motor and brake torque from curves over the wheel's ground speed;
// turning by a yaw torque on the body built from per-wheel shares; drive fading out on steep climbs.
// It also makes road wheels, suspension bones, upper rollers and the track texture follow the
// wheels, from the simulated wheels here and from received track speeds on remote copies.
class TankTracksController : public TrackController {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };
    enum class TexAxis { X = 0, Y = 1 };

    struct WheelData {
        engine::Ref<engine::Transform> wheelTransform;
        engine::Vector3 wheelStartPos;
        engine::Vector3 wheelRotationAngles;
    };
    struct WheelDataExt : WheelData {
        engine::Ref<engine::Transform> boneTransform;
        engine::Ref<engine::WheelCollider> col;
        engine::Ref<engine::Transform> colTransform;
        engine::Vector3 boneStartPos;
    };
    struct RFRD {
        float rotationForce = 0;
        float rotationDamper = 0;
        RFRD operator+(const RFRD& o) const { return {rotationForce + o.rotationForce, rotationDamper + o.rotationDamper}; }
    };
    struct VAconfig {
        engine::KeyedCurve acceleration = engine::KeyedCurve::Linear(0, 750, 80, 0);
        engine::KeyedCurve brake = engine::KeyedCurve::Linear(0, 1000, 80, 1100);
    };
    struct HAconfig {
        engine::KeyedCurve rotateSpeed = engine::KeyedCurve::Linear(0, 6.5f, 80, 5.5f);
        engine::KeyedCurve brake = engine::KeyedCurve::Linear(0, 0, 80, 1000);
    };
    struct WheelsAxisSettings {
        Axis wheelsPositionAxis = Axis::Y;
        bool inverseWheelsPosition = false;
        Axis bonesPositionAxis = Axis::Y;
        bool inverseBonesPosition = false;
        Axis wheelsRotationAxis = Axis::X;
        bool inverseWheelsRotation = false;
        int WheelRotationAxisPointer = 0;
        int wheelsPositionAxisPointer = 1;
        int bonesPositionAxisPointer = 1;
        static int SwitchAxis(Axis axis) { return axis == Axis::Y ? 1 : axis == Axis::Z ? 2 : 0; }
    };
    struct TrackTextureDirectionSettings {
        TexAxis trackTextureDirection = TexAxis::Y;
        bool inverseTextureDirection = false;
        int trackTextureAxisPointer = 2;
    };

    static constexpr float LowerSteerOverSpeedKmh = 40;
    static constexpr float OverMaxSpeedToleranceKmh = 4;
    static constexpr float MaxAngleToRide = 50;
    static constexpr float AngleToSlowDown = 28;

    bool IsCar = false;
    float CarSteerSpeed = 100;
    float CarSteerMaxAngle = 20;
    WheelDataExt carLeftWheel;
    WheelDataExt carRightWheel;
    bool trySolveEdgeJumping = true;
    engine::Ref<engine::SceneObject> wheelCollider;
    engine::Ref<engine::WheelCollider> colliderFromPrefab;
    bool autoCOM = true;
    engine::Ref<engine::Transform> COM;
    float wheelsOffset = 0.4f;
    float bonesOffset = 0.4f;
    float noGroundedColOffset = 0.05f;
    WheelsAxisSettings wheelsAndBonesAxisSettings;
    float trackTextureSpeed = 1.1111f;
    TrackTextureDirectionSettings trackTextireAnimationSettings;
    engine::Ref<engine::SceneObject> leftTrack;
    std::vector<engine::Ref<engine::Transform>> leftTrackUpperWheels;
    std::vector<engine::Ref<engine::Transform>> leftTrackWheels;
    std::vector<engine::Ref<engine::Transform>> leftTrackBones;
    engine::Ref<engine::SceneObject> rightTrack;
    std::vector<engine::Ref<engine::Transform>> rightTrackUpperWheels;
    std::vector<engine::Ref<engine::Transform>> rightTrackWheels;
    std::vector<engine::Ref<engine::Transform>> rightTrackBones;
    VAconfig accelerationConfiguration;
    float accelMultiplicator = 1;
    engine::WheelFrictionCurve fwdFriction;
    HAconfig rotationOnStayConfiguration;
    HAconfig rotationOnAccelerationConfiguration;
    engine::KeyedCurve rotationDamper = engine::KeyedCurve::Linear(0, 0, 80, 20);
    float sidewaysFrictionExtremumFactor = 0.1f;
    float sidewaysFrictionAsymptoteFactor = 0.08f;

    std::vector<WheelDataExt> leftTrackWheelData;
    std::vector<WheelDataExt> rightTrackWheelData;
    std::vector<WheelData> leftTrackUpperWD;
    std::vector<WheelData> rightTrackUpperWD;
    engine::Vector2 leftTrackTextureOffset;
    engine::Vector2 rightTrackTextureOffset;
    int wheelsCount = 0;
    float physicsSpeedFactor = 1;
    engine::Ref<engine::Transform> transform;
    std::string tag;
    engine::Ref<engine::Rigidbody> rigidbody;
    float carWheelsRotY = 0;
    engine::Vector3 rotationVector;

    // The creation step: colliders, wheel data and axis indices.
    void Awake() override;
    void SetUp(VehicleController* tankController, int maxSpeed, int maxReverseSpeed, bool isAI) override;
    void UpdateWheels(float accel, float steer) override;
    // A car's yaw comes from its front wheels, and those turn it only while it rolls.
    bool TurnsOnTheSpot() const override { return !IsCar; }
    void UpdateWheelsVisualOnly(float deltaTime, float leftTrackRpm, float rightTrackRpm) override;

    bool isLeftTrackGrounded() const { return AnyGrounded(leftTrackWheelData); }
    bool isRightTrackGrounded() const { return AnyGrounded(rightTrackWheelData); }
    // km/h.
    float CurrentSpeed() const;
    // The mean rpm of a side's grounded wheels, or of all of them when none is grounded; 0 without wheels.
    static float CalculateSmoothRpm(const std::vector<WheelDataExt>& wheels);
    float ResolveMotorTorqueByAccel(float wheelSpeed, float accel) const;
    float ResolveMotorTorqueBySteer(float wheelSpeed, float steer) const;
    static float RPMtoKMPH(float radius, float rpm);
    int ResolveMaxSpeedByAccelerationCurve() const;
    void RotateCarFrontWheels(float accel, float steer);

protected:
    static bool AnyGrounded(const std::vector<WheelDataExt>& wheels);
    void BuildRoadWheel(engine::Transform* wheel, engine::Transform* bone, std::vector<WheelDataExt>& side);
    // One side's physics step; gives the side's turning shares.
    RFRD TrackStep(std::vector<WheelDataExt>& side, std::vector<WheelData>& upper, engine::SceneObject* track,
                   engine::Vector2& offset, float& sideRpm, float accel, float steer);
    void SpinAndPlace(std::vector<WheelDataExt>& side, std::vector<WheelData>& upper, engine::SceneObject* track,
                      engine::Vector2& offset, float rpm, float deltaTime, bool withCarAngle);
    engine::Vector3 Place(engine::Transform& object, engine::WheelCollider* col, engine::Vector3 start, bool isWheel) const;
    RFRD MotorForce(WheelDataExt& wheel, float accel, float steer);
    float Pitch() const;

    PlayerFirstWheelController* firstWheels_ = nullptr;
};

} // namespace zv
