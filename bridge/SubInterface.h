#pragma once
// What the stateless sub-interfaces share: one direct call through their class.
#include <memory>
#include <string_view>

#include "runtime/core/Value.h"

namespace bridge {

class QVGameAPIClass;

class SubInterface {
  protected:
    explicit SubInterface(std::weak_ptr<QVGameAPIClass> cls) : cls_(std::move(cls)) {}
    // Null once the class is gone.
    runtime::Value apiCall(std::string_view name, const runtime::ValueList& args) const;

  private:
    std::weak_ptr<QVGameAPIClass> cls_;
};

}  // namespace bridge
