#pragma once

// Private state of the Engine, shared by the engine's own .cpp files only.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace zv::engine {

struct RoutineEntry {
    std::uint64_t id = 0;
    Routine::Handle handle;
    Component* owner = nullptr;
    Ref<Component> ownerRef;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

struct PendingSceneLoad {
    std::shared_ptr<AsyncOperation> op;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool unload = false;
    bool immediate = false;  // a plain LoadScene: no progress frames, activates at the next scene step
    int framesToReady = 3;  // frames from start to 90 %
    int framesDone = 0;
};

// A list in the order of adding whose entries leave without a search: each entry's place is
// indexed, a removed one leaves an empty entry behind, and the gaps close when they make up a
// quarter of the list (a destroy costs what it destroys, not a walk of every object). Entries are
// pointers (raw or owning) to distinct objects.
//
// A list given a `Marker` also keeps one byte per entry beside it, `marks`, which Marker::Of reads
// off the entry: a walk that asks only that can pass over an entry without reaching into it. The
// owner calls Remark whenever what Of reads changes for an entry in the list.
struct NoMarks {};
template <class Entry, class Marker = NoMarks>
class SlotList {
    static constexpr bool kMarked = !std::is_same_v<Marker, NoMarks>;

public:
    std::vector<Entry> items;
    std::vector<std::uint8_t> marks;  // only with a Marker: items[i] present and Marker::Of(items[i])

    void Add(Entry entry) {
        slots_[Key(entry)] = items.size();
        if constexpr (kMarked) marks.push_back(Marker::Of(entry));
        items.push_back(std::move(entry));
    }
    // The entry taken out, or an empty one when it is not in the list.
    Entry Take(const void* key) {
        const auto it = slots_.find(key);
        if (it == slots_.end()) return Entry{};
        Entry out = std::move(items[it->second]);
        items[it->second] = Entry{};
        if constexpr (kMarked) marks[it->second] = 0;
        slots_.erase(it);
        ++gaps_;
        return out;
    }
    // Reads the entry's mark afresh, when it is in the list.
    void Remark(const void* key) {
        static_assert(kMarked);
        const auto it = slots_.find(key);
        if (it != slots_.end()) marks[it->second] = Marker::Of(items[it->second]);
    }
    void Remove(const void* key) { Take(key); }
    // Where the entry stands; only for ordering entries about to leave.
    std::size_t SlotOf(const void* key) const {
        const auto it = slots_.find(key);
        return it == slots_.end() ? items.size() : it->second;
    }
    void CloseGaps() {
        if (gaps_ == 0) return;
        const auto firstGap = std::find(items.begin(), items.end(), nullptr);
        const std::size_t from = static_cast<std::size_t>(firstGap - items.begin());
        ordered_ -= static_cast<std::size_t>(std::count(items.begin(), items.begin() + ordered_, nullptr));
        // Entries and their marks move up together; a gap's mark goes with it.
        std::size_t kept = from;
        for (std::size_t i = from; i < items.size(); ++i) {
            if (!items[i]) continue;
            if constexpr (kMarked) marks[kept] = marks[i];
            if (kept != i) items[kept] = std::move(items[i]);
            ++kept;
        }
        items.resize(kept);
        if constexpr (kMarked) marks.resize(kept);
        gaps_ = 0;
        Reindex(from);
    }
    void CloseGapsIfMany() {
        if (gaps_ * 4 > items.size()) CloseGaps();
    }
    // Takes entries in and puts the whole list in the order of `before`, which also mends the order
    // of entries appended during a walk; only outside a walk. The entries that stood in order since
    // the last call stay so: only those appended since and those coming in are sorted, and each
    // finds its place among the others by a search, so a join costs what joins and what moves.
    template <class Before>
    void AddInOrder(std::vector<Entry>& more, Before before) {
        if (more.empty()) return;
        CloseGaps();
        std::vector<Entry> joining;
        joining.reserve(items.size() - ordered_ + more.size());
        for (std::size_t i = ordered_; i < items.size(); ++i) joining.push_back(std::move(items[i]));
        for (Entry& e : more) joining.push_back(std::move(e));
        items.resize(ordered_);
        std::stable_sort(joining.begin(), joining.end(), before);
        std::vector<Entry> merged;
        merged.reserve(items.size() + joining.size());
        auto from = items.begin();
        std::size_t firstMoved = items.size();
        for (Entry& e : joining) {
            const auto at = std::upper_bound(from, items.end(), e, before);
            std::move(from, at, std::back_inserter(merged));
            firstMoved = std::min(firstMoved, merged.size());
            merged.push_back(std::move(e));
            from = at;
        }
        std::move(from, items.end(), std::back_inserter(merged));
        items = std::move(merged);
        ordered_ = items.size();
        Reindex(firstMoved);
        if constexpr (kMarked) {
            // Only the entries from the first that moved stand elsewhere: joins come last, mostly.
            marks.resize(items.size());
            for (std::size_t i = firstMoved; i < items.size(); ++i) marks[i] = items[i] && Marker::Of(items[i]);
        }
    }
    // After the items from `from` on were reordered in place.
    void Reindex(std::size_t from = 0) {
        for (std::size_t i = from; i < items.size(); ++i)
            if (items[i]) slots_[Key(items[i])] = i;
    }
    void Clear() {
        items.clear();
        marks.clear();
        slots_.clear();
        gaps_ = 0;
        ordered_ = 0;
    }

private:
    static const void* Key(const Entry& entry) { return &*entry; }
    std::unordered_map<const void*, std::size_t> slots_;
    std::size_t gaps_ = 0;
    // The entries before this stand in AddInOrder's order; only it reorders a list it keeps.
    std::size_t ordered_ = 0;
};

// The components of one frame phase, in the order they were added. A walk goes by index over the
// entries present when it began, so a component added meanwhile waits for the next frame; one
// freed meanwhile leaves an empty entry behind, and the list closes its gaps between walks.
struct PhaseList : SlotList<Component*> {};

// The Update walk's list marks each entry the walk calls, so the many it passes over (a resting
// component, one whose object is inactive) cost it one byte each, not a read of the component.
struct UpdateCalls {
    static bool Of(const Component* c) { return c->CalledByUpdateWalk(); }
};
struct UpdateList : SlotList<Component*, UpdateCalls> {};

struct Engine::Impl {
    std::unique_ptr<Clock> clock;
    ManualClock* manual = nullptr;
    TimeState time;
    std::unique_ptr<PhysicsWorldInterface> physics;

    std::map<int, std::function<void()>> pumps;
    int nextPump = 1;
    std::vector<std::function<void()>> posted;

    SlotList<std::unique_ptr<SceneObject>> objects;
    SlotList<Component*> components;
    // Started components with each per-frame callback, in the order they were attached: one that has
    // not started (a pool's spare waits unstarted all match long) is not walked every frame.
    PhaseList fixedUpdates, lateUpdates;
    UpdateList updates;
    PhaseList unstarted;  // woken components with a per-frame callback that have not started
    std::vector<Ref<Component>> justStarted;  // to join the phase lists once the starts are done
    std::uint64_t attached = 0;  // components attached so far
    bool unstartedAdded = false;  // appended to since the last sort; removals keep the order
    int walking = 0;      // phase walks in progress; gaps close only when none is
    bool anyDestroyed = false;
    std::vector<Ref<SceneObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    struct Delayed {
        Ref<SceneObject> object;
        Ref<Component> component;
        double at = 0;
    };
    std::vector<Delayed> delayed;

    int suspendAwake = 0;
    std::vector<Ref<Component>> pendingAwake;

    std::vector<std::unique_ptr<Scene>> scenes;  // loaded game scenes, in load order
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> templateStore;
    SceneObject* templateHolder = nullptr;
    Scene* active = nullptr;
    Scene* building = nullptr;
    int nextSceneHandle = 1;
    std::map<std::string, SceneRegistry::Builder> sceneBuilders;
    std::vector<PendingSceneLoad> loads;
    std::map<int, std::function<void(Scene&, LoadSceneMode)>> sceneLoaded;
    int nextSceneLoaded = 1;

    std::map<std::string, std::shared_ptr<Resources::Builder>> templates;
    std::map<std::string, Ref<SceneObject>> templateObjects;
    std::map<std::string, std::shared_ptr<Asset>> assets;

    std::vector<std::shared_ptr<RoutineEntry>> routines;
    std::uint64_t nextRoutineId = 1;
    RoutineEntry* runningRoutine = nullptr;
    int resumingRoutines = 0;  // walks of the routines in progress; finished ones leave after the last

    // Routine scheduling (Routine.cpp).
    void ResumeRoutine(const std::shared_ptr<RoutineEntry>& entry);
    void ResumeRoutines(RoutineWait::Kind phase);
    void StopRoutinesOf(Component* owner);
    void StopRoutine(std::uint64_t id);
    bool RoutineFinished(std::uint64_t id) const;
    void DestroyAllRoutines();
};

// Logs the exception in hand, which escaped the callback `what` of `c`. Out of line, so that a walk
// of a few thousand callbacks a frame carries no more than the calls themselves.
[[gnu::cold, gnu::noinline]] void LogCallbackFailure(const Component& c, const char* what);

// A component callback, with any exception logged rather than passed on.
template <class F>
void SafeCall(Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (...) {
        LogCallbackFailure(c, what);
    }
}

} // namespace zv::engine
