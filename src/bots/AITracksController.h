#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace zv {

class TrackController;

// The bot driving component: every physics step it feeds the movement model throttle and steering
// for the manoeuvre it was told, or toward the next point of its path.
class AITracksController : public engine::Component {
public:
    engine::Ref<TrackController> tracksController;
    bool isStop = false;
    bool isBackUp = false;
    bool isTurnLeft = false;
    bool isTurnRight = false;
    // World points the bot drives through, in order; the path finding fills it.
    std::vector<engine::Vector3> path;
    int pathIndex = 0;
    // A point counts as reached within this distance, and the path starts over after its last point.
    float reachDistance = 5;

    void SetUp(TrackController* tracksCtrlr);
    // A found path replaces the one followed, and ends any manoeuvre.
    void FollowNewPath(std::vector<engine::Vector3> newPath);
    // The body stands within reach of the path's last point.
    bool HasReachedPathTarget() const;
    void FixedUpdate() override;

private:
    void FollowPath(TrackController& model);
};

} // namespace zv
