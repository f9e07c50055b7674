#pragma once
// IPv4 name lookup on a worker thread; the answer is posted to the loop. Dropping the handle
// (or cancel) drops the answer. The answer runs with the owner current at the lookup.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace runtime {

// Addresses in the order of the answer (dotted quads), or an error text with no addresses.
using LookupCallback =
    std::function<void(const std::vector<std::string>& addresses, const std::string& error)>;

class NameLookup {
  public:
    struct Token;
    explicit NameLookup(std::shared_ptr<Token> token) : token_(std::move(token)) {}
    ~NameLookup() { cancel(); }
    NameLookup(const NameLookup&) = delete;
    NameLookup& operator=(const NameLookup&) = delete;
    void cancel() { token_.reset(); }
    bool pending() const { return static_cast<bool>(token_); }

  private:
    std::shared_ptr<Token> token_;
};

std::unique_ptr<NameLookup> resolveIPv4(std::string host, LookupCallback callback);

}  // namespace runtime
