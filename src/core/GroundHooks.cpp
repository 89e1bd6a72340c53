#include "core/GroundHooks.h"

namespace zv {

// Wiring, not game state: a new engine keeps it, since the answers come from the same classes.
GroundHooks& GroundHooks::Get() {
    static GroundHooks hooks;
    return hooks;
}

} // namespace zv
