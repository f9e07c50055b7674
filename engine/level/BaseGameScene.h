#pragma once
// A screen built from its scene layout table that the player can zoom and pan: a double click
// zooms in around the pointer or back out, and while zoomed the scene follows a drag within
// its game's bounds. It also holds the hint (the item to find next, panned into view), the
// drag tip once per run, the finish (blur, then SCENE_FINISHED) and the teardown of the items.
#include <memory>

#include "engine/core/BaseScene.h"
#include "engine/level/StageRelease.h"
#include "runtime/display/Geometry.h"

namespace runtime {
class MouseEvent;
}

namespace engine {

class PanelHo;

class BaseGameScene : public BaseScene {
  public:
    static constexpr double kZoomSeconds = 0.5;
    static constexpr double kPanSeconds = 0.4;
    static constexpr double kBlurSeconds = 0.8;
    static constexpr double kBlur = 10;
    // The part of the stage above the item panel, where a hinted item is brought into view.
    static constexpr double kViewTop = 0;
    static constexpr double kViewBottom = 500;
    static constexpr double kViewMargin = 40;

    explicit BaseGameScene(std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
    ~BaseGameScene() override;

    virtual void onHitClick();
    virtual void hintUsed() {}
    virtual void onDouble(runtime::MouseEvent& event);
    virtual void showMsgBox();
    virtual void finishGameScene();
    virtual bool allItemTaken() const;
    virtual runtime::Point getItemPos() const { return {}; }
    virtual std::shared_ptr<HoItem> getItem() const { return nullptr; }
    const std::vector<std::shared_ptr<HoItem>>& itemArr() const { return _itemArr; }

    void destroy() override;

    bool zoomed() const;
    bool dragOn() const { return dragOn_; }

    // Where the zoom toggle sends the unzoomed scene for a double click at (mx, my).
    static runtime::Point zoomTarget(runtime::Point pointer);
    // Where the hint pans the zoomed scene lying at `position` with scale `scale` to show
    // the item at scene point `item`.
    static runtime::Point panTarget(runtime::Point item, runtime::Point position, double scale);
    // The range of positions of a drag at scale `scale`.
    static runtime::Rectangle dragBounds(double scale);

  protected:
    void createScene() override;
    virtual void isAdded(runtime::Event& event);
    virtual void generateRandomItem() {}

    // The miss count (kept by the level; a zoom resets it where the game's rules say so).
    int _badClick = 0;

  private:
    void panToItem();
    void onPress();
    void onRelease();

    bool dragOn_ = false;
    StageRelease stageRelease_;
    runtime::ListenerId addedListener_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
