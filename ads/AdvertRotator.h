#pragma once
// The adverts of one feed, one shown at a time; nothing rotates by itself.
#include <memory>
#include <string>
#include <vector>

#include "ads/Advert.h"
#include "runtime/display/Sprite.h"

namespace ads {

class AdvertRotator : public runtime::Sprite {
  public:
    AdvertRotator(const std::vector<AdvertEntry>& entries,
                  std::shared_ptr<hostbase::IURLHandler> handler, const std::string& gameId);

    // Below 0 selects the last advert, at or beyond the count the first.
    void showAdvert(int index);
    void nextAdvert() { showAdvert(index_ + 1); }
    void previousAdvert() { showAdvert(index_ - 1); }
    void dispose();

    int currentIndex() const { return index_; }
    const std::vector<std::shared_ptr<Advert>>& adverts() const { return adverts_; }
    std::shared_ptr<Advert> currentAdvert() const { return current_; }

  private:
    std::vector<std::shared_ptr<Advert>> adverts_;
    std::shared_ptr<Advert> current_;
    int index_ = 0;
    bool disposed_ = false;
};

}  // namespace ads
