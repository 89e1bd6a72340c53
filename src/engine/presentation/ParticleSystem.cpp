/*
 * Runs a particle effect as a small state machine over the playing and paused flags and a play
 * time. Calls that change the flags then refresh the update rest state, so Update runs only while
 * time should move. Update and Simulate both move time through Advance, which wraps a looping
 * effect and ends the others.
 */
#include "engine/presentation/ParticleSystem.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace zv::engine {

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Awake() {
    if (!GetComponent<ParticleSystemRenderer>()) GetGameObject().AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    // Starts this system alone. One that is already playing, even if paused, is left as it is and
    // not counted again.
    if (main.playOnAwake && !playing_) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // A paused system still has playing_ set, so it resumes from its current time; a stopped
        // one starts from zero.
        if (!p.playing_) p.time_ = 0;
        p.playing_ = true;
        p.paused_ = false;
        p.RestUnlessAdvancing();
        p.playCount_++;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior) {
    ForTree(withChildren, [](ParticleSystem& p) {
        p.playing_ = false;
        p.paused_ = false;
        p.RestUnlessAdvancing();
        p.time_ = 0;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (p.playing_) p.paused_ = true;
        p.RestUnlessAdvancing();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.emitCount_ = 0; });
}

void ParticleSystem::Emit(int count) {
    if (count > 0) emitCount_ += count;
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForTree(withChildren, [seconds, restart](ParticleSystem& p) {
        if (restart) p.time_ = 0;
        // Playing and paused together hold the effect at the simulated time, since Update skips
        // it; Advance is therefore called directly.
        p.playing_ = true;
        p.paused_ = true;
        p.RestUnlessAdvancing();
        p.Advance(seconds);
    });
}

void ParticleSystem::Advance(float seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0)) return;
    time_ += seconds * main.simulationSpeed;
    float duration = main.duration > 0 ? main.duration : 0;
    if (time_ < duration) return;
    // With duration 5, a time of 5.2 wraps to 0.2. A zero or negative duration cannot wrap, so
    // even a looping system ends here.
    if (main.loop && duration > 0) {
        time_ = Mathf::Repeat(time_, duration);
    } else {
        playing_ = false;
        paused_ = false;
        RestUnlessAdvancing();
        time_ = duration;
    }
}

void ParticleSystem::Update() {
    if (playing_ && !paused_) Advance(Time::DeltaTime());
}

} // namespace zv::engine
