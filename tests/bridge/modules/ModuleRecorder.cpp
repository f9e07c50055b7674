/*
 * Records event types in arrival order and gives the records back as value lists.
 */
#include "modules/ModuleRecorder.h"

#include <cstdint>

#include "bridge/QVGameAPIClass.h"

namespace bridgetest {

bridge::ListenerRef ModuleRecorder::listener(std::function<void()> then) {
    // The listener keeps a bare pointer to the recorder, which must therefore outlive it.
    return bridge::makeListener([this, then](runtime::Event& e) {
        // Recorded first, so the type is kept even if then throws.
        events.push_back(e.type());
        if (then) then();
    });
}

namespace {
runtime::Value toList(const std::vector<std::string>& texts) {
    runtime::ValueList list;
    for (const auto& t : texts) list.emplace_back(t);
    return runtime::Value(std::move(list));
}
}  // namespace

runtime::Value ModuleRecorder::eventList() const {
    return toList(events);
}
runtime::Value ModuleRecorder::errorList() const {
    return toList(errors);
}

runtime::Value instanceAddress() {
    const auto cls = bridge::QVGameAPIClass::current();
    // hasInstance is asked first so that getInstance is called just when there is one.
    if (!cls || !cls->hasInstance()) return runtime::Value(0);
    // Meant for comparing; a double is exact up to 2^53.
    return runtime::Value(
        static_cast<double>(reinterpret_cast<std::uintptr_t>(cls->getInstance().get())));
}

}  // namespace bridgetest
