/*
 * Moves the cart in a straight line after a delay and puts it back at the start on arrival.
 */
#include "match/Cart.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace zv {

void Cart::Start() {
    startTime = engine::Time::TimeSinceStart();
    vectorForward = (endPosition - startPosition).Normalized();
    GetTransform().SetPosition(startPosition);
    timeDelay = timeToStart;
}

void Cart::Update() {
    const float now = engine::Time::TimeSinceStart();
    if (stop || now - startTime < timeDelay) return;
    if (cargo) cargo->SetActive(true);
    engine::Transform& cart = GetTransform();
    cart.SetPosition(cart.Position() + vectorForward * (engine::Time::DeltaTime() * speed));
    if ((cart.Position() - endPosition).Magnitude() >= ArrivalDistance) return;
    if (cargo) cargo->SetActive(false);
    cart.SetPosition(startPosition);
    stop = true;
    // A loop clears the stop at once and waits timeBetweenLoops, counted from this arrival, where
    // the first run waited timeToStart.
    if (loop) {
        stop = false;
        timeDelay = timeBetweenLoops;
        startTime = now;
    }
}

} // namespace zv
