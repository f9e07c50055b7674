/*
 * Splits a link and joins it again without losing a character.
 */
#include "hostbase/context/SimpleURL.h"

namespace hostbase {

SimpleURL SimpleURL::parseString(std::string_view link) {
    const auto at = link.find("://");
    if (at == std::string_view::npos) return {std::nullopt, std::string(link)};
    return {std::string(link.substr(0, at)), std::string(link.substr(at + 3))};
}

std::string SimpleURL::toString() const {
    return protocol ? *protocol + "://" + rest : rest;
}

}  // namespace hostbase
