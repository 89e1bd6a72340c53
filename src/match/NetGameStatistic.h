#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "netmatch/NetGameResultEnum.h"

namespace zv {

// Where a side's flag is.
enum class NetFlagPropertiesEnum { MyPortal = 1, EnemyPortal = 2, MyTank = 3, EnemyTank = 4, Captured = 5, Delivered = 6 };

// A match summary as 24 little-endian bytes: result, start time (single precision), both flags'
// places and both flags' times. The same layout is read as is written.
class NetGameStatistic {
public:
    static constexpr std::size_t Size = 24;

    NetGameResultEnum gameResult = NetGameResultEnum::InGame;
    float startGameTime = 0;
    NetFlagPropertiesEnum flagA = NetFlagPropertiesEnum::MyPortal;
    NetFlagPropertiesEnum flagB = NetFlagPropertiesEnum::MyPortal;
    std::int32_t FlagATime = 0;
    std::int32_t FlagBTime = 0;

    // Also writes the bytes to the debug log.
    std::vector<std::uint8_t> Serialize() const;
    // Nothing, with an error line, for fewer bytes than the record holds. Enumeration values are
    // taken as they come.
    static std::optional<NetGameStatistic> Deserialize(const std::vector<std::uint8_t>& data);
};

} // namespace zv
