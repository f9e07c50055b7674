#pragma once
// The root of the display list. The app (or a test harness) creates it and keeps it;
// Stage::current() is the latest stage that is still alive.
//
// Each loop frame it advances playing clips, then dispatches "enterFrame" to every display
// object that listens for it, on or off the stage, in creation order.
//
// Pointer input arrives as down, move and up at stage points. Mouse events go to the topmost
// interactive object under the point and bubble to its ancestors. A click is a down and an up
// on the same target. When the target of a click has
// doubleClickEnabled and the previous click hit it less than doubleClickMs ago, that second
// click is dispatched as "doubleClick" instead of "click"; elsewhere both are clicks.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/StageModes.h"

namespace runtime {

class Sprite;

class Stage : public DisplayObjectContainer {
  public:
    static constexpr double kDoubleClickMs = 500;

    // Creates the stage and makes it current; it registers its frame handler with the loop.
    static std::shared_ptr<Stage> create(double width, double height);
    // A stage of another window (a utility window): it never becomes current.
    static std::shared_ptr<Stage> createSecondary(double width, double height);
    static std::shared_ptr<Stage> current();
    // Forgets the focus, pointer and drag targets that are gone or off this stage (a module
    // being unloaded: its objects' shared state must not outlive its code).
    void dropTargetsOffStage();

    explicit Stage(double width, double height);  // use create()
    ~Stage() override;

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    void setSize(double width, double height);  // dispatches "resize" on a change
    double frameRate() const;                   // the loop's
    void setFrameRate(double fps);
    ScaleMode scaleMode() const { return scaleMode_; }  // ShowAll by default
    void setScaleMode(ScaleMode v) { scaleMode_ = v; }
    StageAlign align() const { return align_; }  // Center by default
    void setAlign(StageAlign v) { align_ = v; }
    StageQuality quality() const { return quality_; }  // High by default
    void setQuality(StageQuality v);
    Orientation orientation() const { return orientation_; }  // Default by default
    void setOrientation(Orientation v);  // dispatches "orientationChange" on a change

    // The object that receives key events (the stage when null); focus changes dispatch
    // "focusOut" to the old and "focusIn" to the new focus.
    std::shared_ptr<DisplayObject> focus() const { return focus_.lock(); }
    void setFocus(const std::shared_ptr<DisplayObject>& object);

    // Input (stage coordinates).
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    // The mouse wheel at a stage point: "mouseWheel" with the delta (lines, positive away from
    // the user) goes to the object under the pointer and bubbles; then that object scrolls.
    void mouseWheel(double x, double y, int delta);
    // Key events go to the focus (or the stage) and bubble; false when a listener prevented
    // the default (e.g. of the back key).
    bool keyDown(std::uint32_t keyCode, std::uint32_t charCode = 0);
    bool keyUp(std::uint32_t keyCode, std::uint32_t charCode = 0);
    Point pointer() const { return pointer_; }
    bool pointerIsDown() const { return pointerDown_; }

    // The object mouse events at a stage point go to (the stage itself when nothing else).
    std::shared_ptr<DisplayObject> hitTarget(const Point& stagePoint);

    // Dragging (Sprite::startDrag forwards here).
    void startDrag(Sprite& sprite, bool lockCenter, std::optional<Rectangle> bounds);
    void stopDrag(const Sprite* sprite);  // null: whatever drags
    std::shared_ptr<Sprite> dragging() const { return drag_.lock(); }

    // The stage's transform is fixed.
    bool tweenSet(std::string_view property, double value) override;

    // One frame of the stage (the loop's frame handler): clips, then "enterFrame".
    void frame();

    bool hitTestContent(const Point& local) const override;

  private:
    bool dispatchKey(const char* type, std::uint32_t keyCode, std::uint32_t charCode);
    void dispatchMouse(const std::shared_ptr<DisplayObject>& target, const char* type,
                       bool bubbles = true, int delta = 0);
    void updateOver(const std::shared_ptr<DisplayObject>& target);
    void moveDragged();

    double width_;
    double height_;
    ScaleMode scaleMode_ = ScaleMode::ShowAll;
    StageAlign align_ = StageAlign::Center;
    StageQuality quality_ = StageQuality::High;
    Orientation orientation_ = Orientation::Default;
    std::weak_ptr<DisplayObject> focus_;
    std::uint64_t frameHandler_ = 0;

    Point pointer_;
    bool pointerDown_ = false;
    std::weak_ptr<DisplayObject> downTarget_;
    std::weak_ptr<DisplayObject> overTarget_;
    std::weak_ptr<DisplayObject> lastClickTarget_;
    double lastClickMs_ = -1e18;

    std::weak_ptr<Sprite> drag_;
    Point dragOffset_;
    std::optional<Rectangle> dragBounds_;
};

}  // namespace runtime
