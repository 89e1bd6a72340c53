#pragma once

#include <string>

namespace zv {

// The platform questions of the game in one place. This is the phone build: the platform answers
// are fixed for it. Stateless.
class SystemUtils {
public:
    // The passphrase of the encrypted preferences store, built anew on every read from device facts.
    static std::string DeviceStableKey();
    // The device id of guest sign-in and of the backend's device fields.
    static std::string GetDeviceUniqueId();
    // A fresh random id, 8-4-4-4-12 lower-case hex digits.
    static std::string GetUniqueId();
    static bool IsMobilePlatform();
    static bool IsAndroid();
    static bool IsIOS();
    static bool IsReleased();
    static bool IsNetAvailable();
    // Phones have no cursor to capture; the calls mark where a desktop build would.
    static void LockCursor();
    static void UnlockCursor();
    static std::string GetGraphicsDevInfo();
};

} // namespace zv
