#include "runtime/net/CurlTransfer.h"

#include <curl/curl.h>

#include <cstdlib>
#include <memory>

#include "runtime/core/Value.h"
#include "runtime/net/NetWorkers.h"

namespace runtime::net {

namespace {

struct Transfer {
    const std::atomic<bool>* cancelled;
    const ProgressFn* progress;
    WebResponse* response;
    curl_off_t lastLoaded = -1;

    bool stop() const { return *cancelled || workersStopping(); }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    if (t->stop()) return 0;
    t->response->body.append(data, size * count);
    return size * count;
}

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

bool hasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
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
    const char joiner = request.url.find('?') == std::string::npos ? '?' : '&';
    return request.url + joiner + encodeForm(request.variables);
}

TransferResult performTransfer(const WebRequest& request, const std::atomic<bool>& cancelled,
                               const ProgressFn& progress) {
    TransferResult result;
    for (const auto& [name, value] : request.headers) {
        if (name.empty() || hasLineBreak(name) || hasLineBreak(value) ||
            name.find(':') != std::string::npos) {
            result.error = "refused header \"" + name.substr(0, 40) + "\"";
            return result;
        }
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
    Transfer transfer{&cancelled, &progress, &result.response};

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
        for (const auto& [name, value] : request.headers)
            typed = typed || curl_strequal(name.c_str(), "Content-Type");
        if (!typed) addHeader("Content-Type: " + request.contentType);
        addHeader("Expect:");  // no 100-continue round trip
    }
    for (const auto& [name, value] : request.headers)
        addHeader(value.empty() ? name + ";" : name + ": " + value);

    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Quillvane/0.1");
    if (request.timeoutMs > 0)
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
    if (isPost) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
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
    if (transfer.stop()) {
        result.cancelled = true;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        result.error = "timed out after " + Value::numberToString(request.timeoutMs) + " ms";
    } else if (code != CURLE_OK) {
        result.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    return result;
}

}  // namespace runtime::net
