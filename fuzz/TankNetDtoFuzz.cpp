// The vehicle instantiation record as a peer sends it: any bytes decode to a record or to nothing
// with one error line, never to half a record; a decoded record, written again, decodes to the
// same bytes.
#include "FuzzHarness.h"

#include <vector>

#include "netmatch/TankNetDto.h"

using namespace zv;

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    engine::LogCapture log;
    std::optional<TankNetDto> read = TankNetDto::Deserialize(bytes);
    // Counted by the start of the line: the stat text's own complaint may quote any of the bytes.
    int refusals = 0;
    for (const std::string& line : log.Texts()) refusals += line.rfind("TankNetDto refused", 0) == 0;
    fuzz::Check(refusals == (read ? 0 : 1), "a refused record is logged once", std::to_string(size) + " bytes");
    if (!read) return 0;
    const std::vector<std::uint8_t> written = read->Serialize();
    std::optional<TankNetDto> again = TankNetDto::Deserialize(written);
    fuzz::Check(again.has_value(), "a written record decodes");
    fuzz::Check(again->Serialize() == written, "a written record reads back to the same bytes");
    return 0;
}
