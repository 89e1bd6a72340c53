/*
 * Clears one vehicle's slots and stored record, and ties first-generation purchases to the
 * account's coins and backup.
 */
#include "garage/BoosterManager.h"

#include "backend/BackEndManager.h"
#include "profile/UserManager.h"
#include "profile/UserSettings.h"

namespace zv {

// A later daoWrite on this object would bring the record back, with the owned list still in
// memory.
void BoosterManager::DeleteAllBoosters() {
    slot1boosterId = slot2boosterId = slot3boosterId = slot4boosterId = BoosterId::Empty;
    UserSettings::Instance().daoManager.DeleteKey(DaoKey(tankId));
}

void BoosterManager::TakeCoins(int price) { UserManager::SubCoins(price); }

void BoosterManager::OnPurchased(const Booster&) {
    if (!BackEndManager::IsReady()) return;
    if (BackEndManager* backend = BackEndManager::Instance()) backend->BackupAccountDelayed();
}

} // namespace zv
