/*
 * Pins the byte-level behaviour of the Crypto functions: Base64 text, AES-256-CBC with padding,
 * and random bytes. Refused input comes back as an empty result, with the reason written to an
 * optional error string. B and Hex turn literals into the byte vectors that the tests pass in and
 * compare.
 */
#include "platform/Crypto.h"

#include <gtest/gtest.h>

namespace zv::platform {
namespace {

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(CryptoTest, Base64IsStandardAndStrict) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xFF\xFE", "//4="}};
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(Crypto::Base64Encode(B(plain)), text);
        auto back = Crypto::Base64Decode(text);
        ASSERT_TRUE(back) << text;
        EXPECT_EQ(*back, B(plain));
    }
    // In turn: a length that is not a multiple of four, too much padding, data after padding, a
    // line break, a space, a character outside the alphabet, and padding in front.
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v\n", "Zm 9", "Zm9*", "=Zm9"}) {
        std::string error;
        EXPECT_FALSE(Crypto::Base64Decode(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(CryptoTest, AesRejectsBadKeysBlocksAndPadding) {
    const Bytes key(32, 7), iv(16, 9);
    // Five bytes are padded with eleven more to fill one 16-byte block.
    auto cipher = Crypto::Aes256CbcEncrypt(B("hello"), key, iv);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 16u);
    EXPECT_EQ(*Crypto::Aes256CbcDecrypt(*cipher, key, iv), B("hello"));
    EXPECT_FALSE(Crypto::Aes256CbcEncrypt(B("x"), Bytes(31, 1), iv));
    std::string error;
    EXPECT_FALSE(Crypto::Aes256CbcDecrypt(Bytes(15, 0), key, iv, &error));
    EXPECT_EQ(error, "the input data is not a complete block");
    Bytes tampered = *cipher;
    tampered.back() ^= 0x55;
    auto result = Crypto::Aes256CbcDecrypt(tampered, key, iv, &error);
    // Changing the last cipher byte scrambles the whole decrypted block, which can by chance still
    // end in valid padding, so the text is checked only when decryption fails.
    if (!result) {
        EXPECT_EQ(error, "padding is invalid");
    }
    EXPECT_EQ(Crypto::RandomBytes(24).size(), 24u);
    EXPECT_NE(Crypto::RandomBytes(16), Crypto::RandomBytes(16));
}

Bytes Hex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// The cipher keeps its keyed contexts between calls: every call must still start from its own IV,
// keep the keys apart and recover from a failed decryption.
TEST(CryptoTest, AesEachCallStartsAfreshWithItsKeyAndIv) {
    const Bytes key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const Bytes iv = Hex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = Hex("6bc1bee22e409f96e93d7e117393172a");
    const Bytes knownFirstBlock = Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd6");
    const Bytes otherKey(32, 3), otherIv(16, 5);
    // The second round starts after both keys and a failed decryption have been used, so state
    // left over from the first would show.
    for (int round = 0; round < 2; ++round) {
        auto cipher = Crypto::Aes256CbcEncrypt(plain, key, iv);
        ASSERT_TRUE(cipher);
        // A plaintext that already fills its block gains a whole block of padding: 16 bytes become
        // 32.
        ASSERT_EQ(cipher->size(), 32u);
        EXPECT_EQ(Bytes(cipher->begin(), cipher->begin() + 16), knownFirstBlock) << "round " << round;
        auto other = Crypto::Aes256CbcEncrypt(plain, otherKey, otherIv);
        ASSERT_TRUE(other);
        EXPECT_NE(*other, *cipher);
        EXPECT_FALSE(Crypto::Aes256CbcDecrypt(Bytes(32, 0x41), key, iv));
        EXPECT_EQ(Crypto::Aes256CbcDecrypt(*cipher, key, iv), plain);
        EXPECT_EQ(Crypto::Aes256CbcDecrypt(*other, otherKey, otherIv), plain);
        EXPECT_NE(Crypto::Aes256CbcEncrypt(plain, key, otherIv), cipher);
    }
}

} // namespace
} // namespace zv::platform
