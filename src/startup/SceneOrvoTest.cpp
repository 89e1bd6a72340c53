/*
 * Logs the coin count at start and, through TestXor, scrambles and encodes a fixed text and then
 * reverses both steps. The results are only logged, so the comparison is left to the reader.
 */
#include "startup/SceneOrvoTest.h"

#include "core/CryptUtils.h"
#include "core/HVDebug.h"
#include "profile/PropertiesManager.h"

namespace zv {

void SceneOrvoTest::Start() { HVDebug::Log("Coins", PropertiesManager::Coins()); }

void SceneOrvoTest::TestXor() {
    const std::string crypted = CryptUtils::XorCrypt(TestText, TestKey);
    HVDebug::Log("crypted:" + crypted + ":");
    const std::string base64 = CryptUtils::EncodeToBase64(crypted);
    HVDebug::Log("crypted:" + base64 + ":");
    // Undone in reverse order: Base64 was applied last and comes off first, then a second XOR with
    // the same key cancels the first.
    const std::string original = CryptUtils::XorCrypt(CryptUtils::DecodeFromBase64(base64), TestKey);
    HVDebug::Log("original:" + original + ":");
}

} // namespace zv
