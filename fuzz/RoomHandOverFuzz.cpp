// The hand-over between the lobby and a room's worker, as each side reads it from outside: the room
// address a client follows, and the ticket a worker is presented with. The first byte picks which.
#include "FuzzHarness.h"
#include "WireRoundTrip.h"
#include "platform/realtime/RealtimeProtocol.h"

using namespace zv;
using platform::WireReader;
using platform::WireWriter;
namespace wire = platform::wire;

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if (data[0] % 2 == 0) {
        fuzz::CheckWireRoundTrip("room address", data + 1, size - 1, [](WireReader& r, WireWriter& w) {
            auto address = wire::ReadRoomAddress(r);
            // Whatever the reader accepts is something a client may connect to.
            if (r.Ok() && (address.port < 1 || address.port > 65535 || address.host.size() > 253)) __builtin_trap();
            wire::Write(w, address);
        });
    } else {
        fuzz::CheckWireRoundTrip("ticket", data + 1, size - 1,
                                 [](WireReader& r, WireWriter& w) { wire::WriteTicket(w, wire::ReadTicket(r)); });
    }
    return 0;
}
