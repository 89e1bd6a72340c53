#pragma once

#include <string>
#include <utility>

namespace zv {

// The look of one booster button: highlighted while its booster panel is the one chosen.
class ButtonState {
public:
    ButtonState() = default;
    ButtonState(std::string buttonName, bool isNormal) : ButtonName(std::move(buttonName)), IsNormal(isNormal) {}

    std::string ButtonName;
    bool IsNormal = false;
};

} // namespace zv
