#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/HttpClient.h"
#include "platform/realtime/RealtimeClient.h"

namespace zv::test {

// Another menu player as the room server sees it: a raw real-time client under the chat's network
// version that takes a nick, joins the presence room and sends any signal, well formed or not. It
// records what reaches it together with the senders the server stamped. Its client pumps in the
// current engine, so a test's frames drive it.
class ChatPeer : public platform::RealtimeListener {
public:
    struct Received {
        std::string name;
        std::vector<platform::RealtimeValue> args;
        // The one text argument, "" when the call carried none.
        std::string text;
        std::string sender;
        int senderNumber = 0;
        bool operator==(const Received& other) const {
            return name == other.name && text == other.text && sender == other.sender;
        }
    };

    explicit ChatPeer(std::string nick, platform::RealtimeAuthValues auth = {});
    ~ChatPeer() override;

    // Connects with "2018090301" and joins (or creates) "all_chat_room"; the test's frames finish it.
    void Join();
    bool InPresenceRoom() const;
    void Leave();
    const std::string& Nick() const { return nick_; }
    int Number() const { return client_->LocalNumber(); }
    platform::RealtimeClient& Client() { return *client_; }

    // The member number of the member with exactly that name in the room; 0 without one.
    int NumberOf(const std::string& name) const;
    // A signal with one text to the member called `to`, or to every other member when `to` is
    // empty; false when that member is not in the room.
    bool Send(const std::string& name, const std::string& text, const std::string& to = "");
    // Any call, as a faulty or hostile client would make it.
    bool SendRaw(const std::string& name, const std::vector<platform::RealtimeValue>& args, int targetMember = 0);

    // Posts form fields to the backend as this player's client would, nick fields first: the nick
    // and its cipher (the "crc1" of its authentication values, else one under a peer passphrase).
    std::shared_ptr<platform::HttpRequest> Store(const std::string& baseUrl, const std::string& endpoint,
                                                 const platform::HttpFields& fields) const;

    // What the peer does in the lobby instead of joining the presence room, when set.
    std::function<void(platform::RealtimeClient&)> onJoinedLobby;
    // The options the peer gives the presence room when it is the one to create it.
    platform::RealtimeRoomOptions presenceRoomOptions;

    // Oldest first.
    std::vector<Received> received;
    // The received calls of that name.
    std::vector<Received> ReceivedNamed(const std::string& name) const;
    std::vector<std::string> joined;
    std::vector<std::string> left;

    void OnJoinedLobby() override;
    void OnMemberJoined(const platform::RealtimeMember& member) override { joined.push_back(member.name); }
    void OnMemberLeft(const platform::RealtimeMember& member, bool) override { left.push_back(member.name); }
    void OnRemoteCall(const platform::RemoteCall& call) override;

private:
    std::string nick_;
    std::string cipher_;
    std::unique_ptr<platform::RealtimeClient> client_;
};

} // namespace zv::test
