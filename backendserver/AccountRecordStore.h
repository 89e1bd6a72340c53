#pragma once

#include <optional>
#include <string>

#include "backendserver/BackendStore.h"

namespace zv::backendserver {

// What the backend keeps of an account beside its coins and backup: the latest record of each kind
// the game uploads (options, controller mapping, help hints, gold, each vehicle's upgrades ...),
// every coin change the game reports with its reason, every purchase, and the social sign-ins
// linked to accounts. Enciphered values are kept as they came: the backend holds no key to them.
class AccountRecordStore {
public:
    // An account keeps at most this many records, so that a client inventing kinds (a vehicle id
    // under a cipher is one) cannot grow the store without end.
    static constexpr int kMaxRecordsPerAccount = 256;

    explicit AccountRecordStore(BackendStore& store);

    // The account holds a record of that kind already, or fewer than kMaxRecordsPerAccount.
    bool HasRoomFor(const std::string& nick, const std::string& kind);
    // Replaces the account's record of that kind.
    bool SetRecord(const std::string& nick, const std::string& kind, const std::string& value);
    std::optional<std::string> Record(const std::string& nick, const std::string& kind);

    bool AddCoinChange(const std::string& nick, const std::string& reason, int amount);
    int CoinChangeCount(const std::string& nick);

    // `item` is the booster id, or a vehicle id as the game enciphered it; `price` 0 when unknown.
    bool AddPurchase(const std::string& nick, const std::string& kind, const std::string& item, int price);
    int PurchaseCount(const std::string& nick, const std::string& kind);

    std::optional<std::string> SocialLinkOwner(const std::string& socialId);
    bool LinkSocial(const std::string& socialId, const std::string& nick);

private:
    BackendStore& store_;
};

} // namespace zv::backendserver
