#pragma once

namespace zv {

// Fixed identifiers of the chat and of the interface languages.
struct StaticIdentifiers {
    static constexpr const char* EN_TRANS = "EN";
    static constexpr const char* RU_TRANS = "RU";
    static constexpr float WAITING_FOR_TEAM_FRIEND_DELAY = 1.0f;
    // Between a clan's name and a member's nick.
    static constexpr const char* CLAN_SEPARATOR = "#&*&#";
    static constexpr const char* LOGIN_CONTENT_SEPARATOR = "*#%#*";
    static constexpr const char* PLATOON_SEPARATOR = "*%&%*";
    static constexpr const char* NotificationLeaveFromClan = "8";
    static constexpr int GeneralID = 2;
};

} // namespace zv
