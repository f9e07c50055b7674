/*
 * Passes overlay variables through to the shared device store; a write is flushed at once, and the
 * result of the flush is ignored.
 */
#include "engagement/OverlayVariables.h"

#include "services/DeviceSharedObject.h"

namespace engagement {

bool OverlayVariables::isSet(const std::string& key) {
    return services::DeviceSharedObject::isFlagSet(key);
}

void OverlayVariables::store(const std::string& name, const std::string& value) {
    const auto& store = services::DeviceSharedObject::instance;
    if (!store) return;
    store->data().set(name, value);
    (void)store->flush();
}

}  // namespace engagement
