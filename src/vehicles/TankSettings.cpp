/*
 * Writes a vehicle's stat record as one line of text, reads it back, and derives the shown damage
 * and the turret speed. Reading cuts the text at the delimiter and walks the parts with one cursor
 * and one failure slot that all field readers share. Fields carry no names in the text, so the
 * order of the readers must match the order in which Serialize writes. After the first failure the
 * remaining readers do nothing and the fallback's values stay in place.
 */
#include "vehicles/TankSettings.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/ConvertUtils.h"
#include "core/TextForms.h"
#include "engine/Log.h"

namespace zv {

namespace {
const char* const BadFormat = "Input string was not in a correct format.";
const char* const MissingPart = "Index was outside the bounds of the array.";

// The parts are views into `text`, which must outlive them. Empty parts are kept, so positions
// hold: "5||7" gives three parts, and an empty text gives one empty part rather than none.
std::vector<std::string_view> SplitParts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(TankSettings::delimiter, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view TrimBlanks(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Reals travel with two decimals; a value that text cannot carry (0.004 would go out as "0.00")
// is refused on reading, so every record a client accepts it can send on unchanged.
constexpr int RealDecimals = 2;

// Writes the value, parses it again and compares. 97.25 comes back equal, 0.125 does not. An empty
// optional never equals a float, so text that fails to parse also gives false.
bool CarriedByTheText(float v) {
    return std::isfinite(v) && ConvertUtils::TryParseFloat(TextForms::Fixed(v, RealDecimals), false, false, false) == v;
}

// Letter case and outer blanks don't matter, so " True " reads as true. Anything else, "1"
// included, gives no value, which keeps an unreadable flag apart from a false one.
std::optional<bool> ParseFlag(std::string_view s) {
    s = TrimBlanks(s);
    std::string lower;
    for (char c : s) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}
} // namespace

// The sum is taken in 64 bits because two large ints could overflow before the halving. The half
// is dropped: 100 and 125 give 112.
int TankSettings::ShellDamage() const {
    return static_cast<int>((static_cast<std::int64_t>(shellDamageMin_) + shellDamageMax_) / 2);
}

float TankSettings::CalcTurretSpeed(int Turret360RotationInSecs) {
    if (Turret360RotationInSecs <= 0) return 0.0f;
    return 360.0f / static_cast<float>(Turret360RotationInSecs);
}

// Deserialize finds the fields by position alone, and the flag by its fixed index 9, so a change
// of order here needs the same change there.
std::string TankSettings::Serialize() const {
    const std::string d(1, delimiter);
    return std::to_string(hp_) + d + std::to_string(turret360RotationInSecs_) + d + std::to_string(maxSpeed_) + d +
           std::to_string(maxReverseSpeed_) + d + std::to_string(shellDamageMin_) + d +
           std::to_string(shellDamageMax_) + d + TextForms::Fixed(shotsPerMinute_, RealDecimals) + d +
           TextForms::Fixed(sniperFieldOfView_, RealDecimals) + d + std::to_string(viewRange_) + d +
           TextForms::Bool(isDoseShots_) + d + std::to_string(numbersShotsInDose_) + d +
           TextForms::Fixed(timeUnderShots_, RealDecimals);
}

TankSettings TankSettings::Deserialize(const std::string& serializedData) {
    return Deserialize(serializedData, TankSettings());
}

TankSettings TankSettings::Deserialize(const std::string& serializedData, const TankSettings& fallback) {
    TankSettings r = fallback;
    std::vector<std::string_view> parts = SplitParts(serializedData);
    std::size_t next = 0;
    const char* failure = nullptr;

    // Each reader stores its field only when the part reads as its type.
    auto readInt = [&](void (TankSettings::*set)(int), bool mustBePositive) {
        // An earlier failure turns this call into a no-op, so the reads below can follow one
        // another without checks in between.
        if (failure) return;
        if (next >= parts.size()) {
            failure = MissingPart;
            return;
        }
        std::optional<int> v = ConvertUtils::TryParseInt(parts[next]);
        if (!v || (mustBePositive && *v <= 0)) {
            failure = BadFormat;
            return;
        }
        (r.*set)(*v);
        ++next;
    };
    auto readFloat = [&](void (TankSettings::*set)(float), bool mustBePositive) {
        if (failure) return;
        if (next >= parts.size()) {
            failure = MissingPart;
            return;
        }
        std::optional<float> v = ConvertUtils::TryParseFloat(parts[next], false, false, false);
        // The empty optional has to be ruled out first, since the later tests dereference it.
        if (!v || !CarriedByTheText(*v) || (mustBePositive && !(*v > 0.0f))) {
            failure = BadFormat;
            return;
        }
        (r.*set)(*v);
        ++next;
    };

    // A turn time or a rate of fire of zero would make the turret or the reload divide by zero.
    readInt(&TankSettings::HP, false);
    readInt(&TankSettings::Turret360RotationInSecs, true);
    readInt(&TankSettings::MaxSpeed, false);
    readInt(&TankSettings::MaxReverseSpeed, false);
    readInt(&TankSettings::ShellDamageMin, false);
    readInt(&TankSettings::ShellDamageMax, false);
    readFloat(&TankSettings::ShotsPerMinute, true);
    readFloat(&TankSettings::SniperFieldOfView, false);
    readInt(&TankSettings::ViewRange, false);
    // The last three fields are read only as a group. A text of nine to eleven parts keeps the
    // fallback's values for them without an error, and parts after the twelfth are ignored.
    if (!failure && parts.size() >= 12) {
        std::optional<bool> flag = ParseFlag(parts[9]);
        if (!flag) {
            failure = BadFormat;
        } else {
            r.IsDoseShots(*flag);
            // The flag was read without the cursor, which still stands at 9, so it is moved past
            // the flag by hand.
            next = 10;
            readInt(&TankSettings::NumbersShotsInDose, false);
            readFloat(&TankSettings::TimeUnderShots, false);
        }
    }
    if (failure) engine::Log::Error(std::string(failure) + " TankSetsDeser: " + serializedData);
    return r;
}

} // namespace zv
