#pragma once
// The server's log: one line per request with its method, path and status, and lines for
// errors and start-up. It never holds a query string, a header or a body: a path that is not
// one of the routes is written as "-".
#include <mutex>
#include <ostream>
#include <string_view>

namespace server {

class RequestLog {
  public:
    explicit RequestLog(std::ostream& out) : out_(out) {}

    void request(std::string_view method, std::string_view path, int status);
    void error(std::string_view message);
    void info(std::string_view message);

  private:
    void line(std::string_view text);

    std::ostream& out_;
    std::mutex mutex_;
};

}  // namespace server
