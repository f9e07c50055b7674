/*
 * Sends event names to Flurry and Google Analytics, as far as the constructor could start them.
 * The static operations fetch a manager through getInstance(), which makes one if needed, and hand
 * an event first to Flurry and then to Google; a service whose flag is off is skipped. The pointer
 * to the manager in use does not own it, while a separate owner holds one that a static call made.
 * The extension objects are shared by all managers.
 */
#include "services/TrackingManager.h"

#include <exception>
#include <stdexcept>

#include "hostbase/NativeExtension.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"

namespace services {
namespace {

using runtime::Value;

TrackingManager* current = nullptr;
// The manager a static call made because the host had made none.
std::unique_ptr<TrackingManager> madeHere;

// Made on first use, so without the "ana" setting this object is never constructed; flurry() works
// the same way for "flr".
hostbase::NativeExtension& google() {
    static hostbase::NativeExtension ext{TrackingManager::kGoogleExtensionId,
                                         TrackingManager::kGoogleContextType};
    return ext;
}

hostbase::NativeExtension& flurry() {
    static hostbase::NativeExtension ext{TrackingManager::kFlurryExtensionId,
                                         TrackingManager::kFlurryContextType};
    return ext;
}

bool googleSupported() {
    const auto answer = google().tryCall("isSupported");
    // The type is checked first, so a reply such as a number or text does not count as support.
    return answer && answer->isBool() && answer->toBool();
}

}  // namespace

TrackingManager::TrackingManager() {
    using hostbase::ALSettings;
    hostbase::textDebug("Checking if we should create Google Analytic Tracking");
    if (const auto id = ALSettings::getSetting("ana")) {
        hostbase::textDebug(std::string("Google-Analytics tracking code was found:") + kMasked);
        hostbase::textDebug("Checking if its supported.");
        if (googleSupported()) {
            hostbase::textDebug(
                "Google-Analytics is supported.  Creating instance and logging GameLaunch.");
            // The id and the flag must be set before screenView, which tests the flag and sends
            // the id.
            trackingId_ = *id;
            useGoogle_ = true;
            screenView("GameLaunch");
        } else {
            hostbase::textDebug("No supported.  Most likely extension is not enabled.");
        }
    }
    hostbase::textDebug("Checking if we should create Flurry Tracking");
    if (const auto key = ALSettings::getSetting("flr")) {
        hostbase::textDebug("Flurry key found.");
        try {
            // An empty result is turned into an exception so that a missing extension and a failed
            // call end in the same handler, with useFlurry_ still false.
            if (!flurry().call("startSession", {Value(*key)}))
                throw std::runtime_error("no Flurry extension");
            hostbase::textDebug("Flurry init complete.");
            useFlurry_ = true;
        } catch (const std::exception&) {
            hostbase::textDebug("Problem setting up flurry.");
        }
    }
    current = this;
}

TrackingManager::~TrackingManager() {
    // With A and then B constructed, destroying A must leave B in use.
    if (current == this) current = nullptr;
}

TrackingManager* TrackingManager::instance() {
    return current;
}

TrackingManager& TrackingManager::getInstance() {
    // The constructor sets current, so the dereference below is valid. If madeHere still holds an
    // older manager, the new one is constructed before the old one is destroyed, and the
    // destructor's comparison keeps current on the new one.
    if (!current) madeHere = std::make_unique<TrackingManager>();
    return *current;
}

void TrackingManager::resetForTests() {
    madeHere.reset();
}

void TrackingManager::screenView(std::string_view name) {
    if (useGoogle_) (void)google().tryCall("trackView", {Value(trackingId_), Value(name)});
}

void TrackingManager::flurryEvent(std::string_view name, const Value* params) {
    if (!useFlurry_) return;
    if (params)
        (void)flurry().tryCall("logEvent", {Value(name), *params});
    else
        (void)flurry().tryCall("logEvent", {Value(name)});
}

void TrackingManager::trackCustomEvent(std::string_view name) {
    auto& self = getInstance();
    hostbase::textDebug("TrackingManager: " + std::string(name));
    self.flurryEvent(name, nullptr);
    self.screenView(name);
}

void TrackingManager::trackCustomEventWithParams(std::string_view event, const Value& params) {
    auto& self = getInstance();
    hostbase::textDebug("TrackingManager:: trackCustomEventWithParams - " + std::string(event));
    // Anything but a map is sent as an event without parameters; Google gets the name alone in
    // either case.
    self.flurryEvent(event, params.isMap() ? &params : nullptr);
    self.screenView(event);
}

void TrackingManager::endSession() {
    auto& self = getInstance();
    if (self.useFlurry_) (void)flurry().tryCall("endSession");
}

}  // namespace services
