/*
 * Checks the path of a saved value from text through AES-256-CBC and Base64 into Preferences, and
 * back through the typed reads. The key comes from a passphrase, or from device facts when a store
 * is built without one. Preferences is shared by all store objects, so a value written through one
 * can be read through another that has the same key. Reads must tell apart a missing key, which
 * gives the default, and a value that does not decipher, which gives empty text for strings and
 * the default for numbers and flags. The captured log is checked as well, because stored secrets
 * must not show up in it.
 */
#include "profile/DaoManagerEncrypted.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "core/CryptUtils.h"
#include "core/SystemUtils.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/Preferences.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

using engine::LogType;
using platform::Preferences;

// Writes the high half of each byte first, so 0x16 becomes "16". The count must not exceed 32, as
// the array is indexed without a check.
std::string Hex(const std::array<std::uint8_t, 32>& key, std::size_t count = 32) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        out += kHex[key[i] >> 4];
        out += kHex[key[i] & 15];
    }
    return out;
}

// Puts each character in an even byte and leaves the odd byte zero, which is right for ASCII
// alone. "abc" gives 610062006300; text past 16 characters is cut at the key's 32 bytes.
std::string Utf16LeHex(const std::string& ascii) {
    std::array<std::uint8_t, 32> bytes{};
    for (std::size_t i = 0; i < ascii.size() && 2 * i < 32; ++i) bytes[2 * i] = static_cast<std::uint8_t>(ascii[i]);
    return Hex(bytes, std::min<std::size_t>(32, ascii.size() * 2));
}

class DaoManagerEncryptedTest : public test::EngineTest {};

TEST_F(DaoManagerEncryptedTest, ShortPassphraseIsLengthenedToSixteenCharacters) {
    // abc -> abcabc -> abcabcabcabc -> 18 characters; the key is the first 16 as UTF-16LE.
    Encryptor e("abc");
    EXPECT_EQ(Hex(e.ProviderKey()), Utf16LeHex("abcabcabcabcabca"));
    // Five characters become ten, then twenty.
    EXPECT_EQ(Hex(Encryptor("abcde").ProviderKey()), Utf16LeHex("abcdeabcdeabcdea"));
    // A Cyrillic letter is one unit of two bytes, low byte first.
    EXPECT_EQ(Hex(Encryptor("Ж").ProviderKey()).substr(0, 8), "16041604");
    EXPECT_EQ(Hex(std::array<std::uint8_t, 32>{}, 0), "");
}

TEST_F(DaoManagerEncryptedTest, PassphrasesEqualInTheirFirstSixteenCharactersShareTheKey) {
    DaoManagerEncrypted a(std::string("0123456789abcdefXYZ"));
    DaoManagerEncrypted b(std::string("0123456789abcdef-other"));
    a.WriteString("k", "shared");
    // The stores differ just after the sixteenth character, so the second deciphers what the first
    // wrote.
    EXPECT_EQ(b.ReadString("k", "d"), "shared");
    EXPECT_EQ(Hex(a.encryptor.ProviderKey()), Hex(b.encryptor.ProviderKey()));
}

TEST_F(DaoManagerEncryptedTest, EmptyPassphraseKeepsTheDefaultKey) {
    // A missing passphrase is reported in the log but still yields a working encryptor, and an
    // empty one produces the same ciphertext.
    Encryptor e{std::optional<std::string>()};
    EXPECT_TRUE(log->Contains(LogType::Error, "failed: key is null."));
    EXPECT_EQ(Hex(e.ProviderKey()), engine::Settings::Get("cipher-default-key"));
    EXPECT_EQ(e.Decrypt(e.Encrypt("works")), "works");
    EXPECT_EQ(Encryptor("").Encrypt("x"), e.Encrypt("x"));
}

TEST_F(DaoManagerEncryptedTest, StoredFormIsDeterministicBase64OfTheCiphertext) {
    Encryptor e("pass");
    const struct {
        std::string plain;
        std::size_t base64Length;
    } cases[] = {{"", 24}, {"a", 24}, {std::string(15, 'x'), 24}, {std::string(16, 'x'), 44}, {"Рекс", 24}};
    for (const auto& c : cases) {
        std::string cipher = e.Encrypt(c.plain);
        EXPECT_EQ(cipher.size(), c.base64Length) << c.plain;
        // The same text must give the same ciphertext, as other tests compare stored values with a
        // fresh Encrypt.
        EXPECT_EQ(cipher, e.Encrypt(c.plain));
        EXPECT_EQ(e.Decrypt(cipher), c.plain);
    }
}

TEST_F(DaoManagerEncryptedTest, ValueDeciphersWithTheOpensslCommandLine) {
    if (std::system("openssl version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl binary";
    Encryptor e("device-passphrase");
    const std::string cipher = e.Encrypt("Привет, 4000 coins");
    // The Base64 alphabet holds no shell metacharacters, so it can go on the command line as is.
    ASSERT_EQ(cipher.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    // An independent implementation does the deciphering, so a mistake made alike in Encrypt and
    // Decrypt would still be noticed. Error output is merged into the pipe and shows up in the
    // failure message.
    const std::string command = "printf '%s' '" + cipher + "' | openssl enc -d -aes-256-cbc -base64 -A -K " +
                                Hex(e.ProviderKey()) + " -iv " + engine::Settings::Get("cipher-iv") + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[256];
    while (std::size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    EXPECT_EQ(pclose(pipe), 0) << out;
    EXPECT_EQ(out, "Привет, 4000 coins");
}

TEST_F(DaoManagerEncryptedTest, ValuesRoundTripByType) {
    DaoManagerEncrypted store;
    store.WriteString("psw", "s3cret");
    // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
    store.WriteInt("coins", -2147483647 - 1);
    store.WriteFloat("vol", 0.75f);
    store.WriteBool("sound", true);
    EXPECT_EQ(store.ReadString("psw", "d"), "s3cret");
    EXPECT_EQ(store.ReadInt("coins", 1), -2147483647 - 1);
    EXPECT_EQ(store.ReadFloat("vol", 1), 0.75f);
    EXPECT_TRUE(store.ReadBool("sound", false));
    // The stored value is the ciphertext, not the text.
    EXPECT_EQ(Preferences::GetString("psw"), store.encryptor.Encrypt("s3cret"));
    // Numbers and flags are enciphered as text, so these spellings are part of the stored format;
    // changing one affects values already saved.
    EXPECT_EQ(store.encryptor.Decrypt(Preferences::GetString("coins")), "-2147483648");
    EXPECT_EQ(store.encryptor.Decrypt(Preferences::GetString("vol")), "0.75");
    EXPECT_EQ(store.encryptor.Decrypt(Preferences::GetString("sound")), "True");
    store.DeleteKey("psw");
    EXPECT_FALSE(store.IsSet("psw"));
}

TEST_F(DaoManagerEncryptedTest, FloatTextFormHasAtMostSevenDigits) {
    // Seven significant digits, rounded: 1234567 stays as it is, while 12345678 becomes
    // 1.234568E+07. Small values switch to an exponent between 0.0001 and 0.00001.
    const std::pair<float, const char*> cases[] = {
        {1.5f, "1.5"},          {0.1f, "0.1"},     {-2.25f, "-2.25"},         {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},    {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"},
        {3.14159265f, "3.141593"}, {0.0f, "0"}};
    for (auto [value, text] : cases) EXPECT_EQ(DaoManagerEncrypted::FloatText(value), text) << value;
}

TEST_F(DaoManagerEncryptedTest, MissingKeyReadsTheDefaultAndStaysMissing) {
    DaoManagerEncrypted store;
    EXPECT_EQ(store.ReadInt("k", 7), 7);
    // Asked after a read with a default, to show that reading does not store that default.
    EXPECT_FALSE(store.IsSet("k"));
    EXPECT_EQ(store.ReadString("k", "def"), "def");
    EXPECT_EQ(store.ReadString("k"), "");
    EXPECT_EQ(store.ReadFloat("k", 2.5f), 2.5f);
    EXPECT_TRUE(store.ReadBool("k", true));
    EXPECT_FALSE(store.IsSet("k"));
}

TEST_F(DaoManagerEncryptedTest, EmptyTextIsStoredAndReadBackAsEmpty) {
    DaoManagerEncrypted store;
    store.WriteString("nick", "");
    // One cipher block is stored even for empty text, which keeps an empty value distinct from a
    // missing key. The non-empty default below would reveal a mix-up.
    EXPECT_EQ(Preferences::GetString("nick").size(), 24u);
    EXPECT_EQ(store.ReadString("nick", "non-empty default"), "");
}

TEST_F(DaoManagerEncryptedTest, UndecipherableValuesGiveEmptyTextOrTheDefault) {
    DaoManagerEncrypted store;
    const std::string secret = "myPlainPassword";
    Preferences::SetString("plain", secret);
    // The string read gives empty text and not "d", although the key exists; the number read falls
    // back to its default.
    EXPECT_EQ(store.ReadString("plain", "d"), "");
    EXPECT_EQ(store.ReadInt("plain", 5), 5);
    // The warning names the key and shows only a prefix of the stored text.
    auto warnings = log->Texts(LogType::Warning);
    // One warning for each of the two reads above.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].rfind(" Error Base64 decoding 'myPl...' error: ", 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find(" key: plain"), std::string::npos);
    for (const auto& text : log->Texts()) EXPECT_EQ(text.find(secret), std::string::npos) << text;

    // Valid Base64 of a whole block under another passphrase: fails on its padding.
    DaoManagerEncrypted other(std::string("another device"));
    other.WriteString("foreign", "from elsewhere, long enough");
    log->Clear();
    std::string read = store.ReadString("foreign", "d");
    // A wrong key turns the last block into noise that can, by chance, end in valid padding. The
    // store's key depends on the device, so the outcome can differ between machines. An empty log
    // means the chance case occurred.
    if (log->Entries().empty()) {
        GTEST_SKIP() << "padding happened to check";
    }
    EXPECT_EQ(read, "");
    EXPECT_TRUE(log->ContainsSubstring(" Error decrypting '"));
    EXPECT_FALSE(log->ContainsSubstring(Preferences::GetString("foreign")));

    // Not a whole number of blocks.
    Preferences::SetString("short", "AAAA");
    // "AAAA" is valid Base64 but decodes to three bytes, less than one 16-byte block.
    EXPECT_EQ(store.ReadString("short", "d"), "");
    EXPECT_EQ(store.ReadBool("short", true), true);
}

// The first piece of three or more characters of `secret` that `text` holds, or "".
std::string PieceOf(const std::string& secret, const std::string& text) {
    // Three characters are enough to find longer leaks, since a longer run contains such a piece.
    // A secret shorter than three characters gives "".
    for (std::size_t i = 0; i + 3 <= secret.size(); ++i)
        if (text.find(secret.substr(i, 3)) != std::string::npos) return secret.substr(i, 3);
    return "";
}

TEST_F(DaoManagerEncryptedTest, OlderPlainPasswordIsEncipheredAtItsFirstReadWithoutReachingTheLog) {
    const std::string password = "Qx7#vWz!Kp";
    Preferences::SetString("psw", password);
    // A fresh store object is used for each read, so the results rest on Preferences and the
    // device key and not on state held in an object.
    EXPECT_EQ(DaoManagerEncrypted().ReadString("psw", ""), password);
    const std::string stored = Preferences::GetString("psw");
    EXPECT_NE(stored, password);
    EXPECT_EQ(DaoManagerEncrypted().encryptor.Decrypt(stored), password);
    EXPECT_EQ(DaoManagerEncrypted().ReadString("psw", ""), password);
    // The second read must leave the stored text alone; enciphering it again would make the
    // password unreadable. The log count of one confirms a single move.
    EXPECT_EQ(Preferences::GetString("psw"), stored);
    EXPECT_EQ(log->Count("DaoManagerEncrypted: stored password moved to the encrypted store"), 1);

    // A ciphertext of another device: the warning names the key and nothing of the value.
    DaoManagerEncrypted(std::string("another device")).WriteString("psw", password + password);
    const std::string foreign = Preferences::GetString("psw");
    EXPECT_EQ(DaoManagerEncrypted().ReadString("psw", "x"), "");
    // The value stays as it was after the failed read, so the store that wrote it could still
    // decipher it.
    EXPECT_EQ(Preferences::GetString("psw"), foreign);  // not taken for a password in clear
    EXPECT_TRUE(log->Contains(LogType::Warning, "DaoManagerEncrypted: the stored value does not decipher; key: psw"));
    for (const auto& text : log->Texts()) {
        EXPECT_EQ(PieceOf(password, text), "") << text;
        EXPECT_EQ(PieceOf(foreign, text), "") << text;
    }
}

TEST_F(DaoManagerEncryptedTest, UnparsableNumbersAndFlagsGiveTheDefault) {
    DaoManagerEncrypted store;
    const struct {
        std::string stored;
        int asInt;
        float asFloat;
        int asBool;  // -1: the default
    } cases[] = {
        {" 42 ", 42, 42.0f, -1},   {"4.0", 9, 4.0f, -1},      {"1,000", 9, 1.0f, -1},
        {"2147483648", 9, 2147483648.0f, -1}, {"abc", 9, 9.0f, -1}, {"", 9, 9.0f, -1},
        {"true", 9, 9.0f, 1},      {" FALSE ", 9, 9.0f, 0},   {"1", 1, 1.0f, -1},
        {"1,5", 9, 1.5f, -1},      {"-0.5", 9, -0.5f, -1},    {"1E-05", 9, 1e-5f, -1},
    };
    for (const auto& c : cases) {
        store.WriteString("v", c.stored);
        EXPECT_EQ(store.ReadInt("v", 9), c.asInt) << c.stored;
        EXPECT_EQ(store.ReadFloat("v", 9.0f), c.asFloat) << c.stored;
        // Read with both defaults, since a single call could not tell a parsed flag from a default
        // that happens to be equal.
        EXPECT_EQ(store.ReadBool("v", true), c.asBool == -1 ? true : c.asBool == 1) << c.stored;
        EXPECT_EQ(store.ReadBool("v", false), c.asBool == -1 ? false : c.asBool == 1) << c.stored;
    }
}

TEST_F(DaoManagerEncryptedTest, FloatWrittenUnderACommaCultureReadsBack) {
    DaoManagerEncrypted store;
    store.WriteString("sens", "1,5");
    EXPECT_EQ(store.ReadFloat("sens", 0.0f), 1.5f);
}

TEST_F(DaoManagerEncryptedTest, DecryptIntAndPlainWrites) {
    DaoManagerEncrypted store;
    EXPECT_EQ(store.DecryptInt(store.encryptor.Encrypt("123")), 123);
    // There is no default to pass here, so 0 stands both for text that is not a number and for
    // input that does not decipher.
    EXPECT_EQ(store.DecryptInt(store.encryptor.Encrypt("x")), 0);
    EXPECT_EQ(store.DecryptInt("not base64!"), 0);
    store.WritePlainString("p", "plain");
    EXPECT_EQ(Preferences::GetString("p"), "plain");
}

TEST_F(DaoManagerEncryptedTest, LeadingByteOrderMarkIsDroppedOnDecrypt) {
    Encryptor e("k");
    // The three mark bytes are dropped at the start and kept elsewhere. A byte that is not valid
    // UTF-8 comes back as U+FFFD, so such text does not round-trip exactly.
    EXPECT_EQ(e.Decrypt(e.Encrypt("\xEF\xBB\xBFtext")), "text");
    EXPECT_EQ(e.Decrypt(e.Encrypt("a\xEF\xBB\xBF")), "a\xEF\xBB\xBF");
    EXPECT_EQ(e.Decrypt(e.Encrypt("bad \xFF byte")), "bad \xEF\xBF\xBD byte");
}

TEST_F(DaoManagerEncryptedTest, PlainFacadeStoresFlagsAsIntegers) {
    DaoManager::WriteBool("b", true);
    EXPECT_EQ(Preferences::GetInt("b"), 1);
    // Any stored non-zero integer should read as true, not just the 1 that WriteBool produces; 5
    // stands for such a value.
    Preferences::SetInt("b", 5);
    EXPECT_TRUE(DaoManager::ReadBool("b", false));
    EXPECT_FALSE(DaoManager::ReadBool("missing", false));
    EXPECT_TRUE(DaoManager::ReadBool("missing", true));
    DaoManager::WriteString("s", "v");
    EXPECT_TRUE(DaoManager::IsSet("s"));
    DaoManager::DeleteAll();
    EXPECT_FALSE(DaoManager::IsSet("s"));
    EXPECT_FALSE(DaoManager::IsSet("b"));
}

TEST_F(DaoManagerEncryptedTest, ValuesSurviveARestartOfTheProgram) {
    namespace fs = std::filesystem;
    // The process id keeps parallel runs apart, and the removal that follows clears what an
    // earlier run with the same id may have left.
    fs::path dir = fs::path(::testing::TempDir()) / ("zv-dao-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    ASSERT_TRUE(Preferences::OpenFile(dir.string()));
    {
        DaoManagerEncrypted store;
        store.WriteString("psw", "pa55word");
        store.WriteInt("coins", 4000);
        store.WriteFloat("vol", 0.5f);
    }
    // A new engine is a fresh process: memory gone, the file remains.
    engine::Engine restarted;
    // Confirms that the new engine starts detached from the file, so the values read below must
    // come from disk after it is opened again.
    EXPECT_FALSE(Preferences::IsFileOpen());
    ASSERT_TRUE(Preferences::OpenFile(dir.string()));
    DaoManagerEncrypted store;
    EXPECT_EQ(store.ReadString("psw", "d"), "pa55word");
    EXPECT_EQ(store.ReadInt("coins", 0), 4000);
    EXPECT_EQ(store.ReadFloat("vol", 0), 0.5f);
    // Detaches Preferences from the file before its directory is deleted.
    Preferences::UseInMemory();
    fs::remove_all(dir);
}

TEST_F(DaoManagerEncryptedTest, DeviceStoreDependsOnDeviceFacts) {
    DaoManagerEncrypted here;
    here.WriteString("k", "v");
    EXPECT_EQ(DaoManagerEncrypted().ReadString("k", "d"), "v");
    // A store built without a passphrase must have the same key as an encryptor given the device
    // key directly. If that key changed, values already saved would no longer decipher.
    EXPECT_EQ(Hex(here.encryptor.ProviderKey()), Hex(Encryptor(SystemUtils::DeviceStableKey()).ProviderKey()));
}

TEST_F(DaoManagerEncryptedTest, XorScrambleRoundTrips) {
    const std::pair<std::string, std::string> cases[] = {
        {"1234567890", "Zr9#pQw"}, {"Рекс и 🎮", "key"}, {"", "k"}, {"text", "Ж"}};
    // XOR with the same key undoes itself, so applying it twice must restore the text, also for
    // characters outside ASCII.
    for (const auto& [text, key] : cases)
        EXPECT_EQ(CryptUtils::XorCrypt(CryptUtils::XorCrypt(text, key), key), text) << text;
    EXPECT_EQ(CryptUtils::XorCrypt("abc", ""), "abc");
    // A space is 0x20, the bit that separates ASCII cases: 0x41 ^ 0x20 is 0x61, so "A" becomes
    // "a".
    EXPECT_EQ(CryptUtils::XorCrypt("AB", std::string(1, ' ')), "ab");
    EXPECT_EQ(CryptUtils::EncodeToBase64("Zelvantor"), "WmVsdmFudG9y");
    EXPECT_EQ(CryptUtils::DecodeFromBase64("WmVsdmFudG9y"), "Zelvantor");
    EXPECT_EQ(CryptUtils::DecodeFromBase64("%%%"), "");
    EXPECT_EQ(CryptUtils::ScrambleKey().size(), 7u);
}

} // namespace
} // namespace zv
