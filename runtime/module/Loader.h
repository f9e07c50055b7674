#pragma once
// Loads a module by file name from the packaged files into a class space, and holds its
// root display object as content. Completion is asynchronous: on a later turn of the loop
// contentLoaderInfo() dispatches "complete" or "ioError"; errors that module code throws
// later come as "uncaughtError" on uncaughtErrorEvents().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/module/ClassSpace.h"
#include "runtime/module/LoaderInfo.h"

namespace runtime {

enum class ClassSpaceMode {
    New,      // a new space under the system space: shares no class with the loader
    Child,    // a new space under parent (the loader's space): sees the parent's classes
    Current,  // parent itself: the module's classes join it
};

struct LoaderContext {
    LoaderContext(ClassSpaceMode m = ClassSpaceMode::Child, std::shared_ptr<ClassSpace> p = {},
                  bool allowCode = true)
        : mode(m), parent(std::move(p)), allowCodeImport(allowCode) {}
    ClassSpaceMode mode = ClassSpaceMode::Child;
    std::shared_ptr<ClassSpace> parent;  // null: ClassSpace::current() at the call
    bool allowCodeImport = true;         // loadBytes of a module needs it
};

class ModuleLibrary;

class Loader : public DisplayObjectContainer {
  public:
    Loader();
    ~Loader() override;

    // fileName is relative to the package root (any extension); no absolute paths, no "..".
    void load(const std::string& fileName, LoaderContext context = {});
    // Loads a module from bytes fetched from the packaged file fileName. Code never comes
    // from elsewhere: the bytes must be that file's content, else "ioError".
    void loadBytes(std::vector<std::uint8_t> bytes, const std::string& fileName,
                   LoaderContext context = {});

    // Ends the module's timers, tweens, sounds, frame handlers and listeners, takes its
    // display objects off the stage, removes its classes, then unloads its code (on the
    // next turn of the loop, once no module code is on the stack).
    void unloadAndStop();
    // Loads a module from bytes its caller has verified (a storage copy whose signature the host
    // checked) in place of the packaged file fileName; the bytes load from a private in-memory
    // file, never from disk again.
    void loadVerifiedBytes(std::vector<std::uint8_t> bytes, const std::string& fileName,
                           LoaderContext context = {});
    void unload() { unloadAndStop(); }  // there is no unload that leaves module code running

    std::shared_ptr<DisplayObject> content() const;
    const std::shared_ptr<LoaderInfo>& contentLoaderInfo() const { return info_; }
    const std::shared_ptr<EventDispatcher>& uncaughtErrorEvents() const { return errors_; }
    bool loading() const { return pending_ != 0; }

  private:
    enum class Source { Packaged, PackagedBytes, VerifiedBytes };
    void start(std::string fileName, LoaderContext context, std::vector<std::uint8_t> bytes,
               Source source);
    void finish(std::string fileName, LoaderContext context, std::vector<std::uint8_t> bytes,
                Source source, std::uint64_t ticket);
    void fail(const std::string& text);
    void teardown(bool destroying);

    std::shared_ptr<LoaderInfo> info_;
    std::shared_ptr<EventDispatcher> errors_;
    std::unique_ptr<ModuleLibrary> library_;
    std::uint64_t pending_ = 0;  // ticket of the load under way; 0 when none
    std::uint64_t nextTicket_ = 1;
};

}  // namespace runtime
