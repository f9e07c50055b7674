#pragma once
// One native extension that a static service class opens when first used. An extension that
// is absent is looked for again at the next use (a test may register it later); an open one
// stays open for the run.
//
//   static NativeExtension ext{"com.vyk.juto", "JUTOExtension"};
//   if (auto* c = ext.context()) c->call("getJUTO");
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/Value.h"
#include "runtime/extensions/ExtensionContext.h"

namespace hostbase {

class NativeExtension {
  public:
    NativeExtension(std::string extensionId, std::string contextType);
    ~NativeExtension();
    NativeExtension(const NativeExtension&) = delete;
    NativeExtension& operator=(const NativeExtension&) = delete;

    // Null when the extension is absent.
    runtime::ExtensionContext* context();
    bool available() { return context() != nullptr; }
    // Calls the function; nullopt when the extension is absent. A failing call throws
    // runtime::ExtensionError.
    std::optional<runtime::Value> call(std::string_view function,
                                       const runtime::ValueList& args = {});
    // Nullopt when absent or when the call fails.
    std::optional<runtime::Value> tryCall(std::string_view function,
                                          const runtime::ValueList& args = {});
    void close();  // the next use opens it again
    // Tests: every open one is opened again at its next use, so fakes registered later are
    // found.
    static void closeAll();

  private:
    std::string id_;
    std::string type_;
    std::shared_ptr<runtime::ExtensionContext> context_;
    std::uint64_t generation_ = 0;
};

}  // namespace hostbase
