#pragma once

#include <string>
#include <vector>

namespace zv::engine {

// The graphics quality levels the project defines and the one in use (the highest by default).
class QualitySettings {
public:
    static const std::vector<std::string>& Names();  // "Fastest", "Fast", "Simple", "Good", "Beautiful", "Fantastic"
    static int GetQualityLevel();
    // Out-of-range levels are refused with a warning.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static void IncreaseLevel(bool applyExpensiveChanges = false);
    static void DecreaseLevel(bool applyExpensiveChanges = false);
    static int ChangeCount();

    static int VSyncCount();
    static void VSyncCount(int value);
    static int AntiAliasing();
    static void AntiAliasing(int value);
    static float ShadowDistance();
    static void ShadowDistance(float value);
};

} // namespace zv::engine
