/*
 * Moves an object along a polyline by means of one fraction between 0 and 1. Play, Update and Seek
 * change that fraction, and each then has Place turn it into a world position followed by a
 * facing. Seek leaves the playing state as it is, so it can also pose a path that is standing
 * still.
 */
#include "platform/CameraPathAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace zv::platform {

using engine::Vector3;

Vector3 CameraPathAnimator::PointAt(float fraction) const {
    const engine::Transform& own = GetTransform();
    if (points.empty()) return own.Position();
    if (points.size() == 1) return own.TransformPoint(points.front());
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // Equal time per segment: authored paths space their points for the speed they want.
    const float scaled = fraction * static_cast<float>(points.size() - 1);
    // At fraction 1 the index would name the last point, which has no successor: with 4 points
    // scaled is 3, segment is held at 2 and t becomes 1.
    std::size_t segment = std::min(static_cast<std::size_t>(scaled), points.size() - 2);
    const float t = scaled - static_cast<float>(segment);
    const Vector3 local = points[segment] + (points[segment + 1] - points[segment]) * t;
    return own.TransformPoint(local);
}

void CameraPathAnimator::Place() {
    engine::Transform* object = animationObject.Get();
    if (!object) return;
    object->SetPosition(PointAt(fraction_));
    if (engine::Transform* target = orientationTarget.Get()) {
        // Facing comes after the move because it depends on the new position; an object standing
        // on its target has no direction to look in.
        if ((target->Position() - object->Position()).Magnitude() > 1e-5f) object->LookAt(*target);
    } else if (fixedOrientation.Magnitude() > 0) {
        object->SetEulerAngles(fixedOrientation);
    }
}

void CameraPathAnimator::Seek(float fraction) {
    fraction_ = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
    Place();
}

void CameraPathAnimator::Play() {
    if (animationMode == AnimationMode::reverse) {
        if (fraction_ <= 0) fraction_ = 1;
    } else if (fraction_ >= 1) {
        fraction_ = 0;
    }
    playing_ = true;
    Place();
}

void CameraPathAnimator::Stop() { playing_ = false; }

void CameraPathAnimator::Update() {
    if (!playing_) return;
    const float step = pathSpeedSeconds > 0 ? engine::Time::DeltaTime() / pathSpeedSeconds : 1.0f;
    if (animationMode == AnimationMode::reverse) {
        fraction_ = std::max(0.0f, fraction_ - step);
        if (fraction_ <= 0) playing_ = false;
    } else {
        fraction_ += step;
        if (fraction_ >= 1) {
            // Keeps the overshoot so a loop runs evenly: 1.03 goes on from 0.03.
            if (animationMode == AnimationMode::loop) fraction_ -= std::floor(fraction_);
            else {
                fraction_ = 1;
                playing_ = false;
            }
        }
    }
    Place();
}

} // namespace zv::platform
