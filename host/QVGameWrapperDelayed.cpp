// The delayed start-up and the synced store's answers.
#include <exception>

#include "engagement/EasyPushNotificationManager.h"
#include "engagement/OverlayManager.h"
#include "engagement/QuickLaunchManager.h"
#include "host/AppController.h"
#include "host/DeviceComponents.h"
#include "host/GameHostServices.h"
#include "host/LocalNotificationEvent.h"
#include "host/MultiAppController.h"
#include "host/QVGameWrapper.h"
#include "host/QVNotifyExtension.h"
#include "hostbase/NativeExtension.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "hostbase/settings/GameConfig.h"
#include "hostbase/settings/SettingText.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/app/ScreenOrientation.h"
#include "runtime/core/Json.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"
#include "services/AmazonGameCircleService.h"
#include "services/DeviceSharedObject.h"
#include "services/GameServicesManager.h"
#include "services/GooglePlayGameService.h"
#include "services/JUTO.h"
#include "services/LootsieService.h"
#include "services/QVGameDataAPI.h"
#include "services/ReferralExtension.h"
#include "services/SessionMService.h"

namespace host {

using hostbase::ALSettings;
using hostbase::GameConfig;
using hostbase::splitText;
namespace {

// An optional component that fails is skipped: start-up always reaches the app controller.
template <class F>
void optionalStep(const char* what, F&& step) {
    // Catches std::exception and what derives from it; anything else still leaves delayedStartup.
    // The label starts the log line, as in "Push failed: ..." with the exception's text after it.
    try {
        step();
    } catch (const std::exception& e) {
        hostbase::textDebug(std::string(what) + " failed: " + e.what());
    }
}

}  // namespace

// Runs the slow part of start-up in a fixed order: settings and stage first, then the data API,
// then the app controller, then the services that hang on that controller, and last its start.
// Steps that may fail are wrapped so the controller is still reached. Store answers that arrive in
// the meantime wait in heldAnswers_ until the end.
void QVGameWrapper::delayedStartup() {
    if (loadingText_ && loadingText_->parent()) loadingText_->parent()->removeChild(loadingText_);
    deviceLog("delayedStartup");
    renderMode = ALSettings::renderMode;

    optionalStep("Rating prompt", [this] {
        // Needs both the setting and the component; useRatingPrompt stays false if either is
        // absent or the step throws.
        if (!ALSettings::has("rat") || !ratingPrompt().available()) return;
        textDebug("creating rate box");
        const double due = ALSettings::getNumber("rat", 0);
        ratingPrompt().tryCall(
            "create",
            {runtime::Value(""), runtime::Value("Rate This Game"),
             runtime::Value("If you like this app, please take a moment to rate it.  Thanks!"),
             runtime::Value("Rate Now"), runtime::Value("Not Now"),
             runtime::Value("Don't ask again"), runtime::Value(0), runtime::Value(due),
             runtime::Value(0), runtime::Value(1)});
        useRatingPrompt = true;
    });

    if (const auto var = ALSettings::getSetting("var")) {
        textDebug("Found var values");
        // A variable may come without a value: it is logged as "null" but passed to setVariable as
        // an empty optional, not as that text.
        for (auto& [name, value] : GameConfig::parseVariables(*var)) {
            textDebug("Adding variable:" + name + " with value:" + value.value_or("null"));
            GameConfig::setVariable(name, value);
        }
    }

    showGameStartAd = ALSettings::is("gsa", "true");
    show3rdPartyWithInternal = ALSettings::is("gas", "true");

    const auto orientation = runtime::ScreenOrientation::instance();
    // Left empty where the orientation cannot change, so readers must check it before use.
    if (orientation->supportsOrientationChange()) initialOrientation = orientation->orientation();

    optionalStep("Local notifications", [this] { setupLocalNotifications(); });

    services::ReferralExtension::run(ctx->getPlatformName());
    ctx->developer = ALSettings::getSetting("dev");
    // Only switches the flag on; any other setting leaves the context's own value in place.
    if (ALSettings::is("tap", "true")) ctx->wrapperTapToResume = true;
    textDebug(std::string("Tap to resume: ") + (ctx->wrapperTapToResume ? "true" : "false"));

    setStageMode();
    runtime::NativeApplication::instance()->setSystemIdleMode(runtime::SystemIdleMode::KEEP_AWAKE);
    if (auto* s = stage()) {
        // Matching is exact and falls through to Low, so a missing setting, "low" and "High" with
        // a capital all give Low.
        const auto qua = ALSettings::getSetting("qua").value_or("");
        using Q = runtime::StageQuality;
        s->setQuality(qua == "best"     ? Q::Best
                      : qua == "high"   ? Q::High
                      : qua == "medium" ? Q::Medium
                                        : Q::Low);
    }
    if (ALSettings::is("spl", "false")) ctx->skipSplash = true;

    // Must come before the logStat calls in this method, which report through the same API.
    services::QVGameDataAPI::init(ALSettings::applicationId,
                                  services::ReferralExtension::getDeviceID(),
                                  ctx->getPlatformName(), ALSettings::is("mod", "multi"));
    services::QVGameDataAPI::logStat(36, services::JUTO::getJUTO());

    // The vyk setting wins: when both it and ovr are present, no overlay from ovr is registered.
    if (ALSettings::has("vyk")) {
        textDebug("Skipping overlays, using kestrom");
    } else if (const auto ovr = ALSettings::getSetting("ovr")) {
        textDebug("Setting up game overlays");
        for (const auto& item : splitText(*ovr, ';'))
            engagement::OverlayManager::registerOverlay(item);
    }

    textDebug("Creating QuickLaunchManager");
    optionalStep("Quick launch", [] { engagement::QuickLaunchManager::create(); });

    // The controller gets shared ownership of the stage, or null if this object is not on one.
    const auto stagePtr = stage() ? stage()->sharedAs<runtime::Stage>() : nullptr;
    // Both branches leave appController set, which setupGameServices and the start call below rely
    // on, as they dereference it without a check.
    if (ALSettings::is("mod", "multi")) {
        appController = std::make_shared<MultiAppController>(stagePtr, originalScreenRect, ctx);
    } else {
        textDebug("Single.");
        appController = std::make_shared<SingleAppController>(stagePtr, originalScreenRect, ctx);
    }

    try {
        const bool supported = audioExtension().available();
        textDebug(std::string("Audio extension supported: ") + (supported ? "true" : "false"));
        if (supported) audioExtension().call("init");
    } catch (const std::exception& e) {
        textDebug(std::string("Audio extension error: ") + e.what());
    }

    setupGameServices();
    optionalStep("Push", [] { engagement::EasyPushNotificationManager::create(); });
    services::QVGameDataAPI::logStat(1);
    setupPollServices();

    textDebug("Fully Initialized.");
    deviceLog("Fully Initialized.");
    appController->start();

    // Set before the held answers are replayed, so an answer arriving during the replay is handled
    // at once rather than queued with nobody left to empty the queue.
    delayedDone_ = true;
    // Store answers that came early are handled now, in the order they came.
    auto held = std::move(heldAnswers_);
    // A moved-from vector has no promised content, so it is emptied explicitly. The loop runs over
    // the local copy, which new answers cannot change.
    heldAnswers_.clear();
    for (const auto& type : held) type == "dso_synced" ? dsoReady() : dsoOffline();
}

// Hooks up the notification events when the component is present, then, only if loc is "true",
// schedules one sample notification. The two parts are independent: the second is tried even where
// the first found no component, and ends in the logged error.
void QVGameWrapper::setupLocalNotifications() {
    if (localNotifications().available()) {
        textDebug("Creating the local notification component.");
        if (auto* c = localNotifications().context()) {
            for (const char* type : {LocalNotificationEvent::NOTIFICATION,
                                     LocalNotificationEvent::RESUMED_FROM_NOTIFICATION})
                c->addEventListener(type, [this](runtime::Event& e) { onNotification(e); });
        }
    } else {
        textDebug("Local notifications are not supported on this device.");
    }
    if (!ALSettings::is("loc", "true")) return;
    try {
        runtime::Value extra = runtime::Value::map();
        extra.set("coins", 50);
        extra.set("name", "Player");
        extra.set("type", "ONE_DAY");
        const auto result = localNotifications().call(
            "schedule", {runtime::Value(100), runtime::Value(30), runtime::Value("Come back!"),
                         runtime::Value("Hey, you should come play some more."),
                         runtime::Value("Play now"), extra});
        // Turns an empty result into an exception, so a missing component and a failing call share
        // the one handler below.
        if (!result) throw std::runtime_error("no local-notification component");
    } catch (const std::exception&) {
        textDebug("Error testing local notification");
    }
}

// Only logs the event. One that is not a LocalNotificationEvent fails the cast, so type "x" gives
// "x: null/ null /null"; data that yields no JSON text is also written as "null".
void QVGameWrapper::onNotification(runtime::Event& event) {
    textDebug("OnNotification");
    // Texts the event does not carry join as "null".
    const auto* notice = dynamic_cast<const LocalNotificationEvent*>(&event);
    const std::string title = notice ? notice->title() : "null";
    const std::string message = notice ? notice->message() : "null";
    const auto data = notice ? runtime::toJsonText(notice->data()) : std::nullopt;
    textDebug(event.type() + ": " + title + "/ " + message + " /" + data.value_or("null"));
}

// Applies the stg setting; an unknown or missing value leaves the stage's scale mode and alignment
// untouched. The resize listener goes on before the mode changes, so a resize raised by that
// change is heard too. The exact modes add no listener and set useExactScale instead.
void QVGameWrapper::setStageMode() {
    auto* s = stage();
    if (!s) return;
    const auto stg = ALSettings::getSetting("stg").value_or("");
    const auto listenForResizes = [this, s] {
        s->addEventListener(runtime::Event::RESIZE, [this](runtime::Event& e) { stageResize(e); });
    };
    if (stg == "noScale" || stg == "noScaleForced") {
        listenForResizes();
        s->setScaleMode(runtime::ScaleMode::NoScale);
        s->setAlign(runtime::StageAlign::TopLeft);
    } else if (stg == "noScaleBottomAlign") {
        listenForResizes();
        s->setScaleMode(runtime::ScaleMode::NoBorder);
        s->setAlign(runtime::StageAlign::Bottom);
    } else if (stg == "exact" || stg == "exactFit") {
        useExactScale = true;
        s->setScaleMode(runtime::ScaleMode::ExactFit);
    }
}

void QVGameWrapper::setupGameServices() {
    auto manager = std::make_shared<services::GameServicesManager>();
    // The manager is put in place before any service is created. Each service below is chosen by
    // its setting being present, whatever its value, and one failing does not stop the others.
    appController->gameWrapper()->services().gameServicesAPI = manager;
    if (ALSettings::has("lts")) optionalStep("Lootsie", [] { services::LootsieService::create(); });
    if (ALSettings::has("sem")) {
        try {
            services::SessionMService::create();
        } catch (const std::exception&) {
            textDebug("Error creating SessionMService");
        }
    }
    if (ALSettings::has("goo"))
        optionalStep("Google Play Games", [] { services::GooglePlayGameService::create(); });
    if (ALSettings::has("agc"))
        optionalStep("GameCircle", [] { services::AmazonGameCircleService::create(); });
}

// Takes a list of channels separated by semicolons: "news;sales" gives two checks. Without the not
// setting nothing is done.
void QVGameWrapper::setupPollServices() {
    const auto channels = ALSettings::getSetting("not");
    if (!channels) return;
    textDebug("Notifications enabled:");
    const auto ctxKey = ALSettings::getSetting("ctx").value_or("");
    for (const auto& channel : splitText(*channels, ';')) {
        textDebug("Creating poll service for:" + channel);
        // Both conditions are needed to skip the poll service; vyk on another platform context
        // still creates one for the channel.
        if (ALSettings::has("vyk") && ctxKey == "googleplay") {
            textDebug("Using Kestrom to notify channel:" + channel);
            continue;
        }
        // The try sits inside the loop, so a failing channel is logged and the next one is still
        // tried.
        try {
            QVNotifyExtension().checkPollService(channel, ctxKey);
        } catch (const std::exception& e) {
            textDebug(std::string("Error creating poll service:") + e.what());
        }
    }
}

// Entry point for the synced store's answers. A synced answer counts once per run, guarded by
// syncedHeard_, while other answers are taken each time they come. Whatever passes is either held
// or dispatched, with any type but "dso_synced" treated as offline.
void QVGameWrapper::storeAnswered(const std::string& type) {
    if (type == "dso_synced") {
        // Only the first answer of the run counts.
        if (syncedHeard_) return;
        syncedHeard_ = true;
        // The flag alone already blocks repeats; dropping the listener also stops the calls, when
        // the store still exists to drop it from.
        if (auto& store = services::DeviceSharedObject::instance) {
            (void)store->removeEventListener(syncedListener_);
            syncedListener_ = 0;
        }
    }
    // Held because the controller may not exist yet: handled now, dsoReady and dsoOffline would
    // skip telling it and the answer would be lost to the game.
    if (!delayedDone_) {
        heldAnswers_.push_back(type);
        return;
    }
    type == "dso_synced" ? dsoReady() : dsoOffline();
}

// Fills in defaults for the store, passes on a waiting message, and then tells the game the store
// is ready. The dso setting holds items like "coins,50;level": if coins is stored as 20 it stays
// 20, and a missing level is set to null. Fields after the second are ignored.
void QVGameWrapper::dsoReady() {
    textDebug("DSO is ready.  Check for any default variables.");
    const auto& store = services::DeviceSharedObject::instance;
    // Everything up to the flush, the message check included, depends on having both the setting
    // and a store.
    if (const auto defaults = ALSettings::getSetting("dso"); defaults && store) {
        textDebug("Found dso default values");
        auto data = store->data();
        for (const auto& item : splitText(*defaults, ';')) {
            const auto fields = splitText(item, ',');
            const auto& name = fields[0];
            const runtime::Value value =
                fields.size() > 1 ? runtime::Value(fields[1]) : runtime::Value::null();
            const auto stored = data.get(name);
            // A stored null counts as missing, so an item without a value is set again on each
            // run.
            if (stored.isNullish()) {
                textDebug("Variable:" + name +
                          " does not exist yet.  Setting default value of :" + value.toString());
                data.set(name, value);
            } else {
                textDebug("Variable:" + name +
                          " already exists. With a value of:" + stored.toString());
            }
        }
        store->dump();
        // An application id of "demo" gives the key "air.demo_message".
        const std::string key = "air." + ALSettings::applicationId + "_message";
        textDebug("Checking for:" + key);
        const auto message = data.get(key);
        // After the first run the key holds "complete", which the overlays get like any other
        // location.
        if (!message.isNullish()) {
            textDebug("Message of:" + message.toString());
            engagement::OverlayManager::checkOverlaysWithGameLocation(message.toString());
            data.set(key, "complete");
        } else {
            textDebug("No Message Found");
        }
        // Comes after the message check, so it overwrites "complete" and the fixed location is
        // what the next check finds, not this one.
        if (ALSettings::is("clr", "true")) data.set(key, "appgratis.xml");
        // A single flush after the last change covers the defaults and the message key together.
        store->flush();
    }
    // Outside the store block, so the game hears that the store is ready even when there were no
    // defaults to apply.
    if (appController) appController->gameWrapper()->services().onDSOReady();
}

// Counterpart of dsoReady for a store that could not sync: no defaults are written and no message
// is read, the values are only dumped and the game is told of the failure.
void QVGameWrapper::dsoOffline() {
    textDebug("DSO is offline.  Dumping values.");
    if (const auto& store = services::DeviceSharedObject::instance) store->dump();
    if (appController) appController->gameWrapper()->services().onDSOFailed();
}

}  // namespace host
