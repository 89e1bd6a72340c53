#pragma once

namespace zv::platform {

// Stand-in for the external gun controller's vendor SDK, which exists only on the phone: whether
// it was initialised, whether a controller is connected, its aim angles and its held buttons
// (numbered as the game's button bindings store them, 1 to 13). Tests set the answers. With its
// scenes on, initialising loads the device's start-up scene over the current one, as the SDK does.
class ArkadeBlasterStandIn {
public:
    static constexpr const char* StartupSceneName = "PluginStartup";

    static void Initialize(bool logsEnabled, bool sceneSupport);
    // Unloads the start-up scene this stand-in loaded, found by its handle: the scene's own
    // spelling of its name does not matter. Nothing when none is loaded.
    static void UnloadStartupScene();
    static bool IsInitialized();
    static bool LogsEnabled();
    static bool SceneSupport();

    static bool IsConnected();
    static void SetConnected(bool value);

    // Degrees.
    static float Yaw();
    static float Pitch();
    static void SetAim(float yawDegrees, float pitchDegrees);

    static bool IsButtonHeld(int button);
    static void SetButtonHeld(int button, bool held);
};

} // namespace zv::platform
