/*
 * Stops a run at a broken promise, turns raw input into text fit for a failure line, and resets an
 * engine that serves many inputs. A check that does not hold ends in Fail, which aborts the
 * process. Between inputs an engine goes through EndInput, or through EndInputAfterReplies when an
 * input may have started HTTP transfers, and StageForRun takes the second way once after its
 * set-up.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "FreshEngineSetUp.h"
#include "platform/Preferences.h"
#include "platform/http/HttpClient.h"

namespace zv::fuzz {

void Fail(const std::string& promise, const std::string& detail) {
    std::fprintf(stderr, "\nFUZZ FAULT: %s\n", promise.c_str());
    if (!detail.empty()) std::fprintf(stderr, "%s\n", detail.c_str());
    // abort need not flush open streams, so the lines are pushed out first.
    std::fflush(stderr);
    std::abort();
}

void CheckNeverLogged(const engine::LogCapture& log, const std::string& secret, const std::string& promise,
                      const std::string& detail, const std::string& input) {
    if (secret.size() < 24) return;
    if (!input.empty() && input.find(secret) != std::string::npos) return;
    for (char c : secret) {
        bool base64 = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                      c == '/' || c == '=';
        if (!base64) return;
    }
    Check(!log.ContainsSubstring(secret), promise, detail);
}

std::string Printable(const std::string& text, std::size_t limit) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // The backslash is escaped as well, so the output is unambiguous: a line feed gives \x0a,
        // while the four typed characters \x0a give \x5cx0a.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (text.size() > limit) out += "...(" + std::to_string(text.size()) + " bytes)";
    return "\"" + out + "\"";
}

FreshEngine::FreshEngine() { test::StartFreshEngine(engine_, log); }

void FreshEngine::EndInput() {
    platform::Preferences::DeleteAll();
    log->Clear();
}

bool AwaitReplies(engine::Engine& e, const std::function<bool()>& done, double wallSeconds) {
    return e.RunUntil(
        [&] {
            if (platform::HttpClient::PendingCount() > 0) std::this_thread::yield();
            return done();
        },
        wallSeconds, 0.0f);
}

void FreshEngine::EndInputAfterReplies() {
    AwaitReplies(*engine_, [] { return platform::HttpClient::PendingCount() == 0; });
    // The replies' handlers run on the frame after the transfer ends.
    engine_->RunFrames(1, 0.0f);
    EndInput();
}

FreshEngine* StageForRun(const std::function<void(engine::Engine&)>& stage) {
    auto* fresh = new FreshEngine();
    stage(fresh->Get());
    fresh->EndInputAfterReplies();
    return fresh;
}

FreshEngine::~FreshEngine() {
    // The engine goes first, while the capture it was started with still lives.
    engine_.reset();
    log.reset();
}

} // namespace zv::fuzz
