#pragma once
// The torch scenes: the hidden-object level under a dark cover that a mask opens around
// the lens, a torch that the player moves with the pointer. A press far from the lens glides
// it there, a press on it drags it; while zoomed, keeping the pointer near an edge scrolls the
// level. The torch has its own double-tap zoom, and a hint glides the lens onto the item.
//
// Names kept as the game has always had them: _zaslona (the cover), _maska (its mask),
// _luneta (the lens), addSpyGlass, lunetaMouseDown/Move/Up, enterFrame, onDouble, hintUsed.
#include <memory>

#include "engine/level/BaseHO.h"
#include "engine/level/StageRelease.h"

namespace engine {

class SpyGlassHoScenes : public BaseHO {
  public:
    static constexpr double kGlideSeconds = 0.4;
    static constexpr double kEdge = 120;         // pointer band that scrolls the zoomed level
    static constexpr double kStep = 10;          // scroll per frame
    static constexpr double kLensZoomed = 0.75;  // lens and mask scale while zoomed
    static constexpr double kPressTop = 490;     // presses below this in the level drag the lens

    explicit SpyGlassHoScenes(std::shared_ptr<const runtime::SymbolLibrary> library = nullptr);
    ~SpyGlassHoScenes() override;

    void onDouble(runtime::MouseEvent& event) override;
    void hintUsed() override;
    void destroy() override;

    const std::shared_ptr<runtime::DisplayObject>& cover() const { return _zaslona; }
    const std::shared_ptr<runtime::DisplayObject>& mask() const { return _maska; }
    const std::shared_ptr<runtime::DisplayObject>& lens() const { return _luneta; }
    bool tracking() const { return frameListener_ != 0; }

  protected:
    // Creates the three torch graphics from the library and places them (constructor steps 6, 7).
    void makeSpyGlass();
    void addSpyGlass();
    void lunetaMouseMove();
    void lunetaMouseUp();
    void enterFrame();

    std::shared_ptr<runtime::DisplayObject> _zaslona;
    std::shared_ptr<runtime::DisplayObject> _maska;
    std::shared_ptr<runtime::DisplayObject> _luneta;

  private:
    void lunetaMouseDown();
    void glideTo(double x, double y);

    runtime::ListenerId moveListener_ = 0;
    runtime::ListenerId frameListener_ = 0;
    StageRelease lensRelease_;
    bool dragging_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
