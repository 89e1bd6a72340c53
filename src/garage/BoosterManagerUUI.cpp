/*
 * Links the live booster slots to the profile's coins, the backend and the debug log, through
 * hooks that the shared slot logic calls while it buys and saves.
 */
#include "garage/BoosterManagerUUI.h"

#include "backend/BackEndManager.h"
#include "core/HVDebug.h"
#include "profile/PropertiesManager.h"

namespace zv {

void BoosterManagerUUI::TakeCoins(int price) { PropertiesManager::Coins(PropertiesManager::Coins() - price); }

void BoosterManagerUUI::OnPurchased(const BoosteruUI& booster) {
    if (BackEndManager* backend = BackEndManager::Instance()) {
        backend->BackupAccountDelayed();
        backend->PurchaseBooster(static_cast<int>(booster.Id()), tankId);
    }
}

// The record is rewritten, not deleted, so the auto-refill flags survive in the store.
void BoosterManagerUUI::ResetBoostersToDefault() {
    slot1boosterId = slot2boosterId = slot3boosterId = slot4boosterId = BoosterId::Empty;
    purchasedList.clear();
    daoWrite();
}

void BoosterManagerUUI::OnRecordWritten(const std::string& key, const std::string& record) const {
    HVDebug::Log("write booster>" + key + " " + record);
}

} // namespace zv
