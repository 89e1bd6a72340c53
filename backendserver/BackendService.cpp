#include "backendserver/BackendService.h"

#include <cstdlib>

#include "backendserver/BackendForms.h"
#include "engine/Log.h"
#include "profile/Encryptor.h"

namespace zv::backendserver {

namespace {
std::string FieldOf(const BackendService::Fields& fields, const std::string& name) {
    for (auto& [n, v] : fields)
        if (n == name) return v;
    return "";
}

// Names from outside reach the log only cut short and printable.
std::string Loggable(const std::string& text) {
    std::string out;
    for (unsigned char c : text.substr(0, 64)) out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    return out;
}

bool ParseCount(const std::string& text, int& out) {
    const std::optional<int> count = WholeCount(text);
    if (count) out = *count;
    return count.has_value();
}

const BackendService::Reply kRefused{403, "REFUSED"};
const BackendService::Reply kBadRequest{400, "ERROR"};
} // namespace

BackendService::Reply BackendService::Answer(const std::string& path, const Fields& fields) {
    bool devel = false;
    const std::string endpoint = EndpointOf(path, devel).value_or("");
    std::lock_guard lock(mutex_);
    std::string outcome;
    Reply reply = endpoint.empty() ? Reply{404, "Not Found"} : Serve(endpoint, fields, outcome);
    if (reply.status == 404) engine::Log::Warning("Backend: no such request: " + Loggable(path));
    else engine::Log::Info("Backend: " + endpoint + " " + outcome);
    return reply;
}

bool BackendService::Verified(const std::string& nick, const std::string& cipher) {
    std::optional<std::string> digest = UsableNick(nick) ? store_.CipherDigest(nick) : std::nullopt;
    return digest && !cipher.empty() && *digest == DigestOf(cipher);
}

BackendService::Reply BackendService::Serve(const std::string& endpoint, const Fields& fields, std::string& outcome) {
    auto field = [&](const char* name) { return FieldOf(fields, name); };
    // Requests that change an account's data: nothing is stored unless the cipher matches.
    auto signedBy = [&](const char* nickField, const char* cipherField, std::string& nick) {
        nick = field(nickField);
        if (Verified(nick, field(cipherField))) return true;
        outcome = "refused for " + Loggable(nick) + ": the account cipher does not match";
        return false;
    };
    std::string nick;

    if (endpoint == "IsExistNick.php") {
        nick = field("nick");
        const bool taken = !UsableNick(nick) || store_.HasAccount(nick);
        outcome = Loggable(nick) + (taken ? " is taken" : " is free");
        return {200, taken ? "TRUE" : "FALSE"};
    }
    if (endpoint == "CreateAccount.php") {
        nick = field("ni");
        const std::string password = field("psw");
        if (!UsableNick(nick) || password.empty()) {
            outcome = "refused: no usable nick or password";
            return {200, "FALSE"};
        }
        // Only the digest of what the sign-in will present is kept: enough to check it, and the
        // store never holds the password or a cipher that could be replayed.
        if (!store_.CreateAccount(nick, DigestOf(Encryptor(password).Encrypt(nick)))) {
            outcome = Loggable(nick) + " exists already";
            return {200, "FALSE"};
        }
        outcome = "created " + Loggable(nick);
        return {200, "TRUE"};
    }
    if (endpoint == "LogIn.php") {
        nick = field("ni");
        if (!UsableNick(nick) || !store_.HasAccount(nick)) {
            outcome = "no account " + Loggable(nick);
            return {200, "NOT NICK"};
        }
        if (!Verified(nick, field("nickcrypt"))) {
            outcome = "wrong password for " + Loggable(nick);
            return {200, "WRONG PASSWORD"};
        }
        outcome = "signed in " + Loggable(nick);
        return {200, "OK"};
    }
    if (endpoint == kCheckEndpoint) {
        nick = field("user1");
        const bool confirmed = Verified(nick, field("crc1"));
        outcome = (confirmed ? "confirmed " : "refused ") + Loggable(nick);
        return {200, CheckReply(confirmed ? std::optional<std::string>(nick) : std::nullopt)};
    }
    if (endpoint == "GetLastVersion.php") {
        outcome = "answered";
        return {200, kLastVersion};
    }
    if (endpoint == "GetGameProperties.php" || endpoint == "BackendMessage.php") {
        outcome = "answered: none";
        return {200, ""};
    }
    if (endpoint == "IsBetterBackup.php") {
        if (!signedBy("ni", "nicr", nick)) return kRefused;
        // The device that uploaded the backup is the one that plays here: its own profile is never
        // older than what it uploaded, so no backup is offered in its place.
        outcome = "no better backup for " + Loggable(nick);
        return {200, ""};
    }
    if (endpoint == "UploadUserData.php") {
        if (!signedBy("nick", "nickcr", nick)) return kRefused;
        int coins = 0;
        if (!ParseCount(field("coins"), coins)) {
            outcome = "refused for " + Loggable(nick) + ": bad coins";
            return kBadRequest;
        }
        if (!store_.SetCoins(nick, coins) || !store_.SetBackup(nick, field("cs"))) return {500, "ERROR"};
        outcome = "stored for " + Loggable(nick);
        return {200, "OK"};
    }
    if (endpoint == "SaveCoins.php") {
        if (!signedBy("nick", "nickcr", nick)) return kRefused;
        int coins = 0;
        if (!ParseCount(field("coins"), coins)) {
            outcome = "refused for " + Loggable(nick) + ": bad coins";
            return kBadRequest;
        }
        if (!store_.SetCoins(nick, coins)) return {500, "ERROR"};
        outcome = std::to_string(coins) + " coins for " + Loggable(nick);
        return {200, "OK"};
    }
    if (endpoint == "UploadGameResults.php") {
        if (!signedBy("nick", "nickcr", nick)) return kRefused;
        BackendStore::Result r;
        r.room = field("rona");
        r.result = field("gr");
        if (!ParseCount(field("co"), r.reward) || !ParseCount(field("tc"), r.totalCoins)) {
            outcome = "refused for " + Loggable(nick) + ": bad coins";
            return kBadRequest;
        }
        if (!store_.AddResult(nick, r)) return {500, "ERROR"};
        outcome = Loggable(r.result) + " for " + Loggable(nick) + ", " + std::to_string(r.totalCoins) + " coins";
        return {200, "OK"};
    }
    if (endpoint == "TankStatistic.php" || endpoint == "UploadUserAchievement.php" || endpoint == "UploadUserMedals.php") {
        if (!signedBy("nick", "nickcr", nick)) return kRefused;
        if (!store_.AddUpload(nick, endpoint)) return {500, "ERROR"};
        outcome = "stored for " + Loggable(nick);
        return {200, "OK"};
    }
    return {404, "Not Found"};
}

} // namespace zv::backendserver
