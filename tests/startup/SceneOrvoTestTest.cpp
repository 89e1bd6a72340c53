/*
 * Checks that SceneOrvoTest logs the stored coins on its first frame, and that TestXor logs the
 * scrambled text, its Base64 form and the restored original.
 */
#include "startup/SceneOrvoTest.h"

#include <gtest/gtest.h>

#include "core/CryptUtils.h"
#include "engine/SceneObject.h"
#include "profile/PropertiesManager.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

class SceneOrvoTestTest : public test::EngineTest {};

TEST_F(SceneOrvoTestTest, ShowsCoinsAndTheScrambleComesBack) {
    PropertiesManager::Coins(1234);
    auto& scene = engine::SceneObject::Create("Test").AddComponent<SceneOrvoTest>();
    RunFrames(1);
    EXPECT_TRUE(log->Contains("Coins '1234'"));

    scene.TestXor();
    const std::string crypted = CryptUtils::XorCrypt(SceneOrvoTest::TestText, SceneOrvoTest::TestKey);
    // If scrambling left the text unchanged, the checks below could pass without proving anything.
    EXPECT_NE(crypted, SceneOrvoTest::TestText);
    EXPECT_TRUE(log->Contains("crypted:" + crypted + ":"));
    EXPECT_TRUE(log->Contains("crypted:" + CryptUtils::EncodeToBase64(crypted) + ":"));
    EXPECT_TRUE(log->Contains("original:Zelvantor test 123:"));
}

} // namespace
} // namespace zv
