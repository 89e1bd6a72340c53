/*
 * Packs a vehicle summary into bytes and reads it back by position alone, so the write and read
 * orders have to change together.
 */
#include "match/NetTankStatistic.h"

#include <string>

#include "core/HVDebug.h"
#include "platform/realtime/RealtimeValue.h"

namespace zv {

std::vector<std::uint8_t> NetTankStatistic::Serialize() const {
    platform::WireWriter w;
    w.I32(actualHp);
    w.Bool(HasCapturedEnemyFlag);
    w.Bool(HasReturnedYouFlag);
    w.Bool(IsPlatinum);
    w.I32(Shots);
    w.I32(Hits);
    w.I32(Damage);
    w.I32(Kills);
    w.I32(SpottedEnemies);
    return w.Take();
}

std::optional<NetTankStatistic> NetTankStatistic::Deserialize(const std::vector<std::uint8_t>& data) {
    // Six integers of four bytes and three flags of one byte make 27. Checking first keeps the
    // reads below inside the data; bytes past the record are ignored.
    if (data.size() < Size) {
        HVDebug::LogError("NetTankStatistic refused: " + std::to_string(data.size()) + " bytes");
        return std::nullopt;
    }
    platform::WireReader r(data.data(), data.size());
    NetTankStatistic s;
    s.actualHp = r.I32();
    s.HasCapturedEnemyFlag = r.U8() != 0;
    s.HasReturnedYouFlag = r.U8() != 0;
    s.IsPlatinum = r.U8() != 0;
    s.Shots = r.I32();
    s.Hits = r.I32();
    s.Damage = r.I32();
    s.Kills = r.I32();
    s.SpottedEnemies = r.I32();
    return s;
}

} // namespace zv
