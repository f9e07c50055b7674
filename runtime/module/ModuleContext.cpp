/*
 * Keeps a module's declared settings and a registry that maps each owner to its live context. The
 * loader attaches a context before module code runs and detaches it at unload; in between,
 * currentModule() finds it through the current owner.
 */
#include <cmath>
#include <map>

#include "runtime/core/Log.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/module/Module.h"

namespace runtime {
namespace {
// The entries are weak, so the registry never keeps a module alive.
std::map<OwnerId, std::weak_ptr<ModuleContext>>& liveModules() {
    static std::map<OwnerId, std::weak_ptr<ModuleContext>> modules;
    return modules;
}
}  // namespace

ModuleContext::ModuleContext(std::string fileName, std::shared_ptr<ClassSpace> space, OwnerId owner)
    : fileName_(std::move(fileName)), space_(std::move(space)), owner_(owner) {}

ModuleContext::~ModuleContext() {
    // The root and the symbol library may hold module code: release them as the module.
    OwnerScope scope(owner_);
    // Reset by hand: members would otherwise be destroyed after this body, when scope has already
    // ended.
    root_.reset();
    symbols_.reset();
    errorSink_ = nullptr;
}

void ModuleContext::setFrameRate(double fps) {
    // Written as !(fps > 0) so that NaN is refused along with zero and negative rates; the earlier
    // rate stays.
    if (!(fps > 0) || !std::isfinite(fps)) {
        logWarning("Module", fileName_ + ": ignoring frame rate " + std::to_string(fps));
        return;
    }
    frameRate_ = fps;
}

void ModuleContext::setStageSize(double width, double height) {
    // One bad value refuses both, so width and height always come from the same call.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) {
        logWarning("Module", fileName_ + ": ignoring stage size");
        return;
    }
    stageWidth_ = width;
    stageHeight_ = height;
}

void ModuleContext::reportError(int id, const std::string& message,
                                const std::string& stack) const {
    if (errorSink_) errorSink_(id, message, stack);
}

std::shared_ptr<ModuleContext> ModuleContext::forOwner(OwnerId owner) {
    if (owner == kHostOwner) return nullptr;
    auto& modules = liveModules();
    const auto it = modules.find(owner);
    // lock() also gives null when the context has died without being detached.
    return it == modules.end() ? nullptr : it->second.lock();
}

void ModuleContext::attach(const std::shared_ptr<ModuleContext>& ctx) {
    if (ctx) liveModules()[ctx->owner()] = ctx;
}

void ModuleContext::detach(OwnerId owner) {
    liveModules().erase(owner);
}

std::shared_ptr<ModuleContext> currentModule() {
    return ModuleContext::forOwner(currentOwner());
}

}  // namespace runtime
