#pragma once
// The store context of the run: what differs between the stores and devices one build runs
// on. Built once by a factory at the immediate start-up; the direct links file loads on a
// later turn, so directLinks is empty until then.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostbase/context/AppPurchasePageLinks.h"
#include "hostbase/context/PlatformType.h"
#include "hostbase/context/urlHandlers/IURLHandler.h"

namespace hostbase {

class AppContext : public std::enable_shared_from_this<AppContext> {
    struct Key {};

  public:
    static constexpr const char* kDirectLinksFile = "directLinks.xml";
    // Addresses of the maker's web site and more-games server, and the stores' page links.
    static constexpr const char* kSiteAddress = "https://www.quillvane.example/";
    static constexpr const char* kMoreGamesBaseAddress = "https://games.quillvane.example/";
    static constexpr const char* kAmazonPagePrefix = "https://www.amazon.com/gp/mas/dl/android?p=";
    static constexpr const char* kGooglePlayPagePrefix =
        "https://play.google.com/store/apps/details?id=";
    static constexpr const char* kOperaPagePrefix = "https://apps.opera.com/en_ua/?package=";
    static constexpr const char* kSynapsyPagePrefix = "https://apps.synapsy.example/vykmobile/apk/";
    static constexpr const char* kMeepPagePrefix = "meepstore://details?id=";
    static constexpr const char* kSamsungPagePrefix = "samsungapps://ProductDetail/";

    explicit AppContext(Key);

    int platform = PlatformType::DESKTOP;
    std::shared_ptr<IURLHandler> urlHandler;
    int yOffset = 0;
    bool wrapperTapToResume = false;
    bool skipSplash = false;
    bool testing = false;
    bool useMoreGames = true;
    std::optional<std::string> developer;
    std::string moreGamesBaseURL = kMoreGamesBaseAddress;
    std::vector<AppPurchasePageLinks> directLinks;
    std::string inGameAdURL;
    std::string localAdURL;
    std::string defaultDirectLink = "NA";

    std::string getPlatformName() const { return PlatformType::platformToString(platform); }
    bool addsReferrer() const { return addReferrer_; }
    bool directLinksLoaded() const { return linksLoaded_; }
    // The first direct link asked for by that package id; nullopt when none.
    std::optional<std::string> directLinkFor(std::string_view packageName) const;

    // Appends the links of this context's platform from a direct links document; false (and
    // the line "Could not parse direct link xml data.") when it cannot be parsed.
    bool readDirectLinks(std::string_view xml);

    static std::shared_ptr<AppContext> desktopContext();
    static std::shared_ptr<AppContext> nookContext();
    static std::shared_ptr<AppContext> amazonContext();
    static std::shared_ptr<AppContext> appWorldContext();
    static std::shared_ptr<AppContext> nabiContext();
    static std::shared_ptr<AppContext> arkContext();
    static std::shared_ptr<AppContext> mobil8Context();
    static std::shared_ptr<AppContext> operaContext();
    static std::shared_ptr<AppContext> mobirooContext();
    static std::shared_ptr<AppContext> meepContext();
    static std::shared_ptr<AppContext> tstoreContext();
    static std::shared_ptr<AppContext> synapsyContext();
    static std::shared_ptr<AppContext> googlePlayContext();
    static std::shared_ptr<AppContext> snappCloudContext();
    static std::shared_ptr<AppContext> iOSContext();
    static std::shared_ptr<AppContext> samsungContext();

  private:
    struct Setup {
        int platform;
        std::string pagePrefix = "NA";
        std::shared_ptr<IURLHandler> handler = nullptr;
        bool useMoreGames = true;
        bool addReferrer = false;
        bool testing = false;
    };
    static std::shared_ptr<AppContext> make(Setup setup);
    void loadDirectLinks();

    bool addReferrer_ = false;
    bool linksLoaded_ = false;
};

}  // namespace hostbase
