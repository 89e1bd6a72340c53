/*
 * Tracks what would be heard as plain state, without producing sound. Play and PlayOneShot start a
 * clip or a one-shot, and Update moves their positions by unscaled frame time until they end, wrap
 * or are held by a pause. Methods that change what is sounding finish with RestUnlessSounding,
 * which decides whether the source still needs Update, so it has to run after the flags and the
 * one-shot list are settled. Listener volume and pause are shared by all sources and return to
 * defaults through a reset hook.
 */
#include "engine/presentation/Audio.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace zv::engine {

namespace {
struct State {
    float listenerVolume = 1;
    bool listenerPause = false;
};
State state;
// The comma expression exists for its side effect: the hook is added during static initialisation,
// and the constant only gives that call a place to run.
const bool registered = (Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    auto c = Resources::LoadAsset<AudioClip>(path);
    if (!c) Log::Warning("Audio clip not found: " + path);
    return c;
}

float AudioListener::Volume() { return state.listenerVolume; }
void AudioListener::Volume(float v) {
    if (std::isfinite(v)) state.listenerVolume = Mathf::Clamp01(v);
}
bool AudioListener::Pause() { return state.listenerPause; }
void AudioListener::Pause(bool v) { state.listenerPause = v; }

void AudioSource::Volume(float v) {
    if (std::isfinite(v)) volume_ = Mathf::Clamp01(v);
}
void AudioSource::Pitch(float p) {
    if (std::isfinite(p)) pitch_ = Mathf::Clamp(p, -3.0f, 3.0f);
}
void AudioSource::Time(float seconds) {
    float length = clip ? clip->length : 0.0f;
    // Without a clip the range is empty and the position becomes 0. Seeking a 2 s clip to 5 gives
    // 2.
    if (std::isfinite(seconds)) position_ = Mathf::Clamp(seconds, 0.0f, length);
}

void AudioSource::Play() {
    if (!clip) return;
    // Playing again restarts the clip, as the engine does.
    position_ = pitch_ < 0 ? clip->length : 0.0f;
    delay_ = 0;
    playing_ = true;
    paused_ = false;
    RestUnlessSounding();
    playCount_++;
}

void AudioSource::PlayDelayed(float delaySeconds) {
    Play();
    // Play zeroes delay_, so the delay has to be set after it. IsPlaying is already true while the
    // delay runs.
    if (playing_ && delaySeconds > 0 && std::isfinite(delaySeconds)) delay_ = delaySeconds;
}

void AudioSource::Stop() {
    // One-shots are left to finish here; OnDisable is what drops them.
    playing_ = false;
    paused_ = false;
    position_ = 0;
    delay_ = 0;
    RestUnlessSounding();
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
    RestUnlessSounding();
}
void AudioSource::UnPause() {
    paused_ = false;
    RestUnlessSounding();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!shot) {
        Log::Error("PlayOneShot was called with a null AudioClip.");
        return;
    }
    oneShots_.push_back({std::move(shot), volumeScale, 0.0f});
    RestUnlessSounding();
    playCount_++;
}

bool AudioSource::IsPlaying() const { return (playing_ && !paused_) || !oneShots_.empty(); }

AudioSource* AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> c, Vector3 position, float volume) {
    if (!c) {
        Log::Error("PlayClipAtPoint was called with a null AudioClip.");
        return nullptr;
    }
    SceneObject& obj = Engine::Current().CreateObject("One shot audio");
    obj.GetTransform().SetPosition(position);
    auto& source = obj.AddComponent<AudioSource>();
    source.clip = c;
    source.spatialBlend = 1;
    source.Volume(volume);
    source.Play();
    // Destroyed on scaled time; a paused game (time scale near 0) still lets it go eventually.
    float scale = Time::TimeScale() < 0.01f ? 0.01f : Time::TimeScale();
    // Sound runs on real time and this wait on scaled time: a 4 s clip at time scale 0.5 waits 2
    // scaled seconds, which are 4 real ones.
    Engine::Current().Destroy(obj, c->length * scale);
    return &source;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip && !playing_) Play();
}

void AudioSource::OnDisable() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    oneShots_.clear();
    RestUnlessSounding();
}

void AudioSource::Update() {
    if (AudioListener::Pause() && !ignoreListenerPause) return;
    // Most sources of a match sit silent: leave before reading the clock when nothing would move.
    if (oneShots_.empty() && (!playing_ || paused_ || !clip)) return;
    float dt = Time::UnscaledDeltaTime();
    for (size_t i = 0; i < oneShots_.size();) {
        OneShot& s = oneShots_[i];
        s.position += dt * Mathf::Abs(pitch_);
        if (s.position >= s.clip->length) oneShots_.erase(oneShots_.begin() + static_cast<long>(i));
        else ++i;
    }
    RestUnlessSounding();
    if (!playing_ || paused_ || !clip) return;
    if (delay_ > 0) {
        delay_ -= dt;
        if (delay_ > 0) return;
        // The part of the frame past the delay goes to the clip: with 0.010 s left, a 0.016 s
        // frame advances it by 0.006 s.
        dt = -delay_;
        delay_ = 0;
    }
    float length = clip->length;
    if (!(length > 0)) {
        Stop();
        return;
    }
    position_ += dt * pitch_;
    if (position_ >= length || position_ < 0) {
        if (loop) {
            position_ = Mathf::Repeat(position_, length);
        } else {
            playing_ = false;
            position_ = 0;
            RestUnlessSounding();
        }
    }
}

} // namespace zv::engine
