#include "ads/desktop/DesktopAdNetworks.h"

#include <map>
#include <memory>
#include <set>
#include <utility>

#include "ads/desktop/TestAdvert.h"
#include "runtime/display/Stage.h"
#include "runtime/extensions/ExtensionBackend.h"
#include "runtime/extensions/ExtensionRegistry.h"

namespace ads::desktop {

namespace {

struct Event {
    std::string code;
    std::string level;
};

// What one network's SDK answers and raises, as its adapter expects.
struct Profile {
    std::string sdk;
    std::string title;                      // the name on the advert
    std::vector<std::string> showCalls;     // show an advert now
    std::vector<Event> shown, closed;       // raised when it shows, when it is closed
    std::optional<Event> failed;            // raised once per failed show (none: silent)
    std::string shownAnswer, failedAnswer;  // the show call's result (empty: true)
    std::string readyCall;                  // answers whether an advert is ready
    std::string availabilityCall;           // answers later with "<available>,<code>"
    std::map<std::string, std::vector<Event>> callEvents;  // raised by other calls
    std::map<std::string, std::vector<Event>> failingCallEvents;
};

std::vector<Profile> profiles() {
    return {
        {"heyzap",
         "heyzap",
         {"showInterstitial"},
         {{"show", ""}},
         {{"hide", ""}},
         Event{"failed", ""},
         "",
         "",
         "",
         "",
         {{"start", {{"available", ""}}}},
         {{"start", {{"fetch_failed", ""}}}}},
        {"admob",
         "admob",
         {"loadInterstitial"},
         {{"RECEIVED_AD", ""}, {"SCREEN_PRESENTED", ""}},
         {{"SCREEN_DISMISSED", ""}},
         Event{"FAILED_TO_RECEIVE_AD", "No fill"},
         "",
         "",
         "",
         "",
         {},
         {}},
        {"adbudiz",
         "adbuddiz",
         {"showAd"},
         {{"didShowAd", ""}},
         {{"didHideAd", ""}},
         Event{"didFailToShowAd", "NO_MORE_AVAILABLE_ADS"},
         "",
         "",
         "",
         "",
         {},
         {}},
        {"huale", "huale", {"showAd"}, {}, {}, std::nullopt, "", "", "", "", {}, {}},
        {"chartboost",
         "chartboost",
         {"showInterstitial"},
         {{"didDisplayInterstitial", ""}},
         {{"didDismissInterstitial", ""}},
         Event{"didFailToLoadInterstitial", "NO_AD_FOUND"},
         "",
         "",
         "",
         "",
         {},
         {}},
        {"xplode",
         "xplode",
         {"presentPromotion"},
         {{"didPresent", ""}},
         {{"didDismiss", ""}},
         std::nullopt,
         "",
         "",
         "",
         "",
         {{"init", {{"didStart", ""}}}},
         {}},
        {"appsponsor",
         "appsponsor",
         {"presentAd"},
         {{"AppSponsorEvent.AD_WILLAPPEAR", ""}},
         {{"AppSponsorEvent.AD_WILLDISAPPEAR", ""}},
         std::nullopt,
         "",
         "",
         "isReady",
         "",
         {{"load", {{"AppSponsorEvent.AD_CACHED", ""}}}},
         {{"load", {{"AppSponsorEvent.LOAD_FAILED", ""}}}}},
        {"mobilecore",
         "mobilecore",
         {"showOfferWall"},
         {{"OFFERWALL", "OFFERWALL_SHOWN"}},
         {{"OFFERWALL", "OFFERWALL_CLOSED"}},
         Event{"OFFERWALL", "OFFERWALL_SHOW_ERROR"},
         "",
         "",
         "",
         "",
         {},
         {}},
        {"gamehouse",
         "gamehouse",
         {"presentInterstitial"},
         {{"AD_OPENED", ""}},
         {{"AD_CLOSED", ""}},
         Event{"AD_FAILED", ""},
         "Presented",
         "NotPresented",
         "",
         "",
         {{"beginInterstitialRequests", {{"AD_RECEIVED", ""}}}},
         {}},
        {"appnext", "appnext", {"showPopup"}, {}, {}, std::nullopt, "", "", "", "", {}, {}},
        {"loopme",
         "loopme",
         {"show"},
         {{"onLoopMeInterstitialShow", ""}},
         {{"onLoopMeInterstitialHide", ""}},
         std::nullopt,
         "",
         "",
         "isReady",
         "",
         {{"load", {{"onLoopMeInterstitialLoadSuccess", ""}}}},
         {{"load", {{"onLoopMeInterstitialLoadFail", ""}}}}},
        {"fusebox",
         "fusebox",
         {"showAd"},
         {},
         {{"DidCloseInterstitial", ""}, {"AdDisplayCompleted", ""}},
         std::nullopt,
         "",
         "",
         "",
         "checkAdAvailable",
         {{"startSession", {{"SessionStartReceived", ""}, {"AppConfigurationReceived", ""}}}},
         {}},
        {"iqzone", "iqzone", {}, {}, {}, std::nullopt, "", "", "", "", {}, {}},
    };
}

std::set<std::string, std::less<>>& failing() {
    static std::set<std::string, std::less<>> names;
    return names;
}

std::vector<std::string>& shownList() {
    static std::vector<std::string> list;
    return list;
}

bool isFailing(std::string_view sdk) {
    return failing().count(sdk) > 0;
}

class DesktopAdNetwork : public runtime::ExtensionBackend,
                         public std::enable_shared_from_this<DesktopAdNetwork> {
  public:
    explicit DesktopAdNetwork(Profile profile) : profile_(std::move(profile)) {}

    runtime::Value call(std::string_view function, const runtime::ValueList& args) override {
        const bool fails = isFailing(profile_.sdk);
        if (function == "isSupported") return true;
        if (!profile_.readyCall.empty() && function == profile_.readyCall) return !fails;
        if (!profile_.availabilityCall.empty() && function == profile_.availabilityCall) {
            // One answer per request: a failing network reports it unavailable once.
            emitStatus("AdAvailabilityResponse", fails ? "false,1" : "true,0");
            return true;
        }
        for (const auto& show : profile_.showCalls)
            if (function == show) return this->show(fails);
        if (function == "isStickeeShowing") return stickeeShowing_;
        if (function == "showStickee") stickeeShowing_ = true;
        if (function == "hideStickee") stickeeShowing_ = false;
        const auto& events = fails ? profile_.failingCallEvents : profile_.callEvents;
        if (const auto found = events.find(std::string(function)); found != events.end())
            for (const auto& e : found->second) emitStatus(e.code, e.level);
        (void)args;
        return true;
    }

    void dispose() override {
        if (advert_) advert_->close();
    }

  private:
    runtime::Value show(bool fails) {
        if (fails) {
            if (profile_.failed) emitStatus(profile_.failed->code, profile_.failed->level);
            return profile_.failedAnswer.empty() ? runtime::Value(false)
                                                 : runtime::Value(profile_.failedAnswer);
        }
        const auto stage = runtime::Stage::current();
        if (stage && !advert_) {
            std::weak_ptr<DesktopAdNetwork> self = weak_from_this();
            advert_ = std::make_shared<TestAdvert>(profile_.title, stage->stageWidth(),
                                                   stage->stageHeight(), [self] {
                                                       if (const auto network = self.lock())
                                                           network->closed();
                                                   });
            stage->addChild(advert_);
        }
        shownList().push_back(profile_.sdk);
        for (const auto& e : profile_.shown) emitStatus(e.code, e.level);
        return profile_.shownAnswer.empty() ? runtime::Value(true)
                                            : runtime::Value(profile_.shownAnswer);
    }

    void closed() {
        advert_.reset();
        for (const auto& e : profile_.closed) emitStatus(e.code, e.level);
    }

    Profile profile_;
    std::shared_ptr<TestAdvert> advert_;
    bool stickeeShowing_ = false;
};

}  // namespace

std::vector<std::string> standInNetworks() {
    std::vector<std::string> names;
    for (const auto& p : profiles()) names.push_back(p.sdk);
    return names;
}

void installDesktopAdNetworks() {
    for (auto& profile : profiles()) {
        const std::string id = "com.adnetwork." + profile.sdk;
        runtime::ExtensionRegistry::add(
            id, [profile](std::string_view) -> std::shared_ptr<runtime::ExtensionBackend> {
                return std::make_shared<DesktopAdNetwork>(profile);
            });
    }
}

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

const std::vector<std::string>& advertsShown() {
    return shownList();
}

void clearAdvertsShown() {
    shownList().clear();
}

}  // namespace ads::desktop
