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

// The address a request goes to: its URL with the variables of a GET added to its query,
// before a "#" fragment.
std::string requestUrl(const WebRequest& request);

// Why a request cannot be sent as it stands (a line break or NUL where it would change the
// request), or "" when it can.
std::string refusal(const WebRequest& request);

// The time-out handed to the transfer, in whole milliseconds: 0 (none) for 0, less or NaN;
// at least 1 for any positive time; at most kMaxTimeoutMs.
inline constexpr long kMaxTimeoutMs = 24L * 60 * 60 * 1000;
long transferTimeoutMs(double timeoutMs);

}  // namespace runtime::net
