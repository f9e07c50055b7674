#include "hostbase/NativeExtension.h"

#include <cstdint>
#include <exception>

#include "runtime/extensions/ExtensionRegistry.h"

namespace hostbase {
namespace {

// closeAll() moves it on; a context opened under an older value is opened again.
std::uint64_t generation = 0;

}  // namespace

NativeExtension::NativeExtension(std::string extensionId, std::string contextType)
    : id_(std::move(extensionId)), type_(std::move(contextType)) {}

NativeExtension::~NativeExtension() = default;

void NativeExtension::closeAll() {
    ++generation;
}

runtime::ExtensionContext* NativeExtension::context() {
    if (context_ && !context_->disposed() && generation_ == generation) return context_.get();
    if (context_ && generation_ != generation) context_->dispose();
    context_.reset();
    generation_ = generation;
    // Absent extensions are common on the desktop; ask the registry first so nothing is logged.
    if (!runtime::ExtensionRegistry::has(id_)) return nullptr;
    context_ = runtime::ExtensionContext::create(id_, type_);
    return context_.get();
}

std::optional<runtime::Value> NativeExtension::call(std::string_view function,
                                                    const runtime::ValueList& args) {
    auto* c = context();
    if (!c) return std::nullopt;
    return c->call(function, args);
}

std::optional<runtime::Value> NativeExtension::tryCall(std::string_view function,
                                                       const runtime::ValueList& args) {
    try {
        return call(function, args);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void NativeExtension::close() {
    if (context_) context_->dispose();
    context_.reset();
}

}  // namespace hostbase
