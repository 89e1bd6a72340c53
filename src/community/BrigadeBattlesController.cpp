#include "community/BrigadeBattlesController.h"

#include <cstdio>

#include "chat/ChatPanelController.h"
#include "chat/StaticIdentifiers.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/presentation/RectTransform.h"

namespace zv {

namespace {
struct State {
    engine::Ref<BrigadeBattlesController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

BrigadeBattlesController* BrigadeBattlesController::Instatce() { return state.instance.Get(); }

void BrigadeBattlesController::Awake() { state.instance = this; }

void BrigadeBattlesController::Start() {
    StoreSearcherOffsets();
    if (engine::SceneObject* parent = WarItemsParent.Get())
        if (auto* rect = parent->GetComponent<engine::RectTransform>()) {
            MinXWar = rect->OffsetMin().x;
            MinYWar = rect->OffsetMin().y;
            MaxXWar = rect->OffsetMax().x;
            MaxYWar = rect->OffsetMax().y;
        }
}

void BrigadeBattlesController::OnDestroy() {
    if (state.instance.Get() == this) state.instance = {};
}

void BrigadeBattlesController::SetServerTime(const std::string& serverTime) {
    ServerTimeText = serverTime;
    if (std::optional<DateTime> time = ReadServerDateTime(serverTime)) {
        ServerTime.emplace();
        ServerTime->SetTimes(*time);
    }
}

std::optional<DateTime> BrigadeBattlesController::ReadServerDateTime(const std::string& text) {
    const std::string t = StringUtils::Trim(text);
    if (std::optional<DateTime> stored = ConvertUtils::TryParseStoredDateTime(t)) return stored;
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    if (std::sscanf(t.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute, &second, &tail) != 6)
        return std::nullopt;
    return DateTime::FromParts(year, month, day, hour, minute, second);
}

bool BrigadeBattlesController::UserContainsInBrigadeBattle(const std::string& nick, int roleId) const {
    const std::string entry = nick + StaticIdentifiers::LOGIN_CONTENT_SEPARATOR + std::to_string(roleId);
    const std::string separator = StaticIdentifiers::PLATOON_SEPARATOR;
    std::size_t from = 0;
    for (std::size_t at; (at = WarPlayers.find(separator, from)) != std::string::npos; from = at + separator.size())
        if (WarPlayers.compare(from, at - from, entry) == 0) return true;
    return WarPlayers.compare(from, std::string::npos, entry) == 0;
}

bool BrigadeBattlesController::UserContainsInBrigadeBattle(const std::string& nick, const std::string& roleId) const {
    const std::string entry = nick + StaticIdentifiers::LOGIN_CONTENT_SEPARATOR + roleId;
    for (const std::string& member : StringUtils::Split(WarPlayers, StaticIdentifiers::PLATOON_SEPARATOR))
        if (!member.empty() && member == entry) return true;
    return false;
}

} // namespace zv
