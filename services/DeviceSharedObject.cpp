/*
 * Keeps a bag of keys and values per device id, in a local store or in memory, and syncs it with a
 * server. prefetch() makes the instance and opens the bag; the first open of an id in a run also
 * fetches, later ones share the bag. Fetches, posts and events all go out through sendRequest(),
 * and handleReply() and merge() bring the replies into the bag. EVENT_SYNCED or EVENT_OFFLINE
 * reports the outcome. Each request keeps a snapshot of the bag in pending_, so a reply does not
 * overwrite what the device changed meanwhile.
 */
#include "services/DeviceSharedObject.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "hostbase/settings/DebugConsole.h"
#include "runtime/app/Trace.h"
#include "runtime/core/Json.h"
#include "runtime/core/Owner.h"
#include "runtime/events/Event.h"
#include "runtime/storage/SharedStore.h"
#include "services/ServiceAddresses.h"
#include "services/WebCalls.h"

namespace services {

std::shared_ptr<DeviceSharedObject> DeviceSharedObject::instance;

namespace {

// What a device id opened in this run: its local store, or the bag kept in memory.
struct Opened {
    std::shared_ptr<runtime::SharedStore> store;
    runtime::Value memoryBag;
};

// Keyed by device id and independent of the instance, so a second prefetch() for the same id finds
// the same bag.
std::map<std::string, Opened>& opened() {
    static std::map<std::string, Opened> cache;
    return cache;
}

DeviceSharedObject::Transport& transport() {
    static DeviceSharedObject::Transport t;
    return t;
}

WebCalls& webCalls() {
    static WebCalls calls;
    return calls;
}

bool serverOwned(std::string_view key) {
    return key.starts_with("s.") || key.starts_with("s:");
}

void writeRequest(const DeviceSharedObject::Request& request, const std::string& address) {
    hostbase::textDebug("|-----------------------");
    hostbase::textDebug("| DUMPING DSO REQUEST");
    hostbase::textDebug("|-----------------------");
    hostbase::textDebug("| URI:     " + address);
    hostbase::textDebug("| Method:  " + request.method);
    hostbase::textDebug("| Headers: (" + std::to_string(request.headers.size()) + " total)");
    for (const auto& [name, value] : request.headers)
        hostbase::textDebug("|          " + name + ": " + value);
    hostbase::textDebug("|-----------------------");
}

void sendOverTheWeb(const DeviceSharedObject::Request& request, const std::string& address,
                    DeviceSharedObject::Reply onReply, DeviceSharedObject::Failure onFailure) {
    runtime::WebRequest web(address);
    web.method = request.method;
    web.headers = request.headers;
    web.body = request.body;
    web.contentType = "application/json";
    // The store's requests are the host's: unloading the module that asked for a flush leaves
    // them going.
    runtime::OwnerScope host(runtime::kHostOwner);
    webCalls().send(
        std::move(web),
        [onReply = std::move(onReply)](const runtime::WebResponse& r) { onReply(r.text()); },
        std::move(onFailure));
}

}  // namespace

// An empty transport sends the requests over the web.
void DeviceSharedObject::setTransport(Transport t) {
    transport() = std::move(t);
}

void DeviceSharedObject::resetForTests() {
    instance.reset();
    opened().clear();
    transport() = nullptr;
    webCalls().cancelAll();
}

void DeviceSharedObject::prefetch(std::string juto, std::string packageName, std::string context) {
    auto store = std::make_shared<DeviceSharedObject>(Key{}, std::move(juto),
                                                      std::move(packageName), std::move(context));
    // Set before open(), which can already go offline or call the transport, so code reached from
    // there finds the new instance.
    instance = store;
    store->open();
}

// Only the text "true" counts as set. Before prefetch() every flag reads as false.
bool DeviceSharedObject::isFlagSet(std::string_view key) {
    if (!instance) return false;
    const auto value = instance->data().get(key);
    const auto* text = value.asStringPtr();
    return text && *text == "true";
}

DeviceSharedObject::DeviceSharedObject(Key, std::string j, std::string p, std::string c)
    : juto(std::move(j)), packageName(std::move(p)), context(std::move(c)) {}

DeviceSharedObject::~DeviceSharedObject() {
    *alive_ = false;
    // The timer is cancelled here; callbacks of requests still under way find their weak pointer
    // expired and return before they touch the object.
    stopTimeout();
}

void DeviceSharedObject::open() {
    auto& cache = opened();
    if (const auto it = cache.find(juto); it != cache.end()) {
        // The run's store for this device: shared, and no second fetch.
        store_ = it->second.store;
        memoryBag_ = it->second.memoryBag;
        return;
    }
    // An empty id names no local store: the bag then lives for the run only.
    if (juto.empty())
        memoryBag_ = runtime::Value::map();
    else
        store_ = runtime::SharedStore::getLocal(juto);
    fetch();
    cache[juto] = Opened{store_, memoryBag_};
}

// Callers write through the returned value, so it must refer to the shared bag and not to a copy.
runtime::Value DeviceSharedObject::data() {
    return store_ ? store_->data() : memoryBag_;
}

void DeviceSharedObject::fetch() {
    std::weak_ptr<bool> alive = alive_;
    // Started before the request, because a transport may answer inside sendRequest() and the
    // timer must then be there to cancel. Running out does not cancel the request: a reply that
    // comes later is still merged and followed by EVENT_SYNCED.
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
    sendRequest({"GET", "/", "", {}});
}

void DeviceSharedObject::sendRequest(Request request) {
    request.headers = {{"dso-juto", juto}, {"dso-package", packageName}, {"dso-ctx", context}};
    const std::string address = storeUrl(request.path);
    writeRequest(request, address);

    // A deep copy is needed: data() refers to the live bag, and a snapshot that changed along with
    // it would hide the device's later changes from merge().
    const auto sent = std::make_shared<runtime::Value>(data().clone());
    pending_.push_back(sent);
    std::weak_ptr<bool> alive = alive_;
    // Runs before the reply is handled, so merge() finds only the other requests in pending_. The
    // callback's own pointer keeps this snapshot alive until then.
    auto settle = [this, sent] { pending_.remove(sent); };
    Reply onReply = [this, alive, sent, settle](const std::string& text) {
        if (alive.expired()) return;
        settle();
        handleReply(text, *sent);
    };
    Failure onFailure = [this, alive, settle](const std::string& message) {
        if (alive.expired()) return;
        settle();
        hostbase::textDebug("DSO: IO Error event:" + message);
        dsoOffline();
    };
    if (const auto& t = transport())
        t(request, std::move(onReply), std::move(onFailure));
    else
        sendOverTheWeb(request, address, std::move(onReply), std::move(onFailure));
}

void DeviceSharedObject::handleReply(const std::string& text, const runtime::Value& sent) {
    stopTimeout();
    std::string error;
    const auto reply = runtime::parseJson(text, &error);
    if (!reply || reply->isNull()) {
        runtime::trace("Error:" + (reply ? std::string("the reply is null") : error));
        dsoOffline();
        return;
    }
    // An object without "subObjects" is not a store reply; it counts as offline and leaves the bag
    // as it was.
    if (!reply->isMap() || !reply->has("subObjects")) {
        runtime::trace("API Error:" + text);
        dsoOffline();
        return;
    }
    merge(*reply, sent);
    dispatchEvent(runtime::Event(EVENT_SYNCED));
}

// The bag is compared key by key with the snapshot. If "coins" was 5 when the request left and is
// 7 now, a reply of 9 is skipped; if it is still 5, it becomes 9. The 9 also goes into the other
// pending snapshots, or their replies would take it for a change made on the device.
void DeviceSharedObject::merge(const runtime::Value& reply, const runtime::Value& sent) {
    auto bag = data();
    if (const auto* entries = reply.get("subObjects").asMap()) {
        for (const auto& [key, value] : *entries) {
            // Changed on the device since this request went out: the device's value stays.
            if (!bag.get(key).deepEquals(sent.get(key))) continue;
            bag.set(key, value);
            // A value the server set is no change of the device's for the other requests.
            for (const auto& other : pending_) other->set(key, value.clone());
        }
    }
    // A setting "sale" is stored as "s.sale". These keys are overwritten without a comparison, and
    // a setting absent from the reply keeps its earlier value.
    if (const auto* settings = reply.get("serverSettings").asMap())
        for (const auto& [name, value] : *settings) bag.set("s." + name, value);
    // The list is replaced as a whole, and a reply without names leaves it empty.
    auto names = runtime::Value::list();
    if (const auto* list = reply.get("packageNames").asList())
        for (const auto& name : *list) names.push(runtime::Value(name.toString()));
    bag.set("s:packageNames", names);
    synced_ = true;
    if (store_ && store_->flush(0) == runtime::FlushStatus::Failed)
        runtime::trace("Error:the store could not be written on the device");
}

// Sends the whole bag except the keys merge() stores under the server's prefixes, which the device
// does not own.
void DeviceSharedObject::post() {
    auto local = runtime::Value::map();
    const auto bag = data();
    if (const auto* entries = bag.asMap())
        for (const auto& [key, value] : *entries)
            if (!serverOwned(key)) local.set(key, value);
    postJson("/", local);
}

// A message that cannot be written as JSON is logged and not sent, and no event is dispatched for
// it.
void DeviceSharedObject::postJson(std::string path, const runtime::Value& message) {
    std::string error;
    if (const auto body = runtime::toJsonText(message, -1, &error))
        sendRequest({"POST", std::move(path), *body, {}});
    else
        hostbase::textDebug("DSO: nothing posted to " + path + ": " + error);
}

// The result speaks of the local write only; the post is still under way or fails separately.
// Without a local store it is the text for Failed, although the post has gone out.
std::string DeviceSharedObject::flush(std::uint64_t minDiskSpace) {
    post();
    if (!store_) return std::string(runtime::toString(runtime::FlushStatus::Failed));
    return std::string(runtime::toString(store_->flush(minDiskSpace)));
}

void DeviceSharedObject::setProperty(std::string_view key, runtime::Value value) {
    data().set(key, std::move(value));
    post();
}

// The key name is not needed, since a post carries all the device's keys.
void DeviceSharedObject::setDirty(std::string_view) {
    post();
}

// Leaves the bag alone, but the reply is merged like that of any other request.
void DeviceSharedObject::transmitEvent(std::string_view event, runtime::Value eventData) {
    auto message = runtime::Value::map();
    message.set("event", event);
    message.set("data", std::move(eventData));
    postJson("/event", message);
}

runtime::Value DeviceSharedObject::getServerSetting(std::string_view name) {
    return data().get("s." + std::string(name));
}

runtime::Value DeviceSharedObject::getPackageNames() {
    return data().get("s:packageNames");
}

void DeviceSharedObject::dump() {
    hostbase::textDebug("Dump--------------");
    const auto bag = data();
    if (const auto* entries = bag.asMap())
        for (const auto& [key, value] : *entries)
            hostbase::textDebug(key + ": " + value.toString());
}

// offline_ is not cleared again here, so further failures of this object dispatch no second
// EVENT_OFFLINE.
void DeviceSharedObject::dsoOffline() {
    if (offline_) return;
    stopTimeout();
    offline_ = true;
    dispatchEvent(runtime::Event(EVENT_OFFLINE));
}

void DeviceSharedObject::close() {
    (void)flush();
    if (store_) store_->close();
}

void DeviceSharedObject::connect(const runtime::ValueList&) {
    throw std::runtime_error("connect() is unavailable for the DeviceSharedObject class");
}

void DeviceSharedObject::send(const runtime::ValueList&) {
    throw std::runtime_error("send() is unavailable for the DeviceSharedObject class");
}

void DeviceSharedObject::stopTimeout() {
    // The static instance can be destroyed at program exit, when there may be no loop left to ask.
    if (timeout_ != 0 && runtime::Loop::available())
        (void)runtime::Loop::current().cancel(timeout_);
    timeout_ = 0;
}

}  // namespace services
