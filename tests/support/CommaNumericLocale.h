#pragma once

#include <clocale>
#include <string>

namespace zv::test {

// Puts the C library's numbers into a culture that writes a decimal comma for one scope, as many
// phones are set. scripts/setup generates de_DE.UTF-8; a machine without any such locale cannot
// show the fault, so the tests that use this one assert Active() instead of passing in "C".
class CommaNumericLocale {
public:
    CommaNumericLocale() {
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        saved_ = previous ? previous : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
            if (!std::setlocale(LC_NUMERIC, name)) continue;
            if (std::localeconv()->decimal_point[0] == ',') {
                active_ = true;
                return;
            }
        }
        std::setlocale(LC_NUMERIC, saved_.c_str());
    }
    ~CommaNumericLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    CommaNumericLocale(const CommaNumericLocale&) = delete;
    CommaNumericLocale& operator=(const CommaNumericLocale&) = delete;

    bool Active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

} // namespace zv::test
