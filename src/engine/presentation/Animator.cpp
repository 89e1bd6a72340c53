/*
 * Builds layered state machines and runs them. The controller holds the shared description, while
 * the animator keeps its own parameter values and one run record per layer, matched to the
 * controller's layers by index. Play and both cross-fades end in StartTransition, as do the
 * transitions that Step fires when their conditions hold. Step, driven by Update, advances state
 * times and finishes running transitions before it looks for new ones. An animator without a
 * controller makes an implicit one at the first state request and learns state names from the
 * calls.
 */
#include "engine/presentation/Animator.h"

#include <cstdint>

#include "engine/Log.h"
#include "engine/Time.h"

namespace zv::engine {

using Type = AnimatorControllerParameterType;

// One number fills all three forms, so 0.4 is stored as float 0.4, int 0 and bool true.
AnimatorController& AnimatorController::AddParameter(const std::string& n, Type type, float value) {
    Parameter p;
    p.name = n;
    p.type = type;
    p.defaultFloat = value;
    p.defaultInt = Mathf::RoundToInt(value);
    p.defaultBool = value != 0;
    parameters.push_back(p);
    return *this;
}

// The reference points into a vector and may dangle once another layer is added.
AnimatorController::Layer& AnimatorController::AddLayer(const std::string& n) {
    layers.emplace_back();
    layers.back().name = n;
    return layers.back();
}

// Missing layers up to the index are created first: index 2 on an empty controller yields "Base
// Layer", "Layer 1" and "Layer 2".
AnimatorController& AnimatorController::AddState(int layer, const std::string& n, float lengthSeconds, bool loop) {
    while (static_cast<int>(layers.size()) <= layer) AddLayer(layers.empty() ? "Base Layer" : "Layer " + std::to_string(layers.size()));
    Layer& l = layers[static_cast<size_t>(layer)];
    l.states.push_back({n, lengthSeconds, 1.0f, loop});
    if (l.defaultState.empty()) l.defaultState = n;
    return *this;
}

// Fill in conditions and exit time through the returned reference before adding another transition
// to this layer, as growth may move the element.
AnimatorController::Transition& AnimatorController::AddTransition(int layer, const std::string& from,
                                                                  const std::string& to, float durationSeconds) {
    while (static_cast<int>(layers.size()) <= layer) AddLayer(layers.empty() ? "Base Layer" : "Layer " + std::to_string(layers.size()));
    Layer& l = layers[static_cast<size_t>(layer)];
    Transition t;
    t.from = from;
    t.to = to;
    t.durationSeconds = durationSeconds;
    l.transitions.push_back(t);
    return l.transitions.back();
}

// Standard reflected CRC-32, computed bit by bit. The result is reinterpreted as signed, so hashes
// can be negative: "123456789" gives 0xCBF43926, which is below zero as an int.
int Animator::StringToHash(const std::string& n) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : n) {
        crc ^= c;
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is applied only when that bit was set.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return static_cast<int>(~crc);
}

// Starts afresh: parameter values return to the controller's defaults, and running states and
// transitions are dropped. A layer whose default state isn't found starts at -1, and Step skips it
// until a state is requested on it.
void Animator::Controller(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    implicit_ = false;
    params_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters) params_[p.name] = {p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
    for (const auto& l : controller_->layers) {
        LayerRun run;
        run.current = -1;
        for (size_t i = 0; i < l.states.size(); ++i)
            if (l.states[i].name == l.defaultState) run.current = static_cast<int>(i);
        // The first layer gets full weight whatever its default says.
        run.weight = layers_.empty() ? 1.0f : l.defaultWeight;
        layers_.push_back(run);
    }
}

// Run records that already exist are kept, so states started before Awake are not reset.
void Animator::Awake() {
    if (controller_ && layers_.empty()) Controller(controller_);
}

// A name that exists is returned whatever its type. Unknown names are refused with a warning under
// an assigned controller, but created on demand when there is none or it is implicit; the first
// setter then fixes the type.
Animator::Param* Animator::Find(const std::string& n, Type type, bool create) {
    auto it = params_.find(n);
    if (it != params_.end()) return &it->second;
    if (controller_ && !implicit_) {
        Log::Warning("Parameter '" + n + "' does not exist.");
        return nullptr;
    }
    if (!create) return nullptr;
    Param& p = params_[n];
    p.type = type;
    return &p;
}

const Animator::Param* Animator::Find(const std::string& n) const {
    auto it = params_.find(n);
    return it == params_.end() ? nullptr : &it->second;
}

void Animator::SetFloat(const std::string& n, float v) {
    if (auto* p = Find(n, Type::Float, true)) p->f = v;
}
float Animator::GetFloat(const std::string& n) const {
    const Param* p = Find(n);
    return p ? p->f : 0.0f;
}
// Each setter writes its own field without converting. Threshold conditions read the field of the
// parameter's declared type, so an integer set on a Float parameter doesn't affect them.
void Animator::SetInteger(const std::string& n, int v) {
    if (auto* p = Find(n, Type::Int, true)) p->i = v;
}
int Animator::GetInteger(const std::string& n) const {
    const Param* p = Find(n);
    return p ? p->i : 0;
}
void Animator::SetBool(const std::string& n, bool v) {
    if (auto* p = Find(n, Type::Bool, true)) p->b = v;
}
bool Animator::GetBool(const std::string& n) const {
    const Param* p = Find(n);
    return p && p->b;
}
// Stays set until a fired transition consumes it or ResetTrigger clears it.
void Animator::SetTrigger(const std::string& n) {
    if (auto* p = Find(n, Type::Trigger, true)) p->b = true;
}
void Animator::ResetTrigger(const std::string& n) {
    if (auto* p = Find(n, Type::Trigger, true)) p->b = false;
}
bool Animator::HasParameter(const std::string& n) const { return Find(n) != nullptr; }

int Animator::LayerCount() const { return static_cast<int>(layers_.size()); }
std::string Animator::GetLayerName(int layer) const {
    if (!controller_ || layer < 0 || layer >= LayerCount()) return "";
    return controller_->layers[static_cast<size_t>(layer)].name;
}
int Animator::GetLayerIndex(const std::string& n) const {
    for (int i = 0; i < LayerCount(); ++i)
        if (GetLayerName(i) == n) return i;
    return -1;
}
float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}
void Animator::SetLayerWeight(int layer, float w) {
    if (layer >= 0 && layer < LayerCount()) layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(w);
}

int Animator::StateIndex(int layer, const std::string& state) const {
    if (!controller_ || layer < 0 || layer >= LayerCount()) return -1;
    const auto& states = controller_->layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(int layer, const std::string& state) const { return StateIndex(layer, state) >= 0; }

// An explicit layer is passed through unchecked, so callers test the range. When no layer has the
// state, 0 is returned, which lets an implicit controller learn it on its base layer.
int Animator::ResolveLayer(const std::string& state, int layer) const {
    if (layer >= 0) return layer;
    for (int i = 0; i < LayerCount(); ++i)
        if (StateIndex(i, state) >= 0) return i;
    return 0;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    CrossFadeInFixedTime(state, 0.0f, layer, normalizedTime);
}

// The duration is a share of the current state's length: 0.25 of a 2 s state fades for 0.5 s.
// Without a current state or a positive length, 1 s is assumed.
void Animator::CrossFade(const std::string& state, float normalizedDuration, int layer, float normalizedTime) {
    int l = ResolveLayer(state, layer);
    float length = 1.0f;
    if (l >= 0 && l < LayerCount()) {
        AnimatorStateInfo info = GetCurrentAnimatorStateInfo(l);
        if (info.length > 0) length = info.length;
    }
    CrossFadeInFixedTime(state, normalizedDuration * length, layer, normalizedTime);
}

void Animator::CrossFadeInFixedTime(const std::string& state, float durationSeconds, int layer, float normalizedTime) {
    int l = ResolveLayer(state, layer);
    // Set up directly rather than through Controller(), which would clear the parameters recorded
    // so far.
    if (!controller_) {
        // A bare animator learns the states the game names, so what it was told to show stays readable.
        controller_ = std::make_shared<AnimatorController>();
        controller_->AddLayer("Base Layer");
        layers_.assign(1, LayerRun{});
        implicit_ = true;
    }
    if (l < 0 || l >= LayerCount()) {
        Log::Warning("Animator.GotoState: State could not be found");
        return;
    }
    int to = StateIndex(l, state);
    if (to < 0) {
        // Learned states get AddState's defaults, 1 s and not looping. The implicit controller
        // gains no transitions, so only further calls change its state.
        if (implicit_ && l == 0) {
            controller_->AddState(l, state);
            to = StateIndex(l, state);
        } else {
            Log::Warning("Animator.GotoState: State could not be found");
            return;
        }
    }
    StartTransition(l, to, durationSeconds, normalizedTime);
}

// Layer and target index must already be valid, as they are used unchecked.
void Animator::StartTransition(int layer, int to, float durationSeconds, float normalizedTime) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    const auto& st = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(to)];
    float startTime = normalizedTime == NoTime || !std::isfinite(normalizedTime) ? 0.0f : normalizedTime * st.lengthSeconds;
    // Requesting the running state again without a start time does nothing, so calling Play every
    // frame doesn't restart it. An explicit time of 0 does restart it.
    if (normalizedTime == NoTime && durationSeconds <= 0 && run.current == to && run.next < 0) return;
    // Written as a negation so that a NaN duration also switches at once. With no current state
    // there is nothing to fade from.
    if (!(durationSeconds > 0) || run.current < 0) {
        run.current = to;
        run.time = startTime;
        run.next = -1;
        run.transitionLeft = run.transitionTotal = 0;
        return;
    }
    // During a running transition this replaces the target and restarts the countdown; the source
    // state stays current.
    run.next = to;
    run.nextTime = startTime;
    run.transitionLeft = run.transitionTotal = durationSeconds;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[static_cast<size_t>(layer)].next >= 0;
}

AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
    AnimatorStateInfo info;
    if (!controller_ || state < 0) return info;
    const auto& l = controller_->layers[static_cast<size_t>(layer)];
    const auto& st = l.states[static_cast<size_t>(state)];
    info.name = st.name;
    info.fullPath = l.name + "." + st.name;
    info.shortNameHash = StringToHash(st.name);
    info.fullPathHash = StringToHash(info.fullPath);
    info.length = st.lengthSeconds;
    info.speed = st.speed;
    info.loop = st.loop;
    info.normalizedTime = st.lengthSeconds > 0 ? time / st.lengthSeconds : 0.0f;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    return Info(layer, run.current, run.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    return Info(layer, run.next, run.nextTime);
}

std::string Animator::CurrentStateName(int layer) const { return GetCurrentAnimatorStateInfo(layer).name; }

// All conditions must hold, and an empty list does. An unknown parameter fails even an IfNot
// condition.
bool Animator::ConditionsHold(const std::vector<AnimatorController::Condition>& conditions) const {
    for (const auto& c : conditions) {
        const Param* p = Find(c.parameter);
        if (!p) return false;
        float value = p->type == Type::Float ? p->f : (p->type == Type::Int ? static_cast<float>(p->i) : (p->b ? 1.0f : 0.0f));
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = p->b; break;
            case AnimatorConditionMode::IfNot: ok = !p->b; break;
            case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
            case AnimatorConditionMode::Less: ok = value < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = value == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = value != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears only Trigger parameters; a Bool used in the same conditions keeps its value.
void Animator::ConsumeTriggers(const std::vector<AnimatorController::Condition>& conditions) {
    for (const auto& c : conditions)
        if (auto it = params_.find(c.parameter); it != params_.end() && it->second.type == Type::Trigger)
            it->second.b = false;
}

void Animator::Step(float dt) {
    if (!controller_) return;
    for (int li = 0; li < LayerCount(); ++li) {
        LayerRun& run = layers_[static_cast<size_t>(li)];
        const auto& layer = controller_->layers[static_cast<size_t>(li)];
        if (run.current < 0) continue;
        auto stateSpeed = [&](int s) { return layer.states[static_cast<size_t>(s)].speed; };
        // Time isn't wrapped, even for looping states, so normalised time keeps growing. The floor
        // at 0 matters when speed is negative.
        run.time = Mathf::Max(0.0f, run.time + dt * stateSpeed(run.current));
        if (run.next >= 0) {
            run.nextTime = Mathf::Max(0.0f, run.nextTime + dt * stateSpeed(run.next));
            // The countdown uses the size of dt, so a transition also finishes when the animator
            // runs backwards.
            run.transitionLeft -= Mathf::Abs(dt);
            if (run.transitionLeft <= 0) {
                run.current = run.next;
                // The target has been advancing since the transition began, so it carries on from
                // its own time instead of restarting.
                run.time = run.nextTime;
                run.next = -1;
                run.transitionLeft = run.transitionTotal = 0;
            }
            // No transition is looked for while one runs, nor in the step that ends it; triggers
            // set meanwhile stay pending.
            continue;
        }
        const std::string& currentName = layer.states[static_cast<size_t>(run.current)].name;
        float normalized = GetCurrentAnimatorStateInfo(li).normalizedTime;
        // Transitions from any state are checked first, then those of the current state, in order.
        for (int pass = 0; pass < 2; ++pass) {
            bool fired = false;
            for (const auto& t : layer.transitions) {
                bool any = t.from.empty();
                if (any != (pass == 0)) continue;
                if (!any && t.from != currentName) continue;
                if (any && t.to == currentName && !t.canTransitionToSelf) continue;
                // With neither conditions nor an exit time, a transition never fires by itself.
                if (t.conditions.empty() && !t.hasExitTime) continue;
                // Compared with unwrapped time: an exit time of 0.75 remains satisfied at 1.2, in
                // the second loop.
                if (t.hasExitTime && normalized < t.exitTime) continue;
                if (!ConditionsHold(t.conditions)) continue;
                int to = StateIndex(li, t.to);
                if (to < 0) continue;
                // Triggers are spent only once the target is known to exist. Parameters are shared
                // between layers, so a trigger consumed here is already clear for the layers after
                // this one.
                ConsumeTriggers(t.conditions);
                // Passing 0 rather than NoTime lets an instant transition to the same state
                // restart it, instead of being ignored by StartTransition.
                StartTransition(li, to, t.durationSeconds, 0.0f);
                fired = true;
                break;
            }
            if (fired) break;
        }
    }
}

// Speed scales transitions as well as states: at 2, a 0.5 s transition takes 0.25 s, and at 0
// everything freezes.
void Animator::Update() { Step(Time::DeltaTime() * speed); }

} // namespace zv::engine
