#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/realtime/RealtimeProtocol.h"
#include "roomserver/RoomServerConfig.h"

namespace zv::roomserver {

// Asks the game's backend whether a client's custom authentication values belong to an account:
// the values are posted as form fields to the check address, and the reply "OK NICK" names the
// account's nick. Transfers run on a worker thread of their own, so the service loop never waits;
// TLS peers are always verified. Neither the values nor the reply body are ever logged.
class AccountCheck {
public:
    struct Result {
        std::uint64_t ticket = 0;
        bool admitted = false;
        std::string nick;
        // Why the account was not admitted, for the log; holds no value the client sent.
        std::string why;
    };

    // onResult runs on the check's own thread whenever results are ready to take.
    AccountCheck(std::string url, int timeoutMs, std::function<void()> onResult = {});
    ~AccountCheck();
    AccountCheck(const AccountCheck&) = delete;
    AccountCheck& operator=(const AccountCheck&) = delete;

    // Starts a check; its result carries the returned ticket.
    std::uint64_t Submit(const platform::wire::AuthValues& values);
    // Checks finished since the last call.
    std::vector<Result> TakeResults();

    // The nick an answer confirms: "OK" and the nick after one blank, byte for byte as the backend
    // stores it, nothing else on the line but its end.
    static bool ParseReply(const std::string& body, std::string& nick, std::string& why);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Whether the values match one of the entries (moderators, service accounts): every pair of an
// entry must be among the values.
bool Matches(const std::vector<ModeratorEntry>& entries, const platform::wire::AuthValues& auth);

// The nick itself, or a packed name whose nick field is the nick, bare or with a clan tag
// ("Rex[AB]"). Other fields may hold anything, so only the one field the game reads counts.
bool NameFits(const RoomServerConfig& config, const std::string& name, const std::string& nick);

} // namespace zv::roomserver
