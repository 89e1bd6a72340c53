#pragma once

#include "core/Timer.h"

namespace zv {

// A stopwatch over the loading of a match scene.
class GameLoader {
public:
    static GameLoader& Instance();
    void OnSceneLoadingStarted();
    void OnSceneLoaded();
    float GetLoadingDuration() const;

    Timer LoadingTimer;
};

} // namespace zv
