#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/realtime/RealtimeValue.h"

namespace zv::fuzz {

// The room-service codec's promise for one decoder and its writer: what the reader accepts, the
// writer writes out, and that reads back to the same thing, written out byte for byte the same.
// `decodeAndWrite` reads one item from the reader and writes what it read to the writer.
using WireItem = std::function<void(platform::WireReader&, platform::WireWriter&)>;

// Runs the round trip on `data`; true when the reader accepted it (the rest is checked here).
bool CheckWireRoundTrip(const std::string& what, const std::uint8_t* data, std::size_t size,
                        const WireItem& decodeAndWrite);

std::string Hex(const std::vector<std::uint8_t>& bytes, std::size_t limit = 200);

} // namespace zv::fuzz
