/*
 * Sends purchase and balance reports to the backend, one PHP endpoint per kind of change. The
 * public methods return nothing: each hands a routine to StartRoutine, so the outcome shows up
 * only in the log, in transmissionError or in achievement progress. The two purchase routines send
 * their request and wait for it themselves, while the three save routines fill in the fields and
 * leave the sending to Exchange with a success and a failure callback. Only a failed tank purchase
 * marks an error flag here.
 */
#include "backend/BackEndManager.h"

#include <string>

#include "backend/BackEndManagerInternal.h"
#include "menu/AchievementController.h"
#include "profile/PropertiesManager.h"

// The server's copy of coins, vehicles and boosters follows the local profile through these
// reports. The profile has changed before each starts, so a lost report only leaves the server
// behind until the next whole-account upload.

namespace zv {

using namespace backend_detail;

void BackEndManager::PurchaseTank(int tankId) { StartRoutine(PostPurchaseTank(tankId)); }

engine::Routine BackEndManager::PostPurchaseTank(int tankId) {
    Encryptor cipher = AccountCryptor();
    const std::string nick = StoredNick();
    PostParams p;
    p.Add("nick", nick);
    // The balance is read from the profile while the request is built, not passed in, so the
    // profile must already hold the amount left after the purchase.
    p.Add("coin", cipher.Encrypt(std::to_string(PropertiesManager::Coins())));
    p.Add("tank", cipher.Encrypt(std::to_string(tankId)));
    p.Add("mail", cipher.Encrypt(StoredMail()));
    p.Add("ver", kVersion);
    p.Add("nickcr", cipher.Encrypt(nick));
    p.Add("acty", "0");
    auto request = Send(BuildBackendUrl("PurchaseTank.php"), p);
    co_await engine::Wait(request);
    // The flag is OR-ed in so that other pending error bits survive, and it is set even when the
    // error text is empty and nothing is logged. Achievement progress is checked only on success,
    // and only if a controller exists and its current achievement counts tanks.
    if (request->HasError()) {
        // The retry uploads the whole account, owned vehicles included, instead of this request.
        transmissionError |= purchaseTankError;
        if (!request->Error().empty()) LogError("PurchaseTank.php error:" + request->Error());
    } else if (AchievementController* achievements = AchievementController::Instance();
               achievements && achievements->actual_achievement_type == AchievementType::TankCount) {
        achievements->DoAchievementStep(achievements->CheckAchievement());
    }
    Log("Purchase tank " + request->Text());
}

void BackEndManager::PurchaseBooster(int boosterId, int tankId) {
    StartRoutine(PostPurchaseBooster(boosterId, tankId));
}

// Unlike a tank purchase, a failure here sets no flag, so this routine requests no retry. The
// result line is logged either way.
engine::Routine BackEndManager::PostPurchaseBooster(int boosterId, int tankId) {
    PostParams p = NickFields();
    p.Add("ver", kVersion);
    p.Add("booster", std::to_string(boosterId));
    p.Add("tank", std::to_string(tankId));
    auto request = Send(BuildBackendUrl("PurchaseBooster.php"), p);
    co_await engine::Wait(request);
    if (request->HasError() && !request->Error().empty()) LogError("PurchaseBooster.php error:" + request->Error());
    Log("PurchaseBooster.php result:" + request->Text());
}

void BackEndManager::SaveCoins(int coins) { StartRoutine(PostSendCoins(coins)); }

// Not a coroutine itself: it returns the routine made by Exchange. The callbacks capture this, so
// the manager must outlive the request. The amount goes out as decimal text, 4000 as "4000".
engine::Routine BackEndManager::PostSendCoins(int coins) {
    PostParams p = NickFields();
    p.Add("coins", std::to_string(coins));
    p.Add("ver", kVersion);
    return Exchange(
        "SaveCoins.php", p, [this](const std::string&, const std::string& raw) { Log("Coins saved" + raw); },
        [this](const std::string& error) { LogError("COINS NOT SAVED: " + error); });
}

void BackEndManager::SaveGold(int gold) { StartRoutine(PostSendGold(gold)); }

engine::Routine BackEndManager::PostSendGold(int gold) {
    PostParams p = NickFields();
    p.Add("gold", std::to_string(gold));
    p.Add("ver", kVersion);
    return Exchange(
        "SaveGold.php", p, [this](const std::string&, const std::string& raw) { Log("Gold saved" + raw); },
        [this](const std::string& error) { LogError("GOLD NOT SAVED: " + error); });
}

void BackEndManager::SavePlatinumBattles(const std::string& platinum_battles) {
    StartRoutine(PostSendPlatinumBattles(platinum_battles));
}

// The battles text is forwarded unchanged, with no check for an empty string.
engine::Routine BackEndManager::PostSendPlatinumBattles(std::string platinum_battles) {
    PostParams p = NickFields();
    p.Add("battles", platinum_battles);
    p.Add("ver", kVersion);
    return Exchange(
        "SavePlatinumBattles.php", p, [this](const std::string&, const std::string&) { Log("Platinum battles saved"); },
        [this](const std::string& error) { LogError("PLATINUM BATTLES NOT SAVED: " + error); });
}

} // namespace zv
