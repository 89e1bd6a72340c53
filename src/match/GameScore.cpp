/*
 * Recounts the living vehicles of both sides from the full list and passes the score on only when
 * it differs from the stored pair.
 */
#include "match/GameScore.h"

#include "core/GameAudioManager.h"
#include "match_hud/GameGuiManager.h"
#include "vehicles/VehicleController.h"

namespace zv {

namespace {
// (enemies alive, own side alive) at which the announcer reads the score.
bool IsAnnouncedScore(int enemies, int own) {
    return (enemies == 6 && own == 4) || (enemies == 5 && own == 3) || (enemies == 3 && own == 2);
}
} // namespace

void GameScore::UpdateScore(const std::vector<engine::Ref<VehicleController>>& vehicles, bool playSoundMessage) {
    int own = 0;
    int enemies = 0;
    for (const auto& vehicle : vehicles) {
        if (!vehicle || vehicle->IsDestroyed()) continue;
        if (vehicle->IsEnemy())
            ++enemies;
        else
            ++own;
    }
    // The stored pair doubles as the last reported score, so a first count of 0 and 0 matches the
    // starting values and reports nothing.
    if (own == myteamAlive && enemies == enemiesAlive) return;
    myteamAlive = own;
    enemiesAlive = enemies;
    if (playSoundMessage && IsAnnouncedScore(enemiesAlive, myteamAlive)) GameAudioManager::Instance().PlayAudioTankScoreIs70();
    if (GameGuiManager* gui = GameGuiManager::Instance()) gui->UpdateScore(myteamAlive, enemiesAlive);
}

// Reads the last count without taking a new one; before any count both fields are 0, which gives
// 2.
int GameScore::ResolveGameResultByScore() const {
    if (myteamAlive < 1) return 2;
    if (enemiesAlive < 1) return 1;
    return 0;
}

std::string GameScore::GetScore() const { return std::to_string(myteamAlive) + " : " + std::to_string(enemiesAlive); }

} // namespace zv
