#pragma once
// The host part of an absolute address, and whether it names this machine.
#include <string>
#include <string_view>

namespace runtime {

// The host of "scheme://[user@]host[:port]/...", lower-cased, an IPv6 address without its
// brackets; empty when the address has no "://" or no host.
std::string urlHost(std::string_view url);

// "localhost", an address of 127.0.0.0/8 or "::1".
bool isLoopbackHost(std::string_view host);

}  // namespace runtime
