#pragma once

namespace zv {

class AIController;

// A small task a bot carries out over time; queued on a bot through AIController::DoCommand.
class AICommand {
public:
    enum class Status { Inactive = 0, Active = 1, Finished = 2 };

    virtual ~AICommand() = default;

    Status _status = Status::Inactive;
    // The bot carrying the command out; set when the command is queued.
    AIController* _controller = nullptr;

    Status status() const { return _status; }
    void controller(AIController* value) { _controller = value; }
    // Only the state layer activates; a finished command stays finished.
    void Activate();
    bool IsActive() const { return _status == Status::Active; }
    bool IsFinished() const { return _status == Status::Finished; }

    virtual void Finish();
    virtual void Update() {}
    virtual void OnActivate() {}
    virtual const char* ClassName() const = 0;
};

} // namespace zv
