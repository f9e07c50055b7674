/*
 * Fetches named query values from a request and checks their length first, then their encoding. A
 * bad value comes back as empty text or nullopt, so a caller has to look at fault() after reading
 * its fields and before using them.
 */
#include "server/http/QueryFields.h"

#include "server/text/TextChecks.h"

namespace server {

std::optional<std::string> checkValue(std::string_view name, const std::string& value,
                                      std::size_t maxBytes) {
    if (value.size() > maxBytes) return std::string(name) + " is too long";
    if (!isCleanText(value)) return std::string(name) + " is not UTF-8 text";
    return std::nullopt;
}

bool QueryFields::check(std::string_view name, const std::string& value, std::size_t maxBytes) {
    // Once a fault is kept, later values are refused unchecked, so the reply names the first one.
    if (fault_) return false;
    fault_ = checkValue(name, value, maxBytes);
    return !fault_;
}

std::string QueryFields::required(std::string_view name, std::size_t maxBytes) {
    auto value = request_.param(name);
    if (!value) {
        if (!fault_) fault_ = "missing " + std::string(name);
        return {};
    }
    return check(name, *value, maxBytes) ? std::move(*value) : std::string{};
}

std::optional<std::string> QueryFields::optional(std::string_view name, std::size_t maxBytes) {
    auto value = request_.param(name);
    if (!value || value->empty()) return std::nullopt;
    if (!check(name, *value, maxBytes)) return std::nullopt;
    return value;
}

}  // namespace server
