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
    std::map<std::string, std::string> takePendingKeys(const std::string& device) override;
    StoreSettings storeSettings(const std::string& packageName) override;

    void setServerSetting(const std::string& scope, const std::string& name,
                          const std::string& json) override;
    bool removeServerSetting(const std::string& scope, const std::string& name) override;
    void setPackageNames(const std::vector<std::string>& names) override;
    void setPendingKey(const std::string& device, const std::string& name,
                       const std::string& json) override;
    std::optional<StoredDevice> deviceData(const std::string& device) override;
    std::vector<AdvertRecord> adverts(const std::string& platform, std::size_t limit) override;
    void addAdvert(const AdvertRecord& advert) override;
    StorageTotals totals() override;
    std::vector<StatRecord> latestStats(std::size_t limit) override;
    std::vector<SubscriptionRecord> latestSubscriptions(std::size_t limit) override;
    std::vector<InstallRecord> latestInstalls(std::size_t limit) override;
    std::vector<StoreEventRecord> latestStoreEvents(std::size_t limit) override;

  private:
    std::unique_ptr<ConnectionPool> pool_;
};

// "sqlite:PATH" or a "postgresql://" (or "postgres://") address; at most `connections` open
// at once. Throws StorageError for another form or a database that cannot be opened.
std::unique_ptr<Storage> openStorage(const std::string& address, std::size_t connections);

}  // namespace server
