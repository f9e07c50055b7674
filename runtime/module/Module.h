#pragma once
// A loaded module: its context (what the module sees) and its code (the opened library).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Owner.h"
#include "runtime/module/ClassSpace.h"

namespace runtime {

class DisplayObject;

// What a module is given at init and what it declares. Live from before init until the
// module is unloaded; library code linked into a module finds it through currentModule().
class ModuleContext {
  public:
    ModuleContext(std::string fileName, std::shared_ptr<ClassSpace> space, OwnerId owner);
    ~ModuleContext();
    ModuleContext(const ModuleContext&) = delete;
    ModuleContext& operator=(const ModuleContext&) = delete;

    const std::string& fileName() const { return fileName_; }
    const std::shared_ptr<ClassSpace>& classSpace() const { return space_; }
    OwnerId owner() const { return owner_; }

    // Declarations; until made: 24 fps and 550 x 400.
    void setFrameRate(double fps);
    double frameRate() const { return frameRate_; }
    void setStageSize(double width, double height);
    double stageWidth() const { return stageWidth_; }
    double stageHeight() const { return stageHeight_; }

    // The root display object; it becomes the loader's content.
    void setRoot(std::shared_ptr<DisplayObject> root) { root_ = std::move(root); }
    const std::shared_ptr<DisplayObject>& root() const { return root_; }

    // Slot for the module's library of symbols (kept by the art layer).
    void setSymbolLibrary(std::shared_ptr<void> library) { symbols_ = std::move(library); }
    const std::shared_ptr<void>& symbolLibrary() const { return symbols_; }
    template <class T>
    std::shared_ptr<T> symbolLibraryAs() const {
        return std::static_pointer_cast<T>(symbols_);
    }

    // The live module of an owner; null for the host or an unloaded module.
    static std::shared_ptr<ModuleContext> forOwner(OwnerId owner);

    // Where uncaught errors of this module go (set by its loader).
    using ErrorSink =
        std::function<void(int id, const std::string& message, const std::string& stack)>;
    void setErrorSink(ErrorSink sink) { errorSink_ = std::move(sink); }
    void reportError(int id, const std::string& message, const std::string& stack) const;

    // Registers this context as its owner's live module (done by the loader).
    static void attach(const std::shared_ptr<ModuleContext>& ctx);
    static void detach(OwnerId owner);

  private:
    std::string fileName_;
    std::shared_ptr<ClassSpace> space_;
    OwnerId owner_;
    double frameRate_ = 24;
    double stageWidth_ = 550;
    double stageHeight_ = 400;
    std::shared_ptr<DisplayObject> root_;
    std::shared_ptr<void> symbols_;
    ErrorSink errorSink_;
};

// The module whose owner is current; null while host code runs.
std::shared_ptr<ModuleContext> currentModule();

// The opened library of a module. Closing it unloads the code; nothing of the module may
// run or be destroyed after that.
class ModuleLibrary {
  public:
    // Opens the file with RTLD_NOW | RTLD_LOCAL; null with error set on failure. A file that is
    // no shared library, or whose segments do not all lie within it, is refused before the
    // dynamic loader sees it (checkElfFile). When the file's code is still resident (another
    // load holds it), a private copy of the same bytes is opened so that this load starts
    // with fresh statics.
    static std::unique_ptr<ModuleLibrary> open(const std::string& path, std::string& error);
    // Opens these bytes from a private in-memory file (checked as open checks a file), so
    // nothing on disk can change them between a caller's check and the load.
    static std::unique_ptr<ModuleLibrary> openBytes(const std::vector<std::uint8_t>& bytes,
                                                    std::string& error);
    ~ModuleLibrary();  // dlclose
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    void* symbol(const char* name) const;
    // True when address lies in this library's code or data (a class's type_info, say).
    bool contains(const void* address) const;

    struct Token {};
    ModuleLibrary(Token, void* handle, int fd);  // fd: the private copy's, else -1

  private:
    void* handle_;
    int fd_;
};

}  // namespace runtime
