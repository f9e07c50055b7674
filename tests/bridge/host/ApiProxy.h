#pragma once
// The host's handle on a module's bridge class: its three hooks, called by name.
#include <memory>
#include <string>

#include "runtime/core/Value.h"
#include "runtime/module/ClassInfo.h"

namespace bridgetest {

class ApiProxy {
  public:
    ApiProxy(std::shared_ptr<runtime::ClassInfo> apiClass, runtime::Value commandCallback);

    // The host's half of the container-ready handshake.
    void tellGameAPIReady();
    // One container message; the parameter list is always [0].
    void notifyGame(const std::string& type);
    // The bridge's tear-down, when the class has that hook.
    void dispose();

    const std::shared_ptr<runtime::ClassInfo>& apiClass() const { return apiClass_; }

  private:
    std::shared_ptr<runtime::ClassInfo> apiClass_;
    runtime::Value callback_;
};

}  // namespace bridgetest
