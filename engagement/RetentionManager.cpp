/*
 * Offers a newsletter sign-up by mail, through a main-menu button and an opt-in overlay. With
 * setting `eml` present, the constructor builds the button and starts loading its picture and the
 * overlay; both arrive later through callbacks. Game states show or hide the button, and
 * showEmailSignUpAd puts up the overlay once it has loaded. While the overlay is up, input to the
 * GPU layer is switched off, and closeOptIn switches it back on. Button and overlay both end in
 * sendEmail, which opens a prefilled mail link.
 */
#include "engagement/RetentionManager.h"

#include <cmath>

#include "hostbase/DialogueModule.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "hostbase/ui/InlineCommand.h"
#include "hostbase/ui/StageButtonAdapter.h"
#include "runtime/core/Log.h"
#include "runtime/core/Value.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/files/PictureLoader.h"
#include "runtime/net/OpenUrl.h"
#include "runtime/net/UrlEncoding.h"
#include "services/TrackingManager.h"

namespace engagement {

namespace {

using hostbase::ALSettings;
using hostbase::textDebug;

// Kept outside the manager, so the switch can be set before a manager exists and survives its
// replacement. An empty function means no GPU layer is known.
RetentionManager::GpuLayerInput& gpuLayerInput() {
    static RetentionManager::GpuLayerInput input;
    return input;
}

bool landscape() {
    return hostbase::QVGameWrapperStatics::ORIENTATION == "landscape";
}

// Stage width and height over the design size under "noScaleForced", else 1 and 1.
std::pair<double, double> forcedScale(const runtime::Stage* stage) {
    // The design size is 1024 by 600, turned round for portrait. A landscape stage of 2048 by 1200
    // gives 2 and 2; a portrait stage of 1200 by 1536 gives 2 and 1.5, so the two axes can stretch
    // differently.
    if (!stage || !ALSettings::is("stg", "noScaleForced")) return {1, 1};
    return {stage->stageWidth() / (landscape() ? 1024.0 : 600.0),
            stage->stageHeight() / (landscape() ? 600.0 : 1024.0)};
}

void removeFromParent(runtime::DisplayObject& object) {
    if (auto* parent = object.parent()) parent->removeChild(&object);
}

const char* const kBody =
    "With this Android newsletter, you'll be first to learn about our new games and will be "
    "able to take advantage of special promotions available exclusively for subscribers!\n\n"
    "You can unsubscribe at any time through a link in every email.\n\n"
    "By sending this email, you agree to receive our Hidden Object newsletter.\n\n"
    "We respect your privacy, and will never share your information.  Read our Privacy "
    "Policy:\n";

}  // namespace

std::shared_ptr<RetentionManager> RetentionManager::INSTANCE;

void RetentionManager::setGpuLayerInput(GpuLayerInput input) {
    gpuLayerInput() = std::move(input);
}

RetentionManager::RetentionManager(std::shared_ptr<runtime::Stage> stage)
    : stage_(stage ? stage : runtime::Stage::current()) {
    // Without the setting useEmail is not switched on and there is no button, picture or overlay;
    // the static entry points test useEmail before touching them.
    if (!ALSettings::has("eml")) return;
    useEmail = true;
    emailButton_ = std::make_shared<runtime::Sprite>();
    emailButton_->setName("emailButton");
    emailButton_->setButtonMode(true);
    emailButton_->setMouseChildren(false);
    emailButton_->setY(kDefaultYLocation);
    emailButton_->addEventListener(runtime::MouseEvent::CLICK,
                                   [this](runtime::Event&) { emailButtonTapped(); });
    pictureLoader_ = std::make_shared<runtime::PictureLoader>();
    // The picture joins the button whenever its load completes, so the button can already stand on
    // the stage while still empty.
    pictureLoader_->addEventListener(runtime::Event::COMPLETE, [this](runtime::Event&) {
        const auto picture = pictureLoader_->content();
        picture->setSmoothing(true);
        emailButton_->addChild(picture);
    });
    pictureLoader_->load(kEmailPicture);
    // A missing subsetting leaves the member at its initial value.
    if (const auto name = ALSettings::getSubSetting("eml", "name")) signUpSource_ = *name;
    if (const auto list = ALSettings::getSubSetting("eml", "list")) listAddress_ = *list;
    loadOptIn();
}

// Button and overlay may both still be on the stage, and the button's listener captures this
// manager.
RetentionManager::~RetentionManager() {
    if (emailButton_) removeFromParent(*emailButton_);
    if (optInOverlay_) removeFromParent(*optInOverlay_);
}

std::shared_ptr<RetentionManager> RetentionManager::create() {
    INSTANCE = std::make_shared<RetentionManager>();
    return INSTANCE;
}

// Only this call makes a manager on demand; receiveGameState and showEmailSignUpAd do nothing
// useful until one exists.
std::shared_ptr<RetentionManager> RetentionManager::getInstance() {
    if (!INSTANCE) create();
    return INSTANCE;
}

bool RetentionManager::buttonShown() const {
    return emailButton_ && emailButton_->parent();
}

bool RetentionManager::optInShown() const {
    return optInOverlay_ && optInOverlay_->parent();
}

void RetentionManager::loadOptIn() {
    // The orientation is read once, at load time; a later change does not load the other module.
    const std::string name = landscape() ? kLandscapeModule : kPortraitModule;
    std::weak_ptr<bool> alive = alive_;
    optInLoad_ = hostbase::DialogueModule::load(
        name,
        [this, alive](std::optional<hostbase::DialogueModule> module, const std::string& why) {
            // Must come before any member is used: the load may finish after the manager is gone,
            // and the captured this is valid only while alive_ exists.
            if (alive.expired()) return;
            if (!module) {
                runtime::logWarning("RetentionManager", why);
                textDebug("RetentionManager: Error loading overlay");
                return;
            }
            optInModule_ = std::make_shared<hostbase::DialogueModule>(std::move(*module));
            optInLoaded(optInModule_->root());
        });
}

void RetentionManager::optInLoaded(std::shared_ptr<runtime::Sprite> root) {
    textDebug("RetentionManager: optIn Overlay load complete");
    optInOverlay_ = std::move(root);
    // Scaled here and again in showOptIn, because the stage may change size, or first become
    // available, between loading and showing.
    scaleOptIn();
    searchButtons(*optInOverlay_);
}

// Binds the sign-up and decline buttons by name, descending only into the first child of each
// level. For a root holding [panel [btn_signUp], btn_noThanks] both are found: the first inside
// child 0, the second at the root. A button inside the root's second child would be missed.
void RetentionManager::searchButtons(runtime::DisplayObjectContainer& container) {
    const int count = container.numChildren();
    textDebug("children in optInOverlay: " + std::to_string(count));
    for (int i = 0; i < count; ++i) {
        const auto child = container.getChildAt(i);
        textDebug("child name: " + child->name());
        if (i == 0) {
            if (const auto inner =
                    std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(child)) {
                textDebug("We look deeper into initial levels, in case something is buried." +
                          child->name());
                searchButtons(*inner);
            }
        }
        // The first child is compared by name too, after its own children have been searched.
        if (child->name() == "btn_signUp") {
            textDebug("RetentionManager: Found user sign up button.");
            bindButton(child, true);
        } else if (child->name() == "btn_noThanks") {
            bindButton(child, false);
        }
    }
}

void RetentionManager::bindButton(const std::shared_ptr<runtime::DisplayObject>& child,
                                  bool signUp) {
    const auto button = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(child);
    if (!button) return;  // not a container: left unbound
    std::weak_ptr<bool> alive = alive_;
    auto command = std::make_shared<hostbase::InlineCommand>(
        signUp ? "userSignUp" : "userNoThanks", [this, alive, signUp] {
            if (alive.expired()) return;
            signUp ? userSignUp() : userNoThanks();
        });
    // Only a Sprite has button mode; another kind of container is still bound below.
    if (auto* sprite = dynamic_cast<runtime::Sprite*>(button.get())) sprite->setButtonMode(true);
    // The list keeps the adapters, and with them the commands, for as long as the manager lives.
    adapters_.push_back(std::make_shared<hostbase::StageButtonAdapter>(button, std::move(command)));
}

void RetentionManager::receiveGameState(const std::string& state) {
    textDebug("RetentionManager: received game state: " + state);
    // The useEmail test also guarantees that emailButton_ exists, which showMenuButton relies on.
    if (!INSTANCE || !INSTANCE->useEmail) return;
    if (state == "main_menu")
        INSTANCE->showMenuButton();
    else
        INSTANCE->hideMenuButton();
}

void RetentionManager::showMenuButton() {
    const auto stage = stage_.lock();
    if (!stage) return;
    textDebug("RetentionManager: Showing Email Button");
    // Worked out at each showing, so a stage resized in the meantime takes effect at the next main
    // menu.
    const auto [sx, sy] = forcedScale(stage.get());
    const auto y = ALSettings::getSubSetting("eml", "yLocation");
    double yLocation = kDefaultYLocation;
    if (y) {
        const double n = runtime::Value(*y).toNumber();
        // A text that yields no finite number keeps the default. The value is in design units:
        // "40" with a vertical scale of 2 puts the button at y = 80.
        if (std::isfinite(n)) yLocation = n;
    }
    emailButton_->setX(0);
    emailButton_->setY(yLocation * sy);
    emailButton_->setScaleX(sx);
    emailButton_->setScaleY(sy);
    stage->addChild(emailButton_);  // on top, also when it was there already
}

void RetentionManager::hideMenuButton() {
    if (emailButton_) removeFromParent(*emailButton_);
}

bool RetentionManager::showEmailSignUpAd() {
    if (!INSTANCE || !INSTANCE->useEmail) return false;
    // Only the exact text "false" turns the advert off; an absent subsetting does not equal it, so
    // the advert is on by default.
    if (ALSettings::getSubSetting("eml", "showEmailAd") == "false") {
        textDebug("RetentiondManager: Email Ad Disabled");
        return false;
    }
    // Not loaded (still loading, or failed): nothing shows and the caller shows its advert.
    if (!INSTANCE->optInOverlay_) return false;
    textDebug("RetentiondManager: showEmailSignUpAd");
    return INSTANCE->showOptIn();
}

// Returns whether the overlay is up; one already showing counts as success and is left as it is.
// The caller must have checked that optInOverlay_ is set.
bool RetentionManager::showOptIn() {
    if (optInShown()) return true;
    const auto stage = stage_.lock();
    // Checked before input is switched off: otherwise the GPU layer would stay without input and
    // with no overlay to close.
    if (!stage) return false;
    scaleOptIn();
    switchInput(false);
    optInOverlay_->setPosition(0, 0);
    stage->addChild(optInOverlay_);
    return true;
}

// Input is switched on even if the overlay was not showing, so closing twice does no harm to the
// state.
void RetentionManager::closeOptIn() {
    if (optInOverlay_) removeFromParent(*optInOverlay_);
    switchInput(true);
}

void RetentionManager::scaleOptIn() {
    const auto stage = stage_.lock();
    // Returning here, instead of applying forcedScale's 1 and 1, leaves the overlay the scale it
    // was loaded with.
    if (!optInOverlay_ || !stage || !ALSettings::is("stg", "noScaleForced")) return;
    const auto [sx, sy] = forcedScale(stage.get());
    textDebug("RetentionManager:  Scaling overlay.  Scale:" + runtime::Value::numberToString(sx));
    optInOverlay_->setScaleX(sx);
    optInOverlay_->setScaleY(sy);
}

void RetentionManager::switchInput(bool takesInput) {
    textDebug(takesInput ? "RetentionManager: resumeInput" : "RetentiondManager: stopInput");
    const auto& input = gpuLayerInput();
    if (!input) {
        textDebug("RetentionManager: no GPU layer found");
        return;
    }
    textDebug(std::string("RetentionManager: GPU layer input ") +
              (takesInput ? "switching on" : "switching off"));
    // The switch itself reports whether it found a layer; false is logged just like having no
    // switch at all.
    if (!input(takesInput)) {
        textDebug("RetentionManager: no GPU layer found");
        return;
    }
    textDebug(std::string("RetentionManager: GPU layer input ") + (takesInput ? "on" : "off"));
}

void RetentionManager::emailButtonTapped() {
    services::TrackingManager::trackCustomEvent("EmailOpenedFromMenu");
    if (useEmail) sendEmail("fromMenu");
}

void RetentionManager::userSignUp() {
    services::TrackingManager::trackCustomEvent("EmailOpenedFromAd");
    if (useEmail) sendEmail("fromAd");
    // The overlay closes whether or not the mail link opened, so the player gets input back either
    // way.
    closeOptIn();
}

void RetentionManager::userNoThanks() {
    services::TrackingManager::trackCustomEvent("EmailCancelledFromAd");
    closeOptIn();
}

// Any source but "fromMenu" gets the advert's wording. With the source name "Demo" the subjects
// are "Newsletter Sign Up From - Demo" and "Newsletter Sign Up From : Demo". The body text ends in
// a line break, so the policy address stands on a line of its own.
std::string RetentionManager::mailLink(const std::string& fromSource) const {
    const std::string subject =
        (fromSource == "fromMenu" ? "Newsletter Sign Up From - " : "Newsletter Sign Up From : ") +
        signUpSource_;
    return runtime::mailtoLink(
        listAddress_, {{"subject", subject}, {"body", kBody + std::string(kPrivacyPolicyAddress)}});
}

void RetentionManager::sendEmail(const std::string& fromSource) {
    textDebug("RetentionManager: Opening Email");
    if (!runtime::openUrl(mailLink(fromSource)))
        runtime::logWarning("RetentionManager", "the system did not open the mail link");
    textDebug("RetentionManager: Email should have opened");
}

}  // namespace engagement
