#pragma once
// A context of a native extension: calls by function name, status events ("status").
//
//   auto ctx = ExtensionContext::create("com.quillvane.qvnotifyservice", "QVNotifyExtension");
//   if (!ctx) { ...absent: logged, go on... }
//   ctx->addEventListener("status", ...);
//   Value v = ctx->call("initExtension", {});   // throws ExtensionError on failure
#include <memory>
#include <string>
#include <string_view>

#include "runtime/events/EventDispatcher.h"
#include "runtime/extensions/ExtensionBackend.h"
#include "runtime/extensions/StatusEvent.h"

namespace runtime {

class ExtensionContext : public EventDispatcher {
  public:
    // Null (and a logged warning) when the extension is absent or refuses the context type.
    static std::shared_ptr<ExtensionContext> create(std::string_view extensionId,
                                                    std::string_view contextType);

    ExtensionContext(std::string extensionId, std::string contextType,
                     std::shared_ptr<ExtensionBackend> backend);
    ~ExtensionContext() override;

    const std::string& extensionId() const { return extensionId_; }
    const std::string& contextType() const { return contextType_; }

    // The function's result; throws ExtensionError when the call fails or after dispose().
    Value call(std::string_view function, const ValueList& args = {});
    void dispose();
    bool disposed() const { return backend_ == nullptr; }

  private:
    std::string extensionId_;
    std::string contextType_;
    std::shared_ptr<ExtensionBackend> backend_;
};

}  // namespace runtime
