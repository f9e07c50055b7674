/*
 * Decides for each interstitial request whether an ad may be shown and which registered adapter
 * shows it. Construction asks a server for network weights; showAd then passes the request through
 * gated, picks an adapter by weighted or even draw and calls it. An adapter that fails reports to
 * showBackupAd, which charges the current network and tries another for the same location. The two
 * share currentNetwork_, lastLocation_, failedNetworks_ and backupCount_, which describe the
 * latest request only. Adapters should register before the weights reply arrives, because names
 * unknown at that moment do not count.
 */
#include "ads/InterstitialAdManager.h"

#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

#include "ads/Utility.h"
#include "engagement/RetentionManager.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "hostbase/settings/SettingText.h"
#include "runtime/app/Trace.h"
#include "runtime/core/Log.h"
#include "runtime/core/Value.h"
#include "runtime/net/UrlEncoding.h"
#include "services/DeviceSharedObject.h"
#include "services/JUTO.h"
#include "services/ServiceAddresses.h"
#include "services/TrackingManager.h"

namespace ads {

using hostbase::ALSettings;
using hostbase::textDebug;

namespace {

// One set of hooks serves every manager. As a function-local static it is built on first use, so
// setHooks works before any manager exists. The random source below follows the same pattern.
InterstitialAdManager::Hooks& hooks() {
    static InterstitialAdManager::Hooks h;
    return h;
}

InterstitialAdManager::RandomSource& randomSource() {
    static InterstitialAdManager::RandomSource source;
    return source;
}

std::string number(double n) {
    return runtime::Value::numberToString(n);
}

// A draw of a whole index below size.
double drawIndex(double random, double size) {
    // For random in [0, 1) the result runs from 0 to size - 1: 0.7 of 3 gives floor(2.1) = 2. A
    // random value of 1 would give an index one past the end, which is why random() keeps below
    // it.
    return std::floor(random * size);
}

}  // namespace

void InterstitialAdManager::setHooks(Hooks h) {
    hooks() = std::move(h);
}

void InterstitialAdManager::setRandomSource(RandomSource random) {
    randomSource() = std::move(random);
}

double InterstitialAdManager::random() {
    if (const auto& source = randomSource()) {
        const double r = source();
        // A NaN fails both comparisons and becomes 0 like any other value outside the range, so a
        // replaced source cannot push drawIndex past the end.
        return r >= 0 && r < 1 ? r : 0;
    }
    static std::mt19937_64 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}

// The store context must exist first, since the request names its platform. Orientation,
// application id and device id are read once here, so later changes to them do not alter the
// weights.
InterstitialAdManager::InterstitialAdManager() {
    using S = hostbase::QVGameWrapperStatics;
    const auto& ctx = S::ctx;
    if (!ctx) throw std::logic_error("the store context does not exist yet");
    textDebug("Intersitial Ad Manager Created");

    // Query values are encoded: an id with "&" or "#" would otherwise change the request.
    using runtime::encodeQueryComponent;
    weightsAddress_ = services::gameDataUrl("api/network") +
                      "?c=" + encodeQueryComponent(ctx->getPlatformName()) +
                      "&o=" + encodeQueryComponent(S::ORIENTATION) +
                      "&p=" + encodeQueryComponent(ALSettings::applicationId) +
                      "&d=" + encodeQueryComponent(services::JUTO::getJUTO());
    textDebug("ad provider request:" + weightsAddress_);
    // The reply handler holds a bare this, which is why the destructor cancels outstanding calls.
    // On an error only a line is written: weightsReady_ stays false and selectNetwork goes on
    // without lists.
    calls_.send(
        runtime::WebRequest(weightsAddress_),
        [this](const runtime::WebResponse& reply) { readWeights(reply.body); },
        [](const std::string&) { textDebug("error receiving json data"); });

    if (const auto ask = ALSettings::getSetting("ask"))
        adSkipCount_ = runtime::Value::parseNumber(*ask);
    // "qui" guarantees at least one skipped request but never adds to a count already set: "ask" 0
    // becomes 1, "ask" 3 stays 3.
    if (ALSettings::is("qui", "true") && adSkipCount_ == 0) adSkipCount_ = 1;
    if (const auto gta = ALSettings::getSetting("gta")) {
        hasAutoStates_ = true;
        // A setting of "menu,pause" gives two states, which receiveGameState compares exactly,
        // case included.
        autoStates_ = hostbase::splitText(*gta, ',');
    }
}

InterstitialAdManager::~InterstitialAdManager() {
    calls_.cancelAll();
}

bool InterstitialAdManager::hasAdapterNamed(const std::string& name) const {
    for (const auto& p : adProviders_)
        if (p->getName() == name) return true;
    return false;
}

// networkMode_ is set first and weightsReady_ last. If a list cannot be built the exception skips
// the flag, so selectNetwork ignores any list already stored and answers with the mode alone. A
// reply without a text "network" clears the mode but is otherwise accepted.
void InterstitialAdManager::readWeights(const std::string& text) {
    textDebug("Ad Network jsonReady." + text);
    try {
        const auto reply = nlohmann::json::parse(text);
        const auto network = reply.find("network");
        networkMode_ = network != reply.end() && network->is_string() ? network->get<std::string>()
                                                                      : std::string();
        // Handed to both weight lists as the test for usable names. "default" passes without an
        // adapter because in the private list it means "draw from the default list".
        const auto counts = [this](const std::string& name) {
            return name == "default" || hasAdapterNamed(name);
        };
        const auto package = reply.find("packageNetworkWeights");
        if (package != reply.end() && !package->is_null()) {
            privateWeights_.emplace(*package, counts);
            textDebug("Private Weights Count:" + number(privateWeights_->size()));
            textDebug("Private Network Selection:" + privateWeights_->summary());
        }
        const auto defaults = reply.find("defaultNetworkWeights");
        if (defaults != reply.end() && !defaults->is_null()) {
            defaultWeights_.emplace(*defaults, counts);
            textDebug("Default Weights Count:" + number(defaultWeights_->size()));
            textDebug("Default Network Selection:" + defaultWeights_->summary());
        }
        textDebug("Network mode is:" + networkMode_);
        weightsReady_ = true;
    } catch (const std::exception&) {
        runtime::trace("error getting needed information from json data");
    }
}

void InterstitialAdManager::includeAdProvider(Provider adProvider) {
    if (!adProvider) return;
    // The first adapter registered stays the fallback for good, whatever the shuffles do to the
    // list. Registration order therefore matters for this one only.
    if (!defaultProvider_) defaultProvider_ = adProvider;
    adProviders_.push_back(std::move(adProvider));
    Utility::shuffleKnuth(adProviders_, &InterstitialAdManager::random);
}

// True when the request ends at one of the gates.
bool InterstitialAdManager::gated(bool forcedView) {
    // With a count of 2, the first two requests end here and the third is the first to be counted
    // in adCount_. A skipped request also leaves the rating prompt and the newsletter check
    // untouched.
    if (adSkipCount_ > 0) {
        textDebug("Skipping ad because of ad skip count:" + number(adSkipCount_));
        adSkipCount_ -= 1;
        return true;
    }
    ++adCount_;
    const auto services = hooks().gameServices ? hooks().gameServices() : nullptr;
    if (services && services->disableAds()) {
        textDebug("Skipping ad because of game service said so.");
        // A forced view overrides this gate alone; the skip count above and the gates below still
        // end it.
        if (!forcedView) return true;
        textDebug("Except we don't, it was a forced view.  Showing anyways.");
    }
    if (hooks().useRatingPrompt && hooks().useRatingPrompt()) {
        textDebug("incrementing rate box");
        const auto met = [this] {
            const auto answer = ratingPrompt_.tryCall("ratingConditionsMet");
            return answer && answer->isBool() && answer->toBool();
        };
        // Only the request whose event turns the conditions from unmet to met gives up its ad. If
        // they were met before, or the extension does not answer, the request goes on.
        const bool before = met();
        (void)ratingPrompt_.tryCall("incrementEventCount");
        if (!before && met()) return true;
    }
    // adCount_ passes this number once, so the sign-up is offered at most on that one request. The
    // hook, when set, replaces the built-in prompt.
    if (adCount_ == kNewsletterRequest) {
        textDebug("IntersitialAdManager: Checking for email opt-in");
        const bool shown = hooks().showEmailSignUpAd
                               ? hooks().showEmailSignUpAd()
                               : engagement::RetentionManager::showEmailSignUpAd();
        if (shown) {
            textDebug("IntersitialAdManager: Skipping ad because we are showing email sign up.");
            return true;
        }
    }
    if (services::DeviceSharedObject::isFlagSet("air." + ALSettings::applicationId +
                                                "_disableAds")) {
        textDebug("Ads disabled by the power of the dragon!");
        return true;
    }
    return false;
}

void InterstitialAdManager::showAd(const std::string& location, bool forcedView) {
    requested_ = true;
    // The failure record is cleared before the gates, so a new request starts with all networks
    // eligible again even if it ends at one of them.
    backupCount_ = 0;
    lastLocation_ = location;
    failedNetworks_.clear();
    if (gated(forcedView)) return;
    textDebug("ShowAd Request. Ad Number:" + number(adCount_));
    if (adProviders_.empty()) {
        textDebug("No Ad Providers Available");
        return;
    }
    // In this mode every registered adapter has the same chance and the weights play no part.
    // Backups do not come this way: showBackupAd always asks selectNetwork.
    if (networkMode_ == "all") {
        const double n = static_cast<double>(adProviders_.size());
        textDebug("number of providers:" + number(n));
        const auto index = static_cast<std::size_t>(drawIndex(random(), n));
        textDebug("pick num:" + number(static_cast<double>(index)));
        currentNetwork_ = adProviders_[index];
    } else {
        const std::string name = selectNetwork();
        textDebug("selecting network.  Trying for:" + name);
        currentNetwork_ = getNetworkByName(name);
    }
    // Held for the call: a nested backup may replace the current network meanwhile.
    const Provider chosen = currentNetwork_;
    // The adapter found is tracked, not the name asked for; the two differ when getNetworkByName
    // falls back to the default provider.
    services::TrackingManager::trackCustomEvent("AdCalled-" + chosen->getName());
    chosen->showAd(location);
}

// Returns a name, which need not belong to a registered adapter; getNetworkByName settles that.
// The private list is drawn from first, and its "default" entry passes the choice on to the
// default list. If neither list decides, the server's network mode is the answer.
std::string InterstitialAdManager::selectNetwork() {
    if (!weightsReady_) {
        textDebug("We haven't gotten our network weights yet. We default to Admob.");
        return networkMode_;
    }
    textDebug("selectNetwork()");
    bool drewDefault = false;
    if (privateWeights_ && !privateWeights_->empty()) {
        textDebug("looking in package specific list.");
        const double size = privateWeights_->size();
        const double index = drawIndex(random(), size);
        textDebug("Picking: " + number(index) + " out of:" + number(size));
        const std::string& name = privateWeights_->at(index);
        if (name != "default") {
            textDebug("selected:" + name);
            return name;
        }
        // Remembered for the case without a default list, where "default" itself is returned
        // instead of the network mode.
        drewDefault = true;
    }
    if (defaultWeights_) {
        textDebug("looking in default list.");
        std::string name;
        if (!defaultWeights_->empty()) {
            const double size = defaultWeights_->size();
            const double index = drawIndex(random(), size);
            textDebug("Picking: " + number(index) + " out of:" + number(size));
            name = defaultWeights_->at(index);
        }
        textDebug("selected:" + name);
        return name;
    }
    return drewDefault ? std::string("default") : networkMode_;
}

InterstitialAdManager::Provider InterstitialAdManager::getNetworkByName(const std::string& name) {
    for (const auto& p : adProviders_) {
        if (p->getName() == name) {
            textDebug("found network");
            return p;
        }
    }
    textDebug("network not found, using default");
    return defaultProvider_;
}

// Adapters call this when they could not show an ad, possibly from within their showAd, so calls
// can nest. Each pass adds the current network to the failed ones and counts one backup; past
// kMaxBackups the request is given up.
void InterstitialAdManager::showBackupAd() {
    if (!requested_ || !currentNetwork_) {
        // A report before any request has no network to charge.
        runtime::logDebug("InterstitialAdManager",
                          "a failure report came before any request: ignored");
        return;
    }
    for (;;) {
        textDebug("showing backup ad. provider count:" + number(backupCount_));
        failedNetworks_.push_back(currentNetwork_->getName());
        ++backupCount_;
        if (backupCount_ > kMaxBackups) {
            textDebug("Unable to show an ad");
            return;
        }
        // Draws are random and may repeat, so a refused name is simply drawn again. The limit of
        // 100 ends the search when every name the lists can give has failed.
        for (int draw = 0; draw < 100; ++draw) {
            const std::string name = selectNetwork();
            bool refused = false;
            for (const auto& failed : failedNetworks_) {
                if (failed != name) continue;
                textDebug("Network:" + name + " has already failed.  Trying for another.");
                refused = true;
            }
            if (refused) continue;
            currentNetwork_ = getNetworkByName(name);
            const Provider chosen = currentNetwork_;
            chosen->showAd(lastLocation_);
            return;
        }
        if (backupCount_ >= static_cast<int>(adProviders_.size())) {
            textDebug("no more backup ad providers.");
            return;
        }
        // When the draws find nothing, the list order decides. With three adapters, after the
        // first failure backupCount_ is 1, so the adapter at index 1 is taken and the count goes
        // to 2. If that one is the network mode's, the next pass raises the count to 3, and unless
        // a draw succeeds no further adapter is tried.
        const Provider next = adProviders_[static_cast<std::size_t>(backupCount_)];
        ++backupCount_;
        textDebug("selected:" + next->getName());
        if (next->getName() == networkMode_) {
            textDebug("This the primary network.  Selecting another.");
            continue;  // the backup again, charging the current network once more
        }
        next->showAd(lastLocation_);
        return;
    }
}

void InterstitialAdManager::receiveGameState(const std::string& gameState) {
    textDebug("IntersitialAdManager::receiveGameState : " + gameState);
    if (hasAutoStates_) {
        for (const auto& item : autoStates_) {
            if (item == gameState) {
                showAd(gameState + "_autoAd");
                // A state listed twice still asks for one ad only.
                break;
            }
        }
    }
    // A copy: an adapter's handling may register another one.
    const auto adapters = adProviders_;
    for (const auto& p : adapters) p->receiveGameState(gameState);
}

InterstitialAdManager::Provider InterstitialAdManager::getMoreGamesProvider() {
    // Shuffling on every call spreads the choice when several adapters offer more games. It
    // reorders the same list that showAd and showBackupAd index into, so no index may be kept
    // across calls.
    Utility::shuffleKnuth(adProviders_, &InterstitialAdManager::random);
    textDebug("getMoreGamesProvider");
    for (const auto& p : adProviders_) {
        if (p->isSupportsMoreGames()) {
            textDebug("found:" + p->getName());
            return p;
        }
    }
    return nullptr;
}

// The query shuffles as well, so a showMoreGames that follows may use a different adapter from the
// one found here.
bool InterstitialAdManager::isSupportsMoreGames() {
    return getMoreGamesProvider() != nullptr;
}

void InterstitialAdManager::showMoreGames() {
    if (const auto p = getMoreGamesProvider()) p->showMoreGames();
}

}  // namespace ads
