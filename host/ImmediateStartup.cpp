/*
 * Sets up the host from its settings: it picks the app context, makes the pair of ad managers and
 * creates an adapter for each ad network that has a setting. The context and managers go into
 * static members of QVGameWrapper, where other host code reads them, while the adapters are kept
 * in adapters_. Failures do not stop the start: do-nothing managers replace a failed pair, and a
 * failed adapter is reported and skipped. Apart from this, startDSO starts the prefetch of the
 * shared object and then the listening for store answers.
 */
#include "host/ImmediateStartup.h"

#include <exception>

#include "ads/InterstitialAdManager.h"
#include "ads/InterstitialAdManagerKestrom.h"
#include "ads/NullAdManagers.h"
#include "ads/RewardAdManager.h"
#include "ads/RewardAdManagerKestrom.h"
#include "ads/adapters/AdBudizAd.h"
#include "ads/adapters/AdColonyAd.h"
#include "ads/adapters/AdMobAd.h"
#include "ads/adapters/AppNextAd.h"
#include "ads/adapters/AppSponsorAd.h"
#include "ads/adapters/ApplovinAd.h"
#include "ads/adapters/ChartBoostAd.h"
#include "ads/adapters/FuseBoxAd.h"
#include "ads/adapters/GameHouseAd.h"
#include "ads/adapters/HeyzapAd.h"
#include "ads/adapters/HualeAd.h"
#include "ads/adapters/HyprMX.h"
#include "ads/adapters/LoopMeAd.h"
#include "ads/adapters/MediaBrixAd.h"
#include "ads/adapters/MoPubPostitialAd.h"
#include "ads/adapters/MobileCoreAd.h"
#include "ads/adapters/SupersonicAd.h"
#include "ads/adapters/TestRewardVideoAd.h"
#include "ads/adapters/VungleAd.h"
#include "ads/adapters/XplodeAd.h"
#include "host/AppController.h"
#include "host/GameHostServices.h"
#include "host/GameWrapper.h"
#include "host/QVGameWrapper.h"
#include "host/StoreAnswers.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "hostbase/settings/WholeNumber.h"
#include "runtime/app/NativeWindow.h"
#include "services/DeviceSharedObject.h"
#include "services/JUTO.h"
#include "services/ServiceAddresses.h"

namespace host {

using hostbase::ALSettings;
using hostbase::AppContext;
namespace {

// The static inside the function is created on first use, so a factory can be set at any point of
// the program's start. While it is empty, defaultAdManagers is used.
ImmediateStartup::AdManagerFactory& adManagerFactory() {
    static ImmediateStartup::AdManagerFactory factory;
    return factory;
}

// The connector's results for the hosted game; one that comes before the app controller or
// its game exists is dropped.
void notifyHostedGame(const std::string& message) {
    // The controller is looked up for each message, because the managers that hold this function
    // can be made before the controller exists.
    const auto& controller = QVGameWrapper::appController;
    if (!controller || !controller->gameWrapper()) {
        hostbase::textDebug("No app controller yet, dropped: " + message);
        return;
    }
    controller->notifyGame(message);
}

ImmediateStartup::AdManagers defaultAdManagers() {
    // Both managers come from the same family, connector or plain; the two are not mixed.
    if (ALSettings::has("vyk")) {
        // The rewarded manager binds the interstitial manager's handlers: this order.
        auto interstitial = std::make_shared<ads::InterstitialAdManagerKestrom>(notifyHostedGame);
        auto rewarded =
            std::make_shared<ads::RewardAdManagerKestrom>(interstitial, notifyHostedGame);
        return {std::move(interstitial), std::move(rewarded)};
    }
    return {std::make_shared<ads::InterstitialAdManager>(),
            std::make_shared<ads::RewardAdManager>()};
}

// One network: the setting that turns it on, the function that creates its adapter and the line
// reported if that throws. shared_ptr<void> lets unrelated adapter types share one list and still
// destroys each as its real type.
struct AdapterStep {
    const char* setting;
    std::shared_ptr<void> (*create)();
    const char* failure;
};

template <class T>
std::shared_ptr<void> make() {
    return ads::createAdapter<T>();
}

// This adapter also needs init after it is created. If init throws, setupAdapters catches it and
// the adapter does not enter the list.
std::shared_ptr<void> makeMediaBrix() {
    auto a = ads::createAdapter<ads::MediaBrixAd>();
    a->init();
    return a;
}

// Rows are worked from top to bottom, so this is also the order in which the adapters are created
// and stored. A new network needs just a row here, or a function like makeMediaBrix if it takes
// more than creation.
constexpr AdapterStep kAdapterSteps[] = {
    {"pmp", make<ads::MoPubPostitialAd>, "Error setting up MoPub Poststitial"},
    {"adm", make<ads::AdMobAd>, "Error setting up admob newtork"},
    {"mbr", makeMediaBrix, "Error setting up mediaBrix newtork"},
    {"adc", make<ads::AdColonyAd>, "Error setting up AdColony Network"},
    {"hyp", make<ads::HyprMX>, "Error setting up HyprMX Network"},
    {"ssa", make<ads::SupersonicAd>, "Error setting up Supersonic Network"},
    {"aps", make<ads::AppSponsorAd>, "Error setting up AppSponsor Network"},
    {"apn", make<ads::AppNextAd>, "Error setting up appnext ad"},
    {"loo", make<ads::LoopMeAd>, "Error setting up LoopMe newtork"},
    {"trv", make<ads::TestRewardVideoAd>, "Error setting up testRewardVideoManager"},
    {"hua", make<ads::HualeAd>, "Error setting up HualeAd newtork"},
    {"xpl", make<ads::XplodeAd>, "Error setting up Xplode newtork"},
    {"adb", make<ads::AdBudizAd>, "Error setting up adbuddiz newtork"},
    {"fus", make<ads::FuseBoxAd>, "Error setting up fuseboxAd"},
    {"gho", make<ads::GameHouseAd>, "Error setting up gamehouse newtork"},
    {"vun", make<ads::VungleAd>, "Error setting up vungle newtork"},
    {"lov", make<ads::ApplovinAd>, "Error setting up applovin newtork"},
    {"cbi", make<ads::ChartBoostAd>, "Error setting up chartboost ad newtork"},
    {"zap", make<ads::HeyzapAd>, "Error setting up heyzapad newtork"},
    {"mco", make<ads::MobileCoreAd>, "Error setting up mobilecore newtork"},
};

// A value of the ctx setting, the function that makes its context and the line for the debug
// console.
struct ContextChoice {
    const char* key;
    std::shared_ptr<AppContext> (*factory)();
    const char* line;
};

// Keys may share a factory: nook and nookhub get the same kind of context, as do googleplay and
// appebee. "desktop" is absent because setContext handles it after the search, along with the
// window size.
constexpr ContextChoice kContexts[] = {
    {"nook", AppContext::nookContext, "Nook Context"},
    {"nookhub", AppContext::nookContext, "NookHub Context"},
    {"amazon", AppContext::amazonContext, "Amazon Context"},
    {"appworld", AppContext::appWorldContext, "AppWorld Context"},
    {"nabi", AppContext::nabiContext, "Nabi Context"},
    {"googleplay", AppContext::googlePlayContext, "Google Context"},
    {"tstore", AppContext::tstoreContext, "tStore Context"},
    {"appebee", AppContext::googlePlayContext, "appebee Context"},
    {"ark", AppContext::arkContext, "Ark Context"},
    {"meep", AppContext::meepContext, "Meep Context"},
    {"mobil8", AppContext::mobil8Context, "Mobil8 Context"},
    {"opera", AppContext::operaContext, "Opera Context"},
    {"synapsy", AppContext::synapsyContext, "Synapsy"},
    {"mobiroo", AppContext::mobirooContext, "Ark Context"},
    {"samsung", AppContext::samsungContext, "Samsung Context"},
};

// An absent setting and one below 1 both give no value, so the caller can change one side and
// leave the other: with wid at 800 and hei at 0, only the width is set.
std::optional<int> windowSide(const char* key) {
    if (!ALSettings::has(key)) return std::nullopt;
    const double v = ALSettings::getNumber(key, -1);
    if (v < 1) return std::nullopt;  // unreadable or too small: the side keeps its size
    return hostbase::wholeNumber(v);
}

}  // namespace

void ImmediateStartup::setAdManagerFactory(AdManagerFactory factory) {
    // Has to be set before setupImmediateAdNetworks runs, which is where the factory is read.
    // Passing an empty factory brings the default managers back.
    adManagerFactory() = std::move(factory);
}

ImmediateStartup::ImmediateStartup(QVGameWrapper& main, StoreAnswers& answers)
    : main_(main), answers_(answers) {}

void ImmediateStartup::startDSO() {
    const auto ctxSetting = ALSettings::getSetting("ctx");
    main_.textDebug("Starting DSO with context:" + ctxSetting.value_or("null"));
    // With "skip" neither the prefetch nor the listening for store answers takes place. Any other
    // value, or none, goes on.
    if (ALSettings::is("dso", "skip")) return;
    const std::string juto = services::JUTO::getJUTO();
    // textDebug writes to the device log only when dbg asks for it.
    main_.textDebug("juto:" + juto);
    services::DeviceSharedObject::prefetch(juto, services::JUTO::getPackageName(),
                                           ctxSetting.value_or(""));
    // Comes after the prefetch has been started, and is skipped together with it.
    answers_.listen();
}

namespace {

// The maker's servers of the context, below the services base when one is set.
void pointAtServices(AppContext& ctx) {
    ctx.moreGamesBaseURL = services::moreGamesBaseUrl();
    // The address contains the platform's name, so the context must already be chosen when this is
    // called.
    ctx.inGameAdURL = services::advertServerUrl("selector/ads/?d=" + ctx.getPlatformName());
}

}  // namespace

void ImmediateStartup::setContext() {
    // A reference to the shared static, so the assignments below replace the context for the whole
    // host.
    auto& ctx = QVGameWrapper::ctx;
    const auto value = ALSettings::getSetting("ctx");
    for (const auto& choice : kContexts) {
        // The match is exact, including upper and lower case, and an unset ctx equals no key. The
        // first match ends the search.
        if (value == choice.key) {
            ctx = choice.factory();
            pointAtServices(*ctx);
            main_.textDebug(choice.line);
            return;
        }
    }
    // The desktop context also serves a missing or unknown value, so ctx is set on every path. The
    // window size is applied only when desktop was asked for by name.
    ctx = AppContext::desktopContext();
    pointAtServices(*ctx);
    if (value == "desktop") {
        const auto width = windowSide("wid");
        const auto height = windowSide("hei");
        // One side is enough for the call; the other is passed without a value. With neither, the
        // window is left alone.
        if (width || height) runtime::NativeWindow::instance().setSize(width, height);
        main_.textDebug("Desktop Context");
        return;
    }
    main_.textDebug("Unkown Context");
}

void ImmediateStartup::setupImmediateAdNetworks() {
    auto& interstitialAdManager = QVGameWrapper::interstitialAdManager;
    auto& rewardAdManager = QVGameWrapper::rewardAdManager;
    try {
        // A factory that was set takes precedence over the default managers. The statics are
        // assigned further down, once both halves of the pair are known to exist.
        auto managers = adManagerFactory() ? adManagerFactory()() : defaultAdManagers();
        // Thrown so that half a pair takes the same way out as a failed constructor: the catch
        // below replaces both managers.
        if (!managers.first || !managers.second) throw std::runtime_error("no ad manager was made");
        interstitialAdManager = std::move(managers.first);
        rewardAdManager = std::move(managers.second);
    } catch (const std::exception& e) {
        main_.textDebug("Error initializing ad managers!!");
        main_.textDebug(e.what());
        // Do-nothing managers stand in, so nothing later meets a missing manager.
        interstitialAdManager = std::make_shared<ads::NullInterstitialAdManager>();
        rewardAdManager = std::make_shared<ads::NullRewardAdManager>();
    }
    // The lambdas read QVGameWrapper's statics when they are called, not now, so they also serve a
    // controller or main object that comes later. Until then they answer null and false.
    ads::InterstitialAdManager::setHooks(
        {[]() -> std::shared_ptr<hostapi::IGameServicesAPI> {
             const auto& controller = QVGameWrapper::appController;
             return controller ? controller->gameWrapper()->services().gameServicesAPI : nullptr;
         },
         [] { return QVGameWrapper::instance && QVGameWrapper::instance->useRatingPrompt; },
         {}});
    // Left until last, so both managers, real or do-nothing, and the hooks are in place before the
    // first adapter is created.
    setupAdapters();
}

void ImmediateStartup::setupAdapters() {
    for (const auto& step : kAdapterSteps) {
        // The setting just has to be present; its value is not read here.
        if (!ALSettings::has(step.setting)) continue;
        // The try is inside the loop, so a failure costs one network: if adc throws, its line is
        // reported and hyp still gets its turn. An adapter that throws is not added to the list.
        try {
            adapters_.push_back(step.create());
        } catch (const std::exception&) {
            main_.textDebug(step.failure);
        }
    }
}

}  // namespace host
