/*
 * Checks the device and platform helpers: release and network state, a key built from device
 * facts, unique ids and a graphics summary. Platform, reachability and device facts are set
 * through the engine first, and the helpers read them at the time of the call. That lets one test
 * change a value and call again to see the new answer.
 */
#include "core/SystemUtils.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/Application.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "support/EngineTest.h"

namespace zv {
namespace {

using engine::Settings;

class SystemUtilsTest : public test::EngineTest {};

TEST_F(SystemUtilsTest, EveryPlayerBuildIsAReleaseAndOnlyTheEditorIsNot) {
    using engine::RuntimePlatform;
    // Five player platforms count as released, and LinuxEditor is the one that does not.
    const std::pair<RuntimePlatform, bool> cases[] = {
        {RuntimePlatform::Android, true},     {RuntimePlatform::IPhonePlayer, true}, {RuntimePlatform::LinuxPlayer, true},
        {RuntimePlatform::WindowsPlayer, true}, {RuntimePlatform::OSXPlayer, true},  {RuntimePlatform::LinuxEditor, false},
    };
    for (auto [platform, released] : cases) {
        engine::Application::SetPlatform(platform);
        EXPECT_EQ(SystemUtils::IsReleased(), released) << static_cast<int>(platform);
    }
}

TEST_F(SystemUtilsTest, NetAvailableFollowsReachability) {
    using engine::NetworkReachability;
    // Mobile data counts as available just as a local network does; only NotReachable gives false.
    const std::pair<NetworkReachability, bool> cases[] = {{NetworkReachability::NotReachable, false},
                                                          {NetworkReachability::ReachableViaCarrierDataNetwork, true},
                                                          {NetworkReachability::ReachableViaLocalAreaNetwork, true}};
    for (auto [reach, expected] : cases) {
        engine::Application::SetInternetReachability(reach);
        EXPECT_EQ(SystemUtils::IsNetAvailable(), expected);
    }
}

TEST_F(SystemUtilsTest, DeviceStableKeyJoinsFixedPiecesAndDeviceFacts) {
    Settings::Set("device-graphics-name", "Adreno 640");
    Settings::Set("device-graphics-vendor", "Qualcomm");
    Settings::Set("device-model", "Phone X");
    // The fixed piece runs straight into the graphics name with no separator, and bars stand only
    // between the three device facts. Changing this layout would change the key of every device.
    EXPECT_EQ(SystemUtils::DeviceStableKey(), "Zv7Kq2LmAdreno 640|Qualcomm|Phone X");
    EXPECT_EQ(SystemUtils::DeviceStableKey(), SystemUtils::DeviceStableKey());

    Settings::Set("device-graphics-name", "");
    Settings::Set("device-model", "");
    // Empty facts keep their bars, so the vendor stays in the middle position.
    EXPECT_EQ(SystemUtils::DeviceStableKey(), "Zv7Kq2Lm|Qualcomm|");
}

TEST_F(SystemUtilsTest, UniqueIdsAreFreshAndWellFormed) {
    // Groups of 8, 4, 4, 4 and 12 hexadecimal digits in lower case; an id with capitals would
    // fail.
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string id = SystemUtils::GetUniqueId();
        EXPECT_TRUE(std::regex_match(id, form)) << id;
        seen.insert(id);
    }
    // A set drops duplicates, so 50 entries mean that no id came twice.
    EXPECT_EQ(seen.size(), 50u);
}

TEST_F(SystemUtilsTest, UniqueIdDoesNotFollowTheGameSeed) {
    engine::Random::InitState(1);
    std::string a = SystemUtils::GetUniqueId();
    // The same seed as for the first id: a different result shows that ids do not come from the
    // seeded game generator.
    engine::Random::InitState(1);
    EXPECT_NE(SystemUtils::GetUniqueId(), a);
}

TEST_F(SystemUtilsTest, GraphicsDevInfo) {
    Settings::Set("device-graphics-name", "Mali");
    Settings::Set("device-graphics-vendor", "ARM");
    Settings::Set("device-graphics-memory-mb", "512");
    // Only the name, vendor and memory are set here; the memory gets an M at its end.
    EXPECT_EQ(SystemUtils::GetGraphicsDevInfo(), "4660.22136.Mali.ARM.512M");
}

} // namespace
} // namespace zv
