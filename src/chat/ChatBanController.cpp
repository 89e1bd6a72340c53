/*
 * Turns vulgar strikes, counted in the device preferences, into a timed chat ban and lifts it
 * again. A strike that reaches the threshold writes a dated record and closes the chat switch in
 * one transaction; the lift check later parses that record, compares it with the present and
 * undoes both. The record passes through PropertiesManager while the switch is a plain preference,
 * so the two have to change together.
 */
#include "chat/ChatBanController.h"

#include <charconv>

#include "chat/StaticIdentifiers.h"
#include "core/ConvertUtils.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "platform/Preferences.h"
#include "profile/PropertiesManager.h"
#include "profile/UserSettings.h"

namespace zv {

namespace {
struct State {
    engine::Ref<ChatBanController> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Digits only, at most nine of them: a stored count or a date field, nothing else.
std::optional<int> Whole(const std::string& text) {
    // Nine digits at most fit a 32-bit int (999999999), so a longer text is refused before parsing
    // instead of overflowing.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at a foreign character: "12a" yields 12 with the end not reached,
    // which the second test refuses. "-5" parses in full and falls to the last test.
    if (error != std::errc() || at != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

std::string ShownDate(const DateTime& when) { return ConvertUtils::ToStringDateTime(when); }
} // namespace

ChatBanController* ChatBanController::Instance() {
    if (state.instance) return state.instance.Get();
    engine::SceneObject* object = engine::FindObject(ThisObjectName);
    ChatBanController* found = object ? object->GetComponent<ChatBanController>() : nullptr;
    if (found) state.instance = found;
    return found;
}

void ChatBanController::Awake() { state.instance = this; }

void ChatBanController::OnDestroy() {
    // An older component destroyed after a newer one awoke must not clear the newer one's entry.
    if (state.instance.Get() == this) state.instance = {};
}

void ChatBanController::BanMe(const std::string& /*reason*/) {
    const std::string stored = platform::Preferences::GetString(UserSettings::ActualVulgarWordsCount, "0");
    std::optional<int> count = Whole(stored);
    if (!count) HVDebug::LogWarning("Vulgar word count unreadable, counted from 0: " + stored);
    const int now = count.value_or(0) + 1;
    platform::Preferences::SetString(UserSettings::ActualVulgarWordsCount, std::to_string(now));
    HVDebug::Log("Vulgar words <color=#00ff00>" + std::to_string(now) + "</color>");
    if (now >= VulgarWordCount) ReallyBanMe("");
}

void ChatBanController::ReallyBanMe(const std::string& /*reason*/) {
    HVDebug::Log("1. BAN TIME: " + StartBanNow());
}

std::string ChatBanController::StartBanNow() {
    const std::string record = MakeBanRecord(DateTime::Now());
    platform::Preferences::RunTransaction([&] {
        PropertiesManager::ChatUsedBeforeTrolling(record);
        platform::Preferences::SetInt(UserSettings::CanUseChat, 0);
    });
    return record;
}

void ChatBanController::UnbanMe() {
    const DateTime now = DateTime::Now();
    const std::string record = PropertiesManager::ChatUsedBeforeTrolling();
    if (record.empty()) {
        // A ban nobody dated would never end: it is dated now.
        if (platform::Preferences::GetInt(UserSettings::CanUseChat, 1) == 0) {
            const std::string dated = MakeBanRecord(now);
            PropertiesManager::ChatUsedBeforeTrolling(dated);
            HVDebug::LogWarning("Chat ban without a record, dated from now: " + dated);
        }
        return;
    }
    std::optional<DateTime> began = ReadBanRecord(record);
    if (!began) {
        HVDebug::LogWarning("Chat ban record unreadable, the ban stays: " + record);
        return;
    }
    HVDebug::Log("BAN TIME: " + ShownDate(*began));
    // A ban recorded on the 1st at 10:15 is lifted from the 4th at 10:15 on, equality included.
    // The record drops the seconds, so the end can come up to a minute early.
    if (began->Ticks + BlockToTimeInHours * DateTime::TicksPerHour > now.Ticks) return;
    platform::Preferences::RunTransaction([&] {
        platform::Preferences::SetInt(UserSettings::CanUseChat, 1);
        platform::Preferences::SetString(UserSettings::SpamCount, "0");
        // The empty record is what the first test above reads as "no dated ban".
        PropertiesManager::ChatUsedBeforeTrolling("");
    });
}

// The fields are not zero-padded: 5 March 2024, 09:07 gives 2024, 3, 5, 9 and 7. ReadBanRecord
// relies on this order.
std::string ChatBanController::MakeBanRecord(const DateTime& when) {
    const std::string sep = StaticIdentifiers::BAN_TIME_SEPARATOR;
    return std::to_string(when.Year()) + sep + std::to_string(when.Month()) + sep + std::to_string(when.Day()) + sep +
           std::to_string(when.Hour()) + sep + std::to_string(when.Minute());
}

std::optional<DateTime> ChatBanController::ReadBanRecord(const std::string& record) {
    std::vector<std::string> parts = StringUtils::Split(record, StaticIdentifiers::BAN_TIME_SEPARATOR);
    if (parts.size() != 5) return std::nullopt;
    int fields[5];
    for (int i = 0; i < 5; ++i) {
        std::optional<int> value = Whole(parts[i]);
        if (!value) return std::nullopt;
        fields[i] = *value;
    }
    // Whole proves digits only, so a month of 13 gets this far and FromParts decides on the date.
    return DateTime::FromParts(fields[0], fields[1], fields[2], fields[3], fields[4], 0);
}

} // namespace zv
