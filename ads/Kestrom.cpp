/*
 * Wraps the connector's native extension behind one object that is created on first use. An
 * operation turns its texts into native values with argument, calls out through invoke and, where
 * it returns something, passes the answer through one of the read helpers. Events take the
 * opposite path: the extension context raises a status, onStatus repacks it, and the dispatcher
 * last set receives it. Without a context, invoke answers with an empty value and no status
 * arrives, so callers need no check of their own. Statuses that arrive before a dispatcher is set
 * are not kept.
 */
#include "ads/Kestrom.h"

#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "ads/KestromEvent.h"
#include "runtime/core/Log.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "runtime/extensions/StatusEvent.h"

namespace ads {
namespace {

// Owns the one object; empty until the first getInstance and again after resetInstance.
std::unique_ptr<Kestrom> instance;
// Lets the constructor tell getInstance from a direct call, because instance is still empty while
// make_unique runs.
bool creating = false;  // set while getInstance builds the one object

using runtime::Value;
using Text = Kestrom::Text;

}  // namespace

// Returns the same object until resetInstance. If the constructor throws, instance stays empty and
// the next call tries again.
Kestrom& Kestrom::getInstance() {
    if (!instance) {
        creating = true;
        try {
            instance = std::make_unique<Kestrom>();
        } catch (...) {
            // The flag is cleared before rethrowing; left true, it would let a later direct
            // construction pass the constructor's check.
            creating = false;
            throw;
        }
        creating = false;
    }
    return *instance;
}

// References taken from getInstance earlier end here, so a holder such as the connector-mode
// interstitial manager must not be used afterwards.
void Kestrom::resetInstance() {
    instance.reset();
}

Kestrom::Kestrom() {
    // Both tests count: the first refuses a second object once one exists, the second refuses a
    // direct call before there is one.
    if (instance || !creating) throw std::logic_error(kSingletonError);
    // No such extension is common on the desktop: ask first, so nothing is logged.
    if (!runtime::ExtensionRegistry::has(kExtensionId)) return;
    context_ = runtime::ExtensionContext::create(kExtensionId, "");
    // A null context is treated like a missing extension: the object exists, but available() is
    // false.
    if (!context_) return;
    // The answer is ignored. If the call throws, invoke logs it and the context stays, so
    // available() tells only that a context exists, not that initialize succeeded.
    invoke("initialize");
    // The handler captures this as a bare pointer, so it must not outlive the object; the
    // destructor takes it off.
    context_->addEventListener(runtime::StatusEvent::STATUS,
                               [this](runtime::Event& e) { onStatus(e); });
}

Kestrom::~Kestrom() {
    // The context is shared and can outlive this object, while its listener points here. The call
    // clears every listener on the context, not just the one added by the constructor.
    if (context_) context_->removeAllEventListeners();
}

// Replaces the former dispatcher. The stored reference is weak, so the caller must keep the
// dispatcher alive; once its last owner lets go, or after a null is set, statuses are dropped.
void Kestrom::setEventDispatcher(std::shared_ptr<runtime::EventDispatcher> eventDispatcher) {
    eventDispatcher_ = eventDispatcher;
}

// Code and level pass through unchanged: code onVirtualCurrencyGranted with level 50 becomes an
// event of that type whose param is the text 50.
void Kestrom::onStatus(runtime::Event& event) {
    const auto* status = dynamic_cast<runtime::StatusEvent*>(&event);
    // Locking makes this method a shared owner, so the dispatcher survives the dispatch even if a
    // listener releases the last outside reference.
    const auto target = eventDispatcher_.lock();
    if (!status || !target) return;  // no dispatcher yet: dropped
    // This event lives on the stack, so a listener that needs it after its handler returns must
    // clone it.
    KestromEvent forwarded(status->code(), status->level());
    target->dispatchEvent(forwarded);
}

// The single way out to the native side, which keeps failure handling in one place. A
// std::exception becomes a warning and an empty answer, which the read helpers turn into null,
// false or 0; anything else thrown still reaches the caller.
Value Kestrom::invoke(std::string_view function, const runtime::ValueList& args) {
    if (!context_) return {};
    try {
        return context_->call(function, args);
    } catch (const std::exception& e) {
        runtime::logWarning("Kestrom", e.what());
        return {};
    }
}

// Converts whatever is not null or undefined, so a number comes back as text; readTextOrNull would
// give null for it.
Text Kestrom::readText(const Value& answer) {
    if (answer.isNullish()) return std::nullopt;
    return answer.toString();
}

// Accepts only an answer that already is a text and converts nothing.
Text Kestrom::readTextOrNull(const Value& answer) {
    if (const auto* s = answer.asStringPtr()) return *s;
    return std::nullopt;
}

bool Kestrom::readFlag(const Value& answer) {
    return answer.toBool();
}

// A fraction such as 12.5 gives 0 because its truncated value, 12, differs. NaN fails the same
// test, as it is unequal even to itself. 3000000000 is whole but above 2147483647, so it gives 0
// too. The range must be checked before the cast, which is undefined for values that do not fit.
std::int32_t Kestrom::readInteger(const Value& answer) {
    if (!answer.isNumber()) return 0;
    const double n = answer.toNumber();
    if (std::trunc(n) != n || n < std::numeric_limits<std::int32_t>::min() ||
        n > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(n);
}

// Tests for presence, not length: an empty text is still sent as a text.
Value Kestrom::argument(const Text& text) {
    return text ? Value(*text) : Value::null();
}

// Each operation calls the native function of its own name.
void Kestrom::showInterstitialAd() {
    invoke("showInterstitialAd");
}
// Both parameters have the same type, so the compiler will not notice a swap; the list must keep
// the order the native function takes.
void Kestrom::filterSuccessAds(const Text& filterName, const Text& filterKeywords) {
    invoke("filterSuccessAds", {argument(filterName), argument(filterKeywords)});
}
void Kestrom::filterHelperAds(const Text& filterName, const Text& filterKeywords) {
    invoke("filterHelperAds", {argument(filterName), argument(filterKeywords)});
}
void Kestrom::filterNeutralAds(const Text& filterName, const Text& filterKeywords) {
    invoke("filterNeutralAds", {argument(filterName), argument(filterKeywords)});
}
// In the auto-mode calls the texts go first, in declared order, and the flag last.
void Kestrom::setSuccessAdsAutoMode(const Text& strSuccessAchievement, const Text& strSuccessReward,
                                    bool useGameGUI) {
    invoke("setSuccessAdsAutoMode",
           {argument(strSuccessAchievement), argument(strSuccessReward), Value(useGameGUI)});
}
void Kestrom::setHelperAdsAutoMode(const Text& strHelperCaption,
                                   const Text& strHelperEnticementText, const Text& strHelperReward,
                                   const Text& strHelperButtonLabel, bool useGameGUI) {
    invoke("setHelperAdsAutoMode",
           {argument(strHelperCaption), argument(strHelperEnticementText),
            argument(strHelperReward), argument(strHelperButtonLabel), Value(useGameGUI)});
}
void Kestrom::setNeutralAdsAutoMode(const Text& strNeutralCaption, const Text& strNeutralBody,
                                    bool useGameGUI) {
    invoke("setNeutralAdsAutoMode",
           {argument(strNeutralCaption), argument(strNeutralBody), Value(useGameGUI)});
}
void Kestrom::rewardedAdSetupComplete() {
    invoke("rewardedAdSetupComplete");
}
void Kestrom::setSuccessAdsVars(const Text& strNetwork, const Text& strJsonVars) {
    invoke("setSuccessAdsVars", {argument(strNetwork), argument(strJsonVars)});
}
void Kestrom::setHelperAdsVars(const Text& strNetwork, const Text& strJsonVars) {
    invoke("setHelperAdsVars", {argument(strNetwork), argument(strJsonVars)});
}
// A null result can mean that the native side named no network or that the call failed; the two
// look alike here.
Text Kestrom::getSuccessAdNetworkName(const Text& filterName) {
    return readText(invoke("getSuccessAdNetworkName", {argument(filterName)}));
}
Text Kestrom::getHelperAdNetworkName(const Text& filterName) {
    return readText(invoke("getHelperAdNetworkName", {argument(filterName)}));
}
Text Kestrom::getNeutralAdNetworkName(const Text& filterName) {
    return readText(invoke("getNeutralAdNetworkName", {argument(filterName)}));
}
// False likewise covers both a native no and a call that got no answer.
bool Kestrom::doesSuccessAdProvideGUI(const Text& filterName) {
    return readFlag(invoke("doesSuccessAdProvideGUI", {argument(filterName)}));
}
bool Kestrom::doesHelperAdProvideGUI(const Text& filterName) {
    return readFlag(invoke("doesHelperAdProvideGUI", {argument(filterName)}));
}
bool Kestrom::doesNeutralAdProvideGUI(const Text& filterName) {
    return readFlag(invoke("doesNeutralAdProvideGUI", {argument(filterName)}));
}
// The tag goes before the filter name, unlike the filter calls, where the filter name is first.
void Kestrom::showSuccessAd(const Text& tag, const Text& filterName) {
    invoke("showSuccessAd", {argument(tag), argument(filterName)});
}
void Kestrom::showHelperAd(const Text& tag, const Text& filterName) {
    invoke("showHelperAd", {argument(tag), argument(filterName)});
}
void Kestrom::showNeutralAd(const Text& tag, const Text& filterName) {
    invoke("showNeutralAd", {argument(tag), argument(filterName)});
}
void Kestrom::reportAchievement(const Text& achievementName) {
    invoke("reportAchievement", {argument(achievementName)});
}
void Kestrom::showMoreGames() {
    invoke("showMoreGames");
}
void Kestrom::enterGameScreen(const Text& name, bool allowOverlays) {
    invoke("enterGameScreen", {argument(name), Value(allowOverlays)});
}
// Corners travel as doubles in the order x1, y1, x2, y2, and the duration as a 32-bit integer; no
// range or ordering is checked.
void Kestrom::showAdOverlay(double x1, double y1, double x2, double y2, std::int32_t nAnimDuration,
                            bool bShowRectangle) {
    invoke("showAdOverlay", {Value(x1), Value(y1), Value(x2), Value(y2), Value(nAnimDuration),
                             Value(bShowRectangle)});
}
void Kestrom::advanceAdOverlay() {
    invoke("advanceAdOverlay");
}
void Kestrom::hideAdOverlay(std::int32_t nAnimDuration) {
    invoke("hideAdOverlay", {Value(nAnimDuration)});
}
void Kestrom::reportGameEvent(const Text& eventName) {
    invoke("reportGameEvent", {argument(eventName)});
}
// The delay is passed on as given, so a zero or negative value is left to the native side.
void Kestrom::enableLocalNotificationWithDelay(const Text& title, const Text& message,
                                               std::int32_t delaySeconds) {
    invoke("enableLocalNotificationWithDelay",
           {argument(title), argument(message), Value(delaySeconds)});
}
void Kestrom::enablePushNotifications() {
    invoke("enablePushNotifications");
}

void Kestrom::setNeutralAdsVars(const Text& strNetwork, const Text& strJsonVars) {
    invoke("setNeutralAdsVars", {argument(strNetwork), argument(strJsonVars)});
}
void Kestrom::loadSuccessAd(const Text& strAchievement, const Text& strReward, bool useGameGUI) {
    invoke("loadSuccessAd", {argument(strAchievement), argument(strReward), Value(useGameGUI)});
}
void Kestrom::loadHelperAd(const Text& strCaption, const Text& strEnticementText,
                           const Text& strReward, const Text& strButtonLabel, bool useGameGUI) {
    invoke("loadHelperAd", {argument(strCaption), argument(strEnticementText), argument(strReward),
                            argument(strButtonLabel), Value(useGameGUI)});
}
void Kestrom::loadNeutralAd(const Text& strCaption, const Text& strBody, bool useGameGUI) {
    invoke("loadNeutralAd", {argument(strCaption), argument(strBody), Value(useGameGUI)});
}
// Type and tags are read with readText, so an answer that is not a text is converted rather than
// refused.
Text Kestrom::getSuccessAdNetworkType(const Text& filterName) {
    return readText(invoke("getSuccessAdNetworkType", {argument(filterName)}));
}
Text Kestrom::getSuccessAdNetworkTags(const Text& filterName) {
    return readText(invoke("getSuccessAdNetworkTags", {argument(filterName)}));
}
Text Kestrom::getHelperAdNetworkType(const Text& filterName) {
    return readText(invoke("getHelperAdNetworkType", {argument(filterName)}));
}
Text Kestrom::getHelperAdNetworkTags(const Text& filterName) {
    return readText(invoke("getHelperAdNetworkTags", {argument(filterName)}));
}
Text Kestrom::getNeutralAdNetworkType(const Text& filterName) {
    return readText(invoke("getNeutralAdNetworkType", {argument(filterName)}));
}
Text Kestrom::getNeutralAdNetworkTags(const Text& filterName) {
    return readText(invoke("getNeutralAdNetworkTags", {argument(filterName)}));
}
void Kestrom::promptIncentive(const Text& incentiveName, const Text& incentiveText) {
    invoke("promptIncentive", {argument(incentiveName), argument(incentiveText)});
}
// Asks by incentive name, so pass the same name that was given to promptIncentive.
bool Kestrom::isIncentiveRewardGranted(const Text& incentiveName) {
    return readFlag(invoke("isIncentiveRewardGranted", {argument(incentiveName)}));
}
// The price goes out as a bare double with no currency beside it.
void Kestrom::reportPurchase(const Text& productName, double productPrice) {
    invoke("reportPurchase", {argument(productName), Value(productPrice)});
}
void Kestrom::reportAttribution(const Text& vendor, const Text& userType) {
    invoke("reportAttribution", {argument(vendor), argument(userType)});
}
void Kestrom::showNewsletter() {
    invoke("showNewsletter");
}
void Kestrom::showActuallyFreeGames() {
    invoke("showActuallyFreeGames");
}
void Kestrom::suspendAdsForHours(std::int32_t hours) {
    invoke("suspendAdsForHours", {Value(hours)});
}
void Kestrom::enableLocalNotification(const Text& message) {
    invoke("enableLocalNotification", {argument(message)});
}
void Kestrom::disableLocalNotification() {
    invoke("disableLocalNotification");
}
// Availability and the enabled state are separate native questions; neither answer is cached, so
// each call asks again.
bool Kestrom::arePushNotificationsAvailable() {
    return readFlag(invoke("arePushNotificationsAvailable"));
}
void Kestrom::setPushNotificationsChannel(const Text& channel) {
    invoke("setPushNotificationsChannel", {argument(channel)});
}
void Kestrom::disablePushNotifications() {
    invoke("disablePushNotifications");
}
bool Kestrom::arePushNotificationsEnabled() {
    return readFlag(invoke("arePushNotificationsEnabled"));
}
void Kestrom::leaveGameScreen() {
    invoke("leaveGameScreen");
}
// The value is a 32-bit integer; a fraction has to be scaled or rounded by the caller first.
void Kestrom::reportGameEventWithValue(const Text& eventName, const Text& valueName,
                                       std::int32_t valueData) {
    invoke("reportGameEventWithValue",
           {argument(eventName), argument(valueName), Value(valueData)});
}
void Kestrom::showMultiplayerWall() {
    invoke("showMultiplayerWall");
}
void Kestrom::updateMultiplayerScore(std::int32_t score) {
    invoke("updateMultiplayerScore", {Value(score)});
}
void Kestrom::completeMultiplayerGame(std::int32_t score) {
    invoke("completeMultiplayerGame", {Value(score)});
}
void Kestrom::cancelMultiplayerGame() {
    invoke("cancelMultiplayerGame");
}
bool Kestrom::isAdOverlayReady() {
    return readFlag(invoke("isAdOverlayReady"));
}
bool Kestrom::isOfferwallReady() {
    return readFlag(invoke("isOfferwallReady"));
}
void Kestrom::showOfferwall() {
    invoke("showOfferwall");
}
// Asks only for readiness; showSpecialOffer does not repeat the question, so a caller that depends
// on it must ask first.
bool Kestrom::isSpecialOfferReady() {
    return readFlag(invoke("isSpecialOfferReady"));
}
void Kestrom::showSpecialOffer(const Text& grantedReward) {
    invoke("showSpecialOffer", {argument(grantedReward)});
}
// Returns nothing, not even whether the call failed. Results have an event type of their own,
// KESTROM_COMMAND_RESULT_RECEIVED.
void Kestrom::executeCommand(const Text& command, const Text& parameters) {
    invoke("executeCommand", {argument(command), argument(parameters)});
}
void Kestrom::logMessage(const Text& module, const Text& message) {
    invoke("logMessage", {argument(module), argument(message)});
}
// Market and version name use the strict reader, so a number in place of a text gives null, not
// its digits.
Text Kestrom::getMarket() {
    return readTextOrNull(invoke("getMarket"));
}
Text Kestrom::getAppVersionName() {
    return readTextOrNull(invoke("getAppVersionName"));
}
// 0 also stands for no extension, a failed call or an unusable answer, so it cannot be taken as a
// real version code.
std::int32_t Kestrom::getAppVersionCode() {
    return readInteger(invoke("getAppVersionCode"));
}

}  // namespace ads
