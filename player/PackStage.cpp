#include "player/PackStage.h"

#include "bridge/Commands.h"
#include "runtime/core/Log.h"
#include "runtime/module/LoaderInfo.h"
#include "runtime/module/ModuleEvents.h"
#include "runtime/time/Loop.h"

namespace player {

PackStage::PackStage(std::shared_ptr<runtime::Stage> stage) : stage_(std::move(stage)) {}

PackStage::~PackStage() {
    *alive_ = false;
    shutdown();
}

void PackStage::start(const std::string& fileName) {
    loader_ = std::make_shared<runtime::Loader>();
    std::weak_ptr<bool> alive = alive_;
    const auto& info = loader_->contentLoaderInfo();
    info->addEventListener(runtime::Event::COMPLETE, [this, alive](runtime::Event&) {
        if (!alive.expired()) onLoaded();
    });
    info->addEventListener(runtime::LoadErrorEvent::IO_ERROR, [this, alive](runtime::Event& e) {
        if (alive.expired()) return;
        runtime::logError("player", "the launcher did not load: " + e.toString());
        loader_.reset();
        if (onLoadError) onLoadError(e.toString());
    });
    // A new class space: the launcher shares no class with the player.
    loader_->load(fileName, runtime::LoaderContext{runtime::ClassSpaceMode::New});
}

void PackStage::onLoaded() {
    const auto& info = loader_->contentLoaderInfo();
    runtime::Loop::current().setFrameRate(info->frameRate());
    // The launcher creates the bridge and declares itself ready as its root joins the stage.
    if (const auto root = loader_->content()) stage_->addChild(root);
    // Searched only after the root was added. Without the class the launcher stays on the stage,
    // but no host is attached and later notices are dropped.
    const auto space = info->classSpace();
    const auto api = space ? space->findClass(bridge::QVGAMEAPI_CLASS_NAME) : nullptr;
    if (!api) {
        runtime::logError("player", "the launcher has no bridge class");
        return;
    }
    host_.attach(api);
}

std::shared_ptr<runtime::DisplayObject> PackStage::launcherRoot() const {
    return loader_ ? loader_->content() : nullptr;
}

void PackStage::pauseGame() {
    host_.notifyGame("qvwGamePausing");
}

void PackStage::resumeGame() {
    host_.notifyGame("qvwGameResumed");
}

void PackStage::shutdown() {
    // Detaching sends the quitting notice and lets go of the module's class, both of which have to
    // happen while the module is still loaded.
    host_.detach();
    if (loader_) {
        const auto loader = std::move(loader_);
        loader->unloadAndStop();
    }
}

}  // namespace player
