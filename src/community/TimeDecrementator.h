#pragma once

#include <limits>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace zv::engine {
class AudioSource;
class Text;
} // namespace zv::engine

namespace zv {

// The countdown to the clan's next war on "CommCenter": picks the actual war, warns in its last
// minutes and at zero asks the backend whether the war room may be entered.
class TimeDecrementator : public engine::Component {
public:
    // The cached instance, else the one on "CommCenter".
    static TimeDecrementator* Instance();

    engine::Ref<engine::AudioSource> beepAS;
    engine::Ref<engine::Text> time_text;
    int EditTimeToBattleInMin = 60;
    int BlinkingInSec = 270;
    float BeepEveryXSecond = 5;
    engine::Color Color1 = engine::Color::white();
    engine::Color Color2 = engine::Color(1, 0, 0, 1);

    // Seconds to the start, the whole time (hours included).
    float TimeToWar = std::numeric_limits<float>::max();
    bool CanCountDown = false;
    float LastBeepTime = 0;
    bool blinking = false;
    bool unactive_blinking = false;
    int lastBlinkTimeSec = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void CheckWar();
    void StartCheckingWar() { CheckWar(); }
    // Resynchronises a running countdown after a new server time.
    void RefreshTime();
    // A countdown of that many seconds without an actual war.
    void SetTime(float time);
    // Ends the countdown and searches the war list again at once.
    void Deactivate();

private:
    engine::Routine CheckWarLater();
    // Seconds from now to the actual war's local start.
    static double SecondsToActualWar();
};

} // namespace zv
