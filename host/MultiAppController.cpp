/*
 * Runs the picker: waits out a start delay, loads its module into a loader at the bottom of the
 * stage, fits it to the screen and hands its root to the binding, which gives the named children
 * their behaviour. Hiding the picker takes the loader off the stage but keeps it, so a quit, a
 * failed game load or the back key can put the same one back. Whether the loader is on the stage
 * therefore tells the back key if there is a game to leave. Delayed callbacks hold a weak copy of
 * alive_ and do nothing once the controller is gone.
 */
#include "host/MultiAppController.h"

#include <cmath>
#include <exception>

#include "engagement/DailyLevelUpdater.h"
#include "host/RemoveFromParent.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/core/Value.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/module/ClassSpace.h"
#include "runtime/module/LoaderInfo.h"
#include "runtime/module/ModuleEvents.h"
#include "runtime/storage/AppStorage.h"
#include "runtime/text/TextField.h"
#include "services/QVGameDataAPI.h"

namespace host {

using hostbase::ALSettings;
using hostbase::AppContext;
using hostbase::textDebug;

namespace {

std::string modeText(runtime::ScaleMode mode) {
    return std::string(runtime::nameOf(mode));
}

std::string number(double v) {
    return runtime::Value(v).toString();
}

// A readable notice in place of a picker that did not load.
std::shared_ptr<runtime::DisplayObject> makeErrorNotice(const runtime::Stage& stage) {
    constexpr double w = 640, h = 120;
    auto notice = std::make_shared<runtime::Sprite>();
    notice->setName("pickerError");
    auto& g = notice->graphics();
    g.lineStyle(2, 0x8A1C1C);
    g.beginFill(0xFFFFFF, 1.0);
    g.drawRoundRect(0, 0, w, h, 24, 24);
    g.endFill();
    // Adds one centred text line. The field is 40 narrower than the box and starts at 20, which
    // leaves equal margins; its height is measured from the text, so the text is set first.
    const auto line = [&](const std::string& text, double size, bool bold, double y) {
        auto field = std::make_shared<runtime::TextField>();
        field->setSelectable(false);
        field->setMouseEnabled(false);
        field->setDefaultTextFormat(
            runtime::TextFormat("Arial", size, 0x202020, bold, false, "center"));
        field->setWidth(w - 40);
        field->setText(text);
        field->setHeight(field->textHeight() + 4);
        field->setX(20);
        field->setY(y);
        notice->addChild(field);
    };
    line("The game picker could not be loaded.", 24, true, 24);
    line("Please reinstall the app or try again later.", 16, false, 70);
    // Centres the box on whole pixels: on a 1024 by 600 stage x = (1024 - 640) / 2 = 192 and y =
    // (600 - 120) / 2 = 240.
    notice->setX(std::round((stage.stageWidth() - w) / 2));
    notice->setY(std::round((stage.stageHeight() - h) / 2));
    return notice;
}

}  // namespace

MultiAppController::MultiAppController(std::shared_ptr<runtime::Stage> stage,
                                       runtime::Rectangle screenRect,
                                       std::shared_ptr<AppContext> context)
    : AppController(std::move(stage), screenRect, std::move(context)),
      binding_(std::make_unique<PickerBinding>(*this, stage_, context_)) {}

MultiAppController::~MultiAppController() {
    *alive_ = false;
    if (startTimer_ != 0 && runtime::Loop::available())
        (void)runtime::Loop::current().cancel(startTimer_);
    // Its buttons' commands refer to this controller: they end with it.
    binding_.reset();
    removeFromParent(pickerError_);
    if (pickerLoader_) {
        // Listeners go first, so nothing the cancelled fetch or the unload may still report can
        // call back into a half-destroyed controller.
        pickerLoader_->contentLoaderInfo()->removeAllEventListeners();
        pickerLoader_->cancelFetch();
        pickerLoader_->unloadAndStop();
        pickerLoader_->removeChildren();
        removeFromParent(pickerLoader_);
    }
}

void MultiAppController::start() {
    AppController::start();
    textDebug("starting wait timer");
    std::weak_ptr<bool> alive = alive_;
    startTimer_ = runtime::Loop::current().callLater(kStartDelayMs, [this, alive] {
        if (alive.expired()) return;
        // The timer has fired, so the destructor must no longer cancel this handle.
        startTimer_ = 0;
        onStartTimer();
    });
}

void MultiAppController::onStartTimer() {
    const auto s = stage_.lock();
    // With the "dup" setting the picker waits for the daily-level updater's callback; otherwise it
    // loads at once.
    if (ALSettings::has("dup") && s) {
        std::weak_ptr<bool> alive = alive_;
        updater_ =
            std::make_unique<engagement::DailyLevelUpdater>(*s, DAILY_LEVEL_GAME, [this, alive] {
                if (!alive.expired()) loadPicker();
            });
    } else {
        loadPicker();
    }
}

std::optional<std::string> MultiAppController::moduleFile(const std::string& name) {
    bool refused = false;
    (void)runtime::PackageFiles::pathOf(name, "MultiAppController", &refused);
    if (refused) {
        log("Error: the module name " + name + " is not a file of the package", 2);
        return std::nullopt;
    }
    // The loader decides between a signed storage copy and the packaged file.
    return name;
}

void MultiAppController::loadPicker() {
    const auto s = stage_.lock();
    // One loader serves the whole run: a second call returns here, even after a failed load.
    if (!s || pickerLoader_) return;
    pickerLoader_ = std::make_shared<LocalLoader>();
    pickerLoader_->setName("comboPickerLoader");
    pickerLoader_->setScaleX(ALSettings::getNumber("cox", 1));
    pickerLoader_->setScaleY(ALSettings::getNumber("coy", 1));
    s->addChildAt(pickerLoader_, 0);
    const std::string path = moduleFile(PICKER_URL).value_or(PICKER_URL);
    textDebug("Loading combo picker: " + path);
    textDebug("Stage scaling mode is:" + modeText(s->scaleMode()));

    std::weak_ptr<bool> alive = alive_;
    if (pickerSource_) {
        // Completes on a later turn, as a module load does.
        runtime::Loop::current().post([this, alive] {
            if (alive.expired()) return;
            const auto root = pickerSource_();
            if (!root) return onPickerLoadError("no picker");
            pickerLoader_->addChild(root);
            onPickerLoaded(root);
        });
        return;
    }
    const auto& info = pickerLoader_->contentLoaderInfo();
    info->addEventListener(runtime::Event::COMPLETE, [this, alive](runtime::Event&) {
        if (alive.expired()) return;
        const auto root =
            std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(pickerLoader_->content());
        // A module can load and still be unusable; content that is not a container takes the same
        // path as a failed fetch.
        if (!root) return onPickerLoadError("the picker module has no root container");
        onPickerLoaded(root);
    });
    info->addEventListener(runtime::LoadErrorEvent::IO_ERROR, [this, alive](runtime::Event& e) {
        if (alive.expired()) return;
        const auto* err = dynamic_cast<runtime::LoadErrorEvent*>(&e);
        onPickerLoadError(err ? err->text() : e.toString());
    });
    pickerLoader_->load(path, runtime::LoaderContext{runtime::ClassSpaceMode::Current,
                                                     runtime::ClassSpace::application()});
}

void MultiAppController::onPickerLoadError(const std::string& text) {
    log(std::string("[ERROR] could not load the game picker ") + PICKER_URL + ":" + text, 2);
    const auto s = stage_.lock();
    if (!s || pickerError_) return;
    pickerError_ = makeErrorNotice(*s);
    s->addChild(pickerError_);
}

void MultiAppController::onPickerLoaded(
    const std::shared_ptr<runtime::DisplayObjectContainer>& root) {
    const auto s = stage_.lock();
    if (!s) return;
    // Layout comes before binding, since it can set the context's yOffset that the news feed
    // panels are placed with. The scale mode is recorded after it, so onGameQuit restores the mode
    // the layout chose, such as ExactFit, and not the one before.
    layoutPicker(*s);
    pickerStageMode_ = s->scaleMode();
    binding_->bind(root);
}

void MultiAppController::layoutPicker(runtime::Stage& s) {
    const double w = s.stageWidth();
    const double h = s.stageHeight();
    if (ALSettings::is("stg", "noScaleForced")) {
        textDebug("Combo Picker has loaded.");
        textDebug("Stage scaling mode is:" + modeText(s.scaleMode()));
        if (ALSettings::is("csc", "true")) {
            // Replaces the "cox" and "coy" factors set in loadPicker: a 1280 by 720 stage gives
            // 1280 / 1024 = 1.25 and 720 / 600 = 1.2.
            pickerLoader_->setScaleX(w / 1024);
            pickerLoader_->setScaleY(h / 600);
        }
        return;
    }
    // Only near-exact sizes are centred: 1024 by 590 passes, while 1024 by 601 or 1280 by 720 goes
    // to ExactFit.
    const bool fits = (w == 1024 && h >= 580 && h <= 600) || (w == 600 && h >= 1004 && h <= 1024);
    if (fits) {
        // Negative when the stage is lower than the screen rectangle: heights of 585 and 600 give
        // (585 - 600) / 2 = -7.5, and yOffset, cut towards zero, becomes -7.
        const double y = (h - screenRect_.height) / 2;
        pickerLoader_->setX((w - screenRect_.width) / 2);
        pickerLoader_->setY(y);
        if (context_) context_->yOffset = static_cast<int>(std::trunc(y));
        textDebug("Y offset to center content:" + number(y));
    } else {
        s.setScaleMode(runtime::ScaleMode::ExactFit);
    }
}

bool MultiAppController::pickerOnStage() const {
    return pickerLoader_ && pickerLoader_->stage() != nullptr;
}

void MultiAppController::hidePicker() {
    log("hiding picker", 0);
    // pickerLoader_ still owns the loader after this, so showPicker can add the same one again at
    // index 0, beneath whatever else is on the stage.
    removeFromParent(pickerLoader_);
    binding_->hide();
}

void MultiAppController::showPicker() {
    textDebug("showing picker");
    const auto s = stage_.lock();
    if (s && pickerLoader_) s->addChildAt(pickerLoader_, 0);
    binding_->show();
}

void MultiAppController::shutDownAd() {
    binding_->shutDownAd();
}

void MultiAppController::showMoreGames(const std::string& catName, const std::string& newBaseUrl) {
    // hideReviews leaves the panels in the wanted list, so closeMoreGames can show them again.
    if (binding_->showingReview()) binding_->hideReviews();
    AppController::showMoreGames(catName, newBaseUrl);
}

void MultiAppController::showMoreGamesCategory(const std::string& catName) {
    showMoreGames(catName, "");
}

void MultiAppController::closeMoreGames() {
    if (!showingMoreGames()) return;
    // Panels come back only over a picker that is on the stage; with a game in its place they stay
    // hidden until showPicker.
    if (pickerOnStage() && binding_->showingReview()) binding_->showReviews();
    AppController::closeMoreGames();
}

void MultiAppController::onGameQuit() {
    const auto s = stage_.lock();
    if (s) {
        textDebug("MultiAppController.onGameQuit stage scaling mode is:" +
                  modeText(s->scaleMode()));
        textDebug("Stage scaleX:" + number(s->scaleX()) + "  Stage scaleY:" + number(s->scaleY()));
    }
    // The base class finishes with the game first. The scale mode is then put back before the
    // picker returns, because the picker was laid out for the recorded mode and a game may have
    // left another.
    AppController::onGameQuit();
    if (s && pickerStageMode_) {
        s->setScaleMode(*pickerStageMode_);
        textDebug("MultiAppController.onGameQuit after restoring stage it is:" +
                  modeText(s->scaleMode()));
    }
    showPicker();
}

void MultiAppController::onGameLoadFailed() {
    std::weak_ptr<bool> alive = alive_;
    runtime::Loop::current().post([this, alive] {
        // By the next turn the picker may already be back, and the game must not be quit a second
        // time.
        if (!alive.expired() && !pickerOnStage()) onGameQuit();
    });
}

void MultiAppController::quitGameFromBackKey() {
    if (services::QVGameDataAPI::initialized()) services::QVGameDataAPI::unloadComboGame();
    onGameQuit();
}

// Answers the back key by what covers the picker: the games page closes, else a game that handles
// the key is told, else the game is quit. With just the picker showing, the event goes on
// untouched.
void MultiAppController::onMainKeyDown(runtime::KeyboardEvent& event) {
    if (event.keyCode != runtime::Keyboard::BACK) return;
    textDebug("Back Button Pressed:" + std::to_string(event.keyCode));
    const auto stopKey = [&event] {
        event.preventDefault();
        event.stopImmediatePropagation();
    };
    if (showingMoreGames()) {
        closeMoreGames();
        stopKey();
        return;
    }
    if (gameWrapper_->apiProxy) {
        // A bridge without the flag does not handle the key either.
        if (gameHandlesBackButton().value_or(false)) {
            textDebug("its set to true.  We tell the game back was pressed and stop propigation.");
            notifyGame(GameWrapper::CONTAINER_BACK_BUTTON_PRESSED);
            stopKey();
            return;
        }
        textDebug("Game is not handling handling back button so we default to normal behaviour.");
    }
    // A game that leaves the key to the host, or one behind its splash or still loading: the
    // picker was put on the stage and a game took it off.
    if (pickerLoader_ && !pickerOnStage()) {
        quitGameFromBackKey();
        stopKey();
    }
}

}  // namespace host
