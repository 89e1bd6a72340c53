/*
 * Runs prepared SQLite statements against the store's local connection for chat lines, notices,
 * relayed bodies and per-player records. Nothing is cached here: the tables hold all state, and
 * the methods work by building a StoreQuery, binding its placeholders in order and stepping it.
 * The constructor must have made the tables before the other calls can find them. Ids double as
 * age, so "newest" and "oldest" are decided by id order rather than by a time column. Notices have
 * a second table for recently deleted ones, which MarkNotice fills and prunes and NoticesOfCode
 * reads together with the live one.
 */
#include "backendserver/ChatStore.h"
#include "backendserver/StoreConnection.h"

#include "engine/Log.h"

namespace zv::backendserver {

namespace {
// Each statement has IF NOT EXISTS, so the text can run at every start on a store that already
// holds data; a changed column list here does not alter a table that exists. The
// chat_lines_by_pair index starts with the three columns that the pair queries compare and ends
// with id, which serves both their range test and their order. The three conversations share one
// id sequence, so ids inside one conversation have gaps.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS chat_lines (id INTEGER PRIMARY KEY, conversation INTEGER NOT NULL,"
    " sender TEXT NOT NULL, addressee TEXT NOT NULL, text TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS chat_lines_by_pair ON chat_lines (conversation, addressee, sender, id);"
    "CREATE TABLE IF NOT EXISTS notices (id INTEGER PRIMARY KEY, sender TEXT NOT NULL, addressee TEXT NOT NULL,"
    " sent TEXT NOT NULL, code TEXT NOT NULL, text TEXT NOT NULL, is_read INTEGER NOT NULL DEFAULT 0,"
    " viewed INTEGER NOT NULL DEFAULT 0);"
    "CREATE INDEX IF NOT EXISTS notices_by_addressee ON notices (addressee, id);"
    "CREATE TABLE IF NOT EXISTS deleted_notices (id INTEGER PRIMARY KEY, sender TEXT NOT NULL,"
    " addressee TEXT NOT NULL, code TEXT NOT NULL, text TEXT NOT NULL, at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS relayed (id INTEGER PRIMARY KEY, sender TEXT NOT NULL, kind TEXT NOT NULL,"
    " body TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS user_lists (nick TEXT NOT NULL, list_type INTEGER NOT NULL, list TEXT NOT NULL,"
    " PRIMARY KEY (nick, list_type));"
    "CREATE TABLE IF NOT EXISTS activity (nick TEXT PRIMARY KEY, at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS chat_cheaters (id INTEGER PRIMARY KEY, nick TEXT NOT NULL, reporter TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS bans (nick TEXT PRIMARY KEY, reason TEXT NOT NULL, moderator TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS news_read (nick TEXT PRIMARY KEY, stamp INTEGER NOT NULL);";

// Expects the columns id, sender, text in that order, and keeps the order of the query. A step
// that fails ends the loop like the last row does, so the lines read so far are returned.
std::vector<ChatStore::Line> Lines(StoreQuery& q) {
    std::vector<ChatStore::Line> lines;
    while (q.Step() == SQLITE_ROW) lines.push_back({q.Int(0), q.Text(1), q.Text(2)});
    return lines;
}

// Reads seven columns by position: id, sender, sent, code, text, read, viewed. A SELECT meant for
// it or for ReadNotice must list them in that order.
ChatStore::Notice NoticeOf(StoreQuery& q) {
    return {q.Int(0), q.Text(1), q.Text(2), q.Text(3), q.Text(4), q.Int(5) != 0, q.Int(6) != 0};
}

// Same columns as NoticeOf, but written into a notice the caller reuses. It must set each field,
// or a value of the previous row would show through.
void ReadNotice(StoreQuery& q, ChatStore::Notice& into) {
    into.id = q.Int(0);
    // The first entry is spelled as a std::pair to give the list its element type. AppendText adds
    // to the string, hence the clear before it, which leaves the string's buffer to be filled
    // again.
    for (auto [column, text] : {std::pair{1, &into.sender}, {2, &into.sent}, {3, &into.code}, {4, &into.text}}) {
        text->clear();
        q.AppendText(column, *text);
    }
    into.read = q.Int(5) != 0;
    into.viewed = q.Int(6) != 0;
}
} // namespace

ChatStore::ChatStore(BackendStore& store) : store_(store) {
    // A failure is logged and the object is still constructed, so the caller learns of it here
    // only through the log.
    BackendStore::Connection* connection = store_.Local();
    if (!connection || !connection->Exec(kSchema)) engine::Log::Error("Backend store: the chat tables could not be made");
}

// Inserts first and trims after, so the new line counts among the `kept`. The inner SELECT skips
// the `kept` newest ids and yields the next one; that line and all older ones go. With 53 lines
// and `kept` 50 it finds the 51st newest, and three lines are deleted. With 50 or fewer it yields
// NULL, the comparison is never true and nothing is deleted. False can mean that the insert worked
// and the trim did not.
bool ChatStore::AddLine(Conversation conversation, const std::string& sender, const std::string& addressee,
                        const std::string& text, int kept) {
    BackendStore::Connection* c = store_.Local();
    // The enum's numbers are stored, and other queries here write them as the literals 0, 1 and 2,
    // so renumbering the enum would break both those queries and stored rows.
    const int kind = static_cast<int>(conversation);
    if (StoreQuery(c, "INSERT INTO chat_lines (conversation, sender, addressee, text) VALUES (?, ?, ?, ?)")
            .Bind(kind).Bind(sender).Bind(addressee).Bind(text).Step() != SQLITE_DONE)
        return false;
    // Public lines are one buffer for everybody; the others one for each sender and addressee.
    if (conversation == Conversation::Public)
        return StoreQuery(c, "DELETE FROM chat_lines WHERE conversation = 0 AND id <= (SELECT id FROM chat_lines"
                             " WHERE conversation = 0 ORDER BY id DESC LIMIT 1 OFFSET ?)")
                   .Bind(kept).Step() == SQLITE_DONE;
    // The numbered placeholders let the outer and the inner condition share one bound value each;
    // both must name the same pair, or the cut-off id would come from other people's lines.
    return StoreQuery(c, "DELETE FROM chat_lines WHERE conversation = ?1 AND addressee = ?2 AND sender = ?3 AND id <="
                         " (SELECT id FROM chat_lines WHERE conversation = ?1 AND addressee = ?2 AND sender = ?3"
                         " ORDER BY id DESC LIMIT 1 OFFSET ?4)")
               .Bind(kind).Bind(addressee).Bind(sender).Bind(kept).Step() == SQLITE_DONE;
}

// Newest first matters together with the limit: when more than `most` lines are above the id, the
// older ones are left out, not the latest.
std::vector<ChatStore::Line> ChatStore::PublicLines(int afterId, int most) {
    StoreQuery q(store_.Local(), "SELECT id, sender, text FROM chat_lines WHERE conversation = 0 AND id > ?"
                                 " ORDER BY id DESC LIMIT ?");
    q.Bind(afterId).Bind(most);
    return Lines(q);
}

std::vector<ChatStore::Line> ChatStore::PrivateLines(const std::string& sender, const std::string& addressee, int afterId,
                                                     int most) {
    // The placeholders take the addressee before the sender, the reverse of the parameter order,
    // and the binds below follow the SQL.
    StoreQuery q(store_.Local(), "SELECT id, sender, text FROM chat_lines WHERE conversation = 1 AND addressee = ?"
                                 " AND sender = ? AND id > ? ORDER BY id DESC LIMIT ?");
    q.Bind(addressee).Bind(sender).Bind(afterId).Bind(most);
    return Lines(q);
}

// Reads and then deletes by id, so repeated calls hand out the lines of a pair in the order they
// were stored. Nothing is returned when no line waits or when the deletion fails.
std::optional<std::string> ChatStore::TakePlatoonLine(const std::string& sender, const std::string& addressee) {
    BackendStore::Connection* c = store_.Local();
    int id = 0;
    std::string text;
    {
        // The inner block ends the reading statement before the delete runs on the same
        // connection; id and text are copied out for use after it.
        StoreQuery q(c, "SELECT id, text FROM chat_lines WHERE conversation = 2 AND addressee = ? AND sender = ?"
                        " ORDER BY id LIMIT 1");
        if (q.Bind(addressee).Bind(sender).Step() != SQLITE_ROW) return std::nullopt;
        id = q.Int(0);
        text = q.Text(1);
    }
    // The line is handed out only if this call removed it, so that one line is not given twice.
    if (!StoreQuery(c, "DELETE FROM chat_lines WHERE id = ?").Bind(id).ChangedOne()) return std::nullopt;
    return text;
}

// The sending time is stored as finished local-time text, while is_read and viewed start at 0 by
// the table's defaults.
bool ChatStore::AddNotice(const std::string& sender, const std::string& addressee, const std::string& code,
                          const std::string& text) {
    return StoreQuery(store_.Local(), "INSERT INTO notices (sender, addressee, sent, code, text)"
                                      " VALUES (?, ?, datetime('now', 'localtime'), ?, ?)")
               .Bind(sender).Bind(addressee).Bind(code).Bind(text).Step() == SQLITE_DONE;
}

std::vector<ChatStore::Notice> ChatStore::Inbox(const std::string& addressee) {
    std::vector<Notice> notices;
    VisitInbox(addressee, [&](const Notice& notice) { notices.push_back(notice); });
    return notices;
}

// The query stays open while `visit` runs, and the notice passed is overwritten by the next row,
// so a visitor must copy what it wants to keep, as Inbox does.
void ChatStore::VisitInbox(const std::string& addressee, const std::function<void(const Notice&)>& visit) {
    StoreQuery q(store_.Local(), "SELECT id, sender, sent, code, text, is_read, viewed FROM notices WHERE addressee = ?"
                                 " ORDER BY id");
    q.Bind(addressee);
    Notice notice;
    while (q.Step() == SQLITE_ROW) {
        ReadNotice(q, notice);
        visit(notice);
    }
}

std::optional<ChatStore::Notice> ChatStore::NewestNotice(const std::string& addressee, const std::string& sender,
                                                         const std::string& code) {
    StoreQuery q(store_.Local(), "SELECT id, sender, sent, code, text, is_read, viewed FROM notices WHERE addressee = ?"
                                 " AND sender = ? AND code = ? ORDER BY id DESC LIMIT 1");
    if (q.Bind(addressee).Bind(sender).Bind(code).Step() != SQLITE_ROW) return std::nullopt;
    return NoticeOf(q);
}

// The addressee is part of each condition, so an id belonging to someone else's inbox changes
// nothing and gives false.
bool ChatStore::MarkNotice(const std::string& addressee, int id, Mark mark) {
    BackendStore::Connection* c = store_.Local();
    switch (mark) {
    case Mark::Read:
        return StoreQuery(c, "UPDATE notices SET is_read = 1 WHERE id = ? AND addressee = ?").Bind(id).Bind(addressee).ChangedOne();
    case Mark::Viewed:
        return StoreQuery(c, "UPDATE notices SET viewed = 1 WHERE id = ? AND addressee = ?").Bind(id).Bind(addressee).ChangedOne();
    case Mark::Deleted:
        // Expired copies are cleared first, then the notice is copied, then deleted; copying has
        // to precede deleting because the copy is selected from the live row. For an unknown id
        // the copy inserts no rows and still ends in SQLITE_DONE, and the last statement then
        // reports false.
        if (StoreQuery(c, "DELETE FROM deleted_notices WHERE at <= CAST(strftime('%s', 'now') AS INTEGER) - ?")
                    .Bind(kDeletedKeptSeconds).Step() != SQLITE_DONE ||
            StoreQuery(c, "INSERT INTO deleted_notices (id, sender, addressee, code, text, at) SELECT id, sender,"
                          " addressee, code, text, CAST(strftime('%s', 'now') AS INTEGER) FROM notices"
                          " WHERE id = ? AND addressee = ?")
                    .Bind(id).Bind(addressee).Step() != SQLITE_DONE)
            return false;
        return StoreQuery(c, "DELETE FROM notices WHERE id = ? AND addressee = ?").Bind(id).Bind(addressee).ChangedOne();
    }
    return false;
}

std::vector<ChatStore::Notice> ChatStore::NoticesOfCode(const std::string& addressee, const std::string& code) {
    // The empty string and the zeros fill the columns that deleted_notices lacks, so NoticeOf can
    // read both halves. The age is tested here too, because old copies are cleared only when
    // another notice is deleted. A notice deleted at second 1000 is still found at 1059 and no
    // longer at 1060. No order is promised.
    StoreQuery q(store_.Local(), "SELECT id, sender, '', code, text, 0, 0 FROM notices WHERE addressee = ?1 AND code = ?2"
                                 " UNION ALL SELECT id, sender, '', code, text, 0, 0 FROM deleted_notices"
                                 " WHERE addressee = ?1 AND code = ?2 AND at > CAST(strftime('%s', 'now') AS INTEGER) - ?3");
    q.Bind(addressee).Bind(code).Bind(kDeletedKeptSeconds);
    std::vector<Notice> notices;
    while (q.Step() == SQLITE_ROW) notices.push_back(NoticeOf(q));
    return notices;
}

std::optional<int> ChatStore::AddRelayed(const std::string& sender, const std::string& kind, const std::string& body) {
    BackendStore::Connection* c = store_.Local();
    if (StoreQuery(c, "INSERT INTO relayed (sender, kind, body) VALUES (?, ?, ?)").Bind(sender).Bind(kind).Bind(body).Step() !=
        SQLITE_DONE)
        return std::nullopt;
    // SQLite keeps the last row id per connection, so it is read from the same connection before
    // another insert can replace it.
    return static_cast<int>(sqlite3_last_insert_rowid(c->handle));
}

// The kind and the sender must match as well as the id, so an id alone does not yield a body.
std::optional<std::string> ChatStore::Relayed(int id, const std::string& kind, const std::string& sender) {
    StoreQuery q(store_.Local(), "SELECT body FROM relayed WHERE id = ? AND kind = ? AND sender = ?");
    if (q.Bind(id).Bind(kind).Bind(sender).Step() != SQLITE_ROW) return std::nullopt;
    return q.Text(0);
}

// The primary key is nick and list type together, so a new list replaces the old one of that type
// and leaves the player's other types alone.
bool ChatStore::SetUserList(const std::string& nick, int listType, const std::string& list) {
    return StoreQuery(store_.Local(), "INSERT OR REPLACE INTO user_lists (nick, list_type, list) VALUES (?, ?, ?)")
               .Bind(nick).Bind(listType).Bind(list).Step() == SQLITE_DONE;
}

// An empty result stands for a list never set as well as for one stored empty.
std::string ChatStore::UserList(const std::string& nick, int listType) {
    StoreQuery q(store_.Local(), "SELECT list FROM user_lists WHERE nick = ? AND list_type = ?");
    return q.Bind(nick).Bind(listType).Step() == SQLITE_ROW ? q.Text(0) : "";
}

// Stores whole epoch seconds, one row per player. LastActivity turns them into local time on
// reading, and ActiveWithin compares them directly, free of time-zone shifts.
bool ChatStore::Touch(const std::string& nick) {
    return StoreQuery(store_.Local(), "INSERT OR REPLACE INTO activity (nick, at) VALUES (?, CAST(strftime('%s', 'now') AS INTEGER))")
               .Bind(nick).Step() == SQLITE_DONE;
}

std::optional<std::string> ChatStore::LastActivity(const std::string& nick) {
    StoreQuery q(store_.Local(), "SELECT datetime(at, 'unixepoch', 'localtime') FROM activity WHERE nick = ?");
    if (q.Bind(nick).Step() != SQLITE_ROW) return std::nullopt;
    return q.Text(0);
}

bool ChatStore::ActiveWithin(const std::string& nick, int seconds) {
    // The bound is strict: a player touched at second 1000 counts as active within 30 seconds up
    // to 1029, not at 1030.
    StoreQuery q(store_.Local(), "SELECT 1 FROM activity WHERE nick = ? AND at > CAST(strftime('%s', 'now') AS INTEGER) - ?");
    return q.Bind(nick).Bind(seconds).Step() == SQLITE_ROW;
}

// Each report adds a row, so repeated reports by the same reporter all count in
// ChatCheaterReports.
bool ChatStore::AddChatCheater(const std::string& nick, const std::string& reporter) {
    return StoreQuery(store_.Local(), "INSERT INTO chat_cheaters (nick, reporter) VALUES (?, ?)").Bind(nick).Bind(reporter).Step() ==
           SQLITE_DONE;
}

int ChatStore::ChatCheaterReports(const std::string& nick) {
    StoreQuery q(store_.Local(), "SELECT COUNT(*) FROM chat_cheaters WHERE nick = ?");
    return q.Bind(nick).Step() == SQLITE_ROW ? q.Int(0) : 0;
}

// One ban is kept per nick; banning again replaces the reason and the moderator.
bool ChatStore::Ban(const std::string& nick, const std::string& reason, const std::string& moderator) {
    return StoreQuery(store_.Local(), "INSERT OR REPLACE INTO bans (nick, reason, moderator) VALUES (?, ?, ?)")
               .Bind(nick).Bind(reason).Bind(moderator).Step() == SQLITE_DONE;
}

bool ChatStore::IsBanned(const std::string& nick) {
    StoreQuery q(store_.Local(), "SELECT 1 FROM bans WHERE nick = ?");
    return q.Bind(nick).Step() == SQLITE_ROW;
}

bool ChatStore::SetNewsStamp(const std::string& nick, int stamp) {
    return StoreQuery(store_.Local(), "INSERT OR REPLACE INTO news_read (nick, stamp) VALUES (?, ?)").Bind(nick).Bind(stamp).Step() ==
           SQLITE_DONE;
}

// Nothing is returned for a player without a stamp, which keeps that case apart from a stored
// stamp of 0.
std::optional<int> ChatStore::NewsStamp(const std::string& nick) {
    StoreQuery q(store_.Local(), "SELECT stamp FROM news_read WHERE nick = ?");
    if (q.Bind(nick).Step() != SQLITE_ROW) return std::nullopt;
    return q.Int(0);
}

} // namespace zv::backendserver
