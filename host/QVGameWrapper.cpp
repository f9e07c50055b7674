/*
 * Brings the host up in steps, each handing on to the next: creation installs the debug sink and
 * link services, being added to the stage runs init, and init ends in immediateStartup, whose
 * timer later runs delayedStartup. Launch settings are loaded first in init, because the debug
 * flags and later steps read them. Debug lines from elsewhere come back through the static
 * instance pointer, which also decides whether a dying object may release the globals. Teardown
 * cancels the timer before anything else goes.
 */
#include "host/QVGameWrapper.h"

#include "ads/Kestrom.h"
#include "engagement/PushNotificationManager.h"
#include "engagement/RetentionManager.h"
#include "engagement/SharingManager.h"
#include "host/AppController.h"
#include "host/GameHostLink.h"
#include "host/LinkServices.h"
#include "hostbase/GameHost.h"
#include "hostbase/context/urlHandlers/LinkServices.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/app/Trace.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/text/TextField.h"
#include "runtime/text/Utf8.h"
#include "services/DeviceSharedObject.h"
#include "services/TrackingManager.h"
#include "services/WrapperTools.h"

namespace host {

using hostbase::ALSettings;
using hostbase::setDebugLineSink;

QVGameWrapper* QVGameWrapper::instance = nullptr;
std::shared_ptr<AppController> QVGameWrapper::appController;

namespace {

// The cast drops the fraction, so 1280.0 prints as "1280" where to_string on the double would give
// "1280.000000".
std::string pixels(double v) {
    return std::to_string(static_cast<long long>(v));
}

}  // namespace

std::shared_ptr<QVGameWrapper> QVGameWrapper::create() {
    return std::make_shared<QVGameWrapper>();
}

QVGameWrapper::QVGameWrapper() {
    instance = this;
    setName("QVGameWrapper");
    // The sink captures nothing and looks instance up for each line, so a line that arrives with
    // no main object is dropped instead of reaching a dead one.
    setDebugLineSink([](std::string_view line) {
        if (instance) instance->textDebug(line);
    });
    hostbase::setLinkServices(std::make_shared<LinkServices>());
    hostbase::setGameHost(std::make_shared<GameHostLink>());
    // A new object is never on the stage yet: init runs once it is added.
    auto listener = std::make_shared<runtime::ListenerId>(0);
    *listener = addEventListener(runtime::Event::ADDED_TO_STAGE, [this, listener](runtime::Event&) {
        (void)removeEventListener(*listener);
        // The listener is already removed here, so adding the object to the stage again does not
        // repeat start-up. Its id sits in a shared holder because it is known only after the
        // lambda has been built.
        init();
    });
}

// The timer's callback holds a bare this, so a pending delayed start must be cancelled; a zero
// handle means none is pending.
QVGameWrapper::~QVGameWrapper() {
    if (delayedTimer_ != 0 && runtime::Loop::available())
        (void)runtime::Loop::current().cancel(delayedTimer_);
    storeAnswers_.stopListening();
    // If a newer object has taken over instance, its sink and controller are left alone.
    if (instance == this) {
        instance = nullptr;
        setDebugLineSink(nullptr);
        // The run ends with its main object: what start-up made goes now, while the runtime
        // it unloads and cancels through still exists (not among the statics at exit).
        appController.reset();
        resetStatics();
    }
}

void QVGameWrapper::init() {
    const auto& descriptor = runtime::NativeApplication::instance()->descriptor();
    if (descriptor) {
        ALSettings::loadXML(descriptor->xml);
    } else {
        runtime::logWarning("QVGameWrapper", "no application descriptor: no launch settings");
        ALSettings::clear();
    }

    // "true" turns on console and device log, "logcat" the device log alone; this must precede the
    // first textDebug below or that line is lost.
    if (ALSettings::is("dbg", "true")) {
        consoleOn_ = deviceLogOn_ = true;
    } else if (ALSettings::is("dbg", "logcat")) {
        deviceLogOn_ = true;
    }

    const auto* s = stage();
    const double w = s ? s->stageWidth() : 0;
    const double h = s ? s->stageHeight() : 0;
    originalScreenRect = {0, 0, w, h};
    textDebug("Start stage size: " + pixels(w) + " x " + pixels(h));
    // The comparison is strict: 1280 x 720 is landscape, while a square stage, or the 0 x 0 used
    // without a stage, counts as portrait.
    ORIENTATION = w > h ? "landscape" : "portrait";
    textDebug("Orientation:" + ORIENTATION);

    tracking_ = std::make_unique<services::TrackingManager>();
    engagement::RetentionManager::create();
    engagement::SharingManager::create();

    loadingText_ = std::make_shared<runtime::TextField>();
    loadingText_->setDefaultTextFormat(runtime::TextFormat("Cooper Black", 16, 0xFFFFFF));
    loadingText_->setEmbedFonts(true);
    loadingText_->setSelectable(false);
    loadingText_->setAutoSize("left");
    loadingText_->setText("Loading...");
    addChild(loadingText_);

    immediateStartup();
}

void QVGameWrapper::immediateStartup() {
    deviceLog("immediateStartup()");
    immediate_.startDSO();
    immediate_.setContext();
    immediate_.setupImmediateAdNetworks();
    delayedTimer_ = runtime::Loop::current().callLater(kDelayedStartupMs, [this] {
        // Zeroed first, so the destructor does not cancel a timer that has already fired.
        delayedTimer_ = 0;
        delayedStartup();
    });
}

void QVGameWrapper::delayedStartup() {
    if (loadingText_ && loadingText_->parent()) loadingText_->parent()->removeChild(loadingText_);
    deviceLog("delayedStartup");
    delayed_.run();
    textDebug("Fully Initialized.");
    deviceLog("Fully Initialized.");
    appController->start();
    delayedDone_ = true;
    storeAnswers_.startHandling();
}

bool QVGameWrapper::loadingTextShown() const {
    return loadingText_ && loadingText_->parent() == this;
}

void QVGameWrapper::deviceLog(std::string_view text) {
    services::WrapperTools::logDebug(kDeviceLogTag, text);
}

void QVGameWrapper::textDebug(std::string_view text) {
    if (deviceLogOn_) deviceLog(text);
    if (!consoleOn_) return;
    if (!console_) setupTextDebug();
    runtime::trace("[DEBUG]" + std::string(text));
    console_->appendText(std::string(text) + "\n");
    // Shown again on each line, since a click may have hidden it.
    console_->setVisible(true);
}

void QVGameWrapper::setupTextDebug() {
    console_ = std::make_shared<runtime::TextField>();
    console_->setName("textDebug");
    console_->setWidth(600);
    console_->setHeight(600);
    console_->setDefaultTextFormat(runtime::TextFormat("Arial", 12, 0xFF0000));
    console_->setBackground(true);
    console_->setMultiline(true);
    console_->setWordWrap(true);
    console_->setSelectable(false);
    console_->addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) { hideText(); });
    addChild(console_);
}

// Each click drops the oldest 500 characters: 1200 become 700, then 200, and the next click
// empties and hides the console. The offset turns a character count into a byte index, so no
// multi-byte character is cut.
void QVGameWrapper::hideText() {
    if (!console_) return;
    const std::string text = console_->text();
    if (runtime::utf8::length(text) > 500) {
        console_->setText(text.substr(runtime::utf8::offset(text, 500)));
        return;
    }
    console_->setText("");
    console_->setVisible(false);
}

void QVGameWrapper::stageResize(runtime::Event&) {
    const auto* s = stage();
    if (!s) return;
    textDebug(pixels(s->stageWidth()) + " x " + pixels(s->stageHeight()));
}

void QVGameWrapper::resetStatics() {
    QVGameWrapperStatics::resetStatics();
    appController.reset();
    ads::Kestrom::resetInstance();  // after the managers that use it
}

void QVGameWrapper::resetForTests() {
    resetStatics();
    instance = nullptr;
    ImmediateStartup::setAdManagerFactory(nullptr);
    services::DeviceSharedObject::resetForTests();
    engagement::PushNotificationManager::INSTANCE.reset();
}

}  // namespace host
