#include "services/DeviceSharedObject.h"

#include <map>

#include "hostbase/settings/DebugConsole.h"
#include "runtime/app/Trace.h"
#include "runtime/core/Json.h"
#include "runtime/events/Event.h"
#include "runtime/storage/SharedStore.h"

namespace services {

std::shared_ptr<DeviceSharedObject> DeviceSharedObject::instance;

namespace {

std::map<std::string, std::shared_ptr<runtime::SharedStore>>& storeCache() {
    static std::map<std::string, std::shared_ptr<runtime::SharedStore>> cache;
    return cache;
}

DeviceSharedObject::Transport& transport() {
    static DeviceSharedObject::Transport t;
    return t;
}

bool serverOwned(std::string_view key) {
    return key.starts_with("s.") || key.starts_with("s:");
}

}  // namespace

void DeviceSharedObject::setTransport(Transport t) {
    transport() = std::move(t);
}

void DeviceSharedObject::resetForTests() {
    instance.reset();
    storeCache().clear();
    transport() = nullptr;
}

void DeviceSharedObject::prefetch(std::string juto, std::string packageName, std::string context) {
    auto store = std::make_shared<DeviceSharedObject>(Key{}, std::move(juto),
                                                      std::move(packageName), std::move(context));
    instance = store;
    auto& cache = storeCache();
    if (const auto it = cache.find(store->juto); it != cache.end()) {
        store->store_ = it->second;  // the run's store for this device: no second fetch
        return;
    }
    store->store_ = runtime::SharedStore::getLocal(store->juto.empty() ? "unknown" : store->juto);
    store->fetch();
    cache[store->juto] = store->store_;
}

DeviceSharedObject::DeviceSharedObject(Key, std::string j, std::string p, std::string c)
    : juto(std::move(j)), packageName(std::move(p)), context(std::move(c)) {}

DeviceSharedObject::~DeviceSharedObject() {
    *alive_ = false;
    stopTimeout();
}

runtime::Value DeviceSharedObject::data() {
    return store_ ? store_->data() : runtime::Value::map();
}

void DeviceSharedObject::fetch() {
    std::weak_ptr<bool> alive = alive_;
    timeout_ = runtime::Loop::current().callLater(kTimeoutMs, [this, alive] {
        if (alive.expired()) return;
        timeout_ = 0;
        hostbase::textDebug("Manual Timeout triggered.  DSO if offline.");
        dsoOffline();
    });
    if (context == "desktop") {
        dsoOffline();
        return;
    }
    send({"GET", "/", "", {}});
}

void DeviceSharedObject::send(Request request) {
    request.headers = {{"dso-juto", juto}, {"dso-package", packageName}, {"dso-ctx", context}};
    hostbase::textDebug("|-----------------------");
    hostbase::textDebug("| DUMPING DSO REQUEST");
    hostbase::textDebug("|-----------------------");
    hostbase::textDebug("| URI:     " + request.path);
    hostbase::textDebug("| Method:  " + request.method);
    hostbase::textDebug("| Headers: (" + std::to_string(request.headers.size()) + " total)");
    for (const auto& [name, value] : request.headers)
        hostbase::textDebug("|          " + name + ": " + value);
    hostbase::textDebug("|-----------------------");

    std::weak_ptr<bool> alive = alive_;
    auto onFailure = [this, alive](const std::string& message) {
        if (alive.expired()) return;
        hostbase::textDebug("DSO: IO Error event:" + message);
        dsoOffline();
    };
    if (!transport()) {
        // No store server: the request fails on a later turn, as a refused connection would.
        runtime::Loop::current().callLater(0, [onFailure] { onFailure("no store server"); });
        return;
    }
    transport()(
        request,
        [this, alive](const std::string& text) {
            if (!alive.expired()) handleReply(text);
        },
        onFailure);
}

void DeviceSharedObject::handleReply(const std::string& text) {
    stopTimeout();
    auto bag = data();
    const auto reply = runtime::parseJson(text);
    if (reply && !reply->isNull()) {
        const auto subObjects = reply->get("subObjects");
        if (!subObjects.isMap()) {
            runtime::trace("API Error:" + text);
            return;
        }
        for (const auto& [k, v] : *subObjects.asMap()) bag.set(k, v);
        const auto serverSettings = reply->get("serverSettings");
        if (serverSettings.isMap())
            for (const auto& [k, v] : *serverSettings.asMap()) bag.set("s." + k, v);
        auto names = runtime::Value::list();
        const auto packageNames = reply->get("packageNames");
        if (packageNames.isList())
            for (const auto& n : *packageNames.asList()) names.push(runtime::Value(n.toString()));
        bag.set("s:packageNames", names);
        synced_ = true;
        if (store_) (void)store_->flush(0);
    } else {
        runtime::trace("Error: the store server's reply is not JSON");
    }
    dispatchEvent(runtime::Event(EVENT_SYNCED));
}

std::string DeviceSharedObject::flush(std::uint64_t minDiskSpace) {
    auto local = runtime::Value::map();
    const auto bag = data();
    if (const auto* entries = bag.asMap())
        for (const auto& [k, v] : *entries)
            if (!serverOwned(k)) local.set(k, v);
    std::string error;
    if (const auto body = runtime::toJsonText(local, -1, &error)) {
        send({"POST", "/", *body, {}});
    } else {
        hostbase::textDebug("DSO: the store cannot be posted: " + error);
    }
    if (!store_) return std::string(runtime::toString(runtime::FlushStatus::Failed));
    return std::string(runtime::toString(store_->flush(minDiskSpace)));
}

void DeviceSharedObject::dump() {
    if (!store_) {
        hostbase::textDebug("How is it null?");
        return;
    }
    hostbase::textDebug("Dump--------------");
    const auto bag = data();
    if (const auto* entries = bag.asMap())
        for (const auto& [k, v] : *entries) hostbase::textDebug(k + ": " + v.toString());
}

void DeviceSharedObject::dsoOffline() {
    if (offline_) return;
    stopTimeout();
    offline_ = true;
    dispatchEvent(runtime::Event(EVENT_OFFLINE));
}

void DeviceSharedObject::stopTimeout() {
    if (timeout_ != 0 && runtime::Loop::available())
        (void)runtime::Loop::current().cancel(timeout_);
    timeout_ = 0;
}

}  // namespace services
