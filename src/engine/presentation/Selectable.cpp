/*
 * Turns pointer events into widget state and listener calls. Click checks that the widget is
 * usable, and Toggle and Slider send their changes through a Set that ignores an unchanged value,
 * stores the new one and then notifies. A toggle registers with its group on joining and leaves it
 * on regrouping or destruction; when one goes on, the group switches off the others.
 */
#include "engine/presentation/Selectable.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/presentation/Canvas.h"

namespace zv::engine {

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    onPress.Invoke();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // Only an accepted press can be released, but usability is not tested again, so a widget made
    // non-interactable while held still raises onRelease.
    if (!pressed_) return;
    pressed_ = false;
    onRelease.Invoke();
}

void Selectable::OnPointerEnter(const PointerEventData&) { hovered_ = true; }
void Selectable::OnPointerExit(const PointerEventData&) { hovered_ = false; }
void Selectable::OnDisable() {
    pressed_ = false;
    hovered_ = false;
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}
void Button::OnPointerClick(const PointerEventData&) { Click(); }

void ToggleGroup::RegisterToggle(Toggle& t) {
    for (auto& r : toggles_)
        if (r.Get() == &t) return;
    toggles_.emplace_back(&t);
}
void ToggleGroup::UnregisterToggle(Toggle& t) {
    // Also sweeps out references whose toggle no longer exists.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& r) { return !r || r.Get() == &t; }),
                   toggles_.end());
}
void ToggleGroup::NotifyToggleOn(Toggle& on) {
    // Loops over a copy because IsOn(false) runs listeners, and one that registers or unregisters
    // a toggle would invalidate the iteration.
    for (auto& r : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* t = r.Get(); t && t != &on && t->IsOn()) t->IsOn(false);
}
bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->IsOn()) out.push_back(t);
    return out;
}

void Toggle::Group(ToggleGroup* g) {
    // The old group must drop the toggle before group_ is replaced, as this is the link to it.
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
    group_ = Ref<ToggleGroup>(g);
    if (g) {
        g->RegisterToggle(*this);
        if (isOn_) g->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    ToggleGroup* g = group_.Get();
    // The last toggle on in a group that may not be empty stays on.
    if (!value && g && !g->allowSwitchOff && g->ActiveToggles().size() == 1 && notify && pressedByUser_) return;
    isOn_ = value;
    if (auto* gr = graphic.Get()) gr->color.a = value ? 1.0f : 0.0f;
    // isOn_ is already stored here, and the others are switched off before this toggle's own
    // listeners run, so those see the group settled.
    if (value && g) g->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::IsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    // Set reads this flag to tell a click from a call in code. Only a click is refused by the rule
    // that keeps one toggle on; IsOn(false) can still switch off the last.
    pressedByUser_ = true;
    Set(!isOn_, true);
    pressedByUser_ = false;
    return true;
}
void Toggle::OnPointerClick(const PointerEventData&) { Click(); }
void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
}

float Slider::Clamp(float v) const {
    // The bounds may be set in either order: with min_ 10 and max_ 0, a value of 12 becomes 10.
    float lo = Mathf::Min(min_, max_), hi = Mathf::Max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    return whole_ ? Mathf::Round(v) : v;
}
void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) return;
    float c = Clamp(v);
    // Compares after clamping, so asking for 2 on a 0 to 1 slider already at 1 raises no event.
    if (c == value_) return;
    value_ = c;
    if (notify) onValueChanged.Invoke(value_);
}
void Slider::Value(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::MinValue(float v) {
    if (!std::isfinite(v)) return;
    min_ = v;
    Set(value_, true);
}
void Slider::MaxValue(float v) {
    if (!std::isfinite(v)) return;
    max_ = v;
    // Fits the value to the new range: with a value of 5, a maximum of 3 moves it to 3 and raises
    // onValueChanged.
    Set(value_, true);
}
void Slider::WholeNumbers(bool v) {
    whole_ = v;
    Set(value_, true);
}
float Slider::NormalizedValue() const { return max_ == min_ ? 0.0f : Mathf::InverseLerp(min_, max_, value_); }
void Slider::NormalizedValue(float v) { Value(Mathf::Lerp(min_, max_, v)); }

} // namespace zv::engine
