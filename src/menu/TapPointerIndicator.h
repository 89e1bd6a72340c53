#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

class TapPointer;

// On every control that can carry the hand: reports the control's taps to its chain.
class TapPointerIndicator : public engine::Component {
public:
    engine::Ref<TapPointer> TapPointerWay;

    void OnClick();
    void SetPointerWay(TapPointer* way);
};

} // namespace zv
