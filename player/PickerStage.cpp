/*
 * Loads the picker module on construction and, once it is there, shows its root on the stage with
 * one chosen page visible. The destructor unloads the module again.
 */
#include "player/PickerStage.h"

#include <string>

#include "runtime/core/Log.h"
#include "runtime/module/LoaderInfo.h"
#include "runtime/module/ModuleEvents.h"
#include "runtime/time/Loop.h"

namespace player {

PickerStage::PickerStage(std::shared_ptr<runtime::Stage> stage, int page)
    : stage_(std::move(stage)), page_(page), loader_(std::make_shared<runtime::Loader>()) {
    const auto& info = loader_->contentLoaderInfo();
    // The loader lives as long as this object, so its events never outlive it.
    info->addEventListener(runtime::Event::COMPLETE, [this](runtime::Event&) { onLoaded(); });
    info->addEventListener(runtime::LoadErrorEvent::IO_ERROR, [](runtime::Event& e) {
        runtime::logError("player", "the picker did not load: " + e.toString());
    });
    loader_->load(kPickerFile, runtime::LoaderContext{runtime::ClassSpaceMode::Current});
}

PickerStage::~PickerStage() {
    loader_->unloadAndStop();
}

void PickerStage::onLoaded() {
    runtime::Loop::current().setFrameRate(loader_->contentLoaderInfo()->frameRate());
    const auto root =
        std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(loader_->content());
    // Missing content and a root that is no container both end here, with nothing shown.
    if (!root) return;
    for (const auto& child : root->children()) {
        const std::string& name = child->name();
        // With page_ at 2, "page_2" shows while "page_1" and "page_3" hide; children without the
        // prefix, such as the backdrop, stay as they are. A number that no page has hides all the
        // pages.
        if (name.rfind("page_", 0) == 0) child->setVisible(name == "page_" + std::to_string(page_));
    }
    stage_->addChild(root);
}

}  // namespace player
