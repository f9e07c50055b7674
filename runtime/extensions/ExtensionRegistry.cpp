/*
 * Keeps one process-wide map from extension id to factory, which create() consults to build a
 * backend for a context type. ScopedExtension ties an entry to a scope by adding it on
 * construction and removing it by id on destruction.
 */
#include "runtime/extensions/ExtensionRegistry.h"

#include <map>

namespace runtime {
namespace {
// The map is built on first use, so registration from another static initializer works.
// std::less<> allows lookup by string_view without building a string.
std::map<std::string, ExtensionFactory, std::less<>>& factories() {
    static std::map<std::string, ExtensionFactory, std::less<>> f;
    return f;
}
}  // namespace

void ExtensionRegistry::add(std::string extensionId, ExtensionFactory factory) {
    factories()[std::move(extensionId)] = std::move(factory);
}

bool ExtensionRegistry::remove(std::string_view extensionId) {
    const auto it = factories().find(extensionId);
    if (it == factories().end()) return false;
    factories().erase(it);
    return true;
}

bool ExtensionRegistry::has(std::string_view extensionId) {
    return factories().find(extensionId) != factories().end();
}

std::vector<std::string> ExtensionRegistry::ids() {
    std::vector<std::string> out;
    for (const auto& [id, f] : factories()) out.push_back(id);
    return out;
}

void ExtensionRegistry::clear() {
    factories().clear();
}

std::shared_ptr<ExtensionBackend> ExtensionRegistry::create(std::string_view extensionId,
                                                            std::string_view contextType) {
    const auto it = factories().find(extensionId);
    // An id registered with an empty factory counts as absent here, although has() still reports
    // it.
    if (it == factories().end() || !it->second) return nullptr;
    const ExtensionFactory factory = it->second;  // the factory may re-register
    return factory(contextType);
}

ScopedExtension::ScopedExtension(std::string extensionId, ExtensionFactory factory)
    : id_(std::move(extensionId)) {
    ExtensionRegistry::add(id_, std::move(factory));
}

ScopedExtension::~ScopedExtension() {
    (void)ExtensionRegistry::remove(id_);  // a test may have cleared the registry already
}

}  // namespace runtime
