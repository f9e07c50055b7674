#include "services/TrackingManager.h"

#include <exception>

#include "hostbase/NativeExtension.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"

namespace services {
namespace {

TrackingManager* current = nullptr;

hostbase::NativeExtension& google() {
    static hostbase::NativeExtension ext{"com.google.analytics", "GAExtension"};
    return ext;
}

hostbase::NativeExtension& flurry() {
    static hostbase::NativeExtension ext{"com.flurry.analytics", "FlurryExtension"};
    return ext;
}

}  // namespace

TrackingManager::TrackingManager() {
    using hostbase::ALSettings;
    hostbase::textDebug("Checking if we should create Google Analytic Tracking");
    if (const auto id = ALSettings::getSetting("ana")) {
        hostbase::textDebug("Google-Analytics tracking code was found:" + *id);
        hostbase::textDebug("Checking if its supported.");
        if (google().available()) {
            hostbase::textDebug(
                "Google-Analytics is supported.  Creating instance and logging GameLaunch.");
            trackingId_ = *id;
            google().tryCall("trackView",
                             {runtime::Value(trackingId_), runtime::Value("GameLaunch")});
            useGoogle_ = true;
        } else {
            hostbase::textDebug("No supported.  Most likely extension is not enabled.");
        }
    }
    hostbase::textDebug("Checking if we should create Flurry Tracking");
    if (const auto key = ALSettings::getSetting("flr")) {
        hostbase::textDebug("Flurry key found.");
        try {
            if (!flurry().call("startSession", {runtime::Value(*key)}))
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
    if (current == this) current = nullptr;
}

TrackingManager* TrackingManager::instance() {
    return current;
}

void TrackingManager::trackCustomEvent(std::string_view name) {
    hostbase::textDebug("TrackingManager: " + std::string(name));
    if (!current) return;
    if (current->useGoogle_)
        google().tryCall("trackView", {runtime::Value(current->trackingId_), runtime::Value(name)});
    if (current->useFlurry_) flurry().tryCall("logEvent", {runtime::Value(name)});
}

void TrackingManager::trackCustomEventWithParams(std::string_view name,
                                                 const runtime::Value& params) {
    hostbase::textDebug("TrackingManager:: trackCustomEventWithParams - " + std::string(name));
    if (!current) return;
    if (current->useGoogle_)
        google().tryCall("trackView", {runtime::Value(current->trackingId_), runtime::Value(name)});
    if (current->useFlurry_) flurry().tryCall("logEvent", {runtime::Value(name), params});
}

void TrackingManager::endSession() {
    if (current && current->useFlurry_) flurry().tryCall("endSession");
}

}  // namespace services
