#pragma once
// The web requests one service has in flight. Each request is sent by a loader of its own
// that lives here until it has reported; cancelAll() drops every report still to come.
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "runtime/net/WebLoader.h"

namespace services {

class WebCalls {
  public:
    using Completed = std::function<void(const runtime::WebResponse&)>;
    using Failed = std::function<void(const std::string& message)>;

    WebCalls();
    ~WebCalls();
    WebCalls(const WebCalls&) = delete;
    WebCalls& operator=(const WebCalls&) = delete;

    // onCompleted gets a reply of any status below 400; onFailed a transfer error, a status
    // of 400 or more, or a refused request.
    void send(runtime::WebRequest request, Completed onCompleted, Failed onFailed);
    void cancelAll();
    std::size_t inFlight();

  private:
    void sweep();
    std::list<std::unique_ptr<runtime::WebLoader>> loaders_;
};

}  // namespace services
