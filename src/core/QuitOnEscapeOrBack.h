#pragma once

#include "engine/Component.h"

namespace zv {

// Quits the application on the escape key, which is the phone's back button.
class QuitOnEscapeOrBack : public engine::Component {
public:
    void Update() override;
};

} // namespace zv
