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
    // The war's room at the room service (trimmed).
    static std::string BrigadeNetRoomName();
    static void BrigadeNetRoomName(const std::string& value);
    // The matchmaking id the chat agreed for the group; -1 once the platoon is closed.
    static int TeamMatchMaking();
    static void TeamMatchMaking(int value);
    // A second name of the team-play id: reads and writes TeamPlayId.
    static int BrigadeWarID() { return TeamPlayId(); }
    static void BrigadeWarID(int value) { TeamPlayId(value); }
    // The menu is entered again after a platoon or brigade-war match.
    static bool BackFromTeamGame();
    static void BackFromTeamGame(bool value);
    // A brigade war's result text for the clan chat, shown once.
    static std::string WarResult();
    static void WarResult(const std::string& value);
};

} // namespace zv
