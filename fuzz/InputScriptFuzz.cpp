// The input script a run is started with (--input-script FILE): any text is refused whole with log
// lines or read into entries in frame order.
#include "FuzzHarness.h"

#include "engine/presentation/InputScript.h"

using namespace zv;

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = fuzz::Text(data, size);
    auto script = engine::InputScript::Parse(text, "fuzz");
    if (!script) return 0;
    long long previous = -1;
    for (const auto& e : script->Entries()) {
        fuzz::Check(e.frame >= previous, "accepted script entries run in frame order", fuzz::Printable(text));
        previous = e.frame;
    }
    return 0;
}
