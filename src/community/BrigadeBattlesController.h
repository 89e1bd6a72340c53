#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chat/ChatMessage.h"
#include "core/ServerTimeComparator.h"

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace zv::engine {
class Image;
class InputField;
class Sprite;
class Text;
} // namespace zv::engine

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
    // The server clock as last received.
    std::string ServerTimeText;
    // The server clock paired with the local one when it arrived, once a readable time came.
    std::optional<ServerTimeComparator> ServerTime;
    // A backend date-time: "M/d/yyyy H:mm:ss" as the server clock sends it, or "yyyy-MM-dd HH:mm[:ss]".
    static std::optional<DateTime> ReadServerDateTime(const std::string& text);

    // --- The war list: scene values and the rows, current wars earliest first, then past ones. ---
    engine::Ref<engine::SceneObject> WarItemTemplate;
    engine::Ref<engine::SceneObject> WarItemsParent;
    float BattleItemOffset = 5;
    int MaxHistoryMessages = 5;
    int MaxPlayersInBrigadeWar = 6;
    std::vector<engine::Ref<BrigadeWar>> tmpBrigadeWars;
    std::vector<engine::Ref<BrigadeWar>> WarHistory;
    std::vector<engine::Ref<BrigadeWar>> Wars;
    // The war list container's offsets as they were when the tab was created.
    float MinXWar = 0, MinYWar = 0, MaxXWar = 0, MaxYWar = 0;
    // Rebuilds the list from the backend's war list answer.
    void SetupWars(const std::string& messages);
    void PasteWarHistory();
    void SetToOverSizeWar(const std::string& wars);
    void ResetSizeWarParnt();
    // Destroys every war row and empties the three lists.
    void ClearWars();
    // For trying the list by hand: a war list answer with one war of the player's clan against a
    // test clan, starting now on the server clock, so that it lists as a current war.
    std::string SetTestBrigadeBattle() const;

    // --- The actual war's display. ---
    bool CanAddPlayerToWar = false;
    engine::Ref<engine::Text> InfoClan;
    std::string DefaultBrigadeInfoValue = "select a clan and declare a brigade battle";
    engine::Ref<engine::Image> MiniMap;
    // Map01 to Map09: the pictures of map indices 0 to 8.
    std::vector<std::shared_ptr<engine::Sprite>> MapPictures;
    void ActivateMiniMap(int mapId);
    void DeactivateMiniMap();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Keeps the server clock for the war times; the war clocks come with the brigade wars.
    void SetServerTime(const std::string& serverTime);

    // --- What the backend's replies hand over, oldest first; the tab's rows come with the wars. ---
    std::vector<std::string> WarLists;
    std::vector<std::string> PastedClans;
    // The clan answer while this tab is shown: keeps the member list for an editor of the roster,
    // redraws the list and asks for the war list, or clears the wars without a member record.
    void Setup(const std::string& message);
    // One search row per readable found clan, a clan named twice once; skipped entries keep their place.
    void PasteClans(const std::string& result);
    // Starts the war match for a roster member once the backend lets the war room be entered.
    void GoToWar();
    // The own war roster: entries of nick, field separator, role id, record separator.
    std::string WarPlayers;
    // Whether the roster holds the trimmed nick with that role, or with any role for role 0.
    bool UserContainsInBrigadeBattle(const std::string& nick, int roleId) const;
    // The same with the role id as the member text carries it.
    bool UserContainsInBrigadeBattle(const std::string& nick, const std::string& roleId) const;
    // --- What the chat panel asks of the tab; the tab's windows and rows come with the wars. ---
    // The tab was opened: the list shows clan members, and the clan is fetched unless it was
    // fetched less than a minute ago.
    void SetupBrigadeBattles();
    // Writes the war chat into the brigade battle panel when it is the active one.
    void PrintMessage();
    // Closes the war window over the chat panel.
    void DeactivateBattleWindow();
    // The roster buttons: shown only to those who may edit the roster.
    std::vector<engine::Ref<engine::SceneObject>> ButtonsForBattle;
    void SetVisibleButtons();

    // --- The opponent search window: the clans that may be challenged, as rows to select and
    // declare a war on. ---
    engine::Ref<engine::SceneObject> BrigadesBattleWindow;
    engine::Ref<engine::SceneObject> ClanSearcher;
    // Shown by a search row while it is selected.
    std::vector<engine::Ref<engine::SceneObject>> Buttons;
    engine::Ref<engine::InputField> FindClanInput;
    engine::Ref<engine::Text> MessageContentWithoutClan;
    std::vector<engine::Ref<engine::SceneObject>> clanObjects;
    // The search container's offsets as they were when the tab was created.
    float MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    void StoreSearcherOffsets();
    // Opens the window with the clans the player's clan may challenge.
    void ActiveBattleWindow();
    void FindClan();
    void FindClanForBattle();
    // Declares a war on the selected row's clan and closes the window; nothing without a selection.
    void DeclareBattle();
    void AddSystemMessagesWithoutClan(const std::string& message, const std::string& color);
    void DestroySearchRows();
    void SetToOverSize(const std::string& clans);
    void ResetSize();
    // Search rows are made from the clan tab's row template.
    static engine::SceneObject* ClanItemTemplateOfClanTab();
    // The war chat of the roster, oldest first: at most the chat's line limit is shown.
    std::vector<ChatMessage> WarMessages;
    // A line as the author's nick, the field separator and the text; an empty one is ignored.
    void AddMessage(const std::string& message);
    // The war chat as display text, newest first, without blacklisted authors.
    std::string GetMessages();
    // Whether this client holds the roster to hand to a newcomer: its first entry is the player's.
    bool CanISendListToOtherUser() const;
    // Players who left the presence room, oldest first; the roster's rows come with the wars.
    std::vector<std::string> LeftBattleUsers;
    // Drops the nick from the roster; a nick not on it changes nothing.
    void DeleteUserFromBattle(const std::string& nick);
    // Replaces the roster with one received from another client, when it is a sound roster.
    // Whether it was taken.
    bool RefreshBattleUsers(const std::string& users);
    // Adds an entry whose era was confirmed, when it is sound and the roster has room.
    void OnlyAddUserToBrigadeWar(const std::string& message);
    // An era answer for a pending check: adds the entry when the actual war is of that era.
    void AcceptEraAnswer(const std::string& entry, const std::string& eraName);
    // Why the roster may not be taken, or empty when it may: at most MaxPlayersInBrigadeWar
    // entries of a nick and role id of a member of the loaded clan with that role.
    std::string RosterRefusal(const std::string& roster) const;
    int GetActiveUsersInWarBattle() const;

    // The clan's member list, kept only while the player may edit the roster.
    std::string AllUserString;
    // The General and Commanders edit the roster.
    bool CanIAddUserToWar() const;
    // The roster first, then every clan member not on it.
    std::string GetUsersForGeneral() const;
    // Redraws the list of the tab: the whole clan to an editor, the roster to everyone else.
    void PasteUsers();
    // The add button: the selected member joins the roster, himself at once when his era is the
    // war's, another online member once his client answers with the war's era.
    void AddUserToBattle();
    // The remove button: the selected member leaves the roster and the whole new roster is announced.
    void SendDeleteUserFromBattle();
    // The player was put on a roster: a war notice, or the tab's indicator when another tab is shown.
    void IAmInBattle();
};

} // namespace zv
