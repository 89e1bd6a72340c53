#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/presentation/EventSystem.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/UIEvent.h"

namespace zv::engine {

// Base of the widgets a player operates. It is usable when active, enabled, interactable and every
// canvas group above lets it. It tracks press and hover so tests can read them.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool Interactable() const { return interactable_; }
    void Interactable(bool value) { interactable_ = value; }
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    bool IsHighlighted() const { return hovered_; }
    Ref<Graphic> targetGraphic;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnDisable() override;

    // Raised on press and release while usable (the game's hold-to-fire and stepper buttons use these).
    UIEvent<> onPress, onRelease;

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;
    // What a tap on the button does: onClick when usable. False when the button refused it.
    bool Click();
    void OnPointerClick(const PointerEventData& data) override;
};

class Toggle;

// Keeps at most one toggle of the group on (none only when switching off is allowed).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;
    void NotifyToggleOn(Toggle& toggle);
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;
    Ref<Graphic> graphic;  // shown while on

    bool IsOn() const { return isOn_; }
    void IsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* Group() const { return group_.Get(); }
    void Group(ToggleGroup* group);
    bool Click();
    void OnPointerClick(const PointerEventData& data) override;
    void OnDestroy() override;

private:
    void Set(bool value, bool notify);
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
    bool pressedByUser_ = false;
};

class Slider : public Selectable {
public:
    UIEvent<float> onValueChanged;

    float MinValue() const { return min_; }
    void MinValue(float v);
    float MaxValue() const { return max_; }
    void MaxValue(float v);
    bool WholeNumbers() const { return whole_; }
    void WholeNumbers(bool v);
    float Value() const { return value_; }
    void Value(float v);  // clamped to the range, rounded when whole numbers; NaN ignored
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void NormalizedValue(float v);

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

} // namespace zv::engine
