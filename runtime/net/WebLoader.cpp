/*
 * Runs a web request on a worker and brings its outcome back to the loop thread, where the
 * callbacks run. load() creates a token and a cancel flag for each request; the worker holds the
 * token weakly and shares the flag. Reports posted to the loop reach the loader only if the token
 * still locks, so dropping it silences whatever is queued. finish() stores the reply and then
 * picks the callbacks to run.
 */
#include "runtime/net/WebLoader.h"

#include <cctype>
#include <set>

#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/net/CurlTransfer.h"
#include "runtime/net/NetWorkers.h"
#include "runtime/net/UrlHost.h"

namespace runtime {

struct WebLoader::Result {
    net::TransferResult transfer;
    DataFormat format = DataFormat::Text;
};

namespace {

// Loaders alive on the loop thread, for owner purges.
std::set<WebLoader*>& liveLoaders() {
    static std::set<WebLoader*> loaders;
    return loaders;
}

std::atomic<bool> gLoopbackOnly{false};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string WebResponse::header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (equalsIgnoringCase(n, name)) return v;
    return {};
}

WebLoader::WebLoader() {
    // The static is initialised once, so the first loader registers purge() and later ones do not;
    // purge() finds them all through liveLoaders().
    static const int purger = addOwnerPurger(&WebLoader::purge);
    (void)purger;
    liveLoaders().insert(this);
}

WebLoader::~WebLoader() {
    cancel();
    liveLoaders().erase(this);
}

void WebLoader::purge(OwnerId owner) {
    for (WebLoader* loader : liveLoaders()) {
        // An idle loader keeps its callbacks, even when its last load ran for this owner.
        if (loader->owner_ != owner || !loader->loading()) continue;
        loader->cancel();
        loader->onComplete = nullptr;
        loader->onIoError = nullptr;
        loader->onHttpStatus = nullptr;
        loader->onProgress = nullptr;
    }
}

void WebLoader::cancel() {
    // The flag tells the worker to stop, while dropping the token makes the reports already queued
    // fail to lock. Both pointers may be null, so this can be called with no load running.
    if (cancelled_) *cancelled_ = true;
    cancelled_.reset();
    token_.reset();
}

void WebLoader::setLoopbackOnly(bool on) {
    gLoopbackOnly = on;
}

void WebLoader::load(WebRequest request) {
    cancel();
    owner_ = currentOwner();
    token_ = std::make_shared<Token>(Token{this});
    cancelled_ = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<Token> weak = token_;
    if (gLoopbackOnly && !isLoopbackHost(urlHost(request.url))) {
        Result refused;
        refused.transfer.response.url = request.url;
        refused.transfer.error = "only this machine is reachable in this run";
        // The refusal is posted, not reported from here, so callbacks do not run inside load().
        // Its status stays 0, so finish() skips onHttpStatus and goes to onIoError.
        net::postToLoop([weak, refused = std::move(refused)]() mutable {
            if (auto t = weak.lock()) t->loader->finish(std::move(refused));
        });
        return;
    }
    auto cancelled = cancelled_;
    // The task captures no loader pointer, as the loader may be gone before the transfer ends. Its
    // own copy of cancelled keeps the flag alive after cancel() drops the loader's.
    net::runOnWorker([request = std::move(request), weak, cancelled] {
        auto progress = [weak](std::uint64_t loaded, std::uint64_t total) {
            net::postToLoop([weak, loaded, total] {
                if (auto t = weak.lock()) t->loader->progress(loaded, total);
            });
        };
        Result result{net::performTransfer(request, *cancelled, progress), request.dataFormat};
        if (result.transfer.cancelled) return;
        // Parsing happens on the worker, off the loop. A reply of 400 or more is not parsed, so
        // its status is reported and not a JSON error.
        if (result.format == DataFormat::Json && result.transfer.error.empty() &&
            result.transfer.response.status < 400) {
            std::string error;
            if (auto json = parseJson(result.transfer.response.body, &error))
                result.transfer.response.json = *json;
            else
                result.transfer.error = "malformed JSON reply: " + error;
        }
        net::postToLoop([weak, result = std::move(result)]() mutable {
            if (auto t = weak.lock()) t->loader->finish(std::move(result));
        });
    });
}

const WebResponse& WebLoader::response() const {
    static const WebResponse none;
    return response_ ? *response_ : none;
}

void WebLoader::progress(std::uint64_t loaded, std::uint64_t total) {
    if (!onProgress) return;
    OwnerScope scope(owner_);
    auto fn = onProgress;  // the callback may replace itself
    fn(loaded, total);
}

void WebLoader::finish(Result result) {
    // Cleared before any callback runs: loading() is then false, and a token found later means
    // that a callback started a new load.
    token_.reset();
    cancelled_.reset();
    // Held here too: a callback may destroy the loader while it reads the reply.
    auto reply = std::make_shared<const WebResponse>(std::move(result.transfer.response));
    response_ = reply;
    std::string error = std::move(result.transfer.error);
    if (error.empty() && reply->status >= 400)
        error = "HTTP status " + std::to_string(reply->status);
    OwnerScope scope(owner_);
    // alive_ ends with the loader, so this can be tested when the loader is gone. It must be
    // tested before token_, which is a member.
    const std::weak_ptr<int> alive = alive_;
    // A callback may destroy the loader or start another load; then the rest is not ours.
    auto stillOurs = [&] { return !alive.expired() && !token_; };
    if (reply->status > 0 && onHttpStatus) {
        auto fn = onHttpStatus;
        fn(reply->status);
        if (!stillOurs()) return;
    }
    if (error.empty()) {
        if (auto fn = onComplete) fn(*reply);
        return;
    }
    // The query may carry keys: the log shows the address without it.
    logWarning("net",
               "request to " + reply->url.substr(0, reply->url.find('?')) + " failed: " + error);
    if (auto fn = onIoError) fn(error, *reply);
}

}  // namespace runtime
