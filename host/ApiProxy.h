#pragma once
// The host's handle on a hosted module's bridge class, reached by member name only.
#include <memory>
#include <string>

#include "runtime/core/Value.h"
#include "runtime/module/ClassInfo.h"

namespace host {

class ApiProxy {
  public:
    ApiProxy(std::shared_ptr<runtime::ClassInfo> apiClass, runtime::Value callback);

    // The host's half of the container-ready handshake.
    void tellGameAPIReady();
    // Releases the bridge instance when the class has the hook.
    void dispose();
    void notifyGame(const std::string& type);

    const std::shared_ptr<runtime::ClassInfo> apiClass;

  private:
    runtime::Value callback_;
};

}  // namespace host
