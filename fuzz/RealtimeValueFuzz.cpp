// The room service's value codec, as both the client and the server read properties and call
// arguments from a peer: one value, one table or one value list, chosen by the first byte.
#include "FuzzHarness.h"
#include "WireRoundTrip.h"

using namespace zv;
using platform::WireReader;
using platform::WireWriter;

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    switch (data[0] % 3) {
    case 0:
        fuzz::CheckWireRoundTrip("value", data + 1, size - 1, [](WireReader& r, WireWriter& w) { w.Value(r.Value()); });
        break;
    case 1:
        fuzz::CheckWireRoundTrip("table", data + 1, size - 1, [](WireReader& r, WireWriter& w) { w.Table(r.Table()); });
        break;
    default:
        fuzz::CheckWireRoundTrip("value list", data + 1, size - 1,
                                 [](WireReader& r, WireWriter& w) { w.Values(r.Values()); });
        break;
    }
    return 0;
}
