#pragma once
// The native side of an extension: what answers calls by function name and raises status
// events. On the desktop a stand-in or a test fake takes its place (see ExtensionRegistry).
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/core/Value.h"

namespace runtime {

// A failed extension call: unknown function, bad arguments, disposed context.
class ExtensionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ExtensionBackend {
  public:
    virtual ~ExtensionBackend() = default;
    // Throws ExtensionError (or any std::exception) when the call fails.
    virtual Value call(std::string_view function, const ValueList& args) = 0;
    virtual void dispose() {}

    // Raises a status event on the context; safe from any thread, delivered on the loop.
    void emitStatus(std::string code, std::string level);

  private:
    friend class ExtensionContext;
    using Emitter = std::function<void(std::string, std::string)>;
    void setEmitter(Emitter emitter);
    std::mutex mutex_;
    Emitter emitter_;
};

}  // namespace runtime
