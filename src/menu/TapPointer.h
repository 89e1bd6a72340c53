/*
 * Declares a scene component that leads the player through a list of controls, one at a time.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace zv {

class TapPointerIndicator;

// One hint chain: the controls the hand walks, in order.
class TapPointer : public engine::Component {
public:
    static constexpr const char* BackControlName = "Imagebtback";

    // Scene data.
    std::vector<engine::Ref<TapPointerIndicator>> EmitterPositions;
    // Index of the current control; equals Count() once the last one has been tapped.
    int Iterator = 0;
    // True while the hand waits for a tap; Click ignores taps otherwise.
    bool is_active = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    int Count() const { return static_cast<int>(EmitterPositions.size()); }
    void Activate(int iterator);
    void Deactivate(bool paid);
    void Click(const std::string& name);
    void CheckBackTapPointer();
    void PostActivate(int iterator);

private:
    TapPointerIndicator* Position(int index) const;
    void SetWays();
    void CheckClick();
    engine::Routine ActivateAfter(int iterator, float seconds);
};

} // namespace zv
