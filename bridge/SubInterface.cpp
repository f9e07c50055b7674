/*
 * Forwards a sub-interface's direct call to its class, which the locked pointer keeps alive
 * meanwhile.
 */
#include "bridge/SubInterface.h"

#include "bridge/QVGameAPIClass.h"

namespace bridge {

runtime::Value SubInterface::apiCall(std::string_view name, const runtime::ValueList& args) const {
    const auto cls = cls_.lock();
    if (!cls) return runtime::Value::null();
    return cls->apiCall(name, args);
}

}  // namespace bridge
