#pragma once

#include <memory>

namespace zv {

class PlayAudioClip;
template <class T> class ObjectPoolScript;

// The shared pools of shells, hit effects and one-shot audio players.
class PoolManager {
public:
    PoolManager();
    ~PoolManager();
    static PoolManager& Instance();
    // Forgets every pool; their objects die with the scene being left.
    void CleanUp();

    static constexpr int AudioClipPoolStart = 2;
    static constexpr int AudioClipPoolMax = 30;
    // A free one-shot player; when the pool is exhausted a fresh pool takes over. None only when
    // even the fresh pool gives none (the template does not load).
    PlayAudioClip* GetPooledAudioClip();

private:
    std::unique_ptr<ObjectPoolScript<PlayAudioClip>> audioClipPool_;
};

} // namespace zv
