#pragma once
// What a loader knows about the module it loaded; dispatches "complete" (an Event) and
// "ioError" (a LoadErrorEvent) for the load.
#include <memory>
#include <string>

#include "runtime/events/EventDispatcher.h"
#include "runtime/module/ClassSpace.h"

namespace runtime {

class DisplayObject;
class ModuleContext;

class LoaderInfo : public EventDispatcher {
  public:
    const std::string& url() const { return url_; }  // the module's file name
    bool loaded() const { return module_ != nullptr; }
    // Declared by the module (zero before the load completes).
    double frameRate() const;
    double width() const;
    double height() const;
    std::shared_ptr<ClassSpace> classSpace() const;  // null before the load completes
    std::shared_ptr<DisplayObject> content() const;
    OwnerId owner() const;  // kHostOwner before the load completes
    const std::shared_ptr<ModuleContext>& module() const { return module_; }

  private:
    friend class Loader;
    std::string url_;
    std::shared_ptr<ModuleContext> module_;
};

}  // namespace runtime
