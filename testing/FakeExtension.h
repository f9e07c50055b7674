#pragma once
// A scriptable extension for tests: records every call, answers from a script, raises
// status events on demand.
//
//   auto fake = FakeExtension::install("com.vyk.referral");
//   fake->reply("getDeviceId", "abc");
//   fake->injectStatus("referrer", "ok");   // delivered on the loop's next turn
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/extensions/ExtensionBackend.h"

namespace runtime {

class FakeExtension : public ExtensionBackend {
  public:
    struct Call {
        std::string function;
        ValueList args;
    };

    // Registers a fake under extensionId that serves every context type (or only those
    // listed); it stays registered until removed from ExtensionRegistry.
    static std::shared_ptr<FakeExtension> install(std::string extensionId,
                                                  std::vector<std::string> contextTypes = {});

    Value call(std::string_view function, const ValueList& args) override;
    void dispose() override { ++disposals_; }

    void reply(std::string function, Value result);          // a fixed result
    void replyWith(std::string function, ValueFunction fn);  // computed from the arguments
    void fail(std::string function, std::string message);    // the call throws
    // Functions without a script: undefined, or an error when strict.
    void setStrict(bool strict) { strict_ = strict; }

    void injectStatus(std::string code, std::string level) {
        emitStatus(std::move(code), std::move(level));
    }

    const std::vector<Call>& calls() const { return calls_; }
    int callCount(std::string_view function) const;
    const std::vector<std::string>& contextTypes() const { return createdTypes_; }
    int disposals() const { return disposals_; }
    void clearCalls() { calls_.clear(); }

  private:
    std::vector<Call> calls_;
    std::map<std::string, ValueFunction, std::less<>> script_;
    std::map<std::string, std::string, std::less<>> failures_;
    std::vector<std::string> createdTypes_;
    bool strict_ = false;
    int disposals_ = 0;
};

}  // namespace runtime
