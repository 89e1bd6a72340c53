#include "EngineTest.h"

#include "content/Content.h"
#include "engine/Random.h"
#include "platform/Preferences.h"

namespace zv::test {

void EngineTest::SetUp() {
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    engine::Random::InitState(12345);
    platform::Preferences::UseInMemory();
    engine::Log::SetConsoleLevel(3);
    log = std::make_unique<engine::LogCapture>();
    content::RegisterAll();
}

void EngineTest::TearDown() {
    engine_.reset();
    log.reset();
}

double EngineTest::TimeMultiplier() {
#ifdef ZV_SANITIZED
    return 5.0;
#else
    return 1.0;
#endif
}

} // namespace zv::test
