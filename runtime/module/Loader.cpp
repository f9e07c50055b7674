/*
 * Runs one module at a time from the load request to the closing of its code. The load methods go
 * through start, which takes a ticket and posts finish to the loop; finish finds the packaged
 * file, opens the library, runs the entry function under a new owner and dispatches complete, or
 * reports through fail. teardown undoes this for an unload, a failed start and destruction. Its
 * order matters: objects of module classes must be let go while the library is open, so closing
 * comes last, on a later turn.
 */
#include "runtime/module/Loader.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/module/Module.h"
#include "runtime/module/ModuleEntry.h"
#include "runtime/module/ModuleEvents.h"
#include "runtime/module/ModuleFiles.h"
#include "runtime/module/ModuleGuard.h"
#include "runtime/storage/AtomicFile.h"
#include "runtime/time/Loop.h"

namespace runtime {
namespace {

// A file that cannot be read counts as different. Sizes are compared before contents, so memcmp
// stays within both buffers.
bool sameBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::string onDisk;
    // No memcmp for empty bytes: an empty vector's data() may be null.
    return readWholeFile(file, onDisk) == ReadStatus::Read && onDisk.size() == bytes.size() &&
           (bytes.empty() || std::memcmp(onDisk.data(), bytes.data(), bytes.size()) == 0);
}

// c.parent is set by now, as start fills in a null one. New leaves it out of account, and Current
// hands it back without using the label.
std::shared_ptr<ClassSpace> spaceFor(const LoaderContext& c, const std::string& label) {
    switch (c.mode) {
        case ClassSpaceMode::New:
            return ClassSpace::createChild(ClassSpace::system(), label);
        case ClassSpaceMode::Current:
            return c.parent;
        case ClassSpaceMode::Child:
            break;
    }
    return ClassSpace::createChild(c.parent, label);
}

// Display objects of the module's own classes below container. Left on a stage once the
// code is closed, they would run unmapped code when drawn or destroyed.
void collectObjectsOf(const DisplayObjectContainer& container, const ModuleLibrary& library,
                      std::vector<std::shared_ptr<DisplayObject>>& found) {
    for (const auto& child : container.children()) {
        const DisplayObject& object = *child;
        // typeid on a reference gives the dynamic type, whose type_info lies in the library that
        // defines the class. A match is not searched further, since its children leave the stage
        // with it.
        if (library.contains(&typeid(object))) {
            found.push_back(child);
        } else if (const auto* inner = dynamic_cast<const DisplayObjectContainer*>(&object)) {
            collectObjectsOf(*inner, library, found);
        }
    }
}

void takeObjectsOffStages(const std::vector<const DisplayObjectContainer*>& stages,
                          const ModuleLibrary& library, const std::string& fileName) {
    std::vector<std::shared_ptr<DisplayObject>> found;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        if (!stages[i]) continue;
        // The list may name a stage twice; skip it when it already stands before index i. For {A,
        // null, A} the last entry finds A at index 0 instead of reaching 2, so A is walked once.
        if (std::find(stages.begin(), stages.begin() + static_cast<std::ptrdiff_t>(i), stages[i]) !=
            stages.begin() + static_cast<std::ptrdiff_t>(i))
            continue;
        collectObjectsOf(*stages[i], library, found);
    }
    // Removal waits until the walk is over, so that it cannot change a child list being iterated;
    // found keeps the objects alive meanwhile.
    for (const auto& object : found) {
        if (auto* parent = object->parent()) parent->removeChild(object.get());
    }
    if (!found.empty()) {
        logInfo("Module", fileName + ": took " + std::to_string(found.size()) +
                              " display objects of its classes off the stage");
    }
}

}  // namespace

Loader::Loader()
    : info_(std::make_shared<LoaderInfo>()), errors_(std::make_shared<EventDispatcher>()) {}

Loader::~Loader() {
    teardown(true);
}

void Loader::load(const std::string& fileName, LoaderContext context) {
    start(fileName, std::move(context), {}, Source::Packaged);
}

void Loader::loadBytes(std::vector<std::uint8_t> bytes, const std::string& fileName,
                       LoaderContext context) {
    start(fileName, std::move(context), std::move(bytes), Source::PackagedBytes);
}

void Loader::loadVerifiedBytes(std::vector<std::uint8_t> bytes, const std::string& fileName,
                               LoaderContext context) {
    start(fileName, std::move(context), std::move(bytes), Source::VerifiedBytes);
}

void Loader::start(std::string fileName, LoaderContext context, std::vector<std::uint8_t> bytes,
                   Source source) {
    // A new load replaces the old one, whether that is running or still waiting for its turn.
    if (info_->module_ || pending_ != 0) unloadAndStop();
    // The parent space is the caller's: resolve it now, not on the loop's turn.
    if (!context.parent) context.parent = ClassSpace::current();
    info_->url_ = fileName;
    const std::uint64_t ticket = nextTicket_++;
    // The ticket tells a stale job from the current one. If a load with ticket 1 is replaced by
    // one with ticket 2 before the loop turns, the first job finds pending_ at 2 and returns, and
    // the second goes on.
    pending_ = ticket;
    // The loader must be owned by a shared_ptr, else this is empty and the job does nothing. Being
    // weak, it lets the loader be destroyed while the job waits.
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    auto job = std::make_shared<std::tuple<std::string, LoaderContext, std::vector<std::uint8_t>>>(
        std::move(fileName), std::move(context), std::move(bytes));
    Loop::current().post([weak, job, source, ticket] {
        // self keeps the loader alive through finish, even if module code or a listener drops the
        // last outside reference.
        if (const auto self = std::static_pointer_cast<Loader>(weak.lock())) {
            auto& [name, ctx, data] = *job;
            self->finish(std::move(name), std::move(ctx), std::move(data), source, ticket);
        }
    });
}

void Loader::finish(std::string fileName, LoaderContext context, std::vector<std::uint8_t> bytes,
                    Source source, std::uint64_t ticket) {
    if (pending_ != ticket) return;  // unloaded or replaced meanwhile
    pending_ = 0;
    std::string error;
    // The name must resolve to a packaged file for every source, verified bytes included.
    const auto path = resolveModuleFile(fileName, error);
    if (!path) return fail(error);
    if (source != Source::Packaged && !context.allowCodeImport) {
        return fail("code import is not allowed: " + fileName);
    }
    if (source == Source::PackagedBytes && !sameBytes(*path, bytes)) {
        return fail("refusing module bytes that are not the packaged file " + fileName);
    }
    // For PackagedBytes the bytes serve only for the comparison above; the code is opened from the
    // file.
    auto library = source == Source::VerifiedBytes ? ModuleLibrary::openBytes(bytes, error)
                                                   : ModuleLibrary::open(path->string(), error);
    if (!library) return fail("cannot load module " + fileName + ": " + error);
    const auto entry = reinterpret_cast<ModuleEntry>(library->symbol(kModuleEntryName));
    if (!entry) return fail("not a module (no " + std::string(kModuleEntryName) + "): " + fileName);

    const auto space = spaceFor(context, fileName);
    const OwnerId owner = newOwnerId();
    auto module = std::make_shared<ModuleContext>(fileName, space, owner);
    // The sink holds the dispatcher weakly, so a context that outlives its loader does not keep it
    // alive.
    std::weak_ptr<EventDispatcher> errors = errors_;
    module->setErrorSink([errors](int id, const std::string& message, const std::string& stack) {
        if (const auto target = errors.lock()) {
            UncaughtErrorEvent event(id, message, stack);
            target->dispatchEvent(event);
        }
    });
    // Attach and store everything before the entry runs: currentModule() has to find the context
    // from inside it, and teardown needs module_ and library_ to undo a failed start.
    ModuleContext::attach(module);
    info_->module_ = module;
    library_ = std::move(library);

    int rc = 0;
    // rc stays 0 when the entry throws, so ok tells the cases apart. A return value of 3 adds
    // "(code 3)" to the message; an exception adds nothing, as runModuleCode has already reported
    // it.
    const bool ok = runModuleCode(owner, kModuleEntryName, [&] { rc = entry(*module); });
    if (!ok || rc != 0) {
        teardown(false);
        return fail("module " + fileName + " failed to start" +
                    (ok ? " (code " + std::to_string(rc) + ")" : ""));
    }
    // A root is optional: without one the load still completes and content() is null.
    if (const auto root = module->root()) {
        // Module listeners may run as the root joins the stage.
        runModuleCode(owner, "addedToStage", [&] { addChild(root); });
    }
    logInfo("Module", "loaded " + fileName);
    Event complete(Event::COMPLETE);
    info_->dispatchEvent(complete);
}

void Loader::fail(const std::string& text) {
    logError("Module", text);
    LoadErrorEvent event(text);
    info_->dispatchEvent(event);
}

std::shared_ptr<DisplayObject> Loader::content() const {
    return info_->content();
}

void Loader::unloadAndStop() {
    teardown(false);
}

void Loader::teardown(bool destroying) {
    pending_ = 0;
    // Moving module_ out first makes a repeated or nested call return at the next test.
    const auto module = std::move(info_->module_);
    if (!module) return;
    const OwnerId owner = module->owner();
    // Timers, tweens, sounds, frame handlers, listeners and classes of the module.
    runtime::purgeOwner(owner);
    // Holding current keeps its raw pointer in stages valid to the end. While destroying, the
    // loader's own stage() is not asked.
    const auto current = Stage::current();
    std::vector<const DisplayObjectContainer*> stages{current.get(),
                                                      destroying ? nullptr : stage()};
    if (const auto root = module->root()) {
        // The root's stage is noted before the root leaves its parent, while it can still be
        // reached from there.
        stages.push_back(root->stage());
        if (!destroying && root->parent()) root->parent()->removeChild(root.get());
        // Two references are expected, this local and the module's root_; a third means that
        // something else still holds the root.
        if (!destroying && root.use_count() > 2) {
            logWarning("Module", module->fileName() + ": its root is still referenced at unload");
        }
    }
    ModuleContext::detach(owner);
    // Let go of the sink, root and symbols while the library is still open, as their destructors
    // may be module code.
    module->setErrorSink(nullptr);
    module->setRoot(nullptr);
    module->setSymbolLibrary(nullptr);
    if (module.use_count() > 1) {
        logWarning("Module", module->fileName() + ": context still referenced at unload");
    }
    if (!library_) return;
    takeObjectsOffStages(stages, *library_, module->fileName());
    if (current) current->dropTargetsOffStage();
    // Close the code on a later turn: module code may be on the stack right now.
    std::shared_ptr<ModuleLibrary> library = std::move(library_);
    // Once this function returns, the posted lambda holds the only reference, so the library
    // closes when the loop discards the job.
    Loop::current().post([library] {});
    logInfo("Module", "unloaded " + module->fileName());
}

}  // namespace runtime
