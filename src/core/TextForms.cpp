#include "core/TextForms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zv {

namespace {
// Re-shapes C++'s shortest form into the engine's: exponent as "E+15" / "E-05", and the switch to
// exponent notation at 1E+15 and below 1E-04 as the runtime's formatter does.
std::string Shape(double value, int precisionDigits, bool isFloat) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    char buf[64];
    std::to_chars_result r = isFloat ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(value), std::chars_format::scientific)
                                     : std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string sci(buf, r.ptr);
    auto e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    int exponent = std::atoi(sci.c_str() + e + 1);
    bool negative = mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    (void)precisionDigits;
    std::string out;
    if (exponent >= 15 || exponent < -5) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += ex;
    } else if (exponent < 0) {
        out = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        size_t intLen = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intLen) {
            out = digits + std::string(intLen - digits.size(), '0');
        } else {
            out = digits.substr(0, intLen) + "." + digits.substr(intLen);
        }
    }
    return negative ? "-" + out : out;
}
} // namespace

std::string TextForms::Float(float value) { return Shape(value, 9, true); }
std::string TextForms::Double(double value) { return Shape(value, 17, false); }
std::string TextForms::Bool(bool value) { return value ? "True" : "False"; }

std::string TextForms::Fixed(double value, int decimals) {
    // A double has no digit beyond the 1074th decimal.
    decimals = std::clamp(decimals, 0, 1074);
    if (std::isnan(value)) return "NaN";
    double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    // to_chars, not printf: the C library's locale would turn the point into a comma. The largest
    // double has 309 integer digits.
    std::string s(320 + static_cast<size_t>(decimals), '\0');
    const std::to_chars_result r =
        std::to_chars(s.data(), s.data() + s.size(), rounded, std::chars_format::fixed, decimals);
    s.resize(static_cast<size_t>(r.ptr - s.data()));
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

} // namespace zv
