#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/presentation/UIEvent.h"

namespace zv::engine {
class Button;
class Text;
} // namespace zv::engine

namespace zv::content {

// What a player taps: a rectangle with a raycast image and a button.
engine::Button& Tappable(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                         engine::Vector2 offset, engine::Vector2 size);

// A text that takes no touches.
engine::Text& Label(engine::SceneObject& parent, const std::string& name, engine::Vector2 anchor,
                    engine::Vector2 offset, engine::Vector2 size);

// A picture that shows without taking touches.
engine::SceneObject& Picture(engine::SceneObject& parent, const std::string& name, bool active = true);

// A view's controls take touches only while it is open: a closed view lies off the screen, but the
// game only plays its animator and sets its flags, so this reads each frame whether it is open.
void TouchableWhile(engine::SceneObject& root, std::function<bool()> isOpen);

// A click that calls the target's action while the target lives.
template <class T, class F>
void Bind(engine::UIEvent<>& event, T& target, F action) {
    engine::Ref<T> ref(&target);
    event.AddListener([ref, action] {
        if (T* t = ref.Get()) (t->*action)();
    });
}

} // namespace zv::content
