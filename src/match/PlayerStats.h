#pragma once

#include <string>

namespace zv {

// One player's record of one match: who, which vehicle and side, the counters the match
// statistics keep, and the rewards worked out from them. Setters are plain assignments; the
// callers count.
class PlayerStats {
public:
    // An empty record: every counter 0, every flag false.
    PlayerStats() = default;
    // A joining player's record; the vehicle's name and tier come from the catalogue.
    PlayerStats(int playerId, const std::string& playerName, int tankId, bool isEnemy, bool isMine, bool isPlatinum);

    const std::string& PlayerName() const { return playerName_; }
    void PlayerName(const std::string& v) { playerName_ = v; }
    int PlayerId() const { return playerId_; }
    void PlayerId(int v) { playerId_ = v; }
    const std::string& TankName() const { return tankName_; }
    void TankName(const std::string& v) { tankName_ = v; }
    int TankTier() const { return tankTier_; }
    void TankTier(int v) { tankTier_ = v; }
    bool IsEnemy() const { return isEnemy_; }
    void IsEnemy(bool v) { isEnemy_ = v; }
    bool IsMine() const { return isMine_; }
    void IsMine(bool v) { isMine_ = v; }
    int TankId() const { return tankId_; }
    void TankId(int v) { tankId_ = v; }
    // Capture-the-base points: 0 to 100 once the match end has shared them out.
    int CapturedPoints() const { return capturedPoints_; }
    void CapturedPoints(int v) { capturedPoints_ = v; }
    int DecapturedPoints() const { return decapturedPoints_; }
    void DecapturedPoints(int v) { decapturedPoints_ = v; }
    bool HasCapturedEnemyFlag() const { return hasCapturedEnemyFlag_; }
    void HasCapturedEnemyFlag(bool v) { hasCapturedEnemyFlag_ = v; }
    bool HasReturnedYouFlag() const { return hasReturnedYouFlag_; }
    void HasReturnedYouFlag(bool v) { hasReturnedYouFlag_ = v; }
    bool IsPlatinum() const { return isPlatinum_; }
    void IsPlatinum(bool v) { isPlatinum_ = v; }
    int Shots() const { return shots_; }
    void Shots(int v) { shots_ = v; }
    int Hits() const { return hits_; }
    void Hits(int v) { hits_ = v; }
    int Damage() const { return damage_; }
    void Damage(int v) { damage_ = v; }
    int Kills() const { return kills_; }
    void Kills(int v) { kills_ = v; }
    int SpottedEnemies() const { return spottedEnemies_; }
    void SpottedEnemies(int v) { spottedEnemies_ = v; }
    // Match seconds when the vehicle was destroyed.
    float TimeAlive() const { return timeAlive_; }
    void TimeAlive(float v) { timeAlive_ = v; }

    float koefCoinsForBattles = 0.85f;
    float koefCoinsForBrigadeBattles = 1.7f;
    // Medals shown on this player's results row.
    bool Executioner = false;
    bool TankKiller = false;
    bool AceGunner = false;
    bool Defender = false;
    // The normalised rating once computed; -1 until then. The first read fixes it for the rest
    // of the match, so the results screen, the profile and the upload all see one value.
    mutable float normalizedBR = -1;

    // The player's share of the match, 0 to 1: damage against the enemies' total hit points, the
    // result, and kills against the own side's kills. 0 for an enemy's record and for the own
    // record while the statistics are not final.
    float NormalizedBR() const;
    // Battle rating, 0 to 5000.
    int BR() const;
    // Experience, 20 to 200.
    int XP() const;
    // The match coins before the bonuses.
    int Coins() const;
    // The flag bonuses, or the capture points' share when there are any.
    int CtfBonus() const;
    int TierBonus() const;
    // Match coins plus the capture and tier bonuses.
    int TotalCoins() const;
    // The server's coin factor, read on every use; 1 when the server sent none.
    static float BackendCoef();
    float GetPlatinumBonus() const;
    float GetAceTankBonus() const;
    // Sorting with it puts the highest experience first; an absent record sorts last.
    int CompareTo(const PlayerStats* other) const;

private:
    std::string playerName_;
    int playerId_ = 0;
    std::string tankName_;
    int tankTier_ = 0;
    bool isEnemy_ = false;
    bool isMine_ = false;
    int tankId_ = 0;
    int capturedPoints_ = 0;
    int decapturedPoints_ = 0;
    bool hasCapturedEnemyFlag_ = false;
    bool hasReturnedYouFlag_ = false;
    bool isPlatinum_ = false;
    int shots_ = 0;
    int hits_ = 0;
    int damage_ = 0;
    int kills_ = 0;
    int spottedEnemies_ = 0;
    float timeAlive_ = 0;
};

} // namespace zv
