/*
 * Packs a match summary into bytes and reads it back. The bytes carry no field names, so both
 * methods must keep the same order, and a changed field means changing Size as well.
 */
#include "match/NetGameStatistic.h"

#include <cstdio>
#include <string>

#include "core/HVDebug.h"
#include "platform/realtime/RealtimeValue.h"

namespace zv {

std::vector<std::uint8_t> NetGameStatistic::Serialize() const {
    platform::WireWriter w;
    w.I32(static_cast<std::int32_t>(gameResult));
    w.F32(startGameTime);
    w.I32(static_cast<std::int32_t>(flagA));
    w.I32(static_cast<std::int32_t>(flagB));
    w.I32(FlagATime);
    w.I32(FlagBTime);
    std::vector<std::uint8_t> bytes = w.Take();
    std::string hex;
    for (std::uint8_t b : bytes) {
        // Holds two hex digits and the terminator; the loop joins them as in 01-0A-FF.
        char two[4];
        std::snprintf(two, sizeof two, "%02X", b);
        hex += hex.empty() ? two : std::string("-") + two;
    }
    HVDebug::Log("NetGameStatistic", hex);
    return bytes;
}

std::optional<NetGameStatistic> NetGameStatistic::Deserialize(const std::vector<std::uint8_t>& data) {
    // Six fields of four bytes make the 24 required. Longer input is accepted and its tail
    // ignored.
    if (data.size() < Size) {
        HVDebug::LogError("NetGameStatistic refused: " + std::to_string(data.size()) + " bytes");
        return std::nullopt;
    }
    platform::WireReader r(data.data(), data.size());
    NetGameStatistic s;
    s.gameResult = static_cast<NetGameResultEnum>(r.I32());
    s.startGameTime = r.F32();
    s.flagA = static_cast<NetFlagPropertiesEnum>(r.I32());
    s.flagB = static_cast<NetFlagPropertiesEnum>(r.I32());
    s.FlagATime = r.I32();
    s.FlagBTime = r.I32();
    return s;
}

} // namespace zv
