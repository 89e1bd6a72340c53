/*
 * Describes room-service messages as lists of parts and checks that a message survives being
 * decoded and encoded. CheckMessage takes the first byte as the code, finds its layout in the
 * table it was given and hands the rest to CheckWireRoundTrip, which runs CopyPart over the layout
 * on the input and, if that was accepted, again on what was written. The parts share one reader
 * and one writer, so each starts where the one before it stopped: the order in a layout is the
 * order on the wire.
 */
#include "MessageLayouts.h"

#include <string>

#include "WireRoundTrip.h"

namespace zv::fuzz {

using platform::WireLimits;
using platform::WireReader;
using platform::WireWriter;
using platform::wire::MessageCode;
namespace wire = platform::wire;

const std::map<MessageCode, Layout>& ServerReads() {
    using P = Part;
    // Built on the first call and kept, so the returned reference stays valid. An empty layout, as
    // for JoinLobby, is a known message without a body, which is different from a code with no
    // row.
    static const std::map<MessageCode, Layout> reads = {
        {MessageCode::Hello, {P::String, P::String, P::String, P::Auth, P::I32, P::I32}},
        {MessageCode::SetName, {P::String}},
        {MessageCode::SetAuth, {P::Auth}},
        {MessageCode::SetTimeout, {P::I32, P::I32}},
        {MessageCode::JoinLobby, {}},
        {MessageCode::LeaveLobby, {}},
        {MessageCode::CreateRoom, {P::Bool, P::String, P::RoomOptions}},
        {MessageCode::JoinRoom, {P::String}},
        {MessageCode::JoinOrCreateRoom, {P::String, P::RoomOptions}},
        {MessageCode::JoinRandomRoom, {P::Table, P::I32}},
        {MessageCode::LeaveRoom, {}},
        {MessageCode::SetProperties, {P::Table, P::Bool, P::Table}},
        {MessageCode::Instantiate, {P::Instantiation}},
        {MessageCode::Rpc, {P::I32, P::String, P::Values, P::I32}},
        {MessageCode::State, {P::I32, P::ByteArray}},
        {MessageCode::RequestOwnership, {P::I32}},
        {MessageCode::TransferOwnership, {P::I32, P::I32}},
        {MessageCode::Ping, {P::F64}},
        {MessageCode::EnterRoom, {P::Ticket}},
    };
    return reads;
}

const std::map<MessageCode, Layout>& ClientReads() {
    using P = Part;
    // Related messages differ by direction: State is one I32 and a ByteArray, StateEvent two I32
    // and a ByteArray. A row must follow the codec part by part, since one missing part makes the
    // later ones read from the wrong place.
    static const std::map<MessageCode, Layout> reads = {
        {MessageCode::Welcome, {P::F64}},
        {MessageCode::Refused, {P::I32, P::String}},
        {MessageCode::RequestRefused, {P::U8, P::I32, P::String}},
        {MessageCode::Pong, {P::F64, P::F64}},
        {MessageCode::LobbyJoined, {}},
        {MessageCode::RoomList, {P::RoomList}},
        {MessageCode::JoinedRoom,
         {P::String, P::I32, P::Bool, P::Bool, P::I32, P::StringList, P::MemberList, P::Table}},
        {MessageCode::JoinFailed, {P::I32, P::String}},
        {MessageCode::CreateFailed, {P::I32, P::String}},
        {MessageCode::RandomJoinFailed, {P::I32, P::String}},
        {MessageCode::LeftRoom, {}},
        {MessageCode::MemberJoined, {P::Member}},
        {MessageCode::MemberChanged, {P::Member}},
        {MessageCode::MemberLeft, {P::I32, P::Bool}},
        {MessageCode::MasterChanged, {P::I32}},
        {MessageCode::PropertiesChanged, {P::Table, P::I32}},
        {MessageCode::Instantiated, {P::Instantiation}},
        {MessageCode::RpcEvent, {P::I32, P::String, P::Values, P::I32, P::String, P::Bool}},
        {MessageCode::StateEvent, {P::I32, P::I32, P::ByteArray}},
        {MessageCode::OwnershipRequested, {P::I32, P::I32}},
        {MessageCode::OwnershipChanged, {P::I32, P::I32, P::I32}},
        {MessageCode::RoomAddress, {P::RoomAddress}},
    };
    return reads;
}

namespace {

// A count-prefixed list the way the client reads the room list and the member list.
template <class Read, class Write>
void List(WireReader& r, WireWriter& w, const char* fault, Read read, Write write) {
    std::uint32_t n = r.U32();
    // The count comes from the input, so it is held against the limit before an item is read. The
    // loop relies on Ok() being false after Fail.
    if (n > WireLimits::MaxElements) r.Fail(fault);
    std::vector<decltype(read(r))> items;
    // Asking Ok() on each turn keeps a large count with few bytes behind it from piling up failed
    // items.
    for (std::uint32_t i = 0; i < n && r.Ok(); ++i) items.push_back(read(r));
    // Writes the number of items kept, not n. After a failed read the two can differ, but that
    // output is never compared, as the round trip stops at a reader that is not Ok.
    w.U32(static_cast<std::uint32_t>(items.size()));
    for (auto& item : items) write(w, item);
}

// Ties each Part to its reader and writer. There is no default case, so a new Part needs one here:
// without it, nothing would be read or written for that part.
void CopyPart(Part part, WireReader& r, WireWriter& w) {
    switch (part) {
    case Part::U8: return w.U8(r.U8());
    case Part::I32: return w.I32(r.I32());
    case Part::F64: return w.F64(r.F64());
    case Part::Bool: return w.Bool(r.Bool());
    case Part::String: return w.String(r.String());
    case Part::ByteArray: return w.ByteArray(r.ByteArray());
    case Part::Table: return w.Table(r.Table());
    case Part::Values: return w.Values(r.Values());
    case Part::StringList: return wire::Write(w, wire::ReadStringList(r));
    case Part::Auth: return wire::Write(w, wire::ReadAuth(r));
    case Part::Member: return wire::Write(w, wire::ReadMember(r));
    case Part::MemberList:
        return List(r, w, "bad member count", wire::ReadMember,
                    [](WireWriter& out, const wire::Member& m) { wire::Write(out, m); });
    case Part::RoomList:
        return List(r, w, "bad room count", wire::ReadRoomListing,
                    [](WireWriter& out, const wire::RoomListing& l) { wire::Write(out, l); });
    case Part::RoomOptions: return wire::Write(w, wire::ReadRoomOptions(r));
    case Part::Instantiation: return wire::Write(w, wire::ReadInstantiation(r));
    case Part::RoomAddress: return wire::Write(w, wire::ReadRoomAddress(r));
    case Part::Ticket: return wire::WriteTicket(w, wire::ReadTicket(r));
    }
}

} // namespace

void CheckMessage(const std::map<MessageCode, Layout>& reads, const std::uint8_t* data, std::size_t size) {
    if (size == 0) return;
    auto it = reads.find(static_cast<MessageCode>(data[0]));
    if (it == reads.end()) return;
    const Layout& layout = it->second;
    // Only the body makes the round trip; the code byte serves the lookup and the name in a
    // failure line.
    CheckWireRoundTrip("message " + std::to_string(data[0]), data + 1, size - 1, [&](WireReader& r, WireWriter& w) {
        for (Part part : layout) CopyPart(part, r, w);
    });
}

} // namespace zv::fuzz
