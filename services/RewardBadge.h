#pragma once
// The store badge of the reward programmes: a packaged picture with a count text, put at the
// stage's top-left above everything while the game is at its main menu. A tap runs onTap.
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/files/PictureLoader.h"
#include "runtime/text/TextField.h"

namespace services {

class RewardBadge {
  public:
    RewardBadge(const std::string& pictureFile, std::function<void()> onTap);
    ~RewardBadge();
    RewardBadge(const RewardBadge&) = delete;
    RewardBadge& operator=(const RewardBadge&) = delete;

    void setCount(const std::string& text) { text_->setText(text); }
    const std::string& count() const { return text_->text(); }
    void show();  // on top of the current stage
    void hide();  // off the stage when it is there
    bool shown() const { return sprite_->parent() != nullptr; }
    const std::shared_ptr<runtime::Sprite>& sprite() const { return sprite_; }

  private:
    std::shared_ptr<runtime::Sprite> sprite_;
    std::shared_ptr<runtime::TextField> text_;
    std::shared_ptr<runtime::PictureLoader> loader_;
};

}  // namespace services
