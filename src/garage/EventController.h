#pragma once

#include <functional>

#include "engine/Component.h"

namespace zv {

// On each garage button of the vehicle selector: reports the moment the pointer goes down on the
// button, so that a press that became a drag of the list is not taken for a click.
class EventController : public engine::Component {
public:
    // Set when the component is made: the shared selector's OnDownButton.
    std::function<void()> PointerDown;

    void Awake() override;
    void Update() override;
};

} // namespace zv
