#include "netmatch/GameNetwork.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "netmatch/TeamPlay.h"
#include "profile/UserManager.h"

namespace zv {

namespace {
struct State {
    bool IsOfflineGame = true;
    bool isConnected = false;
    platform::RealtimeAuthValues authValues;
    std::string playerName;
    std::unique_ptr<platform::RealtimeClient> client;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

void GameNetwork::LoadLevel(const std::string& sceneName) { engine::SceneManager::LoadScene(sceneName); }
bool GameNetwork::IsOfflineGame() { return state.IsOfflineGame; }
void GameNetwork::IsOfflineGame(bool value) { state.IsOfflineGame = value; }
bool GameNetwork::IsConnected() { return state.isConnected; }
void GameNetwork::IsConnected(bool value) { state.isConnected = value; }

void GameNetwork::SetCustomAuthValues(const platform::RealtimeAuthValues& values) { state.authValues = values; }
const platform::RealtimeAuthValues& GameNetwork::CustomAuthValues() { return state.authValues; }
void GameNetwork::PlayerName(const std::string& name) { state.playerName = name; }
const std::string& GameNetwork::PlayerName() { return state.playerName; }

platform::RealtimeClient& GameNetwork::Client() {
    if (!state.client) {
        state.client = std::make_unique<platform::RealtimeClient>();
        ApplyIdentityTo(*state.client);
    }
    return *state.client;
}

platform::RealtimeClient* GameNetwork::ClientIfMade() { return state.client.get(); }

void GameNetwork::ApplyIdentityTo(platform::RealtimeClient& client) {
    if (!state.authValues.empty()) client.SetAuthValues(state.authValues);
    if (!state.playerName.empty()) client.SetPlayerName(state.playerName);
}

} // namespace zv

namespace zv {

namespace {
std::vector<std::string> SplitPacked(const std::string& name) {
    std::vector<std::string> parts;
    const std::string& d = GameNetwork::PlayerNameDelimiter;
    std::size_t from = 0;
    for (std::size_t at = name.find(d); at != std::string::npos; at = name.find(d, from)) {
        parts.push_back(name.substr(from, at - from));
        from = at + d.size();
    }
    parts.push_back(name.substr(from));
    return parts;
}

// Decimal with an optional sign, fitting 32 bits; nothing else.
std::optional<int> ParseInt32(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL || value < -2147483648LL) return std::nullopt;
    return static_cast<int>(value);
}
} // namespace

bool GameNetwork::IsInRoom() {
    platform::RealtimeClient* client = ClientIfMade();
    return client && client->InRoom();
}

int GameNetwork::PingMs() {
    platform::RealtimeClient* client = ClientIfMade();
    return client ? client->PingMs() : 0;
}

std::string GameNetwork::DepackNickNameFromNetPlayerName(const std::string& name) {
    const std::vector<std::string> parts = SplitPacked(name);
    if (parts.size() < 2) {
        engine::Log::Error("Not a packed player name DepackNick: " + name);
        return "";
    }
    return UserManager::MakeNickNameValid(parts[1]);
}

int GameNetwork::DepackTankIdFromNetPlayerName(const std::string& name) {
    const std::vector<std::string> parts = SplitPacked(name);
    const std::optional<int> id = parts.size() >= 3 ? ParseInt32(parts[2]) : std::nullopt;
    if (!id) {
        engine::Log::Error("Not a packed player name DepackTankId: " + name);
        return NoTankId;
    }
    return *id;
}

int GameNetwork::DepackTeamIdFromNetPlayerName(const std::string& name) {
    const std::vector<std::string> parts = SplitPacked(name);
    if (parts.size() < 4) return 0;
    return ParseInt32(parts[3]).value_or(0);
}

int GameNetwork::DepackStrenghtFromNetPlayerName(const std::string& name) {
    const std::vector<std::string> parts = SplitPacked(name);
    if (parts.size() < 3) return 0;
    return ParseInt32(parts[0].substr(0, parts[0].find('_'))).value_or(0);
}

std::vector<std::string> GameNetwork::SortPlayersForTeamMaking(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    const std::size_t n = names.size();
    if (n <= 2) return names;

    // Premade teams by side id, weakest team first; among equal strengths the first seen first.
    struct Team {
        int teamId;
        std::vector<std::string> members;
        long long strength;
    };
    std::vector<Team> teams;
    std::vector<std::string> solos;
    for (const std::string& name : names) {
        const int teamId = DepackTeamIdFromNetPlayerName(name);
        if (teamId <= 0) {
            solos.push_back(name);
            continue;
        }
        auto it = std::find_if(teams.begin(), teams.end(), [&](const Team& t) { return t.teamId == teamId; });
        if (it == teams.end()) {
            teams.push_back({teamId, {}, 0});
            it = teams.end() - 1;
        }
        it->members.push_back(name);
        std::sort(it->members.begin(), it->members.end());
        it->strength += DepackStrenghtFromNetPlayerName(name);
    }
    std::stable_sort(teams.begin(), teams.end(), [](const Team& a, const Team& b) { return a.strength < b.strength; });
    if (TeamPlay::IsBrigadeWar()) return names;
    std::reverse(solos.begin(), solos.end());

    const std::size_t capacityA = (n + 1) / 2;
    const std::size_t capacityB = n / 2;
    std::vector<std::string> out(n);
    std::size_t nextA = 0, nextB = 0;
    long long sumA = 0, sumB = 0;
    auto place = [&](bool toA, const std::string& name) {
        if (toA) out[2 * nextA++] = name;
        else out[2 * nextB++ + 1] = name;
    };
    bool teamToA = true;
    for (const Team& team : teams) {
        for (const std::string& member : team.members) {
            // A team larger than its side's room spills into the other side rather than past the end.
            const bool toA = teamToA ? nextA < capacityA : nextB >= capacityB;
            place(toA, member);
        }
        (teamToA ? sumA : sumB) += team.strength;
        teamToA = !teamToA;
    }
    for (const std::string& solo : solos) {
        const bool toA = nextB >= capacityB || (nextA < capacityA && sumA <= sumB);
        place(toA, solo);
        (toA ? sumA : sumB) += DepackStrenghtFromNetPlayerName(solo);
    }
    return out;
}

} // namespace zv
