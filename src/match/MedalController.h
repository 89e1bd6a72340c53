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
    std::vector<engine::Ref<MedalItem>> MedalItems;

    // Every entry counted again; called each time the statistics panel opens.
    void Setup();
};

} // namespace zv
