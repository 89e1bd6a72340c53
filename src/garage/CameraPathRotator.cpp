/*
 * Keeps the object on a sphere around the path's orientation target and re-seeks the path after
 * each move. Roll and Zoom store a per-frame share and a countdown in frames; Update spends them
 * one frame at a time. The place on the sphere is held as an angle, a height above the centre and
 * a flat radius, which Setup reads from the scene when a turn finds them still zero. A vertical
 * move trades height against flat radius, then finishes through the horizontal move, which writes
 * the position.
 */
#include "garage/CameraPathRotator.h"

#include <algorithm>
#include <cmath>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "garage/ScreenFactors.h"
#include "platform/CameraPathAnimator.h"

namespace zv {

using engine::Vector3;

void CameraPathRotator::Start() {
    const ScreenFactors f = ScreenFactors::OfScreen(minZoomDistance, maxZoomDistance);
    horizontalAgleToPoint = f.horizontal;
    verticalAgleToPoint = f.vertical;
    distancValueToPoint = f.distance;
}

engine::Transform* CameraPathRotator::Centre() const {
    platform::CameraPathAnimator* path = orbitPath.Get();
    return path ? path->orientationTarget.Get() : nullptr;
}

void CameraPathRotator::Setup() {
    engine::Transform* centre = Centre();
    if (!centre) return;
    const Vector3 c = centre->Position();
    const Vector3 o = GetTransform().Position();
    const Vector3 flat(c.x - o.x, 0, c.z - o.z);
    radius = flat.Magnitude();
    radius3 = (c - o).Magnitude();
    // The direction to the centre is measured against -z, so a path on the centre's +z side gets
    // angle 0, which sin and cos later turn back into an offset along +z.
    angle = Vector3::Angle(flat, Vector3(0, 0, -1)) * 0.017453292f;
    valueVertical = o.y - c.y;
}

void CameraPathRotator::RotateOfAngleHorizontal(float deltaAngle) {
    if (angle == 0 && radius == 0) Setup();
    engine::Transform* centre = Centre();
    if (!centre) return;
    angle += deltaAngle;
    GetTransform().SetPosition(centre->Position() +
                               Vector3(radius * std::sin(angle), valueVertical, radius * std::cos(angle)));
    // The camera rides the path, so it follows the path's new place at once.
    if (platform::CameraPathAnimator* path = orbitPath.Get()) path->Seek(path->Fraction());
}

void CameraPathRotator::RotateOfAngleVertical(float deltaValueVertical) {
    if (valueVertical == 0 && radius == 0) Setup();
    // A sphere too small for the limits would need the root of a negative number: the camera stays.
    if (radius3 < 2) return;
    valueVertical += deltaValueVertical;
    valueVertical = std::min(valueVertical, radius3 - 1);
    valueVertical = std::max(valueVertical, 1.0f);
    // Pythagoras keeps the distance to the centre at radius3: with radius3 10 the height stops at
    // 9 and the flat radius becomes the root of 19, about 4.36.
    radius = std::sqrt(radius3 * radius3 - valueVertical * valueVertical);
    RotateOfAngleHorizontal(0);
}

void CameraPathRotator::DistanceOfMeter(float deltaZoom) {
    engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    if (camera->fieldOfView > maxDistance) camera->fieldOfView = maxDistance;
    else if (camera->fieldOfView <= minDistance) camera->fieldOfView = minDistance;
    camera->fieldOfView += deltaDistance * deltaZoom;
}

void CameraPathRotator::Roll(int vertical, int horizontal, float /*time*/) {
    frameToStopRoll = fps;
    // Before the frame rate is known there is nothing to spread a fling over.
    countRollVertical = fps > 0 ? static_cast<float>(vertical) / static_cast<float>(fps) : 0.0f;
    countRollHorizontal = fps > 0 ? static_cast<float>(horizontal) / static_cast<float>(fps) : 0.0f;
}

void CameraPathRotator::Zoom(int distancZoom) {
    engine::Log::Info("zoom " + std::to_string(distancZoom));
    countZoomRoll = fps > 0 ? static_cast<float>(distancZoom) / static_cast<float>(fps) : 0.0f;
    frameToStopZoom = fps;
}

void CameraPathRotator::StopRotate() {
    time = engine::Time::TimeSinceStart();
    touched_ = true;
}

void CameraPathRotator::Update() {
    const float now = engine::Time::TimeSinceStart();
    if (fps == 0) {
        if (fpsTime == 0) fpsTime = now;
        else if (now > fpsTime) {
            // With timeToRoll 1, a gap of 1/64 s gives 64 frames. The clamp comes before the cast
            // because converting an out-of-range double to int is undefined.
            const double measured = static_cast<double>(timeToRoll) * 1.0 / static_cast<double>(now - fpsTime);
            fps = std::isfinite(measured) ? static_cast<int>(std::clamp(measured, 0.0, 1e6)) : 0;
        }
    }
    // The step is per frame, not per second. After a touch at 10 s with a pause of 4, turning
    // resumes once the clock is past 14 s.
    if (!touched_ || time < now - timeToStartRotate) RotateOfAngleHorizontal(0.01f);
    if (fps <= 0) return;
    const float fpsF = static_cast<float>(fps);
    if (frameToStopZoom > 0) {
        RotateOfAngleVertical(countZoomRoll * (static_cast<float>(frameToStopZoom) / fpsF * 2) * distancValueToPoint);
        frameToStopZoom -= 1;
    }
    if (frameToStopRoll >= 1) {
        // The factor falls from 2 towards 0, so a fling slows down: at 60 frames a Roll of 120 is
        // 2 per frame and adds up to 122 before the screen factor.
        const float a = static_cast<float>(frameToStopRoll) / fpsF * 2;
        RotateOfAngleHorizontal(countRollHorizontal * a * horizontalAgleToPoint);
        RotateOfAngleVertical(a * countRollVertical * verticalAgleToPoint);
        frameToStopRoll -= 1;
    }
}

} // namespace zv
