/*
 * Runs the main menu with its settings and credits screens, the saving of the record and the quit.
 * Screens are added to the GameMain root and also held here; a menu click arrives as a
 * CustomEvents payload whose digit selects the next step. Listeners reach the controller through a
 * weak pointer taken from sharedAs, so it must be owned by a shared_ptr before startMenu is
 * called. A failed save leaves a flag that later saves and the quit act on.
 */
#include "engine/flow/BaseController.h"

#include <array>
#include <exception>
#include <string>
#include <utility>

#include "bridge/Commands.h"
#include "bridge/QVGameAPIStatics.h"
#include "engine/GameMain.h"
#include "engine/core/Constants.h"
#include "engine/core/CustomEvents.h"
#include "engine/core/Sounds.h"
#include "engine/flow/FlowRules.h"
#include "engine/level/TimeManager.h"
#include "engine/save/SaveData.h"
#include "engine/screens/CreditsScene.h"
#include "engine/screens/Menu.h"
#include "engine/screens/Settings.h"
#include "engine/time/ntpTimeUtility.h"
#include "runtime/core/Log.h"
#include "runtime/time/Loop.h"

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kStateNames{{
    {bridge::GAMESTATE_MAIN_MENU, "GAMESTATE_MAIN_MENU"},
    {bridge::GAMESTATE_LEVEL_SELECT, "GAMESTATE_LEVEL_SELECT"},
    {bridge::GAMESTATE_PLAYING, "GAMESTATE_PLAYING"},
    {bridge::GAMESTATE_LEVEL_END, "GAMESTATE_LEVEL_END"},
    {bridge::GAMESTATE_GAME_END, "GAMESTATE_GAME_END"},
}};

// A state outside the table is logged as its own text.
std::string stateConstant(std::string_view state) {
    for (const auto& [text, constant] : kStateNames)
        if (text == state) return std::string(constant);
    return std::string(state);
}

// Adds a screen on top of the root.
void show(const std::shared_ptr<BaseScene>& screen) {
    if (GameMain* main = GameMain::instance()) main->addChild(screen);
}

}  // namespace

BaseController* BaseController::_instance = nullptr;

BaseController::BaseController(const FrontScreenContent& content, const FlowContent* flow)
    : content_(content), flow_(flow) {
    _instance = this;
    Sounds::addSoundsToLibrary();
    // In other games gameInfo stays null for now, and saveProgress writes nothing until a record
    // is set.
    if (flowRules().readsRecordAtStart) {
        gameInfo = SaveData::loadData();
        if (!gameInfo) gameInfo = std::make_shared<GameInfo>();
    }
}

BaseController::~BaseController() {
    // A newer controller may have taken over the pointer; the test keeps the end of an older one
    // from clearing it.
    if (_instance == this) _instance = nullptr;
}

GameMain* BaseController::root() {
    return GameMain::instance();
}

void BaseController::reportGameState(std::string_view state) {
    // A failing bridge is logged and the flow goes on; the log line is skipped when the report
    // itself throws.
    try {
        bridge::statics::reportGameState(state);
        bridge::statics::log("reportGameState -> " + stateConstant(state));
    } catch (const std::exception& e) {
        runtime::logError("BaseController",
                          "cannot report game state \"" + std::string(state) + "\": " + e.what());
    }
}

void BaseController::startMenu() {
    _menu = std::make_shared<Menu>(content_.menuTable, content_.logoIntro);
    // The controller owns the menu, so a strong capture in the menu's listener would form a cycle
    // that keeps both alive.
    std::weak_ptr<BaseController> self = sharedAs<BaseController>();
    _menu->addEventListener(CustomEvents::BUTTON_CLICKED, [self](runtime::Event& e) {
        if (const auto c = self.lock()) c->onMenuBtnClicked(e);
    });
    show(_menu);
    reportGameState(bridge::GAMESTATE_MAIN_MENU);
}

void BaseController::onMenuBtnClicked(runtime::Event& event) {
    const auto* clicked = dynamic_cast<const CustomEvents*>(&event);
    if (!clicked) return;
    const std::string payload = clicked->_data.toString();
    if (payload == "0") {
        onPlayClick();
    } else if (payload == "1") {
        startSettings();
    } else if (payload == "2") {
        startCredits();
    } else if (payload == "4") {
        onQuitClick();
    }
}

void BaseController::destroyMenu() {
    // _menu still points at the menu afterwards, so a non-null pointer does not mean that it is on
    // screen.
    if (_menu) _menu->destroy();
}

void BaseController::onPlayClick() {
    // Without a choice of play modes the menu stays for now; a later step such as playGame or
    // continueGame removes it.
    if (Constants::settings().hasGameMode) destroyMenu();
}

void BaseController::playGame() {
    destroyMenu();
}
void BaseController::continueGame() {
    destroyMenu();
}
void BaseController::playNew() {
    destroyMenu();
}

void BaseController::startSettings() {
    destroyMenu();
    _settings = std::make_shared<Settings>(content_.settingsTable, content_.settingsTitle);
    show(_settings);
}

void BaseController::startCredits() {
    destroyMenu();
    _credits = std::make_shared<CreditsScene>(content_);
    show(_credits);
}

void BaseController::destroy() {
    if (GameMain* main = root(); main && main->numChildren() > 0) main->removeChildren();
    Sounds::removeSounds();
}

void BaseController::saveProgress() {
    if (!gameInfo) return;
    // The flag follows the latest write: a success clears an earlier failure.
    saveDue_ = !SaveData::saveData(*gameInfo);
}

void BaseController::saveIfDue() {
    if (saveDue_) saveProgress();
}

void BaseController::onQuitClick() {
    // A save that failed earlier gets its last chance here, before the root is torn down.
    saveIfDue();
    // Some games stop their sounds before the root leaves, the others right after.
    const bool stopFirst = flowRules().soundsStopBeforeQuit;
    if (stopFirst) Sounds::stopSounds();
    // A level left running under the menu keeps no countdown ticking after the quit.
    if (Constants::timer) Constants::timer->stopTime();
    GameMain* main = root();
    // Asked while the root is still intact, because the answer is used after main->destroy().
    const bool hostedAlone = main && main->ownsBridge();
    if (main) main->releaseBridgeListeners();
    if (main)
        if (runtime::DisplayObjectContainer* parent = main->parent()) parent->removeChild(main);
    if (!stopFirst) Sounds::stopSounds();
    // This stops only the music by itself, so stopSounds comes before it in both orders.
    Sounds::removeSounds();
    if (main) main->destroy();
    // Without the launcher nobody unloads this module when its root leaves: the host does,
    // on a later turn, once this code has returned.
    if (hostedAlone) {
        (void)runtime::Loop::current().callLater(0, [] {
            // By that later turn the bridge may be gone. The callback captures nothing, so it does
            // not depend on this controller still being alive.
            if (!bridge::statics::hasInstance()) return;
            try {
                bridge::statics::requestQuit();
            } catch (const std::exception& e) {
                runtime::logError("Controller", std::string("quit request failed: ") + e.what());
            }
        });
    }
}

void BaseController::createTimeUtility() {
    if (!flowRules().networkTimeClient) return;
    if (timeUtility_) discardTimeUtility();
    timeUtility_ = std::make_shared<ntpTimeUtility>();
    std::weak_ptr<BaseController> self = sharedAs<BaseController>();
    const auto discard = [self](runtime::Event&) {
        if (const auto c = self.lock()) c->discardTimeUtility();
    };
    // Either event ends the client, so one handler serves both; the ids are kept for removing the
    // listeners.
    timeReceivedId_ = timeUtility_->addEventListener(ntpTimeUtility::NTP_TIME_RECIEVED, discard);
    timeoutId_ = timeUtility_->addEventListener(ntpTimeUtility::NTP_TIMEOUT, discard);
}

void BaseController::discardTimeUtility() {
    if (!timeUtility_) return;
    // The move empties timeUtility_ first, so a nested call returns at once, while the local
    // pointer keeps the client alive until destroyInternals has run.
    const std::shared_ptr<ntpTimeUtility> client = std::move(timeUtility_);
    // Added with the client, so present.
    (void)client->removeEventListener(timeReceivedId_);
    (void)client->removeEventListener(timeoutId_);
    timeReceivedId_ = timeoutId_ = 0;
    client->destroyInternals();
}

}  // namespace engine
