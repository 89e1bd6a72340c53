#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// One digit place of the premium indicator: sprites 0 to 9 and, last, the hour mark; at most one shows.
class PlatinumDigits : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> digits;

    void DeactivateAllDigits();
    // A digit outside the sprites shows nothing.
    void SetDigitNumber(int a);
    void SetDigitsHour();
    // Index of the sprite shown, -1 for none.
    int ShownEntry() const;
};

} // namespace zv
