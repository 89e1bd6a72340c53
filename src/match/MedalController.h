#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "match/MedalItem.h"

namespace zv {

// The statistics panel's medal list.
class MedalController : public engine::Component {
public:
    // Scene data.
    std::vector<engine::Ref<MedalItem>> Items;

    // Every item back to its waiting place; nothing without items.
    void Setup();
};

} // namespace zv
