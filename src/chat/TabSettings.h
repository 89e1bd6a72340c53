#pragma once

#include "engine/Math.h"

namespace zv {

// Where the chat panel puts each of its six tab buttons.
struct TabSettings {
    engine::Vector3 publicTab;
    engine::Vector3 privateTab;
    engine::Vector3 platoonTab;
    engine::Vector3 clanTab;
    engine::Vector3 warTab;
    engine::Vector3 notificationTab;
};

} // namespace zv
