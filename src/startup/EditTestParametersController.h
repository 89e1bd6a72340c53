#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/presentation/InputField.h"

namespace zv {

// Control panel of the backend load test: reads its intensity and cycle count and forwards the buttons.
class EditTestParametersController : public engine::Component {
public:
    engine::Ref<engine::InputField> intensityInput;
    engine::Ref<engine::InputField> cyclusInput;

    // An unreadable intensity becomes 1, an unreadable cycle count 4.
    void ApplyTest();
    void StartTest();
    void StopTest();
};

} // namespace zv
