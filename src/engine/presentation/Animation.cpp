/*
 * Plays keyed placement clips by writing one pose per frame onto the object's transform. States
 * live in a map by name: AddClip fills it, Play enables one state and disables the others, and
 * Update advances and applies whatever is enabled. Each state keeps its own time, which Update
 * wraps, clamps or lets run on according to the wrap mode. Weight is recorded, but poses are not
 * blended by it.
 */
#include "engine/presentation/Animation.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace zv::engine {

// Needs keys sorted by time. Times outside the keyed range hold the first or last key, and no keys
// give the default pose.
AnimationClip::Key AnimationClip::SampleAt(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (t > b.time) continue;
        float span = b.time - a.time;
        // With keys at 1 s and 3 s, t = 1.5 gives f = 0.25.
        float f = span > 0 ? (t - a.time) / span : 1.0f;
        Key k;
        k.time = t;
        k.localPosition = Vector3::LerpUnclamped(a.localPosition, b.localPosition, f);
        // Angles are interpolated per component, not along the shortest arc: halfway from 350 to
        // 10 degrees is 180.
        k.localEulerAngles = Vector3::LerpUnclamped(a.localEulerAngles, b.localEulerAngles, f);
        k.localScale = Vector3::LerpUnclamped(a.localScale, b.localScale, f);
        return k;
    }
    return keys.back();
}

// Reusing a name swaps the clip and its wrap mode but keeps that state's time, speed and enabled
// flag.
void Animation::AddClip(std::shared_ptr<AnimationClip> c, const std::string& name) {
    if (!c) return;
    std::string key = name.empty() ? c->name : name;
    AnimationState& s = states_[key];
    s.name = key;
    s.clip = std::move(c);
    // Read through s.clip, because c has been moved from.
    s.wrapMode = s.clip->wrapMode;
}

void Animation::RemoveClip(const std::string& name) { states_.erase(name); }

AnimationClip* Animation::GetClip(const std::string& name) const {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : it->second.clip.get();
}

AnimationState* Animation::operator[](const std::string& name) {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : &it->second;
}

// An empty name means the default clip, registered here if it was assigned after Awake; other
// names must already exist.
AnimationState* Animation::Ensure(const std::string& name) {
    if (name.empty()) {
        if (!clip) return nullptr;
        if (!states_.count(clip->name)) AddClip(clip);
        return &states_[clip->name];
    }
    return (*this)[name];
}

bool Animation::Play(const std::string& name) {
    AnimationState* s = Ensure(name);
    if (!s) {
        Log::Warning("The animation state " + name + " could not be played because it couldn't be found!");
        return false;
    }
    for (auto& [n, other] : states_)
        if (&other != s) {
            other.enabled = false;
            other.weight = 0;
        }
    // Playing a state that already runs keeps its time, as the engine does; a finished one starts over.
    if (!s->enabled) s->time = s->speed < 0 ? s->Length() : 0.0f;
    s->enabled = true;
    s->weight = 1;
    return true;
}

bool Animation::CrossFade(const std::string& name, float) { return Play(name); }

// Leaves the transform in the last applied pose.
void Animation::Stop() {
    for (auto& [n, s] : states_) {
        s.enabled = false;
        s.time = 0;
    }
}

void Animation::Stop(const std::string& name) {
    if (auto* s = (*this)[name]) {
        s->enabled = false;
        s->time = 0;
    }
}

void Animation::Rewind() {
    for (auto& [n, s] : states_) s.time = 0;
}

void Animation::Rewind(const std::string& name) {
    if (auto* s = (*this)[name]) s->time = 0;
}

bool Animation::IsPlaying() const {
    for (auto& [n, s] : states_)
        if (s.enabled) return true;
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    auto it = states_.find(name);
    return it != states_.end() && it->second.enabled;
}

// Overwrites the whole local placement, so if several states are enabled, the last in name order
// wins.
void Animation::Apply(const AnimationState& s) {
    if (!s.clip || s.clip->keys.empty()) return;
    AnimationClip::Key k = s.clip->SampleAt(s.time);
    Transform& t = GetTransform();
    t.SetLocalPosition(k.localPosition);
    t.SetLocalEulerAngles(k.localEulerAngles);
    t.SetLocalScale(k.localScale);
}

void Animation::Sample() {
    for (auto& [n, s] : states_)
        if (s.enabled) Apply(s);
}

void Animation::Awake() {
    if (clip && !states_.count(clip->name)) AddClip(clip);
}

void Animation::Start() {
    if (playAutomatically && clip) Play();
}

void Animation::Update() {
    float dt = Time::DeltaTime();
    for (auto& [n, s] : states_) {
        if (!s.enabled) continue;
        float len = s.Length();
        s.time += dt * s.speed;
        // If state and component both say Default, the switch falls to its default case and the
        // clip plays once.
        WrapMode mode = s.wrapMode == WrapMode::Default ? wrapMode : s.wrapMode;
        if (len <= 0) {
            s.time = 0;
            if (mode != WrapMode::Loop && mode != WrapMode::PingPong && mode != WrapMode::ClampForever) s.enabled = false;
            continue;
        }
        switch (mode) {
            case WrapMode::Loop:
                s.time = Mathf::Repeat(s.time, len);
                break;
            // Time runs on unfolded, since folding it would lose the direction: with length 2,
            // time 3 shows 1 on the way back.
            case WrapMode::PingPong:
                break;
            case WrapMode::ClampForever:
                break;
            default:
                // Speed may be negative, so either end finishes the clip. The end pose is applied
                // before rewinding; otherwise a step from 0.98 to 1.03 in a 1 s clip would never
                // show it.
                if (s.time >= len || s.time < 0) {
                    s.time = Mathf::Clamp(s.time, 0.0f, len);
                    Apply(s);
                    s.enabled = false;
                    s.time = 0;
                    continue;
                }
        }
        // Folding or clamping happens on a copy so that the state's running time survives.
        AnimationState sampled = s;
        if (mode == WrapMode::PingPong) sampled.time = Mathf::PingPong(s.time, len);
        if (mode == WrapMode::ClampForever) sampled.time = Mathf::Clamp(s.time, 0.0f, len);
        Apply(sampled);
    }
}

} // namespace zv::engine
