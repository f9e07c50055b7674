#pragma once
// Loads one web request at a time on a worker thread (libcurl) and reports on the loop:
// onHttpStatus when the reply's status is known, onProgress as bytes arrive (total 0 when
// unknown), then either onComplete or onIoError (a transfer error, a time-out, a status of
// 400 or more, a malformed JSON reply). cancel() and destroying the loader drop every report
// still to come. Reports run with the owner that was current at load(); purging that owner
// cancels the load.
//
// Only http and https are fetched (also after a redirect); a header name or value holding a
// line break is refused.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Owner.h"
#include "runtime/net/WebRequest.h"

namespace runtime {

class WebLoader {
  public:
    WebLoader();
    ~WebLoader();
    WebLoader(const WebLoader&) = delete;
    WebLoader& operator=(const WebLoader&) = delete;

    std::function<void(const WebResponse&)> onComplete;
    std::function<void(const std::string& message, const WebResponse&)> onIoError;
    std::function<void(int status)> onHttpStatus;
    std::function<void(std::uint64_t loaded, std::uint64_t total)> onProgress;

    // Starts the request; a load still in flight is cancelled first.
    void load(WebRequest request);
    void cancel();
    bool loading() const { return static_cast<bool>(token_); }
    // The last finished reply (also after an error).
    const WebResponse& response() const;

    struct Result;  // what a worker hands back

    // Tests: while on, a request to any host but this machine fails without leaving it,
    // reported on the loop's next turn.
    static void setLoopbackOnly(bool on);

  private:
    struct Token {
        WebLoader* loader;
    };
    void finish(Result result);
    void progress(std::uint64_t loaded, std::uint64_t total);
    static void purge(OwnerId owner);

    std::shared_ptr<Token> token_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    OwnerId owner_ = kHostOwner;
    std::shared_ptr<const WebResponse> response_;
};

}  // namespace runtime
