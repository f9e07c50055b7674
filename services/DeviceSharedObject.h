#pragma once
// The synced device store: a key-value bag kept in a named local store (named by the device
// id) and mirrored to the maker's store server (storeUrl, ServiceAddresses.h). Keys beginning
// "s." or "s:" are the server's own and are never posted.
//
// Every request carries the headers "dso-juto", "dso-package" and "dso-ctx" (the raw context
// text). The fetch at creation is a GET of "/", each flush a POST of the local keys to "/",
// each event a POST to "/event"; every reply holding "subObjects" is merged into the bag.
// The context "desktop" sends no fetch and goes offline inside prefetch; later posts still go.
//
// Beyond the plain protocol: a key the device changed after a request went out keeps the
// device's value when that request's reply is merged; a reply that is not JSON, or holds no
// "subObjects", counts as a failed request (offline, no "dso_synced"); an empty device id
// keeps the bag in memory only.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    // True when the store of the run holds the text "true" under the key (a JSON true does
    // not count); false without a store.
    static bool isFlagSet(std::string_view key);

    DeviceSharedObject(Key, std::string juto, std::string packageName, std::string context);
    ~DeviceSharedObject() override;

    const std::string juto;
    const std::string packageName;
    const std::string context;
    bool synced() const { return synced_; }
    bool offline() const { return offline_; }

    // The live bag.
    runtime::Value data();
    // Posts every local key, then writes the store on the device; the write's status text.
    std::string flush(std::uint64_t minDiskSpace = 0);
    // Sets the key and posts; no local write.
    void setProperty(std::string_view key, runtime::Value value = nullptr);
    void setDirty(std::string_view key);
    void transmitEvent(std::string_view event, runtime::Value eventData = "");
    // The value under "s." + name; undefined when there is none.
    runtime::Value getServerSetting(std::string_view name);
    runtime::Value getPackageNames();
    void dump();
    void dsoOffline();
    // Flushes, then closes the local store.
    void close();
    void clear() {}
    // Not offered by this store: both throw std::runtime_error.
    [[noreturn]] void connect(const runtime::ValueList& = {});
    [[noreturn]] void send(const runtime::ValueList& = {});

    // The store server; without one the requests go over the web. Tests install their own.
    static void setTransport(Transport transport);
    // Tests: no instance, no cached stores, no transport, no request in flight.
    static void resetForTests();

  private:
    void open();
    void fetch();
    void post();
    void postJson(std::string path, const runtime::Value& message);
    void sendRequest(Request request);
    void handleReply(const std::string& text, const runtime::Value& sent);
    void merge(const runtime::Value& reply, const runtime::Value& sent);
    void stopTimeout();

    std::shared_ptr<runtime::SharedStore> store_;
    runtime::Value memoryBag_;  // the bag when the device id names no local store
    bool synced_ = false;
    bool offline_ = false;
    runtime::Loop::Handle timeout_ = 0;
    // What the bag held when each request still unanswered went out.
    std::list<std::shared_ptr<runtime::Value>> pending_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace services
