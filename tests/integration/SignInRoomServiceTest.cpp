// A login's authentication values reach the room server with the real-time client made from them.

#include "../platform/RealtimeClientTestSupport.h"
#include "../support/BackendFixture.h"
#include "backend/BackEndManager.h"
#include "engine/SceneObject.h"
#include "netmatch/GameNetwork.h"
#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"
#include "profile/Encryptor.h"
#include "profile/PropertiesManager.h"
#include "profile/UserAccount.h"

namespace zv::test {
namespace {

// Shared by the moderator entry, the stored login and the final log check: the crc1 values can
// agree only while all three use this one password.
constexpr const char* kPassword = "rex-pass-123";

class SignInRoomServiceTest : public RealtimeTest {
protected:
    // The server marks the member whose values are this account's: it saw what the client sent.
    bool StartServer() override {
        // Added before the base class starts the server, so the entry is in the configuration it
        // starts with. The crc1 is the nick encrypted under the password, so the nick alone
        // doesn't match.
        config.moderators.push_back({{{"user1", "Rex"}, {"crc1", Encryptor(kPassword).Encrypt("Rex")}}});
        return RealtimeTest::StartServer();
    }
    BackendFixture backend;
};

TEST_F(SignInRoomServiceTest, RoomServerSeesTheValuesOfTheLogin) {
    backend.UseAsBackend();
    backend.Script("LogIn.php", FixtureReply::Ok("OK"));
    for (const char* endpoint : {"GetGameProperties.php", "GetLastVersion.php", "IsBetterBackup.php"})
        backend.Script(endpoint, FixtureReply::Ok(""));
    backend.Script("UploadUserData.php", FixtureReply::Ok("OK"));
    // LoginWithPassword takes no arguments, so the nick and password have to be stored before it
    // runs.
    platform::Preferences::SetString("pnkn", "Rex");
    DaoManagerEncrypted().WriteString("psw", kPassword);
    PropertiesManager::PlayerName("Rex");
    auto& client = engine().CreateObject(BackEndManager::BackEndManagerObject).AddComponent<BackEndManager>();
    RunFrames(1);
    client.LoginWithPassword();
    ASSERT_TRUE(RunUntil([] { return UserAccount::Instance().loginState == LoginState::Login; }, 10, 0.0f));

    // Built by hand so that ApplyIdentityTo can run after the login has finished and before
    // Connect.
    auto peer = std::make_unique<RealtimePeer>();
    peer->client = std::make_unique<platform::RealtimeClient>();
    peer->client->AddListener(&peer->rec);
    peer->client->SetPlayerName("Rex");
    GameNetwork::ApplyIdentityTo(*peer->client);
    ASSERT_TRUE(peer->client->Connect(platform::RealtimeRegion::Europe, "v1", false));
    // Taken before the move, which leaves peer null; the object itself stays where it is on the
    // heap, now owned by peers.
    RealtimePeer& rex = *peer;
    peers.push_back(std::move(peer));
    ASSERT_TRUE(RunUntil([&] { return rex->State() == platform::RealtimeState::Connected; }));

    // The flag is read through a second client, so it must have come by way of the server.
    auto& other = NewPeer("Cid");
    Create(other, "all_chat_room");
    Join(rex, "all_chat_room");
    ASSERT_NE(other->FindMember(rex->LocalNumber()), nullptr);
    EXPECT_TRUE(other->FindMember(rex->LocalNumber())->isModerator);
    // The encrypted credential must not appear in the log.
    EXPECT_FALSE(log->ContainsSubstring(Encryptor(kPassword).Encrypt("Rex")));
}

} // namespace
} // namespace zv::test
