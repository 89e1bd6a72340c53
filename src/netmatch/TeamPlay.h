#pragma once

#include <string>

namespace zv {

// Hand-over record of platoon and brigade-war play, read by the menu after a match.
class TeamPlay {
public:
    // A platoon is open: the player goes back to it after the match.
    static bool IsOpenTeamPlay();
    static void IsOpenTeamPlay(bool value);
    static bool IsBrigadeWar();
    static void IsBrigadeWar(bool value);
    static bool IsBackFromBrigadeWar();
    static void IsBackFromBrigadeWar(bool value);
    // The platoon or war id; 0 when there is none.
    static int TeamPlayId();
    static void TeamPlayId(int value);
    // A platoon id is set and it is not a brigade war.
    static bool IsMyPlayerInTeamPlay();
    static bool IsTeamPlayMaster();
    static void IsTeamPlayMaster(bool value);
    // The platoon partner's nickname.
    static std::string TeamFriend();
    static void TeamFriend(const std::string& value);
    static std::string ClanTag();
    static void ClanTag(const std::string& value);
    // Map index.
    static int MapID();
    static void MapID(int value);
    static std::string BrigadeNetRoomName();
    static void BrigadeNetRoomName(const std::string& value);
};

} // namespace zv
