// A base message from another client: whatever the text, its fields joined again by the separator
// give the text back, and no field holds the separator.
#include "FuzzHarness.h"

#include "match/CtbBase.h"

using namespace zv;

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string message = fuzz::Text(data, size);
    const std::vector<std::string> fields = CtbBase::SplitMessage(message);
    const std::string shown = fuzz::Printable(message);
    fuzz::Check(!fields.empty(), "every text has at least one field", shown);
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        fuzz::Check(fields[i].find(CtbBase::Separator) == std::string::npos, "no field holds the separator", shown);
        joined += (i ? CtbBase::Separator : "") + fields[i];
    }
    fuzz::Check(joined == message, "the fields joined again give the text back", shown);
    return 0;
}
