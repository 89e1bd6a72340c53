#include "match/PlayerStats.h"

#include "vehicles/TankManager.h"

namespace zv {

PlayerStats::PlayerStats(int playerId, const std::string& playerName, int tankId, bool isEnemy, bool isMine,
                         bool isPlatinum)
    : playerName_(playerName), playerId_(playerId), isEnemy_(isEnemy), isMine_(isMine), tankId_(tankId),
      isPlatinum_(isPlatinum) {
    tankName_ = TankManager::Instance().ResolveNameById(tankId);
    tankTier_ = TankManager::Instance().ResolveTierById(tankId);
}

} // namespace zv
