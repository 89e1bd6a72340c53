#include "community/TimeDecrementator.h"

namespace zv {

void TimeDecrementator::RefreshTime() { ++RefreshCount; }

} // namespace zv
