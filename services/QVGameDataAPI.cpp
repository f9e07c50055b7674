/*
 * Sends statistics and subscriptions as web requests and hands each parsed reply or error record
 * to a callback. init fills one process-wide state; logStat and subscribe copy their common fields
 * from it into a Request, which call traces and passes to the installed transport or, without one,
 * to the web, where settle sorts the reply text into success or failure. An installed transport
 * gets the callbacks directly, so settle's rules do not apply to it. In combo mode, loading and
 * unloading a hosted game swaps the game id that later requests carry.
 */
#include "services/QVGameDataAPI.h"

#include <cmath>
#include <stdexcept>

#include "runtime/app/Trace.h"
#include "runtime/core/Json.h"
#include "runtime/net/UrlEncoding.h"
#include "runtime/time/Loop.h"
#include "services/ServiceAddresses.h"
#include "services/WebCalls.h"

namespace services {
namespace {

// gameId is the id that requests carry now, and mainGameId the one to go back to on unload.
// comboGameStartedMs has a meaning only while comboGameLoaded is true.
struct State {
    bool initialized = false;
    std::string mainGameId;
    std::string gameId;
    std::string deviceId;
    std::string context;
    bool comboGame = false;
    bool comboGameLoaded = false;
    double comboGameStartedMs = 0;
    QVGameDataAPI::Transport transport;
};

State& state() {
    static State s;
    return s;
}

WebCalls& webCalls() {
    static WebCalls calls;
    return calls;
}

void requireInit() {
    if (!state().initialized) throw std::logic_error(QVGameDataAPI::kNotInitialized);
}

// Gives local failures the same shape as an error object from the server, so that an error
// callback can read "error" in both cases.
runtime::Value errorRecord(std::string message) {
    auto record = runtime::Value::map();
    record.set("error", std::move(message));
    return record;
}

// The query as the trace shows it: device ids, data (stat 36 carries the device id) and
// the subscriber's address and name masked.
std::string tracedQuery(const runtime::NameValueList& pairs) {
    // Masked pairs keep their key, so the trace still shows that they were sent: stat 36 with data
    // ends in "&stat=36&data=***".
    std::string out;
    for (const auto& [key, value] : pairs) {
        const bool masked = key == "device" || key == "data" || key == "email" || key == "name";
        if (!out.empty()) out += '&';
        out += runtime::encodeQueryComponent(key) + "=" +
               (masked ? std::string("***") : runtime::encodeQueryComponent(value));
    }
    return out;
}

// Runs at most one of the two callbacks, and either may be empty.
void settle(const std::string& text, const QVGameDataAPI::Callback& onSuccess,
            const QVGameDataAPI::Callback& onError) {
    std::string error;
    const auto reply = runtime::parseJson(text, &error);
    if (!reply || reply->isNull()) {
        // An unparsed reply reports the parser's message; a parsed null has none and gets a fixed
        // text.
        if (onError)
            onError(
                errorRecord(reply ? "the reply is JSON null" : "the reply is not JSON: " + error));
        return;
    }
    // The key alone decides, so {"error": null} fails too. The whole object is passed on, with
    // whatever other members the server sent.
    if (reply->isMap() && reply->has("error")) {
        if (onError) onError(*reply);
        return;
    }
    if (onSuccess) onSuccess(*reply);
}

// A text reply as it is, any other value as its JSON text.
QVGameDataAPI::Callback asValueCallback(QVGameDataAPI::TextCallback text) {
    // An empty callback must stay empty: a wrapper around it would pass the null checks in settle
    // and then throw std::bad_function_call when run.
    if (!text) return nullptr;
    return [text = std::move(text)](const runtime::Value& v) {
        if (const auto* s = v.asStringPtr())
            text(*s);
        else
            text(runtime::toJsonText(v).value_or(v.toString()));
    };
}

}  // namespace

std::string QVGameDataAPI::baseAddress() {
    return gameDataBaseUrl();
}

void QVGameDataAPI::init(std::string gameId, std::string deviceId, std::string context,
                         bool comboGame) {
    auto& s = state();
    s.initialized = true;
    // The copy has to come before the move on the next line, which leaves the parameter without a
    // dependable value. A transport installed earlier stays in place, since init does not touch
    // it.
    s.mainGameId = gameId;
    s.gameId = std::move(gameId);
    s.deviceId = std::move(deviceId);
    s.context = std::move(context);
    s.comboGame = comboGame;
}

bool QVGameDataAPI::initialized() {
    return state().initialized;
}

const std::string& QVGameDataAPI::gameId() {
    return state().gameId;
}

const std::string& QVGameDataAPI::deviceId() {
    return state().deviceId;
}

const std::string& QVGameDataAPI::context() {
    return state().context;
}

bool QVGameDataAPI::comboGame() {
    return state().comboGame;
}

// An empty transport sends later calls over the web again.
void QVGameDataAPI::setTransport(Transport transport) {
    state().transport = std::move(transport);
}

void QVGameDataAPI::resetForTests() {
    state() = State{};
    webCalls().cancelAll();
}

// The trace comes first, so a call is traced in the same way whether a transport or the web takes
// it.
void QVGameDataAPI::call(Request request, Callback onSuccess, Callback onError) {
    const std::string address = gameDataUrl("api/" + request.kind);
    runtime::trace("[APICall] " + address + "?" + tracedQuery(request.fields));
    if (const auto& t = state().transport) {
        t(request, std::move(onSuccess), std::move(onError));
        return;
    }
    runtime::WebRequest web(address + "?" + runtime::buildQuery(request.fields));
    webCalls().send(
        std::move(web),
        [onSuccess, onError](const runtime::WebResponse& r) {
            settle(r.text(), onSuccess, onError);
        },
        [onError](const std::string& message) {
            if (onError) onError(errorRecord("the request failed: " + message));
        });
}

void QVGameDataAPI::logStat(int stat, std::string_view data, Callback onSuccess, Callback onError) {
    // Throws before anything is built, traced or sent.
    requireInit();
    const auto& s = state();
    // The id is copied here, so a game switch right after this call does not change a request
    // already made.
    Request r{"logStat",
              {{"game_id", s.gameId},
               {"device", s.deviceId},
               {"context", s.context},
               {"stat", std::to_string(stat)}}};
    // Empty data is left out of the query altogether, not sent as "data=".
    if (!data.empty()) r.fields.emplace_back("data", std::string(data));
    call(std::move(r), std::move(onSuccess), std::move(onError));
}

void QVGameDataAPI::logStat(int stat, std::string_view data, TextCallback onSuccess,
                            TextCallback onError) {
    // The wrapped callbacks have the type Callback, so this picks the other overload and does not
    // call itself.
    logStat(stat, data, asValueCallback(std::move(onSuccess)), asValueCallback(std::move(onError)));
}

void QVGameDataAPI::subscribe(std::string_view email, std::string_view name, Callback onSuccess,
                              Callback onError) {
    requireInit();
    const auto& s = state();
    Request r{"subscribe",
              {{"game_id", s.gameId},
               {"device", s.deviceId},
               {"context", s.context},
               {"email", std::string(email)}}};
    if (!name.empty()) r.fields.emplace_back("name", std::string(name));
    call(std::move(r), std::move(onSuccess), std::move(onError));
}

void QVGameDataAPI::subscribe(std::string_view email, std::string_view name, TextCallback onSuccess,
                              TextCallback onError) {
    subscribe(email, name, asValueCallback(std::move(onSuccess)),
              asValueCallback(std::move(onError)));
}

void QVGameDataAPI::comboGameLoaded(std::string_view gameId) {
    auto& s = state();
    // Only init turns comboGame on, so past this check logStat finds the client initialised.
    if (!s.comboGame) return;
    if (s.comboGameLoaded)
        runtime::trace(
            "[QVGameDataAPI] Bad game switch, no unload called for previous combo game.");
    // Sent under the id of this moment: the main game's, or a combo game never unloaded.
    logStat(STAT_COMBOGAME_LOAD, gameId);
    // Loading a second game without an unload replaces the id and the start time, so the first
    // game gets no unload statistic.
    s.gameId = std::string(gameId);
    s.comboGameStartedMs = runtime::Loop::current().msSinceStart();
    s.comboGameLoaded = true;
}

void QVGameDataAPI::unloadComboGame() {
    auto& s = state();
    if (!s.comboGame || !s.comboGameLoaded) return;
    // The hosted id is saved before the main id replaces it, because the statistic below names the
    // hosted game in its data while its game_id is already the main one.
    const std::string game = s.gameId;
    s.gameId = s.mainGameId;
    s.comboGameLoaded = false;
    // Both divisions of time round down: 5999.7 ms becomes 5999, then 5, and game "g7" is sent as
    // "g7,5".
    const auto elapsedMs =
        static_cast<long long>(runtime::Loop::current().msSinceStart() - s.comboGameStartedMs);
    logStat(STAT_COMBOGAME_UNLOAD, game + "," + std::to_string(elapsedMs / 1000));
}

}  // namespace services
