#pragma once

#include "engine/Component.h"

namespace zv {

// Notes in the log how long the application ran when it quits.
class QuitAppController : public engine::Component {
public:
    void OnApplicationQuit() override;
};

} // namespace zv
