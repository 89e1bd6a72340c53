#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backendserver/AccountRecordStore.h"
#include "backendserver/BackendStore.h"
#include "backendserver/ChatStore.h"
#include "backendserver/ClanStore.h"
#include "roomserver/RoomServerConfig.h"

namespace zv::backendserver {

// The requests of the game's road that the local backend serves, answered from its store in the
// reply forms the game reads. Requests that speak for an account carry the nick under the account
// cipher, and nothing is stored for one whose cipher does not match. Thread-safe: requests on
// different threads wait on nothing but the store's own write lock.
class BackendService {
public:
    struct Reply {
        int status = 200;
        std::string text;
    };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // Seconds since 1970 on the server clock (UTC), which schedules the brigade wars.
    using Clock = std::function<std::int64_t()>;
    static std::int64_t MachineClock();

    // The moderators are those of the room server's list, known by their authentication values
    // ("user1" the nick, "crc1" the nick under the moderator's cipher); only they may ban.
    explicit BackendService(BackendStore& store, std::vector<roomserver::ModeratorEntry> moderators = {},
                            Clock clock = MachineClock)
        : store_(store),
          moderators_(std::move(moderators)),
          accountRecords_(store),
          chat_(store),
          clans_(store),
          clock_(std::move(clock)) {}

    // The path as requested ("/game1.3/LogIn.php", or under "/game1.3/devel/"), the decoded form
    // fields. Logs one line per request, holding no password, cipher or authentication value.
    Reply Answer(const std::string& path, const Fields& fields);

    // The reply the game expects of the version query: the current version and its build date.
    static constexpr const char* kLastVersion = "233*#%#*2018090301";

    ClanStore& Clans() { return clans_; }

private:
    Reply Serve(const std::string& endpoint, const Fields& fields, std::string& outcome);
    // The account's records, purchases, coin changes, social links and diagnostics
    // (AccountEndpoints.cpp); nothing for another endpoint.
    std::optional<Reply> ServeAccount(const std::string& endpoint, const Fields& fields, std::string& outcome);
    // Clans, brigade wars and leaderboards (ClanEndpoints.cpp); nothing for another endpoint.
    std::optional<Reply> ServeClans(const std::string& endpoint, const Fields& fields, std::string& outcome);
    // The account's nick as stored, when its cipher matches the posted one.
    std::optional<std::string> Verified(const std::string& nick, const std::string& cipher);
    // Whether the request speaks for the account named in `nickField` by its cipher in
    // `cipherField`; sets `nick` to the posted nick, and the refusal's outcome when it does not.
    bool SignedBy(const Fields& fields, const char* nickField, const char* cipherField, std::string& nick, std::string& outcome);
    // A read-modify-write request as one transaction: `body` returns true to commit, or sets its
    // refusal and returns false; a failed store gives "ERROR".
    Reply InOneTransaction(std::string& outcome, const std::function<bool(Reply&)>& body);

    // Whether the nick and its cipher are a listed moderator's.
    bool IsModerator(const std::string& nick, const std::string& cipher) const;

    // Chat, the inbox, user lists, relayed rosters and moderation (ChatEndpoints.cpp); nothing when
    // the endpoint is not one of them.
    std::optional<Reply> ServeChat(const std::string& endpoint, const Fields& fields, std::string& outcome);

    BackendStore& store_;
    std::vector<roomserver::ModeratorEntry> moderators_;
    AccountRecordStore accountRecords_;
    ChatStore chat_;
    ClanStore clans_;
    Clock clock_;
};

} // namespace zv::backendserver
