#pragma once
// What the server keeps, whatever database holds it. Handlers and admin commands see only this;
// SqlStorage implements it over SQLite or PostgreSQL. Times are Unix seconds.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace server {

struct StatRecord {
    std::string gameId, device, context;
    std::int64_t stat = 0;
    std::optional<std::string> data;
    std::int64_t at = 0;
};

struct SubscriptionRecord {
    std::string gameId, device, context, email;
    std::optional<std::string> name;
    std::int64_t at = 0;
};

// One install of a package on a device, as its first report gave it.
struct InstallRecord {
    std::string packageName, deviceId, referralTag, referralData, context;
    std::string referrer;  // JSON object of the install referrer's keys and values
    std::int64_t at = 0;
};

// The three headers of every store request.
struct StoreDevice {
    std::string device, packageName, context;
};

// What the server holds of one device.
struct StoredDevice {
    StoreDevice device;
    std::string data;  // the JSON object of its last post ("{}" before any)
    std::int64_t seenAt = 0;
    std::optional<std::int64_t> updatedAt;  // of the last post
};

struct StoreEventRecord {
    StoreDevice device;
    std::string event;
    std::string data;  // JSON text
    std::int64_t at = 0;
};

// What every store reply carries besides the device's own keys.
struct StoreSettings {
    std::map<std::string, std::string> serverSettings;  // name -> JSON text
    std::vector<std::string> packageNames;
};

// One entry of the interstitial network weights: a network name (or "default") and its weight.
struct NetworkWeight {
    std::string network;
    double weight = 0;
};

// What an operator set for one scope (a package, or '' for every app): the mode and the list.
struct NetworkWeights {
    std::optional<std::string> mode;
    std::vector<NetworkWeight> weights;  // in the order given
};

// A coins account: one per device.
struct CoinsAccount {
    std::string device, username;
};

// One currency the coins server knows: its schema as replies give it, and what an app's first
// install on a device grants of it.
struct CurrencySchema {
    std::string currency, prefix, suffix;
    std::int64_t installGrant = 0;
};

// A grant (amount > 0) or a spend (amount < 0) of one currency.
struct CoinsTransfer {
    std::string device, currency;
    std::int64_t amount = 0;
    std::string reason, trigger, gameId;
    std::int64_t at = 0;
};

enum class TransferOutcome { Done, UnknownCurrency, Insufficient, OverCap };

// One file of a game's daily-level manifest.
struct DailyFileEntry {
    std::string name, md5;
    std::int64_t size = 0;
};

// One house advert of a platform's feed, in the order the operator added them.
struct AdvertRecord {
    std::string platform, advertId, imageUrl, link;
    std::int64_t at = 0;
};

struct StorageTotals {
    std::int64_t statRows = 0, subscriptions = 0, installs = 0, devices = 0, storeEvents = 0;
    std::vector<std::pair<std::int64_t, std::int64_t>> statsByCode;  // code, rows; by code
};

class Storage {
  public:
    virtual ~Storage() = default;

    // Game data.
    virtual void addStat(const StatRecord& stat) = 0;
    // A second subscription of one address to one game is kept once.
    virtual void addSubscription(const SubscriptionRecord& subscription) = 0;
    // True when this report recorded the install, false when it was held already (the
    // first report's values stay).
    virtual bool addInstall(const InstallRecord& install) = 0;

    // Synced device store.
    virtual void touchDevice(const StoreDevice& device, std::int64_t at) = 0;
    // Replaces the device's posted keys (a JSON object's text).
    virtual void saveDeviceData(const StoreDevice& device, const std::string& json,
                                std::int64_t at) = 0;
    virtual void addStoreEvent(const StoreEventRecord& event) = 0;
    // The keys set for the device on the server side that no reply has carried yet; taken,
    // so each goes out once (name -> JSON text).
    virtual std::map<std::string, std::string> takePendingKeys(const std::string& device) = 0;
    // Settings for every package, those of this package in their place; the package names.
    virtual StoreSettings storeSettings(const std::string& packageName) = 0;

    // Coins. A login keeps the device's account (made at its first login) and replaces its
    // credential, held only as its digest.
    virtual CoinsAccount coinsLogin(const std::string& device, const std::string& authDigest,
                                    const std::string& newUsername, std::int64_t at) = 0;
    virtual bool coinsAuthMatches(const std::string& device, const std::string& authDigest) = 0;
    // currency, amount; by currency.
    virtual std::vector<std::pair<std::string, std::int64_t>> coinsBalance(
        const std::string& device) = 0;
    // In one transaction: a balance never goes below 0 nor above `cap`.
    virtual TransferOutcome coinsTransfer(const CoinsTransfer& transfer, std::int64_t cap) = 0;
    // The apps granted on the device, in grant order.
    virtual std::vector<std::string> coinsInstalledApps(const std::string& device) = 0;
    // False when the app was granted on the device before; else records it and pays each
    // currency's install grant, in one transaction.
    virtual bool coinsGrantInstall(const std::string& device, const std::string& appId,
                                   const std::string& gameId, std::int64_t cap,
                                   std::int64_t at) = 0;
    // By name.
    virtual std::vector<CurrencySchema> currencySchemas() = 0;

    // Daily-level files: the manifest's entries in the order first added, and a file's bytes.
    virtual std::vector<DailyFileEntry> dailyFiles(const std::string& game) = 0;
    virtual std::optional<std::string> dailyFileBytes(const std::string& game,
                                                      const std::string& name) = 0;

    // House adverts: a platform's, oldest first, at most `limit`.
    virtual std::vector<AdvertRecord> adverts(const std::string& platform, std::size_t limit) = 0;

    // Admin. An empty scope is every package.
    virtual void addAdvert(const AdvertRecord& advert) = 0;
    virtual void setServerSetting(const std::string& scope, const std::string& name,
                                  const std::string& json) = 0;
    virtual bool removeServerSetting(const std::string& scope, const std::string& name) = 0;
    virtual void setPackageNames(const std::vector<std::string>& names) = 0;
    virtual void setPendingKey(const std::string& device, const std::string& name,
                               const std::string& json) = 0;
    virtual std::optional<StoredDevice> deviceData(const std::string& device) = 0;
    // Replaces a scope's network weights (an empty scope: the default weights of every app).
    virtual void setNetworkWeights(const std::string& scope, const NetworkWeights& weights) = 0;
    // Nothing when none were set for the scope.
    virtual std::optional<NetworkWeights> networkWeights(const std::string& scope) = 0;
    virtual void setCurrency(const CurrencySchema& currency) = 0;
    // A file already held under the name is replaced and keeps its place.
    virtual void putDailyFile(const std::string& game, const DailyFileEntry& entry,
                              const std::string& bytes) = 0;
    virtual StorageTotals totals() = 0;
    // The newest rows first.
    virtual std::vector<StatRecord> latestStats(std::size_t limit) = 0;
    virtual std::vector<SubscriptionRecord> latestSubscriptions(std::size_t limit) = 0;
    virtual std::vector<InstallRecord> latestInstalls(std::size_t limit) = 0;
    virtual std::vector<StoreEventRecord> latestStoreEvents(std::size_t limit) = 0;
};

}  // namespace server
