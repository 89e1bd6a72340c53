#include <gtest/gtest.h>

#include "ChatRoomFixture.h"
#include "profile/Encryptor.h"

namespace zv::test {
namespace {

// The values the game's sign-in fills: the nick, and the nick under the account's cipher.
platform::RealtimeAuthValues SignedIn(const std::string& nick, const std::string& secret) {
    return {{"ver1", "233"}, {"user1", nick}, {"crc1", Encryptor(secret).Encrypt(nick)}};
}

// A room server that admits only accounts the backend confirms, and binds each to its nick.
class ChatIdentityTest : public ChatRoomTest {
protected:
    roomserver::RoomServerConfig ServerConfig() override {
        backend.AddCheckAccount("Rex", "rex-secret");
        backend.AddCheckAccount("Ada", "ada-secret");
        backend.AddCheckAccount("Bob", "bob-secret");
        roomserver::RoomServerConfig config;
        config.checkUrl = backend.CheckUrl();
        return config;
    }
};

TEST_F(ChatIdentityTest, AVerifiedPeerSpeakingForAnotherIsStampedWithItsOwnNickAndRefused) {
    GameNetwork::SetCustomAuthValues(SignedIn("Rex", "rex-secret"));
    peers.push_back(std::make_unique<ChatPeer>("Ada", SignedIn("Ada", "ada-secret")));
    peers.back()->Join();
    Meet({});
    ChatPeer& ada = *peers.front();
    ASSERT_TRUE(Await([&] { return ada.NumberOf("Rex") != 0 && chat->UserIsOnline("Ada"); }));

    // The server keeps the verified nick whatever name the peer asks for.
    ada.Client().SetPlayerName("Bob");
    FromPeer(ada, [](ChatPeer& p) { p.Send("IamActualInPrivateChat", "Bob**%**Rex", "Rex"); });
    EXPECT_TRUE(log->ContainsSubstring(
        "Chat signal \"IamActualInPrivateChat\" dropped: declares sender 'Bob' but the server stamped 'Ada'"));
    EXPECT_EQ(Handed(), std::vector<std::string>{});
    EXPECT_TRUE(chat->UserIsOnline("Ada"));
    EXPECT_FALSE(chat->UserIsOnline("Bob"));

    FromPeer(ada, [](ChatPeer& p) { p.Send("IamActualInPrivateChat", "Ada**%**Rex", "Rex"); });
    EXPECT_EQ(Handed(), std::vector<std::string>{"UserAcceptedPrivateRequest:Ada**%**Rex"});
}

} // namespace
} // namespace zv::test
