#pragma once

namespace zv {

// Fixed identifiers of the chat and of the interface languages.
struct StaticIdentifiers {
    static constexpr const char* EN_TRANS = "EN";
    static constexpr const char* RU_TRANS = "RU";
    static constexpr float WAITING_FOR_TEAM_FRIEND_DELAY = 1.0f;
    // Between a clan's name and a member's nick.
    static constexpr const char* CLAN_SEPARATOR = "#&*&#";
    // After each clan record of a clan search result.
    static constexpr const char* CLAN_FINDER_SEPARATOR = ";*&*;";
    static constexpr const char* LOGIN_CONTENT_SEPARATOR = "*#%#*";
    static constexpr const char* PLATOON_SEPARATOR = "*%&%*";
    static constexpr const char* PRIVATE_SEPARATOR = "**%**";
    static constexpr int SoldierID = 1;
    static constexpr int GeneralID = 2;
    static constexpr int CommanderID = 3;
    static constexpr int RecruiterID = 4;
    static constexpr const char* NotificationPrivateInvite = "3";
    static constexpr const char* NotificationPlatoonInvite = "4";
    static constexpr const char* NotificationClanInvitation = "5";
    static constexpr const char* NotificationNotAcceptClanInvitation = "7";
    static constexpr const char* NotificationLeaveFromClan = "8";
    static constexpr const char* NotificationSendClanRequest = "9";
    static constexpr const char* NotificationDeclareBattle = "10";
    static constexpr int MaxMessages = 50;
};

} // namespace zv
