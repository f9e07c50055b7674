/*
 * Declares the SQL-backed implementation of the storage interface, with a factory that callers use
 * to get it as a plain Storage. The object holds nothing but its connection pool, so whatever one
 * call leaves for a later one lives in the database. Several methods work in pairs through it: the
 * admin setters write the settings, pending keys, currencies and files that the store, coins and
 * daily-file readers hand out.
 */
#pragma once
// The server's storage over SQL: the same statements for SQLite and PostgreSQL, each request
// on a connection borrowed from the pool.
#include <memory>

#include "server/storage/ConnectionPool.h"
#include "server/storage/Storage.h"

namespace server {

class SqlStorage final : public Storage {
  public:
    // Brings the schema up to date before anything else.
    explicit SqlStorage(std::unique_ptr<ConnectionPool> pool);

    void addStat(const StatRecord& stat) override;
    void addSubscription(const SubscriptionRecord& subscription) override;
    bool addInstall(const InstallRecord& install) override;

    void touchDevice(const StoreDevice& device, std::int64_t at) override;
    void saveDeviceData(const StoreDevice& device, const std::string& json,
                        std::int64_t at) override;
    void addStoreEvent(const StoreEventRecord& event) override;
    // A read that also changes state: a second call returns an empty map unless setPendingKey ran
    // in between, so call it only when a reply will carry the result.
    std::map<std::string, std::string> takePendingKeys(const std::string& device) override;
    // If the empty scope holds a name with 1 and the package's own scope holds it with 2, the
    // result has 2 under that name.
    StoreSettings storeSettings(const std::string& packageName) override;

    // newUsername counts only when this login makes the account; use the username in the returned
    // account, which may be an older one.
    CoinsAccount coinsLogin(const std::string& device, const std::string& authDigest,
                            const std::string& newUsername, std::int64_t at) override;
    bool coinsAuthMatches(const std::string& device, const std::string& authDigest) override;
    std::vector<std::pair<std::string, std::int64_t>> coinsBalance(
        const std::string& device) override;
    // With a balance of 90 and a cap of 100, an amount of 20 would reach 110 and is refused, as is
    // -100, which would leave -10.
    TransferOutcome coinsTransfer(const CoinsTransfer& transfer, std::int64_t cap) override;
    std::vector<std::string> coinsInstalledApps(const std::string& device) override;
    bool coinsGrantInstall(const std::string& device, const std::string& appId,
                           const std::string& gameId, std::int64_t cap, std::int64_t at) override;
    std::vector<CurrencySchema> currencySchemas() override;

    std::vector<DailyFileEntry> dailyFiles(const std::string& game) override;
    // An empty optional differs from an empty string, so a missing file can be told from one of
    // zero length.
    std::optional<std::string> dailyFileBytes(const std::string& game,
                                              const std::string& name) override;

    void setServerSetting(const std::string& scope, const std::string& name,
                          const std::string& json) override;
    bool removeServerSetting(const std::string& scope, const std::string& name) override;
    void setPackageNames(const std::vector<std::string>& names) override;
    void setPendingKey(const std::string& device, const std::string& name,
                       const std::string& json) override;
    std::optional<StoredDevice> deviceData(const std::string& device) override;
    void setNetworkWeights(const std::string& scope, const NetworkWeights& weights) override;
    // Two levels of absence: no result means nothing was set for the scope, while a result without
    // a mode still carries its weights.
    std::optional<NetworkWeights> networkWeights(const std::string& scope) override;
    void setCurrency(const CurrencySchema& currency) override;
    void putDailyFile(const std::string& game, const DailyFileEntry& entry,
                      const std::string& bytes) override;
    std::vector<AdvertRecord> adverts(const std::string& platform, std::size_t limit) override;
    void addAdvert(const AdvertRecord& advert) override;
    StorageTotals totals() override;
    std::vector<StatRecord> latestStats(std::size_t limit) override;
    std::vector<SubscriptionRecord> latestSubscriptions(std::size_t limit) override;
    std::vector<InstallRecord> latestInstalls(std::size_t limit) override;
    std::vector<StoreEventRecord> latestStoreEvents(std::size_t limit) override;

  private:
    // Sole owner of the pool, which also makes the storage non-copyable. The pool dies with this
    // object, so no call may still be running then.
    std::unique_ptr<ConnectionPool> pool_;
};

// "sqlite:PATH" or a "postgresql://" (or "postgres://") address; at most `connections` open
// at once. Throws StorageError for another form or a database that cannot be opened.
std::unique_ptr<Storage> openStorage(const std::string& address, std::size_t connections);

}  // namespace server
