#include "core/SystemUtils.h"

#include "engine/Application.h"
#include "engine/Settings.h"
#include "platform/Crypto.h"

namespace zv {

std::string SystemUtils::DeviceStableKey() {
    // The fixed pieces come from settings whose defaults never change, so a store written by an
    // earlier build on this device still reads.
    const std::string separator = engine::Settings::Get("device-key-separator");
    return engine::Settings::Get("device-key-prefix") + engine::SystemInfo::GraphicsDeviceName() + separator +
           engine::SystemInfo::GraphicsDeviceVendor() + separator + engine::SystemInfo::DeviceModel();
}

std::string SystemUtils::GetDeviceUniqueId() { return "none"; }

std::string SystemUtils::GetUniqueId() {
    platform::Bytes b = platform::Crypto::RandomBytes(16);
    // Version 4, variant 1, as every random id of this form is marked.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[b[static_cast<std::size_t>(i)] >> 4];
        out += kHex[b[static_cast<std::size_t>(i)] & 0x0F];
    }
    return out;
}

bool SystemUtils::IsMobilePlatform() { return true; }
bool SystemUtils::IsAndroid() { return true; }
bool SystemUtils::IsIOS() { return false; }
bool SystemUtils::IsReleased() { return !engine::Application::IsEditor(); }

bool SystemUtils::IsNetAvailable() {
    return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

void SystemUtils::LockCursor() {}
void SystemUtils::UnlockCursor() {}

std::string SystemUtils::GetGraphicsDevInfo() {
    return engine::Settings::Get("device-graphics-id") + "." + engine::Settings::Get("device-graphics-vendor-id") +
           "." + engine::SystemInfo::GraphicsDeviceName() + "." + engine::SystemInfo::GraphicsDeviceVendor() + "." +
           std::to_string(engine::SystemInfo::GraphicsMemorySize()) + "M";
}

} // namespace zv
