/*
 * Takes one game module from its address to its removal: the splash plays, the module loads
 * hidden, and on completion a fixed chain of steps connects its bridge class to the host and makes
 * it visible. After that the module's calls arrive through the callback given to apiProxy, and
 * container messages leave through notifyGame. gameURL, gameLoader and apiProxy record how far a
 * game has got: wanted, loading, connected. The chain runs game code, which may shut the game
 * down, so later steps must expect those members to be empty.
 */
#include "host/GameWrapper.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "host/AppController.h"
#include "host/BridgeCommandHandler.h"
#include "host/DirectCallTable.h"
#include "host/GameHostServices.h"
#include "host/QVGameWrapper.h"
#include "host/RemoveFromParent.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "hostbase/settings/GameConfig.h"
#include "runtime/app/Trace.h"
#include "runtime/module/LoaderInfo.h"
#include "runtime/module/ModuleEvents.h"
#include "services/QVGameDataAPI.h"

namespace host {

using hostbase::ALSettings;
using hostbase::AppContext;
using hostbase::GameConfig;
using hostbase::PlatformType;
using hostbase::textDebug;

// The services and the command handler receive this host before splash_ and alive_ are built, as
// those are declared after them; their constructors may keep the reference but must not use those
// parts.
GameWrapper::GameWrapper(std::shared_ptr<runtime::Stage> s, runtime::Rectangle screenRect,
                         std::shared_ptr<AppContext> context, AppController* aController)
    : stage(s),
      context_(std::move(context)),
      screenRect_(screenRect),
      appController_(aController),
      services_(std::make_shared<GameHostServices>(*this)),
      commands_(std::make_unique<BridgeCommandHandler>(*this)),
      splash_({[this] { onSplashComplete(); },
               [this](const std::string& error) { onSplashFailed(error); }}) {
    log = [](const std::string& message, int) { runtime::trace(message); };
    textDebug("Game Wrapper Created.");
}

// Other holders may keep the shared loader alive longer than the host, so the listeners, which
// capture this, come off here. A callback that still ran later would find alive_ expired.
GameWrapper::~GameWrapper() {
    *alive_ = false;
    if (gameLoader) {
        gameLoader->contentLoaderInfo()->removeAllEventListeners();
        gameLoader->uncaughtErrorEvents()->removeAllEventListeners();
    }
}

void GameWrapper::writeLog(const std::string& message, int level) const {
    if (log) log(message, level);
}

// The address is stored before the splash starts because the splash callbacks read it from
// gameURL, and shutdownGame cancels a waiting load by clearing it. An earlier module is not
// unloaded here, so shutdownGame has to come first.
void GameWrapper::loadGame(const std::string& url) {
    textDebug("Loading game:" + url);
    gameURL = url;
    if (context_ && context_->skipSplash) {
        loadModule(url);
    } else {
        showSplash();
    }
}

void GameWrapper::showSplash() {
    const auto s = stage.lock();
    if (!s) return;
    // Set before show, so that a splash reporting its end or failure from inside show leaves the
    // flag false.
    showingSplash = true;
    writeLog("Init Container.");
    splash_.show(s);
}

void GameWrapper::onSplashComplete() {
    textDebug("GameWrapper::onSplashComplete::");
    removeSplash();
    if (gameURL) loadModule(*gameURL);
}

void GameWrapper::onSplashFailed(const std::string& error) {
    // Without a splash the module loads at once.
    writeLog("[ERROR] could not load the splash: " + error, 2);
    removeSplash();
    if (gameURL) loadModule(*gameURL);
}

void GameWrapper::removeSplash() {
    splash_.remove();
    showingSplash = false;
}

// Stages of 1024 by 580 to 600, or 600 by 1004 to 1024, keep their scale and turn the spare space
// into an offset: a 1024 by 600 stage with a 1024 by 580 screenRect_ gives x 0 and y 10, or y 20
// when aln is top. Other sizes switch the stage to exact fit, which restoreExactFit applies again
// after the load. The two stg values tested first leave position and scale alone.
void GameWrapper::layoutModule(runtime::Stage& s) {
    const std::string stg = ALSettings::getSetting("stg").value_or("");
    if (stg == "noScaleBottomAlign" || stg == "noScaleForced") return;
    const double w = s.stageWidth();
    const double h = s.stageHeight();
    const bool fits = (w == 1024 && h >= 580 && h <= 600) || (w == 600 && h >= 1004 && h <= 1024);
    if (fits) {
        const double x = (w - screenRect_.width) / 2;
        const double y =
            ALSettings::is("aln", "top") ? h - screenRect_.height : (h - screenRect_.height) / 2;
        gameLoader->setX(x);
        gameLoader->setY(y);
        // The loader keeps the fraction while yOffset loses it: centring with 15 spare puts the
        // loader at 7.5 and stores 7.
        if (QVGameWrapper::ctx) QVGameWrapper::ctx->yOffset = static_cast<int>(std::trunc(y));
        textDebug("Y offset to center content:" + runtime::Value(y).toString());
    } else {
        if (QVGameWrapper::instance) QVGameWrapper::instance->useExactScale = true;
        s.setScaleMode(runtime::ScaleMode::ExactFit);
    }
}

void GameWrapper::loadModule(const std::string& url) {
    const auto s = stage.lock();
    if (!s) return;
    writeLog("Load game...");
    gameLoader = std::make_shared<LocalLoader>();
    gameLoader->setName("gameLoader");
    layoutModule(*s);
    std::weak_ptr<bool> alive = alive_;
    const auto& info = gameLoader->contentLoaderInfo();
    info->addEventListener(runtime::Event::COMPLETE, [this, alive](runtime::Event&) {
        if (!alive.expired()) onGameLoaded();
    });
    info->addEventListener(runtime::LoadErrorEvent::IO_ERROR, [this, alive](runtime::Event& e) {
        if (alive.expired()) return;
        const auto* err = dynamic_cast<runtime::LoadErrorEvent*>(&e);
        onLoadError(err ? err->text() : e.toString());
    });
    // Hidden until revealModule, so a module that is refused or still being connected is not seen.
    gameLoader->setVisible(false);
    s->addChildAt(gameLoader, 0);
    textDebug("begin loading '" + url + "'");

    runtime::LoaderContext loading{runtime::ClassSpaceMode::New};
    if (context_ && context_->platform == PlatformType::IOS) {
        textDebug("iOS platform");
        loading = runtime::LoaderContext{runtime::ClassSpaceMode::Current,
                                         runtime::ClassSpace::application()};
        textDebug("allow code import worked");
        textDebug("allow bytes code execution");
    }
    gameLoader->load(url, loading);
    gameLoader->uncaughtErrorEvents()->addEventListener(runtime::UncaughtErrorEvent::UNCAUGHT_ERROR,
                                                        [this, alive](runtime::Event& e) {
                                                            if (!alive.expired())
                                                                onUncaughtError(e);
                                                        });
}

void GameWrapper::onLoadError(const std::string& text) {
    writeLog("[ERROR] could not load game:" + text, 2);
    if (appController_) appController_->onGameLoadFailed();
}

// Takes down a module that checkModule refused, before a proxy was made for it, so there is no
// quit message to send. Moving the loader out first leaves gameLoader already empty for code that
// runs during the unload.
void GameWrapper::unloadFailedModule() {
    if (!gameLoader) return;
    const auto loader = std::move(gameLoader);
    loader->contentLoaderInfo()->removeAllEventListeners();
    loader->uncaughtErrorEvents()->removeAllEventListeners();
    loader->unloadAndStop();
    removeFromParent(loader);
}

// The order matters: the statics are written before the handshake so that the game finds platform
// and wrapperAPI when it is told the container is ready, and the handshake and platform message
// need the proxy. The steps up to checkModule use gameLoader unchecked and rely on the guard here.
void GameWrapper::onGameLoaded() {
    const auto s = stage.lock();
    if (!s || !gameLoader) return;
    textDebug("Game Loaded successfully.");
    applyFrameRate();
    const auto apiClass = findBridgeClass();
    noteGpuLayer();
    if (!checkModule(apiClass)) return;
    writeBridgeStatics(*apiClass);
    createApiProxy(apiClass);
    setButtonFlags(*apiClass);
    if (!completeHandshake()) return;
    announcePlatform();
    revealModule();
    logLoadStat();
    askStartAdvert();
    restoreExactFit(*s);
    logStageSize(*s);
}

void GameWrapper::applyFrameRate() {
    runtime::Loop::current().setFrameRate(gameLoader->contentLoaderInfo()->frameRate());
    textDebug("Passed Stage");
}

GameWrapper::BridgeClass GameWrapper::findBridgeClass() const {
    const auto space = gameLoader->contentLoaderInfo()->classSpace();
    return space ? space->findClass(API_CLASS_NAME) : nullptr;
}

// The flag is written for each module, the reference only when the class is found, so test
// usesGpuLayer before using the name.
void GameWrapper::noteGpuLayer() {
    const auto space = gameLoader->contentLoaderInfo()->classSpace();
    const auto gpu = space ? space->findClass(GPU_LAYER_CLASS_NAME) : nullptr;
    if (auto* main = QVGameWrapper::instance) {
        main->usesGpuLayer = gpu != nullptr;
        if (gpu) main->gpuLayerReference = runtime::Value(gpu->fullName());
    }
    if (!gpu) textDebug("The module does not use the GPU 2D framework.");
    textDebug("Created API Object");
}

bool GameWrapper::checkModule(const BridgeClass& apiClass) {
    // A module that cannot take the handshake is not left hidden and silent.
    if (apiClass && apiClass->hasStaticMethod("__containerReady")) return true;
    writeLog(std::string("[ERROR] could not load game:") +
                 (apiClass ? "its bridge class has no __containerReady"
                           : "it has no bridge class " + std::string(API_CLASS_NAME)),
             2);
    unloadFailedModule();
    if (appController_) appController_->onGameLoadFailed();
    return false;
}

// Two separate attempts, so that a bridge class refusing platform or playerName can still receive
// wrapperAPI. None of these failures stops the load.
void GameWrapper::writeBridgeStatics(runtime::ClassInfo& apiClass) {
    try {
        apiClass.setStatic("platform", context_ ? context_->getPlatformName() : "unknown");
        apiClass.setStatic("playerName", "Guest");
    } catch (const std::exception& e) {
        textDebug(std::string("bridge statics: ") + e.what());
    }
    bool wrote = false;
    try {
        wrote = apiClass.setStatic("wrapperAPI", directCallTable(services_));
    } catch (const std::exception&) {
        wrote = false;
    }
    if (!wrote) writeLog("Outdated Client API used");
}

// The callback unpacks command, game id and argument list, and missing items become empty: a call
// with just a command reaches onGameApiEvent with an empty id and an empty list. A third item that
// is not a list also counts as empty.
void GameWrapper::createApiProxy(const BridgeClass& apiClass) {
    std::weak_ptr<bool> alive = alive_;
    apiProxy = std::make_shared<ApiProxy>(
        apiClass, runtime::Value(runtime::ValueFunction([this, alive](const runtime::ValueList& a) {
            if (alive.expired()) return runtime::Value();
            const runtime::Value list = a.size() > 2 ? a[2] : runtime::Value::list();
            onGameApiEvent(a.empty() ? "" : a[0].toString(), a.size() > 1 ? a[1].toString() : "",
                           list.asList() ? *list.asList() : runtime::ValueList{});
            return runtime::Value();
        })));
    textDebug("Created API Proxy");
}

// Defaults go in first, then exact texts override them: a showQuitButtons variable of "false"
// turns those buttons off, while "0" leaves them on. A missing config or an exception ends in the
// log lines below.
void GameWrapper::setButtonFlags(runtime::ClassInfo& apiClass) {
    bool configured = false;
    try {
        runtime::Value config = apiClass.getStatic("config");
        if (!config.isNullish()) {
            config.set("showQuitButtons", true);
            config.set("showMoreGamesButtons", true);
            config.set("showLeaderboardButtons", false);
            if (GameConfig::getVariable("showQuitButtons") == "false")
                config.set("showQuitButtons", false);
            if (GameConfig::getVariable("showMoreGamesButtons") == "false")
                config.set("showMoreGamesButtons", false);
            if (GameConfig::getVariable("showLeaderboardButtons") == "true")
                config.set("showLeaderboardButtons", true);
            configured = true;
        }
    } catch (const std::exception&) {
        configured = false;
    }
    if (configured) return;
    writeLog(
        "This game is not using API v.2 or newer.  Configuration variables are not "
        "supported.");
    writeLog(
        "You may also get this error if you are not calling QVGAmeAPI.create within your "
        "games constructor class.");
    writeLog("Please see documentation for example.");
    textDebug(
        "This game is not using API v.02 or newer.  Configuration variables are not "
        "supported.");
    textDebug(
        "You may also get this error if you are not calling QVGAmeAPI.create within your "
        "games constructor class. Please see documentation for example.");
}

// The handshake runs game code that may call shutdownGame and empty apiProxy; the local copy keeps
// the proxy alive until the call returns. An exception is logged and the load goes on as long as
// apiProxy is still set.
bool GameWrapper::completeHandshake() {
    textDebug("Passed Init");
    const auto proxy = apiProxy;
    try {
        proxy->tellGameAPIReady();
    } catch (const std::exception& e) {
        writeLog(std::string("[ERROR] the container-ready handshake failed:") + e.what(), 2);
    }
    return apiProxy != nullptr;
}

void GameWrapper::announcePlatform() {
    try {
        sendPlatformToGame(context_);
    } catch (const std::exception& e) {
        writeLog(std::string("[ERROR] ") + e.what(), 2);
    }
}

void GameWrapper::revealModule() {
    textDebug("API created successfully.");
    // The platform message may have led the game to shut down, so the loader can be gone by now.
    if (gameLoader) gameLoader->setVisible(true);
}

void GameWrapper::logLoadStat() {
    services::QVGameDataAPI::logStat(8);
}

void GameWrapper::askStartAdvert() {
    const auto* main = QVGameWrapper::instance;
    if (main && main->showGameStartAd) services_->showAdvertisement("gameStart");
}

void GameWrapper::restoreExactFit(runtime::Stage& s) {
    const auto* main = QVGameWrapper::instance;
    if (main && main->useExactScale) s.setScaleMode(runtime::ScaleMode::ExactFit);
}

void GameWrapper::logStageSize(const runtime::Stage& s) {
    textDebug("Width at game loaded:" + runtime::Value(s.stageWidth()).toString());
    textDebug("Height at game loaded:" + runtime::Value(s.stageHeight()).toString());
}

void GameWrapper::onUncaughtError(runtime::Event& event) {
    const auto* e = dynamic_cast<runtime::UncaughtErrorEvent*>(&event);
    if (!e) return;
    const std::string line = "[UncaughtError] id=" + std::to_string(e->errorId()) +
                             ",error=" + e->message() + "/raw=" + e->toString();
    textDebug(line);
    writeLog(line);
    if (!e->stack().empty()) {
        textDebug("--->stack:" + e->stack());
        writeLog("--->stack:" + e->stack(), 2);
    }
}

void GameWrapper::onGameApiEvent(const std::string& command, const std::string& gameId,
                                 const runtime::ValueList& args) {
    commands_->handle(command, gameId, args);
}

// Without a proxy the message is dropped silently. Exceptions from the game's side are logged
// here, so they do not reach the caller.
void GameWrapper::notifyGame(const std::string& type) {
    if (!apiProxy) return;
    const auto proxy = apiProxy;
    try {
        proxy->notifyGame(type);
    } catch (const std::exception& e) {
        writeLog("[ERROR] container message " + type + " failed:" + e.what(), 2);
    }
}

// The context is replaced before the proxy is checked, so it is kept even when this throws, and
// the next module gets its name through writeBridgeStatics. Taking it by value lets
// announcePlatform pass context_ itself.
void GameWrapper::sendPlatformToGame(std::shared_ptr<AppContext> context) {
    context_ = std::move(context);
    const std::string name = context_ ? context_->getPlatformName() : "unknown";
    writeLog(name);
    if (!apiProxy) throw std::runtime_error("apiProxy is null");
    apiProxy->apiClass->setStatic("platform", name);
    notifyGame(CMD_SET_PLATFORM);
}

// Splash and address are cleared before the loader test because during the splash there may be no
// loader yet. The quit message has to precede dispose, while the proxy can still deliver it.
void GameWrapper::shutdownGame() {
    // A shutdown during the splash or the load cancels both: the quit game never loads late.
    if (showingSplash || splash_.shown()) removeSplash();
    gameURL.reset();
    if (!gameLoader) return;
    textDebug("shutting down game");
    if (const auto proxy = apiProxy) {
        notifyGame(CONTAINER_GAME_QUITTING);
        try {
            proxy->dispose();
        } catch (const std::exception& e) {
            textDebug(std::string("bridge release: ") + e.what());
        }
    }
    // The local keeps the loader alive until it is off the stage. With its listeners removed,
    // nothing it reports during the unload reaches onGameLoaded or onLoadError.
    const auto loader = std::move(gameLoader);
    loader->cancelFetch();
    loader->contentLoaderInfo()->removeAllEventListeners();
    loader->uncaughtErrorEvents()->removeAllEventListeners();
    try {
        loader->unloadAndStop();
    } catch (const std::exception&) {
        textDebug("unable to shut down game");
    }
    removeFromParent(loader);
    commands_->dropBanner();
    textDebug("ad is shut down");
    apiProxy.reset();
    gameURL.reset();
    textDebug("events and variables cleared");
}

}  // namespace host
