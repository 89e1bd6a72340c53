/*
 * Plays a second chat user over its own real-time client. Join connects or, when already in the
 * lobby, runs the lobby step at once; that step enters the presence room unless the test set
 * onJoinedLobby. Outgoing signals all end in SendRaw, and incoming ones are queued in received for
 * the test to inspect. Store posts to the backend with the same nick and the cipher settled at
 * construction.
 */
#include "ChatPeer.h"

#include "profile/Encryptor.h"

namespace zv::test {

ChatPeer::ChatPeer(std::string nick, platform::RealtimeAuthValues auth)
    : nick_(std::move(nick)), client_(std::make_unique<platform::RealtimeClient>()) {
    client_->AddListener(this);
    client_->SetPlayerName(nick_);
    if (!auth.empty()) client_->SetAuthValues(auth);
    // Its requests carry the cipher its room-service sign-in carries, or one of its own.
    for (auto& [key, value] : auth)
        if (key == "crc1") cipher_ = value;
    if (cipher_.empty()) cipher_ = Encryptor("chat-peer").Encrypt(nick_);
}

// The client holds a plain pointer to this peer, so it is removed before the members go.
ChatPeer::~ChatPeer() { client_->RemoveListener(this); }

void ChatPeer::Join() {
    if (client_->State() == platform::RealtimeState::Disconnected)
        client_->Connect(platform::RealtimeRegion::Europe, "2018090301", true);
    else if (client_->InLobby())
        OnJoinedLobby();
}

void ChatPeer::OnJoinedLobby() {
    if (onJoinedLobby)
        onJoinedLobby(*client_);
    else
        client_->JoinOrCreateRoom("all_chat_room", presenceRoomOptions);
}

bool ChatPeer::InPresenceRoom() const { return client_->InRoom() && client_->RoomName() == "all_chat_room"; }

void ChatPeer::Leave() { client_->Disconnect(); }

// Looks only at the other members, so the peer's own name gives 0.
int ChatPeer::NumberOf(const std::string& name) const {
    for (const platform::RealtimeMember& member : client_->OtherMembers())
        if (member.name == name) return member.number;
    return 0;
}

bool ChatPeer::Send(const std::string& name, const std::string& text, const std::string& to) {
    int target = 0;
    // A missing member must stop here, because target 0 goes on to mean everyone: a private text
    // would reach the whole room.
    if (!to.empty() && (target = NumberOf(to)) == 0) return false;
    return SendRaw(name, {platform::RealtimeValue(text)}, target);
}

bool ChatPeer::SendRaw(const std::string& name, const std::vector<platform::RealtimeValue>& args, int targetMember) {
    return client_->Rpc(0, name, args, targetMember);
}

std::shared_ptr<platform::HttpRequest> ChatPeer::Store(const std::string& baseUrl, const std::string& endpoint,
                                                       const platform::HttpFields& fields) const {
    // Nick and cipher go first and the version last, with the caller's fields in between in their
    // own order.
    platform::HttpFields all = {{"nick", nick_}, {"nickcr", cipher_}};
    all.insert(all.end(), fields.begin(), fields.end());
    all.push_back({"ver", "233"});
    return platform::HttpClient::PostForm(baseUrl + endpoint, all);
}

std::vector<ChatPeer::Received> ChatPeer::ReceivedNamed(const std::string& name) const {
    std::vector<Received> named;
    for (const Received& r : received)
        if (r.name == name) named.push_back(r);
    return named;
}

void ChatPeer::OnRemoteCall(const platform::RemoteCall& call) {
    Received r{call.name, call.args, "", call.senderName, call.senderNumber};
    // Calls with several arguments, or one that is not a string, keep an empty text; their args
    // are still recorded.
    if (call.args.size() == 1 && call.args[0].AsStringPtr()) r.text = *call.args[0].AsStringPtr();
    received.push_back(std::move(r));
}

} // namespace zv::test
