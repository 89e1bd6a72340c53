/*
 * Turns a finished swipe into a step through the garage's vehicles. EvaluateGest works on
 * startTouch and endTouch, which must be set beforehand, and passes a mainly horizontal swipe on
 * to EvaluateHorizontalGest, where the current target decides whether and through which garage
 * reference it acts.
 */
#include "garage/TouchGestManager.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "garage/GarageManager.h"

namespace zv {

void TouchGestManager::Start() {
    MeasureScreen();
    // Needs the screenY that MeasureScreen has just set; a height of 1080 gives a threshold of 108
    // pixels.
    minLenghtTouch = screenY / 10;
}

void TouchGestManager::Update() {
    for (const engine::Touch& touch : engine::Input::Touches()) (void)touch;
}

void TouchGestManager::SetTouchGestTarget(TouchGestTarget target) {
    engine::Log::Info("gest touch target>" + TouchGestTargetName(target));
    touchGestTarget = target;
    roll = false;
}

void TouchGestManager::Count(int vertical, int horizontal) {
    // A count grows only while the direction holds: 3 and then 2 make 5, but a following -1
    // restarts it at -1 and stamps countTime. A count of 0 is always replaced.
    const auto keep = [](int value, int count) { return (value >= 0 && count >= 1) || (value <= 0 && count < 0); };
    const float now = engine::Time::TimeSinceStart();
    if (keep(vertical, countVertical)) countVertical += vertical;
    else {
        countVertical = vertical;
        countTime = now;
    }
    if (keep(horizontal, countHorizontal)) countHorizontal += horizontal;
    else {
        countHorizontal = horizontal;
        countTime = now;
    }
}

void TouchGestManager::EvaluateGest() {
    // Start minus end, so a finger moving right gives a negative deltaX, which means the previous
    // vehicle.
    deltaX = startTouch.x - endTouch.x;
    deltaY = startTouch.y - endTouch.y;
    if (std::fabs(deltaX) > std::fabs(1.1f * deltaY) && std::fabs(deltaX) > static_cast<float>(minLenghtTouch))
        EvaluateHorizontalGest();
}

void TouchGestManager::EvaluateHorizontalGest() {
    if (deltaX < 0) {
        if (touchGestTarget == TouchGestTarget::selectTank) {
            if (GarageManager* garage = GarageManager::Instance()) garage->PreviousTank();
        } else if (touchGestTarget == TouchGestTarget::selectorTank) {
            if (GarageManager* garage = garageManager.Get()) garage->PreviousTank();
        }
    } else if (deltaX > 0 && touchGestTarget == TouchGestTarget::selectorTank) {
        if (GarageManager* garage = garageManager.Get()) garage->NextTank();
    }
}

} // namespace zv
