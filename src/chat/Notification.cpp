/*
 * Turns an inbox reply into field lists, and a single record into a notification with a display
 * line. ReadRecords cuts the reply into pieces, rejoins platoon invitations that were cut in two,
 * and checks the field count of the rest. Pieces that don't fit are logged and skipped, so one bad
 * record doesn't lose the others.
 */
#include "chat/Notification.h"

#include <algorithm>
#include <optional>

#include "chat/StaticIdentifiers.h"
#include "core/HVDebug.h"
#include "core/StringUtils.h"

namespace zv {

namespace {
constexpr std::size_t kFullRecord = 7;
constexpr std::size_t kShortestBackendRecord = 5;
// A platoon invitation's first piece: sender, time, code and the text before the version.
constexpr std::size_t kPlatoonHead = 4;
// Its second piece: the network version, id, read and viewed flags.
constexpr std::size_t kPlatoonTail = 4;

bool Digits(const std::string& text) {
    // An empty text doesn't count as digits, and neither does one with a sign, dot or space.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A skipped piece is logged short and with its markup neutralised: it came from other players.
void LogSkipped(const std::string& piece, std::size_t fields) {
    std::string shown = piece.size() > 80 ? piece.substr(0, 80) + "..." : piece;
    HVDebug::LogWarning("Inbox record skipped (" + std::to_string(fields) + " fields): " +
                        StringUtils::NeutralizeMarkup(shown));
}
} // namespace

Notification::Notification(const std::string& record) {
    if (record.empty()) return;
    std::vector<std::string> fields = StringUtils::Split(record, separator);
    // Padded to at least four fields so the reads below stay in range; a short record gives empty
    // texts and extra fields are ignored.
    fields.resize(std::max<std::size_t>(fields.size(), 4));
    from_nick = fields[0];
    // When the time can't be parsed, send_time keeps its initial value and the rest of the record
    // is still used.
    if (std::optional<DateTime> time = ConvertUtils::TryParseStoredDateTime(StringUtils::Trim(fields[1])))
        send_time = *time;
    message_code = fields[2];
    message = fields[3];
}

std::string Notification::ConvertToString() const {
    const std::string time = ConvertUtils::ToStringDate(send_time) + " " + ConvertUtils::ToStringTime(send_time);
    return "<color=lime>" + time + " " + from_nick + "</color> : " + message;
}

std::vector<std::vector<std::string>> Notification::ReadRecords(const std::string& reply) {
    std::vector<std::vector<std::string>> records;
    const std::vector<std::string> pieces = StringUtils::Split(reply, record_separator);
    // A reply without any record separator yields nothing, even if its text would split into a
    // full record.
    if (pieces.size() < 2) return records;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].empty()) continue;
        std::vector<std::string> fields = StringUtils::Split(pieces[i], separator);
        if (fields.size() == kPlatoonHead && fields[2] == StaticIdentifiers::NotificationPlatoonInvite &&
            i + 1 < pieces.size()) {
            std::vector<std::string> tail = StringUtils::Split(pieces[i + 1], separator);
            if (tail.size() == kPlatoonTail && Digits(StringUtils::Trim(tail[0]))) {
                // The version is dropped and the other three fields are appended: 4 + 3 = 7, the
                // length of a full record.
                fields.insert(fields.end(), tail.begin() + 1, tail.end());
                records.push_back(std::move(fields));
                // Steps over the second piece, which would otherwise be checked as a record of its
                // own. An invitation without a matching second piece falls through and is skipped
                // for its length.
                ++i;
                continue;
            }
        }
        const bool backend = fields.size() > 2 && fields[2] == StaticIdentifiers::NotificationBackend;
        // Backend records may have five to seven fields, so code reading the last two must check
        // the size; all others have exactly seven.
        const bool fits = backend ? fields.size() >= kShortestBackendRecord && fields.size() <= kFullRecord
                                  : fields.size() == kFullRecord;
        if (!fits) {
            LogSkipped(pieces[i], fields.size());
            continue;
        }
        records.push_back(std::move(fields));
    }
    return records;
}

} // namespace zv
