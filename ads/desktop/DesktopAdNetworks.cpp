/*
 * Plays the part of the ad SDKs from a table: each profile lists the calls one SDK answers and the
 * events it raises, and one backend class acts it out. A call from an adapter reaches the backend,
 * which either answers it directly, raises the listed events, or shows a test advert. Closing that
 * advert raises the closing events kept from the show. The set of failing networks and the list of
 * shown adverts are shared by all backends, so a test can steer and inspect them from outside.
 */
#include "ads/desktop/DesktopAdNetworks.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "ads/desktop/TestAdvert.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/display/Stage.h"
#include "runtime/extensions/ExtensionBackend.h"
#include "runtime/extensions/ExtensionRegistry.h"

namespace ads::desktop {

namespace {

// One status event as an adapter receives it; what the code and the level mean differs by network,
// and some, such as mobilecore, tell their events apart by the level.
struct Event {
    std::string code;
    std::string level;
};

// What a show raises: when it shows, when its advert is closed, and once per failed show (none:
// silent); an invoke name is raised as an application invoke with that first argument.
struct Outcome {
    std::vector<Event> shown{};
    std::vector<Event> closed{};
    std::optional<Event> failed{};
    std::string closedInvoke{};
    std::string failedInvoke{};
};

// What one network's SDK answers and raises, as its adapter expects.
struct Profile {
    std::string sdk{};
    std::string extensionId{};             // empty: "com.adnetwork.<sdk>"
    std::string title{};                   // the name on the advert
    // A call found here goes to show() and never reaches the callEvents lookup, so events tied to
    // a show belong in the outcome fields.
    std::vector<std::string> showCalls{};  // show an advert now
    std::vector<Event> shown{};            // raised when it shows
    std::vector<Event> closed{};           // raised when it is closed
    std::optional<Event> failed{};         // raised once per failed show (none: silent)
    std::string shownAnswer{};             // the show call's result (empty: true)
    std::string failedAnswer{};            // ...and a failed one's (empty: false)
    std::string readyCall{};               // answers whether an advert is ready
    std::string availabilityCall{};        // answers later with "<available>,<code>"
    // Keyed by function name, with the events raised in the listed order. While the network fails,
    // only failingCallEvents is consulted, so a call listed just in callEvents then raises
    // nothing.
    std::map<std::string, std::vector<Event>> callEvents{};  // raised by other calls
    std::map<std::string, std::vector<Event>> failingCallEvents{};
    std::map<std::string, Outcome> byShowCall{};  // in place of shown, closed and failed
};

// Builds the whole table anew on each call. The designated initializers must follow the order of
// Profile's fields, and a field left out keeps its empty default, which means silence or the
// default answer. A profile with only a name, such as iqzone, therefore answers true to calls and
// shows nothing.
std::vector<Profile> profiles() {
    return {
        {.sdk = "heyzap",
         .title = "heyzap",
         .showCalls = {"showInterstitial"},
         .shown = {{"show", ""}},
         .closed = {{"hide", ""}},
         .failed = Event{"failed", ""},
         .callEvents = {{"start", {{"available", ""}}}},
         .failingCallEvents = {{"start", {{"fetch_failed", ""}}}}},
        {.sdk = "admob",
         .title = "admob",
         .showCalls = {"loadInterstitial"},
         .shown = {{"RECEIVED_AD", ""}, {"SCREEN_PRESENTED", ""}},
         .closed = {{"SCREEN_DISMISSED", ""}},
         .failed = Event{"FAILED_TO_RECEIVE_AD", "No fill"},
         .callEvents = {{"loadSystemAdId", {{"SYSTEM_AD_ID_LOADED", "desktop-advertising-id"}}}},
         .failingCallEvents = {{"loadSystemAdId", {{"SYSTEM_AD_ID_LOADED", "limited"}}}}},
        {.sdk = "adbudiz",
         .title = "adbuddiz",
         .showCalls = {"showAd"},
         .shown = {{"didShowAd", ""}},
         .closed = {{"didHideAd", ""}},
         .failed = Event{"didFailToShowAd", "NO_MORE_AVAILABLE_ADS"}},
        {.sdk = "huale", .title = "huale", .showCalls = {"showAd"}},
        {.sdk = "chartboost",
         .title = "chartboost",
         .showCalls = {"showInterstitial"},
         .shown = {{"didDisplayInterstitial", ""}},
         .closed = {{"didDismissInterstitial", ""}},
         .failed = Event{"didFailToLoadInterstitial", "NO_AD_FOUND"}},
        {.sdk = "xplode",
         .title = "xplode",
         .showCalls = {"presentPromotion"},
         .shown = {{"didPresent", ""}},
         .closed = {{"didDismiss", ""}},
         .callEvents = {{"init", {{"didStart", ""}}}}},
        {.sdk = "appsponsor",
         .title = "appsponsor",
         .showCalls = {"presentAd"},
         .shown = {{"AppSponsorEvent.AD_WILLAPPEAR", ""}},
         .closed = {{"AppSponsorEvent.AD_WILLDISAPPEAR", ""}},
         .readyCall = "isReady",
         .callEvents = {{"load", {{"AppSponsorEvent.AD_CACHED", ""}}}},
         .failingCallEvents = {{"load", {{"AppSponsorEvent.LOAD_FAILED", ""}}}}},
        {.sdk = "mobilecore",
         .title = "mobilecore",
         .showCalls = {"showOfferWall"},
         .shown = {{"OFFERWALL", "OFFERWALL_SHOWN"}},
         .closed = {{"OFFERWALL", "OFFERWALL_CLOSED"}},
         .failed = Event{"OFFERWALL", "OFFERWALL_SHOW_ERROR"}},
        {.sdk = "gamehouse",
         .title = "gamehouse",
         .showCalls = {"presentInterstitial"},
         .shown = {{"AD_OPENED", ""}},
         .closed = {{"AD_CLOSED", ""}},
         .failed = Event{"AD_FAILED", ""},
         .shownAnswer = "Presented",
         .failedAnswer = "NotPresented",
         .callEvents = {{"beginInterstitialRequests", {{"AD_RECEIVED", ""}}}}},
        {.sdk = "appnext", .title = "appnext", .showCalls = {"showPopup"}},
        {.sdk = "loopme",
         .title = "loopme",
         .showCalls = {"show"},
         .shown = {{"onLoopMeInterstitialShow", ""}},
         .closed = {{"onLoopMeInterstitialHide", ""}},
         .readyCall = "isReady",
         .callEvents = {{"load", {{"onLoopMeInterstitialLoadSuccess", ""}}}},
         .failingCallEvents = {{"load", {{"onLoopMeInterstitialLoadFail", ""}}}}},
        {.sdk = "fusebox",
         .title = "fusebox",
         .showCalls = {"showAd"},
         .closed = {{"DidCloseInterstitial", ""}, {"AdDisplayCompleted", ""}},
         .availabilityCall = "checkAdAvailable",
         .callEvents = {{"startSession",
                         {{"SessionStartReceived", ""}, {"AppConfigurationReceived", ""}}}}},
        {.sdk = "iqzone", .title = "iqzone"},
        // The rewarded networks. A failing one has no video ready.
        {.sdk = "adcolony",
         .title = "adcolony",
         .showCalls = {"showV4VC"},
         .shown = {{"VideoStarted", "onVideoStarted"}},
         .closed = {{"V4VCReward|true|coins|10", "onV4VCReward"},
                    {"VideoFinished", "onVideoFinished"}},
         .readyCall = "isVideoAvailable"},
        {.sdk = "hyprmx",
         .extensionId = "com.vyk.HyprMX",
         .title = "hyprmx",
         .showCalls = {"showFunctionKey"},
         .callEvents = {{"prepareFunctionKey", {{"offersAvailable", ""}}}},
         .failingCallEvents = {{"prepareFunctionKey", {{"noOffersAvailable", ""}}}},
         .byShowCall = {{"showFunctionKey",
                         {.closedInvoke = "onOfferCompleted",
                          .failedInvoke = "onNoContentAvailable"}}}},
        {.sdk = "supersonic",
         .title = "supersonic",
         .showCalls = {"showRewardedVideo"},
         .closed = {{"onRVAdCredited", "10 coins"}, {"onRVDidClose", ""}},
         .failed = Event{"onRVDidClose", ""},
         .callEvents = {{"initRewardedVideo", {{"onRVInitSuccess", "1"}}}},
         .failingCallEvents = {{"initRewardedVideo", {{"onRVInitFail", "no fill"}}}}},
        // "AD_VIEWED": seconds watched and the video's length.
        {.sdk = "vungle",
         .title = "vungle",
         .showCalls = {"playAd", "displayIncentivizedAd"},
         .shown = {{"AD_STARTED", ""}},
         .closed = {{"AD_FINISHED", "false"}, {"AD_VIEWED", "30,30"}},
         .readyCall = "isAdAvailable"},
        {.sdk = "applovin",
         .title = "applovin",
         .showCalls = {"showRewardedVideo", "loadAndShowInterstitial"},
         .callEvents = {{"preloadRewardedVideo", {{"AD_LOAD", "true,REWARD,0"}}}},
         .failingCallEvents = {{"preloadRewardedVideo", {{"AD_LOAD", "false,REWARD,204"}}}},
         .byShowCall = {{"showRewardedVideo",
                         {.closed = {{"REWARD", "ACCEPTED,coins,1,0"}},
                          .failed = Event{"REWARD", "REJECTED,coins,0,0"}}},
                        {"loadAndShowInterstitial",
                         {.shown = {{"AD_LOAD", "true,REGULAR,0"}},
                          .failed = Event{"AD_LOAD", "false,REGULAR,204"}}}}},
    };
}

// Shared by all backends for the whole run. The transparent comparator lets a string_view be
// looked up without first building a string. Names are not checked against the table, so a
// misspelt one is stored but affects no network.
std::set<std::string, std::less<>>& failing() {
    static std::set<std::string, std::less<>> names;
    return names;
}

// Shared by all backends; entries stay until clearAdvertsShown is called.
std::vector<std::string>& shownList() {
    static std::vector<std::string> list;
    return list;
}

bool isFailing(std::string_view sdk) {
    return failing().count(sdk) > 0;
}

// One SDK's backend, driven entirely by its profile. It must be owned by a shared_ptr, as the
// advert's close callback finds its way back through weak_from_this.
class DesktopAdNetwork : public runtime::ExtensionBackend,
                         public std::enable_shared_from_this<DesktopAdNetwork> {
  public:
    explicit DesktopAdNetwork(Profile profile) : profile_(std::move(profile)) {}

    // The checks run in a fixed order: support, readiness, availability, shows, Stickeez, then the
    // listed events. A function that matches none of them is answered true, also while the network
    // fails, so a failure shows only where the profile provides for it.
    runtime::Value call(std::string_view function, const runtime::ValueList&) override {
        // Looked up on every call, so a change made by setNetworkFailing applies to backends that
        // already exist.
        const bool fails = isFailing(profile_.sdk);
        if (function == "isSupported") return true;
        // An empty readyCall means the network has no such question. For vungle, "isAdAvailable"
        // answers true normally and false while failing.
        if (!profile_.readyCall.empty() && function == profile_.readyCall) return !fails;
        if (!profile_.availabilityCall.empty() && function == profile_.availabilityCall) {
            // One answer per request: a failing network reports it unavailable once.
            emitStatus("AdAvailabilityResponse", fails ? "false,1" : "true,0");
            return true;
        }
        // The loop variable hides the method of the same name, hence the explicit this->show. The
        // matching name also selects the outcome, since applovin's two show calls raise different
        // events.
        for (const auto& show : profile_.showCalls)
            if (function == show) return this->show(outcomeOf(show), fails);
        // Only the query returns here. The show and hide calls change the flag and then go on to
        // the event lookup, which answers them with true.
        if (function == "isStickeeShowing") return stickeeShowing_;
        if (function == "showStickee") stickeeShowing_ = true;
        if (function == "hideStickee") stickeeShowing_ = false;
        const auto& events = fails ? profile_.failingCallEvents : profile_.callEvents;
        // The map compares plain strings, so the string_view has to be turned into one for the
        // lookup.
        if (const auto found = events.find(std::string(function)); found != events.end())
            for (const auto& e : found->second) emitStatus(e.code, e.level);
        return true;
    }

    // Closes an advert that is still up, so it does not stay on the stage after its network is
    // gone.
    void dispose() override {
        if (advert_) advert_->close();
    }

  private:
    // An entry under byShowCall replaces the profile's general events completely; nothing is
    // merged. For hyprmx's "showFunctionKey" this yields just the two invoke names and no status
    // events.
    Outcome outcomeOf(const std::string& showCall) const {
        if (const auto found = profile_.byShowCall.find(showCall);
            found != profile_.byShowCall.end())
            return found->second;
        // Filled by position, in the order of Outcome's fields; the two empty strings are the
        // invoke names, so the general case raises no invokes.
        return {profile_.shown, profile_.closed, profile_.failed, "", ""};
    }

    static void invoke(const std::string& name) {
        if (!name.empty()) runtime::NativeApplication::instance()->notifyInvoke({name});
    }

    // Acts out one show request. A failing one raises its failure, if it has one, and returns
    // without touching the stage or the list of shown adverts. A successful one puts up the
    // advert, records it, raises the shown events and keeps the outcome for closed().
    runtime::Value show(Outcome outcome, bool fails) {
        if (fails) {
            // For supersonic this is "onRVDidClose" with no credit before it, which its adapter
            // reports as a reward not earned.
            if (outcome.failed) emitStatus(outcome.failed->code, outcome.failed->level);
            invoke(outcome.failedInvoke);
            return profile_.failedAnswer.empty() ? runtime::Value(false)
                                                 : runtime::Value(profile_.failedAnswer);
        }
        const auto stage = runtime::Stage::current();
        // With no stage the show still counts and raises its shown events, but there is no advert
        // to close. If an advert is already up it is kept, and closing it raises the events of the
        // latest show only.
        if (stage && !advert_) {
            // The backend owns the advert and the advert owns this callback, so a strong pointer
            // here would form a cycle and neither would be freed. If the backend is gone when the
            // advert closes, the lock fails and nothing is raised.
            std::weak_ptr<DesktopAdNetwork> self = weak_from_this();
            advert_ = std::make_shared<TestAdvert>(profile_.title, stage->stageWidth(),
                                                   stage->stageHeight(), [self] {
                                                       if (const auto network = self.lock())
                                                           network->closed();
                                                   });
            stage->addChild(advert_);
        }
        shownList().push_back(profile_.sdk);
        for (const auto& e : outcome.shown) emitStatus(e.code, e.level);
        // Moved only after the shown events are out, because the loop above still reads the
        // outcome.
        closing_ = std::move(outcome);
        // gamehouse answers with the text "Presented"; a profile without such a text answers with
        // the boolean true.
        return profile_.shownAnswer.empty() ? runtime::Value(true)
                                            : runtime::Value(profile_.shownAnswer);
    }

    // Runs from the advert's close callback. Dropping the advert first lets the next show put up a
    // new one; then come the closing events in table order, so supersonic's credit precedes its
    // close and the adapter counts the video as completed.
    void closed() {
        advert_.reset();
        for (const auto& e : closing_.closed) emitStatus(e.code, e.level);
        invoke(closing_.closedInvoke);
    }

    Profile profile_;
    std::shared_ptr<TestAdvert> advert_;
    Outcome closing_;
    bool stickeeShowing_ = false;
};

}  // namespace

// Names come in table order and are the same ones setNetworkFailing and advertsShown use, not the
// extension ids.
std::vector<std::string> standInNetworks() {
    std::vector<std::string> names;
    for (const auto& p : profiles()) names.push_back(p.sdk);
    return names;
}

void installDesktopAdNetworks() {
    for (auto& profile : profiles()) {
        // "heyzap" becomes "com.adnetwork.heyzap", while hyprmx brings its own id.
        const std::string id =
            profile.extensionId.empty() ? "com.adnetwork." + profile.sdk : profile.extensionId;
        // The factory copies the profile because the table is a temporary that ends with the loop.
        // Each call of the factory makes a separate backend, with its own advert and Stickeez
        // state; only the failing set and the shown list are common to them.
        runtime::ExtensionRegistry::add(
            id, [profile](std::string_view) -> std::shared_ptr<runtime::ExtensionBackend> {
                return std::make_shared<DesktopAdNetwork>(profile);
            });
    }
}

// Setting the same state twice changes nothing. Events already raised are not taken back, so a
// network that has announced itself ready stays so for its adapter until a later call says
// otherwise.
void setNetworkFailing(std::string_view sdk, bool fails) {
    if (fails) {
        failing().emplace(sdk);
    } else if (const auto found = failing().find(sdk); found != failing().end()) {
        failing().erase(found);
    }
}

void clearNetworkFailures() {
    failing().clear();
}

// Returns the live list, not a copy: later shows add to it and clearAdvertsShown empties it under
// the caller's reference. Failed shows are not in it.
const std::vector<std::string>& advertsShown() {
    return shownList();
}

void clearAdvertsShown() {
    shownList().clear();
}

}  // namespace ads::desktop
