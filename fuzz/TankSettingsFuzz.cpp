// The stat record of a vehicle as a peer sends it in the vehicle's instantiation record (twelve
// fields joined by '|'): any text reads as a record or is refused with a log line, and a record read
// without complaint, written back, reads back as the same text, again without complaint.
#include "FuzzHarness.h"

#include "vehicles/TankSettings.h"

using namespace zv;

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = fuzz::Text(data, size);
    engine::LogCapture log;
    std::string written = TankSettings::Deserialize(text).Serialize();
    // A record refused on the way in keeps defaults that need not make a record of their own.
    if (log.ContainsSubstring("TankSetsDeser")) return 0;
    std::string again = TankSettings::Deserialize(written).Serialize();
    fuzz::Check(again == written, "a record read and written back reads back the same",
                fuzz::Printable(text) + " was written as " + written + ", then as " + again);
    fuzz::Check(!log.ContainsSubstring("TankSetsDeser"), "a written record reads back without a complaint",
                fuzz::Printable(text) + " was written as " + written);
    return 0;
}
