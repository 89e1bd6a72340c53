#include "weapons/PoolManager.h"

#include <memory>

#include "core/GameAudioManager.h"
#include "core/ObjectPoolScript.h"
#include "core/PlayAudioClip.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace zv {

namespace {
struct State {
    std::unique_ptr<PoolManager> instance;
};
State state;
const bool registered = (engine::Engine::AddResetHook([] { state.instance.reset(); }), true);
} // namespace

PoolManager::PoolManager() = default;
PoolManager::~PoolManager() = default;

PoolManager& PoolManager::Instance() {
    if (!state.instance) state.instance = std::make_unique<PoolManager>();
    return *state.instance;
}

void PoolManager::CleanUp() {
    engine::Log::Info("pool manager cleanUp");
    audioClipPool_.reset();
}

PlayAudioClip* PoolManager::GetPooledAudioClip() {
    if (!audioClipPool_)
        audioClipPool_ = std::make_unique<ObjectPoolScript<PlayAudioClip>>(AudioClipPoolStart, AudioClipPoolMax,
                                                                            GameAudioManager::PlayAudioClipPrefabPath);
    if (PlayAudioClip* player = audioClipPool_->GetPooledObject()) return player;
    // Every player is busy and the pool is full: the old players finish on their own and are no
    // longer tracked.
    audioClipPool_ = std::make_unique<ObjectPoolScript<PlayAudioClip>>(AudioClipPoolStart, AudioClipPoolMax,
                                                                        GameAudioManager::PlayAudioClipPrefabPath);
    return audioClipPool_->GetPooledObject();
}

} // namespace zv
