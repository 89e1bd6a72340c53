/*
 * Requests the clan's statistics from the backend and writes the reply, seven numbers joined by a
 * separator, into the panel's labels.
 */
#include "community/BrigadeStats.h"

#include <array>
#include <optional>

#include "backend/BackEndManager.h"
#include "core/ConvertUtils.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"

namespace zv {

void BrigadeStats::Setup() {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->GetClanStatistics();
}

void BrigadeStats::SetStatistics(const std::string& statistics) {
    constexpr std::size_t kFields = 7;
    std::vector<std::string> fields = StringUtils::Split(StringUtils::Trim(statistics), "*#%#*");
    // Fields past the seventh are not read.
    if (fields.size() < kFields) {
        HVDebug::LogWarning("Brigade statistics without their seven fields: no label changes");
        return;
    }
    // All seven are parsed before any label is written, so a bad last field cannot leave new and
    // old numbers mixed on the panel.
    std::array<int, kFields> numbers{};
    for (std::size_t i = 0; i < kFields; ++i) {
        const std::optional<int> n = ConvertUtils::TryParseInt(fields[i]);
        if (!n) {
            HVDebug::LogWarning("Brigade statistics field " + std::to_string(i + 1) +
                                " is not a whole number: no label changes");
            return;
        }
        numbers[i] = *n;
    }
    // The order here is that of the reply, not of the declarations in the class; moving an entry
    // would put a number under the wrong label.
    engine::Ref<engine::Text>* labels[kFields] = {&WinValue,  &DrawValue,   &ForfeitValue,       &DefeatValue,
                                                  &KillValue, &DamageValue, &PrestigePointsValue};
    for (std::size_t i = 0; i < kFields; ++i)
        if (engine::Text* label = labels[i]->Get()) label->SetText(StringUtils::GroupedNumber(numbers[i]));
}

} // namespace zv
