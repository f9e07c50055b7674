#pragma once
// The base of every item symbol: a click takes the item when its game's take rule allows, the
// taken item flies in two legs into its panel slot, and a hint makes it glow with a sparkle
// ring. The item's picture, an instance of its library symbol, is its first child.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/level/BaseItem.h"
#include "runtime/display/Geometry.h"

namespace engine {

class Ball;
class BlitExplosion;

// A word in lower case (item names are plain ASCII).
std::string lowerCaseWord(std::string_view word);

class HoItem : public BaseItem {
  public:
    static constexpr double kFirstLegSeconds = 0.8;
    static constexpr double kSecondLegDelay = 0.4;
    static constexpr double kSecondLegSeconds = 0.8;
    static constexpr double kTakeScale = 1.2;
    static constexpr double kGlowSeconds = 0.8;
    static constexpr double kHintScale = 1.4;
    static constexpr std::uint32_t kGlowColour = 0xFF9933;

    // symbol: the library symbol the item was made from; picture: its instance (may be null).
    explicit HoItem(std::string symbol = {},
                    std::shared_ptr<runtime::DisplayObject> picture = nullptr);
    ~HoItem() override;

    const std::string& symbolName() const { return symbol_; }

    // Whether a click takes the item now (the game's take rule).
    bool takeAllowed() const;
    void showHint() override;
    void destroy() override;

    // The sparkle ring of the latest hint, or none.
    std::shared_ptr<Ball> ball;

    // Tile explosions of the item. No flow of the games starts one: the list stays empty.
    std::vector<std::shared_ptr<BlitExplosion>> _explosions;
    // A handler for "explosionFinished", which nothing binds: takes the effect off its parent
    // (the item's), drops it from _explosions and raises ITEM_TAKEN for the item.
    void removeExplosion(runtime::Event& event);

    // A point of the game's root in the coordinates of the item's level.
    static runtime::Point rootToLevel(const runtime::DisplayObject& level, runtime::Point p);
    // The take animation's zoom factor k of the running game.
    static double takeFactor();

  protected:
    void onItemClick(runtime::MouseEvent& event) override;

  private:
    void startTake();
    void secondLeg();
    void endTake();
    void glowOut();
    void stopBall();

    std::string symbol_;
};

}  // namespace engine
