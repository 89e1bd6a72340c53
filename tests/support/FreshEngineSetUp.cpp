/*
 * Builds the engine state that a headless run starts from.
 */
#include "FreshEngineSetUp.h"

#include "content/Content.h"
#include "engine/Random.h"
#include "platform/Preferences.h"

namespace zv::test {

void StartFreshEngine(std::unique_ptr<engine::Engine>& engine, std::unique_ptr<engine::LogCapture>& log) {
    // Ends the old engine first; assigning alone would construct the new one while the old still
    // lived.
    engine.reset();
    engine = std::make_unique<engine::Engine>();
    engine::Random::InitState(12345);
    platform::Preferences::UseInMemory();
    engine::Log::SetConsoleLevel(3);
    log = std::make_unique<engine::LogCapture>();
    content::RegisterAll();
}

} // namespace zv::test
