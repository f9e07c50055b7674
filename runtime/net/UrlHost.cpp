/*
 * Cuts the host out of an address by narrowing a view step by step, and tests a host for loopback
 * without resolving names. urlHost() returns the lower-case, bracket-free form that
 * isLoopbackHost() compares and parses.
 */
#include "runtime/net/UrlHost.h"

#include <arpa/inet.h>

#include <cctype>

namespace runtime {

std::string urlHost(std::string_view url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return {};
    std::string_view rest = url.substr(schemeEnd + 3);
    // The path goes before the '@' search, so an '@' in a path or query is not taken for the end
    // of the user part.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    std::string_view host;
    if (rest.starts_with('[')) {
        const auto close = rest.find(']');
        if (close == std::string_view::npos) return {};
        host = rest.substr(1, close - 1);
    } else {
        host = rest.substr(0, rest.find(':'));
    }
    std::string out;
    for (const char c : host) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isLoopbackHost(std::string_view host) {
    if (host == "localhost") return true;
    // inet_pton() needs a terminating NUL, which a string_view does not promise.
    const std::string text(host);
    in_addr v4{};
    if (::inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return ::inet_pton(AF_INET6, text.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

}  // namespace runtime
