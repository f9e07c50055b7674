/*
 * Moves a scene between its unzoomed and zoomed state and keeps its position within limits that
 * depend on the scale. A double click starts the zoom tween and switches dragOn_, which onPress
 * checks before it starts a drag. Hints take their item and its position from getItem and
 * getItemPos, which a derived class overrides. The zoom factor lives in
 * Constants::CURRENT_ZOOM_SCALE, shared beyond the scene, so it has to be put back to 1 when the
 * scene goes.
 */
#include "engine/level/BaseGameScene.h"

#include <algorithm>

#include "engine/core/Constants.h"
#include "engine/core/CustomEvents.h"
#include "engine/core/DifficultLevel.h"
#include "engine/core/GameVariant.h"
#include "engine/level/HoItem.h"
#include "engine/level/TimeManager.h"
#include "engine/screens/Messages.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/time/Tween.h"

namespace engine {

BaseGameScene::BaseGameScene(std::shared_ptr<const runtime::SymbolLibrary> library)
    : BaseScene(std::move(library)) {}

BaseGameScene::~BaseGameScene() {
    *alive_ = false;
}

void BaseGameScene::createScene() {
    BaseScene::createScene();
    // The scene's own listeners, so `this` outlives them.
    addedListener_ =
        addEventListener(runtime::Event::ADDED_TO_STAGE, [this](runtime::Event& e) { isAdded(e); });
    setDoubleClickEnabled(true);
    addEventListener(runtime::MouseEvent::DOUBLE_CLICK, [this](runtime::Event& e) {
        if (auto* m = dynamic_cast<runtime::MouseEvent*>(&e)) onDouble(*m);
    });
    addEventListener(runtime::MouseEvent::MOUSE_DOWN, [this](runtime::Event&) { onPress(); });
    addEventListener(runtime::MouseEvent::MOUSE_UP, [this](runtime::Event&) { onRelease(); });
}

void BaseGameScene::isAdded(runtime::Event&) {
    (void)removeEventListener(addedListener_);
    addedListener_ = 0;
    // Where the zoom factor is the scale, the drag handlers are on from the start; the bounds
    // keep an unzoomed scene still.
    if (Constants::rules().zoomFactorIsScale) dragOn_ = true;
}

// With zoomFactorIsScale a scale above 1 is enough, so a scene still growing counts as zoomed;
// otherwise the scale must have reached the maximum exactly.
bool BaseGameScene::zoomed() const {
    if (Constants::rules().zoomFactorIsScale) return scaleX() > 1;
    return scaleX() == Constants::ZOOM_SCALE_MAX;
}

// Half the pointer's distance from the origin, negated and stopped at half the scene size. A
// pointer at (300, 200) gives (-150, -100) in a scene larger than that.
runtime::Point BaseGameScene::zoomTarget(runtime::Point pointer) {
    return {std::max(-pointer.x / 2, -Constants::SCENE_WIDTH / 2),
            std::max(-pointer.y / 2, -Constants::SCENE_HEIGHT / 2)};
}

// The rectangle holds positions of the scene's origin, not an area of the picture. A width of 1000
// at scale 1.5 gives left -500 and right 0; at scale 1 both are 0 and nothing can move. Below
// scale 1 left would pass right, which the clamps in panTarget do not allow.
runtime::Rectangle BaseGameScene::dragBounds(double scale) {
    const double w = Constants::SCENE_WIDTH;
    const double h = Constants::SCENE_HEIGHT;
    const double left = w - w * scale;
    const double top = h - h * scale;
    return {left, top, -left, -top};
}

void BaseGameScene::onDouble(runtime::MouseEvent&) {
    const PlayRules& rules = Constants::rules();
    runtime::TweenVars vars;
    // Any scale but the exact minimum takes the other branch, so a double click in the middle of
    // zooming in turns the scene back.
    if (scaleX() == Constants::ZOOM_SCALE_MIN) {
        const runtime::Point target = zoomTarget({mouseX(), mouseY()});
        const double s = Constants::ZOOM_SCALE_MAX;
        vars.props = {{"scaleX", s}, {"scaleY", s}, {"x", target.x}, {"y", target.y}};
        std::weak_ptr<bool> alive = alive_;
        vars.onComplete = [this, alive] {
            if (!alive.expired()) showMsgBox();
        };
        dragOn_ = true;
        Constants::CURRENT_ZOOM_SCALE = Constants::settings().zoomedInFactor;
    } else {
        vars.props = {{"scaleX", 1}, {"scaleY", 1}, {"x", 0}, {"y", 0}};
        dragOn_ = false;
        // Ends a drag still under way, which would otherwise go on moving the scene while the
        // tween takes it to the origin.
        stopDrag();
        Constants::CURRENT_ZOOM_SCALE = 1;
    }
    if (rules.zoomResetsMisses) _badClick = 0;
    runtime::Tween::to(sharedAs<BaseGameScene>(), kZoomSeconds, std::move(vars));
}

void BaseGameScene::onPress() {
    if (!dragOn_) return;
    const double f = Constants::rules().zoomFactorIsScale ? Constants::CURRENT_ZOOM_SCALE
                                                          : Constants::ZOOM_SCALE_MAX;
    startDrag(false, dragBounds(f));
    // The drag ends at any release, also over the item panel or a tip.
    stageRelease_.listen(*this, [this] { onRelease(); });
}

void BaseGameScene::onRelease() {
    stopDrag();
}

runtime::Point BaseGameScene::panTarget(runtime::Point item, runtime::Point position,
                                        double scale) {
    const double w = Constants::SCENE_WIDTH;
    const double h = Constants::SCENE_HEIGHT;
    // This branch uses the shared zoom factor and ignores `position` and `scale`. With a width of
    // 1000 and a factor of 1.5, an item at x 800 gives -500, one at 200 gives 0, and one at 400,
    // within 150 of the middle, gives -250. Vertically there are just the two ends.
    if (Constants::rules().centredHintPan) {
        const double f = Constants::CURRENT_ZOOM_SCALE;
        runtime::Point t;
        if (std::abs(item.x - w / 2) > 150) {
            t.x = item.x > w / 2 ? w - w * f : 0;
        } else {
            t.x = (w - w * f) / 2;
        }
        t.y = item.y > h / 2 ? h - h * f : 0;
        return t;
    }
    const runtime::Point p{item.x * scale, item.y * scale};
    runtime::Point t{w - p.x + position.x > 0 ? 0 : -510.0,
                     h - p.y - 150 + position.y / 2 > 0 ? 0 : -300.0};
    // Where those targets leave the item off the screen (near the right and bottom edges),
    // the scene goes as far as its bounds allow towards the item instead.
    const runtime::Rectangle bounds = dragBounds(scale);
    // With a width of 1000, scale 1.5 and the scene at 0, an item at x 660 lies at 990 and gets
    // the target 0, which is past the margin at 960. The scene then goes to 500 - 990 = -490,
    // within the bounds of -500 to 0.
    if (p.x + t.x < kViewMargin || p.x + t.x > w - kViewMargin)
        t.x = std::clamp(w / 2 - p.x, bounds.left(), bounds.right());
    const double middle = (kViewTop + kViewBottom) / 2;
    if (p.y + t.y < kViewTop + kViewMargin || p.y + t.y > kViewBottom - kViewMargin)
        t.y = std::clamp(middle - p.y, bounds.top(), bounds.bottom());
    return t;
}

void BaseGameScene::panToItem() {
    const runtime::Point target = panTarget(getItemPos(), {x(), y()}, scaleX());
    runtime::TweenVars vars;
    vars.props = {{"x", target.x}, {"y", target.y}};
    runtime::Tween::to(sharedAs<BaseGameScene>(), kPanSeconds, std::move(vars));
}

void BaseGameScene::onHitClick() {
    const auto item = getItem();
    // Without an item there is neither a pan nor a call of hintUsed.
    if (!item) return;
    if (zoomed()) panToItem();
    item->showHint();
    hintUsed();
}

void BaseGameScene::showMsgBox() {
    if (!Constants::isFirstPlay) return;
    Constants::isFirstPlay = false;
    auto* root = parent();
    if (!root) return;
    const auto box = makeMessage(Constants::variant().screens.dragTip, true);
    box->setScale(1);
    // The box goes to the scene's parent, so the scene's zoom and drag do not move or scale it.
    root->addChild(box);
}

void BaseGameScene::finishGameScene() {
    runtime::BlurFilter blur;
    blur.blurX = 0;
    blur.blurY = 0;
    setFilters({blur});
    std::weak_ptr<BaseGameScene> weak = sharedAs<BaseGameScene>();
    runtime::TweenVars vars;
    vars.props = {{"blurX", kBlur}, {"blurY", kBlur}};
    vars.onComplete = [weak] {
        // Holding the scene here keeps it alive through the dispatch, even if a listener lets go
        // of it.
        const auto scene = weak.lock();
        if (!scene) return;
        CustomEvents finished(CustomEvents::SCENE_FINISHED,
                              std::static_pointer_cast<runtime::EventDispatcher>(scene));
        scene->dispatchEvent(finished);
    };
    runtime::Tween::to(sharedAs<BaseGameScene>(), kBlurSeconds, std::move(vars));
}

bool BaseGameScene::allItemTaken() const {
    // In timed play a stopped timer means the items do not count as all taken, whatever their
    // flags say. Without that, an empty list counts as all taken.
    if (Constants::difficultLevel != DifficultLevel::CASUAL && Constants::timer &&
        Constants::timer->isStop())
        return false;
    return std::all_of(_itemArr.begin(), _itemArr.end(),
                       [](const std::shared_ptr<HoItem>& item) { return item->_taken; });
}

void BaseGameScene::destroy() {
    *alive_ = false;
    stopDrag();
    stageRelease_.forget();
    runtime::Tween::killTweensOf(this);
    // The loop runs over a copy, so it stays valid if destroying an item changes _itemArr.
    const auto items = _itemArr;
    for (const auto& item : items) item->destroy();
    // Whatever way the level is left, the next one starts unzoomed.
    Constants::CURRENT_ZOOM_SCALE = 1;
    BaseScene::destroy();
}

}  // namespace engine
