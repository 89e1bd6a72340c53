#pragma once

#include <memory>

#include "engine/Math.h"

namespace zv {

class AICommand;
class AIController;
namespace platform {
struct NavPath;
}

// A state of a bot that takes or refuses commands and drives along paths. Nothing in play makes
// one; a controller that builds its state table switches between them.
class AIState : public std::enable_shared_from_this<AIState> {
public:
    AIState();
    virtual ~AIState() = default;
    AIController* aiController = nullptr;

    virtual void OnEnter() {}
    virtual void OnLeave() {}
    virtual void Update() {}
    // Activates a command not yet active or finished when this state supports its class.
    virtual void OnCommand(AICommand* command);
    void ActivateSupported(AICommand* command);
    virtual const char* ClassName() const { return "AIState"; }

protected:
    // The command's exact class is in this class's list or a base class's.
    virtual bool Supports(const AICommand& command) const;
};

class AIState_Start : public AIState {
public:
    void OnCommand(AICommand* command) override;
    const char* ClassName() const override { return "AIState_Start"; }

protected:
    bool Supports(const AICommand& command) const override;
};

class AIState_Wait : public AIState {
public:
    void OnEnter() override;
    void OnLeave() override;
    void Update() override;
    void OnCommand(AICommand* command) override;
    const char* ClassName() const override { return "AIState_Wait"; }

protected:
    bool Supports(const AICommand& command) const override;
};

class AIState_Move : public AIState {
public:
    static constexpr float UpdatePathEveryNsec = 2;

    void OnEnter() override;
    void OnLeave() override;
    void Update() override;
    void OnCommand(AICommand* command) override;
    const char* ClassName() const override { return "AIState_Move"; }

    engine::Vector3 startPos;
    bool isFinished = false;
    float lastUpdatePath = 0;
    engine::Vector3 lastPosition;
    engine::Quaternion lastRotation;
    float lastPositionTime = 0;
    engine::Vector3 pathTo;

protected:
    bool Supports(const AICommand& command) const override;

private:
    // The path for this command, or for the active move or follow command when none is given.
    void SetupPath(AICommand* command);
    void RequestPath();
    void OnPathComplete(const platform::NavPath& path);
    void StuckTest(float limit);

    bool _stuckCheck = false;
    float _stuckCheckAt = 0;
    engine::Vector3 _stuckCheckPos;
};

} // namespace zv
