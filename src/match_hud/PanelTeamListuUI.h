#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

// The list of both teams' players and vehicles shown while a match waits to start.
class PanelTeamListuUI : public engine::Component {
public:
    static inline const std::string fieldName = "Name";
    static inline const std::string fieldTank = "Tank";

    float rowDistance = 70;
    engine::Ref<engine::SceneObject> templateTeammate;
    engine::Ref<engine::SceneObject> templateRival;

    // The sample of an offline match: six entries, of which only the packed names give rows.
    static std::vector<std::string> OfflineSampleList();

    void InitTeamList();
    // The nickname is shown as text: markup in it is neutralised.
    void SetPlayerName(engine::SceneObject& row, const std::string& playerName, const std::string& tankName);

    // The rows made by the last InitTeamList, teammates first.
    std::vector<engine::Ref<engine::SceneObject>> rows;

private:
    void BuildList(const std::vector<std::string>& packedNames, engine::SceneObject* rowTemplate);
};

} // namespace zv
