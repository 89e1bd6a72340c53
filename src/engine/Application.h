#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace zv::engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer, LinuxEditor };
enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };
enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

// The application as the phone platform presents it. Android by default, so the phone's paths run.
class Application {
public:
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool IsEditor();
    static bool IsMobilePlatform();
    // Off by default and never set from the command line; only tests turn it on.
    static bool IsDevelopmentBuild();
    static void SetDevelopmentBuild(bool value);

    static void Quit();
    static bool QuitRequested();
    // The process's command line, its own path first, as the program was started.
    static const std::vector<std::string>& CommandLineArgs();
    static void SetCommandLineArgs(std::vector<std::string> args);
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedUrls();

    static int TargetFrameRate();
    static void TargetFrameRate(int fps);
    static std::string SystemLanguage();
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability value);
    static std::string PersistentDataPath();
    static std::string Version();

    // The engine's log callback: text, stack trace and type of every log entry.
    using LogCallback = std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;
    static int AddLogCallback(LogCallback callback);
    static void RemoveLogCallback(int id);
    static void DispatchLogCallbacks(const LogEntry& entry);
};

class Cursor {
public:
    static CursorLockMode LockState();
    static void LockState(CursorLockMode mode);
    static bool Visible();
    static void Visible(bool value);
};

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static int SleepTimeout();
    static void SleepTimeout(int value);
    static int Width();
    static int Height();
    static float Dpi();
    // The virtual screen: overrides the configured size until the next Engine; sizes below 1 are refused.
    static void SetResolution(int width, int height);
    static void Dpi(float value);
};

// Device facts, read from the settings table (the device-bound store key depends on them).
class SystemInfo {
public:
    static int SystemMemorySize();
    static int GraphicsMemorySize();
    static std::string OperatingSystem();
    static std::string GraphicsDeviceName();
    static std::string GraphicsDeviceVendor();
    static std::string DeviceModel();
    static std::string DeviceUniqueIdentifier();
};

// Stand-in for the phone's runtime-permission service: tests and configuration decide the answers.
// A request is answered on a later frame, as the permission dialog would be.
class AndroidPermissionsStandIn {
public:
    static bool HasUserAuthorizedPermission(const std::string& permission);
    static void RequestUserPermission(const std::string& permission, std::function<void(bool granted)> done);
    static void SetGranted(const std::string& permission, bool granted);
    // What the player answers when asked next; refused unless set.
    static void SetAnswer(const std::string& permission, bool grant);
    static int RequestCount(const std::string& permission);
};

} // namespace zv::engine
