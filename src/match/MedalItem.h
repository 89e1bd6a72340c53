#pragma once

#include "engine/Component.h"

namespace zv {

// One medal of the statistics panel's list. Its animator's "State": 0 waiting, 1 shown, 2 moved
// out, 3 moved back in.
class MedalItem : public engine::Component {
public:
    void Hide();
    void Load();

    bool IsShown = false;
    bool IsMovedOut = false;

private:
    void SetState(int value);
};

} // namespace zv
