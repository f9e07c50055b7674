#pragma once
// Reads a request's query values for a handler: each within its length, UTF-8 text; the first
// fault is kept as the message of the error reply.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "server/http/Routes.h"

namespace server {

class QueryFields {
  public:
    explicit QueryFields(const ServerRequest& request) : request_(request) {}
    QueryFields(const ServerRequest&&) = delete;

    // A missing key is a fault; an empty value is not.
    std::string required(std::string_view name, std::size_t maxBytes);
    // Absent when missing or empty.
    std::optional<std::string> optional(std::string_view name, std::size_t maxBytes);

    const std::optional<std::string>& fault() const { return fault_; }

  private:
    bool check(std::string_view name, const std::string& value, std::size_t maxBytes);

    const ServerRequest& request_;
    std::optional<std::string> fault_;
};

// The same checks on one value: the fault's message, or nothing.
std::optional<std::string> checkValue(std::string_view name, const std::string& value,
                                      std::size_t maxBytes);

}  // namespace server
