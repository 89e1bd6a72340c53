/*
 * Turns a posted request into the status and text the game reads. `Answer` reduces the path to an
 * endpoint name and hands it to `Serve`, which tries the chat requests first, then those written
 * out here, then the account and clan ones. The handlers fill `outcome` by reference, and `Answer`
 * logs it. The uploads and coin saves here check their cipher and write through
 * `InOneTransaction`, so a refusal or a failed write leaves the account as it was.
 */
#include "backendserver/BackendService.h"

#include <chrono>
#include <cstdlib>

#include "backendserver/BackendForms.h"
#include "backendserver/ServiceReplies.h"
#include "engine/Log.h"
#include "profile/Encryptor.h"

namespace zv::backendserver {

namespace {
// `out` is written only when the text is a count, so on false it still holds the caller's starting
// value and must not be stored.
bool ParseCount(const std::string& text, int& out) {
    const std::optional<int> count = WholeCount(text);
    if (count) out = *count;
    return count.has_value();
}

// Hashes the posted cipher with the same `DigestOf` that account creation uses and compares the
// hex texts, so changing the digest's form would lock out the accounts already stored. An empty
// cipher is turned down before hashing.
bool CipherMatches(const BackendStore::Account& account, const std::string& cipher) {
    return !cipher.empty() && account.cipherDigest == DigestOf(cipher);
}

} // namespace

std::int64_t BackendService::MachineClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

BackendService::Reply BackendService::Answer(const std::string& path, const Fields& fields) {
    bool devel = false;
    const std::string endpoint = EndpointOf(path, devel).value_or("");
    std::string outcome;
    Reply reply = endpoint.empty() ? Reply{404, "Not Found"} : Serve(endpoint, fields, outcome);
    if (reply.status == 404) engine::Log::Warning("Backend: no such request: " + Loggable(path));
    else engine::Log::Info("Backend: " + endpoint + " " + outcome);
    return reply;
}

// A bad nick, an unknown nick and a wrong cipher all give nothing, so callers cannot tell them
// apart. A bad nick is dropped before the store is asked.
std::optional<std::string> BackendService::Verified(const std::string& nick, const std::string& cipher) {
    std::optional<BackendStore::Account> account = UsableNick(nick) ? store_.FindAccount(nick) : std::nullopt;
    if (!account || !CipherMatches(*account, cipher)) return std::nullopt;
    return account->nick;
}

bool BackendService::SignedBy(const Fields& fields, const char* nickField, const char* cipherField, std::string& nick,
                              std::string& outcome) {
    // Set before the check, because the refusal text and the callers' log texts name the posted
    // nick.
    nick = FieldOf(fields, nickField);
    if (Verified(nick, FieldOf(fields, cipherField))) return true;
    outcome = "refused for " + Loggable(nick) + ": the account cipher does not match";
    return false;
}

BackendService::Reply BackendService::InOneTransaction(std::string& outcome, const std::function<bool(Reply&)>& body) {
    Reply reply{200, "OK"};
    // A committed body returns its reply, and so does one that set a refusal with another status.
    // What remains is a reply still at 200 without a commit: the body gave up on a store call, or
    // the transaction could not begin or commit. The game must not read that as "OK", so it
    // becomes a 500.
    if (store_.Write([&] { return body(reply); }) || reply.status != 200) return reply;
    if (outcome.empty()) outcome = "not stored: the store failed";
    return {500, "ERROR"};
}

BackendService::Reply BackendService::Serve(const std::string& endpoint, const Fields& fields, std::string& outcome) {
    auto field = [&](const char* name) { return FieldOf(fields, name); };
    // Requests that change an account's data: nothing is stored unless the cipher matches.
    auto signedBy = [&](const char* nickField, const char* cipherField, std::string& nick) {
        return SignedBy(fields, nickField, cipherField, nick, outcome);
    };
    std::string nick;
    // Nothing means the name is not a chat one. A refused chat request does come back as a reply,
    // so it does not fall through to the handlers below.
    if (std::optional<Reply> reply = ServeChat(endpoint, fields, outcome)) return *reply;

    if (endpoint == "IsExistNick.php") {
        nick = field("nick");
        // A nick that `CreateAccount.php` would refuse is called taken, so the game is not told it
        // is free.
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
        // store never holds the password or a cipher that could be replayed. A taken nick is told
        // so before that cipher is worked out; the insert still refuses one taken meanwhile.
        if (store_.HasAccount(nick) || !store_.CreateAccount(nick, DigestOf(Encryptor(password).Encrypt(nick)))) {
            outcome = Loggable(nick) + " exists already";
            return {200, "FALSE"};
        }
        outcome = "created " + Loggable(nick);
        return {200, "TRUE"};
    }
    if (endpoint == "LogIn.php") {
        nick = field("ni");
        // Looks the account up itself instead of through `Verified`, because the game gets
        // different answers for an unknown nick and a wrong password.
        const std::optional<BackendStore::Account> account = UsableNick(nick) ? store_.FindAccount(nick) : std::nullopt;
        if (!account) {
            outcome = "no account " + Loggable(nick);
            return {200, "NOT NICK"};
        }
        if (!CipherMatches(*account, field("nickcrypt"))) {
            outcome = "wrong password for " + Loggable(nick);
            return {200, "WRONG PASSWORD"};
        }
        outcome = "signed in " + Loggable(nick);
        return {200, "OK"};
    }
    if (endpoint == kCheckEndpoint) {
        nick = field("user1");
        const std::optional<std::string> stored = Verified(nick, field("crc1"));
        outcome = (stored ? "confirmed " : "refused ") + Loggable(nick);
        return {200, CheckReply(stored)};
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
    if (endpoint == "UploadUserData.php" || endpoint == "BackupAccount.php") {
        return InOneTransaction(outcome, [&](Reply& reply) {
            // Checked inside the transaction, so the digest read here and the rows written below
            // belong to one state of the account.
            if (!signedBy("nick", "nickcr", nick)) return Refuse(reply, kRefused);
            int coins = 0;
            if (!ParseCount(field("coins"), coins)) {
                outcome = "refused for " + Loggable(nick) + ": bad coins";
                return Refuse(reply, kBadRequest);
            }
            // If the backup fails after the coins were set, the false rolls the coins back too.
            if (!store_.SetCoins(nick, coins) || !store_.SetBackup(nick, field("cs"))) return false;
            outcome = "stored for " + Loggable(nick);
            return true;
        });
    }
    if (endpoint == "SaveCoins.php") {
        int coins = 0;
        return InOneTransaction(outcome, [&](Reply& reply) {
            if (!signedBy("nick", "nickcr", nick)) return Refuse(reply, kRefused);
            if (!ParseCount(field("coins"), coins)) {
                outcome = "refused for " + Loggable(nick) + ": bad coins";
                return Refuse(reply, kBadRequest);
            }
            if (!store_.SetCoins(nick, coins)) return false;
            outcome = std::to_string(coins) + " coins for " + Loggable(nick);
            return true;
        });
    }
    if (endpoint == "UploadGameResults.php") {
        return InOneTransaction(outcome, [&](Reply& reply) {
            if (!signedBy("nick", "nickcr", nick)) return Refuse(reply, kRefused);
            BackendStore::Result r;
            r.room = field("rona");
            r.result = field("gr");
            if (!ParseCount(field("co"), r.reward) || !ParseCount(field("tc"), r.totalCoins)) {
                outcome = "refused for " + Loggable(nick) + ": bad coins";
                return Refuse(reply, kBadRequest);
            }
            // The reported total replaces the balance and the reward is not added to it: with `co`
            // 50 and `tc` 1250 the row holds both numbers, and the account ends at 1250 whatever
            // it held before.
            if (!store_.AddResult(nick, r)) return false;
            outcome = Loggable(r.result) + " for " + Loggable(nick) + ", " + std::to_string(r.totalCoins) + " coins";
            return true;
        });
    }
    if (endpoint == "TankStatistic.php" || endpoint == "UploadUserAchievement.php" || endpoint == "UploadUserMedals.php") {
        return InOneTransaction(outcome, [&](Reply& reply) {
            if (!signedBy("nick", "nickcr", nick)) return Refuse(reply, kRefused);
            // Keeps only that the upload happened, as a row of nick and endpoint name.
            if (!store_.AddUpload(nick, endpoint)) return false;
            outcome = "stored for " + Loggable(nick);
            return true;
        });
    }
    if (std::optional<Reply> reply = ServeAccount(endpoint, fields, outcome)) return *reply;
    if (std::optional<Reply> reply = ServeClans(endpoint, fields, outcome)) return *reply;
    // Reached when no group knows the name; `Answer` goes by the 404 to log the path.
    return {404, "Not Found"};
}

} // namespace zv::backendserver
