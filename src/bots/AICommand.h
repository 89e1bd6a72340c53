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

    virtual void Finish() { _status = Status::Finished; }
    virtual void Update() {}
    virtual void OnActivate() {}
};

} // namespace zv
