#include "garage/TankUpgrades.h"

#include "profile/DaoManagerEncrypted.h"

namespace zv {

TankUpgrades::TankUpgrades(int id) : tankId(id) {}

std::string TankUpgrades::DaoTankPurchasedKey(int id) { return std::to_string(id) + "uiP"; }

std::vector<std::string> TankUpgrades::DaoUpgradesKeyList(int id) {
    std::vector<std::string> keys;
    for (int i = 0; i < 5; ++i) keys.push_back(std::to_string(id) + "u" + std::to_string(i));
    return keys;
}

bool TankUpgrades::IsTankPurchased() const { return DaoManagerEncrypted().ReadBool(DaoTankPurchasedKey(tankId), false); }

void TankUpgrades::PurchaseTank() { DaoManagerEncrypted().WriteBool(DaoTankPurchasedKey(tankId), true); }

void TankUpgrades::PurchaseTestTank() { DaoManagerEncrypted().WriteBool(DaoTankPurchasedKey(tankId), true); }

} // namespace zv
