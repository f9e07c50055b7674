/*
 * Carries a rewarded video from the game's availability check to its result. The check stores the
 * texts and holds the first ready adapter in rewardedVideoProvider; the request then goes straight
 * to the video or through an opt-in, and showRewardVideo() releases the adapter as it starts it.
 * The outcome comes back through videoSuccess() or videoFail(), which tell the game. A request
 * therefore needs a check before it, and each video uses up the provider that the check found.
 */
#include "ads/RewardAdManager.h"

#include <utility>

#include "hostbase/GameHost.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/app/Trace.h"
#include "runtime/core/Json.h"
#include "runtime/core/Owner.h"
#include "runtime/display/Stage.h"
#include "services/ServiceAddresses.h"
#include "services/TrackingManager.h"

namespace ads {

using hostbase::textDebug;

namespace {

void track(const std::string& event) {
    services::TrackingManager::trackCustomEvent(event);
}

// The adapter when it serves rewarded video; a registered adapter without it answers as never
// ready, with no screens of its own.
hostapi::IAdProvider* rewardedOf(const std::shared_ptr<hostapi::IAdProvider>& adapter) {
    return adapter && adapter->supportsRewardedVideo() ? adapter.get() : nullptr;
}

// The order kept when the reply is no JSON.
const std::vector<std::string> kFallbackOrder{"mediabrix", "hyprmx", "supersonic", "inmobi",
                                              "adcolony"};

}  // namespace

RewardAdManager::RewardAdManager() {
    textDebug("Reward Ad Manager Created v2");
    // The callbacks hold a bare this, which works because the manager owns the dialogs and can be
    // neither copied nor moved.
    dialogs_ = std::make_unique<RewardDialogs>(
        runtime::Stage::current(),
        RewardDialogs::Callbacks{.userOptIn = [this] { userOptIn(); },
                                 .userCancel = [this] { userCancel(); }});
    requestOrder();
}

RewardAdManager::~RewardAdManager() = default;

void RewardAdManager::requestOrder() {
    const std::string address = services::gameDataUrl(kOrderPath);
    // The request is the host's: unloading a module leaves it going.
    const runtime::OwnerScope host(runtime::kHostOwner);
    // A failed request is only logged: rewardedOrder_ stays empty and orderRead_ stays false.
    calls_.send(
        runtime::WebRequest(address),
        [this](const runtime::WebResponse& reply) { readOrder(reply.text()); },
        [](const std::string&) { textDebug("RewardAdManager: error receiving json data"); });
    textDebug("Rewarded Ad flow request:" + address);
}

// A reply that is not JSON gives the fallback order, a list gives its elements, and other valid
// JSON, such as an object, gives an empty order. In all three cases orderRead_ becomes true, so it
// means that a reply came, not that it held names.
void RewardAdManager::readOrder(const std::string& reply) {
    textDebug("Rewarded Ad Network jsonReady.");
    textDebug(reply);
    std::vector<std::string> order;
    const auto document = runtime::parseJsonDocument(reply);
    if (!document) {
        runtime::trace("RewardAdManager: error getting needed information from json data");
        order = kFallbackOrder;
    } else if (document->is_array()) {
        for (const auto& element : *document) {
            // An element that is not a string is kept as its JSON text, so the number 5 becomes
            // "5".
            std::string name = element.is_string() ? element.get<std::string>() : element.dump();
            textDebug("Rewarded Ad Network jsonReady: added " + name);
            order.push_back(std::move(name));
        }
    }
    // Kept, not applied: providers are chosen by the built-in priority list.
    rewardedOrder_ = std::move(order);
    orderRead_ = true;
}

// The type and texts are stored first because the provider search, the opt-in and the tracking
// events read them from the members. Each check replaces the held provider, with null when no
// network is ready.
bool RewardAdManager::isRewardedVideoAvailable(const std::string& videoType,
                                               const std::string& title,
                                               const std::string& bonusOffer,
                                               const std::string& bonusConfirmation) {
    textDebug("Rewarded Media Video Type:" + videoType);
    track("isRewardedVideoAvailable-" + videoType);
    videoType_ = videoType;
    videoTitle_ = title;
    bonusOffer_ = bonusOffer;
    bonusConfirmation_ = bonusConfirmation;
    updateText();
    rewardedVideoProvider = getRewardedVideoProvider();
    if (!rewardedVideoProvider) {
        textDebug("RewardAdManager:: no ad providers found");
        track("isRewardedVideoAvailable-fail-" + videoType);
        return false;
    }
    // The chosen network is asked again; its second answer is the result.
    const auto chosen = rewardedVideoProvider;
    // rewardedOf() gives an adapter here because the search accepts only those that pass it. The
    // local copy keeps that adapter alive if the network sets off another check that replaces the
    // member during this call.
    return rewardedOf(chosen)->isRewardedVideoAvailable(videoType_, videoTitle_, bonusOffer_,
                                                        bonusConfirmation_);
}

// Works in two steps: "replace" becomes the built-in text, then a setting may override the title
// or offer, but only where it equals the built-in text. A title of "replace" becomes "Good job!"
// and then the achievementText setting if there is one, while "Level up" stays. A game that passes
// "Good job!" itself is overridden too. The confirmation has no such setting.
void RewardAdManager::updateText() {
    if (videoTitle_ == "replace") videoTitle_ = "Good job!";
    if (bonusOffer_ == "replace") bonusOffer_ = "Get a bonus!";
    if (bonusConfirmation_ == "replace") bonusConfirmation_ = "Bonus Awarded!";
    using hostbase::ALSettings;
    if (const auto text = ALSettings::getSubSetting("mbr", "achievementText");
        text && videoTitle_ == "Good job!")
        videoTitle_ = *text;
    if (const auto text = ALSettings::getSubSetting("mbr", "rewardText");
        text && bonusOffer_ == "Get a bonus!")
        bonusOffer_ = *text;
    textDebug("Updating Text.  Video Title:" + videoTitle_);
    dialogs_->setTitle(videoTitle_);
    dialogs_->setOffer(bonusOffer_);
    dialogs_->setConfirmation(bonusConfirmation_);
}

// The priority list decides, not the order of registration: if adcolony registered before hyprmx
// and both are ready, hyprmx is returned. Registration order matters only between adapters of the
// same name. An adapter whose name is not in the list is never chosen.
std::shared_ptr<hostapi::IAdProvider> RewardAdManager::getRewardedVideoProvider() {
    textDebug("getRewardedVideoProvider");
    track("rewardStats-getRewardedVideoProvider");
    // A copy: a network asked may register another one meanwhile.
    const auto registered = adProviders;
    for (const auto& name : rewardedAdPriorityList) {
        textDebug("find: " + name);
        for (const auto& adapter : registered) {
            const std::string adapterName = adapter->getName();
            textDebug("check: " + adapterName);
            if (adapterName != name) continue;
            track("rewardStats-check-" + name);
            auto* rewarded = rewardedOf(adapter);
            if (rewarded && rewarded->isRewardedVideoAvailable(videoType_, videoTitle_, bonusOffer_,
                                                               bonusConfirmation_)) {
                track("rewardStats-" + name + "-success");
                textDebug("found:" + name);
                return adapter;
            }
            track("rewardStats-" + name + "-fail");
        }
    }
    return nullptr;
}

void RewardAdManager::pause() {
    textDebug("RewardAdManager - pause");
    // Walks a copy, so an adapter that registers another one during the call cannot invalidate the
    // loop; the new one is not paused in this round.
    for (const auto& adapter : std::vector(adProviders))
        if (auto* rewarded = rewardedOf(adapter)) rewarded->pause();
}

void RewardAdManager::resume() {
    textDebug("RewardAdManager - resume");
    // A copy for the same reason as in pause().
    for (const auto& adapter : std::vector(adProviders))
        if (auto* rewarded = rewardedOf(adapter)) rewarded->resume();
}

// The order of the tests matters: a network with its own reward screens skips both opt-ins, and an
// opt-in supplied by the game goes before the host's dialog.
void RewardAdManager::requestRewardedVideo() {
    textDebug("RewardAdManager::requestRewardedVideo");
    track("requestRewardedVideo-" + videoType_);
    if (!rewardedVideoProvider) {
        textDebug("No rewarded video providers found");
        track("requestRewardedVideo-noproviders");
        notifyGame(kVideoFail);
        return;
    }
    // Relies on the held adapter still reporting rewarded support, as it did when it was picked.
    if (rewardedOf(rewardedVideoProvider)->includesRewardUI()) return showRewardVideo();
    if (showOptInFunction) return showCustomOptIn();
    showOptIn();
}

void RewardAdManager::showCustomOptIn() {
    textDebug("RewardAdManager::showCustomOptIn");
    track("rewardStats-showCustomOptIn-" + providerName());
    track("rewardStats-showCustomOptIn-" + videoType_ + "-" + providerName());
    // A copy: the game may supply another opt-in from inside its own.
    const auto optIn = showOptInFunction;
    // Nothing is shown yet: the video waits until the game answers through customOptIn().
    optIn(videoType_, videoTitle_);
}

void RewardAdManager::showOptIn() {
    textDebug("RewardAdManager::showOptIn");
    track("rewardStats-showOptIn-" + providerName());
    track("rewardStats-showOptIn-" + videoType_ + "-" + providerName());
    if (dialogs_->showOptIn()) return;
    // Nobody could claim or cancel: the game is told at once, as after a cancel (the
    // provider stays held).
    textDebug("RewardAdManager: the opt-in dialog is not loaded");
    notifyGame(kVideoFail);
}

void RewardAdManager::supplyRewardUI(ShowRewardUI show) {
    textDebug("RewardAdManager:supplyRewardUI");
    showOptInFunction = std::move(show);
}

// Answers the game's own opt-in. A refusal is tracked and ends there: unlike userCancel() it sends
// no message, and the provider stays held for a later request.
void RewardAdManager::customOptIn(bool optIn) {
    const std::string kind = optIn ? "customOptIn-" : "customOptOut-";
    textDebug("rewardStats-" + kind + providerName());
    track("rewardStats-" + kind + providerName());
    track("rewardStats-" + kind + videoType_ + "-" + providerName());
    if (!optIn) return;
    // A second acceptance finds the provider already handed over and is answered as a failure.
    if (!rewardedVideoProvider) return notifyGame(kVideoFail);
    showRewardVideo();
}

// Leaves the opt-in dialog alone; videoSuccess() or videoFail() removes it once the network
// reports.
void RewardAdManager::userOptIn() {
    textDebug("RewardAdManager::userOptIn");
    track("rewardStats-userOptIn-" + providerName());
    // A second claim after the video was handed over has nothing to show.
    if (!rewardedVideoProvider) return notifyGame(kVideoFail);
    showRewardVideo();
}

// The provider stays held, so the game can request the video again without a new check.
void RewardAdManager::userCancel() {
    textDebug("RewardAdManager::userCancel");
    track("rewardStats-userCancel-" + providerName());
    dialogs_->closeOptIn();
    notifyGame(kVideoFail);
}

// Callers must make sure a provider is held, since it is used here without a null check. The event
// is tracked before the exchange because providerName() reads the member and would give "null"
// afterwards.
void RewardAdManager::showRewardVideo() {
    track("ShowRewardedVideoCalled-" + providerName());
    // Cleared before the network runs: it may report, or be asked again, before it returns.
    const auto provider = std::exchange(rewardedVideoProvider, nullptr);
    rewardedOf(provider)->showRewardedVideo();
}

// Null is dropped here, which lets the loops over adProviders use each adapter without checking.
// Duplicates are kept.
void RewardAdManager::includeAdProvider(std::shared_ptr<hostapi::IAdProvider> provider) {
    if (provider) adProviders.push_back(std::move(provider));
}

// The opt-in goes first, then the game is told, and the host's overlay comes last. With an opt-in
// supplied by the game no overlay is shown, so showing the result is left to the game.
void RewardAdManager::videoSuccess() {
    textDebug("RewardAdManager: Reward Video Success");
    dialogs_->removeOptIn();
    notifyGame(kVideoComplete);
    if (!showOptInFunction) dialogs_->showSuccess();
}

// Sends the same message as a cancel or a missing provider, so the game cannot tell these cases
// apart by it.
void RewardAdManager::videoFail() {
    textDebug("RewardAdManager: Reward Video Failed");
    dialogs_->removeOptIn();
    notifyGame(kVideoFail);
    if (!showOptInFunction) dialogs_->showFailure();
}

// With no provider held, tracking names end in "null", as in "rewardStats-userOptIn-null".
std::string RewardAdManager::providerName() const {
    return rewardedVideoProvider ? rewardedVideoProvider->getName() : "null";
}

// Without a game host the message is logged and lost; it is not kept for later.
void RewardAdManager::notifyGame(const std::string& message) {
    if (auto* host = hostbase::gameHost())
        host->notifyGame(message);
    else
        textDebug("RewardAdManager: no game host for " + message);
}

}  // namespace ads
