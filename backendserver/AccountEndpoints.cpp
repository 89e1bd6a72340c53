// The account's own requests besides sign-in and backup: options, controller mapping, upgrades,
// help hints, purchases, coin changes, social links, account changes, and the game's diagnostics.

#include <cctype>
#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

#include "backendserver/BackendForms.h"
#include "backendserver/BackendService.h"
#include "backendserver/ServiceReplies.h"
#include "garage/BoosteruUI.h"
#include "vehicles/TankManager.h"

namespace zv::backendserver {

namespace {
// The form of a field a record keeps; a value not of its form refuses the whole request.
enum class Form {
    Cipher,   // Base64 text as the account cipher gives it, the backend cannot read it
    Count,    // WholeCount
    Number,   // a 32-bit signed decimal
    Flag,     // "True" or "False"
    AimMode,  // 0 off, 1 semi, 2 full
    Label,    // a short printable text (a room name)
};

struct Field {
    const char* name;
    Form form;
};

// A request whose fields the account keeps as its latest record of that kind. With a `keyField`,
// one record per value of that field (per vehicle).
struct RecordRequest {
    const char* endpoint;
    const char* nickField;
    const char* cipherField;
    std::vector<Field> fields;
    const char* keyField = nullptr;
};

constexpr std::size_t kMaxCipherBytes = 256;
constexpr std::size_t kMaxLabelBytes = 64;

const std::vector<RecordRequest>& RecordRequests() {
    static const std::vector<RecordRequest> requests = {
        {"UploadSetup.php", "nick", "nickcr",
         {{"mail", Form::Cipher}, {"iva", Form::Cipher}, {"jb", Form::Cipher}, {"fb", Form::Cipher},
          {"mus", Form::Cipher}, {"vm", Form::Cipher}, {"vme", Form::Cipher}, {"gq", Form::Cipher},
          {"as", Form::Cipher}, {"did", Form::Cipher}, {"autoaim", Form::Flag}, {"semiaim", Form::AimMode}}},
        {"UploadSetupBlaster.php", "nick", "nickcr",
         {{"blaster1", Form::Cipher}, {"blaster2", Form::Cipher}, {"blaster3", Form::Cipher}, {"blaster4", Form::Cipher},
          {"blaster5", Form::Cipher}, {"blaster6", Form::Cipher}, {"blaster7", Form::Cipher}, {"blaster9", Form::Cipher}}},
        {"TankUpgrades.php", "nick", "nickcr",
         {{"coin", Form::Cipher}, {"mail", Form::Cipher}, {"fp", Form::Cipher}, {"pr", Form::Cipher},
          {"cs", Form::Cipher}, {"mo", Form::Cipher}, {"vr", Form::Cipher}, {"tid", Form::Cipher}},
         "tid"},
        {"SaveTapPointer.php", "nick", "nickcr", {{"heha", Form::Count}}},
        {"SaveGold.php", "nick", "nickcr", {{"gold", Form::Count}}},
        {"SavePlatinumBattles.php", "nick", "nickcr", {{"battles", Form::Count}}},
        {"ChangeEmail.php", "nick", "nickcr", {{"nmail", Form::Cipher}}},
        {"ClickAds.php", "nick", "nickcr", {{"rona", Form::Label}}},
        {"PostFacebook.php", "nick", "nickcr", {}},
    };
    return requests;
}

bool IsBase64(const std::string& text) {
    for (unsigned char c : text)
        if (!(std::isalnum(c) || c == '+' || c == '/' || c == '=')) return false;
    return true;
}

bool IsLabel(const std::string& text) {
    if (text.size() > kMaxLabelBytes) return false;
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

bool HasForm(const std::string& value, Form form) {
    switch (form) {
    case Form::Cipher: return value.size() <= kMaxCipherBytes && IsBase64(value);
    case Form::Count: return WholeCount(value).has_value();
    case Form::Number:
        return WholeNumber(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()).has_value();
    case Form::Flag: return value == "True" || value == "False";
    case Form::AimMode: return WholeNumber(value, 0, 2).has_value();
    case Form::Label: return IsLabel(value);
    }
    return false;
}

// The booster's price on that vehicle as the garage asks it, nothing for an id outside the
// catalogue or an unknown vehicle. The vehicle catalogue is built on its first use, which request
// threads must not race for.
std::optional<int> BoosterPrice(std::int64_t boosterId, std::int64_t tankId) {
    static std::mutex catalogueMutex;
    std::lock_guard lock(catalogueMutex);
    const int tank = static_cast<int>(tankId);
    if (TankManager::Instance().ResolveTierById(tank) < 1) return std::nullopt;
    const int price = BoosteruUI::PriceOf(static_cast<BoosterId>(boosterId), tank);
    if (price < 1) return std::nullopt;
    return price;
}
} // namespace

std::optional<BackendService::Reply> BackendService::ServeAccount(const std::string& endpoint, const Fields& fields,
                                                                  std::string& outcome) {
    auto field = [&](const char* name) { return FieldOf(fields, name); };
    std::string nick;
    auto signedBy = [&](const char* nickField, const char* cipherField) {
        return SignedBy(fields, nickField, cipherField, nick, outcome);
    };
    auto refusedField = [&](Reply& reply, const char* name) {
        outcome = "refused for " + Loggable(nick) + ": bad " + name;
        return Refuse(reply, kBadRequest);
    };

    for (const RecordRequest& request : RecordRequests()) {
        if (endpoint != request.endpoint) continue;
        return InOneTransaction(outcome, [&](Reply& reply) {
            if (!signedBy(request.nickField, request.cipherField)) return Refuse(reply, kRefused);
            std::string record;
            for (const Field& f : request.fields) {
                const std::string value = field(f.name);
                if (!HasForm(value, f.form)) return refusedField(reply, f.name);
                record += std::string(f.name) + "=" + value + "\n";
            }
            const std::string kind = request.keyField ? endpoint + " " + field(request.keyField) : endpoint;
            if (!accountRecords_.HasRoomFor(nick, kind)) {
                outcome = "refused for " + Loggable(nick) + ": no room for another record";
                return Refuse(reply, {409, "FULL"});
            }
            if (!accountRecords_.SetRecord(nick, kind, record)) return false;
            outcome = "stored for " + Loggable(nick);
            return true;
        });
    }

    // Diagnostics: answered and left at the log line, which names no text they carry.
    if (endpoint == "Analytics.php" || endpoint == "LogDebugNet.php") {
        outcome = "noted";
        return Reply{200, "OK"};
    }
    if (endpoint == "BackEndLog.php") {
        if (!signedBy("nick", "nickcr")) return kRefused;
        outcome = "noted for " + Loggable(nick) + ", " + std::to_string(field("msg").size()) + " bytes";
        return Reply{200, "OK"};
    }
    if (endpoint == "LastVersion.php") {
        outcome = "answered";
        return Reply{200, kLastVersion};
    }
    // The local backend sends no mail, so it says that nothing was sent.
    if (endpoint == "SendUserInfo.php" || endpoint == "ForgotPassword.php") {
        outcome = "not sent for " + Loggable(field(endpoint == "SendUserInfo.php" ? "nick" : "ni")) + ": this backend sends no mail";
        return Reply{200, "NOT SENT"};
    }
    // The new password and the new nick come under the account cipher, whose key is the password:
    // the backend keeps only a digest and can read neither, so taking the change would lock the
    // player out at the next sign-in. The game keeps its old credentials on a refusal.
    if (endpoint == "ChangePassword.php" || endpoint == "ChangeNick.php") {
        if (!signedBy("nick", "nickcrypt")) return kRefused;
        outcome = "not changed for " + Loggable(nick) + ": the new value is enciphered under a key this backend does not keep";
        return Reply{409, "NOT CHANGED"};
    }
    if (endpoint == "ChangeAccountPrice.php") {
        // Recorded only: the balance itself reaches the backend with the coin and account uploads,
        // and applying the change as well would count it twice.
        return InOneTransaction(outcome, [&](Reply& reply) {
            if (!signedBy("nick", "nickcr")) return Refuse(reply, kRefused);
            const std::string reason = field("type");
            if (reason.empty() || !IsLabel(reason)) return refusedField(reply, "type");
            const auto amount = WholeNumber(field("price"), std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max());
            if (!amount) return refusedField(reply, "price");
            if (!accountRecords_.AddCoinChange(nick, reason, static_cast<int>(*amount))) return false;
            outcome = std::to_string(*amount) + " coins for " + Loggable(nick) + ": " + Loggable(reason);
            return true;
        });
    }
    if (endpoint == "MigrateToGoogle.php") {
        return InOneTransaction(outcome, [&](Reply& reply) {
            if (!signedBy("nick", "nickcrypt")) return Refuse(reply, kRefused);
            const std::string socialId = field("goog");
            if (socialId.empty() || !IsLabel(socialId)) return refusedField(reply, "goog");
            if (!WholeCount(field("acty"))) return refusedField(reply, "acty");
            // Any answer but "OK" makes the game wipe its profile and sign in by the social account
            // alone, which this backend does not serve: a link held by another account is an error.
            const std::optional<std::string> owner = accountRecords_.SocialLinkOwner(socialId);
            if (owner && *owner != nick) {
                outcome = "refused for " + Loggable(nick) + ": the social account is linked to another account";
                return Refuse(reply, {409, "LINKED ELSEWHERE"});
            }
            if (!owner && !accountRecords_.LinkSocial(socialId, nick)) return false;
            outcome = "linked for " + Loggable(nick);
            return true;
        });
    }
    if (endpoint == "PurchaseBooster.php") {
        return InOneTransaction(outcome, [&](Reply& reply) {
            if (!signedBy("nick", "nickcr")) return Refuse(reply, kRefused);
            const auto boosterId = WholeNumber(field("booster"), 1, BoosteruUI::MaxBoosterId);
            if (!boosterId) return refusedField(reply, "booster");
            const auto tankId = WholeNumber(field("tank"), 1, std::numeric_limits<std::int32_t>::max());
            const std::optional<int> price = tankId ? BoosterPrice(*boosterId, *tankId) : std::nullopt;
            if (!price) return refusedField(reply, "tank");
            const int coins = store_.Coins(nick).value_or(0);
            if (coins < *price) {
                outcome = "refused for " + Loggable(nick) + ": " + std::to_string(coins) + " coins do not cover " +
                          std::to_string(*price);
                return Refuse(reply, {409, "NOT ENOUGH COINS"});
            }
            if (!store_.SetCoins(nick, coins - *price) ||
                !accountRecords_.AddPurchase(nick, "booster", std::to_string(*boosterId), *price))
                return false;
            outcome = "booster " + std::to_string(*boosterId) + " for " + Loggable(nick) + ", " +
                      std::to_string(coins - *price) + " coins left";
            return true;
        });
    }
    if (endpoint == "PurchaseTank.php") {
        // The vehicle and the balance come enciphered: the purchase is kept as sent, and the
        // balance follows with the next account upload.
        return InOneTransaction(outcome, [&](Reply& reply) {
            if (!signedBy("nick", "nickcr")) return Refuse(reply, kRefused);
            const std::string tank = field("tank");
            if (tank.empty() || !HasForm(tank, Form::Cipher)) return refusedField(reply, "tank");
            if (!HasForm(field("coin"), Form::Cipher)) return refusedField(reply, "coin");
            if (!accountRecords_.AddPurchase(nick, "vehicle", tank, 0)) return false;
            outcome = "vehicle for " + Loggable(nick);
            return true;
        });
    }
    return std::nullopt;
}

} // namespace zv::backendserver
