/*
 * Spreads a number over three digit places, clearing them all first because a shorter number
 * leaves some unused. Two signs go on the outer places and three use them all, with the outer ones
 * moved to the matching offset.
 */
#include "garage/PlatinumIndicator.h"

#include <algorithm>

#include "core/StringUtils.h"
#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"
#include "garage/PlatinumDigits.h"

namespace zv {

namespace {
void Digit(const engine::Ref<PlatinumDigits>& place, int digit) {
    if (PlatinumDigits* p = place.Get()) p->SetDigitNumber(digit);
}
void Hour(const engine::Ref<PlatinumDigits>& place) {
    if (PlatinumDigits* p = place.Get()) p->SetDigitsHour();
}
// Changes x alone, so the place keeps its own height and depth.
void PlaceX(const engine::Ref<PlatinumDigits>& place, float x) {
    if (PlatinumDigits* p = place.Get()) {
        engine::Vector3 local = p->GetTransform().LocalPosition();
        local.x = x;
        p->GetTransform().SetLocalPosition(local);
    }
}
} // namespace

void PlatinumIndicator::DeactivateAllDidits() {
    for (auto* place : {&placeDigit1, &placeDigit2, &placeDigit3})
        if (PlatinumDigits* p = place->Get()) p->DeactivateAllDigits();
}

// The outer places move evenly to both sides of x = 0; the middle one is never moved, which is why
// a single digit needs no offset.
void PlatinumIndicator::SetOffsets(float offset) {
    PlaceX(placeDigit1, -offset);
    PlaceX(placeDigit3, offset);
}

void PlatinumIndicator::SetDays(int days) {
    DeactivateAllDidits();
    days = std::clamp(days, 0, 999);
    if (days < 10) {
        Digit(placeDigit2, days);
    } else if (days < 100) {
        // 47 days put 4 on the left and 7 on the right, with the middle blank.
        SetOffset2Digit();
        Digit(placeDigit1, days / 10);
        Digit(placeDigit3, days % 10);
    } else {
        SetOffset3Digit();
        // 365 days split into 365 / 100 = 3, 36 % 10 = 6 and 365 % 10 = 5.
        Digit(placeDigit1, days / 100);
        Digit(placeDigit2, days / 10 % 10);
        Digit(placeDigit3, days % 10);
    }
}

void PlatinumIndicator::SetHours(int hours) {
    DeactivateAllDidits();
    hours = std::clamp(hours, 0, 24);
    // The hour mark takes a place too, so 7 hours need two places and 24 hours need three: 2, 4
    // and the mark.
    if (hours < 10) {
        SetOffset2Digit();
        Digit(placeDigit1, hours);
        Hour(placeDigit3);
    } else {
        SetOffset3Digit();
        Digit(placeDigit1, hours / 10);
        Digit(placeDigit2, hours % 10);
        Hour(placeDigit3);
    }
}

void PlatinumIndicator::SetBattles(int battles) {
    if (engine::Text* label = CountLabel.Get()) label->SetText(StringUtils::GroupedNumber(battles));
}

} // namespace zv
