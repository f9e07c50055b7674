/*
 * Checks which host is read from an address and whether that host counts as this machine, feeding
 * the result of the first call straight into the second.
 */
#include "runtime/net/UrlHost.h"

#include <gtest/gtest.h>

using namespace runtime;

TEST(UrlHostTest, HostsAndLoopback) {
    struct Case {
        const char* url;
        const char* host;
        bool loopback;
    };
    const Case cases[] = {
        {"https://Data.Example.com/api/x?y=1", "data.example.com", false},
        {"http://127.0.0.1:8080/", "127.0.0.1", true},
        {"http://127.9.3.4", "127.9.3.4", true},
        {"http://localhost:99/dso/", "localhost", true},
        {"http://[::1]:8080/x", "::1", true},
        {"http://user:pw@127.0.0.1/", "127.0.0.1", true},
        {"http://127.0.0.1.example.com/", "127.0.0.1.example.com", false},
        {"http://128.0.0.1/", "128.0.0.1", false},
        {"http://localhost.example/", "localhost.example", false},
        {"http://evil.example/#@127.0.0.1", "evil.example", false},
        {"http://evil.example?@127.0.0.1", "evil.example", false},
        {"127.0.0.1/no-scheme", "", false},
        {"http://[::1/", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(urlHost(c.url), c.host);
        EXPECT_EQ(isLoopbackHost(urlHost(c.url)), c.loopback);
    }
}
