#include "player/GameStage.h"

#include <array>
#include <exception>
#include <stdexcept>
#include <utility>

#include "bridge/BridgeRegistration.h"
#include "bridge/QVGameAPIStatics.h"
#include "bridge/QVGameEvent.h"
#include "runtime/core/Log.h"
#include "runtime/module/ClassSpace.h"
#include "runtime/module/LoaderInfo.h"
#include "runtime/module/ModuleGuard.h"
#include "runtime/time/Loop.h"

namespace player {

namespace {

// Names match exactly, so "Velmora" is unknown. The array size must equal the number of rows: a
// spare entry would have an empty name and match an empty request.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kGames{{
    {"velmora", "games/velmora.so"},
    {"tarrowind", "games/tarrowind.so"},
    {"ossenby", "games/ossenby.so"},
}};

std::shared_ptr<runtime::ClassInfo> launcherApiClass() {
    return runtime::ClassSpace::application()->findOwnClass(bridge::QVGAMEAPI_CLASS_NAME);
}

}  // namespace

GameStage::GameStage(std::shared_ptr<runtime::Stage> stage) : stage_(std::move(stage)) {}

GameStage::~GameStage() {
    *alive_ = false;
    // The module goes first, while the launcher root and the bridge class it shares are still in
    // place.
    shutdown();
    if (root_ && root_->parent()) root_->parent()->removeChild(root_.get());
    // The launcher's registration goes with it, so a new launcher starts afresh.
    if (registered_)
        runtime::ClassSpace::application()->unregisterClass(bridge::QVGAMEAPI_CLASS_NAME);
}

std::optional<std::string> GameStage::moduleFile(std::string_view game) {
    for (const auto& [name, file] : kGames)
        if (name == game) return std::string(file);
    return std::nullopt;
}

bool GameStage::start() {
    root_ = std::make_shared<runtime::Sprite>();
    root_->setName("MainApp");
    stage_->addChild(root_);
    try {
        if (!bridge::registerQVGameAPI(runtime::ClassSpace::application()))
            throw std::runtime_error("the bridge class cannot be registered");
        // Set at once, so the destructor undoes the registration even when a later step here
        // throws.
        registered_ = true;
        const auto api = bridge::statics::create(stage_, kPackGameId);
        std::weak_ptr<bool> alive = alive_;
        // The listener is in place before gameReady() and attach(), as the event has to arrive
        // during those calls: the flag it sets is this function's result.
        api->addEventListener(bridge::QVGameEvent::CONTAINER_READY,
                              bridge::makeListener([this, alive](runtime::Event&) {
                                  if (!alive.expired()) containerReady_ = true;
                              }));
        bridge::statics::addEventListener(
            bridge::QVGameEvent::GAME_PAUSING,
            bridge::makeListener([](runtime::Event&) { bridge::statics::log("pause"); }));
        bridge::statics::addEventListener(
            bridge::QVGameEvent::GAME_RESUMED,
            bridge::makeListener([](runtime::Event&) { bridge::statics::log("resume"); }));
        bridge::statics::addEventListener(bridge::QVGameEvent::GAME_QUITTING,
                                          bridge::makeListener([](runtime::Event&) {}));
        bridge::statics::gameReady();
        host_.attach(launcherApiClass());
    } catch (const std::exception& e) {
        runtime::logError("player", std::string("the bridge did not start: ") + e.what());
        return false;
    }
    return containerReady_;
}

// True means only that the name is in the table. A load that ends in an error is reported later,
// through onLoadError.
bool GameStage::loadGame(std::string_view game) {
    const auto file = moduleFile(game);
    if (!file) {
        runtime::logError("player", "no game named \"" + std::string(game) + "\"");
        return false;
    }
    loadModule(*file);
    return true;
}

void GameStage::loadModule(const std::string& fileName) {
    if (!containerReady_) {
        runtime::logError("player", "a game loads only after the handshake");
        return;
    }
    loader_ = std::make_shared<runtime::Loader>();
    std::weak_ptr<bool> alive = alive_;
    const auto info = loader_->contentLoaderInfo();
    info->addEventListener(runtime::Event::COMPLETE, [this, alive](runtime::Event&) {
        if (!alive.expired()) onModuleLoaded();
    });
    info->addEventListener("ioError", [this, alive](runtime::Event& e) {
        if (alive.expired()) return;
        runtime::logError("player", "the game did not load: " + e.toString());
        loader_.reset();
        if (onLoadError) onLoadError(e.toString());
    });
    // A class space under the launcher's: the game shares its bridge class and instance.
    loader_->load(fileName, runtime::LoaderContext{runtime::ClassSpaceMode::Child,
                                                   runtime::ClassSpace::application()});
}

void GameStage::onModuleLoaded() {
    const auto game = loader_ ? loader_->content() : nullptr;
    if (!game) {
        runtime::logError("player", "the game module has no root");
        return;
    }
    runtime::Loop::current().setFrameRate(loader_->contentLoaderInfo()->frameRate());
    gameRoot_ = game;
    std::weak_ptr<bool> alive = alive_;
    // Added before the root joins the stage, so a game that leaves again during its own start-up
    // is noticed too.
    removedListener_ =
        game->addEventListener(runtime::Event::REMOVED_FROM_STAGE, [this, alive](runtime::Event&) {
            if (!alive.expired()) onGameRemoved();
        });
    // The game's own code runs as the root joins the stage.
    runtime::runModuleCode(loader_->contentLoaderInfo()->owner(), "addedToStage",
                           [&] { root_->addChild(game); });
    // The game's start-up code has had its turn by now, so the callback can call into its classes
    // with callGameStatic.
    if (onGameStarted) onGameStarted();
}

std::optional<runtime::Value> GameStage::callGameStatic(std::string_view className,
                                                        std::string_view method,
                                                        const runtime::ValueList& args) {
    const auto space = loader_ ? loader_->contentLoaderInfo()->classSpace() : nullptr;
    const auto cls = space ? space->findClass(className) : nullptr;
    if (!cls) {
        runtime::logError("player", "the game has no class " + std::string(className));
        return std::nullopt;
    }
    // An exception becomes nullopt, so a caller can tell a failed call from one that returned
    // false.
    try {
        return cls->callStatic(method, args);
    } catch (const std::exception& e) {
        runtime::logError(
            "player", std::string(className) + "." + std::string(method) + " failed: " + e.what());
        return std::nullopt;
    }
}

void GameStage::onGameRemoved() {
    // The listener goes at once, so that the same root cannot report a second quit.
    if (const auto game = gameRoot_.lock()) (void)game->removeEventListener(removedListener_);
    removedListener_ = 0;
    gameRoot_.reset();
    // The game is still on the stack: unload once its quit has run to the end.
    std::weak_ptr<bool> alive = alive_;
    runtime::Loop::current().post([this, alive] {
        // shutdown() may have run between the post and this turn, in which case loader_ is already
        // empty.
        if (alive.expired() || !loader_) return;
        // The move empties loader_ before the unload, so onGameQuit finds no current module; the
        // local keeps the old loader until the callback has returned.
        const auto loader = std::move(loader_);
        loader->unloadAndStop();
        if (onGameQuit) onGameQuit();
    });
}

std::shared_ptr<runtime::DisplayObject> GameStage::gameRoot() const {
    return gameRoot_.lock();
}

bool GameStage::moduleLoaded() const {
    return loader_ && loader_->contentLoaderInfo()->loaded();
}

// Travels through the shared bridge class; before attach() or after detach() the host drops it.
void GameStage::pauseGame() {
    host_.notifyGame("qvwGamePausing");
}

void GameStage::resumeGame() {
    host_.notifyGame("qvwGameResumed");
}

void GameStage::shutdown() {
    // The quitting notice needs the module's code, so it goes out before the unload. The listener
    // is removed next, so unloading is not taken for a quit and onGameQuit is not called. A second
    // call, as from the destructor after an explicit shutdown, finds nothing left to do.
    host_.detach();
    if (const auto game = gameRoot_.lock()) (void)game->removeEventListener(removedListener_);
    removedListener_ = 0;
    gameRoot_.reset();
    if (loader_) {
        const auto loader = std::move(loader_);
        loader->unloadAndStop();
    }
}

}  // namespace player
