#pragma once
// One blocking transfer with a libcurl easy handle (run on a worker thread).
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "runtime/net/WebRequest.h"

namespace runtime::net {

struct TransferResult {
    WebResponse response;
    std::string error;  // empty when the transfer finished (whatever its status)
    bool cancelled = false;
};

using ProgressFn = std::function<void(std::uint64_t loaded, std::uint64_t total)>;

TransferResult performTransfer(const WebRequest& request, const std::atomic<bool>& cancelled,
                               const ProgressFn& progress);

// The address a request goes to: its URL with the variables of a GET appended.
std::string requestUrl(const WebRequest& request);

}  // namespace runtime::net
