#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/presentation/Renderer.h"

namespace zv::engine {

// The renderer a particle system draws with (its sorting order is what the game sets).
class ParticleSystemRenderer : public Renderer {};

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

// A particle effect as state: playing, emitting, its play time and its module settings. Particles
// themselves are not simulated; a system that does not loop stops by itself once its duration has
// passed. Play, Stop and Clear act on the child systems too unless told otherwise.
class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.0f;  // seconds
        bool loop = true;
        bool playOnAwake = true;
        float startDelay = 0;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::white();
        float simulationSpeed = 1.0f;
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
    };

    MainModule main;
    EmissionModule emission;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsStopped() const { return !playing_ && !paused_; }
    bool IsEmitting() const { return IsPlaying() && emission.enabled; }
    // Seconds into the current cycle.
    float Time() const { return time_; }
    // How often Play and Emit were called, so tests can see an effect was fired.
    int PlayCount() const { return playCount_; }
    int EmitCount() const { return emitCount_; }

    ParticleSystem() { RestUnlessAdvancing(); }
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // Update advances only a playing, unpaused system; a stopped effect (most of a match's) rests.
    void RestUnlessAdvancing() { RestFromUpdate(!(playing_ && !paused_)); }
    template <class F>
    void ForTree(bool withChildren, F&& f);
    void Advance(float seconds);
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    int playCount_ = 0;
    int emitCount_ = 0;
};

} // namespace zv::engine
