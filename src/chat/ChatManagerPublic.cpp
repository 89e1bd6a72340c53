// The player's public line on its way out: the repeat limit, the four refusals and the hand-over
// to the backend, which rings everybody once it has stored the line.

#include "chat/ChatManager.h"

#include <charconv>

#include "backend/BackEndManager.h"
#include "chat/ChatBanController.h"
#include "chat/ChatMessage.h"
#include "chat/PublicMessages.h"
#include "chat/StaticIdentifiers.h"
#include "chat/VulgarWordList.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"
#include "engine/Time.h"
#include "match_hud/WordDuplicateFilter.h"
#include "platform/Preferences.h"
#include "profile/UserSettings.h"

namespace zv {

namespace {
// The two texts of one refusal. logPrefix ends in an open colour tag that Refuse closes, so a new
// reason has to end the same way.
struct Refusal {
    const char* logPrefix;
    const char* shownToTesters;
};
constexpr Refusal kBanned{"BANNED: <color=#ff0000>", "ChatManager.SendAllChatMessage - Cannot use chat"};
constexpr Refusal kSpam{"SPAM: <color=#ff0000>", "ChatManager.SendAllChatMessage - message is spam"};
constexpr Refusal kVulgar{"VULGAR: <color=#ff0000>", "ChatManager.SendAllChatMessage - message is vulgar"};
constexpr Refusal kDuplicate{"DUPLICATE: <color=#ff0000>", "ChatManager.SendAllChatMessage - message is duplicate"};

// The log gets each refused line, but the notice in the public chat is added only where the
// preference "istester" holds 1.
void Refuse(const Refusal& reason, const std::string& text) {
    HVDebug::Log(reason.logPrefix + text + "</color>");
    if (platform::Preferences::GetInt("istester", 0) != 1) return;
    if (PublicMessages* messages = PublicMessages::Instance()) messages->AddMessage(ChatMessage::SystemLine(reason.shownToTesters));
}

// The count is kept as text and must be a whole number from its first to its last character: "1"
// gives 1, while "1x", "-1" or a number too large for int logs a warning and counts as 0.
int StoredSpamCount() {
    const std::string stored = platform::Preferences::GetString(UserSettings::SpamCount, "0");
    int value = 0;
    auto [at, error] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    if (stored.empty() || error != std::errc() || at != stored.data() + stored.size() || value < 0) {
        HVDebug::LogWarning("Spam count unreadable, counted from 0: " + stored);
        return 0;
    }
    return value;
}
} // namespace

void ChatManager::SendAllChatMessage(const std::string& message) {
    std::vector<std::string> fields = StringUtils::Split(message, StaticIdentifiers::LOGIN_CONTENT_SEPARATOR);
    if (fields.size() != 2) {
        // The stored line would not read back as one record.
        HVDebug::LogError("Public line not sent: it is not one sender and one text", message);
        return;
    }
    const std::string& text = fields[1];
    const std::string trimmed = StringUtils::Trim(text);
    // Runs ahead of the refusals, so a line refused for another reason still counts as a repeat.
    // It also sets PublicCanSendMessage, which the spam refusal below reads for this same line.
    CheckPublicMessage(text);
    if (platform::Preferences::GetInt(UserSettings::CanUseChat, 1) != 1) return Refuse(kBanned, text);
    if (!PublicCanSendMessage) return Refuse(kSpam, text);
    VulgarWordList* words = VulgarWordList::Instance();
    if (words && !words->GetCheckedSentence(trimmed)) return Refuse(kVulgar, text);
    WordDuplicateFilter* repeats = WordDuplicateFilter::Instance();
    if (repeats && !repeats->CheckDuplicate(trimmed)) return Refuse(kDuplicate, text);
    if (BackEndManager* backend = BackEndManager::Instance()) backend->SendPublicMessage(message);
    if (!trimmed.empty())
        if (PublicMessages* messages = PublicMessages::Instance()) messages->AddMessage(ChatMessage(fields[0], text));
}

void ChatManager::CheckPublicMessage(const std::string& msg) {
    const std::string line = StringUtils::Trim(msg);
    PublicPrevMessageTimes.push_back(engine::Time::TimeSinceStartDouble());
    // An empty text is found in whatever is searched, so while PublicPrevMessages is empty the
    // next line counts as similar. Otherwise "hello" and "hello all" match in either order.
    const bool similar = PublicPrevMessages.find(line) != std::string::npos || line.find(PublicPrevMessages) != std::string::npos;
    if (similar) {
        ++PublicSameMessages;
    } else {
        // A different line lifts a standing block at once, without waiting for the routine, and
        // its own time stamp goes with the older ones.
        PublicCanSendMessage = true;
        PublicSameMessages = 0;
        PublicPrevMessageTimes.clear();
    }
    PublicPrevMessages = line;
    if (PublicSameMessages < PublicMaxMessageCount + 1) return;
    HVDebug::Log("SAME MESSAGE: " + std::to_string(PublicSameMessages));
    // Compares neighbouring stamps, newest pair first. With the preset 3 s, stamps 10, 12, 14 lead
    // to a block, while 10, 14, 16 hold a gap of 4 s and the line passes.
    for (std::size_t i = PublicPrevMessageTimes.size(); i > 1; --i) {
        if (PublicPrevMessageTimes[i - 1] - PublicPrevMessageTimes[i - 2] > PublicOneMessageDelay) {
            PublicPrevMessageTimes.clear();
            return;
        }
    }
    PublicCanSendMessage = false;
    // With MaxSpamCount at 2, the first block stores "1"; the next one reads 1, makes 2 and starts
    // the ban instead.
    const int blocks = StoredSpamCount() + 1;
    if (blocks < MaxSpamCount)
        platform::Preferences::SetString(UserSettings::SpamCount, std::to_string(blocks));
    else
        HVDebug::Log("SPAM BAN TIME: " + ChatBanController::StartBanNow());
    StartRoutine(CheckPublicAllMessageDelay());
}

engine::Routine ChatManager::CheckPublicAllMessageDelay() {
    co_await engine::WaitSeconds(PublicAllMessageDelay);
    // A different line may have ended the block during the wait; the counters then belong to newer
    // lines and are left alone.
    if (PublicCanSendMessage) co_return;
    PublicCanSendMessage = true;
    PublicSameMessages = 0;
    PublicPrevMessages.clear();
    PublicPrevMessageTimes.clear();
}

} // namespace zv
