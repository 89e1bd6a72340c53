#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Log.h"

namespace zv::engine {

// A list of listeners a widget calls (clicks, value changes). A listener that throws is logged and the
// others still run; listeners added or removed during a call take effect from the next call.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener listener) {
        int id = next_++;
        listeners_[id] = std::move(listener);
        return id;
    }
    void RemoveListener(int id) { listeners_.erase(id); }
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& [id, listener] : copy) {
            try {
                listener(args...);
            } catch (const std::exception& e) {
                Log::Exception(std::string("UI event listener failed: ") + e.what());
            } catch (...) {
                Log::Exception("UI event listener failed");
            }
        }
    }

private:
    std::map<int, Listener> listeners_;
    int next_ = 1;
};

} // namespace zv::engine
