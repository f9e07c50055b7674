/*
 * Keeps a rewarded video prepared and reports how each showing ended. Construction only reads the
 * settings and asks for the advertising id; the rest of the set-up waits in onAdvertisingId().
 * From then on the adapter runs in a cycle: prepare() asks for an offer, onStatus() records the
 * answer and starts a timer, and either that timer or the outcome of a shown offer leads back to
 * prepare(). The flag rewardReady_ carries the state between these steps and decides whether a
 * show request goes through.
 */
#include "ads/adapters/HyprMX.h"

#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "services/TrackingManager.h"

namespace ads {

using hostbase::textDebug;
using services::TrackingManager;

HyprMX::HyprMX() : AdNetworkAdapter("hyprmx", "hyp", Registers::Reward) {
    textDebug("Creating HyprMX Manager");
    extension_ = std::make_unique<HyprMXExtension>();
    distributorId_ = hostbase::ALSettings::getSubSetting("hyp", "distributorId").value_or("");
    propertyId_ = hostbase::ALSettings::getSubSetting("hyp", "propertyId").value_or("");
    textDebug("HyprMX Manager - get the Ad Id");
    advertisingId_.request([this](const std::string& id) { onAdvertisingId(id); });
}

void HyprMX::onAdvertisingId(const std::string& advertisingId) {
    // Set-up runs once; a second id would otherwise add every listener again and register twice.
    if (initialized_) return;
    initialized_ = true;
    textDebug(AdvertisingId::usable(advertisingId) ? "HyprMX Manager - using Id from Google"
                                                   : "HyprMX Manager - hacking Id");
    // The user id is handed over before init(), so the extension has it when it starts.
    extension_->overrideUserId(AdvertisingId::userIdFor(advertisingId));
    extension_->init(distributorId_, propertyId_);
    for (const char* status :
         {HyprMXExtension::EVENT_OFFER_AVAILABLE, HyprMXExtension::EVENT_NO_OFFERS_AVAILABLE,
          HyprMXExtension::EVENT_ERROR})
        extension_->addEventListener(status, [this](runtime::Event& e) { onStatus(e.type()); });
    // These four come from application invokes, not from the extension's status events, and tell
    // how a shown offer ended.
    for (const char* outcome :
         {HyprMXExtension::EVENT_OFFER_COMPLETED, HyprMXExtension::EVENT_NO_CONTENT_AVAILABLE,
          HyprMXExtension::EVENT_OFFER_CANCELLED, HyprMXExtension::EVENT_USER_OPTED_OUT})
        extension_->addEventListener(outcome, [this](runtime::Event& e) { onOutcome(e.type()); });
    textDebug("HyprMX Configure complete.  Using d: " + distributorId_ + " p: " + propertyId_);
    setSupportsRewardedVideo(true);
    AdNetworkAdapter::registerWithManagers();
    // Both timers must exist before the first prepare(), because onStatus() uses them without a
    // null check.
    retryTimer_ = std::make_unique<runtime::Timer>(kRetryMs);
    longRetryTimer_ = std::make_unique<runtime::Timer>(kLongRetryMs);
    for (auto* timer : {retryTimer_.get(), longRetryTimer_.get()})
        timer->addEventListener(runtime::TimerEvent::TIMER, [this](runtime::Event&) {
            // Whichever timer fires first stops both, so one recheck does not leave the other
            // timer running to cause a second.
            retryTimer_->stop();
            longRetryTimer_->stop();
            trackAndWrite("recheckFromTimer-" + networkName);
            prepare();
        });
    TrackingManager::trackCustomEvent("startupCheck-" + networkName);
    prepare();
    textDebug("HyprMX Manager - init complete");
}

void HyprMX::prepare() {
    trackAndWrite("pollRewardReady-" + networkName);
    // Readiness is dropped until the extension answers again, so a show request in between is
    // refused.
    rewardReady_ = false;
    extension_->prepare();
}

void HyprMX::onStatus(const std::string& event) {
    if (event == HyprMXExtension::EVENT_OFFER_AVAILABLE) {
        trackAndWrite("onOffersAvailable-" + networkName);
        rewardReady_ = true;
        // A ready offer is also renewed: if it is not used, the long timer asks again after ten
        // minutes.
        longRetryTimer_->start();
    } else {
        trackAndWrite(
            (event == HyprMXExtension::EVENT_ERROR ? "onError-" : "onNoOffersAvailable-") +
            networkName);
        rewardReady_ = false;
        retryTimer_->start();
    }
}

void HyprMX::onOutcome(const std::string& event) {
    const bool completed = event == HyprMXExtension::EVENT_OFFER_COMPLETED;
    if (completed) {
        TrackingManager::trackCustomEvent("rewardComplete-hyprmx");
        textDebug("HyprMX: Reward successfully completed!");
    } else {
        TrackingManager::trackCustomEvent("rewardFail-hyprmx-" + event);
        textDebug("HyprMX: Reward Failed: " + event);
    }
    // The result is reported before the next offer is prepared. Only a completed offer counts as
    // success; no content, cancelling and opting out all report failure.
    reportVideoResult(completed);
    prepare();
}

bool HyprMX::isRewardedVideoAvailable(const std::string&, const std::string&, const std::string&,
                                      const std::string&) {
    textDebug(std::string("HyprMX isRewardVideoAvailable: ") + (rewardReady_ ? "true" : "false"));
    return rewardReady_;
}

void HyprMX::showRewardedVideo() {
    if (!rewardReady_) {
        textDebug("HyprMX reward video not available");
        TrackingManager::trackCustomEvent("showAttemptFail-" + networkName);
        return;
    }
    TrackingManager::trackCustomEvent("showingRewardVideo-" + networkName);
    extension_->show();
}

void HyprMX::pause() {
    // The timers do not exist until the advertising id has arrived, hence the check here and in
    // resume().
    if (retryTimer_) retryTimer_->stop();
}

void HyprMX::resume() {
    if (retryTimer_) retryTimer_->start();
}

}  // namespace ads
