#pragma once
// A picture burst into square tiles that fly out from its middle, fall and fade: each step
// clears one 500 x 500 canvas and copies every tile's pixels onto it. The tiles are plain
// records, not display objects. The caller places the effect (x and y are the canvas's top
// left corner, the burst point its middle), adds it to a container and removes it on
// "explosionFinished". Leaving the stage ends the steps.
#include <memory>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"

namespace runtime {
class Timer;
}

namespace engine {

class BlitExplosion : public runtime::Bitmap {
  public:
    static constexpr const char* EXPLOSION_FINISHED = "explosionFinished";
    static constexpr int kSpeedLimit = 5;    // factor of a tile's starting speed, px per step
    static constexpr double kGravity = 0.2;  // px per step per step
    static constexpr int kFadeCounter = 50;  // steps at full opacity
    static constexpr int kCanvasSize = 500;
    static constexpr double kBurstPoint = kCanvasSize / 2.0;
    static constexpr double kStepMs = 16;

    struct Tile {
        int sourceX = 0;  // top left corner of its square in the source
        int sourceY = 0;
        double x = 0;  // top left corner of its square from the burst point
        double y = 0;
        double speedX = 0;
        double speedY = 0;
    };

    // Starts stepping at once. A tile size of 0 or no source gives no tiles.
    explicit BlitExplosion(std::shared_ptr<const runtime::BitmapData> source,
                           unsigned tileSize = 10);
    ~BlitExplosion() override;

    unsigned tileSize() const { return tileSize_; }
    unsigned gridSize() const { return gridSize_; }
    const std::vector<Tile>& tiles() const { return tiles_; }
    const std::shared_ptr<runtime::BitmapData>& canvas() const { return canvas_; }
    bool stepping() const;

  protected:
    void stageChanged() override;

  private:
    void makeTiles();
    void step();

    std::shared_ptr<const runtime::BitmapData> source_;
    unsigned tileSize_;
    unsigned gridSize_ = 0;
    int fadeCounter_ = kFadeCounter;
    std::shared_ptr<runtime::BitmapData> canvas_;
    std::vector<Tile> tiles_;
    std::shared_ptr<runtime::Timer> stepTimer_;
};

}  // namespace engine
