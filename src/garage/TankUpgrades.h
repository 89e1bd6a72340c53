#pragma once

#include <string>
#include <vector>

namespace zv {

// The upgrade record and purchase flag of one vehicle type.
class TankUpgrades {
public:
    explicit TankUpgrades(int tankId);
    static std::string DaoTankPurchasedKey(int tankId);
    static std::vector<std::string> DaoUpgradesKeyList(int tankId);
    bool IsTankPurchased() const;
    void PurchaseTank();
    // Marks the type as bought and does nothing else: no backend report, no refresh.
    void PurchaseTestTank();

    int tankId;
};

} // namespace zv
