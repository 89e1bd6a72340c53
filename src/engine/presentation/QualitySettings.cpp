/*
 * Keeps the chosen graphics quality level and a few related settings in one shared state, which an
 * engine reset returns to its defaults. Stepping up or down goes through SetQualityLevel, so the
 * range check and the change count live in one place.
 */
#include "engine/presentation/QualitySettings.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace zv::engine {

namespace {
const std::vector<std::string> kNames = {"Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"};
struct State {
    // An index into kNames; 5 is the last entry and has to stay valid if the list changes.
    int level = 5;
    int changes = 0;
    int vSync = 1;
    int antiAliasing = 0;
    float shadowDistance = 150;
};
State state;
const bool registered = (Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

const std::vector<std::string>& QualitySettings::Names() { return kNames; }
int QualitySettings::GetQualityLevel() { return state.level; }

void QualitySettings::SetQualityLevel(int index, bool) {
    if (index < 0 || index >= static_cast<int>(kNames.size())) {
        Log::Warning("QualitySettings.SetQualityLevel: level " + std::to_string(index) + " does not exist");
        return;
    }
    state.level = index;
    // Counts every accepted call, even one that sets the level already in use.
    state.changes++;
}

void QualitySettings::IncreaseLevel(bool apply) {
    // At the top level this does nothing, which avoids the out-of-range warning.
    if (state.level + 1 < static_cast<int>(kNames.size())) SetQualityLevel(state.level + 1, apply);
}
void QualitySettings::DecreaseLevel(bool apply) {
    if (state.level > 0) SetQualityLevel(state.level - 1, apply);
}
int QualitySettings::ChangeCount() { return state.changes; }

int QualitySettings::VSyncCount() { return state.vSync; }
// Clamped to 0 to 4: -1 becomes 0 and 7 becomes 4.
void QualitySettings::VSyncCount(int v) { state.vSync = v < 0 ? 0 : (v > 4 ? 4 : v); }
int QualitySettings::AntiAliasing() { return state.antiAliasing; }
void QualitySettings::AntiAliasing(int v) { state.antiAliasing = v; }
float QualitySettings::ShadowDistance() { return state.shadowDistance; }
void QualitySettings::ShadowDistance(float v) {
    // An infinite value would pass the sign test alone. Refused values leave the old distance in
    // place.
    if (std::isfinite(v) && v >= 0) state.shadowDistance = v;
}

} // namespace zv::engine
