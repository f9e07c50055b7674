/*
 * Puts a background and a loader on the stage, waits for the load, then runs a timer and reports
 * its end through the handlers. show() starts the sequence, onLoaded() places the module and arms
 * the timer, and remove() takes everything down at whatever point it has reached. The callbacks
 * given to the loader and the loop hold a weak reference to alive_, so one that fires after this
 * object is gone returns without touching it.
 */
#include "host/SplashScreen.h"

#include <exception>
#include <utility>

#include "host/RemoveFromParent.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/module/LoaderInfo.h"
#include "runtime/module/ModuleEvents.h"

namespace host {

using hostbase::ALSettings;
using hostbase::textDebug;

std::uint32_t SplashScreen::backgroundColour() {
    const auto text = ALSettings::getSetting("bgc");
    if (!text || text->empty()) return 0;
    try {
        std::size_t used = 0;
        const bool hex = text->rfind("0x", 0) == 0 || text->rfind("0X", 0) == 0;
        // stoul throws when there are no digits, as in a bare "0x", and when the number overflows;
        // the catch turns both into 0.
        const unsigned long v = std::stoul(hex ? text->substr(2) : *text, &used, hex ? 16 : 10);
        // The whole text must have been consumed: "12ab" parses as 12 with used at 2 of 4, so it
        // gives 0.
        if (used != (hex ? text->size() - 2 : text->size())) return 0;
        // Keeps the low 24 bits: 0xFF336699 becomes 0x336699.
        return static_cast<std::uint32_t>(v & 0xFFFFFF);
    } catch (const std::exception&) {
        return 0;
    }
}

SplashScreen::SplashScreen(Handlers handlers) : handlers_(std::move(handlers)) {}

SplashScreen::~SplashScreen() {
    *alive_ = false;
    if (timer_ != 0 && runtime::Loop::available()) (void)runtime::Loop::current().cancel(timer_);
}

void SplashScreen::show(const std::shared_ptr<runtime::Stage>& stage) {
    stage_ = stage;
    background_ = std::make_shared<runtime::Shape>();
    background_->setName("splashBg");
    background_->graphics().beginFill(backgroundColour(), 1.0);
    background_->graphics().drawRect(0, 0, stage->stageWidth(), stage->stageHeight());
    background_->graphics().endFill();
    stage->addChild(background_);
    loader_ = std::make_shared<runtime::Loader>();
    loader_->setName("splash");
    stage->addChild(loader_);
    std::weak_ptr<bool> alive = alive_;
    const auto& info = loader_->contentLoaderInfo();
    info->addEventListener(runtime::Event::COMPLETE, [this, alive](runtime::Event&) {
        if (!alive.expired()) onLoaded();
    });
    info->addEventListener(runtime::LoadErrorEvent::IO_ERROR, [this, alive](runtime::Event& e) {
        if (alive.expired()) return;
        const auto* err = dynamic_cast<runtime::LoadErrorEvent*>(&e);
        handlers_.loadFailed(err ? err->text() : e.toString());
    });
    loader_->load(kModuleFile, runtime::LoaderContext{runtime::ClassSpaceMode::New});
}

void SplashScreen::onLoaded() {
    const auto s = stage_.lock();
    if (!s || !loader_) return;
    const auto& info = loader_->contentLoaderInfo();
    // On a stage 800 wide, a module that declares 600 gets x = 400 - 300 = 100.
    loader_->setX(s->stageWidth() / 2 - info->width() / 2);
    loader_->setY(s->stageHeight() / 2 - info->height() / 2);
    std::weak_ptr<bool> alive = alive_;
    timer_ = runtime::Loop::current().callLater(kDurationMs, [this, alive] {
        if (alive.expired()) return;
        // Cleared before the handler runs, so waiting() is already false there and a remove()
        // called from it has no timer to cancel.
        timer_ = 0;
        handlers_.waitEnded();
    });
}

void SplashScreen::remove() {
    if (timer_ != 0 && runtime::Loop::available()) {
        (void)runtime::Loop::current().cancel(timer_);
        timer_ = 0;
    }
    if (loader_) {
        // The listeners go before the unload, so a late load event cannot start a new wait.
        loader_->contentLoaderInfo()->removeAllEventListeners();
        try {
            // A failed unload is only logged; the loader and background still leave the stage.
            loader_->unloadAndStop();
        } catch (const std::exception&) {
            textDebug("unable to shut down the splash");
        }
        removeFromParent(loader_);
        loader_.reset();
    }
    removeFromParent(background_);
    background_.reset();
}

}  // namespace host
