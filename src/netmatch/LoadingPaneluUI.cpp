/*
 * Fills the panel with two columns of player rows, one for the player's own side and one for the
 * rivals. Setup destroys the rows of the previous call, picks two name lists and hands each to
 * AddRows with its template, which is cloned for names that carry a vehicle id. The clones are
 * kept in rows_ so that the next Setup can remove them, while the templates stay and are only
 * hidden.
 */
#include "netmatch/LoadingPaneluUI.h"

#include "core/AppManager.h"
#include "core/ObjectFactory.h"
#include "engine/Engine.h"
#include "engine/presentation/Graphic.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/StartingList.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
// A row that lacks the child, or a child without a Text, is left unchanged.
void SetChildText(engine::SceneObject& row, const char* child, const std::string& text) {
    engine::Transform* t = row.GetTransform().Find(child);
    engine::Text* label = t ? t->GetGameObject().GetComponent<engine::Text>() : nullptr;
    if (label) label->SetText(text);
}

// Fixed sample players for the offline screens; only the packed one names a vehicle.
std::vector<std::string> SampleList() {
    return GameNetwork::SortPlayersForTeamMaking({"Rook", "Vanguard", "Marlin", "Osprey", "Talon",
                                                  GameNetwork::BuildNetPlayerName("Sample", 10101, true)});
}
} // namespace

void LoadingPaneluUI::Setup(const StartingList& list) {
    for (engine::Ref<engine::SceneObject>& row : rows_)
        if (engine::SceneObject* obj = row.Get()) engine::Destroy(obj);
    rows_.clear();
    if (AppManager::HasToSetupTestData()) {
        const std::vector<std::string> sample = SampleList();
        AddRows(sample, templatePlayerInfo.Get());
        AddRows(sample, templateRivalInfo.Get());
    } else {
        // When this is false, team B fills the own-side column and team A the rivals'.
        const bool mineIsA = list.IsPlayerInTeamA();
        AddRows(mineIsA ? list.GetTeamAPlayers() : list.GetTeamBPlayers(), templatePlayerInfo.Get());
        AddRows(mineIsA ? list.GetTeamBPlayers() : list.GetTeamAPlayers(), templateRivalInfo.Get());
    }
    // A repeated Setup clones templates that are already hidden, so AddRows has to activate each
    // row itself.
    if (engine::SceneObject* t = templatePlayerInfo.Get()) t->SetActive(false);
    if (engine::SceneObject* t = templateRivalInfo.Get()) t->SetActive(false);
}

void LoadingPaneluUI::AddRows(const std::vector<std::string>& names, engine::SceneObject* rowTemplate) {
    if (!rowTemplate) return;
    int k = 0;
    for (const std::string& name : names) {
        const int tankId = GameNetwork::DepackTankIdFromNetPlayerName(name);
        if (tankId == GameNetwork::NoTankId) continue;
        engine::SceneObject* row = ObjectFactory::Instance().CreateGameObjectUnderParent(GetTransform(), *rowTemplate);
        if (!row) continue;
        engine::Vector3 position = rowTemplate->GetTransform().LocalPosition();
        // k advances only for rows really made, so skipped names leave no gap: with the template
        // at y 100 and a rowDistance of 30, rows sit at 100, 70 and 40.
        position.y -= static_cast<float>(k++) * rowDistance;
        row->GetTransform().SetLocalPosition(position);
        SetChildText(*row, fieldName, GameNetwork::DepackNickNameFromNetPlayerName(name));
        SetChildText(*row, fieldTank, TankManager::Instance().ResolveNameById(tankId));
        row->SetActive(true);
        rows_.push_back(row);
    }
}

} // namespace zv
