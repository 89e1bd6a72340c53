#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"

namespace zv::engine {

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

// A legacy clip: keyed local placement of the animated object over time.
class AnimationClip : public Asset {
public:
    struct Key {
        float time = 0;
        Vector3 localPosition;
        Vector3 localEulerAngles;
        Vector3 localScale{1, 1, 1};
    };
    AnimationClip() = default;
    AnimationClip(std::string clipName, float lengthSeconds) : length(lengthSeconds) { name = std::move(clipName); }

    float length = 0;  // seconds
    WrapMode wrapMode = WrapMode::Default;
    float frameRate = 60;
    std::vector<Key> keys;  // by time; none animates nothing

    // The pose at a time in [0, length], interpolated between keys.
    Key SampleAt(float time) const;
};

// Play state of one clip in an Animation.
struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float time = 0;
    float speed = 1;
    float weight = 0;
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Default;
    float Length() const { return clip ? clip->length : 0.0f; }
    float NormalizedTime() const { return Length() > 0 ? time / Length() : 0.0f; }
    void NormalizedTime(float t) { time = t * Length(); }
};

// The legacy animation component: named clips, one playing at a time, sampled onto the object's
// transform every frame. A clip that does not loop stops at its end (Once rewinds, ClampForever holds).
class Animation : public Component {
public:
    std::shared_ptr<AnimationClip> clip;  // the default clip
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    void AddClip(std::shared_ptr<AnimationClip> c, const std::string& name = "");
    void RemoveClip(const std::string& name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    AnimationClip* GetClip(const std::string& name) const;
    // The state of a clip by name, or none.
    AnimationState* operator[](const std::string& name);
    AnimationState* State(const std::string& name) { return (*this)[name]; }

    // The default clip when no name is given; false when there is no such clip.
    bool Play(const std::string& name = "");
    bool CrossFade(const std::string& name, float fadeLength = 0.3f);
    void Stop();
    void Stop(const std::string& name);
    void Rewind();
    void Rewind(const std::string& name);
    // Applies the current pose of every enabled state at once.
    void Sample();
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    AnimationState* Ensure(const std::string& name);
    void Apply(const AnimationState& s);
    std::map<std::string, AnimationState> states_;
};

} // namespace zv::engine
