#pragma once

#include <functional>
#include <memory>
#include <string>

#include "bots/AICommand.h"
#include "bots/AICommand_Hit.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv::engine {
class Transform;
}

namespace zv {

class AIGoal;
class VehicleController;
enum class WeaponType;

// Records a move until a stop or a move elsewhere ends it; the path request and the steering drive.
class AICommand_Move : public AICommand {
public:
    explicit AICommand_Move(engine::Vector3 targetPos);
    AICommand_Move(engine::Vector3 targetPos, float duration);
    engine::Vector3 TargetPos() const { return _targetPos; }
    void Update() override;
    const char* ClassName() const override { return "AICommand_Move"; }

    engine::Vector3 _targetPos;
    float _duration = 0;
};

// Reverses for a while, counted in the bot's working frames, then hands back with StopMoveBack.
class AICommand_MoveBack : public AICommand {
public:
    explicit AICommand_MoveBack(float duration) : _duration(duration) {}
    void OnActivate() override;
    void Update() override;
    const char* ClassName() const override { return "AICommand_MoveBack"; }

    float _duration;
};

// Turns the turret on a target and fires the light guns once the barrel is on it.
class AICommand_FireAt : public AICommand {
public:
    static constexpr int NormalFirePercent = 80;
    static constexpr float MaxFireDeviation = 0.999f;
    static constexpr float TargetCorrectionY = 1;

    AICommand_FireAt(AIController* controller, VehicleController* targetTank);
    AICommand_FireAt(AIController* controller, engine::Transform* target);

    void Update() override;
    void Finish() override;
    virtual void TryToFire();
    const char* ClassName() const override { return "AICommand_FireAt"; }

    void AimToTarget();
    // A gun whose traverse is limited comes onto a target beyond its limits only as the body turns:
    // the steering turns the vehicle where it stands until the target lies within them. The
    // turret's own body-follow serves the player's vehicle alone, so without this a bot facing
    // away from its target would never fire.
    void TurnBodyTowardTarget();
    void DoFinish();
    void StopTankBeforeFire();
    engine::Vector3 GetContactPosition(float distanc, engine::Vector3 rayContactPoint, VehicleController* vehicleCtr) const;
    float GetAggressivity() const;

    engine::Ref<engine::Transform> target;
    float pauseDelay = 0;
    bool isFired = false;
    engine::Vector3 dispersion;
    bool isStopped = false;
    float stopDelay = 0;
    bool lastStopState = false;
    engine::Ref<engine::Transform> gunTransform;
    float lastAngleBarrelToTarget = 0;
    engine::Ref<VehicleController> targetTank;
    engine::Vector3 targetPosition;
    // The steering's turn flags are this command's while it turns the body.
    bool isTurningBody = false;

protected:
    // The barrel points at the target within the cosine given.
    bool IsAligned(float maxDeviation) const;
};

// The fire command for rockets; nothing in play makes it.
class AICommand_FireRocketAt : public AICommand_FireAt {
public:
    static constexpr float MaxFireDeviation = 0.998f;
    using AICommand_FireAt::AICommand_FireAt;
    void Update() override;
    void Finish() override { AICommand::Finish(); }
    void TryToFire() override;
    void DoFinish();
    const char* ClassName() const override { return "AICommand_FireRocketAt"; }
};

// Holds an enemy bot in the lock-on for its lock time, then fires rockets at every update.
class AICommand_RocketLocking : public AICommand {
public:
    static constexpr int NormalFirePercent = 80;
    static constexpr float MaxLockDeviation = 0.998f;
    static constexpr float TargetCorrectionY = 1;

    AICommand_RocketLocking(AIController* controller, VehicleController* targetTank);
    void Update() override;
    virtual void TryToLock();
    void DoFinish();
    const char* ClassName() const override { return "AICommand_RocketLocking"; }

    engine::Ref<engine::Transform> target;
    float pauseDelay = 0;
    bool isFired = false;
    engine::Vector3 dispersion;
    bool isStopped = false;
    float stopDelay = 0;
    bool lastStopState = false;
    engine::Ref<engine::Transform> gunTransform;
    float lastAngleBarrelToTarget = 0;
    engine::Ref<VehicleController> targetTank;
    float timeToLock = 0;
    engine::Vector3 targetPosition;
    bool IsLocking = false;
    float startLocking = 0;

private:
    void AimToTarget();
};

class AICommand_Follow : public AICommand {
public:
    static constexpr float _minDistance = 5;
    explicit AICommand_Follow(VehicleController* target) : _target(target) {}
    VehicleController* Target() const { return _target.Get(); }
    void Update() override;
    engine::Vector3 GetPosAround(float min, float max) const;
    bool TargetTooClose() const;
    const char* ClassName() const override { return "AICommand_Follow"; }

    engine::Ref<VehicleController> _target;
};

class AICommand_LookAround : public AICommand {
public:
    explicit AICommand_LookAround(float delayDuration) : _delayDuration(delayDuration) {}
    void OnActivate() override { NewLookPoint(); }
    void Update() override;
    const char* ClassName() const override { return "AICommand_LookAround"; }

    float _delayDuration;
    float _delayTime = 0;

private:
    void NewLookPoint();
};

// Base of the commands that hold one steering flag for a while.
class AICommand_TimedFlag : public AICommand {
public:
    explicit AICommand_TimedFlag(float duration) : _duration(duration) {}
    void OnActivate() override { SetFlag(true); }
    void Update() override;

    float _duration;

protected:
    virtual void SetFlag(bool value) = 0;
};

class AICommand_PauseMove : public AICommand_TimedFlag {
public:
    AICommand_PauseMove(AIController* instigator, float duration) : AICommand_TimedFlag(duration), _instigator(instigator) {}
    const char* ClassName() const override { return "AICommand_PauseMove"; }
    AIController* _instigator;

protected:
    void SetFlag(bool value) override;
};

class AICommand_RotateLeft : public AICommand_TimedFlag {
public:
    using AICommand_TimedFlag::AICommand_TimedFlag;
    const char* ClassName() const override { return "AICommand_RotateLeft"; }

protected:
    void SetFlag(bool value) override;
};

class AICommand_RotateRight : public AICommand_TimedFlag {
public:
    using AICommand_TimedFlag::AICommand_TimedFlag;
    const char* ClassName() const override { return "AICommand_RotateRight"; }

protected:
    void SetFlag(bool value) override;
};

class AICommand_Stop : public AICommand {
public:
    AICommand_Stop() = default;
    explicit AICommand_Stop(float stopDuration) : _stopDuration(stopDuration) {}
    void Update() override;
    const char* ClassName() const override { return "AICommand_Stop"; }

    float _stopDuration = 0;
};

// Hands the controller a new goal of the class it was made with, then ends.
class AICommand_ChangeGoal : public AICommand {
public:
    using Factory = std::function<std::shared_ptr<AIGoal>()>;
    AICommand_ChangeGoal(std::string typeName, Factory type) : _typeName(std::move(typeName)), _type(std::move(type)) {}
    template <class T>
    static std::unique_ptr<AICommand_ChangeGoal> To(std::string typeName) {
        return std::make_unique<AICommand_ChangeGoal>(std::move(typeName), [] { return std::make_shared<T>(); });
    }
    void OnActivate() override;
    const char* ClassName() const override { return "AICommand_ChangeGoal"; }
    const std::string& TypeName() const { return _typeName; }

    std::string _typeName;
    Factory _type;
};

} // namespace zv
