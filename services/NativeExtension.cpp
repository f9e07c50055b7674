/*
 * Wraps one native extension whose context is created on first use and created again after it was
 * closed or disposed. Each wrapper enters itself in a shared set for its lifetime, which lets
 * closeAll reach them all. Calls go through context, and a missing extension shows as nullopt.
 */
#include "services/NativeExtension.h"

#include <exception>
#include <set>

#include "runtime/app/ExtensionRegistry.h"

namespace services {
namespace {

// A static inside a function, so it exists even for a wrapper constructed during static
// initialization.
std::set<NativeExtension*>& all() {
    static std::set<NativeExtension*> s;
    return s;
}

}  // namespace

NativeExtension::NativeExtension(std::string extensionId, std::string contextType)
    : id_(std::move(extensionId)), type_(std::move(contextType)) {
    all().insert(this);
}

NativeExtension::~NativeExtension() {
    all().erase(this);
}

// close leaves the set unchanged, so the loop stays valid. The wrappers remain usable, and their
// next call opens a new context.
void NativeExtension::closeAll() {
    for (auto* e : all()) e->close();
}

runtime::ExtensionContext* NativeExtension::context() {
    // A context disposed elsewhere is not reused; it is dropped and replaced below.
    if (context_ && !context_->disposed()) return context_.get();
    context_.reset();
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

// Returns nullopt both for a missing extension and for a call that threw; use call where the two
// must be told apart.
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

}  // namespace services
