#pragma once

namespace zv {

// Hand-over record of platoon and brigade-war play, read by the menu after a match.
class TeamPlay {
public:
    // A platoon is open: the player goes back to it after the match.
    static bool IsOpenTeamPlay();
    static void IsOpenTeamPlay(bool value);
    static bool IsBrigadeWar();
    static void IsBrigadeWar(bool value);
};

} // namespace zv
