#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/realtime/RealtimeProtocol.h"

namespace zv::fuzz {

// The parts a room-service message is read from, in the order they follow its code byte.
enum class Part { U8, I32, F64, Bool, String, ByteArray, Table, Values, StringList, Auth, Member, MemberList,
                  RoomList, RoomOptions, Instantiation, RoomAddress, Ticket };
using Layout = std::vector<Part>;

// What the room server reads from a client, and what a client reads from the server, by code.
const std::map<platform::wire::MessageCode, Layout>& ServerReads();
const std::map<platform::wire::MessageCode, Layout>& ClientReads();

// Reads one message of a side: a code it knows and its parts through the codec's own readers, with
// the round trip of every part checked. Unknown codes are dropped, as both sides drop them.
void CheckMessage(const std::map<platform::wire::MessageCode, Layout>& reads, const std::uint8_t* data,
                  std::size_t size);

} // namespace zv::fuzz
