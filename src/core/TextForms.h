#pragma once

#include <string>

namespace zv {

// The one place for the invariant text forms that travel to storage, the backend, peers and the log.
struct TextForms {
    // Shortest text that reads back as the same float, with "." as the decimal mark ("0.1", "1E-05").
    static std::string Float(float value);
    static std::string Double(double value);
    // "True" or "False".
    static std::string Bool(bool value);
    // Exactly `decimals` digits after the mark, rounding half away from zero like the culture formats.
    static std::string Fixed(double value, int decimals);
};

} // namespace zv
