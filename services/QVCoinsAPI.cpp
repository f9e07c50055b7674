/*
 * Sends coins calls as web requests with their arguments in the query, and keeps the login,
 * balances, apps and currency schemas from the replies in static fields. Each request goes through
 * call, which queues it; settle then sorts the answer into success or failure, and the handlers
 * update the fields and run the on... hooks. loginFromDevice comes first, because the balance,
 * transfer and app calls return silently until loggedIn is set. Schemas can be fetched without a
 * login, and formatCurrency uses whatever was fetched.
 */
#include "services/QVCoinsAPI.h"
#include <deque>

#include <utility>

#include "runtime/app/Trace.h"
#include "runtime/core/Json.h"
#include "runtime/net/UrlEncoding.h"
#include "services/ServiceAddresses.h"
#include "services/WebCalls.h"

namespace services {

int QVCoinsAPI::gameId = 1;
bool QVCoinsAPI::loggedIn = false;
std::string QVCoinsAPI::auth;
std::string QVCoinsAPI::username;
std::string QVCoinsAPI::deviceId;
runtime::Value QVCoinsAPI::userObject;
std::map<std::string, std::int64_t> QVCoinsAPI::balance;
// nullopt means no list has arrived yet; an empty vector means one was applied and held no apps.
std::optional<std::vector<std::string>> QVCoinsAPI::apps;
std::map<std::string, runtime::Value> QVCoinsAPI::currencies;
std::function<void()> QVCoinsAPI::onAuth;
std::function<void()> QVCoinsAPI::onBalanceChange;
std::function<void()> QVCoinsAPI::onAppsChange;

namespace {

using runtime::Value;
using Handler = std::function<void(const Value&)>;

WebCalls& webCalls() {
    static WebCalls calls;
    return calls;
}

// Gives local failures the same shape as a server error, so a failure handler can read "error" in
// either case.
Value errorRecord(std::string message) {
    auto record = Value::map();
    record.set("error", std::move(message));
    return record;
}

// A string comes back bare, without JSON quotes; other values become JSON text, or their toString
// when they have no JSON form.
std::string asText(const Value& v) {
    if (const auto* s = v.asStringPtr()) return *s;
    return runtime::toJsonText(v).value_or(v.toString());
}

void settle(const std::string& text, const Handler& onSuccess, const Handler& onFailure) {
    std::string error;
    const auto reply = runtime::parseJson(text, &error);
    if (!reply || reply->isNull()) {
        onFailure(
            errorRecord(reply ? "the reply is JSON null" : "the reply is not JSON: " + error));
        return;
    }
    // An "error" key holding null counts as success; any other value there is a failure, and the
    // server's whole record is passed on.
    if (reply->isMap() && reply->has("error") && !reply->get("error").isNull()) {
        onFailure(*reply);
        return;
    }
    onSuccess(*reply);
}

// The calls go out one at a time, each when the one before it has been answered: the server
// then handles them in the order they were made, so a reply never carries a balance or apps
// list older than one already applied (a balance asked for before a grant, answered after it).
struct CallQueue {
    std::deque<std::function<void()>> waiting;
    // True from the sending of a call until its handlers have run.
    bool busy = false;
};

CallQueue& callQueue() {
    static CallQueue queue;
    return queue;
}

void nextCall() {
    auto& queue = callQueue();
    queue.busy = false;
    if (queue.waiting.empty()) return;
    // Moved out and popped before it runs, because an answer that arrives during send would enter
    // nextCall again and change the queue.
    auto send = std::move(queue.waiting.front());
    queue.waiting.pop_front();
    queue.busy = true;
    send();
}

// One coins call; without a failure handler a failure only reaches the trace.
void call(const std::string& name, runtime::NameValueList pairs, Handler onSuccess,
          Handler onFailure = nullptr) {
    // The trace gets the query without the "auth" pair; the request below is built from the full
    // pairs.
    runtime::NameValueList traced;
    for (const auto& pair : pairs)
        if (pair.first != "auth") traced.push_back(pair);
    const std::string address = coinsUrl("api/" + name) + "?";
    runtime::trace("[APICall] " + address + runtime::buildQuery(traced));
    if (!onFailure)
        onFailure = [](const Value& record) {
            runtime::trace("[APICall] Error " + record.get("error").toString());
        };
    // The request is built now, not when its turn comes, so a waiting call keeps the login values
    // it was made with.
    auto send = [request = runtime::WebRequest(address + runtime::buildQuery(pairs)), onSuccess,
                 onFailure] {
        webCalls().send(
            request,
            [onSuccess, onFailure](const runtime::WebResponse& r) {
                // Handlers run while busy is still true, so a call they make joins the end of the
                // queue, and nextCall then sends the oldest one waiting. After a login, for
                // example, the balance request goes out first and the apps request only once that
                // is answered.
                settle(r.text(), onSuccess, onFailure);
                nextCall();
            },
            [onFailure](const std::string& message) {
                // A failed request must move the queue on as well, or the calls behind it would
                // wait forever.
                onFailure(errorRecord("the request failed: " + message));
                nextCall();
            });
    };
    auto& queue = callQueue();
    if (queue.busy) {
        queue.waiting.push_back(std::move(send));
        return;
    }
    queue.busy = true;
    send();
}

// Puts the device id and auth of the current login in front of the call's own pairs.
runtime::NameValueList withLogin(runtime::NameValueList more = {}) {
    runtime::NameValueList pairs{{"device", QVCoinsAPI::deviceId}, {"auth", QVCoinsAPI::auth}};
    for (auto& pair : more) pairs.push_back(std::move(pair));
    return pairs;
}

// Overwrites the currencies named in the reply and keeps the others. The hook runs even when the
// entries are not a list.
void applyBalance(const Value& entries) {
    if (entries.isList())
        for (const auto& entry : *entries.asList()) {
            const std::string currency = entry.get("currency_id").toString();
            // The cast cuts a fraction toward zero, so 12.9 is stored as 12.
            const auto amount = static_cast<std::int64_t>(entry.get("amount").toNumber());
            QVCoinsAPI::balance[currency] = amount;
            runtime::trace(currency + " : " + std::to_string(amount));
        }
    if (QVCoinsAPI::onBalanceChange) QVCoinsAPI::onBalanceChange();
}

// Replaces the whole list, unlike applyBalance, which updates entry by entry.
void applyApps(const Value& entries) {
    std::vector<std::string> ids;
    if (entries.isList())
        for (const auto& entry : *entries.asList()) ids.push_back(entry.get("app_id").toString());
    QVCoinsAPI::apps = std::move(ids);
    if (QVCoinsAPI::onAppsChange) QVCoinsAPI::onAppsChange();
}

// Shared by grantCurrency and spendCurrency, which differ only in the call name; the amount is
// sent as given. Without a login neither callback runs.
void transfer(const char* name, std::string_view currency, int amount, std::string_view reason,
              std::string_view trigger, QVCoinsAPI::Callback onSuccess,
              QVCoinsAPI::Callback onFailure) {
    if (!QVCoinsAPI::loggedIn) return;
    call(
        name,
        withLogin({{"currency", std::string(currency)},
                   {"amount", std::to_string(amount)},
                   {"reason", std::string(reason)},
                   {"trigger", std::string(trigger)},
                   {"game_id", std::to_string(QVCoinsAPI::gameId)}}),
        [onSuccess](const Value& reply) {
            runtime::trace("Succesful Transfer");
            // Only queued at this point, so onSuccess runs before the new balance is applied; code
            // that needs the new amount should wait for onBalanceChange.
            QVCoinsAPI::requestBalance();
            if (onSuccess) onSuccess(asText(reply));
        },
        [onFailure](const Value& record) {
            runtime::trace("Transfer Error " + record.get("error").toString());
            // The balance is asked for after a failure too, which brings the local copy back in
            // line with the server.
            QVCoinsAPI::requestBalance();
            if (onFailure) onFailure(asText(record));
        });
}

}  // namespace

void QVCoinsAPI::loginFromDevice(std::string_view device, int) {
    call("loginFromDevice", {{"device", std::string(device)}}, [](const Value& reply) {
        // The login fields are set before anything else: requestBalance and getInstalledApps
        // return early without loggedIn, and withLogin reads deviceId and auth. Calls made inside
        // onAuth are queued ahead of these two.
        loggedIn = true;
        auth = reply.get("auth_hash").toString();
        username = reply.get("username").toString();
        deviceId = reply.get("device_id").toString();
        userObject = reply;
        if (onAuth) onAuth();
        requestBalance();
        getInstalledApps();
    });
}

void QVCoinsAPI::requestBalance() {
    if (!loggedIn) return;
    call("balance", withLogin(), applyBalance);
}

void QVCoinsAPI::grantCurrency(std::string_view currency, int amount, std::string_view reason,
                               std::string_view trigger, Callback onSuccess, Callback onFailure) {
    transfer("grantCurrency", currency, amount, reason, trigger, std::move(onSuccess),
             std::move(onFailure));
}

void QVCoinsAPI::spendCurrency(std::string_view currency, int amount, std::string_view reason,
                               std::string_view trigger, Callback onSuccess, Callback onFailure) {
    transfer("spendCurrency", currency, amount, reason, trigger, std::move(onSuccess),
             std::move(onFailure));
}

void QVCoinsAPI::getInstalledApps() {
    if (!loggedIn) return;
    call("getInstalledApps", withLogin(), applyApps, [](const Value& record) {
        runtime::trace("AppsListError: " + record.get("error").toString());
    });
}

// Skips the call when the app is already in the known list. Before a list has arrived nothing can
// be compared, so the call is sent.
void QVCoinsAPI::grantAppInstall(std::string_view appId) {
    if (!loggedIn) return;
    if (apps)
        for (const auto& id : *apps)
            if (id == appId) return;
    call("grantAppInstall",
         withLogin({{"app_id", std::string(appId)}, {"game_id", std::to_string(gameId)}}),
         [](const Value& reply) {
             runtime::trace("App install! " + asText(reply));
             // One reply carries both the apps and the balance, so no further request is needed to
             // refresh them.
             applyApps(reply.get("apps"));
             applyBalance(reply.get("balance"));
         });
}

void QVCoinsAPI::getCurrencySchemas() {
    call("getCurrencySchemas", {}, [](const Value& reply) {
        // Cleared first, so a currency that is gone from the server's list does not linger.
        currencies.clear();
        if (reply.isList())
            for (const auto& schema : *reply.asList())
                currencies[schema.get("currency").toString()] = schema;
    });
}

// With a prefix of "$" and no suffix, "5" becomes "$5"; a currency without a schema gives the
// amount unchanged.
std::string QVCoinsAPI::formatCurrency(const std::string& currency, const std::string& amount) {
    const auto it = currencies.find(currency);
    if (it == currencies.end()) return amount;
    const auto part = [&](const char* key) {
        const Value v = it->second.get(key);
        // A missing or null part must become an empty string, or its text form would end up in the
        // amount.
        return v.isNullish() ? std::string() : v.toString();
    };
    return part("prefix") + amount + part("suffix");
}

void QVCoinsAPI::resetForTests() {
    webCalls().cancelAll();
    // Drops the waiting calls and clears busy; left true, it would make the next test's first call
    // wait for an answer that never comes.
    callQueue() = CallQueue{};
    gameId = 1;
    loggedIn = false;
    auth.clear();
    username.clear();
    deviceId.clear();
    userObject = Value();
    balance.clear();
    apps.reset();
    currencies.clear();
    onAuth = nullptr;
    onBalanceChange = nullptr;
    onAppsChange = nullptr;
}

}  // namespace services
