#pragma once

namespace zv {

// Fixed identifiers of the chat and of the interface languages.
struct StaticIdentifiers {
    static constexpr const char* EN_TRANS = "EN";
    static constexpr const char* RU_TRANS = "RU";
    static constexpr float WAITING_FOR_TEAM_FRIEND_DELAY = 1.0f;
};

} // namespace zv
