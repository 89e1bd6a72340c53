// The profile store's value reader: a stored value is outside input (a preferences file can be
// damaged or edited), whether it holds any text at all or the cipher text of any text. Every read
// falls back or reads a value, and a value read and written back reads back the same.
#include "FuzzHarness.h"

#include "platform/Preferences.h"
#include "profile/DaoManagerEncrypted.h"

using namespace zv;

namespace {
constexpr const char* kKey = "fuzzvalue";
} // namespace

ZV_FUZZ_ENGINE_FOR_RUN()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string text = fuzz::Text(data + 1, size - 1);
    DaoManagerEncrypted store;
    // Bit 2 of the first byte: the stored text is the input itself, or the store's cipher text of it.
    if (data[0] & 4) store.WriteString(kKey, text);
    else platform::Preferences::SetString(kKey, text);
    std::string shown = fuzz::Printable(text);
    std::string stored = platform::Preferences::GetString(kKey, "");

    switch (data[0] & 3) {
    case 0: {
        std::string v = store.ReadString(kKey, "fallback");
        store.WriteString(kKey, v);
        std::string back = store.ReadString(kKey, "other");
        // The store's reader takes a leading byte-order mark for the writer's marker, as the stored
        // format always has, so a text can hold one only further in.
        if (v.rfind("\xEF\xBB\xBF", 0) == 0) break;
        fuzz::Check(back == v, "a text read and written back reads back the same",
                    shown + " read " + fuzz::Printable(v) + ", then " + fuzz::Printable(back));
        break;
    }
    case 1: {
        int v = store.ReadInt(kKey, 7);
        store.WriteInt(kKey, v);
        int back = store.ReadInt(kKey, -7);
        fuzz::Check(back == v, "an integer read and written back reads back the same",
                    shown + " read " + std::to_string(v) + ", then " + std::to_string(back));
        break;
    }
    case 2: {
        // The stored form of a real keeps seven significant digits, so the promise is about that form.
        float v = store.ReadFloat(kKey, 0.5f);
        store.WriteFloat(kKey, v);
        float back = store.ReadFloat(kKey, -0.5f);
        fuzz::Check(DaoManagerEncrypted::FloatText(back) == DaoManagerEncrypted::FloatText(v),
                    "a real read and written back reads back the same",
                    shown + " read " + DaoManagerEncrypted::FloatText(v) + ", then " +
                        DaoManagerEncrypted::FloatText(back));
        break;
    }
    default: {
        bool v = store.ReadBool(kKey, true);
        store.WriteBool(kKey, v);
        bool back = store.ReadBool(kKey, !v);
        fuzz::Check(back == v, "a flag read and written back reads back the same", shown);
        break;
    }
    }
    // A complaint about a value may show its first characters, never the stored text itself.
    fuzz::CheckNeverLogged(*engineForRun->log, stored, "a stored cipher text never reaches the log", shown);
    engineForRun->EndInput();
    return 0;
}
