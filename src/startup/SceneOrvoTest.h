#pragma once

#include <string>

#include "engine/Component.h"

namespace zv {

// A developer's test scene: shows the coin count, and checks that the XOR scramble and Base64
// round-trip.
class SceneOrvoTest : public engine::Component {
public:
    static constexpr const char* TestText = "Zelvantor test 123";
    static constexpr const char* TestKey = "K";

    void Start() override;
    void TestXor();
};

} // namespace zv
