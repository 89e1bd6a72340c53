// The packed match and vehicle statistic records: any bytes read as a record or as nothing (when
// too short), and a record read, written again, reads back to the same bytes.
#include "FuzzHarness.h"

#include <vector>

#include "match/NetGameStatistic.h"
#include "match/NetTankStatistic.h"

using namespace zv;

ZV_FUZZ_QUIET_LOG()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    engine::LogCapture log;
    if (std::optional<NetGameStatistic> game = NetGameStatistic::Deserialize(bytes)) {
        const std::vector<std::uint8_t> written = game->Serialize();
        fuzz::Check(written.size() == NetGameStatistic::Size, "a match record is 24 bytes");
        fuzz::Check(NetGameStatistic::Deserialize(written)->Serialize() == written, "a match record reads back");
    } else {
        fuzz::Check(size < NetGameStatistic::Size, "only a short array is refused");
    }
    if (std::optional<NetTankStatistic> tank = NetTankStatistic::Deserialize(bytes)) {
        const std::vector<std::uint8_t> written = tank->Serialize();
        fuzz::Check(written.size() == NetTankStatistic::Size, "a vehicle record is 27 bytes");
        fuzz::Check(NetTankStatistic::Deserialize(written)->Serialize() == written, "a vehicle record reads back");
    } else {
        fuzz::Check(size < NetTankStatistic::Size, "only a short array is refused");
    }
    return 0;
}
