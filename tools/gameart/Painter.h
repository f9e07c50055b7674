#pragma once
// Draws the pictures of a hidden-object scene as art-manifest recipes: walls and floors, sky
// and ground, furniture and buildings, light and shade, and the clutter of decoration that
// items hide among. Each game draws in its own style (outlines, light, colours).
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gameart {

using nlohmann::json;

// A small deterministic random source, so the generator writes the same data every run.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    double real(double lo, double hi) { return lo + (hi - lo) * (next() % 1000000) / 1e6; }
    int whole(int lo, int hi) { return lo + static_cast<int>(next() % (hi - lo + 1)); }
    bool chance(double p) { return real(0, 1) < p; }

  private:
    std::uint64_t s_;
};

struct Style {
    std::string outline;  // "" for none
    double outlineWidth = 0;
    std::string light;  // colour of lamp and window glow
    std::string shade;  // colour that the decoration is tinted towards
    std::string vignette;
    double vignetteAlpha = 0;
    bool night = false;
    // How the game draws beyond its colours: Velmora carved wood and gold under warm lamps,
    // Tarrowind nailed planks, rope and brass under the moon, Ossenby flat paint with a shine.
    enum class Look { Carved, Nautical, Comic };
    Look look = Look::Carved;
};

Style styleOf(const std::string& game);

// A flat place in the picture where small things stand (a shelf, a table top, the floor).
struct Ledge {
    double x0, x1, y;
    double depth = 0;  // a floor: things stand anywhere from y to y + depth
    double room = 0;   // clear height above it (a shelf under another); 0: open
};

class Painter {
  public:
    Painter(const Style& style, Rng& rng) : style_(style), rng_(rng) {}

    json& commands() { return draw_; }
    const Style& style() const { return style_; }
    const std::vector<Ledge>& ledges() const { return ledges_; }
    // Glyphs that must not appear as decoration (the scene's own item pictures).
    void forbid(const std::string& glyph) { forbidden_.insert(glyph); }
    bool allowed(const std::string& glyph) const { return !forbidden_.contains(glyph); }

    // Primitives; `outlined` adds the game's outline.
    void rect(double x, double y, double w, double h, const json& fill, bool outlined = true);
    void round(double x, double y, double w, double h, double r, const json& fill,
               bool outlined = true);
    void circle(double x, double y, double r, const json& fill, bool outlined = true);
    void ellipse(double x, double y, double w, double h, const json& fill);
    void poly(const std::vector<double>& pts, const json& fill, bool outlined = true);
    void line(const std::vector<double>& pts, double width, const std::string& colour,
              double alpha = 1);
    void emoji(const std::string& glyph, double x, double y, double size, double rot = 0,
               double tintAmount = 0, double alpha = 1);
    void ledge(double x0, double x1, double y, double depth = 0, double room = 0) {
        ledges_.push_back({x0, x1, y, depth, room});
    }

    // Rooms.
    enum class Wall { Plain, Stripes, Bricks, Planks, Tiles, Stone, Paper };
    enum class Floor { Boards, Tiles, Stone, Carpet, Plain };
    void room(const std::string& top, const std::string& bottom, Wall wall, double floorY,
              const std::string& floorA, const std::string& floorB, Floor floor);
    void window(double x, double y, double w, double h, const std::string& view,
                const std::string& frame);
    void curtains(double x, double y, double w, double h, const std::string& colour);
    void door(double x, double y, double w, double h, const std::string& wood);
    void shelves(double x, double y, double w, int rows, double gap, const std::string& wood);
    void bookcase(double x, double y, double w, double h, const std::string& wood);
    void table(double x, double y, double w, double h, const std::string& wood);
    void counter(double x, double y, double w, double h, const std::string& front,
                 const std::string& top);
    void cabinet(double x, double y, double w, double h, const std::string& wood);
    void fireplace(double x, double y, double w, double h, const std::string& stone);
    void painting(double x, double y, double w, double h, const std::string& frame);
    void wallClock(double x, double y, double r);
    void rug(double x, double y, double w, double h, const std::string& a, const std::string& b);
    void barrel(double x, double y, double w, double h);
    void crate(double x, double y, double w, double h, const std::string& wood);
    void stove(double x, double y, double w, double h);

    // Outdoors.
    void sky(const std::string& top, const std::string& bottom, double horizon);
    void sun(double x, double y, double r);
    void moon(double x, double y, double r);
    void stars(int count, double maxY);
    void clouds(int count, double maxY, const std::string& colour);
    void hills(double y, const std::string& colour, double amp);
    void sea(double y, double bottom, const std::string& top, const std::string& deep);
    void tree(double x, double y, double h, const std::string& leaves);
    void fence(double x0, double x1, double y, double h, const std::string& wood);
    void stall(double x, double y, double w, double h, const std::string& a, const std::string& b);
    void tent(double x, double y, double w, double h, const std::string& a, const std::string& b);
    void boat(double x, double y, double w, const std::string& hull);
    void lighthouse(double x, double y, double h);
    void lampPost(double x, double y, double h);

    // Signature props that name a place at a glance.
    void anvil(double x, double floorY, double w);
    void bellows(double x, double y, double w);
    void dressForm(double x, double floorY, double h, const std::string& cloth);
    void sewingMachine(double x, double y, double w);
    void clothBolts(double x, double y, double w, double h);
    void wineRack(double x, double y, double w, double h, const std::string& wood);
    void rails(double y0, double y1, const std::string& colour);
    void mineCart(double x, double y, double w);
    void pitProps(double spacing, double floorY, const std::string& wood);
    void barn(double x, double y, double w, double h, const std::string& wall);
    void haystack(double x, double y, double w, double h);
    void trough(double x, double y, double w);
    void barometer(double x, double y, double h);
    void windVane(double x, double y, double h);
    void cave(double floorY, const std::string& rock, const std::string& mouthSea);
    void rockShelf(double x, double y, double w, const std::string& rock);
    void fallenLog(double x, double y, double w);
    void shipWheel(double cx, double cy, double r);
    void piano(double x, double floorY, double w);
    void rockingHorse(double x, double floorY, double w);
    void pigeonholes(double x, double y, double w, double h, const std::string& wood);
    void postbox(double x, double floorY, double h);
    void freezerCounter(double x, double floorY, double w);
    void workbench(double x, double floorY, double w, const std::string& wood);
    void stump(double x, double y, double w);
    void flowerBuckets(double x, double y, int count, const std::vector<std::string>& glyphs);
    void woodGrain(double x, double y, double w, double h, const std::string& wood);
    // The game's finish on a wooden board: grain and gold trim, nail heads, or a shine.
    void finish(double x, double y, double w, double h, const std::string& wood);
    // Nothing else stands in front of a prop: splits the surfaces that run through its box.
    void keepClear(double x0, double x1, double y0, double y1);
    // A soft shadow where something stands on a surface.
    void contactShadow(double x, double y, double halfW, double size);

    // Large emoji that say what the place is (a ferris wheel, a tent), tinted to the light.
    void scenery(const std::string& glyph, double x, double y, double size, double tint = 0.15);
    // The game's light and shade over the whole picture.
    void atmosphere(double floorY);

  private:
    json lineOf() const;
    const Style& style_;
    Rng& rng_;
    json draw_ = json::array();
    std::vector<Ledge> ledges_;
    std::set<std::string> forbidden_;
    bool moonShown_ = false;  // one moon to a picture, windows included
};

// Colour helpers: "#rrggbb" mixed towards another colour by t (0 to 1).
std::string mix(const std::string& a, const std::string& b, double t);

}  // namespace gameart
