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
    for (const char* bad : {"Zg=", "Z===", "Zg==Zg==", "Zm9v\n", "Zm 9", "Zm9*", "=Zm9"}) {
        std::string error;
        EXPECT_FALSE(Crypto::Base64Decode(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(CryptoTest, AesRejectsBadKeysBlocksAndPadding) {
    const Bytes key(32, 7), iv(16, 9);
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
    if (!result) {
        EXPECT_EQ(error, "padding is invalid");
    }
    EXPECT_EQ(Crypto::RandomBytes(24).size(), 24u);
    EXPECT_NE(Crypto::RandomBytes(16), Crypto::RandomBytes(16));
}

} // namespace
} // namespace zv::platform
