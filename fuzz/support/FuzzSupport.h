#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace zv::fuzz {

// Ends the run with a line that names the broken promise; libFuzzer then keeps the input and the
// run fails. Sanitizer reports and crashes end it the same way on their own.
[[noreturn]] void Fail(const std::string& promise, const std::string& detail = "");

inline void Check(bool held, const std::string& promise, const std::string& detail = "") {
    if (!held) Fail(promise, detail);
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Fails when `log` holds `secret`, a cipher text (Base64 of at least 24 characters; shorter or other
// texts can be made of the log's own words, so they are not checked). When `input`, the outside text
// the run was given, holds the secret itself, a line that quotes that text is no leak, so the check
// is skipped: the fuzzer finds the secret among the target's own constants and sends it back.
void CheckNeverLogged(const engine::LogCapture& log, const std::string& secret, const std::string& promise,
                      const std::string& detail, const std::string& input = "");

// Runs frames without game time until `done` holds, bounded in wall time. While a transfer is on
// the way each frame yields the processor, so that on a loaded machine the HTTP worker and the local
// server get their turn sooner.
bool AwaitReplies(engine::Engine& e, const std::function<bool()>& done, double wallSeconds = 20);

// A readable form of a text for a failure line: printable ASCII as it is, the rest as \xNN.
std::string Printable(const std::string& text, std::size_t limit = 400);

// A fresh engine per input, as every test gets one: in-memory preferences, a fixed seed, the game's
// content registered and every static state back at its start value, so that an input that fails
// fails again on its own. The log stays off the console; `log` records it.
class FreshEngine {
public:
    FreshEngine();
    ~FreshEngine();
    FreshEngine(const FreshEngine&) = delete;
    FreshEngine& operator=(const FreshEngine&) = delete;

    engine::Engine& Get() { return *engine_; }
    // For an engine kept over many inputs: empties the preferences and the log again, so that each
    // input starts where the first did (and leaves nothing that looks like a leak).
    void EndInput();
    // EndInput after every HTTP answer the input caused has been delivered (bounded in wall time):
    // nothing of one input arrives during the next, so an input replayed alone meets the state it
    // met in the run.
    void EndInputAfterReplies();
    std::unique_ptr<engine::LogCapture> log;

private:
    std::unique_ptr<engine::Engine> engine_;
};

// An engine kept over the whole run (never destroyed) with `stage`, what no input changes, set up
// on it once; the preferences and the log are emptied after it, as after every input.
FreshEngine* StageForRun(const std::function<void(engine::Engine&)>& stage);

} // namespace zv::fuzz
