/*
 * Loads the stat table into a map from vehicle id to its row of integers, starting from the
 * constructor. The shared instance is built on first use and dropped by an engine reset hook, so
 * the next call after a reset reads the resource again. The settings getters ignore the id they
 * are given and return fixed values, whatever was loaded.
 */
#include "vehicles/TankCsvConfiger.h"

#include <memory>

#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace zv {

namespace {
struct State {
    std::unique_ptr<TankCsvConfiger> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

constexpr int ColumnCount = 19;
} // namespace

TankCsvConfiger& TankCsvConfiger::Instance() {
    if (!state.instance) state.instance = std::make_unique<TankCsvConfiger>();
    return *state.instance;
}

TankCsvConfiger::TankCsvConfiger() { SetupByCsv(); }

// The map is not cleared first, so running this again keeps the rows already loaded and logs each
// of their ids as repeated.
void TankCsvConfiger::SetupByCsv() {
    auto asset = engine::Resources::LoadAsset<engine::TextAsset>(CsvFile);
    hasCsvAsset = asset != nullptr;
    if (!asset) return;
    for (const std::string& line : StringUtils::ToArrayByNewLine(asset->text)) {
        std::vector<int> row = StringUtils::ToIntArrayByComma(line, ColumnCount);
        int id = row[1];
        // A repeated id is a data error of the resource; the first row stays.
        if (!tankConfig.emplace(id, std::move(row)).second)
            engine::Log::Error("TankSettings: repeated vehicle id " + std::to_string(id));
    }
}

TankSettings TankCsvConfiger::CreateMinTankSettings(int /*tankId*/) const { return TankSettings(); }
TankSettings TankCsvConfiger::CreateMaxTankSettings(int /*tankId*/) const { return TankSettings(); }
float TankCsvConfiger::GetMinVR(int /*tankId*/) const { return 10.0f; }

} // namespace zv
