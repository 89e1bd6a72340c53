/*
 * Turns a vehicle's spawn record into bytes and back, using a length-prefixed string format for
 * the nick and the stat text. Serialize and Deserialize must handle the fields in the same order,
 * since the bytes carry no field names. FromInstantiationData is the way in from a network view
 * and hands its first element to Deserialize.
 */
#include "netmatch/TankNetDto.h"

#include "core/HVDebug.h"
#include "core/Utf16.h"
#include "vehicles/TankManager.h"

namespace zv {

TankNetDto::TankNetDto() = default;

void TankNetDto::WriteString(platform::WireWriter& w, const std::string& text) {
    std::uint32_t count = static_cast<std::uint32_t>(text.size());
    // Seven bits go out per byte, lowest first, with the top bit meaning that more follow: a
    // length of 300 is sent as 0xAC, 0x02.
    while (count >= 0x80) {
        w.U8(static_cast<std::uint8_t>(count | 0x80));
        count >>= 7;
    }
    w.U8(static_cast<std::uint8_t>(count));
    for (char c : text) w.U8(static_cast<std::uint8_t>(c));
}

std::string TankNetDto::ReadString(platform::WireReader& r) {
    std::uint64_t count = 0;
    for (int shift = 0;; shift += 7) {
        // Five bytes reach shifts 0 to 28, enough for a 32-bit length, so a sixth is refused. The
        // 64-bit count holds all 35 bits without overflow.
        if (shift == 35) {
            r.Fail("length prefix longer than five bytes");
            return {};
        }
        const std::uint8_t b = r.U8();
        if (!r.Ok()) return {};
        count |= static_cast<std::uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    // Checked before the string is allocated, so a huge claimed length costs no memory.
    if (count > r.Remaining()) {
        r.Fail("string of " + std::to_string(count) + " bytes with " + std::to_string(r.Remaining()) + " left");
        return {};
    }
    std::string bytes(static_cast<std::size_t>(count), '\0');
    for (char& c : bytes) c = static_cast<char>(r.U8());
    // Peers' bytes need not be UTF-8; what is not becomes U+FFFD rather than a refused record.
    return Utf16::ToUtf8(Utf16::FromUtf8(bytes));
}

std::vector<std::uint8_t> TankNetDto::Serialize() {
    if (!nickName_) {
        HVDebug::LogError("NickName must be set");
        nickName_ = std::string();
    }
    platform::WireWriter w;
    WriteString(w, *nickName_);
    w.I32(playerId_);
    w.I32(tankId_);
    w.Bool(isTeamA_);
    w.Bool(isPlatinum_);
    w.I32(playerOrderInTeam_);
    WriteString(w, currentTankSettings_.Serialize());
    return w.Take();
}

std::optional<TankNetDto> TankNetDto::Deserialize(const std::vector<std::uint8_t>& bytes) {
    platform::WireReader r(bytes.data(), bytes.size());
    TankNetDto dto;
    std::string nick = ReadString(r);
    dto.playerId_ = r.I32();
    dto.tankId_ = r.I32();
    // Any nonzero byte reads as true.
    dto.isTeamA_ = r.U8() != 0;
    dto.isPlatinum_ = r.U8() != 0;
    dto.playerOrderInTeam_ = r.I32();
    std::string stats = ReadString(r);
    // One check covers all the reads above, and it comes before the stat text is parsed or the
    // start values are looked up by vehicle id.
    if (!r.Ok()) {
        HVDebug::LogError("TankNetDto refused: " + r.Fault());
        return std::nullopt;
    }
    dto.nickName_ = std::move(nick);
    // A field the sender left out takes the vehicle's start value: a zero rate of fire would
    // never replay a shot.
    dto.currentTankSettings_ = TankSettings::Deserialize(stats, TankManager::Instance().GetStartTankSettingsById(dto.tankId_));
    return dto;
}

std::optional<TankNetDto> TankNetDto::FromInstantiationData(const std::vector<platform::RealtimeValue>& data) {
    const platform::RealtimeValue::Bytes* bytes = data.empty() ? nullptr : data[0].AsBytes();
    if (!bytes) {
        HVDebug::LogError("TankNetDto refused: the instantiation data holds no byte array");
        return std::nullopt;
    }
    return Deserialize(*bytes);
}

} // namespace zv
