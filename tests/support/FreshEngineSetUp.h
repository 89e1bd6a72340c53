#pragma once

#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace zv::test {

// One set-up for every harness that runs the game headless (unit tests and fuzz targets alike): manual clock,
// fixed seed, in-memory preferences, quiet console, a log capture and the game's content registered.
void StartFreshEngine(std::unique_ptr<engine::Engine>& engine, std::unique_ptr<engine::LogCapture>& log);

} // namespace zv::test
