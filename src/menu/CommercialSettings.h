#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

// One promotion picture of the results screen: its product's store pages and the close buttons
// it takes turns with.
class CommercialSettings : public engine::Component {
public:
    static constexpr const char* LastIndexKey = "last_index_bb";

    // Scene data.
    std::string Google;
    std::string IOS;
    std::vector<engine::Ref<engine::SceneObject>> BackButtons;

    // The close button shown last time, shared by all pictures across runs.
    static int LastIndex();
    static void LastIndex(int value);

    // Shows one close button, never the one shown last time when there is a choice.
    void ActivateRandomly();
    void DeactivateAll();
};

} // namespace zv
