#pragma once
// The house-advert banner: the feed from the maker's advert server ("&g=" and the game id
// after the store's inGameAdURL) or, when the store has no more games or that feed fails or
// is empty, the feed packaged for the platform (the store's localAdURL). Each banner makes at
// most one server request, one fallback after an empty feed and one after an error; the first
// feed with adverts is shown, above the hosted module (child index 1). A shut-down banner
// answers nothing more; the hosts make a new one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdvertRotator.h"

namespace runtime {
class Stage;
class Sprite;
class WebLoader;
}  // namespace runtime

namespace hostbase {
class AppContext;
}

namespace ads {

class InGameAd {
  public:
    static constexpr std::size_t kMaxAdverts = 100;

    InGameAd(runtime::Stage& stage, std::shared_ptr<hostbase::AppContext> ctx, std::string gameId);
    ~InGameAd();
    InGameAd(const InGameAd&) = delete;
    InGameAd& operator=(const InGameAd&) = delete;

    // The host's log (message, level); without it only the development log.
    std::function<void(const std::string& message, int level)> log;

    void loadAndShowAd(int x, int y);
    void showAd();
    void hideAd();
    void showNextAd();
    void shutdownAd();

    // The adverts of a feed's text, at most kMaxAdverts; false when it is no XML.
    static bool readFeed(const std::string& text, bool packaged, std::vector<AdvertEntry>& out);

    bool loaded() const { return rotator_ != nullptr; }
    bool shutDown() const { return disposed_; }
    bool visible() const { return visible_; }
    const std::string& gameId() const { return gameId_; }
    const std::shared_ptr<runtime::Sprite>& banner() const { return banner_; }
    const std::shared_ptr<AdvertRotator>& adRotator() const { return rotator_; }

  private:
    void loadLocalFeed();
    void loadServerFeed();
    void feedArrived(const std::string& text, bool packaged);
    void feedFailed(const std::string& error);
    void write(const std::string& message, int level = 0);

    runtime::Stage* stage_;
    std::shared_ptr<hostbase::AppContext> ctx_;
    std::string gameId_;
    std::shared_ptr<runtime::Sprite> banner_;
    std::unique_ptr<runtime::WebLoader> request_;
    std::shared_ptr<AdvertRotator> rotator_;
    bool visible_ = false;
    bool disposed_ = false;
    bool errorFallbackUsed_ = false;
    bool emptyFallbackUsed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ads
