#pragma once

namespace zv {

// The shared pools of shells, hit effects and one-shot audio players.
class PoolManager {
public:
    static PoolManager& Instance();
    // Forgets every pool; their objects die with the scene being left.
    void CleanUp();
};

} // namespace zv
