/*
 * Starts the lock-screen launcher and reacts to game states while it runs. The constructor starts
 * the launcher and, if that works and there is a stage, builds the settings button without showing
 * it. Game states arrive through the static checkOverlaysWithGameLocation: the main menu triggers
 * the opt-in, puts the button on the stage and informs the overlays, and another state takes the
 * button away. The button and the overlay action both end in onShowSettings.
 */
#include "engagement/QuickLaunchManager.h"

#include <exception>

#include "engagement/ActionManager.h"
#include "engagement/OverlayManager.h"
#include "hostbase/NativeExtension.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/art/PngData.h"
#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/storage/AppStorage.h"

namespace engagement {
namespace {

using hostbase::textDebug;

const char* const kTag = "QuickLaunch";

// One extension object serves every manager, so replacing the manager does not open the launcher's
// context again.
hostbase::NativeExtension& lockScreen() {
    static hostbase::NativeExtension ext{QuickLaunchManager::kExtensionId,
                                         QuickLaunchManager::kContextType};
    return ext;
}

// Calls the launcher; a failing call is logged and changes nothing in the host.
void callLauncher(std::string_view function) {
    // An empty result means there is no launcher and is a warning; an exception is an error.
    // Neither leaves this function, so the caller's remaining steps still run.
    try {
        if (!lockScreen().call(function)) runtime::logWarning(kTag, "no lock-screen launcher");
    } catch (const std::exception& e) {
        runtime::logError(kTag, std::string(function) + " failed: " + e.what());
    }
}

void removeFromParent(runtime::DisplayObject& object) {
    if (auto* parent = object.parent()) parent->removeChild(&object);
}

}  // namespace

std::shared_ptr<QuickLaunchManager> QuickLaunchManager::_instance;

QuickLaunchManager::QuickLaunchManager(std::shared_ptr<runtime::Stage> stage)
    : stage_(stage ? stage : runtime::Stage::current()) {
    if (hostbase::ALSettings::is("qui", "true")) {
        textDebug("QuickLaunch Creating");
        if (startLauncher()) {
            textDebug("QuickLaunch Finished");
            active = true;
            // Without a stage the manager is active but has no button, which is why later code
            // tests settingsButton_ before using it.
            if (const auto on = stage_.lock()) makeSettingsButton(*on);
        }
    }
    // Bound also while inactive: the overlay's button then opens nothing. The handler outlives
    // a replaced manager as a no-op, so no destructor touches the action table (also not at
    // exit, when that table may be gone).
    std::weak_ptr<bool> alive = alive_;
    ActionManager::registerAction(kSettingsAction, [this, alive](const ActionArguments&) {
        if (!alive.expired()) onShowSettings();
    });
}

QuickLaunchManager::~QuickLaunchManager() {
    // The button's click listener captures this manager, so the button must leave the stage with
    // it.
    if (settingsButton_) removeFromParent(*settingsButton_);
}

std::shared_ptr<QuickLaunchManager> QuickLaunchManager::create() {
    // The new manager is fully built, launcher start included, before the assignment releases the
    // old one.
    _instance = std::make_shared<QuickLaunchManager>();
    return _instance;
}

std::shared_ptr<QuickLaunchManager> QuickLaunchManager::getInstance() {
    if (!_instance) create();
    return _instance;
}

bool QuickLaunchManager::startLauncher() {
    try {
        if (lockScreen().call("start", {runtime::Value(hostbase::ALSettings::applicationId)}))
            return true;
        runtime::logWarning(kTag, "no lock-screen launcher on this device: quick launch is off");
    } catch (const std::exception& e) {
        runtime::logError(kTag, std::string("the lock-screen launcher did not start: ") + e.what() +
                                    "; quick launch is off");
    }
    return false;
}

void QuickLaunchManager::makeSettingsButton(const runtime::Stage& stage) {
    settingsButton_ = std::make_shared<runtime::Sprite>();
    settingsButton_->setName("quickLaunchSettings");
    settingsButton_->setButtonMode(true);
    settingsButton_->setMouseChildren(false);
    // Stays 0 when the picture is missing. On a stage 1024 wide, a picture 64 wide puts the button
    // at x = 960; with no picture it lands at 1024, the right edge.
    double width = 0;
    const auto file = runtime::PackageFiles::pathOf(kSettingsPicture);
    if (const auto data = file ? runtime::loadPngData(*file) : nullptr) {
        width = data->width();
        settingsButton_->addChild(std::make_shared<runtime::Bitmap>(data, true));
    } else {
        runtime::logError(kTag, std::string("the settings picture ") + kSettingsPicture +
                                    " is missing: the settings button shows nothing");
    }
    // Fixed here: a later resize of the stage does not move it.
    settingsButton_->setX(stage.stageWidth() - width);
    settingsButton_->setY(0);
    settingsButton_->addEventListener(runtime::MouseEvent::CLICK,
                                      [this](runtime::Event&) { onShowSettings(); });
}

bool QuickLaunchManager::settingsButtonShown() const {
    return settingsButton_ && settingsButton_->parent();
}

// getInstance makes the manager if there is none, so the first location reported can be what
// starts the launcher.
void QuickLaunchManager::checkOverlaysWithGameLocation(const std::string& gameState) {
    getInstance()->gameState(gameState);
}

void QuickLaunchManager::gameState(const std::string& state) {
    if (!active) return;
    textDebug("QuickLaunch: received game state: " + state);
    if (state != "main_menu") {
        if (settingsButton_) removeFromParent(*settingsButton_);
        return;
    }
    textDebug("QuickLaunch Showing Opt-In");
    callLauncher("showOptIn");
    if (const auto stage = stage_.lock(); stage && settingsButton_)
        stage->addChild(settingsButton_);  // on top, also when it was there already
    // The overlays get the fixed quick-launch location here, not the game state, and they get it
    // even when the launcher call above failed.
    OverlayManager::checkOverlaysWithGameLocation(kOverlayLocation);
}

void QuickLaunchManager::onShowSettings() {
    // The overlay action is bound for an inactive manager too, so the test belongs here and not
    // only in gameState.
    if (!active) return;
    textDebug("QuickLaunch onShowSettings");
    callLauncher("showSettings");
}

}  // namespace engagement
