#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/ServerTimeComparator.h"

#include "engine/Component.h"
#include "engine/Ref.h"

namespace zv {

class BrigadeWar;
class ClanItem;
class TimeDecrementator;

// The brigade-war tab of the chat panel.
class BrigadeBattlesController : public engine::Component {
public:
    // The registered component, or none.
    static BrigadeBattlesController* Instatce();

    // The war row in focus and its countdown, or none.
    engine::Ref<BrigadeWar> ActualBrigadeWar;
    // The clan row selected in the war window's search, or none.
    engine::Ref<ClanItem> ActualClanItem;
    engine::Ref<TimeDecrementator> WarCountdown;
    // The server clock as last received.
    std::string ServerTimeText;
    // The server clock paired with the local one when it arrived, once a readable time came.
    std::optional<ServerTimeComparator> ServerTime;
    // A backend date-time: "M/d/yyyy H:mm:ss" as the server clock sends it, or "yyyy-MM-dd HH:mm[:ss]".
    static std::optional<DateTime> ReadServerDateTime(const std::string& text);

    void Awake() override;
    void OnDestroy() override;
    // Keeps the server clock for the war times; the war clocks come with the brigade wars.
    void SetServerTime(const std::string& serverTime);

    // --- What the backend's replies hand over, oldest first; the tab's rows come with the wars. ---
    std::vector<std::string> ClanLists;
    std::vector<std::string> WarLists;
    std::vector<std::string> PastedClans;
    int GoToWarCount = 0;
    void Setup(const std::string& clanList) { ClanLists.push_back(clanList); }
    void SetupWars(const std::string& warList) { WarLists.push_back(warList); }
    void PasteClans(const std::string& result) { PastedClans.push_back(result); }
    void GoToWar() { ++GoToWarCount; }
    // The own war roster: entries of nick, field separator, role id, record separator.
    std::string WarPlayers;
    // Whether the roster holds the nick with that role.
    bool UserContainsInBrigadeBattle(const std::string& nick, int roleId) const;
    // The same with the role id as the member text carries it.
    bool UserContainsInBrigadeBattle(const std::string& nick, const std::string& roleId) const;
    // --- What the chat panel asks of the tab; the tab's windows and rows come with the wars. ---
    int SetupCount = 0;
    int PrintCount = 0;
    void SetupBrigadeBattles() { ++SetupCount; }
    void PrintMessage() { ++PrintCount; }
    // Closes the war window over the chat panel.
    void DeactivateBattleWindow();
    int VisibleButtonsSet = 0;
    void SetVisibleButtons() { ++VisibleButtonsSet; }
    // The war chat's lines added at once by the player, oldest first.
    std::vector<std::string> AddedMessages;
    void AddMessage(const std::string& message) { AddedMessages.push_back(message); }
    // Whether the roster may be handed to another member; the war's rules come with the wars.
    bool CanISendListToOtherUser() const { return true; }
    // Players who left the presence room, oldest first; the roster's rows come with the wars.
    std::vector<std::string> LeftBattleUsers;
    void DeleteUserFromBattle(const std::string& nick) { LeftBattleUsers.push_back(nick); }
};

} // namespace zv
