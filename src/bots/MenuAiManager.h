#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/presentation/Graphic.h"
#include "engine/presentation/InputField.h"
#include "engine/presentation/Selectable.h"
#include "engine/presentation/UIEvent.h"

namespace zv {

// A list the operator picks one entry of; it reports the entry's value.
class MenuAiSelector : public engine::Component {
public:
    struct Option {
        std::string label;
        int value = 0;
    };
    std::vector<Option> options;
    int selectedIndex = 0;
    engine::UIEvent<int> onValueChanged;
    // An index outside the list is refused.
    bool Select(int index);
};

// The bot-host menu on "SceneMenuAI": the process-wide choices of an unattended device (vehicle,
// aggressivity per matchmaking group, nick, region) and the way on to the bot lobby, at once when
// the command line names a known vehicle, else on the play button or by itself after a minute.
class MenuAiManager : public engine::Component {
public:
    static constexpr float autostartDelaySecs = 60.0f;
    static constexpr int DefaultTankId = 10101;

    // True while the program runs as a bot host; once set it stays set for the process.
    static bool IsActiveAI();
    static void IsActiveAI(bool value);
    static int SelectedTankId();
    static void SelectedTankId(int id);
    static int SelectedAggressivity0();
    static void SelectedAggressivity0(int value);
    static int SelectedAggressivity1();
    static void SelectedAggressivity1(int value);
    static int SelectedAggressivity2();
    static void SelectedAggressivity2(int value);
    static int SelectedAggressivity3();
    static void SelectedAggressivity3(int value);
    static bool IsOnlyOneTankSelected();
    static void IsOnlyOneTankSelected(bool value);
    static std::string PlayerName();
    static void PlayerName(const std::string& value);
    static int GamesPlayed();
    static void GamesPlayed(int value);

    // A whole decimal 32-bit integer with an optional leading minus and nothing else.
    static std::optional<int> ParseStrictInt(std::string_view text);
    // Argument 1 of the process's command line when it names a known vehicle, else 0.
    static int GetTankIdFromCmdLine();

    engine::Ref<engine::InputField> inputNick;
    engine::Ref<engine::InputField> inputTankId;
    engine::Ref<engine::Text> tankNameLabel;
    engine::Ref<engine::InputField> inputAggressivity0, inputAggressivity1, inputAggressivity2, inputAggressivity3;
    engine::Ref<engine::Text> aggressivity0Label, aggressivity1Label, aggressivity2Label, aggressivity3Label;
    engine::Ref<engine::Toggle> toggleAudio;

    void Awake() override;
    void Start() override;

    void OnClickPlayButton();
    void OnSelectTankValueChanged(int tankId);
    void OnSelectOnlyOneTankValueChanged();
    void OnTankIdChange();
    void OnAggressivity0Change();
    void OnAggressivity1Change();
    void OnAggressivity2Change();
    void OnAggressivity3Change();
    void OnSelectRegionValueChanged(int region);
    void OnToggleAudio();
    void OnInputNickEdited();
    void DisableAudio();
    void EnableAudio();

private:
    engine::Routine DelayedAutoStart();
    void OnAggressivityChange(int group);
    bool leaving_ = false;
};

} // namespace zv
