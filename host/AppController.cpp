/*
 * Turns app lifecycle notices, the back key and commands from the game host's signaller into
 * messages for the hosted game. The constructor builds the game host first, then binds its
 * signaller and adds the three application listeners, so the handlers can rely on gameWrapper_.
 * isStageActive_ pairs the notices: one pause goes out per deactivation, and onActivate resumes
 * only after one, through a short timer or a tap on the overlay. Callbacks hold a weak reference
 * to alive_ and do nothing once it has expired. SingleAppController loads its game in start() and
 * exits the app when that game quits.
 */
#include "host/AppController.h"

#include "ads/MoreGamesShim.h"
#include "ads/adapters/HualeAd.h"
#include "engagement/OverlayManager.h"
#include "host/GameHostServices.h"
#include "host/QVGameWrapper.h"
#include "host/RemoveFromParent.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "hostbase/ui/InlineCommand.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/app/ScreenOrientation.h"
#include "runtime/app/Trace.h"
#include "runtime/core/Log.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/text/TextField.h"
#include "services/TrackingManager.h"

namespace host {

using hostbase::ALSettings;
using hostbase::AppContext;
using hostbase::InlineCommand;
using hostbase::textDebug;

AppController::AppController(std::shared_ptr<runtime::Stage> stage, runtime::Rectangle screenRect,
                             std::shared_ptr<AppContext> context)
    : stage_(stage), screenRect_(screenRect), context_(std::move(context)) {
    log = [](const std::string& message, int) { runtime::trace(message); };
    // The game host gets this while the controller is still being built, so a virtual call from
    // its constructor would not reach the derived class.
    gameWrapper_ = std::make_shared<GameWrapper>(stage, screenRect_, context_, this);
    // The callbacks capture a raw this, so each one checks this token first. It expires when
    // alive_ is destroyed along with the controller.
    std::weak_ptr<bool> alive = alive_;
    gameWrapper_->signaller.bind([this, alive](const std::string& command) {
        if (!alive.expired()) onGameEvent(command);
    });
    if (context_ && context_->testing) {
        harness_ = std::make_unique<TestHarness>();
        harness_->createConsole(
            {std::make_shared<InlineCommand>("Simulate Back Button", [this, alive] {
                if (!alive.expired()) simulateBackButton();
            })});
        // The raw harness pointer relies on member order: alive_ is declared after harness_ and so
        // is destroyed before it, which silences this log before the console goes. The game host's
        // copy needs that too, since others may share the game host.
        const auto consoleLog = [h = harness_.get(), alive](const std::string& m, int level) {
            if (!alive.expired()) h->log(m, level);
        };
        log = consoleLog;
        gameWrapper_->log = consoleLog;
    }
    isStageActive_ = true;
    const auto app = runtime::NativeApplication::instance();
    activateListener_ = app->addEventListener("activate", [this, alive](runtime::Event&) {
        if (!alive.expired()) onActivate();
    });
    deactivateListener_ = app->addEventListener("deactivate", [this, alive](runtime::Event&) {
        if (!alive.expired()) onDeactivate();
    });
    keyListener_ =
        app->addEventListener(runtime::KeyboardEvent::KEY_DOWN, [this, alive](runtime::Event& e) {
            if (alive.expired()) return;
            if (auto* k = dynamic_cast<runtime::KeyboardEvent*>(&e)) onMainKeyDown(*k);
        });
}

// The timer and the listeners go before the game is shut down, so no lifecycle notice or late
// resume arrives during the shutdown.
AppController::~AppController() {
    *alive_ = false;
    // At exit the loop may already be gone, and then there is nothing left to cancel the timer on.
    if (resumeTimer_ != 0 && runtime::Loop::available())
        (void)runtime::Loop::current().cancel(resumeTimer_);
    const auto app = runtime::NativeApplication::instance();
    (void)app->removeEventListener(activateListener_);
    (void)app->removeEventListener(deactivateListener_);
    (void)app->removeEventListener(keyListener_);
    if (gameWrapper_) gameWrapper_->shutdownGame();
}

void AppController::start() {
    started_ = true;
}

void AppController::loadGame(const std::string& gameURL) {
    gameWrapper_->loadGame(gameURL);
}

void AppController::notifyGame(const std::string& type) {
    gameWrapper_->notifyGame(type);
}

void AppController::pauseGame() {
    services::TrackingManager::trackCustomEvent("GameDeactivate");
    gameWrapper_->services().checkForPackages = true;
    notifyGame(GameWrapper::CONTAINER_GAME_PAUSING);
}

// Repeated deactivations send one pause, since the first clears isStageActive_. If the app is
// activated and then deactivated 100 ms later, the pending resume is cancelled and a second pause
// still goes out, because onActivate has already set the flag.
void AppController::onDeactivate() {
    // A resume still to come would wake a game that is leaving the foreground again.
    if (resumeTimer_ != 0) {
        (void)runtime::Loop::current().cancel(resumeTimer_);
        resumeTimer_ = 0;
    }
    if (isStageActive_) {
        log("sending pause command to game", 0);
        pauseGame();
    }
    isStageActive_ = false;
}

// isStageActive_ starts as true, so an activation with no deactivation before it, such as one at
// launch, does nothing.
void AppController::onActivate() {
    if (isStageActive_) return;
    const auto orientation = runtime::ScreenOrientation::instance();
    if (orientation->supportsOrientationChange()) {
        textDebug("On resume.  Stage Orientation:" + orientation->orientation());
        auto* main = QVGameWrapper::instance;
        // The orientation recorded at start-up is put back before the game resumes, and only when
        // the current one differs.
        if (main && main->initialOrientation &&
            orientation->orientation() != *main->initialOrientation) {
            textDebug("Setting Orientation to Deafult:" + *main->initialOrientation);
            (void)orientation->setOrientation(*main->initialOrientation);
        }
    }
    const auto s = stage_.lock();
    // The overlay needs the context's flag, a stage that still exists and a stage mode other than
    // noScaleForced. In all other cases the game resumes without a tap.
    if (context_ && context_->wrapperTapToResume && !ALSettings::is("stg", "noScaleForced") && s) {
        log("showing 'tap to resume' overlay", 0);
        showResumeOverlay(*s);
    } else {
        textDebug("sending resume commmand to game");
        std::weak_ptr<bool> alive = alive_;
        resumeTimer_ = runtime::Loop::current().callLater(kResumeDelayMs, [this, alive] {
            if (alive.expired()) return;
            // Cleared before the game is told, so a deactivation raised by these calls finds no
            // spent timer to cancel.
            resumeTimer_ = 0;
            notifyGame(GameWrapper::CONTAINER_GAME_RESUMED);
            engagement::OverlayManager::onActivate();
        });
    }
    // Set at once, not when the timer fires or the user taps, so a deactivation in between still
    // sends its pause. resumePending() tells whether the timer is still running.
    isStageActive_ = true;
}

// The overlay is built on first use and then kept, so its click listener is added once. Its size
// is fixed at that moment: 600 by 1024 for "portrait", 1024 by 600 for any other orientation text.
void AppController::showResumeOverlay(runtime::Stage& s) {
    if (!resumeOverlay_) {
        const bool landscape = QVGameWrapper::ORIENTATION != "portrait";
        const double w = landscape ? 1024 : 600;
        const double h = landscape ? 600 : 1024;
        resumeOverlay_ = std::make_shared<runtime::Sprite>();
        resumeOverlay_->setName("resumeOverlay");
        auto& g = resumeOverlay_->graphics();
        g.beginFill(0xFFFFFF, 0.9);
        g.drawRect(0, 0, w, h);
        g.endFill();
        resumeText_ = std::make_shared<runtime::TextField>();
        resumeText_->setSelectable(false);
        resumeText_->setMouseEnabled(false);
        resumeText_->setDefaultTextFormat(
            runtime::TextFormat("Arial", 18, 0x000000, false, false, "center"));
        resumeText_->setWidth(150);
        resumeText_->setText("Tap to resume");
        // The text has to be set before this, because the height is measured from it.
        resumeText_->setHeight(resumeText_->textHeight() + 4);
        // Centres the 150 wide field: in landscape x is (1024 - 150) / 2 = 437 and y is 600 / 2 -
        // 10 = 290.
        resumeText_->setX((w - 150) / 2);
        resumeText_->setY(h / 2 - 10);
        resumeOverlay_->addChild(resumeText_);
        std::weak_ptr<bool> alive = alive_;
        resumeOverlay_->addEventListener(runtime::MouseEvent::CLICK,
                                         [this, alive](runtime::Event&) {
                                             if (!alive.expired()) activateGame();
                                         });
    }
    s.addChild(resumeOverlay_);
}

// Sends the resume that onActivate left to the tap. The overlay is taken off the stage but not
// destroyed, ready for the next activation.
void AppController::activateGame() {
    log("sending resume commmand to game", 0);
    removeFromParent(resumeOverlay_);
    notifyGame(GameWrapper::CONTAINER_GAME_RESUMED);
}

void AppController::simulateBackButton() {
    log("Simulating Device Back Button.  Your game must set a flag in the API in order to get "
        "this event.",
        0);
    runtime::KeyboardEvent event(runtime::KeyboardEvent::KEY_DOWN, false, true, 0,
                                 runtime::Keyboard::BACK);
    // The handler is called directly instead of dispatching the event, so other key listeners do
    // not see the simulated press.
    onMainKeyDown(event);
}

// The back key is offered in a fixed order: an open more-games page takes it first, then a game
// whose flag is true. In both cases the event is stopped; otherwise it keeps its default action.
void AppController::onMainKeyDown(runtime::KeyboardEvent& event) {
    if (event.keyCode != runtime::Keyboard::BACK) return;
    textDebug("Back Button Pressed:" + std::to_string(event.keyCode));
    if (showingMoreGames_) {
        closeMoreGames();
        event.preventDefault();
        event.stopImmediatePropagation();
        return;
    }
    const auto flag = gameHandlesBackButton();
    // Without a hosted game or a flag the event passes through untouched, and the idle mode stays
    // as it is too.
    if (!flag) return;
    const bool handles = *flag;
    if (handles) {
        textDebug("its set to true.  We tell the game back was pressed and stop propigation.");
        notifyGame(GameWrapper::CONTAINER_BACK_BUTTON_PRESSED);
        event.preventDefault();
        event.stopImmediatePropagation();
    } else {
        textDebug("Game is not handling handling back button events.");
        // Start-up set the keep-awake mode; it is lifted here because the game leaves the key to
        // its default action.
        runtime::NativeApplication::instance()->setSystemIdleMode(runtime::SystemIdleMode::NORMAL);
    }
}

std::optional<bool> AppController::gameHandlesBackButton() const {
    const auto proxy = gameWrapper_->apiProxy;
    if (!proxy || !proxy->apiClass->hasStaticField("gameHandlesBackButton")) return std::nullopt;
    textDebug("API has game handles back button variable");
    try {
        return proxy->apiClass->getStatic("gameHandlesBackButton").toBool();
    } catch (const std::exception&) {
        // A flag that exists but cannot be read counts as false, not as absent, so onMainKeyDown
        // still restores the idle mode.
        return false;
    }
}

void AppController::showMoreGames(const std::string&, const std::string& newBaseUrl) {
    // Only one page at a time.
    if (showingMoreGames_) return;
    if (ALSettings::has("hua")) {
        // The network's own screen; no page, message or game state of ours.
        if (ads::HualeAd::showMoreGame()) return;
        textDebug("Hua not active.  Showing regular more games.");
    }
    const auto s = stage_.lock();
    if (!s) return;
    // Set only once a stage is known to exist, because a flag left true without a page would block
    // later requests. It is also set before the page is built, so a request arriving meanwhile
    // returns at the top.
    showingMoreGames_ = true;
    std::weak_ptr<bool> alive = alive_;
    const auto close = std::make_shared<InlineCommand>("Close", [this, alive] {
        if (!alive.expired()) closeMoreGames();
    });
    auto page = std::make_shared<ads::MoreGamesShim>(
        runtime::Rectangle{0, 0, s->stageWidth(), s->stageHeight()}, close, context_,
        ALSettings::applicationId, newBaseUrl);
    page->init();
    moreGamesShim_ = page;
    s->addChild(moreGamesShim_);
    notifyGame(GameWrapper::CONTAINER_MORE_GAMES_SHOWING);
    gameWrapper_->services().reportGameState("more_games");
}

// The flag check makes a second call do nothing, so the game hears of one dismissal for each page
// shown.
void AppController::closeMoreGames() {
    if (!showingMoreGames_) return;
    closeMoreGamesPage();
    notifyGame(GameWrapper::CONTAINER_MORE_GAMES_DISMISSED);
    gameWrapper_->services().reportGameState("main_menu");
}

// Removes the page without telling the game; closeMoreGames adds the message and the state report.
// The flag is cleared first, so a close request caused by the removal finds nothing to do.
void AppController::closeMoreGamesPage() {
    showingMoreGames_ = false;
    const auto page = std::move(moreGamesShim_);
    // The page may be running its close command right now: it goes on a later turn.
    removeFromParent(page);
    // The empty task exists for its capture: it keeps the page alive until the loop has run and
    // released it.
    runtime::Loop::current().post([page] {});
}

void AppController::quitGame() {
    textDebug("quitGame");
    gameWrapper_->shutdownGame();
}

void AppController::quitApp() {
    // The quit event has to be recorded before the session ends, and both before the exit.
    services::TrackingManager::trackCustomEvent("GameQuit");
    services::TrackingManager::endSession();
    runtime::NativeApplication::instance()->exit(0);
}

void AppController::onGameQuit() {
    quitGame();
}

// The bridge handler dispatches nearly every command through the signaller, but only these two
// need the controller; the rest are ignored here.
void AppController::onGameEvent(const std::string& command) {
    if (command == GameWrapper::CMD_SHOW_MORE_GAMES) {
        showMoreGames();
    } else if (command == GameWrapper::CMD_QUIT_GAME) {
        onGameQuit();
    }
}

void SingleAppController::start() {
    // The base call comes first, so started() is already true while the game loads.
    AppController::start();
    loadGame(GameWrapper::GAME_URL);
}

void SingleAppController::onGameQuit() {
    // The game is shut down before the app exits, while the loop and the services are still there.
    AppController::onGameQuit();
    quitApp();
}

}  // namespace host
