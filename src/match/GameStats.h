#pragma once

#include <map>

namespace zv {

enum class GameResultEnum {
    None = 0, Victory = 1, Defeat = 2, Draw = 3, NetError = 4, Retreat = 5, ForfeitChallenger = 6, ForfeitInviter = 7
};

// The match's result record. The results screen reads the result of the match just finished.
class GameStats {
public:
    static GameResultEnum GameResult();
    static void GameResult(GameResultEnum value);
    // The average frame rate of the last match, stored when it ends.
    static float GameAvgFps();
    static void GameAvgFps(float value);
    // The last match's results still wait for their upload.
    static bool HasToUploadToBackend();
    static void HasToUploadToBackend(bool value);

    static GameStats& Instance();
    // Records the player's time alive in the match.
    void PlayerIsKilled(int playerId, float gameTimeElapsed);
    // One more kill for the player.
    void PlayerKilledEnemy(int playerId);
    // One more shell fired by the player.
    void PlayerFireShell(int playerId);
    int Shots(int playerId) const;
    // The per-player figures come with the match results; these are what the vehicles report.
    int Kills(int playerId) const;
    // Seconds alive of a killed player; negative while the player is alive.
    float TimeAlive(int playerId) const;

private:
    std::map<int, int> kills;
    std::map<int, int> shots;
    std::map<int, float> timeAlive;
};

} // namespace zv
