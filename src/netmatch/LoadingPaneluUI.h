#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv {

class StartingList;

// The panel that replaces the lobby's once the starting list is known: one row per player, the
// own side with one template and the rivals with the other, each row showing nick and vehicle.
class LoadingPaneluUI : public engine::Component {
public:
    static constexpr const char* fieldName = "Name";
    static constexpr const char* fieldTank = "Tank";

    void Setup(const StartingList& list);
    // The rows made by the last Setup, own side first.
    const std::vector<engine::Ref<engine::SceneObject>>& Rows() const { return rows_; }

    float rowDistance = 70;
    engine::Ref<engine::SceneObject> templatePlayerInfo;
    engine::Ref<engine::SceneObject> templateRivalInfo;

private:
    void AddRows(const std::vector<std::string>& names, engine::SceneObject* rowTemplate);
    std::vector<engine::Ref<engine::SceneObject>> rows_;
};

} // namespace zv
