#pragma once
// The one routes table of qvserver: each feature adds its routes (method, exact path, body
// limit, handler); the HTTP server dispatches on it and knows nothing of the features.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/text/PercentDecoding.h"

namespace server {

enum class Method { Get, Post };

// A request as handlers see it: the query already decoded, the body already read.
struct ServerRequest {
    Method method = Method::Get;
    std::string path;
    Pairs query;    // decoded, "+" kept as a plus sign
    Pairs headers;  // names as sent
    std::string body;
    std::string remoteAddress;

    std::optional<std::string> param(std::string_view name) const {
        return firstValue(query, name);
    }
    // Header names match without regard to case.
    std::optional<std::string> header(std::string_view name) const;
};

struct Reply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;

    static Reply text(std::string body, int status = 200) {
        return {status, "text/plain; charset=utf-8", std::move(body)};
    }
};

using Handler = std::function<Reply(const ServerRequest&)>;

struct Route {
    Method method = Method::Get;
    std::string path;  // matched exactly, or as the start of the path when `prefix`
    // Longer bodies are not read into the request: onOversize answers them, or a plain 413.
    std::size_t maxBodyBytes = 0;
    Handler handler;
    Handler onOversize;
    bool prefix = false;
};

class RoutesTable {
  public:
    // A second route for the same method and path is a programming error: it throws.
    void add(Route route);
    const Route* find(Method method, std::string_view path) const;
    bool hasPath(std::string_view path) const;
    const std::vector<Route>& routes() const { return routes_; }

  private:
    std::vector<Route> routes_;
};

}  // namespace server
