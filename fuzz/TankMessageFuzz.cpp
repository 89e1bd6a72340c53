// A vehicle state item as a peer sends it: any bytes decode to a message with a finite position or
// to nothing with one error line; a decoded message, written against the defaults, decodes again
// with the same position (angles and hundredths are truncated, so the rest need not read back exactly).
#include "FuzzHarness.h"

#include <cmath>
#include <vector>

#include "netmatch/TankMessage.h"

using namespace zv;

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    engine::LogCapture log;
    std::optional<TankMessage> read = TankMessage::Deserialize(bytes);
    fuzz::Check(log.CountSubstring("TankMessage refused") == (read ? 0 : 1), "a refused item is logged once");
    if (!read) return 0;
    fuzz::Check(std::isfinite(read->Position.x) && std::isfinite(read->Position.y) && std::isfinite(read->Position.z),
                "a decoded position is a finite number");
    const std::vector<std::uint8_t> written = read->Serialize(TankMessage());
    fuzz::Check(written.size() >= 24 && written.size() <= 42, "a written item is 24 to 42 bytes");
    std::optional<TankMessage> again = TankMessage::Deserialize(written);
    fuzz::Check(again.has_value(), "a written item decodes");
    fuzz::Check(again->Position == read->Position && again->IsDestroyed == read->IsDestroyed,
                "a written item keeps its position and its destroyed flag");
    return 0;
}
