#include "community/BrigadeWar.h"

namespace zv {

void BrigadeWar::Refresh() { ++RefreshCount; }

} // namespace zv
