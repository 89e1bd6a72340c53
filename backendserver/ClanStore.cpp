/*
 * Stores clans, members, chat lines, wars, war reports and ladder points in SQLite, running each
 * query through a StoreQuery on the connection that store_.Local() returns. The constructor
 * creates the tables that the other methods rely on. Uniqueness is left to the schema: inserts
 * that may collide use OR IGNORE or OR REPLACE, and the return value tells the caller what
 * happened. Members and chat lines refer to a clan by its numeric id, while wars, war entries and
 * reports refer to it by tag. Rows become structs by column position, so each SELECT list must
 * match the code that reads it.
 */
#include "backendserver/ClanStore.h"
#include "backendserver/StoreConnection.h"

#include <ctime>

namespace zv::backendserver {

namespace {
// One statement text, so that both readers of the member list share its prepared statement.
constexpr const char* kMembersInOrder = "SELECT nick, role FROM clan_members WHERE clan_id = ? ORDER BY seq";

// IF NOT EXISTS leaves a table that is already there untouched, so a column added here does not
// reach an existing database. The UNIQUE on clan_members.nick spans all clans, which keeps a
// player in one clan at a time. seq grows as members are added, so sorting by it lists them in
// joining order.
const char* kClanSchema =
    "CREATE TABLE IF NOT EXISTS clans (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, tag TEXT NOT NULL UNIQUE,"
    " ready INTEGER NOT NULL DEFAULT 1);"
    "CREATE TABLE IF NOT EXISTS clan_members (seq INTEGER PRIMARY KEY, clan_id INTEGER NOT NULL,"
    " nick TEXT NOT NULL UNIQUE, role INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS clan_members_by_clan ON clan_members (clan_id);"
    "CREATE TABLE IF NOT EXISTS clan_lines (id INTEGER PRIMARY KEY, clan_id INTEGER NOT NULL, war INTEGER NOT NULL,"
    " nick TEXT NOT NULL, text TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS clan_lines_by_chat ON clan_lines (clan_id, war, id);"
    "CREATE TABLE IF NOT EXISTS wars (id INTEGER PRIMARY KEY, challenger TEXT NOT NULL, invited TEXT NOT NULL,"
    " start INTEGER NOT NULL, room TEXT NOT NULL UNIQUE, era TEXT NOT NULL, map INTEGER NOT NULL,"
    " result TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS war_entries (war_id INTEGER NOT NULL, nick TEXT NOT NULL, tag TEXT NOT NULL,"
    " PRIMARY KEY (war_id, nick));"
    "CREATE TABLE IF NOT EXISTS war_reports (id INTEGER PRIMARY KEY, war_id INTEGER NOT NULL, nick TEXT NOT NULL,"
    " tag TEXT NOT NULL, result TEXT NOT NULL, kills INTEGER NOT NULL, damage INTEGER NOT NULL,"
    " team_id INTEGER NOT NULL, UNIQUE (war_id, nick));"
    "CREATE TABLE IF NOT EXISTS ladder (nick TEXT PRIMARY KEY, points INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS ladder_by_points ON ladder (points);";

// Expects id, name, tag and ready as columns 0 to 3; a query may append more columns after them,
// as MembershipOf does with the role.
ClanStore::Clan ClanRow(StoreQuery& q) { return {q.Int64(0), q.Text(1), q.Text(2), q.Int(3) != 0}; }

// Needs the eight columns in the order id, challenger, invited, start, room, era, map, result.
ClanStore::War WarRow(StoreQuery& q) {
    return {q.Int64(0), q.Text(1), q.Text(2), q.Int64(3), q.Text(4), q.Text(5), q.Int(6), q.Text(7)};
}

// One step is enough because name and tag are each UNIQUE. A failed step also gives nullopt, so
// callers cannot tell an error from an absent clan.
std::optional<ClanStore::Clan> OneClan(StoreQuery& q) {
    if (q.Step() != SQLITE_ROW) return std::nullopt;
    return ClanRow(q);
}
} // namespace

ClanStore::ClanStore(BackendStore& store) : store_(store) {
    if (BackendStore::Connection* connection = store_.Local()) connection->Exec(kClanSchema);
}

std::optional<ClanStore::Clan> ClanStore::ClanNamed(const std::string& name) {
    StoreQuery q(store_.Local(), "SELECT id, name, tag, ready FROM clans WHERE name = ?");
    return OneClan(q.Bind(name));
}

std::optional<ClanStore::Clan> ClanStore::ClanTagged(const std::string& tag) {
    StoreQuery q(store_.Local(), "SELECT id, name, tag, ready FROM clans WHERE tag = ?");
    return OneClan(q.Bind(tag));
}

// The inner join means that a member row whose clan row is missing counts as no membership.
std::optional<ClanStore::Membership> ClanStore::MembershipOf(const std::string& nick) {
    StoreQuery q(store_.Local(),
                 "SELECT c.id, c.name, c.tag, c.ready, m.role FROM clan_members m JOIN clans c ON c.id = m.clan_id"
                 " WHERE m.nick = ?");
    if (q.Bind(nick).Step() != SQLITE_ROW) return std::nullopt;
    return Membership{ClanRow(q), q.Int(4)};
}

std::vector<ClanStore::Clan> ClanStore::Clans() {
    StoreQuery q(store_.Local(), "SELECT id, name, tag, ready FROM clans ORDER BY id");
    std::vector<Clan> clans;
    while (q.Step() == SQLITE_ROW) clans.push_back(ClanRow(q));
    return clans;
}

std::vector<ClanStore::Member> ClanStore::Members(std::int64_t clanId) {
    StoreQuery q(store_.Local(), kMembersInOrder);
    q.Bind(clanId);
    std::vector<Member> members;
    while (q.Step() == SQLITE_ROW) members.push_back({q.Text(0), q.Int(1)});
    return members;
}

// Adds to whatever out already holds and puts record between members, not after the last. With
// field "," and record ";", ann in role 2 and bob in role 0 become "ann,2;bob,0". A clan without
// members leaves out as it was.
void ClanStore::AppendMemberRecords(std::int64_t clanId, std::string_view field, std::string_view record, std::string& out) {
    StoreQuery q(store_.Local(), kMembersInOrder);
    q.Bind(clanId);
    for (bool first = true; q.Step() == SQLITE_ROW; first = false) {
        if (!first) out += record;
        q.AppendText(0, out);
        out += field;
        out += std::to_string(q.Int(1));
    }
}

int ClanStore::RoleCount(std::int64_t clanId, int role) {
    StoreQuery q(store_.Local(), "SELECT COUNT(*) FROM clan_members WHERE clan_id = ? AND role = ?");
    return q.Bind(clanId).Bind(role).Step() == SQLITE_ROW ? q.Int(0) : 0;
}

// Looks up the player's clan first, then lists its members in joining order without the player.
// Someone in no clan gets an empty list.
std::vector<std::string> ClanStore::ClanMatesOf(const std::string& nick) {
    std::vector<std::string> mates;
    if (std::optional<Membership> own = MembershipOf(nick))
        for (const Member& member : Members(own->clan.id))
            if (member.nick != nick) mates.push_back(member.nick);
    return mates;
}

// Gives nullopt when either the name or the tag is taken. ready is not set here and takes its
// column default of 1.
std::optional<std::int64_t> ClanStore::AddClan(const std::string& name, const std::string& tag) {
    BackendStore::Connection* connection = store_.Local();
    if (!StoreQuery(connection, "INSERT OR IGNORE INTO clans (name, tag) VALUES (?, ?)").Bind(name).Bind(tag).ChangedOne())
        return std::nullopt;
    // Must come after the ChangedOne check and use the same connection: SQLite keeps this id per
    // connection, and an ignored insert leaves the previous one in place.
    return sqlite3_last_insert_rowid(connection->handle);
}

// Returns false if the nick is already in any clan, this one included, so changing clans takes a
// RemoveMember first. The schema does not tie clan_id to clans, so the caller must pass an
// existing id.
bool ClanStore::AddMember(std::int64_t clanId, const std::string& nick, int role) {
    return StoreQuery(store_.Local(), "INSERT OR IGNORE INTO clan_members (clan_id, nick, role) VALUES (?, ?, ?)")
        .Bind(clanId)
        .Bind(nick)
        .Bind(role)
        .ChangedOne();
}

bool ClanStore::RemoveMember(const std::string& nick) {
    return StoreQuery(store_.Local(), "DELETE FROM clan_members WHERE nick = ?").Bind(nick).ChangedOne();
}

bool ClanStore::SetRole(const std::string& nick, int role) {
    return StoreQuery(store_.Local(), "UPDATE clan_members SET role = ? WHERE nick = ?").Bind(role).Bind(nick).ChangedOne();
}

// Wars and reports stay, since they name clans by tag.
bool ClanStore::DeleteClan(std::int64_t clanId) {
    BackendStore::Connection* connection = store_.Local();
    // The clan row goes last, so a failure in an earlier step leaves the clan findable and the
    // call can be repeated. SQLite may reuse the highest id once it is deleted, and leftover
    // members or lines would then belong to a new clan. The first two deletes accept zero rows, as
    // a clan may have no chat.
    return StoreQuery(connection, "DELETE FROM clan_members WHERE clan_id = ?").Bind(clanId).Step() == SQLITE_DONE &&
           StoreQuery(connection, "DELETE FROM clan_lines WHERE clan_id = ?").Bind(clanId).Step() == SQLITE_DONE &&
           StoreQuery(connection, "DELETE FROM clans WHERE id = ?").Bind(clanId).ChangedOne();
}

bool ClanStore::SetReady(const std::string& tag, bool ready) {
    return StoreQuery(store_.Local(), "UPDATE clans SET ready = ? WHERE tag = ?").Bind(ready ? 1 : 0).Bind(tag).ChangedOne();
}

bool ClanStore::AddLine(std::int64_t clanId, bool warChat, const std::string& nick, const std::string& text) {
    BackendStore::Connection* connection = store_.Local();
    const int war = warChat ? 1 : 0;
    StoreQuery add(connection, "INSERT INTO clan_lines (clan_id, war, nick, text) VALUES (?, ?, ?, ?)");
    if (add.Bind(clanId).Bind(war).Bind(nick).Bind(text).Step() != SQLITE_DONE) return false;
    // Clan chat and war chat are trimmed separately, each to its newest kLinesKept lines. Ids are
    // shared by all clans and so have gaps, which is why the cut ranks rows instead of subtracting
    // from the newest id. With a limit of 3, ids 4, 7, 9 and 12 lose only 4. Numbered parameters
    // let one bound value serve both places.
    StoreQuery trim(connection,
                    "DELETE FROM clan_lines WHERE clan_id = ?1 AND war = ?2 AND id NOT IN"
                    " (SELECT id FROM clan_lines WHERE clan_id = ?1 AND war = ?2 ORDER BY id DESC LIMIT ?3)");
    return trim.Bind(clanId).Bind(war).Bind(kLinesKept).Step() == SQLITE_DONE;
}

// Returns lines newest first, with afterId itself excluded. When more than most lines are waiting,
// the older ones are left out: for ids 5, 8 and 9, afterId 5 and most 1 give only 9. SQLite reads
// a negative limit as no limit.
std::vector<ClanStore::Line> ClanStore::Lines(std::int64_t clanId, bool warChat, std::int64_t afterId, int most) {
    StoreQuery q(store_.Local(),
                 "SELECT id, nick, text FROM clan_lines WHERE clan_id = ? AND war = ? AND id > ? ORDER BY id DESC LIMIT ?");
    q.Bind(clanId).Bind(warChat ? 1 : 0).Bind(afterId).Bind(most);
    std::vector<Line> lines;
    while (q.Step() == SQLITE_ROW) lines.push_back({q.Int64(0), q.Text(1), q.Text(2)});
    return lines;
}

// Formats in UTC, whatever the server's time zone; 0 gives "1970-01-01 00:00:00". gmtime_r fills
// the local tm, not a buffer shared between threads.
std::string ClanStore::StampText(std::int64_t seconds) {
    const std::time_t at = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&at, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// Joins seven fields with six separators and leaves out the war's id. An empty result still keeps
// its separator, so the field count stays constant.
std::string ClanStore::WarRecord(const War& war) {
    const std::string f = "*#%#*";
    return war.challenger + f + war.invited + f + StampText(war.startSeconds) + f + war.room + f + war.era + f +
           std::to_string(war.map) + f + war.result;
}

// A war that comes with a room keeps its own room and map, and a room already in use gives
// nullopt. With an empty room, both are derived from the new id and war.map is overwritten. The id
// at the end of the name keeps repeated wars between the same two clans apart.
std::optional<std::int64_t> ClanStore::AddWar(const War& war) {
    BackendStore::Connection* connection = store_.Local();
    // A room name nobody can post stands in until the id is known.
    const std::string room = war.room.empty() ? "\x01" : war.room;
    StoreQuery add(connection,
                   "INSERT OR IGNORE INTO wars (challenger, invited, start, room, era, map, result) VALUES (?, ?, ?, ?, ?, ?, ?)");
    if (!add.Bind(war.challenger).Bind(war.invited).Bind(war.startSeconds).Bind(room).Bind(war.era).Bind(war.map)
             .Bind(war.result)
             .ChangedOne())
        return std::nullopt;
    const std::int64_t id = sqlite3_last_insert_rowid(connection->handle);
    if (war.room.empty()) {
        // The maps go round in turn, over the nine the war tab pictures.
        const std::string made = "war_" + war.challenger + "_" + war.invited + "_" + std::to_string(id);
        // Ids start at 1, so shifting down before the modulo and up after it keeps the map within
        // 1 to 9: id 9 gives 9, id 10 gives 1 again.
        const int map = static_cast<int>((id - 1) % 9) + 1;
        if (!StoreQuery(connection, "UPDATE wars SET room = ?, map = ? WHERE id = ?").Bind(made).Bind(map).Bind(id).ChangedOne())
            return std::nullopt;
    }
    return id;
}

std::optional<ClanStore::War> ClanStore::WarInRoom(const std::string& room) {
    StoreQuery q(store_.Local(), "SELECT id, challenger, invited, start, room, era, map, result FROM wars WHERE room = ?");
    if (q.Bind(room).Step() != SQLITE_ROW) return std::nullopt;
    return WarRow(q);
}

// An empty tag selects all wars; otherwise the clan may be on either side. Wars with the same
// start are ordered by id, which keeps the listing stable.
std::vector<ClanStore::War> ClanStore::Wars(const std::string& tag) {
    StoreQuery q(store_.Local(),
                 "SELECT id, challenger, invited, start, room, era, map, result FROM wars"
                 " WHERE ?1 = '' OR challenger = ?1 OR invited = ?1 ORDER BY start, id");
    q.Bind(tag);
    std::vector<War> wars;
    while (q.Step() == SQLITE_ROW) wars.push_back(WarRow(q));
    return wars;
}

bool ClanStore::SetWarResult(std::int64_t warId, const std::string& result) {
    return StoreQuery(store_.Local(), "UPDATE wars SET result = ? WHERE id = ?").Bind(result).Bind(warId).ChangedOne();
}

bool ClanStore::Admitted(std::int64_t warId, const std::string& nick) {
    StoreQuery q(store_.Local(), "SELECT 1 FROM war_entries WHERE war_id = ? AND nick = ?");
    return q.Bind(warId).Bind(nick).Step() == SQLITE_ROW;
}

int ClanStore::AdmittedCount(std::int64_t warId, const std::string& tag) {
    StoreQuery q(store_.Local(), "SELECT COUNT(*) FROM war_entries WHERE war_id = ? AND tag = ?");
    return q.Bind(warId).Bind(tag).Step() == SQLITE_ROW ? q.Int(0) : 0;
}

// Testing for SQLITE_DONE instead of a changed row makes a repeated admission succeed too. The
// first entry stays, so a second call with another tag does not move the player to the other side.
// No cap is applied here; AdmittedCount gives the number per side.
bool ClanStore::Admit(std::int64_t warId, const std::string& nick, const std::string& tag) {
    return StoreQuery(store_.Local(), "INSERT OR IGNORE INTO war_entries (war_id, nick, tag) VALUES (?, ?, ?)")
               .Bind(warId)
               .Bind(nick)
               .Bind(tag)
               .Step() == SQLITE_DONE;
}

// A second report from the same nick for the same war replaces the first. SQLite deletes the old
// row and inserts a new one with a fresh id, so the report moves to the end of WarReports. The
// room is not stored, as warId already determines it.
bool ClanStore::AddWarReport(std::int64_t warId, const WarReport& report) {
    StoreQuery add(store_.Local(),
                   "INSERT OR REPLACE INTO war_reports (war_id, nick, tag, result, kills, damage, team_id)"
                   " VALUES (?, ?, ?, ?, ?, ?, ?)");
    return add.Bind(warId).Bind(report.nick).Bind(report.tag).Bind(report.result).Bind(report.kills).Bind(report.damage)
               .Bind(report.teamId)
               .Step() == SQLITE_DONE;
}

// The room comes from the wars table through the join, so a report without a matching war row is
// not listed.
std::vector<ClanStore::WarReport> ClanStore::WarReports() {
    StoreQuery q(store_.Local(),
                 "SELECT r.nick, r.tag, w.room, r.result, r.kills, r.damage, r.team_id FROM war_reports r"
                 " JOIN wars w ON w.id = r.war_id ORDER BY r.id");
    std::vector<WarReport> reports;
    while (q.Step() == SQLITE_ROW) reports.push_back({q.Text(0), q.Text(1), q.Text(2), q.Text(3), q.Int(4), q.Int(5), q.Int(6)});
    return reports;
}

// Kills and damage are maximised independently and may come from different reports. If one war has
// reports of 10 kills, 500 damage and 12 kills, 450 damage, it counts as 12 and 500; a second war
// with 5 and 300 brings the totals to 17 and 800. COALESCE turns the NULL sum of a clan without
// reports into 0.
std::pair<std::int64_t, std::int64_t> ClanStore::KillsAndDamage(const std::string& tag) {
    // Every member reports his whole side's numbers, so a war counts its side's best report once.
    StoreQuery q(store_.Local(),
                 "SELECT COALESCE(SUM(k), 0), COALESCE(SUM(d), 0) FROM"
                 " (SELECT MAX(kills) AS k, MAX(damage) AS d FROM war_reports WHERE tag = ? GROUP BY war_id)");
    if (q.Bind(tag).Step() != SQLITE_ROW) return {0, 0};
    return {q.Int64(0), q.Int64(1)};
}

bool ClanStore::SetLadderPoints(const std::string& nick, int points) {
    return StoreQuery(store_.Local(), "INSERT OR REPLACE INTO ladder (nick, points) VALUES (?, ?)").Bind(nick).Bind(points).Step() ==
           SQLITE_DONE;
}

// Counts strictly higher scores, so equal players share a place. With points 50, 40, 40 and 10,
// the result is 1 for 40 and 3 for 10. The score passed in need not be on the ladder.
int ClanStore::PlayersAbove(int points) {
    StoreQuery q(store_.Local(), "SELECT COUNT(*) FROM ladder WHERE points > ?");
    return q.Bind(points).Step() == SQLITE_ROW ? q.Int(0) : 0;
}

} // namespace zv::backendserver
