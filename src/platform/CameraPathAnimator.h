#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace zv::platform {

// Moves an object along an authored polyline and keeps it facing a target. The path lives in the
// local space of its own object, so moving that object moves the whole path.
class CameraPathAnimator : public engine::Component {
public:
    // The modes a path plays in; loop runs forwards until stopped.
    enum class AnimationMode { once = 0, loop = 1, reverse = 2 };

    // The object the path moves (a camera) and the point it looks at while on the path.
    engine::Ref<engine::Transform> animationObject;
    engine::Ref<engine::Transform> orientationTarget;
    // Facing (Euler angles, degrees) used while no target is set; zero leaves the rotation alone.
    engine::Vector3 fixedOrientation;
    AnimationMode animationMode = AnimationMode::once;
    // Seconds for one run from end to end.
    float pathSpeedSeconds = 1.0f;
    // Points in the local space of the path's object, in travel order.
    std::vector<engine::Vector3> points;

    // Places the object at that fraction of the path (clamped to 0..1) at once.
    void Seek(float fraction);
    // Starts from the current fraction; a finished run in its direction starts again from its end.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    float Fraction() const { return fraction_; }
    // World position of a fraction of the path.
    engine::Vector3 PointAt(float fraction) const;

    void Update() override;
    // A path switched off mid-run stops there, so it never reads as playing while it cannot move.
    void OnDisable() override { playing_ = false; }

private:
    void Place();
    float fraction_ = 0;
    bool playing_ = false;
};

} // namespace zv::platform
