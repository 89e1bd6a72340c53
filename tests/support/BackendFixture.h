#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace zv::test {

// One request as the fixture server saw it.
struct RecordedRequest {
    std::string method;                                        // "GET" or "POST"
    std::string path;                                          // "/game1.3/devel/LogIn.php"
    std::string endpoint;                                      // "LogIn.php"
    bool devel = false;                                        // under the test-build prefix
    std::string query;                                         // raw text after "?", empty without one
    std::vector<std::pair<std::string, std::string>> fields;   // decoded form fields, in wire order
    std::string body;                                          // raw body as received

    // The value of the first field with that name, or "" (use HasField to tell a missing one).
    std::string Field(const std::string& name) const;
    bool HasField(const std::string& name) const;
    std::vector<std::string> FieldNames() const;
};

// How the fixture answers one request of an endpoint.
struct FixtureReply {
    std::string text;         // exact body
    int status = 200;         // HTTP status
    bool drop = false;        // announce a body, then close the connection without sending it
    int delayMs = 0;          // wait before answering (cut short when the fixture stops)

    static FixtureReply Ok(std::string text) { return FixtureReply{std::move(text)}; }
    static FixtureReply Status(int status, std::string text = "") { return FixtureReply{std::move(text), status}; }
    static FixtureReply Dropped() { return FixtureReply{"", 200, true}; }
    static FixtureReply Delayed(int delayMs, std::string text) { return FixtureReply{std::move(text), 200, false, delayMs}; }
};

// Who answers the requests the fixture serves (ServeChat, ServeWars and the account check): its
// own request handling in this process, over a store in memory, or the built zelvantor-backend,
// which the fixture relays them to. The program is started once for the test program and shared
// by its tests, each finding its store emptied; a test seeds it through the store file.
enum class BackendKind { InProcess, Program };
void PrintTo(BackendKind kind, std::ostream* out);
// Both kinds, for INSTANTIATE_TEST_SUITE_P(Backends, SomeTest, BackendKinds(), BackendKindName): a test
// body written with TEST_P then runs once on each. Tests that script hostile replies, hold requests
// or set the server clock stay TEST_F, on the fixture's own handling.
std::vector<BackendKind> BackendKinds();
std::string BackendKindName(const ::testing::TestParamInfo<BackendKind>& info);
// The base of a test fixture whose tests may run on both kinds.
using OnBothBackends = ::testing::WithParamInterface<BackendKind>;
// The kind the running test was instantiated with; InProcess for a test that is not parameterised
// by one.
BackendKind TestBackendKind();

// The game's HTTP backend as tests see it: a local server on 127.0.0.1 at a free port, under both
// path prefixes ("game1.3/" and "game1.3/devel/"). An endpoint without a script answers 404, as does
// any path outside the prefixes. Every request is recorded.
class BackendFixture {
public:
    explicit BackendFixture(BackendKind kind = BackendKind::InProcess);
    ~BackendFixture();
    BackendFixture(const BackendFixture&) = delete;
    BackendFixture& operator=(const BackendFixture&) = delete;

    int Port() const;
    // "http://127.0.0.1:<port>/": the base address without the path prefix.
    std::string BaseUrl() const;
    // Points the setting "backend-url" of the current engine at this fixture.
    void UseAsBackend() const;

    // The replies an endpoint ("LogIn.php") gives, one per request in order; the last one repeats.
    void Script(const std::string& endpoint, std::vector<FixtureReply> replies);
    void Script(const std::string& endpoint, FixtureReply reply) { Script(endpoint, std::vector<FixtureReply>{std::move(reply)}); }
    // Scripts what the start-up of a new player on an empty data folder asks: the drawn nick is
    // free, the account is made and signs in, no backup is better, the upload is taken, the version
    // is the current one, and there are no game properties and no backend message.
    void ScriptNewPlayerSignIn();

    // An account of the fixture's backend store, signed by that nick under the account cipher of
    // `secret`: the room server's account check, "CheckAuthValues.php", answers "OK NICK" for it
    // (and "REFUSED" otherwise), and every request that speaks for the nick must carry that cipher.
    // A nick the store refuses to hold (a blank at an end, say) is confirmed by the fixture itself,
    // as a backend still holding such an account from before that rule would. A script for the
    // endpoint answers instead.
    void AddCheckAccount(const std::string& nick, const std::string& secret);
    // The full address of that endpoint, for the room server's check-url.
    std::string CheckUrl() const;

    // Makes the fixture the game's whole backend, in memory: every request the local backend
    // serves is answered by its own request handling over a store of the fixture's (chat lines,
    // the inbox, relayed signals, the finder, user lists, bans, accounts, clans; the brigade wars
    // with ServeWars), so the players of one test see each other's posts. A request speaks for its posted "nick" and is held to that account's cipher ("nickcr"); a nick
    // the test did not register signs up with the first cipher it presents.
    // Off until called; a script for an endpoint still answers instead, for hostile replies.
    void ServeChat();
    // Posts the form fields to the endpoint as that player's client would: "nick" first, then
    // "nickcr", the nick under the cipher of its AddCheckAccount secret (for a player the test did
    // not register, the cipher he signed up with, else one under a passphrase of the fixture's). The reply body, "<404>" style for another status,
    // "<no reply>" when the request failed. The request is recorded like any other.
    std::string PostAs(const std::string& nick, const std::string& endpoint,
                       const std::vector<std::pair<std::string, std::string>>& fields) const;
    // A moderator of the backend's list, known as the room server knows him: by the nick and the
    // nick under the cipher of his password. Only moderators may ban.
    void AddModerator(const std::string& nick, const std::string& password);
    // A clan of the fixture's backend store: members in order, each with a role id (1 to 4).
    void SeedClan(const std::string& name, const std::string& tag,
                  const std::vector<std::pair<std::string, int>>& members);
    // The coins the backend keeps for an account, which pays for a clan; for a player who signs up
    // on first use they are his from then.
    void SeedCoins(const std::string& nick, int coins);

    // ServeChat and the brigade wars too, which ServeChat alone leaves unanswered: the server clock
    // (GetServerTime.php) and the war requests, on a clock that stands where the test sets it (at
    // start the machine's UTC time).
    void ServeWars();
    // "yyyy-MM-dd HH:mm:ss"; false when it does not read, and with the real program, which keeps the
    // machine's clock.
    bool SetServerClock(const std::string& stamp);
    bool SeedWar(const std::string& challengerTag, const std::string& invitedTag, const std::string& start,
                 const std::string& room, const std::string& era, int map, const std::string& result = "NotStarted");
    // A clan not ready cannot be challenged.
    void SetReadyForWar(const std::string& tag, bool ready);
    // The wars as records, earliest start first.
    std::vector<std::string> WarRecords() const;
    // The reported results as "nick/clanTag/room/result/kill/damage/teamid", oldest first.
    std::vector<std::string> WarResults() const;

    // Whether the backend's log shows the text since the fixture began: the lines of its own
    // handling go to this process's log, the program's to its output, which it writes out every
    // 20 ms, so this waits up to a second for them.
    bool BackendLogged(const std::string& text) const;

    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> Requests(const std::string& endpoint) const;
    int Count(const std::string& endpoint) const;
    void ClearRequests();
    // Requests to the endpoint are recorded at once but answered only after Release (or when the
    // fixture stops), so a test can act while they are certainly in flight.
    void Hold(const std::string& endpoint);
    void Release(const std::string& endpoint);

    // Form decoding as a web server does it: "&" between fields, "=" after the name, "+" is a blank,
    // %XX a byte.
    static std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body);
    // Reads an account-cipher field (Base64) back with the game's cipher under that passphrase;
    // "" when it does not decipher.
    static std::string Decipher(const std::string& passphrase, const std::string& cipherText);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zv::test
