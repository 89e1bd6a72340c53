/*
 * Holds the lighting values in one file-local record that the static accessors read and write, and
 * that an engine reset replaces with a default-built one.
 */
#include "engine/presentation/RenderSettings.h"

#include "engine/Engine.h"
#include "engine/presentation/Material.h"

namespace zv::engine {

namespace {
struct State {
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    std::shared_ptr<Material> skybox;
    bool fog = false;
};
State state;
// Static initialisation runs this after state, declared above it; the comma expression lets the
// call initialise a constant.
const bool registered = (Engine::AddResetHook([] { state = State{}; }), true);
} // namespace

Color RenderSettings::AmbientLight() { return state.ambientLight; }
void RenderSettings::AmbientLight(Color value) { state.ambientLight = value; }
std::shared_ptr<Material> RenderSettings::Skybox() { return state.skybox; }
void RenderSettings::Skybox(std::shared_ptr<Material> value) { state.skybox = std::move(value); }
bool RenderSettings::Fog() { return state.fog; }
void RenderSettings::Fog(bool value) { state.fog = value; }

} // namespace zv::engine
