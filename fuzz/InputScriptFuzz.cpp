// The input script a run is started with (--input-script FILE): any text is refused whole with log
// lines or read into entries in frame order.
#include "FuzzHarness.h"

#include <algorithm>

#include "engine/presentation/InputScript.h"

using namespace zv;

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = fuzz::Text(data, size);
    auto script = engine::InputScript::Parse(text, "fuzz");
    if (!script) return 0;
    // A range expands to an entry a frame, up to a million from a short line: the failure's text is
    // made once, not for every entry.
    const auto& entries = script->Entries();
    const bool ordered = std::is_sorted(entries.begin(), entries.end(),
                                        [](const auto& a, const auto& b) { return a.frame < b.frame; });
    fuzz::Check(ordered, "accepted script entries run in frame order", ordered ? "" : fuzz::Printable(text));
    return 0;
}
