#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace zv {

// The fixed vocabulary of every text the chat and the community exchange with the backend, with
// other menu players and with the stored preferences. Fields joined by these separators are never
// escaped: a field that holds a separator breaks its record. A component of the menu's "Manager";
// every value is class-wide, so code reads them without an instance.
class StaticIdentifiers : public engine::Component {
public:
    static constexpr const char* ThisObjectName = "Manager";

    // --- Separators ---
    // The fields of one record: a chat line's sender and text, a private message's sender,
    // addressee and text, a nick and a clan name or answer, the fields of an inbox record.
    static constexpr const char* LOGIN_CONTENT_SEPARATOR = "*#%#*";
    // Sender, addressee and third field of platoon signals; the records of backend list answers.
    static constexpr const char* PLATOON_SEPARATOR = "*%&%*";
    // Sender and addressee of private-chat signals.
    static constexpr const char* PRIVATE_SEPARATOR = "**%**";
    // Clan name, member nick and further fields of clan requests to the backend.
    static constexpr const char* CLAN_SEPARATOR = "#&*&#";
    // A brigade-war era question and the answering player's era.
    static constexpr const char* CLAN_USER_SEPARATOR = "#%*%#";
    // The records of clan search answers; the added nick and the roster of a roster signal.
    static constexpr const char* CLAN_FINDER_SEPARATOR = ";*&*;";
    // Entries of the inbox texts.
    static constexpr const char* NOTIFICATION_SEPARATOR = "%%*%%";
    // The five time fields of the chat ban record.
    static constexpr const char* BAN_TIME_SEPARATOR = ";*;";
    static constexpr const char* MESSAGE_SEPARATOR = "&*%*&";
    static constexpr const char* BLACKLIST_SEPARATOR = "*&#&*";
    static constexpr const char* FRIENDLIST_SEPARATOR = "*#&#*";
    static constexpr const char* PUBLIC_IDENTIFIER = "all";

    // --- User states ---
    static constexpr const char* ONLINE = "online";
    static constexpr const char* ACTUAL = "actual";
    static constexpr const char* OFFLINE = "offline";
    static constexpr const char* BUSY = "busy";
    static constexpr const char* LEFT = "left";
    static constexpr const char* PRIVATE_WAITING = "private waiting";
    static constexpr const char* PLATOON_WAITING = "platoon waiting";

    // --- Inbox message codes: decimal texts, compared as text ("10" is never "1" then "0") ---
    static constexpr const char* NotificationBackend = "1";
    static constexpr const char* NotificationPrivate = "2";
    static constexpr const char* NotificationPrivateInvite = "3";
    static constexpr const char* NotificationPlatoonInvite = "4";
    static constexpr const char* NotificationClanInvitation = "5";
    static constexpr const char* NotificationClanExclusion = "6";
    static constexpr const char* NotificationNotAcceptClanInvitation = "7";
    static constexpr const char* NotificationLeaveFromClan = "8";
    static constexpr const char* NotificationSendClanRequest = "9";
    static constexpr const char* NotificationDeclareBattle = "10";
    static constexpr const char* NotificationBackendForUser = "11";

    // --- Inbox preference keys ---
    // Ids of everybody-notices already read, each followed by message_id_separate.
    static constexpr const char* message_id_pref_key = "midpk";
    // Ids of everybody-notices already viewed, each followed by message_id_separate.
    static constexpr const char* message_id_is_view_pref_key = "midpkv";
    static constexpr const char* message_id_separate = ";";
    static constexpr const char* medal_id_pref_key = "medaldpk";

    // --- Clan roles: a member's role travels as its decimal id ---
    static constexpr int SoldierID = 1;
    static constexpr int GeneralID = 2;
    static constexpr int CommanderID = 3;
    static constexpr int RecruiterID = 4;
    static constexpr const char* Soldier = "Soldier";
    static constexpr const char* General = "General";
    static constexpr const char* Commander = "Commander";
    static constexpr const char* Recruiter = "Recruiter";

    // Answers to a clan join request.
    static constexpr const char* ClanInvAccepted = "INV_ACCEPTED";
    static constexpr const char* ClanInvNOTAccepted = "INV_NOT_ACCEPTED";

    // --- Texts; a leading or trailing blank belongs to the text ---
    // Inbox text of a clan invitation: CLAN_MESSAGE1 + clan name + CLAN_MESSAGE2.
    static constexpr const char* CLAN_MESSAGE1 = "Clan ";
    static constexpr const char* CLAN_MESSAGE2 = " has sent you the invitation to join";
    // Inbox text of a clan join request: USER_MESSAGE1 + nick + USER_MESSAGE2.
    static constexpr const char* USER_MESSAGE1 = "Player ";
    static constexpr const char* USER_MESSAGE2 = " wants to join the Clan";
    static constexpr const char* I_AM_READY = "Ready";
    static constexpr const char* I_AM_NOT_READY = "Not ready";
    static constexpr const char* USER_IDENTIFIER = "User ";
    static constexpr const char* USER_LEFT = " left from ";
    static constexpr const char* USER_JOIN = " join to ";
    static constexpr const char* SEND_REQUEST = " send request to ";
    static constexpr const char* PRIVATE_CHAT = " private chat";
    static constexpr const char* PLATOON_CHAT = " platoon chat";
    static constexpr const char* NOT_ACCEPT_REQUEST = " not accept request ";

    // --- Other values ---
    // Capacity of every chat message buffer: at 50 the oldest goes before a new one comes.
    static constexpr int MaxMessages = 50;
    // Seconds between looks for the team-play partner in the presence room after a team match.
    static constexpr float WAITING_FOR_TEAM_FRIEND_DELAY = 1.0f;
    static constexpr const char* EN_TRANS = "EN";
    static constexpr const char* RU_TRANS = "RU";
    static constexpr const char* ReadNewsAndBonusesKey = "rnab";
    static constexpr const char* VulgarWordListPath = "Assets/Resources/DynaUI/VulgarWordList.txt";
    static constexpr const char* VulgarWordSeparator = ",";
    static constexpr const char* VulgarSentenceListPath = "Assets/Resources/DynaUI/VulgarSentenceList.txt";
    static constexpr const char* VulgarSentenceSeparator = ";";

    // The cached instance, else the component of "Manager" (cached from then on), else none.
    static StaticIdentifiers* Instance();

    void Awake() override;
    void OnDestroy() override;

    // Whether find_string, blanks at both ends aside, is one of the separator-joined entries of
    // all_string. The entries themselves are compared as they stand. Any empty argument: false.
    static bool StringContains(const std::string& all_string, const std::string& find_string,
                               const std::string& separator);

    // The offensive single words and phrases, trimmed, without empty pieces and repeats, in file
    // order, read under the "resource-folder" setting. A file that cannot be read gives none after
    // a warning line: the filter keeps what it had, and the chat still works.
    static std::optional<std::vector<std::string>> GetWulgarWordList();
    static std::optional<std::vector<std::string>> GetWulgarWordSentences();
    // Whether any separator above stands in the text: such a text would break the record it goes in.
    static bool HoldsSeparator(const std::string& text);
    // The list loading behind both, for a list file at any path.
    static std::optional<std::vector<std::string>> LoadList(const std::string& path, const std::string& separator);
    // A list file's text taken apart as the loader does.
    static std::vector<std::string> ReadList(const std::string& text, const std::string& separator);
};

} // namespace zv
