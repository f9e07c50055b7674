/*
 * Keeps a feed's adverts in order and has one of them as its child at a time. All adverts are
 * built up front, so every picture starts loading before its turn comes.
 */
#include "ads/AdvertRotator.h"

#include "hostbase/settings/DebugConsole.h"

namespace ads {

AdvertRotator::AdvertRotator(const std::vector<AdvertEntry>& entries,
                             std::shared_ptr<hostbase::IURLHandler> handler,
                             const std::string& gameId) {
    for (const auto& entry : entries)
        adverts_.push_back(std::make_shared<Advert>(entry, handler, gameId));
    showAdvert(0);
}

void AdvertRotator::showAdvert(int index) {
    if (disposed_ || adverts_.empty()) return;
    const int count = static_cast<int>(adverts_.size());
    // Out-of-range values wrap to an end, not by remainder: with three adverts, 3 and 7 both give
    // 0, and -1 gives 2.
    if (index < 0) index = count - 1;
    if (index >= count) index = 0;
    if (current_ && current_->parent() == this) removeChild(current_.get());
    index_ = index;
    current_ = adverts_[static_cast<std::size_t>(index)];
    addChild(current_);
}

void AdvertRotator::dispose() {
    // disposed_ makes a second call harmless and keeps showAdvert from running on the emptied
    // list.
    if (disposed_) return;
    hostbase::textDebug("disposing ad rotator");
    if (auto* p = parent()) p->removeChild(this);
    removeChildren();
    adverts_.clear();
    current_.reset();
    index_ = 0;
    disposed_ = true;
}

}  // namespace ads
