#pragma once
// The synced device store: a key-value bag kept in a named local store (named by the device
// id) and mirrored to the maker's store server. Keys beginning "s." or "s:" are the server's
// own and are never posted.
//
// Without a store server (none configured, or the desktop context "desktop") the store goes
// offline: on the desktop at once, inside prefetch; elsewhere when the request fails or the
// 20-second time-out ends.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/Value.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/time/Loop.h"

namespace runtime {
class SharedStore;
}

namespace services {

class DeviceSharedObject : public runtime::EventDispatcher {
    struct Key {};

  public:
    static constexpr const char* EVENT_SYNCED = "dso_synced";
    static constexpr const char* EVENT_OFFLINE = "dso_offline";
    static constexpr double kTimeoutMs = 20000;

    // One request to the store server; the transport answers later on the loop with the
    // reply text or an error message.
    struct Request {
        std::string method;  // "GET" or "POST"
        std::string path;    // "/" or "/event"
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    using Reply = std::function<void(const std::string& text)>;
    using Failure = std::function<void(const std::string& message)>;
    using Transport = std::function<void(const Request&, Reply, Failure)>;

    static std::shared_ptr<DeviceSharedObject> instance;

    static void prefetch(std::string juto, std::string packageName = "", std::string context = "");

    DeviceSharedObject(Key, std::string juto, std::string packageName, std::string context);
    ~DeviceSharedObject() override;

    const std::string juto;
    const std::string packageName;
    const std::string context;
    bool synced() const { return synced_; }
    bool offline() const { return offline_; }

    runtime::Value data();
    // Posts every local key, then writes the store on the device; the write's status text.
    std::string flush(std::uint64_t minDiskSpace = 0);
    void dump();
    void dsoOffline();

    // The store server; without one every request fails. Tests install their own.
    static void setTransport(Transport transport);
    // Tests: no instance, no cached stores, no transport.
    static void resetForTests();

  private:
    void fetch();
    void send(Request request);
    void handleReply(const std::string& text);
    void stopTimeout();

    std::shared_ptr<runtime::SharedStore> store_;
    bool synced_ = false;
    bool offline_ = false;
    runtime::Loop::Handle timeout_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace services
