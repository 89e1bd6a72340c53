#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ConvertUtils.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/Selectable.h"

namespace zv {

// Backend load test of a developer scene: creates a new account over and over and runs the test
// operations between them. It wipes every preference, so it runs only in a development build.
class ServerTestCtrl : public engine::Component {
public:
    static constexpr float DEFAULT_INTENSITY = 1;
    static constexpr int DEFAULT_CYCLUS = 4;

    // One operation of the load test, named in the message label.
    struct TestFunction {
        std::string name;
        std::function<void()> run;
    };

    bool WithText = true;
    float BasicSeconds = 20;
    int Cyclus = DEFAULT_CYCLUS;
    float Intensity = DEFAULT_INTENSITY;
    int Actions = 1;
    int ActualCyclus = 0;
    bool UseTest = false;
    DateTime LastActionTime;
    float CorrectDelay = 0;
    float CorrectDelayForBasicAction = 0;
    std::vector<TestFunction> functions;

    engine::Ref<engine::Text> timeForActionLabel;
    engine::Ref<engine::Text> actualActionLabel;
    engine::Ref<engine::Text> actualCyclusLabel;
    engine::Ref<engine::Text> delayLabel;
    engine::Ref<engine::Text> messageLabel;
    engine::Ref<engine::Toggle> withTextToggle;

    // The component on the scene object "Manager", found once and cached; nullptr when missing.
    static ServerTestCtrl* Instance();

    void Awake() override;

    void StartTest();
    void StopTest();
    // Values that are not positive would make the delays infinite; they fall back to the defaults.
    void SetIntensity(float intensity, int cyclus);
    void SetWithText();
    void DoAction();
    // Called by the backend client after the new account's nickname check.
    void LoginResult(const std::string& result);

private:
    engine::Routine RunOperations();
    void Show(const engine::Ref<engine::Text>& label, const std::string& text);
    engine::RoutineHandle running_;
};

} // namespace zv
