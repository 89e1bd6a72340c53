/*
 * Keeps a command count and a mute flag per player id in one lazily created instance, which an
 * engine reset discards.
 */
#include "match_hud/ChatSecurity.h"

#include <memory>

#include "engine/Engine.h"

namespace zv {

namespace {
struct State {
    std::unique_ptr<ChatSecurity> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

ChatSecurity& ChatSecurity::Instance() {
    if (!state.instance) state.instance = std::make_unique<ChatSecurity>();
    return *state.instance;
}

bool ChatSecurity::IsPlayerBanned(int playerId) const {
    const auto found = playerDict.find(playerId);
    return found != playerDict.end() && found->second.isBanned;
}

// An id already known keeps its count and its mute.
void ChatSecurity::RegisterNewPlayerInfo(int playerId) { playerDict.try_emplace(playerId); }

void ChatSecurity::RegisterNextChatCall(int playerId) {
    PlayerInfo& info = playerDict[playerId];
    ++info.totalCount;
    // The flag is set by the command that raises the count from 49 to 50, and later mute checks
    // see it.
    info.isBanned = ResolveBannedUser(info);
}

} // namespace zv
