/*
 * Runs a paced loop that wipes the preferences, has the backend set up an account and spreads a
 * list of operations over the time allowed for it. DoAction fixes the pace and calls the backend,
 * LoginResult works out the time that is left and starts RunOperations, and that routine calls
 * DoAction again when its cycles are done. UseTest is the stop flag that all three check, and
 * running_ is the handle by which a new start ends the routine before it.
 */
#include "startup/ServerTestCtrl.h"

#include <cmath>

#include "backend/BackEndManager.h"
#include "core/HVDebug.h"
#include "core/TextForms.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "platform/Preferences.h"

namespace zv {

namespace {
struct State {
    engine::Ref<ServerTestCtrl> instance;
};
State state;
// The constant exists for its initialiser, which registers the hook; an engine reset then drops
// the cached component.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// Wiping the profile and flooding the backend must never be reachable from a player's build.
bool AllowedInThisBuild() {
    if (engine::Application::IsDevelopmentBuild()) return true;
    HVDebug::LogWarning("ServerTestCtrl: the load test runs only in a development build");
    return false;
}

std::string F(float value) { return TextForms::Float(value); }
} // namespace

ServerTestCtrl* ServerTestCtrl::Instance() {
    // A failed search is not remembered, so each call searches the scene again until the component
    // is found.
    if (!state.instance) {
        if (engine::SceneObject* manager = engine::FindObject("Manager"))
            state.instance = manager->GetComponent<ServerTestCtrl>();
    }
    return state.instance.Get();
}

void ServerTestCtrl::Awake() { functions.clear(); }

void ServerTestCtrl::StartTest() {
    if (!AllowedInThisBuild()) return;
    UseTest = true;
    // Otherwise the earlier routine would go on running operations while DoAction wipes the
    // profile.
    StopRoutine(running_);
    DoAction();
}

// Only lowers the flag. A routine that is waiting notices it after its delay, resets the counters
// and ends.
void ServerTestCtrl::StopTest() { UseTest = false; }

void ServerTestCtrl::SetIntensity(float intensity, int cyclus) {
    if (!AllowedInThisBuild()) return;
    // The negated comparison also catches NaN, for which every ordering test is false; isfinite
    // catches infinity.
    if (!(intensity > 0) || !std::isfinite(intensity)) {
        HVDebug::LogWarning("ServerTestCtrl: intensity must be above 0, using " + F(DEFAULT_INTENSITY) +
                            " instead of " + F(intensity));
        intensity = DEFAULT_INTENSITY;
    }
    if (cyclus < 1) {
        HVDebug::LogWarning("ServerTestCtrl: cycle count must be at least 1, using " +
                            std::to_string(DEFAULT_CYCLUS) + " instead of " + std::to_string(cyclus));
        cyclus = DEFAULT_CYCLUS;
    }
    Intensity = intensity;
    Cyclus = cyclus;
    UseTest = true;
    StopRoutine(running_);
    DoAction();
}

void ServerTestCtrl::SetWithText() {
    if (engine::Toggle* toggle = withTextToggle.Get()) WithText = toggle->IsOn();
}

void ServerTestCtrl::Show(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

void ServerTestCtrl::DoAction() {
    if (!UseTest || !AllowedInThisBuild()) return;
    // With the defaults this is 20 / 1 = 20 seconds for one action; an intensity of 4 gives 5
    // seconds.
    CorrectDelay = BasicSeconds / Intensity;
    Show(timeForActionLabel, "Time for one action: " + F(CorrectDelay) + "s (" + F(BasicSeconds) + "s / " +
                                 F(Intensity) + ")");
    LastActionTime = DateTime::Now();
    // Equality means that the last run finished its cycles. With Cyclus 4, a call that finds
    // ActualCyclus at 4 raises Actions by one and goes on with cycle 1.
    if (ActualCyclus == Cyclus) {
        ActualCyclus = 0;
        Actions += 1;
    }
    ActualCyclus += 1;
    Show(actualActionLabel, "Actual action: " + std::to_string(Actions));
    Show(actualCyclusLabel, "Actual cyclus: " + std::to_string(ActualCyclus));
    // The wipe comes before the backend call, so that the call finds no stored preferences of the
    // previous account.
    platform::Preferences::DeleteAll();
    if (BackEndManager* backend = BackEndManager::Instance()) backend->IsMigrated(true);
}

void ServerTestCtrl::LoginResult(const std::string& /*result*/) {
    if (!UseTest || !AllowedInThisBuild()) return;
    const double sinceAction =
        static_cast<double>(DateTime::Now().Ticks - LastActionTime.Ticks) / engine::Clock::TicksPerSecond;
    // The time the sign-in took is taken off the action's time: 3 seconds out of 20 leave 17 for
    // the operations.
    CorrectDelayForBasicAction = CorrectDelay - static_cast<float>(sinceAction);
    // The old routine must be stopped before the handle is overwritten, since nothing could reach
    // it afterwards.
    StopRoutine(running_);
    running_ = StartRoutine(RunOperations());
}

engine::Routine ServerTestCtrl::RunOperations() {
    if (functions.empty()) {
        // Nothing to spread the action's time over: wait out the rest of it, then the next account.
        HVDebug::LogWarning("ServerTestCtrl: no test operations; next action after the action's time");
        co_await engine::WaitSeconds(CorrectDelayForBasicAction);
        if (!UseTest) {
            ActualCyclus = 0;
            Actions = 1;
            co_return;
        }
        // DoAction compares the two counters for equality, so this makes it move on to the next
        // action number.
        ActualCyclus = Cyclus;
        DoAction();
        co_return;
    }
    while (true) {
        for (std::size_t i = 0; i < functions.size(); ++i) {
            // With 17 seconds left, 5 operations and 4 cycles, each wait is 17 / 5 / 4 = 0.85
            // seconds. It is worked out anew for each operation because the list and Cyclus can
            // change during the run.
            const float delay = CorrectDelayForBasicAction / static_cast<float>(functions.size()) /
                                static_cast<float>(Cyclus);
            co_await engine::WaitSeconds(delay);
            Show(delayLabel, "Delay between operations: " + F(delay) + "s");
            // Tested after the wait, so a stop during the delay keeps the next operation from
            // running. The reset counters let a later start begin at action 1, cycle 1.
            if (!UseTest) {
                ActualCyclus = 0;
                Actions = 1;
                co_return;
            }
            // An operation may change the list while the routine waits; run a copy of this one.
            if (i >= functions.size()) break;
            TestFunction op = functions[i];
            if (op.run) op.run();
            if (WithText) {
                if (engine::Text* label = messageLabel.Get()) {
                    label->SetText(label->GetText() + op.name + "<color=#008080ff> Function (" +
                                   std::to_string(i + 1) + "/" + std::to_string(functions.size()) +
                                   "),Cyclus (" + std::to_string(ActualCyclus) + "/" + std::to_string(Cyclus) +
                                   "), Action (" + std::to_string(Actions) + ")</color>\n");
                }
            }
        }
        // At or past the count: a count lowered during the run must not cycle forever.
        if (ActualCyclus >= Cyclus || functions.empty()) {
            // The next account begins here and this routine ends; LoginResult starts its
            // successor.
            DoAction();
            co_return;
        }
        ActualCyclus += 1;
    }
}

} // namespace zv
