#pragma once

namespace zv::platform {

// Stand-in for the external gun controller's vendor SDK: the held state of each button, numbered
// as the game's button bindings store them (1 to 13), set by configuration or by a test.
class GunControllerStandIn {
public:
    static bool IsButtonHeld(int button);
    static void SetButtonHeld(int button, bool held);
};

} // namespace zv::platform
