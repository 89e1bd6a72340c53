#pragma once

#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/presentation/UIEvent.h"

namespace zv::engine {

class Graphic;

struct PointerEventData {
    int pointerId = -1;  // finger id, or -1 for the left mouse button
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    int clickCount = 0;
    Ref<SceneObject> pointerEnter;
    Ref<SceneObject> pointerPress;
};

// Components that want pointer events implement these; the event goes to the first object from the
// hit graphic upwards that has a handler.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Listeners bound to an object's pointer events (what scene data binds, e.g. the chat area's enter/exit).
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    UIEvent<const PointerEventData&> pointerEnter, pointerExit, pointerDown, pointerUp, pointerClick;
    void OnPointerEnter(const PointerEventData& d) override { pointerEnter.Invoke(d); }
    void OnPointerExit(const PointerEventData& d) override { pointerExit.Invoke(d); }
    void OnPointerDown(const PointerEventData& d) override { pointerDown.Invoke(d); }
    void OnPointerUp(const PointerEventData& d) override { pointerUp.Invoke(d); }
    void OnPointerClick(const PointerEventData& d) override { pointerClick.Invoke(d); }
};

// Turns touches (and the mouse when there are none) into pointer events on the UI every frame: the
// topmost raycast-target graphic under a pointer gets enter and exit, down on press, up on release,
// and click when released over the object that took the press.
class EventSystem : public Component {
public:
    static EventSystem* Current();

    // The topmost hit object under a screen point, or none.
    static SceneObject* RaycastUI(Vector2 screenPoint);
    static std::vector<SceneObject*> RaycastAllUI(Vector2 screenPoint);
    // Sends an event to the first handler from the object upwards; false when none took it.
    static bool SendPointerDown(SceneObject& target, PointerEventData& data);
    static bool SendPointerUp(SceneObject& target, PointerEventData& data);
    static bool SendPointerClick(SceneObject& target, PointerEventData& data);
    static bool SendPointerEnter(SceneObject& target, PointerEventData& data);
    static bool SendPointerExit(SceneObject& target, PointerEventData& data);
    bool IsPointerOverGameObject(int pointerId = -1) const;

    Ref<SceneObject> currentSelectedGameObject;
    void SetSelectedGameObject(SceneObject* object);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Process(int pointerId, Vector2 position, bool pressed, bool released, bool present, bool canClick);
    std::map<int, PointerEventData> pointers_;
    Vector3 lastMouse_;
    bool mouseSeen_ = false;
};

} // namespace zv::engine
