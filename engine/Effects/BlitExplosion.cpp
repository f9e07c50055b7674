#include "engine/Effects/BlitExplosion.h"

#include <cmath>

#include "runtime/core/Log.h"
#include "runtime/time/Random.h"
#include "runtime/time/Timer.h"

namespace engine {

namespace {

// Below this the opacity counts as zero: ten tenths taken off 1 leave a rounding rest.
constexpr double kZeroAlpha = 1e-9;

}  // namespace

BlitExplosion::BlitExplosion(std::shared_ptr<const runtime::BitmapData> source, unsigned tileSize)
    : source_(std::move(source)),
      tileSize_(tileSize),
      canvas_(std::make_shared<runtime::BitmapData>(kCanvasSize, kCanvasSize, true, 0)) {
    if (!source_) runtime::logError("BlitExplosion", "no picture to burst");
    if (tileSize_ == 0) runtime::logError("BlitExplosion", "tile size 0");
    makeTiles();
    setBitmapData(canvas_);
    stepTimer_ = std::make_shared<runtime::Timer>(kStepMs);
    stepTimer_->addEventListener(runtime::TimerEvent::TIMER, [this](runtime::Event&) { step(); });
    stepTimer_->start();
}

BlitExplosion::~BlitExplosion() = default;

bool BlitExplosion::stepping() const {
    return stepTimer_ && stepTimer_->running();
}

void BlitExplosion::makeTiles() {
    if (!source_ || tileSize_ == 0) return;
    const int w = source_->width();
    gridSize_ = static_cast<unsigned>(w) / tileSize_;
    if (gridSize_ == 0) return;
    const int t = static_cast<int>(tileSize_);  // at most the width
    const int g = static_cast<int>(gridSize_);
    const int h = g / 2;
    tiles_.reserve(static_cast<std::size_t>(g) * static_cast<std::size_t>(g));
    // The source's width serves for both axes: the grid is g by g whatever its height.
    for (int i = 0; i < g; ++i) {
        for (int j = 0; j < g; ++j) {
            Tile tile;
            tile.sourceX = i * t;
            tile.sourceY = j * t;
            tile.x = i * t - w / 2.0;
            tile.y = j * t - w / 2.0;
            const int dx = static_cast<int>(std::trunc(tile.x - h));
            const int dy = static_cast<int>(std::trunc(tile.y - h));
            const int d = static_cast<int>(std::sqrt(double(dx) * dx + double(dy) * dy));
            const double r1 = runtime::random();
            const double r2 = runtime::random();
            // A tile with no direction only falls.
            if (d > 0) {
                tile.speedX = r1 * kSpeedLimit * dx / d;
                tile.speedY = r2 * kSpeedLimit * dy / d;
            }
            tiles_.push_back(tile);
        }
    }
}

void BlitExplosion::step() {
    // A finish listener may drop the last reference to this effect.
    const auto keep = weak_from_this().lock();
    canvas_->fillRect(canvas_->rect(), 0);
    const double t = tileSize_;
    for (Tile& tile : tiles_) {
        tile.x += tile.speedX;
        tile.speedY += kGravity;
        tile.y += tile.speedY;
        canvas_->copyPixels(*source_, {double(tile.sourceX), double(tile.sourceY), t, t},
                            {std::floor(tile.x + kBurstPoint), std::floor(tile.y + kBurstPoint)});
    }
    if (--fadeCounter_ >= 0) return;
    double a = alpha() - 0.1;
    if (a < kZeroAlpha) a = 0;
    setAlpha(a);
    if (a == 0) dispatchEvent(runtime::Event(EXPLOSION_FINISHED));
}

void BlitExplosion::stageChanged() {
    // Off the stage, also when a parent on it is destroyed: no further step.
    if (!stage() && stepTimer_) stepTimer_->stop();
}

}  // namespace engine
