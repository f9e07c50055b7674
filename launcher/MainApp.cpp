/*
 * Joins the launcher to the host's bridge and puts up the category screen. The constructor
 * publishes the instance and waits for the stage; onAddedToStage then creates the bridge, adds the
 * listeners and reports ready, and the host's CONTAINER_READY leads to onContainerReady, which
 * builds the menu.
 */
#include "launcher/MainApp.h"

#include <exception>
#include <string>

#include "bridge/QVGameAPI.h"
#include "bridge/QVGameAPIStatics.h"
#include "bridge/QVGameEvent.h"
#include "launcher/FileManager.h"
#include "launcher/MenuScene.h"
#include "runtime/app/Multitouch.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"

namespace launcher {

namespace {

constexpr const char* kTag = "MainApp";

// Runs inside bridge listeners, so an exception ends here as a log entry and does not travel into
// the event dispatch.
void sendLog(const char* line) {
    try {
        bridge::statics::log(line);
    } catch (const std::exception& e) {
        runtime::logError(kTag, std::string("log line \"") + line + "\": " + e.what());
    }
}

}  // namespace

MainApp* MainApp::_instance = nullptr;

MainApp::MainApp() {
    _instance = this;
    setName("MainApp");
    runtime::Multitouch::setInputMode(runtime::MultitouchInputMode::TouchPoint);
    _added = addEventListener(runtime::Event::ADDED_TO_STAGE,
                              [this](runtime::Event&) { onAddedToStage(); });
}

// The unload comes first, while _instance is still set, because unloadGame() reaches the menu
// through it.
MainApp::~MainApp() {
    // A game still loaded goes with the launcher.
    FileManager::unloadGame();
    // The listener captures this, so it must come off a bridge that outlives the launcher; the
    // weak pointer tells whether the bridge still exists.
    if (const auto api = _api.lock(); api && _ready)
        api->removeEventListener(bridge::QVGameEvent::CONTAINER_READY, _ready);
    if (_instance == this) _instance = nullptr;
}

void MainApp::onAddedToStage() {
    (void)removeEventListener(_added);  // once
    _added = 0;
    try {
        const auto api =
            bridge::statics::create(stage()->sharedAs<runtime::DisplayObject>(), kGameId);
        _api = api;
        _ready = bridge::makeListener([this](runtime::Event&) { onContainerReady(); });
        api->addEventListener(bridge::QVGameEvent::CONTAINER_READY, _ready);
        bridge::statics::addEventListener(
            bridge::QVGameEvent::GAME_PAUSING,
            bridge::makeListener([](runtime::Event&) { sendLog("pause"); }));
        bridge::statics::addEventListener(
            bridge::QVGameEvent::GAME_RESUMED,
            bridge::makeListener([](runtime::Event&) { sendLog("resume"); }));
        bridge::statics::addEventListener(bridge::QVGameEvent::GAME_QUITTING,
                                          bridge::makeListener([](runtime::Event&) {}));
        // Comes after the listeners, so that an answer sent during this call is not missed.
        bridge::statics::gameReady();
    } catch (const std::exception& e) {
        runtime::logError(kTag, std::string("the bridge did not start: ") + e.what());
    }
}

void MainApp::onContainerReady() {
    if (_menu) return;  // the category screen is built once
    _menu = std::make_shared<MenuScene>();
    addChildAt(_menu, 0);  // beneath any game root
}

}  // namespace launcher
