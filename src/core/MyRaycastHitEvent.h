#pragma once

#include <functional>
#include <vector>

#include "engine/physics/Physics.h"

namespace zv {

// How a shell announces where it hit; the templates bind the listeners.
class MyRaycastHitEvent {
public:
    using Listener = std::function<void(const engine::RaycastHit&)>;
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(const engine::RaycastHit& hit) const {
        // A listener may add listeners; only those present at the call run.
        auto current = listeners_;
        for (auto& l : current)
            if (l) l(hit);
    }

private:
    std::vector<Listener> listeners_;
};

} // namespace zv
