#pragma once

#include <optional>
#include <string>

namespace zv {

namespace engine {
class Text;
}

// The status lines a lobby shows while it connects, joins a room and waits for players, of which
// one is up at a time; the player's lobby and the bot host's lobby show them alike.
struct LobbyStatusLabels {
    engine::Text* connecting = nullptr;
    engine::Text* waiting = nullptr;
    engine::Text* queue = nullptr;
    engine::Text* joining = nullptr;

    static void Show(engine::Text* label, bool shown);
    void HideAll() const;
    // Hides the others first.
    void ShowOnly(engine::Text* label) const;
    // The queue line reads its first text (kept in `queueText` at the first call) and the count;
    // the waiting line and the queue come up together when the waiting line is not up yet.
    void ShowWaiting(std::optional<std::string>& queueText, int playerCount) const;
};

} // namespace zv
