#pragma once
// The house-advert banner. Its feed comes from the maker's site (or, in stores without more
// games, from the packaged feed); until a feed has loaded there is nothing to show.
#include <functional>
#include <memory>
#include <string>

namespace runtime {
class Stage;
class Sprite;
}  // namespace runtime

namespace hostbase {
class AppContext;
}

namespace ads {

class InGameAd {
  public:
    InGameAd(runtime::Stage& stage, std::shared_ptr<hostbase::AppContext> ctx,
             std::string advertId);
    ~InGameAd();
    InGameAd(const InGameAd&) = delete;
    InGameAd& operator=(const InGameAd&) = delete;

    std::function<void(const std::string& message, int level)> log;

    void loadAndShowAd(int x, int y);
    void showAd();
    void hideAd();
    void showNextAd();
    void shutdownAd();

    bool loaded() const { return loaded_; }
    bool shutDown() const { return shutDown_; }
    const std::shared_ptr<runtime::Sprite>& banner() const { return banner_; }

  private:
    runtime::Stage& stage_;
    std::shared_ptr<hostbase::AppContext> ctx_;
    std::string advertId_;
    std::shared_ptr<runtime::Sprite> banner_;
    bool loaded_ = false;
    bool shutDown_ = false;
};

}  // namespace ads
