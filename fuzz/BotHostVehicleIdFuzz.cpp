// The bot host's vehicle id and aggressivity texts, from the command line or the operator's menu:
// a text is taken exactly when it is a whole decimal 32-bit integer, and then as that number.
#include "FuzzHarness.h"

#include <string>

#include "bots/MenuAiManager.h"

using namespace zv;

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const std::optional<int> value = MenuAiManager::ParseStrictInt(text);
    // What a strict reading means, computed digit by digit in 64 bits.
    bool wellFormed = !text.empty();
    std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (start == text.size()) wellFormed = false;
    long long expected = 0;
    for (std::size_t i = start; wellFormed && i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            wellFormed = false;
            break;
        }
        if (expected <= 2147483648LL) expected = expected * 10 + (text[i] - '0');
    }
    if (start == 1) expected = -expected;
    const bool fits = expected >= -2147483648LL && expected <= 2147483647LL;
    const std::string shown = fuzz::Printable(text);
    fuzz::Check(value.has_value() == (wellFormed && fits), "only a whole decimal 32-bit integer is taken", shown);
    if (value) fuzz::Check(*value == expected, "a taken text reads as its number", shown);
    return 0;
}
