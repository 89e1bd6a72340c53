/*
 * Fills the waiting panel with one row for each packed player name that carries a vehicle.
 * InitTeamList picks the two name lists, a fixed sample under test data and the match's starting
 * list otherwise, and hands each to BuildList with its own row template. BuildList unpacks a name,
 * copies the template beneath the previous row and has SetPlayerName write the texts. The
 * templates are hidden last, once the copies are made.
 */
#include "match_hud/PanelTeamListuUI.h"

#include "core/GameObjectUtils.h"
#include "core/ObjectFactory.h"
#include "core/StringUtils.h"
#include "core/AppManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/presentation/Graphic.h"
#include "match/GameConfig.h"
#include "netmatch/GameNetwork.h"
#include "netmatch/StartingList.h"
#include "vehicles/TankManager.h"

namespace zv {

namespace {
// The first object of the row (the row itself included, inactive ones too) named so, without the
// warning of a plain lookup: a row may lack the vehicle text.
engine::SceneObject* FindDescendant(engine::SceneObject& row, const std::string& name) {
    // The whole subtree is walked in the order the helper returns it, and the first match wins, so
    // a second object with the same name in the row is not reached.
    for (engine::Transform* t : GameObjectUtils::GetAllChildrenIncludeInactive(row.GetTransform()))
        if (t->GetGameObject().Name() == name) return &t->GetGameObject();
    return nullptr;
}

void SetText(engine::SceneObject* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->GetComponent<engine::Text>()) label->SetText(text);
}
} // namespace

std::vector<std::string> PanelTeamListuUI::OfflineSampleList() {
    const std::string d = GameNetwork::PlayerNameDelimiter;
    return {
        "Player",
        "00412_1001" + d + "Kestrel" + d + "10101" + d + "0" + d + "1",
        "Scout",
        "00390_1002" + d + "Test" + d + std::to_string(GameNetwork::NoTankId) + d + "0" + d + "0",
        "00455_1003" + d + "<i>Mara</i>" + d + "10103" + d + "0" + d + "0",
        "Bot",
    };
}

void PanelTeamListuUI::InitTeamList() {
    rows.clear();
    if (AppManager::HasToSetupTestData()) {
        const std::vector<std::string> sample = GameNetwork::SortPlayersForTeamMaking(OfflineSampleList());
        BuildList(sample, templateTeammate.Get());
        BuildList(sample, templateRival.Get());
    } else {
        const StartingList& list = GameConfig::startingList();
        // Team A and B are fixed for the match, while the panel shows own and rival: a player of
        // team B gets B's list under the teammate template.
        const bool mineIsA = GameConfig::Player().IsTeamA;
        BuildList(mineIsA ? list.GetTeamAPlayers() : list.GetTeamBPlayers(), templateTeammate.Get());
        BuildList(mineIsA ? list.GetTeamBPlayers() : list.GetTeamAPlayers(), templateRival.Get());
    }
    if (templateTeammate) GameObjectUtils::DeActivate(templateTeammate.Get());
    if (templateRival) GameObjectUtils::DeActivate(templateRival.Get());
}

void PanelTeamListuUI::BuildList(const std::vector<std::string>& packedNames, engine::SceneObject* rowTemplate) {
    if (!rowTemplate) return;
    int k = 0;
    for (const std::string& packed : packedNames) {
        const int tankId = GameNetwork::DepackTankIdFromNetPlayerName(packed);
        // An entry without a vehicle is passed over before k grows, so it leaves no gap among the
        // rows.
        if (tankId == GameNetwork::NoTankId) continue;
        const std::string nick = GameNetwork::DepackNickNameFromNetPlayerName(packed);
        const std::string tankName = TankManager::Instance().ResolveNameById(tankId);
        engine::SceneObject* row = ObjectFactory::Instance().CreateGameObjectUnderParent(GetTransform(), *rowTemplate);
        if (!row) continue;
        engine::Vector3 p = rowTemplate->GetTransform().LocalPosition();
        // With a rowDistance of 70 the first row keeps the template's height and the third, k = 2,
        // lies 140 lower.
        p.y -= static_cast<float>(k) * rowDistance;
        row->GetTransform().SetLocalPosition(p);
        SetPlayerName(*row, nick, tankName);
        // The template may already be hidden by an earlier InitTeamList, so the copy is switched
        // on explicitly.
        GameObjectUtils::Activate(row);
        rows.emplace_back(row);
        ++k;
    }
}

void PanelTeamListuUI::SetPlayerName(engine::SceneObject& row, const std::string& playerName, const std::string& tankName) {
    engine::SceneObject* name = FindDescendant(row, fieldName);
    // Without the name object the vehicle text is not written either; a missing vehicle object is
    // passed over by SetText.
    if (!name) return;
    SetText(name, StringUtils::NeutralizeMarkup(playerName));
    SetText(FindDescendant(row, fieldTank), tankName);
}

} // namespace zv
