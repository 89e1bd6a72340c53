#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/realtime/RealtimeValue.h"
#include "vehicles/TankSettings.h"

namespace zv {

// The instantiation record of a spawned vehicle: who drives it, on which side and place, and with
// which stats (boosters applied). Every member of the room sets the vehicle up from the same bytes.
// Layout, little-endian, nothing around it: nick (length-prefixed UTF-8), player id, vehicle id
// (int32 each), side A and premium flags (one byte each), place in the side (int32), stat text
// (length-prefixed). A length prefix is an unsigned 7-bit group varint of the byte count.
class TankNetDto {
public:
    TankNetDto();

    // None until set; the driver's nick with the clan tag in square brackets when shown.
    const std::optional<std::string>& NickName() const { return nickName_; }
    void NickName(std::optional<std::string> v) { nickName_ = std::move(v); }
    // The driver's 1-based place in the starting list.
    int PlayerId() const { return playerId_; }
    void PlayerId(int v) { playerId_ = v; }
    int TankId() const { return tankId_; }
    void TankId(int v) { tankId_ = v; }
    bool IsTeamA() const { return isTeamA_; }
    void IsTeamA(bool v) { isTeamA_ = v; }
    bool IsPlatinum() const { return isPlatinum_; }
    void IsPlatinum(bool v) { isPlatinum_ = v; }
    int PlayerOrderInTeam() const { return playerOrderInTeam_; }
    void PlayerOrderInTeam(int v) { playerOrderInTeam_ = v; }
    const TankSettings& CurrentTankSettings() const { return currentTankSettings_; }
    TankSettings& CurrentTankSettings() { return currentTankSettings_; }
    void CurrentTankSettings(const TankSettings& v) { currentTankSettings_ = v; }

    // A record without a nick is logged and sent with an empty one, so the vehicle still spawns.
    std::vector<std::uint8_t> Serialize();
    // The bytes come from a peer: a record cut inside a field or a malformed length prefix gives one
    // error line and nothing. Bytes after the last field are ignored; invalid UTF-8 reads as U+FFFD.
    static std::optional<TankNetDto> Deserialize(const std::vector<std::uint8_t>& bytes);
    // Element 0 of a view's instantiation data, which must be a byte array.
    static std::optional<TankNetDto> FromInstantiationData(const std::vector<platform::RealtimeValue>& data);

    // The length-prefixed string of the layout, shared with its reader.
    static void WriteString(platform::WireWriter& w, const std::string& text);
    // Fails the reader on a prefix of more than five bytes or longer than what is left.
    static std::string ReadString(platform::WireReader& r);

private:
    std::optional<std::string> nickName_;
    int playerId_ = 0;
    int tankId_ = 0;
    bool isTeamA_ = false;
    bool isPlatinum_ = false;
    int playerOrderInTeam_ = 0;
    TankSettings currentTankSettings_;
};

} // namespace zv
