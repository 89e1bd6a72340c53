#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace zv::engine {

// Scripted input for a run without a player: each line names the frame whose input it makes and what
// to inject. A frame number F is the frame in which Time::FrameCount() reads F; "F1-F2" repeats the
// entry on every frame of the range. Blank lines and text after "#" are ignored.
//
//   <frame> touch <finger> <began|moved|stationary|ended|canceled> <x> <y> [tapCount]
//   <frame> key <KeyName> <down|up>           keys hold until released
//   <frame> tap <KeyName>                     down for one frame
//   <frame> tap <ControlName|path/to/Control> presses the control as a tap on it would
//   <frame> back                              the phone's back key, for one frame
//   <frame> axis <Name|"Name with blanks"> <value>
//   <frame> mouse <x> <y>
//   <frame> mousebutton <0|1|2> <down|up>
//   <frame> scroll <dx> <dy>
//   <frame> text <rest of the line is typed>
//
// A control is an active object of that name (or "parent/child" path) with a widget that can be
// pressed. Until it is shown and usable the script waits for it, up to 60 game seconds, and every
// later entry waits as long; a control that never comes stops the script with an error. A name that
// is a key's is the key.
//
// A touch's delta position is taken from the same finger's previous scripted position (zero when it
// begins). A script with any bad line, or of more than a million entries or sixteen million characters
// of text and names once its ranges are expanded, is refused whole: every problem is logged and
// nothing is injected.
class InputScript {
public:
    enum class Kind { Touch, Key, Tap, Axis, Mouse, MouseButton, Scroll, Text, Control };
    struct Entry {
        long long frame = 0;
        Kind kind = Kind::Touch;
        engine::Touch touch;
        KeyCode key = KeyCode::None;
        bool down = false;
        std::string name;  // axis name, typed text or control
        float value = 0;
        Vector2 point;
        int button = 0;
    };

    static std::optional<InputScript> Parse(const std::string& text, const std::string& sourceName = "input script");
    static std::optional<InputScript> LoadFile(const std::string& path);

    const std::vector<Entry>& Entries() const { return *entries_; }
    long long LastFrame() const { return entries_->empty() ? -1 : entries_->back().frame; }

    // Injects each entry in time for its frame, from an engine pump; entries for frames already past
    // are skipped with a warning. Returns the pump id (Engine::RemovePump stops the script).
    int Install() const;

    // How long a control tap waits for its control, in frames of 60 a second.
    static constexpr long long kControlWaitFrames = 60 * 60;

private:
    // Every kind but a control, whose tap Install makes over two frames.
    static void Inject(const Entry& entry);

    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
};

} // namespace zv::engine
