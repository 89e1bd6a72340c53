#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"

namespace zv::engine {

// A sound asset: only its name and length matter when nothing is heard.
class AudioClip : public Asset {
public:
    AudioClip() = default;
    AudioClip(std::string clipName, float lengthSeconds) : length(lengthSeconds) { name = std::move(clipName); }
    float length = 0;  // seconds
    int frequency = 44100;
    int channels = 1;
    // Loads by resource path; logs a warning and gives none when nothing is registered there.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
};

// Where the player hears from. Pausing the listener holds every source that does not ignore it.
class AudioListener : public Component {
public:
    static float Volume();
    static void Volume(float value);
    static bool Pause();
    static void Pause(bool value);
};

// A sound source as state: its clip, whether it plays, and a play position that advances with real
// time times pitch (the time scale does not slow sound) and ends at the clip's length unless it loops.
// One-shots overlap whatever the source plays; IsPlaying is true while any of them lasts.
class AudioSource : public Component {
public:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1;
        float position = 0;
    };

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    bool ignoreListenerPause = false;
    float spatialBlend = 0;
    float minDistance = 1, maxDistance = 500;
    int priority = 128;

    float Volume() const { return volume_; }
    void Volume(float v);  // kept in [0, 1]
    float Pitch() const { return pitch_; }
    void Pitch(float p);   // kept in [-3, 3]
    // Seconds into the clip.
    float Time() const { return position_; }
    void Time(float seconds);

    void Play();
    void PlayDelayed(float delaySeconds);
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1.0f);
    bool IsPlaying() const;
    const std::vector<OneShot>& OneShots() const { return oneShots_; }
    // How often Play or PlayOneShot started a sound here.
    int PlayCount() const { return playCount_; }

    // A temporary object "One shot audio" at the point plays the clip and is destroyed when it ends.
    static AudioSource* PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume = 1.0f);

    AudioSource() { RestUnlessSounding(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Update moves only a source with a one-shot sounding or a clip playing unpaused; the many
    // silent sources of a match rest.
    void RestUnlessSounding() { RestFromUpdate(oneShots_.empty() && (!playing_ || paused_)); }
    float volume_ = 1;
    float pitch_ = 1;
    float position_ = 0;
    float delay_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    int playCount_ = 0;
    std::vector<OneShot> oneShots_;
};

} // namespace zv::engine
