#pragma once

#include <functional>
#include <string>

namespace zv {

class PlayAudioClip;

// The few answers that code on the ground floor needs from the floors above it: the player's voice
// and text language choices, whether a match is running, a pooled one-shot player and the
// developer's on-screen error list. The floors above set them once at start-up
// (ConnectGroundHooks); until then each has the neutral answer, so a ground class works on its own.
struct GroundHooks {
    std::function<std::string()> voiceLanguage = [] { return std::string(); };
    std::function<bool()> voiceMessagesEnabled = [] { return false; };
    std::function<bool()> russianTranslation = [] { return false; };
    std::function<bool()> matchStarted = [] { return false; };
    std::function<PlayAudioClip*()> pooledAudioClip = [] { return static_cast<PlayAudioClip*>(nullptr); };
    // Shows an error line on the developer's screen when one is up; false when there is none.
    std::function<bool(const std::string&)> showRuntimeError = [](const std::string&) { return false; };

    static GroundHooks& Get();
};

} // namespace zv
