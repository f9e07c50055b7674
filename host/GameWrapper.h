#pragma once
// The game host: the host's end of the game bridge and the owner of the one module that runs
// at a time. It shows the splash, loads the module into a class space of its own, lays it out,
// writes the bridge's statics, completes the container-ready handshake, sends container
// messages, reports errors that escape the module and unloads it again. The splash
// (SplashScreen), the services games call by name (GameHostServices, reached through the
// bridge's wrapperAPI) and the handling of the module's commands (BridgeCommandHandler) are
// its parts.
//
// Names fixed by the bridge protocol (gameLoader, apiProxy, gameURL, showingSplash, the message
// constants) are kept as they are; the constants' texts are the protocol's own.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/ApiProxy.h"
#include "host/LocalLoader.h"
#include "host/Signaller.h"
#include "host/SplashScreen.h"
#include "hostbase/context/AppContext.h"
#include "protocol/BridgeProtocol.h"
#include "runtime/core/Value.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Loop.h"

namespace host {

using hostbase::AppContext;

class AppController;
class BridgeCommandHandler;
class GameHostServices;

class GameWrapper {
  public:
    static constexpr double SPLASH_DURATION = SplashScreen::kDurationMs;
    static constexpr const char* SPLASH_URL = SplashScreen::kModuleFile;
    static constexpr const char* GAME_URL = "launcher.so";
    static constexpr const char* API_CLASS_NAME = protocol::QVGAMEAPI_CLASS_NAME;
    // The GPU 2D framework a module may be built on.
    static constexpr const char* GPU_LAYER_CLASS_NAME = "com.quillvane.gpu2d.Stage2D";

    static constexpr const char* CONTAINER_GAME_PAUSING = protocol::CONTAINER_GAME_PAUSING;
    static constexpr const char* CONTAINER_GAME_RESUMED = protocol::CONTAINER_GAME_RESUMED;
    static constexpr const char* CONTAINER_MORE_GAMES_SHOWING =
        protocol::CONTAINER_MORE_GAMES_SHOWING;
    static constexpr const char* CONTAINER_MORE_GAMES_DISMISSED =
        protocol::CONTAINER_MORE_GAMES_DISMISSED;
    static constexpr const char* CONTAINER_GAME_QUITTING = protocol::CONTAINER_GAME_QUITTING;
    static constexpr const char* CONTAINER_BACK_BUTTON_PRESSED =
        protocol::CONTAINER_BACK_BUTTON_PRESSED;
    static constexpr const char* CMD_SET_PLATFORM = protocol::CMD_SET_PLATFORM;
    static constexpr const char* CMD_PAUSE_GAME = protocol::CMD_PAUSE_GAME;
    static constexpr const char* CMD_RESUME_GAME = protocol::CMD_RESUME_GAME;
    static constexpr const char* CMD_SHOW_MORE_GAMES = protocol::CMD_SHOW_MORE_GAMES;
    static constexpr const char* CMD_GAME_READY = protocol::CMD_GAME_READY;
    static constexpr const char* CMD_QUIT_GAME = protocol::CMD_QUIT_GAME;
    static constexpr const char* CMD_RECEIVE_STAT = protocol::CMD_RECEIVE_STAT;
    static constexpr const char* CMD_LOG = protocol::CMD_LOG;
    static constexpr const char* CMD_SHOW_LEADERBOARD = protocol::CMD_SHOW_LEADERBOARD;
    static constexpr const char* CMD_CHANGE_PROFILE = protocol::CMD_CHANGE_PROFILE;
    static constexpr const char* CMD_SHOW_AD = protocol::CMD_SHOW_AD;
    static constexpr const char* CMD_SHOW_AD_OVERLAY = protocol::CMD_SHOW_AD_OVERLAY;
    static constexpr const char* CMD_REMOVE_AD = protocol::CMD_REMOVE_AD;
    static constexpr const char* CMD_SHOW_NEXT_AD = protocol::CMD_SHOW_NEXT_AD;
    static constexpr const char* CMD_OPEN_APP_PURCHASE_PAGE = protocol::CMD_OPEN_APP_PURCHASE_PAGE;
    static constexpr const char* CMD_REWARD_VIDEO_COMPLETE = protocol::CMD_REWARD_VIDEO_COMPLETE;
    static constexpr const char* CMD_REWARD_VIDEO_FAIL = protocol::CMD_REWARD_VIDEO_FAIL;
    static constexpr const char* CMD_REWARD_VIDEO_DISMISSED = protocol::CMD_REWARD_VIDEO_DISMISSED;
    static constexpr const char* CMD_INTERSTITIAL_DISMISSED = protocol::CMD_INTERSTITIAL_DISMISSED;
    static constexpr const char* CMD_INTERSTITIAL_FAILED = protocol::CMD_INTERSTITIAL_FAILED;
    static constexpr const char* CMD_SCORE_SUBMIT_SUCCESS = protocol::CMD_SCORE_SUBMIT_SUCCESS;
    static constexpr const char* CMD_SCORE_SUBMIT_FAILED = protocol::CMD_SCORE_SUBMIT_FAILED;

    using LogFunction = std::function<void(const std::string& message, int level)>;

    GameWrapper(std::shared_ptr<runtime::Stage> stage, runtime::Rectangle screenRect,
                std::shared_ptr<AppContext> context, AppController* aController);
    ~GameWrapper();
    GameWrapper(const GameWrapper&) = delete;
    GameWrapper& operator=(const GameWrapper&) = delete;

    void loadGame(const std::string& url);
    void notifyGame(const std::string& type);
    void shutdownGame();
    // Throws std::runtime_error("apiProxy is null") when no module is hosted.
    void sendPlatformToGame(std::shared_ptr<AppContext> context);

    // The bridge's command callback: the command handler acts on a command and passes it on
    // to the controller.
    void onGameApiEvent(const std::string& command, const std::string& gameId,
                        const runtime::ValueList& args);

    // The host log (level 2: an error line).
    void writeLog(const std::string& message, int level = 0) const;

    std::weak_ptr<runtime::Stage> stage;
    std::shared_ptr<LocalLoader> gameLoader;
    std::shared_ptr<ApiProxy> apiProxy;
    std::optional<std::string> gameURL;
    bool showingSplash = false;
    Signaller signaller;
    LogFunction log;

    // The host services that games reach by direct call, and the handling of their commands.
    GameHostServices& services() const { return *services_; }
    BridgeCommandHandler& commands() const { return *commands_; }

    const std::shared_ptr<AppContext>& context() const { return context_; }
    AppController* appController() const { return appController_; }
    const SplashScreen& splash() const { return splash_; }

  private:
    using BridgeClass = std::shared_ptr<runtime::ClassInfo>;

    void showSplash();
    void onSplashComplete();
    void onSplashFailed(const std::string& error);
    void removeSplash();
    void loadModule(const std::string& url = GAME_URL);
    void layoutModule(runtime::Stage& s);
    void onLoadError(const std::string& text);
    void onUncaughtError(runtime::Event& event);
    void unloadFailedModule();

    // Module loaded: the steps below, in this order.
    void onGameLoaded();
    void applyFrameRate();
    BridgeClass findBridgeClass() const;
    void noteGpuLayer();
    // False, with the module unloaded and the controller told, when the module cannot take
    // the handshake.
    bool checkModule(const BridgeClass& apiClass);
    void writeBridgeStatics(runtime::ClassInfo& apiClass);
    void createApiProxy(const BridgeClass& apiClass);
    void setButtonFlags(runtime::ClassInfo& apiClass);
    // False when the module was shut down from inside the handshake.
    bool completeHandshake();
    void announcePlatform();
    void revealModule();
    void logLoadStat();
    void askStartAdvert();
    void restoreExactFit(runtime::Stage& s);
    void logStageSize(const runtime::Stage& s);

    std::shared_ptr<AppContext> context_;
    runtime::Rectangle screenRect_;
    AppController* appController_;
    std::shared_ptr<GameHostServices> services_;
    std::unique_ptr<BridgeCommandHandler> commands_;
    SplashScreen splash_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace host
