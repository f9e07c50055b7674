#pragma once
// One house advert: a clickable picture. A click logs stat 5 with the advert's id and opens
// its link through the store's link handler.
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"

namespace runtime {
class PictureLoader;
class WebLoader;
}  // namespace runtime

namespace hostbase {
class IURLHandler;
}

namespace ads {

// An `advert` element of a feed. A packaged feed's picture may be a name inside the package;
// a server feed's must be an absolute http or https address.
struct AdvertEntry {
    std::string id, imageUrl, link;
    bool packaged = false;
};

class Advert : public runtime::Sprite {
  public:
    Advert(AdvertEntry entry, std::shared_ptr<hostbase::IURLHandler> handler, std::string gameId);
    ~Advert() override;

    const std::string& id() const { return entry_.id; }
    const std::string& imageUrl() const { return entry_.imageUrl; }
    const std::string& link() const { return entry_.link; }
    // The picture, once loaded; null before and when it failed.
    const std::shared_ptr<runtime::DisplayObject>& picture() const { return picture_; }

    void loadImage();

  private:
    void pictureLoaded(std::shared_ptr<runtime::DisplayObject> picture);
    void clicked();

    AdvertEntry entry_;
    std::shared_ptr<hostbase::IURLHandler> handler_;
    std::string gameId_;
    std::shared_ptr<runtime::DisplayObject> picture_;
    std::shared_ptr<runtime::PictureLoader> packagedLoad_;  // its load reports through a weak_ptr
    std::unique_ptr<runtime::WebLoader> webLoad_;
};

}  // namespace ads
