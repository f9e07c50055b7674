/*
 * Builds the store context of the run and answers questions about store links. Each factory
 * describes its store in a Setup, and make turns that into a context, derives the advert addresses
 * from the platform name and queues the load of the direct links. On a later turn of the loop the
 * packaged file is read and the links of this platform are appended to directLinks, which
 * directLinkFor then searches. The loop must therefore run before a lookup can find a packaged
 * link.
 */
#include "hostbase/context/AppContext.h"

#include "hostbase/context/urlHandlers/NabiURLHandler.h"
#include "hostbase/context/urlHandlers/NookURLHandler.h"
#include "hostbase/context/urlHandlers/SnappCloudURLHandler.h"
#include "hostbase/context/urlHandlers/iOSURLHandler.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/core/Xml.h"
#include "runtime/storage/AppStorage.h"
#include "runtime/time/Loop.h"

namespace hostbase {

// Key is a private type, so outside code cannot name it, yet make_shared can still reach the
// public constructor.
AppContext::AppContext(Key) : urlHandler(std::make_shared<StandardURLHandler>()) {}

std::shared_ptr<AppContext> AppContext::make(Setup setup) {
    // The object must already belong to a shared_ptr when loadDirectLinks calls shared_from_this,
    // so this work cannot move into the constructor.
    auto c = std::make_shared<AppContext>(Key{});
    c->platform = setup.platform;
    // A null handler keeps the StandardURLHandler set by the constructor.
    if (setup.handler) c->urlHandler = std::move(setup.handler);
    c->defaultDirectLink = std::move(setup.pagePrefix);
    c->useMoreGames = setup.useMoreGames;
    c->addReferrer_ = setup.addReferrer;
    c->testing = setup.testing;
    // Needs the platform set above. For AMAZON the name is "amazon", so localAdURL becomes
    // "ads/adverts-amazon.xml".
    const auto name = c->getPlatformName();
    c->inGameAdURL = std::string(kSiteAddress) + "selector/ads/?d=" + name;
    c->localAdURL = "ads/adverts-" + name + ".xml";
    c->directLinks.clear();
    c->loadDirectLinks();
    return c;
}

void AppContext::loadDirectLinks() {
    // Packaged files load in the background of the start-up: the result comes on a later turn.
    std::weak_ptr<AppContext> self = shared_from_this();
    // The callback holds only a weak pointer, so a context dropped before its turn is not kept
    // alive and the load is skipped.
    runtime::Loop::current().callLater(0, [self] {
        const auto c = self.lock();
        if (!c) return;
        const auto xml = runtime::PackageFiles::read(kDirectLinksFile);
        if (!xml) {
            textDebug("Error loading direct link XML.");
            return;
        }
        textDebug("links loaded");
        c->readDirectLinks(*xml);
    });
}

bool AppContext::readDirectLinks(std::string_view xml) {
    // Set before parsing, so directLinksLoaded is also true after a document that cannot be
    // parsed. A file that cannot be read never gets here and leaves it false.
    linksLoaded_ = true;
    const auto doc = runtime::parseXml(xml, "directLinks");
    if (!doc) {
        textDebug("Could not parse direct link xml data.");
        return false;
    }
    // The element is chosen by platform name, so the names in PlatformType must match the tags in
    // the links file.
    const auto element = runtime::firstChildNamed(doc->document_element(), getPlatformName());
    for (const auto& link : runtime::childrenNamed(element, "link")) {
        AppPurchasePageLinks entry{runtime::attributeText(link, "name").value_or(""),
                                   runtime::attributeText(link, "uri").value_or("")};
        // The "&" relies on the uri already having a query part. "%3D" is an encoded "=", which
        // keeps the source inside the one referrer value: "x?id=a" with application id "b" becomes
        // "x?id=a&referrer=utm_source%3Db".
        if (addReferrer_) entry.url += "&referrer=utm_source%3D" + ALSettings::applicationId;
        // Links are added to those already there, so reading a document twice leaves duplicates,
        // of which directLinkFor returns the earlier.
        directLinks.push_back(std::move(entry));
    }
    return true;
}

std::optional<std::string> AppContext::directLinkFor(std::string_view packageName) const {
    for (const auto& link : directLinks)
        if (link.packageName == packageName) return link.url;
    return std::nullopt;
}

// Fields a factory leaves out keep the Setup defaults: page prefix "NA", the standard handler,
// more games on, no referrer and no testing.
std::shared_ptr<AppContext> AppContext::desktopContext() {
    return make(
        {.platform = PlatformType::DESKTOP, .pagePrefix = kAmazonPagePrefix, .testing = true});
}
std::shared_ptr<AppContext> AppContext::nookContext() {
    return make({.platform = PlatformType::NOOK, .handler = std::make_shared<NookURLHandler>()});
}
std::shared_ptr<AppContext> AppContext::amazonContext() {
    return make({.platform = PlatformType::AMAZON, .pagePrefix = kAmazonPagePrefix});
}
std::shared_ptr<AppContext> AppContext::appWorldContext() {
    return make({.platform = PlatformType::APPWORLD});
}
std::shared_ptr<AppContext> AppContext::nabiContext() {
    return make({.platform = PlatformType::NABI, .handler = std::make_shared<NabiURLHandler>()});
}
std::shared_ptr<AppContext> AppContext::arkContext() {
    return make({.platform = PlatformType::ARK, .useMoreGames = false});
}
std::shared_ptr<AppContext> AppContext::mobil8Context() {
    return make({.platform = PlatformType::MOBILE8, .useMoreGames = false});
}
std::shared_ptr<AppContext> AppContext::operaContext() {
    return make({.platform = PlatformType::OPERA, .pagePrefix = kOperaPagePrefix});
}
std::shared_ptr<AppContext> AppContext::mobirooContext() {
    return make({.platform = PlatformType::ARK});
}
std::shared_ptr<AppContext> AppContext::meepContext() {
    return make({.platform = PlatformType::MEEP, .pagePrefix = kMeepPagePrefix});
}
std::shared_ptr<AppContext> AppContext::tstoreContext() {
    return make({.platform = PlatformType::TSTORE});
}
std::shared_ptr<AppContext> AppContext::synapsyContext() {
    return make({.platform = PlatformType::SYNAPSY, .pagePrefix = kSynapsyPagePrefix});
}
// The one factory that turns on the referrer, which changes the links as they are read and not
// defaultDirectLink.
std::shared_ptr<AppContext> AppContext::googlePlayContext() {
    return make({.platform = PlatformType::GOOGLEPLAY,
                 .pagePrefix = kGooglePlayPagePrefix,
                 .addReferrer = true});
}
std::shared_ptr<AppContext> AppContext::snappCloudContext() {
    return make({.platform = PlatformType::SNAPPCLOUD,
                 .handler = std::make_shared<SnappCloudURLHandler>()});
}
std::shared_ptr<AppContext> AppContext::iOSContext() {
    return make({.platform = PlatformType::IOS, .handler = std::make_shared<iOSURLHandler>()});
}
std::shared_ptr<AppContext> AppContext::samsungContext() {
    return make({.platform = PlatformType::SAMSUNG, .pagePrefix = kSamsungPagePrefix});
}

}  // namespace hostbase
