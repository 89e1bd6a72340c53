/*
 * Gives each test a new engine and log capture, and ends the engine while the capture still
 * exists.
 */
#include "EngineTest.h"

#include "FreshEngineSetUp.h"

namespace zv::test {

void EngineTest::SetUp() { StartFreshEngine(engine_, log); }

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
