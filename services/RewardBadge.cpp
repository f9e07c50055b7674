/*
 * Builds a tappable sprite from a picture and a count text and puts it on or takes it off the
 * stage. The picture loads after construction, so the badge can be shown with its text alone until
 * the picture arrives.
 */
#include "services/RewardBadge.h"

#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"

namespace services {

RewardBadge::RewardBadge(const std::string& pictureFile, std::function<void()> onTap)
    : sprite_(std::make_shared<runtime::Sprite>()),
      text_(std::make_shared<runtime::TextField>()),
      loader_(std::make_shared<runtime::PictureLoader>()) {
    sprite_->setButtonMode(true);
    sprite_->setMouseChildren(false);
    text_->setX(65);
    text_->setY(70);
    text_->setWidth(40);
    text_->setSelectable(false);
    text_->setEmbedFonts(true);
    text_->setDefaultTextFormat(
        runtime::TextFormat("Cooper Black", 20, 0xFFFFFF, false, false, "center"));
    sprite_->addChild(text_);
    sprite_->addEventListener(runtime::MouseEvent::CLICK,
                              [onTap = std::move(onTap)](runtime::Event&) { onTap(); });
    // A weak pointer keeps the loader's listener from owning the sprite.
    std::weak_ptr<runtime::Sprite> sprite = sprite_;
    loader_->addEventListener(runtime::Event::COMPLETE, [this, sprite](runtime::Event&) {
        const auto s = sprite.lock();
        if (!s || !loader_->content()) return;
        // Index 0 puts the late picture beneath the text, which was added first.
        s->addChildAt(loader_->content(), 0);
    });
    loader_->load(pictureFile);
}

// The stage shares ownership of a shown sprite, so it would stay visible without this.
RewardBadge::~RewardBadge() {
    hide();
}

void RewardBadge::show() {
    const auto stage = runtime::Stage::current();
    if (stage) stage->addChild(sprite_);
}

void RewardBadge::hide() {
    if (auto* parent = sprite_->parent()) parent->removeChild(sprite_);
}

}  // namespace services
