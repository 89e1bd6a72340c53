/*
 * Shows one sprite of a digit place by turning all of them off and then the wanted one on, so a
 * refused request leaves the place blank.
 */
#include "garage/PlatinumDigits.h"

#include <string>

#include "engine/Log.h"

namespace zv {

void PlatinumDigits::DeactivateAllDigits() {
    for (auto& digit : digits)
        if (engine::SceneObject* sprite = digit.Get()) sprite->SetActive(false);
}

void PlatinumDigits::SetDigitNumber(int a) {
    // The cast to int matters for an empty list: the limit becomes -1 and every digit is refused,
    // where an unsigned size would wrap. With 11 sprites the limit is 10, so 0 to 9 pass.
    DeactivateAllDigits();
    // The hour mark is the last sprite, so a digit must stand before it.
    if (a < 0 || a > 9 || a >= static_cast<int>(digits.size()) - 1) {
        engine::Log::Warning("PlatinumDigits: no sprite for digit " + std::to_string(a));
        return;
    }
    if (engine::SceneObject* sprite = digits[static_cast<std::size_t>(a)].Get()) sprite->SetActive(true);
}

void PlatinumDigits::SetDigitsHour() {
    DeactivateAllDigits();
    if (digits.empty()) {
        engine::Log::Warning("PlatinumDigits: no sprite for the hour mark");
        return;
    }
    if (engine::SceneObject* sprite = digits.back().Get()) sprite->SetActive(true);
}

int PlatinumDigits::ShownEntry() const {
    for (std::size_t i = 0; i < digits.size(); ++i)
        if (const engine::SceneObject* sprite = digits[i].Get(); sprite && sprite->ActiveSelf()) return static_cast<int>(i);
    return -1;
}

} // namespace zv
