/*
 * Keeps account data in four SQLite tables, each method running its own statements on the store's
 * connection. Records are replaced by nick and kind, coin changes and purchases are only appended,
 * and a social link stays with the nick that first took it. No method opens a transaction: a
 * caller that asks HasRoomFor before SetRecord, or SocialLinkOwner before LinkSocial, must hold
 * one around both.
 */
#include "backendserver/AccountRecordStore.h"
#include "backendserver/StoreConnection.h"

namespace zv::backendserver {

namespace {
// The primary keys carry rules the statements lean on: (nick, kind) lets a new record replace the
// old one, and social_id admits one nick per sign-in, though a nick may hold several.
const char* kSchema =
    "CREATE TABLE IF NOT EXISTS account_records (nick TEXT NOT NULL, kind TEXT NOT NULL, value TEXT NOT NULL,"
    " PRIMARY KEY (nick, kind));"
    "CREATE TABLE IF NOT EXISTS coin_changes (id INTEGER PRIMARY KEY, nick TEXT NOT NULL, reason TEXT NOT NULL,"
    " amount INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS purchases (id INTEGER PRIMARY KEY, nick TEXT NOT NULL, kind TEXT NOT NULL,"
    " item TEXT NOT NULL, price INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS social_links (social_id TEXT PRIMARY KEY, nick TEXT NOT NULL);";
} // namespace

AccountRecordStore::AccountRecordStore(BackendStore& store) : store_(store) {
    if (BackendStore::Connection* connection = store_.Local()) connection->Exec(kSchema);
}

// A kind already held passes even at the limit, since SetRecord then adds no row: with 256 records
// a known kind is replaced and a new one refused. A count that cannot be read also gives false.
bool AccountRecordStore::HasRoomFor(const std::string& nick, const std::string& kind) {
    if (Record(nick, kind)) return true;
    StoreQuery count(store_.Local(), "SELECT COUNT(*) FROM account_records WHERE nick = ?");
    return count.Bind(nick).Step() == SQLITE_ROW && count.Int(0) < kMaxRecordsPerAccount;
}

bool AccountRecordStore::SetRecord(const std::string& nick, const std::string& kind, const std::string& value) {
    return StoreQuery(store_.Local(), "INSERT OR REPLACE INTO account_records (nick, kind, value) VALUES (?, ?, ?)")
        .Bind(nick)
        .Bind(kind)
        .Bind(value)
        .ChangedOne();
}

// Nothing comes back for a missing record and for a failed query alike.
std::optional<std::string> AccountRecordStore::Record(const std::string& nick, const std::string& kind) {
    StoreQuery q(store_.Local(), "SELECT value FROM account_records WHERE nick = ? AND kind = ?");
    if (q.Bind(nick).Bind(kind).Step() != SQLITE_ROW) return std::nullopt;
    return q.Text(0);
}

bool AccountRecordStore::AddCoinChange(const std::string& nick, const std::string& reason, int amount) {
    return StoreQuery(store_.Local(), "INSERT INTO coin_changes (nick, reason, amount) VALUES (?, ?, ?)")
        .Bind(nick)
        .Bind(reason)
        .Bind(amount)
        .ChangedOne();
}

int AccountRecordStore::CoinChangeCount(const std::string& nick) {
    StoreQuery q(store_.Local(), "SELECT COUNT(*) FROM coin_changes WHERE nick = ?");
    return q.Bind(nick).Step() == SQLITE_ROW ? q.Int(0) : 0;
}

bool AccountRecordStore::AddPurchase(const std::string& nick, const std::string& kind, const std::string& item, int price) {
    return StoreQuery(store_.Local(), "INSERT INTO purchases (nick, kind, item, price) VALUES (?, ?, ?, ?)")
        .Bind(nick)
        .Bind(kind)
        .Bind(item)
        .Bind(price)
        .ChangedOne();
}

int AccountRecordStore::PurchaseCount(const std::string& nick, const std::string& kind) {
    StoreQuery q(store_.Local(), "SELECT COUNT(*) FROM purchases WHERE nick = ? AND kind = ?");
    return q.Bind(nick).Bind(kind).Step() == SQLITE_ROW ? q.Int(0) : 0;
}

std::optional<std::string> AccountRecordStore::SocialLinkOwner(const std::string& socialId) {
    StoreQuery q(store_.Local(), "SELECT nick FROM social_links WHERE social_id = ?");
    if (q.Bind(socialId).Step() != SQLITE_ROW) return std::nullopt;
    return q.Text(0);
}

// An existing link is ignored and still ends in SQLITE_DONE, so true does not tell who owns the
// sign-in; SocialLinkOwner does.
bool AccountRecordStore::LinkSocial(const std::string& socialId, const std::string& nick) {
    return StoreQuery(store_.Local(), "INSERT OR IGNORE INTO social_links (social_id, nick) VALUES (?, ?)")
        .Bind(socialId)
        .Bind(nick)
        .Step() == SQLITE_DONE;
}

} // namespace zv::backendserver
