#pragma once

namespace zv {

// The menu views that the garage's touch gestures address; a panel returns to one of them.
enum class TouchGestTarget { none = 1 };

} // namespace zv
