/*
 * Plays a written list of touches, keys, mouse moves, axes and typed text into Input at chosen
 * frames. Parse turns each line into one entry per frame of its range and yields a script only if
 * no line was bad; LoadFile hands it a file's text. The entries end up sorted by frame, which the
 * touch deltas and the playback cursor both rely on. Install plays the current frame at once and
 * leaves the following ones to an engine pump. A control tap first checks by raycast that the
 * control can be reached, and holds back the entries after it until it can.
 */
#include "engine/presentation/InputScript.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/presentation/EventSystem.h"
#include "engine/presentation/RectTransform.h"
#include "engine/presentation/Selectable.h"

namespace zv::engine {

namespace {
constexpr long long kMaxFrame = 1000000000LL;
// The longest range one line may cover, in frames: "0-999999" is accepted and "0-1000000" is not.
constexpr long long kMaxRange = 1000000LL;
// Ranges expand to one entry per frame; the script as a whole stays within this many.
constexpr long long kMaxEntries = 1000000LL;
// Each entry keeps its own copy of its text or name, so a short line over a long range would take
// gigabytes: the expanded texts and names stay within this many characters.
constexpr long long kMaxTextChars = 16000000LL;

bool ParseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole token must be used up, so "12x" fails even though out already holds 12. Callers
    // must not use out after a false result.
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseFloat(const std::string& s, float& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan", which would otherwise pass as coordinates or axis
    // values.
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Splits on blanks; a token in double quotes may hold blanks.
bool Tokenize(const std::string& line, std::vector<std::string>& out) {
    for (size_t i = 0; i < line.size();) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        // A quote counts only at the start of a token. An empty pair of quotes gives an empty
        // token, which is why commands that take a name check for one.
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) return false;
            out.push_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        size_t end = line.find_first_of(" \t", i);
        if (end == std::string::npos) end = line.size();
        out.push_back(line.substr(i, end - i));
        i = end;
    }
    return true;
}

bool ParsePhase(const std::string& s, TouchPhase& phase) {
    static const std::map<std::string, TouchPhase> phases = {{"began", TouchPhase::Began},
                                                             {"moved", TouchPhase::Moved},
                                                             {"stationary", TouchPhase::Stationary},
                                                             {"ended", TouchPhase::Ended},
                                                             {"canceled", TouchPhase::Canceled}};
    auto it = phases.find(s);
    if (it == phases.end()) return false;
    phase = it->second;
    return true;
}

bool ParseUpDown(const std::string& s, bool& down) {
    if (s == "down") down = true;
    else if (s == "up") down = false;
    else return false;
    return true;
}
} // namespace

// Bad lines are logged and skipped so that one run reports them all, but a single one is enough to
// refuse the script at the end. Blank and comment-only lines are passed over, yet still counted,
// so the logged numbers match the source text.
std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& sourceName) {
    InputScript script;
    std::vector<Entry>& entries = *script.entries_;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    int errors = 0;
    long long textChars = 0;
    auto fail = [&](const std::string& what) {
        Log::Error("Input script " + sourceName + " line " + std::to_string(lineNo) + ": " + what);
        errors++;
    };
    while (std::getline(in, raw)) {
        lineNo++;
        // getline leaves the carriage return of a Windows line ending, which would otherwise
        // become part of the last token or of the typed text.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = raw;
        // Typed text keeps a "#" of its own; elsewhere it starts a comment.
        std::vector<std::string> head;
        // Only the part before "#" is split into tokens, but line itself stays uncut for the text
        // command: "5 text #1" gives the tokens "5" and "text", and "#1" is then taken from line.
        if (!Tokenize(line.substr(0, std::min(line.find('#'), line.size())), head)) {
            fail("unclosed quote");
            continue;
        }
        if (head.empty()) continue;
        if (head.size() < 2) {
            fail("expected a frame and a command");
            continue;
        }
        long long first = 0, last = 0;
        const std::string& f = head[0];
        // The search starts at 1 so that a leading minus is read as a sign: "-5" parses as a
        // number and is refused as out of range below, while "10-12" splits into 10 and 12.
        size_t dash = f.find('-', 1);
        // The comma expression makes a single frame a range of one, with last equal to first.
        if (!(dash == std::string::npos ? ParseInt(f, first) && (last = first, true)
                                         : ParseInt(f.substr(0, dash), first) && ParseInt(f.substr(dash + 1), last))) {
            fail("bad frame '" + f + "'");
            continue;
        }
        // The order of the tests matters: by the time the difference is taken, both ends are known
        // to lie between 0 and kMaxFrame, so it cannot overflow.
        if (first < 0 || last < first || last > kMaxFrame || last - first >= kMaxRange) {
            fail("frame out of range '" + f + "'");
            continue;
        }
        Entry e;
        const std::string& cmd = head[1];
        std::vector<std::string> a(head.begin() + 2, head.end());
        if (cmd == "text") {
            size_t at = line.find("text");
            e.kind = Kind::Text;
            // Skips the word and exactly one separator; further blanks belong to the text, so "5
            // text  hi" types " hi". The bounds test covers a line that ends right after the word,
            // where at + 5 is one past the size and substr would throw.
            e.name = at + 5 <= line.size() ? line.substr(at + 5) : "";
            if (e.name.empty()) {
                fail("text needs something to type");
                continue;
            }
        } else if (cmd == "touch") {
            long long finger = 0, taps = 1;
            float x = 0, y = 0;
            // The argument count is tested first because the later tests index into a. A failed
            // test may leave e half filled, which does no harm as the entry is then dropped.
            if ((a.size() != 4 && a.size() != 5) || !ParseInt(a[0], finger) || finger < 0 || finger > 1000 ||
                !ParsePhase(a[1], e.touch.phase) || !ParseFloat(a[2], x) || !ParseFloat(a[3], y) ||
                (a.size() == 5 && (!ParseInt(a[4], taps) || taps < 0 || taps > 1000))) {
                fail("expected: touch <finger> <began|moved|stationary|ended|canceled> <x> <y> [tapCount]");
                continue;
            }
            e.kind = Kind::Touch;
            e.touch.fingerId = static_cast<int>(finger);
            e.touch.position = {x, y};
            e.touch.tapCount = static_cast<int>(taps);
        } else if (cmd == "key") {
            if (a.size() != 2 || !ParseKeyCode(a[0], e.key) || !ParseUpDown(a[1], e.down)) {
                fail("expected: key <KeyName> <down|up>");
                continue;
            }
            e.kind = Kind::Key;
        } else if (cmd == "tap") {
            if (a.size() != 1 || a[0].empty()) {
                fail("expected: tap <KeyName|ControlName>");
                continue;
            }
            // Key names come first: a control that shares its name with a key cannot be reached by
            // this command.
            if (ParseKeyCode(a[0], e.key)) {
                e.kind = Kind::Tap;
            } else {
                e.kind = Kind::Control;
                e.name = a[0];
            }
        } else if (cmd == "back") {
            if (!a.empty()) {
                fail("back takes nothing");
                continue;
            }
            e.kind = Kind::Tap;
            e.key = KeyCode::Escape;
        } else if (cmd == "axis") {
            if (a.size() != 2 || a[0].empty() || !ParseFloat(a[1], e.value)) {
                fail("expected: axis <name> <value>");
                continue;
            }
            e.kind = Kind::Axis;
            e.name = a[0];
        } else if (cmd == "mouse" || cmd == "scroll") {
            if (a.size() != 2 || !ParseFloat(a[0], e.point.x) || !ParseFloat(a[1], e.point.y)) {
                fail("expected: " + cmd + " <x> <y>");
                continue;
            }
            e.kind = cmd == "mouse" ? Kind::Mouse : Kind::Scroll;
        } else if (cmd == "mousebutton") {
            long long b = 0;
            if (a.size() != 2 || !ParseInt(a[0], b) || b < 0 || b > 2 || !ParseUpDown(a[1], e.down)) {
                fail("expected: mousebutton <0|1|2> <down|up>");
                continue;
            }
            e.kind = Kind::MouseButton;
            e.button = static_cast<int>(b);
        } else {
            fail("unknown command '" + cmd + "'");
            continue;
        }
        // Tested before anything is added, so a refused range leaves no entries behind.
        if (static_cast<long long>(entries.size()) + (last - first + 1) > kMaxEntries) {
            fail("more than " + std::to_string(kMaxEntries) + " entries in the script");
            continue;
        }
        // Counts the bytes of every copy. A 20-byte text over 1000000 frames comes to 20000000 and
        // is refused, though the line itself is short.
        const long long chars = (last - first + 1) * static_cast<long long>(e.name.size());
        if (textChars + chars > kMaxTextChars) {
            fail("more than " + std::to_string(kMaxTextChars) + " characters of text and names in the script");
            continue;
        }
        textChars += chars;
        for (long long fr = first; fr <= last; ++fr) {
            e.frame = fr;
            entries.push_back(e);
        }
    }
    if (errors > 0) {
        Log::Error("Input script " + sourceName + " refused: " + std::to_string(errors) + " bad line(s)");
        return std::nullopt;
    }
    // Lines may be written in any frame order. The sort has to be stable so that entries of one
    // frame keep their script order, such as a key's down before its up.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.frame < y.frame; });
    // Deltas follow each finger's scripted path.
    std::map<int, Vector2> lastPosition;
    for (Entry& e : entries) {
        if (e.kind != Kind::Touch) continue;
        auto it = lastPosition.find(e.touch.fingerId);
        bool began = e.touch.phase == TouchPhase::Began;
        // A finger that begins, or has no earlier position, gets a zero delta. Began at (10, 10),
        // then moved to (15, 10), gives (5, 0).
        e.touch.deltaPosition = (!began && it != lastPosition.end()) ? e.touch.position - it->second : Vector2();
        bool ended = e.touch.phase == TouchPhase::Ended || e.touch.phase == TouchPhase::Canceled;
        // Forgetting the finger here keeps a later touch with the same id from measuring its delta
        // from where this one ended.
        if (ended) lastPosition.erase(e.touch.fingerId);
        else lastPosition[e.touch.fingerId] = e.touch.position;
    }
    return script;
}

std::optional<InputScript> InputScript::LoadFile(const std::string& path) {
    // Binary mode hands over the bytes unchanged; Parse deals with the line endings itself.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Input script " + path + " could not be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path);
}

namespace {
// The finger of control taps, apart from the fingers a script moves itself.
constexpr int kControlFinger = 10;

// The middle of the control, when a tap there would reach it: it is shown, usable, and nothing lies
// over that point (a window's blocker, another panel). Otherwise why not, for the log.
std::optional<Vector2> ControlTapPoint(const std::string& name, std::string& whyNot) {
    SceneObject* object = FindObject(name);
    RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect) {
        whyNot = object ? "it has no rectangle on the screen" : "it is not shown";
        return std::nullopt;
    }
    // Only an object with a Selectable can be refused as unusable; one without goes straight to
    // the raycast.
    if (Selectable* widget = object->GetComponent<Selectable>(); widget && !widget->IsInteractable()) {
        whyNot = "it is not usable";
        return std::nullopt;
    }
    const std::array<Vector3, 4> corners = rect->GetWorldCorners();
    // The mean of two opposite corners is the middle of the rectangle, even when it is rotated.
    const Vector2 point = RectTransformUtility::WorldToScreenPoint(nullptr, (corners[0] + corners[2]) * 0.5f);
    SceneObject* top = EventSystem::RaycastUI(point);
    // The topmost hit is often a child, such as a button's label, so the walk goes up through the
    // parents and accepts the point if the control is among them. Anything else on top counts as
    // covering it.
    for (SceneObject* hit = top; hit; hit = hit->GetTransform().Parent() ? &hit->GetTransform().Parent()->GetGameObject() : nullptr)
        if (hit == object) return point;
    whyNot = top ? "'" + top->Name() + "' lies over its middle" : "nothing there takes a touch";
    return std::nullopt;
}

void InjectControlTouch(Vector2 point, TouchPhase phase) {
    engine::Touch t;
    t.fingerId = kControlFinger;
    t.phase = phase;
    t.position = point;
    t.tapCount = 1;
    t.deltaTime = phase == TouchPhase::Began ? 0 : Time::UnscaledDeltaTime();
    Input::InjectTouch(t);
}
} // namespace

void InputScript::Inject(const Entry& e) {
    switch (e.kind) {
        case Kind::Control: break;  // Install taps controls: a tap spans two frames
        case Kind::Touch: {
            engine::Touch t = e.touch;
            // Time since the finger's last change: none yet for a touch that begins.
            t.deltaTime = t.phase == TouchPhase::Began ? 0 : Time::UnscaledDeltaTime();
            Input::InjectTouch(t);
            break;
        }
        case Kind::Key: Input::InjectKey(e.key, e.down); break;
        case Kind::Tap: Input::InjectKeyTap(e.key); break;
        case Kind::Axis: Input::InjectAxis(e.name, e.value); break;
        case Kind::Mouse: Input::InjectMousePosition({e.point.x, e.point.y, 0}); break;
        case Kind::MouseButton: Input::InjectMouseButton(e.button, e.down); break;
        case Kind::Scroll: Input::InjectMouseScroll(e.point); break;
        case Kind::Text: Input::InjectInputString(e.name); break;
    }
}

// Starts the playback and returns what AddPump gives. The pump captures the entries and the
// progress but not this, so playing does not go back to the InputScript object.
int InputScript::Install() const {
    auto entries = entries_;
    struct Progress {
        size_t next = 0;
        // Where a control tap's finger lifts in the next frame.
        std::optional<Vector2> release;
        // Frames the script has waited for controls so far: every entry comes this much later.
        long long delay = 0;
        // The frame in which the present wait began, or -1 while no control is being waited for.
        long long waitingSince = -1;
    };
    // Shared, because injectFor is copied into the pump: the direct call below and the pump must
    // move the same cursor.
    auto progress = std::make_shared<Progress>();
    // What is injected now is seen in the frame that has not begun yet.
    auto injectFor = [entries, progress](long long frame) {
        Progress& p = *progress;
        // Noted before release is cleared, since the control branch further down still needs to
        // know that the finger lifts in this frame.
        const bool lifting = p.release.has_value();
        if (lifting) {
            // The finger lifts where it went down, even if the control has moved in the meantime.
            InjectControlTouch(*p.release, TouchPhase::Ended);
            p.release.reset();
        }
        size_t skipped = 0;
        // Entries can already be past when the script is installed late: installed at frame 50, an
        // entry for frame 20 is skipped with a warning rather than played at the wrong time.
        while (p.next < entries->size() && (*entries)[p.next].frame + p.delay < frame) {
            ++p.next;
            ++skipped;
        }
        if (skipped > 0)
            Log::Warning("Input script: " + std::to_string(skipped) + " entries for frames already past were skipped");
        while (p.next < entries->size() && (*entries)[p.next].frame + p.delay == frame) {
            const Entry& e = (*entries)[p.next];
            if (e.kind != Kind::Control) {
                Inject(e);
                ++p.next;
                continue;
            }
            // The finger of the last control tap lifts in this frame: the next tap comes one later.
            std::string whyNot = "the last tap's finger lifts";
            // While the finger is lifting, the control is not looked up at all and the tap waits a
            // frame. Taps written for frames 100 and 101 therefore land on 100 and 102 if both
            // controls can be reached.
            const std::optional<Vector2> point = lifting ? std::nullopt : ControlTapPoint(e.name, whyNot);
            if (!point) {
                if (p.waitingSince < 0) p.waitingSince = frame;
                // Giving up moves the cursor to the end, so the pump keeps being called but finds
                // nothing more to inject.
                if (frame - p.waitingSince >= kControlWaitFrames) {
                    Log::Error("Input script: no control '" + e.name + "' to tap within " +
                               std::to_string(kControlWaitFrames / 60) + " s (" + whyNot +
                               "); the rest of the script is dropped");
                    p.next = entries->size();
                    return;
                }
                // The cursor stays on this entry and the whole remaining script shifts by a frame.
                // A tap for frame 100 that fails is tried again at 101, since 100 + 1 matches, and
                // an entry for 130 now plays at 131. Raising the delay also keeps the waiting
                // entry from being skipped as past.
                ++p.delay;
                return;
            }
            InjectControlTouch(*point, TouchPhase::Began);
            Log::Info("Input script: tapped " + e.name);
            // Kept for the next call, which lifts the finger there; the press and the lift must
            // fall in different frames.
            p.release = point;
            p.waitingSince = -1;
            ++p.next;
        }
    };
    // Plays the entries of the current frame now, because the pump only ever handles the frame
    // after the one it runs in.
    injectFor(Time::FrameCount());
    // The pump runs in step 6 of frame N, before frameCount becomes N + 1.
    return Engine::Current().AddPump([injectFor] { injectFor(Time::FrameCount() + 1); });
}

} // namespace zv::engine
