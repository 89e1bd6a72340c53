#pragma once

#include <vector>

#include "engine/KeyedCurve.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "vehicles/CarAxle.h"
#include "vehicles/TrackController.h"

namespace zv::engine {
class ParticleSystem;
class Rigidbody;
class SceneObject;
class Transform;
class WheelCollider;
} // namespace zv::engine

namespace zv {

// Movement model on simulated wheels: one wheel collider per wheel of its axles, motor torque from a
// power curve over motor rpm, steering by turning the steered axles or, without them, by more torque
// on one side, and a full brake while there is no input. The visible wheels, suspension bones and
// track textures follow the simulated wheels. The owner feeds the joystick each physics step; the bot
// driver calls UpdateWheels itself.
class PlayerWheelsController : public TrackController {
public:
    enum class SideEnum { left = 0, right = 1, center = 2 };

    struct WheelData {
        engine::Ref<engine::Transform> transform;  // the visible wheel
        engine::Ref<engine::SceneObject> go;       // the created collider object
        engine::Ref<engine::WheelCollider> col;
        engine::Vector3 startPos;  // the collider object's local position at creation
        float rotation = 0;        // spin, degrees
        float maxSteer = 0;
        bool wheeltype = false;  // driven
        bool floorcontact = false;
        SideEnum side = SideEnum::left;
        bool IsUpper = false;
        engine::Ref<engine::Transform> bone;
    };

    // Tuning fields of the template.
    engine::Ref<engine::ParticleSystem> dusttrail;
    std::vector<CarAxle> VehicleAxles;
    engine::Ref<engine::SceneObject> leftTrack;
    engine::Ref<engine::SceneObject> rightTrack;
    engine::Vector2 leftTrackTextureOffset;
    engine::Vector2 rightTrackTextureOffset;
    float trackTextureSpeed = 1;
    engine::KeyedCurve power1 = engine::KeyedCurve::Linear(0, 5000, 8000, 0);
    float wheelReturn = 1;
    float CarSteerSpeed = 10;
    float suspensionDistance = 0.2f;
    float springs = 2;
    float dampers = 0.01f;
    float wheelRadius = 0.25f;
    float wheelWeight = 3;
    float torque = 150;
    float brakeTorque = 2000;
    engine::Ref<engine::Transform> COM;
    float maxSteerAngle = 30;
    float idleRPM = 500;
    float fwdStiffness = 0.15f;
    float swyStiffness = 0.015f;
    float maxRPMIncrease = 500;
    float maxRPMDecrease = 1000;

    // Internal state.
    bool IsRotateAxles = false;
    float steerCoef = 0;
    float totaldist = 0;
    float rpmtodist = 0;
    std::vector<WheelData> wheels;  // left wheel of axle j at 2j, right at 2j + 1
    float motorRPM = 0;

    // km/h.
    float CurrentSpeed() const;
    float MotorRPM() const { return motorRPM; }
    bool MotorRunning() const { return true; }
    float TotalDistance() const { return totaldist; }
    float CalcPower(float rpm) const { return power1.Evaluate(rpm) * torque / 5000.0f; }
    // Whether the wheels and colliders have been built.
    bool IsWheelSetUpDone() const { return setUpDone_; }

    void Awake() override;
    // The wheels are built before the first frame.
    void Start() override;
    // The input step.
    void FixedUpdate() override;

    void UpdateWheels(float accel, float steer) override;
    // Steered axles turn the body only while it rolls; skid steering turns it where it stands.
    bool TurnsOnTheSpot() const override { return !IsRotateAxles; }
    // A destroyed riding robot stops its wheels for good.
    void DisableWheelColliders();

protected:
    // Builds the wheels and colliders; false when a wheel joint is missing.
    bool SetUpWheels();
    void PlaceLowerWheel(WheelData& wheel, float rpm, float dt);
    void ScrollTrack(engine::SceneObject* track, engine::Vector2& offset, float rpm, float dt);

    engine::Ref<engine::Rigidbody> body_;
    bool setUpDone_ = false;
};

// The same model on a tracked vehicle's template.
class PlayerTrackController : public PlayerWheelsController {};

} // namespace zv
