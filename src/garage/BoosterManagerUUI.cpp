#include "garage/BoosterManagerUUI.h"

#include "engine/Engine.h"

#include <charconv>
#include <vector>

#include "core/StringUtils.h"
#include "profile/UserSettings.h"

namespace zv {

namespace {
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(text.substr(from));
    return parts;
}

bool ParseWhole(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
} // namespace

BoosterManagerUUI::BoosterManagerUUI(int id) : tankId(id) { SetupByDao(); }

std::string BoosterManagerUUI::DaoKey(int id) { return UserSettings::TankBoostersKeyPrefix + std::to_string(id); }

void BoosterManagerUUI::SetupByDao() {
    const std::string record =
        StringUtils::TrimBackslashes(UserSettings::Instance().daoManager.ReadString(DaoKey(tankId), ""));
    if (record.empty()) return;
    const std::vector<std::string> slots = Split(Split(record, daoGroupSeparator)[0], ',');
    std::array<int, 4> ids{};
    bool readable = slots.size() >= ids.size();
    for (std::size_t i = 0; readable && i < ids.size(); ++i) readable = ParseWhole(slots[i], ids[i]);
    if (!readable) {
        recordReadable = false;
        return;
    }
    slotBoosterIds = ids;
}

namespace {
struct CallCounts {
    int applied = 0;
    int consumed = 0;
};
CallCounts calls;
const bool countsRegistered = (engine::Engine::AddResetHook([] { calls = CallCounts{}; }), true);
} // namespace

void BoosterManagerUUI::ApplyBoosters(TankSettings&) const { ++calls.applied; }
void BoosterManagerUUI::ConsumeAndAutoRefillAll() { ++calls.consumed; }
int BoosterManagerUUI::AppliedCount() { return calls.applied; }
int BoosterManagerUUI::ConsumedCount() { return calls.consumed; }

} // namespace zv
