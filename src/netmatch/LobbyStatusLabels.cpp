/*
 * Switches a lobby's status lines through label pointers that may be null, so a scene may lack
 * some of them.
 */
#include "netmatch/LobbyStatusLabels.h"

#include "engine/SceneObject.h"
#include "engine/presentation/Graphic.h"

namespace zv {

void LobbyStatusLabels::Show(engine::Text* label, bool shown) {
    if (label) label->GetGameObject().SetActive(shown);
}

void LobbyStatusLabels::HideAll() const {
    Show(connecting, false);
    Show(waiting, false);
    Show(queue, false);
    Show(joining, false);
}

void LobbyStatusLabels::ShowOnly(engine::Text* label) const {
    HideAll();
    Show(label, true);
}

void LobbyStatusLabels::ShowWaiting(std::optional<std::string>& queueText, int playerCount) const {
    // Keeping the first text stops counts from piling up: "Queue" becomes "Queue 2", then "Queue
    // 3", not "Queue 2 3".
    if (!queueText) queueText = queue ? queue->GetText() : "";
    if (queue) queue->SetText(*queueText + " " + std::to_string(playerCount));
    if (waiting && !waiting->GetGameObject().ActiveSelf()) {
        HideAll();
        Show(waiting, true);
        Show(queue, true);
    }
}

} // namespace zv
