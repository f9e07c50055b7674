#pragma once
// One web request and its reply.
#include <cstdint>
#include <string>

#include "runtime/core/Value.h"
#include "runtime/net/UrlEncoding.h"

namespace runtime {

// How the reply is handed over: its text, its bytes, or its JSON as a Value.
enum class DataFormat { Text, Binary, Json };

// A request whose method, content type, URL or headers hold a line break (or a NUL) is
// refused before anything is sent, as is a header name with a colon.
struct WebRequest {
    static constexpr std::uint64_t kDefaultMaxReplyBytes = std::uint64_t(64) << 20;  // 64 MiB

    std::string url;
    std::string method = "GET";  // "GET" or "POST"; others are sent as given
    NameValueList headers;       // sent in this order, after the transfer's own
    // Form variables: added to the query of a GET (before a "#" fragment), the form-encoded
    // body of a POST.
    NameValueList variables;
    std::string body;  // a raw POST body, when there are no variables
    std::string contentType = "application/x-www-form-urlencoded";  // for a POST body
    double timeoutMs = 30000;  // the whole transfer; 0 waits forever; at most 24 hours
    // A longer reply body is cut off and reported as an error.
    std::uint64_t maxReplyBytes = kDefaultMaxReplyBytes;
    DataFormat dataFormat = DataFormat::Text;

    WebRequest() = default;
    explicit WebRequest(std::string u) : url(std::move(u)) {}
};

struct WebResponse {
    int status = 0;         // HTTP status, 0 when no reply came
    std::string url;        // the final address, after redirects
    NameValueList headers;  // reply headers in order
    std::string body;       // the bytes of the reply
    Value json;             // DataFormat::Json: the parsed reply

    const std::string& text() const { return body; }
    // The first header of that name (case-insensitive), or "".
    std::string header(std::string_view name) const;
};

}  // namespace runtime
