/*
 * Counts down to the clan's next war and shows the remaining time on a label. CheckWar picks a war
 * from the battles tab and starts the count, Update carries it through the warning phase to zero,
 * and Deactivate clears it and searches again. The chosen war is stored in the tab, not here, so
 * the remaining time is read back through the tab. CanCountDown is the gate: Update idles until it
 * is set, and CheckWar does nothing while it is.
 */
#include "community/TimeDecrementator.h"

#include <cmath>

#include "backend/BackEndManager.h"
#include "chat/RequestController.h"
#include "community/BrigadeBattlesController.h"
#include "community/BrigadeWar.h"
#include "core/ConvertUtils.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/presentation/Audio.h"
#include "engine/presentation/Graphic.h"
#include "menu/MenuManager.h"

namespace zv {

namespace {
struct State {
    engine::Ref<TimeDecrementator> instance;
};
State state;
// The comma expression drops the hook call's result and yields true, so the hook is registered
// during static initialisation; on a reset it clears the cached instance.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

BrigadeWar* ActualWar() {
    BrigadeBattlesController* tab = BrigadeBattlesController::Instatce();
    return tab ? tab->ActualBrigadeWar.Get() : nullptr;
}
std::string Upper(std::string text) {
    // Only ASCII a to z changes, so the bytes of multi-byte UTF-8 characters stay intact.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
// Pads to at least two characters: 7 gives "07", while 125 keeps its three digits.
std::string TwoDigits(long long value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}
} // namespace

TimeDecrementator* TimeDecrementator::Instance() {
    if (TimeDecrementator* cached = state.instance.Get()) return cached;
    engine::SceneObject* commCenter = engine::FindObject("CommCenter");
    TimeDecrementator* found = commCenter ? commCenter->GetComponent<TimeDecrementator>() : nullptr;
    // A failed search stores null, so the next call searches again.
    state.instance = found;
    return found;
}

void TimeDecrementator::Awake() {
    if (!state.instance.Get()) state.instance = this;
}

void TimeDecrementator::OnDestroy() {
    // Only the cached instance clears the cache; destroying a duplicate leaves it alone.
    if (state.instance.Get() == this) state.instance = {};
}

void TimeDecrementator::Start() {
    if (BackEndManager* backend = BackEndManager::Instance()) backend->GetClanWar();
    // CheckWar goes through the war list once and does not wait for rows, hence the delay after
    // the request.
    StartRoutine(CheckWarLater());
}

engine::Routine TimeDecrementator::CheckWarLater() {
    co_await engine::WaitSeconds(5);
    CheckWar();
}

// A tick is 100 ns, so 900,000,000 ticks ahead give 90.0. The result is negative once the start
// has passed.
double TimeDecrementator::SecondsToActualWar() {
    const BrigadeWar* war = ActualWar();
    if (!war) return 0;
    // Exact, fractions kept: the warning and the start fall on the second they belong to.
    return static_cast<double>(war->WarTime.Ticks - DateTime::Now().Ticks) / 10'000'000.0;
}

// Takes the first war in list order that starts after now and within the window, not the nearest
// one. With the default of 60 minutes, a war 45 minutes ahead qualifies; one 61 minutes ahead or
// starting right now does not.
void TimeDecrementator::CheckWar() {
    BrigadeBattlesController* tab = BrigadeBattlesController::Instatce();
    if (CanCountDown || !tab) return;
    const DateTime now = DateTime::Now();
    // Widened before multiplying: 60 minutes are 36,000,000,000 ticks, too many for 32 bits.
    const std::int64_t window = static_cast<std::int64_t>(EditTimeToBattleInMin) * DateTime::TicksPerMinute;
    for (auto& row : tab->Wars)
        if (const BrigadeWar* war = row.Get()) HVDebug::Log("war at " + BrigadeWar::DateText(war->WarTime));
    for (auto& row : tab->Wars) {
        BrigadeWar* war = row.Get();
        if (!war || tab->ActualBrigadeWar.Get()) continue;
        if (war->WarTime.Ticks > now.Ticks + window || war->WarTime <= now) continue;
        // Has to be set before SecondsToActualWar is called below, which reads the war back
        // through the tab. It also makes the loop skip the remaining rows.
        tab->ActualBrigadeWar = war;
        if (BackEndManager* backend = BackEndManager::Instance()) backend->GetServerTime();
        tab->CanAddPlayerToWar = true;
        tab->ActivateMiniMap(war->MapID);
        time_text = war->LastTime;
        if (engine::Text* info = tab->InfoClan.Get()) {
            info->GetGameObject().SetActive(true);
            info->SetText(Upper("THIS BRIGADE BATTLE TAKES PLACE ON THE <color=#ffff00ff>[" +
                                StringUtils::Trim(war->MapName) + "]</color> MAP"));
        }
        if (engine::Text* label = time_text.Get()) label->GetGameObject().SetActive(true);
        TimeToWar = static_cast<float>(SecondsToActualWar());
        CanCountDown = true;
        // A war picked with 200 seconds left starts blinking on the next frame, but its first beep
        // comes BeepEveryXSecond after this moment.
        LastBeepTime = engine::Time::TimeSinceStart();
    }
}

void TimeDecrementator::Update() {
    if (!CanCountDown) return;
    TimeToWar -= engine::Time::DeltaTime();
    BrigadeBattlesController* tab = BrigadeBattlesController::Instatce();
    BrigadeWar* war = ActualWar();
    if (TimeToWar < 0) {
        if (war)
            if (BackEndManager* backend = BackEndManager::Instance())
                backend->ControlClanBattleWar(StringUtils::Trim(war->RoomName));
        return;
    }
    engine::Text* label = time_text.Get();
    // The fraction is cut off, so with 270 the warning starts as soon as less than 271 seconds
    // remain. The blinking flag makes this block, with its empty-team message, run once per
    // countdown.
    if (!blinking && static_cast<long long>(TimeToWar) <= BlinkingInSec) {
        blinking = true;
        if (label) label->color = Color2;
        if (tab)
            if (engine::Text* info = tab->InfoClan.Get()) info->color = Color2;
        if (!tab || tab->WarPlayers.empty()) {
            RequestController::PasteSystemMessage("your team is empty!", "#ff0000ff");
            if (MenuManager* menu = MenuManager::Instance()) menu->PlayAudioNegative();
        }
    }
    const float clock = engine::Time::TimeSinceStart();
    if (blinking && clock >= LastBeepTime + BeepEveryXSecond) {
        LastBeepTime = clock;
        if (engine::AudioSource* beep = beepAS.Get()) beep->Play();
    }
    long long minutes = 0;
    long long seconds = 0;
    if (war) {
        // With a war the time is recomputed from the clock each frame, so frame-time errors cannot
        // add up. Hours stay in the minutes: 3700 seconds show as "61 : 40".
        const double left = SecondsToActualWar();
        const long long whole = static_cast<long long>(left);
        minutes = whole / 60;
        seconds = whole % 60;
        TimeToWar = static_cast<float>(left);
    } else {
        seconds = static_cast<long long>(std::fmod(TimeToWar, 60.0f));
        minutes = static_cast<long long>(TimeToWar / 60.0f);
    }
    // Toggles the label once per change of the seconds value, not per frame. unactive_blinking
    // starts false, so the first toggle hides it.
    if (blinking && static_cast<int>(seconds) != lastBlinkTimeSec) {
        if (label) label->GetGameObject().SetActive(unactive_blinking);
        unactive_blinking = !unactive_blinking;
        lastBlinkTimeSec = static_cast<int>(seconds);
    }
    if (label && label->GetGameObject().ActiveSelf())
        label->SetText(TwoDigits(minutes) + " : " + TwoDigits(seconds));
    else if (!label && war)
        time_text = war->LastTime;
}

void TimeDecrementator::RefreshTime() {
    engine::Text* label = time_text.Get();
    if (!label) return;
    label->GetGameObject().SetActive(true);
    TimeToWar = static_cast<float>(SecondsToActualWar());
    CanCountDown = true;
    LastBeepTime = engine::Time::TimeSinceStart();
}

void TimeDecrementator::SetTime(float time) {
    // Without an actual war, Update lowers this value by frame time alone; with one, Update
    // replaces it with the war's own time.
    TimeToWar = time;
    CanCountDown = true;
}

void TimeDecrementator::Deactivate() {
    if (BrigadeBattlesController* tab = BrigadeBattlesController::Instatce()) {
        if (engine::Text* info = tab->InfoClan.Get()) {
            info->color = Color1;
            info->SetText(StringUtils::Trim(tab->DefaultBrigadeInfoValue));
        }
        tab->DeactivateMiniMap();
        tab->ActualBrigadeWar = {};
    }
    if (engine::Text* label = time_text.Get()) {
        label->color = Color1;
        label->GetGameObject().SetActive(false);
    }
    // Cleared so that the next war gets its own warning, colours and empty-team check.
    blinking = false;
    unactive_blinking = false;
    CanCountDown = false;
    lastBlinkTimeSec = 0;
    // Comes last: CheckWar returns at once while CanCountDown is set and skips every row while the
    // tab still holds an actual war.
    CheckWar();
}

} // namespace zv
