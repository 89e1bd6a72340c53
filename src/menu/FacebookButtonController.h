#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace zv {

// The social-network like button on the scene object "Facebook".
class FacebookButtonController : public engine::Component {
public:
    static constexpr const char* ObjectName = "Facebook";
    // None, with the error "Not Find FacebookButtonController", when it is missing.
    static FacebookButtonController* Instance();

    bool IsShown = false;

    // Hidden when the page was liked already; else shown after `delay` seconds, at once for 0.
    void ShowButton(float delay);

private:
    engine::Routine ShowAfter(float delay);
};

} // namespace zv
