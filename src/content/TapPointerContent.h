#pragma once

namespace zv {
class TapPointerController;
}

namespace zv::content {

// The hand template "UI/TapPointerHand" with its effects and coin emitter.
void RegisterTapPointerTemplates();

// The menu scene's hint chains on the controls they point at, the back controls "Imagebtback",
// `CashPointerParent` and "TapHere"; built once the menu's controls exist.
void BuildTapPointers(TapPointerController& controller);

} // namespace zv::content
