/*
 * Encodes and decodes the composite values that realtime messages carry, field by field, over
 * WireWriter and WireReader. Each Write has a reader that takes the same fields in the same order;
 * the bytes carry no field names, so both sides of a pair must change together. Readers report bad
 * input by failing the WireReader and still return a value, so callers must check Ok() before
 * relying on it.
 */
#include "platform/realtime/RealtimeProtocol.h"

namespace zv::platform::wire {

WireWriter Begin(MessageCode code) {
    WireWriter w;
    w.U8(static_cast<std::uint8_t>(code));
    return w;
}

// Codes not listed count as non-room messages, so a new code that needs a room has to be added
// here.
bool IsRoomMessage(MessageCode code) {
    switch (code) {
    case MessageCode::LeaveRoom:
    case MessageCode::SetProperties:
    case MessageCode::Instantiate:
    case MessageCode::Rpc:
    case MessageCode::State:
    case MessageCode::RequestOwnership:
    case MessageCode::TransferOwnership: return true;
    default: return false;
    }
}

void WriteTicket(WireWriter& w, std::uint64_t ticket) {
    // High half first: a ticket of 0x0000000100000002 is sent as 1, then 2.
    w.U32(static_cast<std::uint32_t>(ticket >> 32));
    w.U32(static_cast<std::uint32_t>(ticket));
}

std::uint64_t ReadTicket(WireReader& r) {
    std::uint64_t high = r.U32();
    // The high half is read in its own statement because the operands of | have no fixed
    // evaluation order. It is already 64 bits wide, so the shift loses nothing: 1 and 2 give
    // 4294967298.
    return high << 32 | r.U32();
}

void Write(WireWriter& w, const RoomAddress& a) {
    w.String(a.host);
    w.I32(a.port);
    WriteTicket(w, a.ticket);
}

RoomAddress ReadRoomAddress(WireReader& r) {
    RoomAddress a;
    a.host = r.String();
    a.port = r.I32();
    a.ticket = ReadTicket(r);
    // After a failed read the fields mean nothing, so the range checks are skipped.
    if (!r.Ok()) return a;
    // A host of 253 bytes passes and 254 fails; ports 1 and 65535 pass, 0 fails.
    if (a.host.size() > 253) r.Fail("room host name too long");
    else if (a.port < 1 || a.port > 65535) r.Fail("bad room port");
    return a;
}

void Write(WireWriter& w, const std::vector<std::string>& list) {
    w.U32(static_cast<std::uint32_t>(list.size()));
    for (auto& s : list) w.String(s);
}

std::vector<std::string> ReadStringList(WireReader& r) {
    std::vector<std::string> out;
    std::uint32_t n = r.U32();
    // Checked before the loop so that a corrupt count cannot drive it; a count equal to the limit
    // passes.
    if (n > WireLimits::MaxElements) {
        r.Fail("bad list length");
        return out;
    }
    // Stops after the first failed read, whose string is still appended.
    for (std::uint32_t i = 0; i < n && r.Ok(); ++i) out.push_back(r.String());
    return out;
}

void Write(WireWriter& w, const AuthValues& a) {
    w.U32(static_cast<std::uint32_t>(a.size()));
    for (auto& [k, v] : a) {
        w.String(k);
        w.String(v);
    }
}

AuthValues ReadAuth(WireReader& r) {
    AuthValues out;
    std::uint32_t n = r.U32();
    // 64 pairs pass; 65 fail and give an empty result.
    if (n > 64) {
        r.Fail("too many authentication values");
        return out;
    }
    for (std::uint32_t i = 0; i < n && r.Ok(); ++i) {
        // Separate reads keep key before value; as call arguments their order would be
        // unspecified.
        std::string k = r.String();
        std::string v = r.String();
        out.emplace_back(std::move(k), std::move(v));
    }
    return out;
}

void Write(WireWriter& w, const RoomOptions& o) {
    w.Bool(o.visible);
    w.Bool(o.open);
    w.I32(o.maxPlayers);
    w.Table(o.initialProperties);
    Write(w, o.lobbyKeys);
    w.Bool(o.keepCachedEventsOfLeft);
}

RoomOptions ReadRoomOptions(WireReader& r) {
    RoomOptions o;
    o.visible = r.Bool();
    o.open = r.Bool();
    o.maxPlayers = r.I32();
    // Zero is accepted here.
    if (o.maxPlayers < 0) r.Fail("negative maximum players");
    o.initialProperties = r.Table();
    o.lobbyKeys = ReadStringList(r);
    o.keepCachedEventsOfLeft = r.Bool();
    return o;
}

void Write(WireWriter& w, const Member& m) {
    w.I32(m.number);
    w.String(m.name);
    w.Bool(m.isMaster);
    w.Bool(m.isModerator);
}

Member ReadMember(WireReader& r) {
    Member m;
    m.number = r.I32();
    m.name = r.String();
    m.isMaster = r.Bool();
    m.isModerator = r.Bool();
    return m;
}

void Write(WireWriter& w, const RoomListing& l) {
    w.String(l.name);
    w.I32(l.memberCount);
    w.I32(l.maxPlayers);
    w.Bool(l.open);
    w.Table(l.listedProperties);
}

RoomListing ReadRoomListing(WireReader& r) {
    RoomListing l;
    l.name = r.String();
    l.memberCount = r.I32();
    l.maxPlayers = r.I32();
    l.open = r.Bool();
    l.listedProperties = r.Table();
    return l;
}

void Write(WireWriter& w, const InstantiationRecord& rec) {
    w.I32(rec.viewId);
    w.I32(rec.ownerNumber);
    w.I32(rec.creatorNumber);
    w.String(rec.templatePath);
    w.F32(rec.position.x);
    w.F32(rec.position.y);
    w.F32(rec.position.z);
    w.F32(rec.rotation.x);
    w.F32(rec.rotation.y);
    w.F32(rec.rotation.z);
    w.F32(rec.rotation.w);
    // The group travels as one byte, so the wire holds only 0 to 255.
    w.U8(rec.group);
    w.Values(rec.data);
}

InstantiationRecord ReadInstantiation(WireReader& r) {
    InstantiationRecord rec;
    rec.viewId = r.I32();
    rec.ownerNumber = r.I32();
    rec.creatorNumber = r.I32();
    rec.templatePath = r.String();
    rec.position.x = r.F32();
    rec.position.y = r.F32();
    rec.position.z = r.F32();
    rec.rotation.x = r.F32();
    rec.rotation.y = r.F32();
    rec.rotation.z = r.F32();
    rec.rotation.w = r.F32();
    rec.group = r.U8();
    rec.data = r.Values();
    return rec;
}

} // namespace zv::platform::wire
