#pragma once

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Resources.h"

namespace zv::engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

// The state machine an Animator runs: parameters, and per layer named states and the transitions
// between them. Built in code by the content templates.
class AnimatorController : public Asset {
public:
    struct Parameter {
        std::string name;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct State {
        std::string name;
        float lengthSeconds = 1.0f;
        float speed = 1.0f;
        bool loop = false;
    };
    struct Condition {
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        std::string parameter;
        float threshold = 0;
    };
    struct Transition {
        std::string from;  // empty: from any state
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;        // normalised time of the source state
        float durationSeconds = 0.25f;
        bool canTransitionToSelf = false;  // only for transitions from any state
    };
    struct Layer {
        std::string name = "Base Layer";
        std::string defaultState;
        std::vector<State> states;
        std::vector<Transition> transitions;
        float defaultWeight = 1;
    };

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;

    // Builders for the templates.
    AnimatorController& AddParameter(const std::string& name, AnimatorControllerParameterType type, float defaultValue = 0);
    Layer& AddLayer(const std::string& name);
    // The first state of a layer is its default.
    AnimatorController& AddState(int layer, const std::string& name, float lengthSeconds = 1.0f, bool loop = false);
    Transition& AddTransition(int layer, const std::string& from, const std::string& to, float durationSeconds = 0.25f);
};

struct AnimatorStateInfo {
    std::string name;
    std::string fullPath;  // "<layer>.<state>"
    int shortNameHash = 0;
    int fullPathHash = 0;
    float normalizedTime = 0;  // keeps growing past 1; the whole part counts completed loops
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& n) const { return n == name || n == fullPath; }
};

// Runs an AnimatorController: parameters, the current state per layer and transitions that take their
// configured time, during which IsInTransition is true and the target is the next state. Without a
// controller it still records every parameter it is given, so a panel's requested state can be read.
class Animator : public Component {
public:
    static constexpr float NoTime = -std::numeric_limits<float>::infinity();
    static int StringToHash(const std::string& name);

    const std::shared_ptr<AnimatorController>& Controller() const { return controller_; }
    void Controller(std::shared_ptr<AnimatorController> controller);

    float speed = 1.0f;

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasParameter(const std::string& name) const;

    // Switches at once, ending any transition; layer -1 is the first layer that has the state.
    void Play(const std::string& state, int layer = -1, float normalizedTime = NoTime);
    // Starts a transition to the state lasting normalizedDuration of the current state's length.
    void CrossFade(const std::string& state, float normalizedDuration, int layer = -1, float normalizedTime = NoTime);
    void CrossFadeInFixedTime(const std::string& state, float durationSeconds, int layer = -1,
                              float normalizedTime = NoTime);

    int LayerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(const std::string& name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    bool HasState(int layer, const std::string& state) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    std::string CurrentStateName(int layer = 0) const;

    void Awake() override;
    void Update() override;

private:
    struct Param {
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerRun {
        int current = -1;
        float time = 0;  // seconds into the current state
        int next = -1;
        float nextTime = 0;
        float transitionLeft = 0;
        float transitionTotal = 0;
        float weight = 1;
    };
    Param* Find(const std::string& name, AnimatorControllerParameterType type, bool create);
    const Param* Find(const std::string& name) const;
    int StateIndex(int layer, const std::string& state) const;
    int ResolveLayer(const std::string& state, int layer) const;
    void StartTransition(int layer, int to, float durationSeconds, float normalizedTime);
    bool ConditionsHold(const std::vector<AnimatorController::Condition>& conditions) const;
    void ConsumeTriggers(const std::vector<AnimatorController::Condition>& conditions);
    AnimatorStateInfo Info(int layer, int state, float time) const;
    void Step(float dt);

    std::shared_ptr<AnimatorController> controller_;
    std::map<std::string, Param> params_;
    std::vector<LayerRun> layers_;
    bool implicit_ = false;  // made on the fly for an animator given no controller
};

} // namespace zv::engine
