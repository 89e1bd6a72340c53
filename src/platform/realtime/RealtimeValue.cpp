/*
 * Implements tagged values, the ordered table that maps strings to them, and the binary form both
 * take in messages. Writer and reader mirror each other: a value is a tag byte and then its
 * payload, a table is a count and then key and value pairs, so Value and Table call each other for
 * nesting. Both sides carry an ok flag that stays false once cleared, which lets a caller run a
 * whole sequence of calls and test Ok at the end. WireSize repeats the same layout as arithmetic
 * and has to change together with both.
 */
#include "platform/realtime/RealtimeValue.h"

#include <charconv>
#include <cstring>

namespace zv::platform {

namespace {
// Without a precision, to_chars gives the fewest digits that read back to the same number and
// ignores the locale, so 0.1f prints as 0.1. It writes no terminator, hence the string is cut at
// r.ptr.
template <class T>
std::string Shortest(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
} // namespace

// The table is copied once into a shared, immutable object. Later edits of v don't reach this
// value, and copies of the value share that one table.
RealtimeValue::RealtimeValue(const ValueTable& v) : data_(std::make_shared<const ValueTable>(v)) {}

// Numeric types are not converted into each other: a stored float 3 read through AsInt gives the
// fallback.
std::int32_t RealtimeValue::AsInt(std::int32_t fallback) const {
    if (auto* p = std::get_if<std::int32_t>(&data_)) return *p;
    return fallback;
}
float RealtimeValue::AsFloat(float fallback) const {
    if (auto* p = std::get_if<float>(&data_)) return *p;
    return fallback;
}
double RealtimeValue::AsDouble(double fallback) const {
    if (auto* p = std::get_if<double>(&data_)) return *p;
    return fallback;
}
bool RealtimeValue::AsBool(bool fallback) const {
    if (auto* p = std::get_if<bool>(&data_)) return *p;
    return fallback;
}
std::string RealtimeValue::AsString(const std::string& fallback) const {
    if (auto* p = std::get_if<std::string>(&data_)) return *p;
    return fallback;
}
// The pointer is borrowed and stays valid only while some value still holds the shared table.
const ValueTable* RealtimeValue::AsTable() const {
    if (auto* p = std::get_if<std::shared_ptr<const ValueTable>>(&data_)) return p->get();
    return nullptr;
}
engine::Vector3 RealtimeValue::AsVector3() const {
    if (auto* p = std::get_if<engine::Vector3>(&data_)) return *p;
    return {};
}

// Types are compared first, so Int 1 and Float 1 differ. Tables need their own case because
// comparing the shared pointers would test identity, not content. A NaN makes a value unequal even
// to its own copy.
bool RealtimeValue::operator==(const RealtimeValue& o) const {
    if (data_.index() != o.data_.index()) return false;
    switch (GetType()) {
    case Type::Table: return *AsTable() == *o.AsTable();
    case Type::Vector3: {
        auto a = AsVector3(), b = o.AsVector3();
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    default: return data_ == o.data_;
    }
}

// Strings appear without quotes, so Int 1 and String "1" look the same here; the result can't be
// parsed back.
std::string RealtimeValue::ToString() const {
    switch (GetType()) {
    case Type::Null: return "null";
    case Type::Int: return std::to_string(AsInt());
    case Type::Float: return Shortest(AsFloat());
    case Type::Double: return Shortest(AsDouble());
    case Type::Bool: return AsBool() ? "True" : "False";
    case Type::String: return AsString();
    case Type::Bytes: return "byte[" + std::to_string(AsBytes()->size()) + "]";
    case Type::IntArray: {
        std::string out = "[";
        for (std::size_t i = 0; i < AsIntArray()->size(); ++i) out += (i ? "," : "") + std::to_string((*AsIntArray())[i]);
        return out + "]";
    }
    case Type::StringArray: {
        std::string out = "[";
        for (std::size_t i = 0; i < AsStringArray()->size(); ++i) out += (i ? "," : "") + (*AsStringArray())[i];
        return out + "]";
    }
    case Type::Table: return AsTable()->ToString();
    case Type::Vector3: {
        auto v = AsVector3();
        return "(" + Shortest(v.x) + ", " + Shortest(v.y) + ", " + Shortest(v.z) + ")";
    }
    }
    return "";
}

ValueTable::ValueTable(std::initializer_list<Entry> entries) {
    for (auto& [k, v] : entries) Set(k, v);
}

// The index holds views and iterators into the list nodes, so it can't be copied from o: it would
// point into o's nodes. It is rebuilt over this table's own entries.
ValueTable::ValueTable(const ValueTable& o) : entries_(o.entries_) {
    index_.reserve(entries_.size());
    for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(it->first, it);
}

ValueTable& ValueTable::operator=(const ValueTable& o) {
    // The copy is built first and then moved in. List nodes keep their place in memory when moved,
    // so the rebuilt index still fits them.
    if (this != &o) *this = ValueTable(o);
    return *this;
}

// Overwriting keeps the key's original position: setting a, b and then a again leaves the order a,
// b.
void ValueTable::Set(const std::string& key, RealtimeValue value) {
    if (auto it = index_.find(key); it != index_.end()) {
        it->second->second = std::move(value);
        return;
    }
    entries_.emplace_back(key, std::move(value));
    auto last = std::prev(entries_.end());
    // The view must be of the string in the node, not of the key argument, which may be gone after
    // this call.
    index_.emplace(last->first, last);
}

// The pointer leads into the list node, so it survives writes to other keys but not the erasure of
// this one.
const RealtimeValue* ValueTable::Find(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &it->second->second;
}

RealtimeValue ValueTable::Get(const std::string& key) const {
    auto* v = Find(key);
    return v ? *v : RealtimeValue{};
}

bool ValueTable::Erase(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    // The list iterator is saved before its index entry goes. The index entry goes first because
    // its key is a view of the string that erasing the node frees.
    auto entry = it->second;
    index_.erase(it);
    entries_.erase(entry);
    return true;
}

std::vector<std::string> ValueTable::Keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (auto& e : entries_) out.push_back(e.first);
    return out;
}

// Keys are unique, so equal sizes plus a match for each key here prove that both tables hold the
// same keys.
bool ValueTable::operator==(const ValueTable& o) const {
    if (Size() != o.Size()) return false;
    for (auto& [k, v] : entries_) {
        auto* other = o.Find(k);
        if (!other || *other != v) return false;
    }
    return true;
}

std::string ValueTable::ToString() const {
    std::string out = "{";
    bool first = true;
    for (auto& [k, v] : entries_) {
        out += (first ? "" : ", ") + k + "=" + v.ToString();
        first = false;
    }
    return out + "}";
}

// ---- sizes ----

std::size_t WireSize(const RealtimeValue& v) {
    using T = RealtimeValue::Type;
    // Fixed sizes include the tag: a Vector3 is 1 + 3 × 4 = 13. Strings and arrays add a four-byte
    // count, which gives the 5.
    switch (v.GetType()) {
    case T::Null: return 1;
    case T::Int:
    case T::Float: return 5;
    case T::Double: return 9;
    case T::Bool: return 2;
    case T::String: return 5 + v.AsStringPtr()->size();
    case T::Bytes: return 5 + v.AsBytes()->size();
    case T::IntArray: return 5 + 4 * v.AsIntArray()->size();
    case T::StringArray: {
        std::size_t n = 5;
        for (auto& s : *v.AsStringArray()) n += 4 + s.size();
        return n;
    }
    case T::Table: return 1 + WireSize(*v.AsTable());
    case T::Vector3: return 13;
    }
    return 1;
}

// A table holding only hp = Int 100 takes 4 for the count, 4 + 2 for the key and 5 for the value:
// 15 bytes, or 16 as a value with its tag.
std::size_t WireSize(const ValueTable& t) {
    std::size_t n = 4;
    for (auto& [k, v] : t.Entries()) n += 4 + k.size() + WireSize(v);
    return n;
}

// ---- writer ----

void WireWriter::U16(std::uint16_t v) {
    U8(static_cast<std::uint8_t>(v));
    U8(static_cast<std::uint8_t>(v >> 8));
}
void WireWriter::U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
}
void WireWriter::F32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    U32(bits);
}
void WireWriter::F64(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    U32(static_cast<std::uint32_t>(bits));
    U32(static_cast<std::uint32_t>(bits >> 32));
}
// An oversized string becomes an empty one, which keeps the layout well formed while ok_ marks the
// message as unusable.
void WireWriter::String(const std::string& s) {
    if (s.size() > WireLimits::MaxStringBytes) {
        ok_ = false;
        U32(0);
        return;
    }
    U32(static_cast<std::uint32_t>(s.size()));
    buffer_.insert(buffer_.end(), s.begin(), s.end());
}
void WireWriter::ByteArray(const std::vector<std::uint8_t>& b) {
    if (b.size() > WireLimits::MaxByteArray) {
        ok_ = false;
        U32(0);
        return;
    }
    U32(static_cast<std::uint32_t>(b.size()));
    buffer_.insert(buffer_.end(), b.begin(), b.end());
}

void WireWriter::Value(const RealtimeValue& v, int depth) {
    using T = RealtimeValue::Type;
    // The tag is the index of the variant's alternative, so reordering the variant or the Type
    // enum changes the wire format.
    U8(static_cast<std::uint8_t>(v.GetType()));
    switch (v.GetType()) {
    case T::Null: break;
    case T::Int: I32(v.AsInt()); break;
    case T::Float: F32(v.AsFloat()); break;
    case T::Double: F64(v.AsDouble()); break;
    case T::Bool: Bool(v.AsBool()); break;
    case T::String: String(*v.AsStringPtr()); break;
    case T::Bytes: ByteArray(*v.AsBytes()); break;
    case T::IntArray: {
        auto& a = *v.AsIntArray();
        if (a.size() > WireLimits::MaxElements) ok_ = false;
        // The count also drops to zero when an earlier write already failed, so it agrees with the
        // elements skipped below.
        U32(static_cast<std::uint32_t>(ok_ ? a.size() : 0));
        if (ok_)
            for (auto x : a) I32(x);
        break;
    }
    case T::StringArray: {
        auto& a = *v.AsStringArray();
        if (a.size() > WireLimits::MaxElements) ok_ = false;
        U32(static_cast<std::uint32_t>(ok_ ? a.size() : 0));
        if (ok_)
            for (auto& x : a) String(x);
        break;
    }
    case T::Table: Table(*v.AsTable(), depth + 1); break;
    case T::Vector3: {
        auto p = v.AsVector3();
        F32(p.x);
        F32(p.y);
        F32(p.z);
        break;
    }
    }
    // Checked after the value is appended, so the buffer can pass the limit before ok_ turns
    // false.
    if (buffer_.size() > WireLimits::MaxMessageBytes) ok_ = false;
}

// The outermost table has depth 0 and each nested one adds 1, so with a limit of 8 a table at
// depth 9 is refused. The reader counts the same way.
void WireWriter::Table(const ValueTable& t, int depth) {
    if (depth > WireLimits::MaxTableDepth || t.Size() > WireLimits::MaxElements) {
        ok_ = false;
        U32(0);
        return;
    }
    U32(static_cast<std::uint32_t>(t.Size()));
    for (auto& [k, v] : t.Entries()) {
        String(k);
        Value(v, depth);
    }
}

void WireWriter::Values(const std::vector<RealtimeValue>& values) {
    if (values.size() > WireLimits::MaxElements) {
        ok_ = false;
        U32(0);
        return;
    }
    U32(static_cast<std::uint32_t>(values.size()));
    // A table directly in this list starts at depth 1, since Value adds one before calling Table.
    for (auto& v : values) Value(v, 0);
}

void WireWriter::Raw(const std::vector<std::uint8_t>& bytes) {
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    if (buffer_.size() > WireLimits::MaxMessageBytes) ok_ = false;
}

// ---- reader ----

void WireReader::Fail(const std::string& why) {
    // Only the first reason is kept; later failures are usually consequences of it.
    if (ok_) fault_ = why;
    ok_ = false;
}

bool WireReader::Need(std::size_t n) {
    if (!ok_) return false;
    // pos_ never exceeds size_, so the subtraction can't wrap, whereas pos_ + n could overflow for
    // a huge n.
    if (size_ - pos_ < n) {
        Fail("truncated at byte " + std::to_string(pos_));
        return false;
    }
    return true;
}

std::uint8_t WireReader::U8() {
    if (!Need(1)) return 0;
    return data_[pos_++];
}
std::uint16_t WireReader::U16() {
    if (!Need(2)) return 0;
    std::uint16_t v = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}
std::uint32_t WireReader::U32() {
    if (!Need(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(data_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return v;
}
float WireReader::F32() {
    std::uint32_t bits = U32();
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}
double WireReader::F64() {
    std::uint64_t lo = U32();
    std::uint64_t hi = U32();
    std::uint64_t bits = lo | (hi << 32);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}
bool WireReader::Bool() {
    std::uint8_t b = U8();
    // Only 0 and 1 are accepted; a byte of 2 fails the reader and returns false.
    if (b > 1) Fail("bad boolean");
    return b == 1;
}
std::string WireReader::String() {
    std::uint32_t n = U32();
    if (n > WireLimits::MaxStringBytes) {
        Fail("string too long");
        return {};
    }
    // After a failed length read n is 0, and Need still returns false because the reader has
    // already failed. Checking before the construction also means no memory is taken for bytes
    // that aren't there.
    if (!Need(n)) return {};
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
}
std::vector<std::uint8_t> WireReader::ByteArray() {
    std::uint32_t n = U32();
    if (n > WireLimits::MaxByteArray) {
        Fail("byte array too long");
        return {};
    }
    if (!Need(n)) return {};
    std::vector<std::uint8_t> b(data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return b;
}

RealtimeValue WireReader::Value(int depth) {
    using T = RealtimeValue::Type;
    std::uint8_t tag = U8();
    if (!ok_) return {};
    switch (static_cast<T>(tag)) {
    case T::Null: return {};
    case T::Int: return RealtimeValue(I32());
    case T::Float: return RealtimeValue(F32());
    case T::Double: return RealtimeValue(F64());
    case T::Bool: return RealtimeValue(Bool());
    case T::String: return RealtimeValue(String());
    case T::Bytes: return RealtimeValue(ByteArray());
    case T::IntArray: {
        std::uint32_t n = U32();
        // Each element needs four bytes, so a count beyond what is left is a lie.
        if (n > WireLimits::MaxElements || Remaining() < static_cast<std::size_t>(n) * 4) {
            Fail("bad int array length");
            return {};
        }
        std::vector<std::int32_t> a(n);
        for (auto& x : a) x = I32();
        return RealtimeValue(std::move(a));
    }
    case T::StringArray: {
        std::uint32_t n = U32();
        // Even an empty string takes four bytes for its length, so the count is checked against
        // that minimum before reserve.
        if (n > WireLimits::MaxElements || Remaining() < static_cast<std::size_t>(n) * 4) {
            Fail("bad string array length");
            return {};
        }
        std::vector<std::string> a;
        a.reserve(n);
        for (std::uint32_t i = 0; i < n && ok_; ++i) a.push_back(String());
        return RealtimeValue(std::move(a));
    }
    case T::Table: {
        ValueTable t = Table(depth + 1);
        // A nested table that failed partway is dropped and reads as null.
        return ok_ ? RealtimeValue(t) : RealtimeValue{};
    }
    case T::Vector3: {
        // Separate declarators are evaluated left to right. As constructor arguments the three
        // reads would have no fixed order and could swap the components.
        float x = F32(), y = F32(), z = F32();
        return RealtimeValue(engine::Vector3(x, y, z));
    }
    }
    // Each known tag returns inside the switch, so only an unknown one, such as 11, gets here.
    Fail("unknown value type " + std::to_string(tag));
    return {};
}

ValueTable WireReader::Table(int depth) {
    ValueTable t;
    if (depth > WireLimits::MaxTableDepth) {
        Fail("tables nested too deep");
        return t;
    }
    std::uint32_t n = U32();
    // A key and a type tag take at least five bytes.
    if (n > WireLimits::MaxElements || Remaining() < static_cast<std::size_t>(n) * 5) {
        Fail("bad table size");
        return t;
    }
    for (std::uint32_t i = 0; i < n && ok_; ++i) {
        std::string key = String();
        RealtimeValue v = Value(depth);
        // A repeated key overwrites the earlier value, so the table can end up smaller than n. On
        // a fault the entries read so far remain, so the caller must check Ok before using them.
        if (ok_) t.Set(key, std::move(v));
    }
    return t;
}

std::vector<RealtimeValue> WireReader::Values() {
    std::vector<RealtimeValue> out;
    std::uint32_t n = U32();
    // Each value needs at least its tag byte, so n can't exceed the bytes left.
    if (n > WireLimits::MaxElements || Remaining() < n) {
        Fail("bad value list length");
        return out;
    }
    for (std::uint32_t i = 0; i < n && ok_; ++i) out.push_back(Value(0));
    return out;
}

} // namespace zv::platform
