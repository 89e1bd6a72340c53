#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace zv {

// A vehicle summary as 27 little-endian bytes without alignment: hit points, three one-byte flags
// (any non-zero byte reads as true), then shots, hits, damage, kills and spotted enemies.
class NetTankStatistic {
public:
    static constexpr std::size_t Size = 27;

    std::int32_t actualHp = 0;
    bool HasCapturedEnemyFlag = false;
    bool HasReturnedYouFlag = false;
    bool IsPlatinum = false;
    std::int32_t Shots = 0;
    std::int32_t Hits = 0;
    std::int32_t Damage = 0;
    std::int32_t Kills = 0;
    std::int32_t SpottedEnemies = 0;

    std::vector<std::uint8_t> Serialize() const;
    // Nothing, with an error line, for fewer bytes than the record holds.
    static std::optional<NetTankStatistic> Deserialize(const std::vector<std::uint8_t>& data);
};

} // namespace zv
