/*
 * Turns touches and the mouse into pointer events on UI objects. Each frame the current
 * EventSystem hands its active pointers to Process, which raycasts the graphics, updates hover,
 * then handles press and release in that order. Down, up and click go to the nearest object at or
 * above the hit one that has an active handler. What has to last between frames, such as the
 * hovered and the pressed object, lives in pointers_ by id, with -1 for the mouse.
 */
#include "engine/presentation/EventSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/presentation/Canvas.h"
#include "engine/presentation/Graphic.h"

namespace zv::engine {

namespace {
struct State {
    Ref<EventSystem> current;
};
State state;
const bool registered = (Engine::AddResetHook([] { state = State{}; }), true);

// Sibling indices from the root down: a larger path is drawn later, so it is on top.
std::vector<int> DrawPath(const Transform& t) {
    std::vector<int> path;
    for (const Transform* p = &t; p; p = p->Parent()) path.push_back(p->GetSiblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

template <class H>
SceneObject* HandlerObject(SceneObject* target) {
    // Starts at the target itself, so a press on a label inside a button reaches the button when
    // the label has no handler. Inactive handlers do not stop the climb.
    for (Transform* t = target ? &target->GetTransform() : nullptr; t; t = t->Parent())
        for (Component* c : t->GetGameObject().AllComponents())
            if (dynamic_cast<H*>(c) && c->IsActiveAndEnabled()) return &t->GetGameObject();
    return nullptr;
}

template <class H, class F>
bool Send(SceneObject& target, F&& call) {
    SceneObject* obj = HandlerObject<H>(&target);
    if (!obj) return false;
    Ref<SceneObject> keep(obj);
    for (Component* c : obj->AllComponents()) {
        // A handler may destroy its own object; the loop ends once the reference no longer holds.
        if (!keep) break;
        if (auto* h = dynamic_cast<H*>(c); h && c->IsActiveAndEnabled()) call(*h);
    }
    return true;
}

std::vector<SceneObject*> Chain(SceneObject* o) {
    std::vector<SceneObject*> out;
    for (Transform* t = o ? &o->GetTransform() : nullptr; t; t = t->Parent()) out.push_back(&t->GetGameObject());
    return out;
}
} // namespace

EventSystem* EventSystem::Current() { return state.current.Get(); }

void EventSystem::Awake() {
    // The first system to wake stays current until it is destroyed or the engine resets.
    if (!state.current) state.current = Ref<EventSystem>(this);
}
void EventSystem::OnDestroy() {
    if (state.current.Get() == this) state.current.Reset();
}

void EventSystem::SetSelectedGameObject(SceneObject* object) { currentSelectedGameObject = Ref<SceneObject>(object); }

std::vector<SceneObject*> EventSystem::RaycastAllUI(Vector2 screenPoint) {
    struct Hit {
        SceneObject* object;
        int sorting;
        std::vector<int> path;
    };
    std::vector<Hit> hits;
    for (Graphic* g : FindObjectsOfType<Graphic>()) {
        if (!g->raycastTarget || !g->IsActiveAndEnabled()) continue;
        Canvas* canvas = g->GetCanvas();
        RectTransform* rt = g->GetRectTransform();
        if (!canvas || !rt || !canvas->IsActiveAndEnabled()) continue;
        if (!CanvasGroup::AllowsRaycasts(g->GetGameObject())) continue;
        // Sorting order and event camera are those of the outermost canvas.
        Canvas* root = canvas->RootCanvas();
        if (!RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, root->EventCamera())) continue;
        hits.push_back({&g->GetGameObject(), root->SortingOrder(), DrawPath(g->GetTransform())});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.sorting != b.sorting) return a.sorting > b.sorting;
        // Vectors compare element by element and a longer one beats its own prefix: {0, 2, 1}
        // comes before {0, 2}, so a child is hit ahead of its parent.
        return a.path > b.path;
    });
    std::vector<SceneObject*> out;
    for (auto& h : hits) out.push_back(h.object);
    return out;
}

SceneObject* EventSystem::RaycastUI(Vector2 screenPoint) {
    auto all = RaycastAllUI(screenPoint);
    return all.empty() ? nullptr : all.front();
}

bool EventSystem::SendPointerDown(SceneObject& t, PointerEventData& d) {
    return Send<IPointerDownHandler>(t, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}
bool EventSystem::SendPointerUp(SceneObject& t, PointerEventData& d) {
    return Send<IPointerUpHandler>(t, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
}
bool EventSystem::SendPointerClick(SceneObject& t, PointerEventData& d) {
    return Send<IPointerClickHandler>(t, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
}
bool EventSystem::SendPointerEnter(SceneObject& t, PointerEventData& d) {
    return Send<IPointerEnterHandler>(t, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}
bool EventSystem::SendPointerExit(SceneObject& t, PointerEventData& d) {
    return Send<IPointerExitHandler>(t, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // A pointer without an entry, such as a finger that has lifted, is over nothing.
    return it != pointers_.end() && it->second.pointerEnter;
}

void EventSystem::Process(int id, Vector2 position, bool pressed, bool released, bool present, bool canClick) {
    PointerEventData& d = pointers_[id];
    d.pointerId = id;
    d.delta = position - d.position;
    d.position = position;
    // A lifting finger is not present but can still click, so it needs a hit while its hover
    // becomes null and exit is sent.
    SceneObject* hit = present || canClick ? RaycastUI(position) : nullptr;
    SceneObject* hover = present ? hit : nullptr;

    // Enter and exit go to every object whose hover changed, below the common ancestor.
    SceneObject* old = d.pointerEnter.Get();
    if (old != hover) {
        auto oldChain = Chain(old), newChain = Chain(hover);
        // Objects in both chains get nothing: moving from a button's label to its icon leaves the
        // button hovered, without an exit and enter.
        for (SceneObject* o : oldChain)
            if (std::find(newChain.begin(), newChain.end(), o) == newChain.end())
                for (Component* c : o->AllComponents())
                    if (auto* h = dynamic_cast<IPointerExitHandler*>(c); h && c->IsActiveAndEnabled()) h->OnPointerExit(d);
        // Set between the two loops: exit handlers still see the object being left, enter handlers
        // the new one.
        d.pointerEnter = Ref<SceneObject>(hover);
        for (SceneObject* o : newChain)
            if (std::find(oldChain.begin(), oldChain.end(), o) == oldChain.end())
                for (Component* c : o->AllComponents())
                    if (auto* h = dynamic_cast<IPointerEnterHandler*>(c); h && c->IsActiveAndEnabled()) h->OnPointerEnter(d);
    }

    if (pressed && hit) {
        d.pressPosition = position;
        // A down handler wins; an object that only handles clicks is remembered as pressed too,
        // otherwise it could never be clicked. Press runs before release so that a button going
        // down and up within one frame still clicks.
        SceneObject* press = HandlerObject<IPointerDownHandler>(hit);
        if (press) SendPointerDown(*press, d);
        else press = HandlerObject<IPointerClickHandler>(hit);
        d.pointerPress = Ref<SceneObject>(press);
        d.clickCount = 0;
    }
    if (released) {
        if (SceneObject* press = d.pointerPress.Get()) {
            SendPointerUp(*press, d);
            // A click needs the release over the same object that took the press; sliding off a
            // button and letting go sends only up.
            if (canClick && hit && HandlerObject<IPointerClickHandler>(hit) == press) {
                d.clickCount++;
                SendPointerClick(*press, d);
            }
        }
        d.pointerPress.Reset();
    }
}

void EventSystem::Update() {
    if (state.current.Get() != this) return;
    std::vector<int> seen;
    for (const Touch& t : Input::Touches()) {
        bool began = t.phase == TouchPhase::Began;
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // Ended keeps canClick, Canceled does not: a cancelled touch gets exit and up but no
        // click.
        Process(t.fingerId, t.position, began, ended, !ended, t.phase == TouchPhase::Ended);
        seen.push_back(t.fingerId);
        if (ended) pointers_.erase(t.fingerId);
    }
    // Fingers that vanished without an end are let go.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        // Negative ids are kept, because the mouse entry does not come from the touch list.
        if (it->first >= 0 && std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            // The last known position is reused without a raycast, so the hovered and pressed
            // objects get exit and up but no click.
            Process(it->first, it->second.position, false, true, false, false);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
    if (Input::TouchCount() == 0) {
        // A mouse that neither moved nor pressed has nothing new to say; skipping it spares a raycast
        // through every graphic of the scene on each frame of a match, where nobody uses a mouse.
        Vector3 m = Input::MousePosition();
        bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
        if (down || up || !mouseSeen_ || m != lastMouse_) Process(-1, {m.x, m.y}, down, up, true, true);
        mouseSeen_ = true;
        lastMouse_ = m;
    }
}

} // namespace zv::engine
