// What a client reads from the room server: every message the server sends, through the codec's
// readers, refused or read whole and written back the same.
#include "FuzzHarness.h"
#include "MessageLayouts.h"

using namespace zv;

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::CheckMessage(fuzz::ClientReads(), data, size);
    return 0;
}
