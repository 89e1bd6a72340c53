/*
 * Decodes and writes an item twice, the second time from its own output, and demands that both
 * outputs match. The input is not compared with the output, so spare bytes at its end are no
 * failure, whereas the second pass must use up all it is given.
 */
#include "WireRoundTrip.h"

#include "FuzzSupport.h"

namespace zv::fuzz {

std::string Hex(const std::vector<std::uint8_t>& bytes, std::size_t limit) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size() && i < limit; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    if (bytes.size() > limit) out += "...(" + std::to_string(bytes.size()) + " bytes)";
    return out;
}

bool CheckWireRoundTrip(const std::string& what, const std::uint8_t* data, std::size_t size,
                        const WireItem& decodeAndWrite) {
    platform::WireReader first(data, size);
    platform::WireWriter written;
    decodeAndWrite(first, written);
    // Refusing the input is an ordinary outcome, so this returns before the first check and drops
    // whatever was written so far.
    if (!first.Ok()) return false;

    std::vector<std::uint8_t> bytes = written.Buffer();
    Check(written.Ok(), what + ": the writer takes back what the reader accepted", Hex(bytes));
    platform::WireReader again(bytes.data(), bytes.size());
    platform::WireWriter rewritten;
    decodeAndWrite(again, rewritten);
    Check(again.Ok() && again.AtEnd(), what + ": what was written reads back whole",
          again.Fault() + " in " + Hex(bytes));
    Check(rewritten.Buffer() == bytes, what + ": read back and written again it is the same bytes",
          Hex(bytes) + " became " + Hex(rewritten.Buffer()));
    return true;
}

} // namespace zv::fuzz
