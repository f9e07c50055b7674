/*
 * Keeps three separate graphics in step: the cover, the mask that opens it and the lens drawn on
 * top. A press either glides lens and mask together or starts a drag of the lens alone; the first
 * pointer move then starts a frame listener, which puts the mask back on the lens each frame and
 * scrolls a zoomed level. The release stops both and aligns the mask a last time. makeSpyGlass has
 * to run before a hint or a double tap, which use the graphics unchecked.
 */
#include "engine/level/SpyGlassHoScenes.h"

#include <cmath>

#include "engine/core/Constants.h"
#include "engine/core/LibraryClass.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/time/Tween.h"

namespace engine {

namespace {

void mouseOff(runtime::DisplayObject& o) {
    o.setMouseEnabled(false);
    if (auto* c = dynamic_cast<runtime::DisplayObjectContainer*>(&o)) c->setMouseChildren(false);
}

}  // namespace

SpyGlassHoScenes::SpyGlassHoScenes(std::shared_ptr<const runtime::SymbolLibrary> library)
    : BaseHO(std::move(library)) {}

SpyGlassHoScenes::~SpyGlassHoScenes() {
    *alive_ = false;
}

void SpyGlassHoScenes::makeSpyGlass() {
    const auto lib = library() ? library() : LibraryClass::currentLibrary();
    _zaslona = LibraryClass(lib, "zaslona_pochodnia").create();
    _maska = LibraryClass(lib, "maska").create();
    _luneta = LibraryClass(lib, "small_pochodnia").create();
    addSpyGlass();
}

void SpyGlassHoScenes::addSpyGlass() {
    const double cx = Constants::SCENE_WIDTH / 2, cy = Constants::SCENE_HEIGHT / 2;
    _maska->setPosition(cx, cy);
    addChild(_maska);
    _zaslona->setPosition(cx, cy);
    _zaslona->setAlpha(1);
    addChild(_zaslona);
    _zaslona->setMask(_maska);
    // The cover takes the pointer where it shows: its double taps zoom the level as well.
    if (auto* c = dynamic_cast<runtime::DisplayObjectContainer*>(_zaslona.get()))
        c->setDoubleClickEnabled(true);
    _luneta->setPosition(cx, cy);
    addChild(_luneta);
    addEventListener(runtime::MouseEvent::MOUSE_DOWN,
                     [this](runtime::Event&) { lunetaMouseDown(); });
    addEventListener(runtime::MouseEvent::MOUSE_UP, [this](runtime::Event&) { lunetaMouseUp(); });
    // With the pointer off for both, a press at the lens goes to what lies beneath it, so items
    // seen through the opening can be reached.
    mouseOff(*_maska);
    mouseOff(*_luneta);
}

// Both objects get the same target and duration, so the opening travels with the lens. Earlier
// tweens are killed first, or two glides would pull at the same x and y.
void SpyGlassHoScenes::glideTo(double x, double y) {
    for (const auto& g : {_luneta, _maska}) {
        runtime::Tween::killTweensOf(g.get());
        runtime::TweenVars vars;
        vars.props = {{"x", x}, {"y", y}};
        runtime::Tween::to(g, kGlideSeconds, std::move(vars));
    }
}

void SpyGlassHoScenes::lunetaMouseDown() {
    if (moveListener_ == 0)
        moveListener_ = addEventListener(runtime::MouseEvent::MOUSE_MOVE,
                                         [this](runtime::Event&) { lunetaMouseMove(); });
    // A release anywhere ends the tracking and the drag of the lens, over the item panel too.
    lensRelease_.listen(*this, [this] { lunetaMouseUp(); });
    const double px = mouseX(), py = mouseY();
    const double half = _luneta->width() / 2;
    // With a lens 200 wide at (500, 300), a press at (650, 300) is 150 away, more than the half
    // width of 100, and glides. A press at (650, 495) is as far off but below kPressTop, so it
    // starts a drag.
    if (std::hypot(px - _luneta->x(), py - _luneta->y()) > half && py < kPressTop) {
        glideTo(px, py);
    } else if (auto* lens = dynamic_cast<runtime::Sprite*>(_luneta.get())) {
        runtime::Tween::killTweensOf(_luneta.get());
        lens->startDrag(false);
        dragging_ = true;
    }
}

// Needed once per press: it starts the per-frame tracking and removes itself, as enterFrame does
// the following from then on.
void SpyGlassHoScenes::lunetaMouseMove() {
    if (frameListener_ == 0)
        frameListener_ = addEventListener(runtime::Event::ENTER_FRAME,
                                          [this](runtime::Event&) { enterFrame(); });
    (void)removeEventListener(moveListener_);
    moveListener_ = 0;
}

void SpyGlassHoScenes::lunetaMouseUp() {
    (void)removeEventListener(frameListener_);
    frameListener_ = 0;
    if (dragging_)
        if (auto* lens = dynamic_cast<runtime::Sprite*>(_luneta.get())) lens->stopDrag();
    dragging_ = false;
    _maska->setPosition(_luneta->x(), _luneta->y());
}

void SpyGlassHoScenes::enterFrame() {
    const runtime::Stage* s = stage();
    // The exact comparison keeps scrolling off while the zoom tween is still between its two
    // scales.
    if (s && scaleX() == Constants::ZOOM_SCALE_MAX) {
        const double sx = s->mouseX(), sy = s->mouseY();
        // The limits are tested before the step: x can go from -501 to -511 but no further, and
        // from -11 to -1 but never above 0.
        if (sx > Constants::SCENE_WIDTH - kEdge && x() > -502) {
            setX(x() - kStep);
            // mouseX() is read after the level has moved, so the lens lands under the pointer in
            // the level's new coordinates.
            _luneta->setX(mouseX());
        } else if (sx < kEdge && x() < -10) {
            setX(x() + kStep);
            _luneta->setX(mouseX());
        }
        if (sy > Constants::SCENE_HEIGHT - kEdge && y() > -290) {
            setY(y() - kStep);
            _luneta->setY(mouseY());
        } else if (sy < kEdge && y() < -10) {
            setY(y() + kStep);
            _luneta->setY(mouseY());
        }
    }
    _maska->setPosition(_luneta->x(), _luneta->y());
}

void SpyGlassHoScenes::onDouble(runtime::MouseEvent&) {
    runtime::TweenVars vars;
    double lensScale = 1;
    // A double tap in the middle of a zoom finds a scale other than 1 and so zooms back out.
    if (scaleX() == 1) {
        const double px = mouseX(), py = mouseY();
        const double s = Constants::ZOOM_SCALE_MAX;
        vars.props = {{"scaleX", s}, {"scaleY", s}, {"x", -px / 2}, {"y", -py / 2}};
        std::weak_ptr<bool> alive = alive_;
        vars.onComplete = [this, alive] {
            if (!alive.expired()) showMsgBox();
        };
        lensScale = kLensZoomed;
        Constants::CURRENT_ZOOM_SCALE = 0.5;
    } else {
        vars.props = {{"scaleX", 1}, {"scaleY", 1}, {"x", 0}, {"y", 0}};
        Constants::CURRENT_ZOOM_SCALE = 1;
    }
    _luneta->setScale(lensScale);
    _maska->setScale(lensScale);
    runtime::Tween::to(sharedAs<SpyGlassHoScenes>(), kZoomSeconds, std::move(vars));
}

void SpyGlassHoScenes::hintUsed() {
    const runtime::Point p = getItemPos();
    glideTo(p.x, p.y);
}

void SpyGlassHoScenes::destroy() {
    (void)removeEventListener(frameListener_);
    frameListener_ = 0;
    (void)removeEventListener(moveListener_);
    moveListener_ = 0;
    lensRelease_.forget();
    // The graphics are null if makeSpyGlass never ran.
    if (_luneta) {
        if (dragging_)
            if (auto* lens = dynamic_cast<runtime::Sprite*>(_luneta.get())) lens->stopDrag();
        runtime::Tween::killTweensOf(_luneta.get());
    }
    if (_maska) runtime::Tween::killTweensOf(_maska.get());
    dragging_ = false;
    BaseHO::destroy();
}

}  // namespace engine
