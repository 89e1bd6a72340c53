#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "menu/ButtonState.h"

namespace zv {

// The look of the four booster buttons: the touched one flips between normal and highlighted,
// every other one goes back to normal.
class BoosterAnimContrl : public engine::Component {
public:
    static constexpr const char* ButtonTag = "BoosterButton";

    std::vector<ButtonState> buttonStates;
    // The open one's name, empty for none.
    std::string CurButton;
    bool IsNormal = true;

    void Start() override;
    void OnClick(const std::string& buttonName);
    void SetAllToNormal();

private:
    void AllRecordsNormal();
};

} // namespace zv
