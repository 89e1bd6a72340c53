/*
 * Checks the binary form of property values by writing them with WireWriter and reading them back
 * with WireReader. Both keep a status that is asked for after the work, so the tests call Table or
 * Value first and then look at Ok and Fault. One shared sample table feeds the round trip, the
 * size check and the truncation check. Hand-made byte sequences cover input that the writer would
 * not produce.
 */
#include <gtest/gtest.h>

#include "platform/realtime/RealtimeProtocol.h"
#include "platform/realtime/RealtimeValue.h"

namespace zv::test {
namespace {

using platform::RealtimeValue;
using platform::ValueTable;
using platform::WireReader;
using platform::WireWriter;

// Builds an equal table on each call, so it serves as both input and expected value. A value type
// added to the protocol needs an entry here to be covered by the tests below.
ValueTable EveryType() {
    ValueTable nested{{"deep", ValueTable{{"x", 1}}}};
    return {
        {"i", std::int32_t{-7}},
        {"f", 0.25f},
        {"d", 1234567.891},
        {"b", true},
        {"s", "Привет"},
        {"bytes", RealtimeValue::Bytes{0, 255, 3}},
        {"ints", std::vector<std::int32_t>{1, -2, 3}},
        {"strings", std::vector<std::string>{"a", "", "c"}},
        {"table", nested},
        {"v", engine::Vector3(1, 2, 3)},
        {"null", RealtimeValue()},
    };
}

TEST(RealtimeClientWireTest, EveryPropertyTypeSurvivesTheRoundTripWithItsType) {
    WireWriter w;
    w.Table(EveryType());
    ASSERT_TRUE(w.Ok());
    WireReader r(w.Buffer().data(), w.Buffer().size());
    ValueTable back = r.Table();
    ASSERT_TRUE(r.Ok()) << r.Fault();
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(back, EveryType());
    // Key order is compared on its own, apart from the equality of the contents.
    EXPECT_EQ(back.Keys(), EveryType().Keys());
    // Equal means equal in type too.
    EXPECT_NE(RealtimeValue(1), RealtimeValue(1.0));
    EXPECT_NE(RealtimeValue(1.0f), RealtimeValue(1.0));
}

TEST(RealtimeClientWireTest, TablesKeepFirstWrittenOrderThroughRewritesRemovalsAndCopies) {
    ValueTable t{{"a", 1}, {"b", 2}, {"c", 3}};
    // Rewriting "a" keeps its place, while "b" is erased and set again and so moves to the end: a,
    // b, c becomes a, c, b.
    t.Set("a", 10);
    EXPECT_TRUE(t.Erase("b"));
    EXPECT_FALSE(t.Erase("b"));
    t.Set("b", 20);
    EXPECT_EQ(t.Keys(), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(t.Get("a"), RealtimeValue(10));

    // Each copy looks its keys up in its own entries, whatever happens to the original after.
    ValueTable copy = t;
    ValueTable assigned;
    assigned = t;
    t.Erase("a");
    t.Set("c", 30);
    t = ValueTable{};
    for (auto* other : {&copy, &assigned}) {
        EXPECT_EQ(other->Get("a"), RealtimeValue(10));
        EXPECT_EQ(other->Get("c"), RealtimeValue(3));
        other->Set("c", 4);
        EXPECT_EQ(other->Keys(), (std::vector<std::string>{"a", "c", "b"}));
    }
    ValueTable moved = std::move(copy);
    moved.Set("d", 5);
    EXPECT_EQ(moved.Get("a"), RealtimeValue(10));
    EXPECT_EQ(moved.Size(), 4u);

    // The size the server counts against its limits is the size on the wire.
    ValueTable every = EveryType();
    for (auto& [k, v] : every.Entries()) {
        WireWriter w;
        w.Value(v);
        EXPECT_EQ(platform::WireSize(v), w.Buffer().size()) << k;
    }
    WireWriter w;
    w.Table(every);
    EXPECT_EQ(platform::WireSize(every), w.Buffer().size());
}

TEST(RealtimeClientWireTest, EveryTruncationOfAMessageFailsCleanly) {
    WireWriter w;
    w.Table(EveryType());
    auto bytes = w.Take();
    // Stops one short of the full length, since the whole message is valid. Length 0 is included:
    // even an empty table needs some bytes.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        WireReader r(bytes.data(), n);
        // The returned table is ignored; the reader's status alone tells whether the input was
        // complete.
        r.Table();
        EXPECT_FALSE(r.Ok()) << "length " << n;
    }
}

TEST(RealtimeClientWireTest, LyingLengthsAndHostileNestingAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string fault;
    } cases[] = {
        {"huge string", {5, 0xFF, 0xFF, 0xFF, 0xFF}, "string too long"},
        {"int array longer than the message", {7, 0x00, 0x10, 0, 0, 1, 2, 3, 4}, "bad int array length"},
        {"unknown type", {42}, "unknown value type 42"},
        {"bad boolean", {4, 2}, "bad boolean"},
    };
    for (auto& c : cases) {
        WireReader r(c.bytes.data(), c.bytes.size());
        r.Value();
        EXPECT_FALSE(r.Ok()) << c.what;
        EXPECT_EQ(r.Fault(), c.fault) << c.what;
    }
    // Tables nested deeper than the limit: 20 levels of one-entry tables.
    std::vector<std::uint8_t> deep;
    // The buffer ends right after the innermost key, so the expected fault appears only if the
    // depth limit is met before the bytes run out.
    for (int i = 0; i < 20; ++i) {
        deep.push_back(9);
        for (std::uint8_t b : {1, 0, 0, 0, 1, 0, 0, 0}) deep.push_back(b);
        deep.push_back('k');
    }
    WireReader r(deep.data(), deep.size());
    r.Value();
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Fault(), "tables nested too deep");
}

TEST(RealtimeClientWireTest, WriterRefusesWhatNoPeerWouldAccept) {
    WireWriter w;
    // One byte over the limit, the smallest string that must be refused.
    w.Value(RealtimeValue(std::string(platform::WireLimits::MaxStringBytes + 1, 'x')));
    EXPECT_FALSE(w.Ok());
}

} // namespace
} // namespace zv::test
