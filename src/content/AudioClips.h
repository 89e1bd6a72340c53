#pragma once

#include <string>
#include <vector>

namespace zv::content {

// The voice languages the announcer speaks, each with its own folder of lines.
const std::vector<std::string>& VoiceLanguages();
// The announcer occasions, in the order of the announcer's groups.
const std::vector<std::string>& AnnouncerOccasions();
// "Audio/Voiceover_messages/<language>/<occasion>".
std::string AnnouncerClipPath(const std::string& language, const std::string& occasion);

// Registers the named audio clips with their lengths, and the one-shot player template.
void RegisterAudioClips();

} // namespace zv::content
