/*
 * Carries an item from click to panel slot and plays its hint glow. A permitted click clears the
 * hint, starts the first leg and raises ITEM_CLICKED; each leg's completion callback starts the
 * next step, until endTake hides the item and raises ITEM_TAKEN. The hint is a separate pair of
 * tweens on the same object, which is why a take kills them before it starts its own. Tween
 * callbacks hold weak references, so they do nothing once the item is gone.
 */
#include "engine/level/HoItem.h"

#include <algorithm>
#include <cctype>

#include "engine/Effects/Ball.h"
#include "engine/Effects/BlitExplosion.h"
#include "engine/core/Constants.h"
#include "engine/core/CustomEvents.h"
#include "engine/core/HoType.h"
#include "engine/core/Sounds.h"
#include "engine/level/BaseHO.h"
#include "engine/level/PanelHo.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/time/Tween.h"

namespace engine {

std::string lowerCaseWord(std::string_view word) {
    std::string s(word);
    // The unsigned char parameter matters: std::tolower is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return s;
}

HoItem::HoItem(std::string symbol, std::shared_ptr<runtime::DisplayObject> picture)
    : symbol_(std::move(symbol)) {
    if (picture) addChild(std::move(picture));
}

HoItem::~HoItem() {
    stopBall();
}

double HoItem::takeFactor() {
    const double f = Constants::CURRENT_ZOOM_SCALE;
    if (!Constants::rules().zoomFactorIsScale) return f;
    // Here the zoom is a scale and has to be inverted: a zoom of 2 gives 0.5, and 0 gives 1
    // instead of a division by zero.
    return f != 0 ? 1 / f : 1;
}

runtime::Point HoItem::rootToLevel(const runtime::DisplayObject& level, runtime::Point p) {
    const double k = takeFactor();
    // With the level at x = -100 and k = 0.5, root x 400 becomes (400 + 100) * 0.5 = 250.
    return {(p.x - level.x()) * k, (p.y - level.y()) * k};
}

bool HoItem::takeAllowed() const {
    const PlayRules& rules = Constants::rules();
    const std::uint32_t type = Constants::hoType;
    const bool frenzy = type == HoType::frenzy();
    bool allowed;
    if (frenzy) {
        allowed = true;
    } else if (type == HoType::WORDS && rules.wordsFromAnySlot) {
        allowed = true;
    } else {
        const bool listedType = type == HoType::IMAGES || type == HoType::SHAPES ||
                                type == HoType::WORDS ||
                                (type == HoType::ANAGRAM && HoType::hasAnagram());
        // Slots 0 to 2 are the ones a sliding panel shows; an item at _index 3 is refused until
        // its index drops below 3.
        allowed = listedType && _index < 3;
    }
    // Overrides the cases above, frenzy included; an alpha of exactly 0.5 still refuses the take.
    if (rules.takeNeedsVisibleItem && !(alpha() > 0.5)) allowed = false;
    return allowed;
}

void HoItem::onItemClick(runtime::MouseEvent&) {
    // Held for the whole handler, so the item survives whatever the listeners do with it.
    const auto self = sharedAs<HoItem>();
    if (!takeAllowed()) {
        if (!Constants::rules().clickedOnlyOnTake) {
            CustomEvents clicked(CustomEvents::ITEM_CLICKED, self);
            dispatchEvent(clicked);
        }
        return;
    }
    setFilters({});
    // A running hint glow gives way to the take.
    runtime::Tween::killTweensOf(this);
    stopBall();
    // From here on a second click during the flight cannot take the item again. The kill above
    // must also stay ahead of startTake, or it would stop the flight itself.
    detachClickHandler();
    startTake();
    _taken = true;
    if (Constants::isSfx) Sounds::playTakeItem();
    setPointerInput(false);
    CustomEvents clicked(CustomEvents::ITEM_CLICKED, self);
    dispatchEvent(clicked);
}

void HoItem::startTake() {
    auto* level = parent();
    if (!level) return;
    // Raises the item above its siblings so that it flies over them.
    level->setChildIndex(this, level->numChildren() - 1);
    const runtime::Point target =
        rootToLevel(*level, {Constants::SCENE_WIDTH / 2, Constants::SCENE_HEIGHT / 2 - 150});
    std::weak_ptr<HoItem> weak = sharedAs<HoItem>();
    runtime::TweenVars vars;
    vars.props = {{"x", target.x}, {"y", target.y}, {"scaleX", kTakeScale}, {"scaleY", kTakeScale}};
    vars.onComplete = [weak] {
        if (const auto item = weak.lock()) item->secondLeg();
    };
    runtime::Tween::to(sharedAs<HoItem>(), kFirstLegSeconds, std::move(vars));
}

void HoItem::secondLeg() {
    auto* level = dynamic_cast<BaseHO*>(parent());
    if (!level) return;
    runtime::Point slot{Constants::SCENE_WIDTH / 2, Constants::SCENE_HEIGHT};
    const auto panel = level->_panel;
    // _index is read when the first leg ends, not at the click, so the flight follows a slot
    // number changed in between. In frenzy, or without a panel, the target stays at the bottom
    // centre.
    if (Constants::hoType != HoType::frenzy() && panel) slot = panel->placePos(_index);
    if (panel && Constants::hoType == HoType::ANAGRAM && HoType::hasAnagram())
        panel->showWord(_index, lowerCaseWord(name()));
    const runtime::Point target = rootToLevel(*level, slot);
    std::weak_ptr<HoItem> weak = sharedAs<HoItem>();
    runtime::TweenVars vars;
    vars.props = {{"x", target.x}, {"y", target.y}};
    vars.delay = kSecondLegDelay;
    vars.ease = runtime::Ease::QuintInOut;
    vars.onComplete = [weak] {
        if (const auto item = weak.lock()) item->endTake();
    };
    runtime::Tween::to(sharedAs<HoItem>(), kSecondLegSeconds, std::move(vars));
}

void HoItem::endTake() {
    const auto self = sharedAs<HoItem>();
    // Hidden before the event goes out, so listeners find the item already off the picture.
    setVisible(false);
    CustomEvents taken(CustomEvents::ITEM_TAKEN, self);
    dispatchEvent(taken);
    if (Constants::rules().stopTweensAfterTake) runtime::Tween::killTweensOf(this);
}

void HoItem::showHint() {
    auto* level = parent();
    runtime::GlowFilter glow;
    glow.color = kGlowColour;
    glow.alpha = 0;
    glow.blurX = 0;
    glow.blurY = 0;
    glow.strength = 0;
    // The filter starts with everything at zero, which gives the tween below a glow to grow from.
    setFilters({glow});
    std::weak_ptr<HoItem> weak = sharedAs<HoItem>();
    runtime::TweenVars vars;
    vars.props = {{"glowAlpha", 1},     {"glowBlurX", 11},      {"glowBlurY", 11},
                  {"glowStrength", 12}, {"scaleX", kHintScale}, {"scaleY", kHintScale}};
    vars.onComplete = [weak] {
        if (const auto item = weak.lock()) item->glowOut();
    };
    // The ring's radius is taken as the item lies in the level, before it grows.
    const double radius = std::max(width(), height());
    runtime::Tween::to(sharedAs<HoItem>(), kGlowSeconds, std::move(vars));
    if (level) {
        // The old ring goes before the pointer is overwritten; otherwise a second hint would leave
        // the first ring in the level with nothing here to stop it.
        stopBall();
        ball = std::make_shared<Ball>(runtime::Point{x(), y()}, radius);
        // The ring is a child of the level, not of the item, so it uses level coordinates and does
        // not grow with the item's hint scale.
        level->addChild(ball);
    }
}

// Second half of the hint: the ring ends at the peak, and the item shrinks back to scale 1 while
// the glow fades.
void HoItem::glowOut() {
    stopBall();
    runtime::TweenVars vars;
    vars.props = {{"glowAlpha", 0},    {"glowBlurX", 10}, {"glowBlurY", 10},
                  {"glowStrength", 5}, {"scaleX", 1},     {"scaleY", 1}};
    runtime::Tween::to(sharedAs<HoItem>(), kGlowSeconds, std::move(vars));
}

void HoItem::stopBall() {
    // The pointer is kept, so several paths may call destroy on the same ring; Ball::destroy has
    // to tolerate repeats.
    if (ball) ball->destroy();
}

void HoItem::destroy() {
    // Taking the item off its parent would not remove the ring, which hangs on the level.
    stopBall();
    BaseItem::destroy();
}

void HoItem::removeExplosion(runtime::Event& event) {
    auto* effect = dynamic_cast<BlitExplosion*>(event.target());
    if (!effect) return;
    const auto self = sharedAs<HoItem>();
    // The item's parent may be gone (destroyed level): the effect then has none either.
    if (runtime::DisplayObjectContainer* parent = effect->parent()) parent->removeChild(effect);
    std::erase_if(_explosions, [effect](const auto& e) { return e.get() == effect; });
    CustomEvents taken(CustomEvents::ITEM_TAKEN, self);
    dispatchEvent(taken);
}

}  // namespace engine
