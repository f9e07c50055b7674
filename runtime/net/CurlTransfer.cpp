/*
 * Carries one HTTP request to its end on the calling thread and returns the reply, an error or a
 * cancellation. performTransfer first asks refusal whether the request may go out, then builds
 * URL, headers and body and lets libcurl call back into onHeader, onBody and onProgress. These
 * share one Transfer record on its stack, fill the response through it, and notice a cancel or
 * worker shutdown while the transfer runs. That record is consulted before libcurl's own code when
 * the outcome is chosen.
 */
#include "runtime/net/CurlTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "runtime/core/Value.h"
#include "runtime/net/NetWorkers.h"

namespace runtime::net {

namespace {

// The pointers borrow performTransfer's arguments and result, so a Transfer must not outlive that
// call.
struct Transfer {
    const std::atomic<bool>* cancelled;
    const ProgressFn* progress;
    WebResponse* response;
    std::uint64_t maxBytes;
    curl_off_t lastLoaded = -1;
    bool tooLarge = false;

    bool stop() const { return *cancelled || workersStopping(); }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    if (t->stop()) return 0;
    const std::size_t n = size * count;
    // The room left is computed without wrapping below zero, and a block that exactly fills it is
    // accepted. With maxBytes 100 and 90 held, 10 more bytes fit; 11 set tooLarge and leave the
    // body at 90.
    if (n > t->maxBytes - std::min<std::uint64_t>(t->maxBytes, t->response->body.size())) {
        t->tooLarge = true;
        return 0;  // ends the transfer
    }
    t->response->body.append(data, n);
    return n;
}

// libcurl passes one header line per call. The blank line that ends the headers has no colon and
// is skipped; repeated names stay separate entries in order of arrival.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.substr(0, 5) == "HTTP/") {
        t->response->headers.clear();  // a new reply (after a redirect or a 100)
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        t->response->headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return size * count;
}

// libcurl calls this even while no data moves, so a cancel also ends a stalled transfer; a
// non-zero result aborts it. Progress is reported when the byte count has changed and is above 0,
// with total 0 for an unknown length.
int onProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (t->stop()) return 1;
    if (dlnow != t->lastLoaded && dlnow > 0 && *t->progress) {
        t->lastLoaded = dlnow;
        (*t->progress)(static_cast<std::uint64_t>(dlnow),
                       static_cast<std::uint64_t>(dltotal > 0 ? dltotal : 0));
    }
    return 0;
}

// A line break or NUL: what would end a request line or header early, or cut a C string.
bool breaksALine(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

std::string shown(std::string_view s) {
    std::string out(s.substr(0, 40));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    return out;
}

std::string noProxyList() {
    std::string list = "127.0.0.1,localhost,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* v = std::getenv(name); v && *v) return list + "," + v;
    }
    return list;
}

}  // namespace

std::string requestUrl(const WebRequest& request) {
    if (request.method != "GET" || request.variables.empty()) return request.url;
    const std::size_t hash = std::min(request.url.find('#'), request.url.size());
    const std::string_view base = std::string_view(request.url).substr(0, hash);
    const char joiner = base.find('?') == std::string_view::npos ? '?' : '&';
    return std::string(base) + joiner + encodeForm(request.variables) + request.url.substr(hash);
}

std::string refusal(const WebRequest& request) {
    if (breaksALine(request.url)) return "refused address \"" + shown(request.url) + "\"";
    if (request.method.empty() || breaksALine(request.method))
        return "refused method \"" + shown(request.method) + "\"";
    if (breaksALine(request.contentType))
        return "refused content type \"" + shown(request.contentType) + "\"";
    for (const auto& [name, value] : request.headers) {
        // A colon inside the name would move the border between name and value.
        if (name.empty() || breaksALine(name) || breaksALine(value) ||
            name.find(':') != std::string::npos)
            return "refused header \"" + shown(name) + "\"";
    }
    return {};
}

long transferTimeoutMs(double timeoutMs) {
    // Written as a negation so that NaN ends here too. The cap is tested before the cast, since
    // converting a double too large for long is undefined; 1500.2 becomes 1501.
    if (!(timeoutMs > 0)) return 0;
    if (timeoutMs >= double(kMaxTimeoutMs)) return kMaxTimeoutMs;
    return std::max(1L, static_cast<long>(std::ceil(timeoutMs)));
}

TransferResult performTransfer(const WebRequest& request, const std::atomic<bool>& cancelled,
                               const ProgressFn& progress) {
    TransferResult result;
    result.error = refusal(request);
    if (!result.error.empty()) {
        if (!breaksALine(request.url)) result.response.url = request.url;
        return result;
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.error = "cannot start a transfer";
        return result;
    }
    CURL* h = curl.get();
    const std::string url = requestUrl(request);
    const std::string noProxy = noProxyList();
    char errorText[CURL_ERROR_SIZE] = {};
    Transfer transfer{&cancelled, &progress, &result.response, request.maxReplyBytes};

    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr,
                                                                        curl_slist_free_all);
    auto addHeader = [&headers](const std::string& line) {
        headers.reset(curl_slist_append(headers.release(), line.c_str()));
    };
    std::string body = request.body;
    const bool isPost = request.method == "POST";
    if (isPost) {
        if (!request.variables.empty()) body = encodeForm(request.variables);
        bool typed = false;
        // The caller's own Content-Type, in any letter case, takes the place of
        // request.contentType.
        for (const auto& [name, value] : request.headers)
            typed = typed || curl_strequal(name.c_str(), "Content-Type");
        if (!typed) addHeader("Content-Type: " + request.contentType);
        addHeader("Expect:");  // no 100-continue round trip
    }
    // libcurl reads "Name:" as an order to leave that header out, while "Name;" sends it with an
    // empty value.
    for (const auto& [name, value] : request.headers)
        addHeader(value.empty() ? name + ";" : name + ": " + value);

    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    // Signals affect the whole process, and transfers run on worker threads, so libcurl must not
    // use them for time-outs.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Quillvane/0.1");
    if (const long timeout = transferTimeoutMs(request.timeoutMs))
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, timeout);
    // A reply that announces its length is refused before its body comes.
    if (request.maxReplyBytes < std::uint64_t(std::numeric_limits<curl_off_t>::max()))
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(request.maxReplyBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    if (isPost) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // The explicit size lets the body hold NUL bytes. libcurl keeps the pointer without
        // copying the data, so body must stay alive and unchanged until curl_easy_perform returns.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
    } else if (request.method != "GET") {
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    if (headers) curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

    const CURLcode code = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    result.response.status = static_cast<int>(status);
    char* finalUrl = nullptr;
    curl_easy_getinfo(h, CURLINFO_EFFECTIVE_URL, &finalUrl);
    result.response.url = finalUrl ? finalUrl : url;
    // The order matters: a callback that ends the transfer makes libcurl report a failure of its
    // own, so the recorded cause is looked at first. A cancel that arrives after the last byte
    // still counts as cancelled, with error left empty.
    if (transfer.stop()) {
        result.cancelled = true;
    } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "reply larger than " + std::to_string(request.maxReplyBytes) + " bytes";
        std::string().swap(result.response.body);  // only part of it came
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        result.error = "timed out after " + Value::numberToString(request.timeoutMs) + " ms";
    } else if (code != CURLE_OK) {
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    return result;
}

}  // namespace runtime::net
