/*
 * Keeps the server's records in SQL, with the same statements for SQLite and PostgreSQL.
 * openStorage() picks the driver from the address and builds the pool, and the constructor
 * migrates the schema before any other method can run. Methods with one statement borrow a
 * connection just for it; those with several hold one lease and add a transaction where the writes
 * must stand or fall together. Columns are read by position, so a SELECT list and the indexes used
 * on its rows must change together.
 */
#include "server/storage/SqlStorage.h"

#include <charconv>

#include "server/storage/PostgresConnection.h"
#include "server/storage/Schema.h"
#include "server/storage/SqliteConnection.h"
#include "server/text/Hex.h"

namespace server {

namespace {

// NULL and empty text become the same here. Where the difference matters, the column is passed on
// as it is, like r[5] in latestStats().
std::string text(const std::optional<std::string>& column) {
    return column.value_or("");
}

// NULL counts as 0, while text that does not start with a number makes stoll throw.
std::int64_t number(const std::optional<std::string>& column) {
    return column ? std::stoll(*column) : 0;
}

// Binds an absent value as NULL, which keeps it distinct from an empty text.
SqlValue optionalText(const std::optional<std::string>& value) {
    if (value) return *value;
    return nullptr;
}

// The cap keeps a huge limit from turning negative in the cast: SQLite takes a negative LIMIT as
// no limit and PostgreSQL refuses it. A limit of 50 stays 50, and the largest size_t becomes
// 1,000,000,000.
SqlValue limitValue(std::size_t limit) {
    constexpr std::size_t kMax = 1'000'000'000;
    return static_cast<std::int64_t>(limit < kMax ? limit : kMax);
}

// Adds `amount` to one balance unless it would leave [0, cap]; false when refused.
bool addToBalance(SqlConnection& c, const std::string& device, const std::string& currency,
                  std::int64_t amount, std::int64_t cap) {
    // Makes sure there is a row for the UPDATE to match; an existing balance is left alone. After
    // a refusal the new zero row stays if the caller commits.
    c.query(
        "INSERT INTO coins_balances (device, currency, amount) VALUES ($1, $2, 0) "
        "ON CONFLICT (device, currency) DO NOTHING",
        {device, currency});
    // The bounds sit in the UPDATE itself, so two transfers at once cannot both pass against the
    // same old balance. With a cap of 100 and a balance of 30, -50 would give -20 and 80 would
    // give 110: neither matches a row, so nothing is returned. 70 gives exactly 100 and passes.
    return !c.query(
                 "UPDATE coins_balances SET amount = amount + $3 WHERE device = $1 AND "
                 "currency = $2 AND amount + $3 >= 0 AND amount + $3 <= $4 RETURNING amount",
                 {device, currency, amount, cap})
                .empty();
}

}  // namespace

SqlStorage::SqlStorage(std::unique_ptr<ConnectionPool> pool) : pool_(std::move(pool)) {
    // The lease is a local, so even when the migration throws, the connection goes back before
    // pool_ is destroyed.
    auto connection = pool_->acquire();
    migrateSchema(*connection);
}

void SqlStorage::addStat(const StatRecord& s) {
    // The unnamed lease lives to the end of this statement, so the connection goes back as soon as
    // the query is done. The other single statements work the same way.
    pool_->acquire()->query(
        "INSERT INTO stat_rows (at, game_id, device, context, stat, data) "
        "VALUES ($1, $2, $3, $4, $5, $6)",
        {s.at, s.gameId, s.device, s.context, s.stat, optionalText(s.data)});
}

// A second subscription of the same email for the same game is dropped silently and the first
// record stays.
void SqlStorage::addSubscription(const SubscriptionRecord& s) {
    pool_->acquire()->query(
        "INSERT INTO subscriptions (at, game_id, device, context, email, name) "
        "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (game_id, email) DO NOTHING",
        {s.at, s.gameId, s.device, s.context, s.email, optionalText(s.name)});
}

// RETURNING yields a row only when one was inserted, so the result is true for the first report of
// a package on a device and false for a repeat.
bool SqlStorage::addInstall(const InstallRecord& i) {
    const auto rows = pool_->acquire()->query(
        "INSERT INTO installs (at, package_name, device_id, referral_tag, referral_data, "
        "context, referrer) VALUES ($1, $2, $3, $4, $5, $6, $7) "
        "ON CONFLICT (package_name, device_id) DO NOTHING RETURNING id",
        {i.at, i.packageName, i.deviceId, i.referralTag, i.referralData, i.context, i.referrer});
    return !rows.empty();
}

// The '{}' is for new devices only. The update list leaves out data and updated_at, so a known
// device keeps its saved data and the time of its last save.
void SqlStorage::touchDevice(const StoreDevice& d, std::int64_t at) {
    pool_->acquire()->query(
        "INSERT INTO store_devices (device, package_name, context, data, seen_at) "
        "VALUES ($1, $2, $3, '{}', $4) ON CONFLICT (device) DO UPDATE SET "
        "package_name = excluded.package_name, context = excluded.context, "
        "seen_at = excluded.seen_at",
        {d.device, d.packageName, d.context, at});
}

// Replaces the whole saved JSON and merges nothing. $5 is bound once and fills both times, which
// tells a save from a mere visit in touchDevice().
void SqlStorage::saveDeviceData(const StoreDevice& d, const std::string& json, std::int64_t at) {
    pool_->acquire()->query(
        "INSERT INTO store_devices (device, package_name, context, data, seen_at, updated_at) "
        "VALUES ($1, $2, $3, $4, $5, $5) ON CONFLICT (device) DO UPDATE SET "
        "package_name = excluded.package_name, context = excluded.context, "
        "data = excluded.data, seen_at = excluded.seen_at, updated_at = excluded.updated_at",
        {d.device, d.packageName, d.context, json, at});
}

void SqlStorage::addStoreEvent(const StoreEventRecord& e) {
    pool_->acquire()->query(
        "INSERT INTO store_events (at, device, package_name, context, event, data) "
        "VALUES ($1, $2, $3, $4, $5, $6)",
        {e.at, e.device.device, e.device.packageName, e.device.context, e.event, e.data});
}

// Reading and deleting are one statement, so two calls at once cannot both receive a key. Each key
// is handed out once, and the caller holds the only copy.
std::map<std::string, std::string> SqlStorage::takePendingKeys(const std::string& device) {
    std::map<std::string, std::string> keys;
    for (auto& row : pool_->acquire()->query(
             "DELETE FROM store_pending_keys WHERE device = $1 RETURNING name, value", {device}))
        keys[text(row[0])] = text(row[1]);
    return keys;
}

// A name the package does not set keeps its shared value, because one map is filled from both
// scopes.
StoreSettings SqlStorage::storeSettings(const std::string& packageName) {
    auto connection = pool_->acquire();
    StoreSettings settings;
    // The shared scope '' sorts first, so a package's own value is written over it.
    for (auto& row :
         connection->query("SELECT name, value FROM server_settings WHERE scope = '' OR scope = $1 "
                           "ORDER BY scope",
                           {packageName}))
        settings.serverSettings[text(row[0])] = text(row[1]);
    for (auto& row : connection->query("SELECT name FROM package_names ORDER BY position"))
        settings.packageNames.push_back(text(row[0]));
    return settings;
}

// The JSON is stored as given, without being parsed here; an earlier value of the same scope and
// name is replaced.
void SqlStorage::setServerSetting(const std::string& scope, const std::string& name,
                                  const std::string& json) {
    pool_->acquire()->query(
        "INSERT INTO server_settings (scope, name, value) VALUES ($1, $2, $3) "
        "ON CONFLICT (scope, name) DO UPDATE SET value = excluded.value",
        {scope, name, json});
}

// The deleted row comes back through RETURNING, so false means there was nothing to remove.
bool SqlStorage::removeServerSetting(const std::string& scope, const std::string& name) {
    return !pool_->acquire()
                ->query("DELETE FROM server_settings WHERE scope = $1 AND name = $2 RETURNING name",
                        {scope, name})
                .empty();
}

// Replaces the whole list, and an empty one just clears it. If an insert throws, the transaction's
// destructor rolls back and the old list remains.
void SqlStorage::setPackageNames(const std::vector<std::string>& names) {
    auto connection = pool_->acquire();
    SqlTransaction transaction(*connection);
    connection->query("DELETE FROM package_names");
    // Positions restart at 0 and keep the caller's order, which storeSettings() reads back.
    std::int64_t position = 0;
    for (const auto& name : names)
        connection->query("INSERT INTO package_names (position, name) VALUES ($1, $2)",
                          {position++, name});
    transaction.commit();
}

// There is one waiting value for each device and name: a second call replaces a value that
// takePendingKeys() has not yet collected.
void SqlStorage::setPendingKey(const std::string& device, const std::string& name,
                               const std::string& json) {
    pool_->acquire()->query(
        "INSERT INTO store_pending_keys (device, name, value) VALUES ($1, $2, $3) "
        "ON CONFLICT (device, name) DO UPDATE SET value = excluded.value",
        {device, name, json});
}

std::optional<StoredDevice> SqlStorage::deviceData(const std::string& device) {
    const auto rows = pool_->acquire()->query(
        "SELECT device, package_name, context, data, seen_at, updated_at FROM store_devices "
        "WHERE device = $1",
        {device});
    if (rows.empty()) return std::nullopt;
    const auto& r = rows[0];
    StoredDevice d{{text(r[0]), text(r[1]), text(r[2])}, text(r[3]), number(r[4]), std::nullopt};
    // Tested apart because number() would turn NULL into 0, which reads as a save in 1970.
    if (r[5]) d.updatedAt = number(r[5]);
    return d;
}

StorageTotals SqlStorage::totals() {
    auto connection = pool_->acquire();
    // A placeholder cannot stand for a table name, so the name is joined into the SQL. Pass only
    // literals from this code, never a value from outside. COUNT(*) gives one row even for an
    // empty table, so [0][0] exists.
    const auto count = [&](const std::string& table) {
        return number(connection->query("SELECT COUNT(*) FROM " + table)[0][0]);
    };
    StorageTotals t;
    t.statRows = count("stat_rows");
    t.subscriptions = count("subscriptions");
    t.installs = count("installs");
    t.devices = count("store_devices");
    t.storeEvents = count("store_events");
    // This is a separate statement outside a transaction, so the sum over the codes can differ
    // from statRows when rows arrive in between.
    for (auto& row :
         connection->query("SELECT stat, COUNT(*) FROM stat_rows GROUP BY stat ORDER BY stat"))
        t.statsByCode.emplace_back(number(row[0]), number(row[1]));
    return t;
}

// Lowest id first, unlike the latest...() methods below, which start from the highest.
std::vector<AdvertRecord> SqlStorage::adverts(const std::string& platform, std::size_t limit) {
    std::vector<AdvertRecord> out;
    for (auto& r : pool_->acquire()->query(
             "SELECT platform, advert_id, image_url, link, at FROM adverts WHERE platform = $1 "
             "ORDER BY id LIMIT $2",
             {platform, limitValue(limit)}))
        out.push_back({text(r[0]), text(r[1]), text(r[2]), text(r[3]), number(r[4])});
    return out;
}

void SqlStorage::addAdvert(const AdvertRecord& a) {
    pool_->acquire()->query(
        "INSERT INTO adverts (at, platform, advert_id, image_url, link) "
        "VALUES ($1, $2, $3, $4, $5)",
        {a.at, a.platform, a.advertId, a.imageUrl, a.link});
}

std::vector<StatRecord> SqlStorage::latestStats(std::size_t limit) {
    std::vector<StatRecord> out;
    // The rows own their texts, so the loop does not depend on how long the lease lives.
    for (auto& r :
         pool_->acquire()->query("SELECT at, game_id, device, context, stat, data FROM stat_rows "
                                 "ORDER BY id DESC LIMIT $1",
                                 {limitValue(limit)}))
        out.push_back({text(r[1]), text(r[2]), text(r[3]), number(r[4]), r[5], number(r[0])});
    return out;
}

std::vector<SubscriptionRecord> SqlStorage::latestSubscriptions(std::size_t limit) {
    std::vector<SubscriptionRecord> out;
    for (auto& r : pool_->acquire()->query(
             "SELECT at, game_id, device, context, email, name FROM subscriptions "
             "ORDER BY id DESC LIMIT $1",
             {limitValue(limit)}))
        out.push_back({text(r[1]), text(r[2]), text(r[3]), text(r[4]), r[5], number(r[0])});
    return out;
}

std::vector<InstallRecord> SqlStorage::latestInstalls(std::size_t limit) {
    std::vector<InstallRecord> out;
    for (auto& r : pool_->acquire()->query(
             "SELECT at, package_name, device_id, referral_tag, referral_data, context, "
             "referrer FROM installs ORDER BY id DESC LIMIT $1",
             {limitValue(limit)}))
        out.push_back(
            {text(r[1]), text(r[2]), text(r[3]), text(r[4]), text(r[5]), text(r[6]), number(r[0])});
    return out;
}

std::vector<StoreEventRecord> SqlStorage::latestStoreEvents(std::size_t limit) {
    std::vector<StoreEventRecord> out;
    for (auto& r : pool_->acquire()->query(
             "SELECT at, device, package_name, context, event, data FROM store_events "
             "ORDER BY id DESC LIMIT $1",
             {limitValue(limit)}))
        out.push_back({{text(r[1]), text(r[2]), text(r[3])}, text(r[4]), text(r[5]), number(r[0])});
    return out;
}

// A new device gets newUsername, while a known one keeps its name and only its digest and login
// time change. If the device is stored as "u1" and logs in with "u2" proposed, the result is "u1",
// so use the returned name and not the proposed one. The new digest replaces the old, which then
// no longer matches in coinsAuthMatches().
CoinsAccount SqlStorage::coinsLogin(const std::string& device, const std::string& authDigest,
                                    const std::string& newUsername, std::int64_t at) {
    const auto rows = pool_->acquire()->query(
        "INSERT INTO coins_accounts (device, username, auth_digest, created_at, login_at) "
        "VALUES ($1, $2, $3, $4, $4) ON CONFLICT (device) DO UPDATE SET "
        "auth_digest = excluded.auth_digest, login_at = excluded.login_at RETURNING username",
        {device, newUsername, authDigest, at});
    return {device, text(rows.at(0)[0])};
}

bool SqlStorage::coinsAuthMatches(const std::string& device, const std::string& authDigest) {
    const auto rows = pool_->acquire()->query(
        "SELECT auth_digest FROM coins_accounts WHERE device = $1", {device});
    return !rows.empty() && text(rows[0][0]) == authDigest;
}

// A currency the device has never had a balance row for is left out, not listed as 0.
std::vector<std::pair<std::string, std::int64_t>> SqlStorage::coinsBalance(
    const std::string& device) {
    std::vector<std::pair<std::string, std::int64_t>> out;
    for (auto& r : pool_->acquire()->query(
             "SELECT currency, amount FROM coins_balances WHERE device = $1 ORDER BY currency",
             {device}))
        out.emplace_back(text(r[0]), number(r[1]));
    return out;
}

TransferOutcome SqlStorage::coinsTransfer(const CoinsTransfer& t, std::int64_t cap) {
    auto connection = pool_->acquire();
    // Declared after the lease and so destroyed before it: a rollback still has its connection.
    // The early returns below rely on this to undo what they leave uncommitted, including a zero
    // row from addToBalance().
    SqlTransaction transaction(*connection);
    // Checked first, so that an unknown currency gets its own outcome and not one about the
    // balance.
    if (connection->query("SELECT currency FROM coins_currencies WHERE currency = $1", {t.currency})
            .empty())
        return TransferOutcome::UnknownCurrency;
    // The sign alone picks the outcome. With a cap of 100, taking 30 from 20 is Insufficient and
    // adding 20 to 90 is OverCap.
    if (!addToBalance(*connection, t.device, t.currency, t.amount, cap))
        return t.amount < 0 ? TransferOutcome::Insufficient : TransferOutcome::OverCap;
    // Written in the same transaction as the balance, so there is no change of balance without its
    // record and no record without the change.
    connection->query(
        "INSERT INTO coins_transfers (at, device, currency, amount, reason, trigger_name, "
        "game_id) VALUES ($1, $2, $3, $4, $5, $6, $7)",
        {t.at, t.device, t.currency, t.amount, t.reason, t.trigger, t.gameId});
    transaction.commit();
    return TransferOutcome::Done;
}

std::vector<std::string> SqlStorage::coinsInstalledApps(const std::string& device) {
    std::vector<std::string> out;
    for (auto& r : pool_->acquire()->query(
             "SELECT app_id FROM coins_installs WHERE device = $1 ORDER BY id", {device}))
        out.push_back(text(r[0]));
    return out;
}

bool SqlStorage::coinsGrantInstall(const std::string& device, const std::string& appId,
                                   const std::string& gameId, std::int64_t cap, std::int64_t at) {
    auto connection = pool_->acquire();
    SqlTransaction transaction(*connection);
    // This insert is the guard against a second grant: a known device and app pair returns no row,
    // and the method ends before any coins move. gameId is not part of the pair, so the same app
    // reported from another game earns nothing more.
    if (connection
            ->query("INSERT INTO coins_installs (at, device, app_id, game_id) VALUES ($1, $2, $3, "
                    "$4) ON CONFLICT (device, app_id) DO NOTHING RETURNING id",
                    {at, device, appId, gameId})
            .empty())
        return false;
    // The rows are fully read before the loop starts, so the statements inside can use the same
    // connection. The fixed order makes two grants for one device reach its balances in the same
    // sequence.
    for (auto& r : connection->query(
             "SELECT currency, install_grant FROM coins_currencies WHERE install_grant > 0 "
             "ORDER BY currency")) {
        const std::string currency = text(r[0]);
        // The query lets only grants above 0 through, so a refusal below means the cap. With a cap
        // of 100, a balance of 95 and a grant of 10, the balance stays 95, no transfer is recorded
        // and the next currency is tried.
        const std::int64_t amount = number(r[1]);
        // A balance at its cap keeps it; the install still counts as granted.
        if (!addToBalance(*connection, device, currency, amount, cap)) continue;
        connection->query(
            "INSERT INTO coins_transfers (at, device, currency, amount, reason, trigger_name, "
            "game_id) VALUES ($1, $2, $3, $4, 'app install', $5, $6)",
            {at, device, currency, amount, appId, gameId});
    }
    transaction.commit();
    return true;
}

std::vector<CurrencySchema> SqlStorage::currencySchemas() {
    std::vector<CurrencySchema> out;
    for (auto& r : pool_->acquire()->query("SELECT currency, prefix, suffix, install_grant FROM "
                                           "coins_currencies ORDER BY currency"))
        out.push_back({text(r[0]), text(r[1]), text(r[2]), number(r[3])});
    return out;
}

// Changes the currency's description only. A new install_grant counts for later installs, and
// balances already held stay as they are.
void SqlStorage::setCurrency(const CurrencySchema& c) {
    pool_->acquire()->query(
        "INSERT INTO coins_currencies (currency, prefix, suffix, install_grant) VALUES ($1, $2, "
        "$3, $4) ON CONFLICT (currency) DO UPDATE SET prefix = excluded.prefix, "
        "suffix = excluded.suffix, install_grant = excluded.install_grant",
        {c.currency, c.prefix, c.suffix, c.installGrant});
}

// Leaves out the content, so listing a game's files does not load their bytes.
std::vector<DailyFileEntry> SqlStorage::dailyFiles(const std::string& game) {
    std::vector<DailyFileEntry> out;
    for (auto& r : pool_->acquire()->query(
             "SELECT name, md5, size FROM daily_files WHERE game = $1 ORDER BY id", {game}))
        out.push_back({text(r[0]), text(r[1]), number(r[2])});
    return out;
}

// File bytes are held as hexadecimal in a TEXT column: PostgreSQL's texts hold no NUL byte.
std::optional<std::string> SqlStorage::dailyFileBytes(const std::string& game,
                                                      const std::string& name) {
    const auto rows = pool_->acquire()->query(
        "SELECT content_hex FROM daily_files WHERE game = $1 AND name = $2", {game, name});
    if (rows.empty()) return std::nullopt;
    return fromHex(text(rows[0][0]));
}

// The md5 and size are stored as the caller gives them and not computed here, so they must belong
// to these bytes. Replacing a file keeps its row and id, and with them its place in dailyFiles().
void SqlStorage::putDailyFile(const std::string& game, const DailyFileEntry& e,
                              const std::string& bytes) {
    pool_->acquire()->query(
        "INSERT INTO daily_files (game, name, md5, size, content_hex) VALUES ($1, $2, $3, $4, $5) "
        "ON CONFLICT (game, name) DO UPDATE SET md5 = excluded.md5, size = excluded.size, "
        "content_hex = excluded.content_hex",
        {game, e.name, e.md5, e.size, toHex(bytes)});
}

std::unique_ptr<Storage> openStorage(const std::string& address, std::size_t connections) {
    ConnectionPool::Factory factory;
    // rfind with position 0 tests only the start of the text. The prefix is 7 characters long, so
    // "sqlite:data/qv.db" leaves "data/qv.db".
    if (address.rfind("sqlite:", 0) == 0) {
        const std::string path = address.substr(7);
        if (path.empty()) throw StorageError("sqlite: no database file given (sqlite:PATH)");
        factory = [path] { return std::make_unique<SqliteConnection>(path); };
        // SQLite has one writer at a time: writers on more connections only meet in its busy
        // handler, which sleeps; one connection makes them queue on the pool instead.
        connections = 1;
    } else if (address.rfind("postgresql://", 0) == 0 || address.rfind("postgres://", 0) == 0) {
        // The address goes on whole, since libpq parses this form itself.
        factory = [address] { return std::make_unique<PostgresConnection>(address); };
    } else {
        throw StorageError("unknown database address (use sqlite:PATH or postgresql://...)");
    }
    // The pool opens its first connection here and SqlStorage migrates on it, so a wrong address
    // or a failed migration throws from this call and not at the first request.
    return std::make_unique<SqlStorage>(std::make_unique<ConnectionPool>(factory, connections));
}

void SqlStorage::setNetworkWeights(const std::string& scope, const NetworkWeights& weights) {
    auto connection = pool_->acquire();
    SqlTransaction transaction(*connection);
    // Old weights are deleted first, so a shorter new list leaves no rows of the longer one
    // behind.
    connection->query("DELETE FROM network_weights WHERE scope = $1", {scope});
    // This row records that the scope has a set at all. With it, networkWeights() can tell an
    // empty list of weights from a scope that was never set.
    connection->query(
        "INSERT INTO network_weight_sets (scope, mode) VALUES ($1, $2) "
        "ON CONFLICT (scope) DO UPDATE SET mode = excluded.mode",
        {scope, optionalText(weights.mode)});
    std::int64_t position = 0;
    for (const auto& w : weights.weights) {
        // Kept as the shortest text that reads back as the same number.
        char buffer[32];
        // to_chars ignores the locale and writes no closing NUL, so the text is built from the
        // range up to end: 0.1 is stored as "0.1".
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, w.weight).ptr;
        connection->query(
            "INSERT INTO network_weights (scope, position, network, weight) "
            "VALUES ($1, $2, $3, $4)",
            {scope, position++, w.network, std::string(buffer, end)});
    }
    transaction.commit();
}

std::optional<NetworkWeights> SqlStorage::networkWeights(const std::string& scope) {
    auto connection = pool_->acquire();
    const auto set =
        connection->query("SELECT mode FROM network_weight_sets WHERE scope = $1", {scope});
    // Without a set row the answer is nullopt; a set without weights returns an empty list.
    if (set.empty()) return std::nullopt;
    NetworkWeights weights;
    // Passed on unconverted, so a NULL mode stays absent.
    weights.mode = set[0][0];
    for (auto& row : connection->query(
             "SELECT network, weight FROM network_weights WHERE scope = $1 ORDER BY position",
             {scope})) {
        // from_chars leaves its target alone on failure, so unreadable text counts as 0.
        double weight = 0;
        // Held in a named variable because from_chars gets pointers into it.
        const std::string t = text(row[1]);
        std::from_chars(t.data(), t.data() + t.size(), weight);
        weights.weights.push_back({text(row[0]), weight});
    }
    return weights;
}

}  // namespace server
