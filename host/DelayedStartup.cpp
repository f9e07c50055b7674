/*
 * Applies the loaded settings to the app in one pass, run(), which ends with an app controller in
 * place and its services attached. The order matters: variables, context flags, stage mode and the
 * data service are ready before the controller is built, while the game services come after it
 * because they are stored on its game host. Optional parts are wrapped so that an exception from
 * one is logged and the pass goes on. The controller is created here but not started.
 */
#include "host/DelayedStartup.h"

#include <exception>

#include "engagement/OverlayManager.h"
#include "engagement/PushNotificationManager.h"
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
#include "services/AmazonGameCircleService.h"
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
    try {
        step();
    } catch (const std::exception& e) {
        hostbase::textDebug(std::string(what) + " failed: " + e.what());
    }
}

}  // namespace

DelayedStartup::DelayedStartup(QVGameWrapper& main) : main_(main) {}

void DelayedStartup::textDebug(const std::string& text) {
    main_.textDebug(text);
}

void DelayedStartup::run() {
    auto& ctx = QVGameWrapper::ctx;
    QVGameWrapper::renderMode = ALSettings::renderMode;

    optionalStep("Rating prompt", [this] { createRatingPrompt(); });

    if (const auto var = ALSettings::getSetting("var")) {
        textDebug("Found var values");
        for (auto& [name, value] : GameConfig::parseVariables(*var)) {
            // A variable may come without a value. It is logged as "null" but handed on still
            // empty.
            textDebug("Adding variable:" + name + " with value:" + value.value_or("null"));
            GameConfig::setVariable(name, value);
        }
    }

    main_.showGameStartAd = ALSettings::is("gsa", "true");
    // Lets the bridge handler bring an interstitial along with a house banner, subject to its 45
    // second gap.
    main_.show3rdPartyWithInternal = ALSettings::is("gas", "true");

    const auto orientation = runtime::ScreenOrientation::instance();
    // Recorded before any controller exists, so a game cannot have changed it yet.
    // AppController::onActivate turns the device back to it, and it stays empty where the
    // orientation cannot change.
    if (orientation->supportsOrientationChange())
        main_.initialOrientation = orientation->orientation();

    optionalStep("Local notifications", [this] { setupLocalNotifications(); });

    services::ReferralExtension::run(ctx->getPlatformName());
    ctx->developer = ALSettings::getSetting("dev");
    // The setting can only switch this on; a context that already has the flag keeps it whatever
    // the setting says.
    if (ALSettings::is("tap", "true")) ctx->wrapperTapToResume = true;
    textDebug(std::string("Tap to resume: ") + (ctx->wrapperTapToResume ? "true" : "false"));

    setStageMode();
    runtime::NativeApplication::instance()->setSystemIdleMode(runtime::SystemIdleMode::KEEP_AWAKE);
    if (auto* s = main_.stage()) {
        const auto qua = ALSettings::getSetting("qua").value_or("");
        using Q = runtime::StageQuality;
        // A missing or unknown quality gives Low, so the stage's own default is never kept.
        s->setQuality(qua == "best"     ? Q::Best
                      : qua == "high"   ? Q::High
                      : qua == "medium" ? Q::Medium
                                        : Q::Low);
    }
    if (ALSettings::is("spl", "false")) ctx->skipSplash = true;

    // Has to come before the logStat calls in this pass, and after ReferralExtension::run, whose
    // device id it takes.
    services::QVGameDataAPI::init(ALSettings::applicationId,
                                  services::ReferralExtension::getDeviceID(),
                                  ctx->getPlatformName(), ALSettings::is("mod", "multi"));
    services::QVGameDataAPI::logStat(36, services::JUTO::getJUTO());

    if (ALSettings::has("vyk")) {
        textDebug("Skipping overlays, using kestrom");
    } else if (const auto ovr = ALSettings::getSetting("ovr")) {
        textDebug("Setting up game overlays");
        // Each part between semicolons is registered as an overlay, so "a;b" registers a and then
        // b.
        for (const auto& item : splitText(*ovr, ';'))
            engagement::OverlayManager::registerOverlay(item);
    }
    // The desktop's test messages show in an overlay of their own.
    if (!ALSettings::has("vyk") && ctx->getPlatformName() == "desktop")
        engagement::OverlayManager::registerOverlay("desktopMessage");

    textDebug("Creating QuickLaunchManager");
    optionalStep("Quick launch", [] { engagement::QuickLaunchManager::create(); });

    auto& appController = QVGameWrapper::appController;
    const auto& screenRect = QVGameWrapper::originalScreenRect;
    auto* stage = main_.stage();
    // The controller keeps only a weak reference to the stage, so it does not prolong the stage's
    // life. Without a stage it gets null, and then shows neither its resume overlay nor its
    // more-games page.
    const auto stagePtr = stage ? stage->sharedAs<runtime::Stage>() : nullptr;
    // Anything but "multi", including no setting at all, gives the single-game controller.
    // Building that one already adds its application listeners, but its game loads only in
    // start().
    if (ALSettings::is("mod", "multi")) {
        appController = std::make_shared<MultiAppController>(stagePtr, screenRect, ctx);
    } else {
        textDebug("Single.");
        appController = std::make_shared<SingleAppController>(stagePtr, screenRect, ctx);
    }

    try {
        const bool supported = audioExtension().available();
        textDebug(std::string("Audio extension supported: ") + (supported ? "true" : "false"));
        // A failing init ends in the log line below, so the game services and the push component
        // are still set up.
        if (supported) audioExtension().call("init");
    } catch (const std::exception& e) {
        textDebug(std::string("Audio extension error: ") + e.what());
    }

    // Needs the controller from above, since the manager is stored on its game host.
    setupGameServices();
    optionalStep("Push", [] { engagement::PushNotificationManager::create(); });
    services::QVGameDataAPI::logStat(1);
    setupPollServices();
}

void DelayedStartup::createRatingPrompt() {
    // When this returns early, useRatingPrompt is not set and the bridge's rating events are not
    // counted.
    if (!ALSettings::has("rat") || !ratingPrompt().available()) return;
    textDebug("creating rate box");
    const double due = ALSettings::getNumber("rat", 0);
    ratingPrompt().tryCall(
        "create",
        {runtime::Value(""), runtime::Value("Rate This Game"),
         runtime::Value("If you like this app, please take a moment to rate it.  Thanks!"),
         runtime::Value("Rate Now"), runtime::Value("Not Now"), runtime::Value("Don't ask again"),
         runtime::Value(0), runtime::Value(due), runtime::Value(0), runtime::Value(1)});
    // Set after the create call, because the bridge handler takes this flag to mean that there is
    // a prompt to count for.
    main_.useRatingPrompt = true;
}

void DelayedStartup::setupLocalNotifications() {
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
    // This schedules a test notice and does not depend on the check above: without the component
    // the attempt still runs and ends in the catch below.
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
        // An empty result is turned into an exception, so a missing component and a failing call
        // end in the same log line.
        if (!result) throw std::runtime_error("no local-notification component");
    } catch (const std::exception&) {
        textDebug("Error testing local notification");
    }
}

void DelayedStartup::onNotification(runtime::Event& event) {
    textDebug("OnNotification");
    // Texts the event does not carry join as "null".
    const auto* notice = dynamic_cast<const LocalNotificationEvent*>(&event);
    const std::string title = notice ? notice->title() : "null";
    const std::string message = notice ? notice->message() : "null";
    // Data that has no JSON text is logged as "null", the same as a missing notice.
    const auto data = notice ? runtime::toJsonText(notice->data()) : std::nullopt;
    textDebug(event.type() + ": " + title + "/ " + message + " /" + data.value_or("null"));
}

// A missing or unknown stage setting leaves the scale mode and alignment as they were and adds no
// resize listener.
void DelayedStartup::setStageMode() {
    auto* s = main_.stage();
    if (!s) return;
    const auto stg = ALSettings::getSetting("stg").value_or("");
    // Captures the main object and the stage instead of this, so the resize listener does not
    // depend on this helper staying alive.
    const auto listenForResizes = [main = &main_, s] {
        s->addEventListener(runtime::Event::RESIZE,
                            [main](runtime::Event& e) { main->stageResize(e); });
    };
    // Both settings get the same stage mode here. They differ elsewhere: noScaleForced also rules
    // out the tap-to-resume overlay and lets the bridge handler use native adverts.
    if (stg == "noScale" || stg == "noScaleForced") {
        // The listener is added before the scale mode changes, so a resize caused by that change
        // is handled too.
        listenForResizes();
        s->setScaleMode(runtime::ScaleMode::NoScale);
        s->setAlign(runtime::StageAlign::TopLeft);
    } else if (stg == "noScaleBottomAlign") {
        listenForResizes();
        s->setScaleMode(runtime::ScaleMode::NoBorder);
        s->setAlign(runtime::StageAlign::Bottom);
    } else if (stg == "exact" || stg == "exactFit") {
        main_.useExactScale = true;
        s->setScaleMode(runtime::ScaleMode::ExactFit);
    }
}

void DelayedStartup::setupGameServices() {
    auto manager = std::make_shared<services::GameServicesManager>();
    // Stored before the separate services are created. The bridge handler's leaderboard command
    // goes through this pointer.
    QVGameWrapper::appController->gameWrapper()->services().gameServicesAPI = manager;
    if (ALSettings::has("lts")) optionalStep("Lootsie", [] { services::LootsieService::create(); });
    if (ALSettings::has("sem")) {
        try {
            // The exception stays within this step, so the services after it are still created.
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

void DelayedStartup::setupPollServices() {
    const auto channels = ALSettings::getSetting("not");
    if (!channels) return;
    textDebug("Notifications enabled:");
    const auto ctxKey = ALSettings::getSetting("ctx").value_or("");
    for (const auto& channel : splitText(*channels, ';')) {
        textDebug("Creating poll service for:" + channel);
        if (ALSettings::has("vyk") && ctxKey == "googleplay") {
            textDebug("Using Kestrom to notify channel:" + channel);
            // With the connector on Google Play the channel is only logged, and no poll service is
            // created for it.
            continue;
        }
        // The try block sits inside the loop, so with "a;b" a failure on a does not keep b from
        // being checked.
        try {
            QVNotifyExtension().checkPollService(channel, ctxKey);
        } catch (const std::exception& e) {
            textDebug(std::string("Error creating poll service:") + e.what());
        }
    }
}

}  // namespace host
