/*
 * Answers questions about a load from the module context, falling back to zero, null or kHostOwner
 * while module_ is null, which is so before Loader::finish sets it and again once teardown has
 * moved it out.
 */
#include "runtime/module/LoaderInfo.h"

#include "runtime/display/DisplayObject.h"
#include "runtime/module/Module.h"

namespace runtime {

double LoaderInfo::frameRate() const {
    return module_ ? module_->frameRate() : 0;
}

double LoaderInfo::width() const {
    return module_ ? module_->stageWidth() : 0;
}

double LoaderInfo::height() const {
    return module_ ? module_->stageHeight() : 0;
}

std::shared_ptr<ClassSpace> LoaderInfo::classSpace() const {
    return module_ ? module_->classSpace() : nullptr;
}

std::shared_ptr<DisplayObject> LoaderInfo::content() const {
    return module_ ? module_->root() : nullptr;
}

OwnerId LoaderInfo::owner() const {
    return module_ ? module_->owner() : kHostOwner;
}

}  // namespace runtime
