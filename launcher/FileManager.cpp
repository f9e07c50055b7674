/*
 * Keeps at most one game module alive, with its loader, file name and listener id in one shared
 * slot. loadToPlayGame fills the slot and starts the load, which ends in onLoaded, where the
 * game's root joins the launcher, or in onFailed. When the root leaves the stage, onRootRemoved
 * brings the category screen back and empties the slot in a later loop call. Each of these
 * handlers first checks that its loader is still the one in the slot, so a late event from an
 * earlier game changes nothing.
 */
#include "launcher/FileManager.h"

#include "launcher/BaseContenerView.h"
#include "launcher/MainApp.h"
#include "launcher/MenuScene.h"
#include "runtime/core/Log.h"
#include "runtime/module/Loader.h"
#include "runtime/module/LoaderInfo.h"
#include "runtime/module/ModuleEvents.h"
#include "runtime/time/Loop.h"

namespace launcher {

namespace {

constexpr const char* kTag = "FileManager";

struct GameSlot {
    std::shared_ptr<runtime::Loader> _gameLoader;  // the current game loader
    std::string fileName;
    runtime::ListenerId removed = 0;
};

GameSlot& slot() {
    static GameSlot current;
    return current;
}

// Null is not current even while the slot is empty; otherwise an expired weak pointer would match
// the slot's own null.
bool isCurrent(const std::shared_ptr<runtime::Loader>& loader) {
    return loader && slot()._gameLoader == loader;
}

void tellView(bool started, const std::string& fileName) {
    BaseContenerView* view = BaseContenerView::instance();
    if (!view) return;
    started ? view->gameStarted() : view->gameFailed(fileName);
}

void showCategoryScreen(bool shown) {
    // The qualified name is needed because MenuScene's own two-argument setVisible hides the
    // inherited one.
    if (MainApp* app = MainApp::getInstance(); app && app->menu())
        app->menu()->runtime::DisplayObject::setVisible(shown);
}

}  // namespace

bool FileManager::loadToPlayGame(const std::string& fileName) {
    if (slot()._gameLoader) {
        runtime::logWarning(
            kTag, "a game is loading or running already; " + fileName + " is not started");
        return false;
    }
    auto loader = std::make_shared<runtime::Loader>();
    // The slot is filled before load() is called, so an event sent from inside that call already
    // finds its loader current.
    slot() = {loader, fileName, 0};
    // The listeners hang on the loader's own info object, so they hold it weakly; a shared pointer
    // there could keep the loader alive through itself.
    std::weak_ptr<runtime::Loader> weak = loader;
    const auto& info = loader->contentLoaderInfo();
    info->addEventListener(runtime::Event::COMPLETE, [weak](runtime::Event&) {
        if (const auto l = weak.lock()) onLoaded(l);
    });
    info->addEventListener(runtime::LoadErrorEvent::IO_ERROR, [weak](runtime::Event& e) {
        const auto* error = dynamic_cast<runtime::LoadErrorEvent*>(&e);
        if (const auto l = weak.lock()) onFailed(l, error ? error->text() : "load error");
    });
    // No class-space setting of its own: a child of the launcher's space.
    loader->load(kGamesFolder + fileName);
    return true;
}

bool FileManager::busy() {
    return slot()._gameLoader != nullptr;
}

std::shared_ptr<runtime::Loader> FileManager::gameLoader() {
    return slot()._gameLoader;
}

void FileManager::onLoaded(const std::shared_ptr<runtime::Loader>& loader) {
    if (!isCurrent(loader)) return;
    const auto root = loader->content();
    MainApp* app = MainApp::getInstance();
    if (!root || !app)
        return onFailed(loader, root ? "the launcher is gone" : "the module has no root");
    std::weak_ptr<runtime::Loader> weak = loader;
    // The id is kept so that onRootRemoved can take this listener off the root again.
    slot().removed =
        root->addEventListener(runtime::Event::REMOVED_FROM_STAGE, [weak](runtime::Event&) {
            if (const auto l = weak.lock()) onRootRemoved(l);
        });
    app->addChild(root);  // on top of the category screen; the game starts as it joins
    // Hidden while the game plays: its dialogs do not cover the whole stage.
    showCategoryScreen(false);
    runtime::logInfo(kTag, "started " + slot().fileName);
    tellView(true, slot().fileName);
}

void FileManager::onFailed(const std::shared_ptr<runtime::Loader>& loader, const std::string& why) {
    if (!isCurrent(loader)) return;
    // Copied because the slot is emptied before the view is told.
    const std::string fileName = slot().fileName;
    runtime::logError(kTag, "the game " + fileName + " did not start: " + why);
    loader->unloadAndStop();
    // From here busy() is false, so the view's failure handler already sees the launcher free for
    // another game.
    slot() = {};
    tellView(false, fileName);
}

void FileManager::onRootRemoved(const std::shared_ptr<runtime::Loader>& loader) {
    if (!isCurrent(loader)) return;
    if (const auto root = loader->content(); root && slot().removed != 0)
        (void)root->removeEventListener(slot().removed);
    slot().removed = 0;
    showCategoryScreen(true);
    // The game's quit is still on the stack: unload once it has run to its end.
    std::weak_ptr<runtime::Loader> weak = loader;
    // Until this call runs the slot stays taken, so a new game is refused. If unloadGame() empties
    // the slot first, the check inside fails and nothing is unloaded twice.
    runtime::Loop::current().callLater(0, [weak] {
        const auto l = weak.lock();
        if (!isCurrent(l)) return;
        runtime::logInfo(kTag, "unloading " + slot().fileName);
        slot() = {};
        l->unloadAndStop();
    });
}

void FileManager::unloadGame() {
    // Emptying the slot before the unload makes a removal event sent during it fail the isCurrent
    // check, so no second unload is queued.
    GameSlot gone = std::move(slot());
    slot() = {};
    if (gone._gameLoader) gone._gameLoader->unloadAndStop();
    showCategoryScreen(true);
}

}  // namespace launcher
