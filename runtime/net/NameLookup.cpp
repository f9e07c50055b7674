/*
 * Resolves a host name to IPv4 addresses off the loop and hands the answer back on it. resolveIPv4
 * puts callback and owner in a token that the returned handle keeps alive; the worker and the
 * posted answer hold weak references, so letting go of the handle is enough to drop the answer. An
 * owner purge silences lookups by emptying their callbacks.
 */
#include "runtime/net/NameLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include "runtime/core/Owner.h"
#include "runtime/net/NetWorkers.h"

namespace runtime {

struct NameLookup::Token {
    LookupCallback callback;
    OwnerId owner;
};

namespace {

void lookUp(const std::string& host, std::vector<std::string>& addresses, std::string& error) {
    if (host.empty()) {
        error = "empty host name";
        return;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps getaddrinfo from listing the same address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0) {
        error = ::gai_strerror(rc);
        return;
    }
    for (addrinfo* a = found; a; a = a->ai_next) {
        if (a->ai_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) addresses.emplace_back(text);
    }
    ::freeaddrinfo(found);
    if (addresses.empty()) error = "no IPv4 address";
}

// Lookups still able to answer, so that purging an owner silences its own.
std::vector<std::weak_ptr<NameLookup::Token>>& liveTokens() {
    // No lock guards this list. Workers do not touch it, so lookups must be started and owners
    // purged on one thread.
    static std::vector<std::weak_ptr<NameLookup::Token>> tokens;
    return tokens;
}

void purgeLookups(OwnerId owner) {
    for (auto& weak : liveTokens())
        if (auto t = weak.lock(); t && t->owner == owner) t->callback = nullptr;
}

void track(const std::shared_ptr<NameLookup::Token>& token) {
    static const int purger = addOwnerPurger(purgeLookups);
    (void)purger;
    auto& tokens = liveTokens();
    std::erase_if(tokens, [](const auto& w) { return w.expired(); });
    tokens.push_back(token);
}

}  // namespace

std::unique_ptr<NameLookup> resolveIPv4(std::string host, LookupCallback callback) {
    auto token =
        std::make_shared<NameLookup::Token>(NameLookup::Token{std::move(callback), currentOwner()});
    track(token);
    std::weak_ptr<NameLookup::Token> weak = token;
    net::runOnWorker([host = std::move(host), weak] {
        // Skips a lookup dropped while it was queued. The worker tests the token without locking
        // it, so the callback is never destroyed on this thread.
        if (weak.expired()) return;
        std::vector<std::string> addresses;
        std::string error;
        lookUp(host, addresses, error);
        net::postToLoop([weak, addresses = std::move(addresses), error = std::move(error)] {
            auto t = weak.lock();
            if (!t || !t->callback) return;
            OwnerScope scope(t->owner);
            auto fn = t->callback;  // the callback may drop the lookup
            fn(addresses, error);
        });
    });
    return std::make_unique<NameLookup>(std::move(token));
}

}  // namespace runtime
