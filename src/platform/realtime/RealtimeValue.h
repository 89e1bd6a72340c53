#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Math.h"

namespace zv::platform {

class ValueTable;

// One property or call argument as the room service carries it. Null is a value of its own: a
// property written as null is removed from the room's table.
class RealtimeValue {
public:
    enum class Type : std::uint8_t {
        Null = 0, Int = 1, Float = 2, Double = 3, Bool = 4, String = 5, Bytes = 6,
        IntArray = 7, StringArray = 8, Table = 9, Vector3 = 10,
    };
    using Bytes = std::vector<std::uint8_t>;

    RealtimeValue() = default;
    RealtimeValue(std::int32_t v) : data_(v) {}
    RealtimeValue(float v) : data_(v) {}
    RealtimeValue(double v) : data_(v) {}
    RealtimeValue(bool v) : data_(v) {}
    RealtimeValue(const char* v) : data_(std::string(v)) {}
    RealtimeValue(std::string v) : data_(std::move(v)) {}
    RealtimeValue(Bytes v) : data_(std::move(v)) {}
    RealtimeValue(std::vector<std::int32_t> v) : data_(std::move(v)) {}
    RealtimeValue(std::vector<std::string> v) : data_(std::move(v)) {}
    RealtimeValue(const ValueTable& v);
    RealtimeValue(engine::Vector3 v) : data_(v) {}

    Type GetType() const { return static_cast<Type>(data_.index()); }
    bool IsNull() const { return GetType() == Type::Null; }
    bool Is(Type t) const { return GetType() == t; }

    // Typed reads; a value of another type reads as the fallback.
    std::int32_t AsInt(std::int32_t fallback = 0) const;
    float AsFloat(float fallback = 0) const;
    double AsDouble(double fallback = 0) const;
    bool AsBool(bool fallback = false) const;
    std::string AsString(const std::string& fallback = "") const;
    // The string itself, without a copy; nullptr for another type.
    const std::string* AsStringPtr() const { return std::get_if<std::string>(&data_); }
    const Bytes* AsBytes() const { return std::get_if<Bytes>(&data_); }
    const std::vector<std::int32_t>* AsIntArray() const { return std::get_if<std::vector<std::int32_t>>(&data_); }
    const std::vector<std::string>* AsStringArray() const { return std::get_if<std::vector<std::string>>(&data_); }
    const ValueTable* AsTable() const;
    engine::Vector3 AsVector3() const;

    // Equal in type and in value (tables: the same keys with equal values, in any order).
    bool operator==(const RealtimeValue& o) const;
    bool operator!=(const RealtimeValue& o) const { return !(*this == o); }

    // A short readable form for logs (invariant numbers).
    std::string ToString() const;

private:
    std::variant<std::monostate, std::int32_t, float, double, bool, std::string, Bytes, std::vector<std::int32_t>,
                 std::vector<std::string>, std::shared_ptr<const ValueTable>, engine::Vector3>
        data_;
};

// A string-keyed table that keeps the order in which keys were first written. Lookups, writes and
// removals cost the same whatever the table holds, so no peer's history makes later calls dearer.
class ValueTable {
public:
    using Entry = std::pair<std::string, RealtimeValue>;

    ValueTable() = default;
    ValueTable(std::initializer_list<Entry> entries);
    ValueTable(const ValueTable& o);
    ValueTable& operator=(const ValueTable& o);
    ValueTable(ValueTable&&) noexcept = default;
    ValueTable& operator=(ValueTable&&) noexcept = default;

    void Set(const std::string& key, RealtimeValue value);
    bool Has(const std::string& key) const { return Find(key) != nullptr; }
    // nullptr when absent.
    const RealtimeValue* Find(const std::string& key) const;
    // Null when absent.
    RealtimeValue Get(const std::string& key) const;
    bool Erase(const std::string& key);
    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    std::vector<std::string> Keys() const;
    // In first-written order.
    const std::list<Entry>& Entries() const { return entries_; }

    bool operator==(const ValueTable& o) const;
    bool operator!=(const ValueTable& o) const { return !(*this == o); }
    std::string ToString() const;

private:
    // List nodes never move, so the index can key on views of their strings.
    std::list<Entry> entries_;
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
};

// Bytes the wire form of a value or table takes (the type tag included for a value), without writing it.
std::size_t WireSize(const RealtimeValue& v);
std::size_t WireSize(const ValueTable& t);

// Writes the wire form. Sizes are bounded by the reader, so the writer refuses what no peer accepts.
class WireWriter {
public:
    void U8(std::uint8_t v) { buffer_.push_back(v); }
    void U16(std::uint16_t v);
    void U32(std::uint32_t v);
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v);
    void F64(double v);
    void Bool(bool v) { U8(v ? 1 : 0); }
    void String(const std::string& s);
    void ByteArray(const std::vector<std::uint8_t>& b);
    void Value(const RealtimeValue& v, int depth = 0);
    void Table(const ValueTable& t, int depth = 0);
    void Values(const std::vector<RealtimeValue>& values);
    // Bytes already in wire form, appended as they are.
    void Raw(const std::vector<std::uint8_t>& bytes);

    // False once anything written exceeded the limits; such a message must not be sent.
    bool Ok() const { return ok_; }
    const std::vector<std::uint8_t>& Buffer() const { return buffer_; }
    std::vector<std::uint8_t> Take() { return std::move(buffer_); }

private:
    std::vector<std::uint8_t> buffer_;
    bool ok_ = true;
};

// Reads the wire form with every length checked against what is left; the first fault sticks, and
// everything read after it is a default value.
class WireReader {
public:
    WireReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32();
    double F64();
    bool Bool();
    std::string String();
    std::vector<std::uint8_t> ByteArray();
    RealtimeValue Value(int depth = 0);
    ValueTable Table(int depth = 0);
    std::vector<RealtimeValue> Values();

    bool Ok() const { return ok_; }
    bool AtEnd() const { return pos_ == size_; }
    std::size_t Remaining() const { return ok_ ? size_ - pos_ : 0; }
    // Why reading failed, for the log.
    const std::string& Fault() const { return fault_; }
    void Fail(const std::string& why);

private:
    bool Need(std::size_t n);
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    bool ok_ = true;
    std::string fault_;
};

// Limits shared by the server and the client.
struct WireLimits {
    static constexpr std::size_t MaxMessageBytes = 256 * 1024;
    static constexpr std::size_t MaxStringBytes = 32 * 1024;
    static constexpr std::size_t MaxByteArray = 64 * 1024;
    static constexpr std::size_t MaxElements = 4096;
    static constexpr int MaxTableDepth = 8;
};

} // namespace zv::platform
