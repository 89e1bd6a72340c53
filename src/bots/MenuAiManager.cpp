/*
 * Holds a bot host's choices in one process-wide state and turns menu events into writes to it.
 * Awake switches the process to bot-host mode and prepares nick, preferences and sound; Start then
 * either loads the lobby with the vehicle from the command line or starts a timer that loads it
 * later. The input handlers parse their field strictly and store a fixed fallback when the text is
 * no number. Because the state lives outside the component, the static accessors still answer
 * after the menu is gone, until the engine's reset hook restores the defaults.
 */
#include "bots/MenuAiManager.h"

#include <charconv>

#include "core/AppManager.h"
#include "core/HVDebug.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/presentation/Audio.h"
#include "platform/realtime/RealtimeClient.h"
#include "profile/PropertiesManager.h"
#include "profile/UserName.h"
#include "vehicles/Tank.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
// Until the menu generates one, the host plays under this nick.
constexpr const char* DefaultPlayerName = "Robotank";

// The initialisers double as the reset values: the hook assigns a fresh State, so a field added
// here is reset without further code.
struct State {
    bool IsActiveAI = false;
    int SelectedTankId = MenuAiManager::DefaultTankId;
    int SelectedAggressivity0 = 75;
    int SelectedAggressivity1 = 90;
    int SelectedAggressivity2 = 100;
    int SelectedAggressivity3 = 100;
    bool IsOnlyOneTankSelected = false;
    std::string PlayerName = DefaultPlayerName;
    int GamesPlayed = 0;
};
State state;
// The comma operator discards what AddResetHook yields and makes the initialiser true, so defining
// this constant is enough to install the hook during static initialisation.
const bool registered = (engine::Engine::AddResetHook([] { state = State{}; }), true);

// A label that is not set is skipped, so the handlers can call this without checking their
// references first.
void SetLabel(engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}
} // namespace

bool MenuAiManager::IsActiveAI() { return state.IsActiveAI; }
// Nothing turns bot-host mode off again: a host that stopped being one halfway through a match
// would leave its bots without a driver.
void MenuAiManager::IsActiveAI(bool value) { state.IsActiveAI = state.IsActiveAI || value; }
int MenuAiManager::SelectedTankId() { return state.SelectedTankId; }
void MenuAiManager::SelectedTankId(int id) { state.SelectedTankId = id; }
int MenuAiManager::SelectedAggressivity0() { return state.SelectedAggressivity0; }
void MenuAiManager::SelectedAggressivity0(int v) { state.SelectedAggressivity0 = v; }
int MenuAiManager::SelectedAggressivity1() { return state.SelectedAggressivity1; }
void MenuAiManager::SelectedAggressivity1(int v) { state.SelectedAggressivity1 = v; }
int MenuAiManager::SelectedAggressivity2() { return state.SelectedAggressivity2; }
void MenuAiManager::SelectedAggressivity2(int v) { state.SelectedAggressivity2 = v; }
int MenuAiManager::SelectedAggressivity3() { return state.SelectedAggressivity3; }
void MenuAiManager::SelectedAggressivity3(int v) { state.SelectedAggressivity3 = v; }
bool MenuAiManager::IsOnlyOneTankSelected() { return state.IsOnlyOneTankSelected; }
void MenuAiManager::IsOnlyOneTankSelected(bool v) { state.IsOnlyOneTankSelected = v; }
std::string MenuAiManager::PlayerName() { return state.PlayerName; }
void MenuAiManager::PlayerName(const std::string& v) { state.PlayerName = v; }
int MenuAiManager::GamesPlayed() { return state.GamesPlayed; }
void MenuAiManager::GamesPlayed(int v) { state.GamesPlayed = v; }

// A refused index leaves the selection as it was and raises no event. Choosing the current entry
// again does raise one, as the old index is not compared.
bool MenuAiSelector::Select(int index) {
    if (index < 0 || index >= static_cast<int>(options.size())) {
        engine::Log::Warning("MenuAiSelector: no entry " + std::to_string(index));
        return false;
    }
    // Stored before the event goes out, so a listener that reads selectedIndex finds the new
    // entry. The listener itself receives the option's value, not its position in the list.
    selectedIndex = index;
    onValueChanged.Invoke(options[static_cast<std::size_t>(index)].value);
    return true;
}

std::optional<int> MenuAiManager::ParseStrictInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // from_chars stops at the first character it cannot use, so reaching the end proves the whole
    // text was a number. "-7" gives -7; "12a" stops at the 'a' and is refused; " 12" and "+5" fail
    // at once; "3000000000" is reported as out of range.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Zero means that no vehicle was named, and Start goes on to the timed start in that case. A
// missing argument is answered silently, while an unreadable or unknown one leaves a warning with
// the offending text or number.
int MenuAiManager::GetTankIdFromCmdLine() {
    const std::vector<std::string>& args = engine::Application::CommandLineArgs();
    if (args.size() < 2) return 0;
    const std::optional<int> id = ParseStrictInt(args[1]);
    if (!id) {
        engine::Log::Warning("MenuAiManager: argument 1 is not a vehicle id: '" + args[1] + "'");
        return 0;
    }
    if (!TankManager::Instance().IsTankIdValid(*id)) {
        engine::Log::Warning("MenuAiManager: argument 1 names no vehicle of the catalogue: " + std::to_string(*id));
        return 0;
    }
    return *id;
}

// Has to run before Start, which copies the nick generated here into the input field.
void MenuAiManager::Awake() {
    IsActiveAI(true);
    state.PlayerName = UserName().CreateNickAI();
    PropertiesManager::IsGameGraphicsLowQuality(true);
    PropertiesManager::IsVoiceMesagesEnabled(false);
    PropertiesManager::FireType(FireTypeEnum::Tap);
    DisableAudio();
}

void MenuAiManager::Start() {
    PropertiesManager::JoyType(JoyTypeEnum::Digital);
    // Filled without a notification because the text comes from the state already; an edit event
    // would only write it back.
    if (engine::InputField* nick = inputNick.Get()) nick->SetTextWithoutNotify(state.PlayerName);
    const int id = GetTankIdFromCmdLine();
    // A vehicle from the command line skips the menu: the return keeps the timer from being
    // started at all.
    if (id >= 1) {
        state.SelectedTankId = id;
        leaving_ = true;
        AppManager::LoadLobbyAiScene();
        return;
    }
    StartRoutine(DelayedAutoStart());
}

// Waits the full delay and then decides. The vehicle is read only after the wait, so a choice made
// during that minute is the one the lobby starts with.
engine::Routine MenuAiManager::DelayedAutoStart() {
    co_await engine::WaitSeconds(autostartDelaySecs);
    // The play button may have been pressed during the wait; without this check the lobby would be
    // loaded a second time.
    if (leaving_) co_return;
    leaving_ = true;
    engine::Log::Info("MenuAiManager: starting by itself with vehicle " + std::to_string(state.SelectedTankId));
    AppManager::LoadLobbyAiScene();
}

void MenuAiManager::OnClickPlayButton() {
    engine::Log::Info("OnClickPlayButton");
    // Tells a pending DelayedAutoStart to end without doing anything.
    leaving_ = true;
    AppManager::LoadLobbyAiScene();
}

void MenuAiManager::OnSelectTankValueChanged(int tankId) {
    HVDebug::Log("OnSelectTankValueChanged", tankId);
    TankManager& tanks = TankManager::Instance();
    // Validity is tested first, so GetTank is asked only for ids the catalogue knows. An unknown
    // id counts as not modern and gives the ww2 era.
    const bool modern = tanks.IsTankIdValid(tankId) && tanks.GetTank(tankId).IsModernEra();
    AppManager::era(modern ? EnumEra::modernEra : EnumEra::ww2);
    state.SelectedTankId = tankId;
    // Undoes the flag set by OnSelectOnlyOneTankValueChanged: of these two handlers, the one used
    // last decides.
    state.IsOnlyOneTankSelected = false;
}

// Takes the vehicle from the typed id instead of the list. A field that is not set reads as empty
// text, so it ends in the default vehicle just like unreadable input, and the flag is set in
// either case.
void MenuAiManager::OnSelectOnlyOneTankValueChanged() {
    HVDebug::Log("OnSelectOnlyOneTankValueChanged", state.SelectedTankId);
    const std::optional<int> id = ParseStrictInt(inputTankId ? inputTankId->GetText() : "");
    if (id) {
        state.SelectedTankId = *id;
    } else {
        SetLabel(tankNameLabel.Get(), "Enter Tank Id");
        state.SelectedTankId = DefaultTankId;
    }
    state.IsOnlyOneTankSelected = true;
}

void MenuAiManager::OnTankIdChange() {
    const std::optional<int> id = ParseStrictInt(inputTankId ? inputTankId->GetText() : "");
    if (!id) {
        state.SelectedTankId = DefaultTankId;
        return;
    }
    // Stored ahead of the name lookup and replaced by the default below if the lookup answers
    // "NA", so an unresolved id does not remain selected.
    state.SelectedTankId = *id;
    const std::string name = TankManager::Instance().ResolveNameById(*id);
    if (name == "NA") {
        state.SelectedTankId = DefaultTankId;
        SetLabel(tankNameLabel.Get(), "Tank Id not found");
        return;
    }
    SetLabel(tankNameLabel.Get(), name);
}

// Shared body of the four handlers below. The group indexes three parallel arrays, which must keep
// the same order, and it must lie in 0 to 3 because it is not checked here.
void MenuAiManager::OnAggressivityChange(int group) {
    engine::InputField* inputs[] = {inputAggressivity0.Get(), inputAggressivity1.Get(), inputAggressivity2.Get(),
                                    inputAggressivity3.Get()};
    engine::Text* labels[] = {aggressivity0Label.Get(), aggressivity1Label.Get(), aggressivity2Label.Get(),
                              aggressivity3Label.Get()};
    // Pointers into the shared state, so the write through the chosen entry is what the static
    // accessors return afterwards.
    int* fields[] = {&state.SelectedAggressivity0, &state.SelectedAggressivity1, &state.SelectedAggressivity2,
                     &state.SelectedAggressivity3};
    const std::string name = "Aggressivity " + std::to_string(group) + " is ";
    const std::optional<int> value = ParseStrictInt(inputs[group] ? inputs[group]->GetText() : "");
    // For group 1 the text "85" stores 85 and logs "Aggressivity 1 is 85 %". The text "85%" is no
    // strict integer, so it stores 100 and shows that group's label.
    if (value) {
        *fields[group] = *value;
        engine::Log::Info(name + std::to_string(*value) + " %");
        return;
    }
    *fields[group] = 100;
    if (labels[group]) labels[group]->GetGameObject().SetActive(true);
    engine::Log::Error("Input error " + name + "100");
}

void MenuAiManager::OnAggressivity0Change() { OnAggressivityChange(0); }
void MenuAiManager::OnAggressivity1Change() { OnAggressivityChange(1); }
void MenuAiManager::OnAggressivity2Change() { OnAggressivityChange(2); }
void MenuAiManager::OnAggressivity3Change() { OnAggressivityChange(3); }

// The initial values are also the answer for numbers without a case: 4 selects Japan, while 1 or 9
// stays with Europe.
void MenuAiManager::OnSelectRegionValueChanged(int region) {
    platform::RealtimeRegion code = platform::RealtimeRegion::Europe;
    const char* name = "Europe";
    switch (region) {
    case 2: code = platform::RealtimeRegion::Asia, name = "Asia"; break;
    case 3: code = platform::RealtimeRegion::Australia, name = "Australia"; break;
    case 4: code = platform::RealtimeRegion::Japan, name = "Japan"; break;
    case 5: code = platform::RealtimeRegion::USA, name = "USA"; break;
    default: break;
    }
    AppManager::aiNetRegion(code);
    HVDebug::Log(std::string("OnSelectRegionValueChanged ") + name);
}

void MenuAiManager::OnToggleAudio() {
    // A toggle that is not set counts as switched off.
    if (toggleAudio && toggleAudio->IsOn()) EnableAudio();
    else DisableAudio();
}

void MenuAiManager::OnInputNickEdited() {
    state.PlayerName = inputNick ? inputNick->GetText() : "";
    HVDebug::Log("PlayerName", state.PlayerName);
}

void MenuAiManager::DisableAudio() {
    HVDebug::Log("DisableAudio()");
    engine::AudioListener::Volume(0.0f);
}

// Sets a fixed half volume; the level in force before DisableAudio is not remembered.
void MenuAiManager::EnableAudio() {
    HVDebug::Log("EnableAudio()");
    engine::AudioListener::Volume(0.5f);
}

} // namespace zv
