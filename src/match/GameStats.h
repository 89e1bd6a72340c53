#pragma once

#include <deque>
#include <string>
#include <vector>

#include "match/PlayerStats.h"

namespace zv {

class VehicleController;

// How a match ended for this client. Victory, Defeat and Draw are shared with the room; the others
// are this client's own.
enum class GameResultEnum {
    NA = 0, Victory = 1, Defeat = 2, Draw = 3, NetError = 4, Retreat = 5, ForfeitChallenger = 6, ForfeitInviter = 7
};
// The member's name, as the results upload sends it.
const char* ToString(GameResultEnum result);

// The statistics of the current match on this client: one record per player and the match's own
// figures. It outlives the match scene, so the results screen and the upload read it afterwards;
// the next match scene resets it.
class GameStats {
public:
    static constexpr int PlayersForExecutionMedal = 6;
    static constexpr int MaxMedalCount = 9999;
    static constexpr int FirstTierLevelForBonus = 6;
    static constexpr int MaxBrPerGame = 5000;
    static constexpr int MinXpPerGame = 20;
    static constexpr int MaxXpPerGame = 200;
    static constexpr int MinCoinsPerGame = 1000;
    static constexpr int MaxCoinsPerGame = 15000;
    static constexpr int CoinsForReturnedFlag = 1500;
    static constexpr int CoinsForCapturedFlag = 4500;
    static constexpr int TeamCoinsForCapturedFlag = 500;
    static constexpr int BaseTierCoinsBonus = 1000;

    static GameStats& Instance();
    // Back to an empty match. The ping and the room name stay: the lobby writes them before the
    // match scene that resets.
    void Reset();

    // The match's figures. Static, as the one shared object holds them.
    static GameResultEnum GameResult();
    static void GameResult(GameResultEnum value);
    // Whole seconds of the match clock at its end.
    static int GameDuration();
    static float GameLoadingDuration();
    static void GameLoadingDuration(float value);
    static float GameAvgFps();
    static void GameAvgFps(float value);
    // Milliseconds to the room service, as the lobby measured it.
    static int NetPing();
    static void NetPing(int value);
    static const std::string& RoomName();
    static void RoomName(const std::string& value);
    // The own record is final.
    static bool IsMyPlayerStatsValid();
    static void IsMyPlayerStatsValid(bool value);
    static bool IsMyPlayerInTeamPlay();
    static void IsMyPlayerInTeamPlay(bool value);
    // The last match's results still wait for their upload.
    static bool HasToUploadToBackend();
    static void HasToUploadToBackend(bool value);
    // The last match is still to be added to the lifetime statistics of the player and the vehicle.
    static bool HasToSaveLifetimeStats();
    static void HasToSaveLifetimeStats(bool value);
    // The maximum hit points of every enemy vehicle registered.
    static int TotalEnemiesHP();

    // Registers every vehicle and sums the enemies' maximum hit points again.
    void RefreshPlayers(const std::vector<VehicleController*>& vehicles);
    // A record once per player id of 1 or more; a rejoin keeps the record it had.
    void RegisterPlayer(VehicleController* vehicle);
    // In registration order.
    const std::deque<PlayerStats>& PlayerStatsDict() const { return records_; }
    // The player's record. For an id without one, an empty record that is not kept (what is
    // written to it is lost), with an error line when online.
    PlayerStats& GetPlayerStats(int playerId);
    // The own record, or an empty one that is not kept.
    PlayerStats& GetMyPlayerStats();
    // The own side's records (the own one included) and the enemies', in registration order.
    std::vector<PlayerStats*> GetMyTeamPlayers();
    std::vector<PlayerStats*> GetEnemyTeamPlayers();
    std::vector<PlayerStats*> GetMyTeamPlayersSortedByXP();
    int TotalMyTeamKills() const;
    int TotalMyTeamDamage() const;
    bool HasMyTeamCapturedEnemyFlag() const;
    static bool IsGameResultNetError() { return GameResult() == GameResultEnum::NetError; }

    // The medal badges of the own side's rows: Executioner for exactly 6 kills in a victory, the
    // others for the side's highest damage, kills and decaptured points when above 0, ties
    // included. Flags are only ever set.
    void GetMedalsInRoster();
    // The local player's medals by the same rules, each counted in the profile and handed to the
    // results screen's medal show, which is then laid out.
    void GetMedals();
    void SetExecutioner();
    void SetAceGunner();
    void SetTankKiller();
    void SetDefender();

    // What the match reports as it goes.
    void PlayerHitEnemy(int playerId, int enemyLostHP);
    void PlayerFireShell(int playerId);
    void PlayerKilledEnemy(int playerId);
    void PlayerIsKilled(int playerId, float gameTimeElapsed);
    void PlayerCapturedEnemyFlag(int playerId);
    void PlayerReturnedYouFlag(int playerId);
    // Closes the match: the own side's final values from the room, then the result, the whole
    // seconds of the clock, the frame rate, and the upload and the lifetime statistics still to do.
    void GameIsOver(GameResultEnum result, float elapsedTime, float avgFps);

private:
    PlayerStats* Find(int playerId);
    std::deque<PlayerStats> records_;
    PlayerStats notKept_;
};

} // namespace zv
