/*
 * Keeps the routes in the order they were added and scans them in turn, so the first match wins
 * where a prefix route and an exact one overlap. When find() gives null but hasPath() is true, the
 * path exists under another method.
 */
#include "server/http/Routes.h"

#include <cctype>
#include <stdexcept>

namespace server {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values, hence the casts for bytes above 127.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool matches(const Route& r, std::string_view path) {
    return r.prefix ? path.starts_with(r.path) : r.path == path;
}

}  // namespace

std::optional<std::string> ServerRequest::header(std::string_view name) const {
    for (const auto& [n, v] : headers)
        if (sameName(n, name)) return v;
    return std::nullopt;
}

void RoutesTable::add(Route route) {
    for (const auto& r : routes_)
        if (r.method == route.method && r.path == route.path && r.prefix == route.prefix)
            throw std::logic_error("a route is added twice: " + route.path);
    routes_.push_back(std::move(route));
}

// The pointer leads into the vector, so a later add() may leave it dangling.
const Route* RoutesTable::find(Method method, std::string_view path) const {
    for (const auto& r : routes_)
        if (r.method == method && matches(r, path)) return &r;
    return nullptr;
}

bool RoutesTable::hasPath(std::string_view path) const {
    for (const auto& r : routes_)
        if (matches(r, path)) return true;
    return false;
}

}  // namespace server
