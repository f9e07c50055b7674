#pragma once
// A link split at its first "://" into protocol and rest.
#include <optional>
#include <string>
#include <string_view>

namespace hostbase {

struct SimpleURL {
    SimpleURL() = default;
    SimpleURL(std::optional<std::string> protocol, std::string rest)
        : protocol(std::move(protocol)), rest(std::move(rest)) {}

    std::optional<std::string> protocol;  // nullopt when the link has no "://"
    std::string rest;

    static SimpleURL parseString(std::string_view link);
    // protocol + "://" + rest, or rest alone without a protocol.
    std::string toString() const;
};

}  // namespace hostbase
