/*
 * Makes the in-level art of a game and a test level that shows it. addLevelArt files the recipes
 * of the items, panel, clock and hint button in the symbol table; addTestLevel reads the items'
 * pictures and sizes back from that table, so they must be there first. arrange scatters the items
 * over the surfaces of a hand-laid scene by seeded trial and error, and its one result feeds both
 * the shadows in the backdrop and the level's XML, which keeps them in step. Item lists and scenes
 * are built once and kept; a name other than tarrowind or ossenby gets Velmora's.
 */
#include "gameart/LevelArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "gameart/OssenbyArt.h"
#include "gameart/Painter.h"
#include "gameart/Recipe.h"
#include "gameart/TarrowindArt.h"
#include "runtime/art/EmojiPicture.h"
#include "runtime/display/BitmapData.h"

namespace gameart {

namespace {

constexpr double W = 1024;
constexpr double kPi = 3.14159265358979323846;

// Both pointers refer to string literals, so the lists can be handed out by reference for the life
// of the program.
struct ItemArt {
    const char* word;  // the symbol's word part, words joined by "_"
    const char* emoji;
};

// Items in pool order: IMAGES, SHAPES, WORDS, then the ones listed only in story.
const std::vector<ItemArt>& itemsOf(const std::string& game) {
    // An item's place in the list is part of its symbol name, so inserting or moving one renames
    // others. The 28 items match the counts of velmoraScene's stands: 3 + 4 + 2 + 2 + 2 + 2 + 3 +
    // 10.
    static const std::vector<ItemArt> velmora{
        {"Key", "\U0001F511"},        {"Crown", "\U0001F451"},    {"Candle", "\U0001F56F"},
        {"Hourglass", "\u231B"},      {"Compass", "\U0001F9ED"},  {"Scroll", "\U0001F4DC"},
        {"Lantern", "\U0001F3EE"},    {"Feather", "\U0001FAB6"},  {"Ring", "\U0001F48D"},
        {"Anchor", "\u2693"},         {"Bell", "\U0001F514"},     {"Umbrella", "\u2602"},
        {"Teapot", "\U0001FAD6"},     {"Scissors", "\u2702"},     {"Hammer", "\U0001F528"},
        {"Guitar", "\U0001F3B8"},     {"Owl", "\U0001F989"},      {"Butterfly", "\U0001F98B"},
        {"Apple", "\U0001F34E"},      {"Mushroom", "\U0001F344"}, {"Snail", "\U0001F40C"},
        {"Light_bulb", "\U0001F4A1"}, {"Violin", "\U0001F3BB"},   {"Book", "\U0001F4D5"},
        {"Glasses", "\U0001F453"},    {"Top_hat", "\U0001F3A9"},  {"Magnet", "\U0001F9F2"},
        {"Teddy_bear", "\U0001F9F8"},
    };
    // 37 items, as many as tarrowindScene's stands take: 3 + 3 + 2 + 1 + 1 + 3 + 3 + 3 + 18. An
    // item added here needs a place there too.
    static const std::vector<ItemArt> tarrowind{
        {"Anchor", "\u2693"},
        {"Compass", "\U0001F9ED"},
        {"Shell", "\U0001F41A"},
        {"Fish", "\U0001F41F"},
        {"Crab", "\U0001F980"},
        {"Sailboat", "\u26F5"},
        {"Telescope", "\U0001F52D"},
        {"Bell", "\U0001F514"},
        {"Fleur_de_lis", "\u269C"},
        {"Lantern", "\U0001F3EE"},
        {"Umbrella", "\u2602"},
        {"Key", "\U0001F511"},
        {"Octopus", "\U0001F419"},
        {"Whale", "\U0001F433"},
        {"Star", "\u2B50"},
        {"Hook", "\U0001FA9D"},
        {"Bucket", "\U0001FAA3"},
        {"Kite", "\U0001FA81"},
        {"Seal", "\U0001F9AD"},
        {"Ring_buoy", "\U0001F6DF"},
        {"Trumpet", "\U0001F3BA"},
        {"Drum", "\U0001F941"},
        {"Camera", "\U0001F4F7"},
        {"Dolphin", "\U0001F42C"},
        {"Jack_o_lantern", "\U0001F383"},
        {"Parrot", "\U0001F99C"},
        {"Feather", "\U0001FAB6"},
        {"Candle", "\U0001F56F"},
        {"Hourglass", "\u231B"},
        {"Map", "\U0001F5FA"},
        {"Coin", "\U0001FA99"},
        {"Gem", "\U0001F48E"},
        {"Scroll", "\U0001F4DC"},
        {"Bottle", "\U0001F9F4"},
        {"Knot", "\U0001FAA2"},
        {"Crown", "\U0001F451"},
        {"Oyster", "\U0001F9AA"},
    };
    // 28 items, for the 4 + 4 + 3 + 1 + 2 + 14 of ossenbyScene's stands.
    static const std::vector<ItemArt> ossenby{
        {"Apple", "\U0001F34E"},     {"Carrot", "\U0001F955"},  {"Cheese", "\U0001F9C0"},
        {"Bread", "\U0001F35E"},     {"Cookie", "\U0001F36A"},  {"Cherry", "\U0001F352"},
        {"Lemon", "\U0001F34B"},     {"Pear", "\U0001F350"},    {"Pumpkin", "\U0001F383"},
        {"Cat", "\U0001F408"},       {"Dog", "\U0001F415"},     {"Chicken", "\U0001F414"},
        {"Cow", "\U0001F404"},       {"Pig", "\U0001F416"},     {"Rabbit", "\U0001F407"},
        {"Duck", "\U0001F986"},      {"Snail", "\U0001F40C"},   {"Bee", "\U0001F41D"},
        {"Teapot", "\U0001FAD6"},    {"Bicycle", "\U0001F6B2"}, {"Balloon", "\U0001F388"},
        {"Kite", "\U0001FA81"},      {"Dice", "\U0001F3B2"},    {"Paintbrush", "\U0001F58C"},
        {"Hammer", "\U0001F528"},    {"Scissors", "\u2702"},    {"Potted_plant", "\U0001FAB4"},
        {"Sunflower", "\U0001F33B"},
    };
    if (game == "tarrowind") return tarrowind;
    if (game == "ossenby") return ossenby;
    return velmora;
}

// Counts from one: Light_bulb, at index 21 of Velmora's list, becomes Light_bulb_item_22. The
// definitions, the lookup in arrange and the XML all take the name from here.
std::string symbolOf(const ItemArt& item, std::size_t index) {
    return std::string(item.word) + "_item_" + std::to_string(index + 1);
}

// How large a thing stands beside the others, as a share of the 64-unit picture.
double scaleOf(std::string_view word) {
    // The words must be spelled as in the item lists, underscores included; a word in neither set
    // gets the middle size without notice.
    static const std::set<std::string_view> small{
        "Key",   "Ring",     "Coin",   "Gem",    "Feather", "Light_bulb", "Glasses",
        "Snail", "Bee",      "Cherry", "Dice",   "Shell",   "Hook",       "Knot",
        "Star",  "Scissors", "Lemon",  "Cookie", "Oyster",  "Magnet",     "Candle"};
    static const std::set<std::string_view> big{
        "Guitar",   "Teddy_bear", "Umbrella",       "Lantern", "Teapot",
        "Top_hat",  "Bicycle",    "Pumpkin",        "Cow",     "Pig",
        "Dog",      "Sunflower",  "Potted_plant",   "Whale",   "Drum",
        "Sailboat", "Ring_buoy",  "Kite",           "Parrot",  "Telescope",
        "Octopus",  "Bucket",     "Jack_o_lantern", "Balloon", "Violin",
        "Owl",      "Chicken",    "Bread",          "Seal"};
    if (small.contains(word)) return 0.64;
    if (big.contains(word)) return 0.92;
    return 0.78;
}

// The opaque part of a glyph's picture, as shares of its square from its top left corner.
struct Extent {
    // These defaults, a margin of a tenth on each side, serve when there is nothing to measure.
    double left = 0.1, right = 0.9, top = 0.1, bottom = 0.9;
};

// Draws the glyph n by n and marks the rows and columns that hold a solid pixel. right and bottom
// lie one past the last mark, so right - left is the full width.
Extent opaquePartOf(const std::string& glyph, int n) {
    const auto pic = runtime::drawEmojiPicture(glyph, n);
    if (!pic) return {};
    std::vector<bool> rows(n), cols(n);
    // The top eight bits of a pixel are its alpha; half or more counts as solid, so faint edges do
    // not widen the part.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if ((pic->getPixel32(x, y) >> 24) >= 128) rows[y] = cols[x] = true;
    const auto first = [](const std::vector<bool>& v) {
        return static_cast<double>(std::find(v.begin(), v.end(), true) - v.begin());
    };
    // Searches from the back: with the last mark at index 57 the distance to rend is 58, one past
    // it.
    const auto last = [](const std::vector<bool>& v) {
        return static_cast<double>(v.rend() - std::find(v.rbegin(), v.rend(), true));
    };
    // A solid pixel marks its row and its column together, so one test covers both; first gives n
    // when nothing is marked.
    if (first(rows) >= n) return {};
    return {first(cols) / n, last(cols) / n, first(rows) / n, last(rows) / n};
}

// A surface of a test level: a shelf or top (depth 0) or a floor on which things stand anywhere
// from y to y + depth; `items` stand on it in small groups.
struct Stand {
    // x0 and x1 bound where things stand, y is the shelf's height or the floor's back edge, and
    // depth runs down the screen from there. Any depth above 0 makes arrange treat the surface as
    // a floor, even the 4 of Velmora's table top.
    double x0, x1, y, depth;
    // The counts of a scene must add up to the length of its item list: with fewer, the last of
    // the shuffled items get no place, and with more, a group could reach past the list.
    int items;
};

struct Box {
    double x0, y0, x1, y1;
    // The clamps matter for boxes apart on both axes: {0, 0, 10, 10} and {20, 20, 30, 30} meet in
    // sides of -10 and -10, whose product would count as an overlap of 100.
    double area() const { return std::max(0.0, x1 - x0) * std::max(0.0, y1 - y0); }
    double shared(const Box& o) const {
        return Box{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}
            .area();
    }
};

// What the items of a test level stand among: its surfaces, the pieces of the backdrop that
// stand on the floor (a thing may stand in front of one, never behind it) and the foreground
// pieces drawn over the items.
struct Place {
    std::vector<Stand> stands;
    // Held only against items on surfaces with depth, so a shelf may lie inside such a box, as on
    // Ossenby's carts.
    std::vector<Box> solid;
    std::vector<Box> front;
    // An upper limit and no promise: arrange gives up the wish after 2500 attempts.
    int tucked;  // groups on the floors that stand partly behind the foreground
    // Fixed for each scene, so the layout repeats; one random draw more or less in arrange changes
    // all that follows.
    std::uint64_t seed;
};

struct Placed {
    // Index into the item list, not into the shuffled order.
    std::size_t item;
    double x, y, scale, rot;  // the table's entry
    // footX is the middle of the opaque part, base its lowest line and halfW half its width; size
    // is the side of the whole scaled picture, clear margin included.
    double footX, base, halfW, size;
    // Taken upright: the turn by rot is not counted in it.
    Box box;  // opaque part in the scene
};

constexpr double kPanelTop = 500;
constexpr double kPad = 26;  // centres closer than this on both axes would share a click pad

// Stands the items in small groups of two or three along each surface, the groups at varied
// spacing and, on a floor, at varied depth (smaller further back); no item covers much of
// another nor hides more than a third behind the foreground.
std::vector<Placed> arrange(const std::vector<ItemArt>& items, const Place& place,
                            const json& symbols) {
    Rng rng(place.seed);
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // A Fisher-Yates shuffle: each place from the last down to the second swaps with a random one
    // at or before it. The decrement sits in the condition so that the unsigned index never wraps
    // inside the loop.
    for (std::size_t i = order.size(); i-- > 1;) std::swap(order[i], order[rng.next() % (i + 1)]);
    std::vector<Placed> out;
    std::size_t next = 0;
    int tucked = 0;
    // Judges one candidate against the scene, the groups already placed and its own group. gap is
    // the free room wanted beside other groups; tuck asks that a foreground piece cover part of
    // it.
    const auto fits = [&](const Placed& p, const std::vector<Placed>& group, double gap, bool floor,
                          bool tuck) {
        if (p.box.y1 > kPanelTop - 6 || p.box.y0 < 20 || p.box.x0 < 30 || p.box.x1 > W - 30)
            return false;
        // the whole picture, turned, stays above the panel
        const double turn = std::abs(p.rot) * kPi / 180;
        // A square turned by an angle reaches size / 2 * (cos + sin) from its centre. At 8 degrees
        // and size 60 that is 30 * 1.129 = 33.9, so the centre may lie no lower than about 465.
        if (p.y + p.size / 2 * (std::cos(turn) + std::sin(turn)) > kPanelTop - 1) return false;
        // A floor item that overlaps a standing piece needs its foot at least 2 below the piece's,
        // which puts it in front. Velmora's table legs end at 482, so a base of 484 passes and 470
        // does not.
        for (const Box& b : place.solid)
            if (floor && p.box.shared(b) > 0 && p.base < b.y1 + 2) return false;
        // The limit is 30% of the item's box for each piece on its own. A tucked item also needs
        // 12% under some piece, so it is partly hidden but still easy to see.
        for (const Box& b : place.front)
            if (p.box.shared(b) > 0.3 * p.box.area()) return false;
        if (tuck && std::none_of(place.front.begin(), place.front.end(), [&](const Box& b) {
                return p.box.shared(b) >= 0.12 * p.box.area();
            }))
            return false;
        // room widens the candidate's box to the left and right only. share is the overlap
        // allowed, measured on the smaller of the two boxes: 2% towards other groups, 8% inside
        // the group.
        const auto apart = [&](const Placed& o, double room, double share) {
            // Tested before the depth rule, so things well in front of one another must keep their
            // click pads apart too.
            if (std::abs(o.x - p.x) < kPad && std::abs(o.y - p.y) < kPad) return false;
            // a thing well in front of another may hide the foot of it
            if (std::abs(o.base - p.base) >= 24) room = 0, share = std::max(share, 0.1);
            const Box wide{p.box.x0 - room, p.box.y0, p.box.x1 + room, p.box.y1};
            return wide.shared(o.box) <= share * std::min(p.box.area(), o.box.area());
        };
        // out also holds the groups of earlier surfaces, so a floor item is kept off what stands
        // on a shelf.
        for (const Placed& o : out)
            if (!apart(o, gap, 0.02)) return false;
        for (const Placed& o : group)
            if (!apart(o, 0, 0.08)) return false;
        return true;
    };
    for (const Stand& st : place.stands) {
        // groups of two or three; on a floor each group takes its own band of the depth, the
        // bands in a mixed order, so that the groups stand at the back and at the front
        std::vector<int> groups;
        // Four is cut into two and two, since three would leave a single item; from five up, two
        // or three leaves at least two. Ten may become 3, 3, 2, 2. A lone item comes only from a
        // surface that holds one.
        for (int left = st.items; left > 0;) {
            const int n = left <= 3 ? left : left == 4 ? 2 : 2 + static_cast<int>(rng.next() % 2);
            groups.push_back(n);
            left -= n;
        }
        std::vector<double> bands(groups.size());
        for (std::size_t g = 0; g < bands.size(); ++g) bands[g] = static_cast<double>(g);
        for (std::size_t g = bands.size(); g-- > 1;)
            std::swap(bands[g], bands[rng.next() % (g + 1)]);
        for (std::size_t g = 0; g < groups.size() && next < order.size(); ++g) {
            const int n = groups[g];
            std::vector<Placed> group;
            // the first groups on a floor stand partly behind a piece of the foreground
            const bool tuckFirst = st.depth > 0 && tucked < place.tucked;
            // Each attempt draws new places for the same items, and the first that fits is kept.
            // The demands ease step by step: the gap falls from 18 to 8 at attempt 1500 and to 4
            // at 3000, tucking ends at 2500, and from 3000 on the group may leave its band.
            for (int attempt = 0; attempt < 4000; ++attempt) {
                group.clear();
                const double gap = attempt < 1500 ? 18 : attempt < 3000 ? 8 : 4;
                const bool tuck = tuckFirst && attempt < 2500;
                // A tucked group ignores its band, since only some depths reach behind a
                // foreground piece.
                const double band = attempt < 3000 && !tuck ? bands[g] + rng.real(0.1, 0.9)
                                                            : rng.real(0, 1) * bands.size();
                // With three groups on a floor 46 deep, band 2 plus a random 0.5 gives 46 * 2.5 /
                // 3 = 38.3, near the front.
                const double back = st.depth * band / bands.size();
                // The left edge of the next thing's opaque part; after each item it moves on to
                // that item's right edge.
                double x = rng.real(st.x0, st.x1);
                bool ok = true;
                for (int k = 0; k < n && ok; ++k) {
                    const std::size_t item = order[next + static_cast<std::size_t>(k)];
                    // a scene's item of the same name brings its own picture and size
                    const json& sym = symbols.at(symbolOf(items[item], item));
                    // Items filed by addLevelArt have no width and count as 64 units. The scale
                    // below divides by this, so a picture 128 wide gets half the scale and stands
                    // equally large.
                    const double unit = sym.value("width", 64.0);
                    const Extent e =
                        opaquePartOf(sym.at("emoji").get<std::string>(), sym.value("size", 64));
                    // 0 at a floor's back edge, 1 at its front and on a shelf. It takes up to a
                    // tenth off the size: a 0.78 thing at the back has 0.78 * 0.9 = 0.702 before
                    // the random 5% either way.
                    const double depthShare = st.depth > 0 ? back / st.depth : 1;
                    double s = std::round(scaleOf(items[item].word) * 64 / unit *
                                          (0.9 + 0.1 * depthShare) * rng.real(0.95, 1.05) * 100) /
                               100;
                    // never too small to tap
                    const double side = std::max(e.right - e.left, e.bottom - e.top) * unit;
                    // Rounded up so that the longer side does not land under 36. A part of 51.2
                    // units at scale 0.58 would be 29.7 long; 36 / 51.2 = 0.703 becomes 0.71,
                    // which gives 36.4.
                    if (side * s < 36) s = std::ceil(36 / side * 100) / 100;
                    const double size = unit * s;
                    Placed p;
                    p.item = item;
                    p.scale = s;
                    p.size = size;
                    p.halfW = (e.right - e.left) / 2 * size;
                    // The group shares back, and up to 12 either way sets its members a little
                    // apart; the clamp keeps each foot on the floor.
                    p.base =
                        st.y +
                        (st.depth > 0 ? std::clamp(back + rng.real(-12, 12), 0.0, st.depth) : 0);
                    if (k > 0) x += rng.real(-0.1, 0.3) * p.halfW;  // close beside the last
                    p.footX = x + p.halfW;
                    // Narrow things could otherwise fall within one click pad; the 2 above kPad
                    // leaves room for the rounding of x.
                    if (k > 0) p.footX = std::max(p.footX, group.back().footX + kPad + 2);
                    x = p.footX + p.halfW;
                    // Adding 0.0 turns a rounded -0 into 0, which would otherwise be written as -0
                    // in the XML.
                    p.rot = rng.chance(0.6) ? 0 : std::round(rng.real(-8, 8)) + 0.0;
                    // The table places a picture by its centre, so the opaque part's offset is
                    // taken off: with left 0.2, right 0.9 and size 50 the part sits 0.05 * 50 =
                    // 2.5 right of centre, and x is footX - 2.5, rounded.
                    p.x = std::round(p.footX - ((e.left + e.right) / 2 - 0.5) * size);
                    p.y = std::round(p.base - (e.bottom - 0.5) * size);
                    p.box = {p.footX - p.halfW, p.base - (e.bottom - e.top) * size,
                             p.footX + p.halfW, p.base};
                    // A quarter of a thing's width may hang over either end of the surface. Only
                    // the first of a group has to be tucked.
                    ok = p.footX - p.halfW * 0.5 >= st.x0 && p.footX + p.halfW * 0.5 <= st.x1 &&
                         fits(p, group, gap, st.depth > 0, tuck && k == 0);
                    // Added even when it failed; the loop then ends and the group is cleared
                    // below.
                    group.push_back(p);
                }
                if (ok) {
                    tucked += tuck;
                    break;
                }
                group.clear();
            }
            // n is at least 1, so an empty group means that no attempt fitted. next still moves
            // on, so these items are missing from the level.
            if (group.empty())
                std::fprintf(stderr, "test level: no room for %d items on the surface at %g\n", n,
                             st.y);
            out.insert(out.end(), group.begin(), group.end());
            next += static_cast<std::size_t>(n);
        }
    }
    // Back from shuffled order to list order, which is the order of the items in the XML.
    std::sort(out.begin(), out.end(),
              [](const Placed& a, const Placed& b) { return a.item < b.item; });
    return out;
}

// Positions are whole numbers and scales have two decimals by now, so the stream's default
// precision writes them in full.
void writeItem(std::ostringstream& xml, const std::string& name, const Placed& p) {
    xml << "  <asset type=\"it\" name=\"" << name << "\" active=\"0\" pX=\"" << p.x << "\" pY=\""
        << p.y << "\" sX=\"" << p.scale << "\" sY=\"" << p.scale << "\" alpha=\"1\" rot=\"" << p.rot
        << "\"/>\n";
}

// Points of an arc, clockwise from `from` to `to` degrees (0: straight up).
std::vector<double> arc(double cx, double cy, double r, double from, double to, int steps) {
    // Holds steps + 1 points as x, y pairs, both ends included; steps must not be 0. y grows
    // downwards, so the cosine is taken off: centre (60, 60), radius 52 and -90 degrees give (8,
    // 60). Callers that want one point pass the same angle twice and read the first pair.
    std::vector<double> p;
    for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * kPi / 180;
        p.push_back(cx + r * std::sin(a));
        p.push_back(cy - r * std::cos(a));
    }
    return p;
}

json centred(double w, double h, json draw) {
    return graphic(w, h, std::move(draw), true);
}

json at(double w, double h, double rx, double ry, json draw) {
    // The registration point is chosen by the caller and counted from the drawing's top left
    // corner.
    json g = graphic(w, h, std::move(draw), false);
    g["registration"] = {rx, ry};
    return g;
}

// A round button with a magnifying glass.
json hintButton(double d, const std::vector<std::string>& fill,
                const std::vector<std::string>& over, const std::string& line,
                const std::string& glass) {
    // All three states share this face: over changes the fill, down keeps the normal fill and
    // moves everything 2 lower. Positions are shares of d, but line widths are fixed.
    auto face = [&](const std::vector<std::string>& f, double dy) {
        return json{
            {"draw",
             {circle(d / 2, d / 2 + dy, d / 2 - 2, vertical(f), stroke(3, line)),
              circle(d * 0.44, d * 0.44 + dy, d * 0.2, solid(glass, 0.5), stroke(5, "#ffffff")),
              polyline({d * 0.58, d * 0.58 + dy, d * 0.72, d * 0.72 + dy}, stroke(7, "#ffffff"))}}};
    };
    return {{"kind", "button"},         {"width", d},          {"height", d},
            {"registration", "center"}, {"up", face(fill, 0)}, {"over", face(over, 0)},
            {"down", face(fill, 2)}};
}

// A ring that fills clockwise over frames 1..fill, then `rest` frames full; the last frame
// is marked to stop a clip that plays on.
json rechargeRing(double d, int fill, int rest, const std::string& track, const std::string& ink,
                  double width) {
    json frames = json::array();
    const double c = d / 2;
    // The stroke reaches half its width past r, so this leaves 1 unit at the edge: for d 118 and
    // width 9, r is 53.5 and the ring ends at 58 of 59.
    const double r = d / 2 - width / 2 - 1;
    for (int f = 1; f <= fill + rest; ++f) {
        json draw = json::array({circle(c, c, r, nullptr, stroke(width, track, 0.8))});
        // Frame 1 gives 0 and frame `fill` gives 1, so fill must be at least 2; the frames after
        // it stay at 1.
        const double part = std::min(1.0, (f - 1) / static_cast<double>(fill - 1));
        if (part > 0) {
            const int steps = std::max(2, static_cast<int>(48 * part));
            draw.push_back(polyline(arc(c, c, r, 0, 360 * part, steps), stroke(width, ink)));
        }
        json frame{{"draw", draw}};
        if (f == fill + rest) frame["stop"] = true;
        frames.push_back(frame);
    }
    return {{"kind", "clip"},
            {"width", d},
            {"height", d},
            {"registration", "center"},
            {"frames", frames}};
}

// Game C's cooldown: a dark sector over the button that shrinks to nothing.
json rechargeShade(double d, int frames) {
    json list = json::array();
    const double c = d / 2;
    for (int f = 1; f <= frames; ++f) {
        // Runs from 1 in the first frame to 0 in the last, so frames must be at least 2. With 66
        // frames, frame 2 has 64/65 left and its sector starts at about 5.5 degrees.
        const double left = 1 - (f - 1) / static_cast<double>(frames - 1);
        json draw = json::array();
        if (left > 0.01) {
            // Starting at the centre makes the arc a sector. Its first edge moves clockwise from
            // the top while the other stays at 360 degrees.
            std::vector<double> pts{c, c};
            const auto edge = arc(c, c, c - 2, 360 * (1 - left), 360, 40);
            pts.insert(pts.end(), edge.begin(), edge.end());
            draw.push_back(polygon(pts, solid("#2a1240", 0.6)));
        }
        list.push_back({{"draw", draw}});
    }
    return {{"kind", "clip"},
            {"width", d},
            {"height", d},
            {"registration", "center"},
            {"frames", list}};
}

json sparkle() {
    std::vector<double> star;
    // Eight points 45 degrees apart, 14 and 4 from the centre by turns, make a star with four
    // tips.
    for (int i = 0; i < 8; ++i) {
        const double r = i % 2 == 0 ? 14 : 4;
        const double a = i * kPi / 4;
        star.push_back(14 + r * std::sin(a));
        star.push_back(14 - r * std::cos(a));
    }
    // Drawn without blue: the ring's tint brings red and green up to full and adds a random
    // blue, so each sparkle shows between yellow and white.
    return centred(28, 28,
                   {circle(14, 14, 6, solid("#000000", 0.5)), polygon(star, solid("#000000"))});
}

json velmoraRoom() {
    json d = json::array({rect(0, 0, W, 430, vertical({"#5a1f2e", "#3b1220"}))});
    for (int x = 0; x < 1024; x += 64)
        d.push_back(rect(x + 20, 0, 14, 430, solid("#e8c15a", 0.08)));
    d.push_back(rect(0, 420, W, 180, vertical({"#6b4226", "#3e2514"})));
    // The cast is needed because a braced list of doubles takes no int variable.
    for (int y = 450; y < 600; y += 36)
        d.push_back(polyline({0, double(y), W, double(y)}, stroke(2, "#2a170b", 0.6)));
    // window with the moon
    d.push_back(roundRect(70, 50, 230, 240, 100, solid("#e8c15a"), stroke(4, "#5a3510")));
    d.push_back(roundRect(84, 64, 202, 212, 90, vertical({"#2b1640", "#7a3b5e", "#d9824b"})));
    d.push_back(circle(220, 120, 26, solid("#f6e7b0")));
    d.push_back(rect(182, 64, 8, 212, solid("#e8c15a")));
    d.push_back(rect(84, 170, 202, 8, solid("#e8c15a")));
    d.push_back(rect(60, 288, 250, 12, vertical({"#c9962f", "#5a3510"})));
    // painting
    d.push_back(rect(410, 50, 200, 140, solid("#c9962f"), stroke(4, "#5a3510")));
    d.push_back(rect(424, 64, 172, 112, vertical({"#8fb3c9", "#dce8c9"})));
    d.push_back(
        polygon({424, 176, 480, 110, 530, 150, 570, 100, 596, 130, 596, 176}, solid("#4f7a3a")));
    // fireplace
    d.push_back(rect(380, 250, 270, 180, solid("#8a7868"), stroke(4, "#3e2f24")));
    d.push_back(rect(360, 236, 310, 24, solid("#a8947f"), stroke(3, "#3e2f24")));
    d.push_back(roundRect(430, 300, 170, 130, 60, solid("#1a0d08")));
    d.push_back(
        polygon({460, 430, 490, 360, 515, 400, 540, 340, 565, 400, 580, 430}, solid("#e8782a")));
    d.push_back(polygon({485, 430, 505, 385, 530, 410, 550, 380, 560, 430}, solid("#f6c945")));
    // bookshelf
    d.push_back(rect(720, 60, 250, 360, solid("#4a2a14"), stroke(4, "#2a170b")));
    const char* books[] = {"#8e2a37", "#2f5d50", "#c9962f", "#3b3b6d", "#6d3b5a", "#7a5230"};
    for (int shelf = 0; shelf < 4; ++shelf) {
        // The boards' tops, sy + 62, fall at 142, 227, 312 and 397, the heights of the bookcase
        // stands in velmoraScene; they must move together.
        const double sy = 80 + shelf * 85;
        d.push_back(rect(730, sy + 62, 230, 8, solid("#2a170b")));
        // The varying amount lowers a book's top and shortens it alike, so the books all stand on
        // the board: on shelf 0, book 2 has 14 and runs from sy + 26 to sy + 62.
        for (int b = 0; b < 9; ++b)
            if ((b + shelf) % 4 != 1)
                d.push_back(rect(738 + b * 24, sy + 12 + (b * 7 + shelf * 5) % 16, 20,
                                 50 - (b * 7 + shelf * 5) % 16, solid(books[(b + shelf) % 6])));
    }
    // table and rug
    d.push_back(ellipse(300, 470, 420, 110, solid("#7a1f2e")));
    d.push_back(ellipse(318, 482, 384, 86, nullptr));
    d.push_back(rect(110, 360, 16, 120, solid("#3e2514")));
    d.push_back(rect(300, 360, 16, 120, solid("#3e2514")));
    d.push_back(ellipse(80, 340, 270, 40, solid("#6b4226")));
    return d;
}

// Each test level: its backdrop, its foreground and the place its items stand in.
struct TestScene {
    // place repeats in numbers what back and front draw, so a piece moved in one has to be moved
    // in the other.
    json back, front;
    Place place;
};

TestScene velmoraScene() {
    TestScene t{velmoraRoom(), json::array(), {}};
    // a velvet footstool in front, its tassels gold, and the curtains at the sides
    t.front = {
        polygon({0, 0, 46, 0, 30, 200, 52, 420, 0, 430}, vertical({"#7a1f2e", "#4e0f19"})),
        polygon({1024, 0, 978, 0, 994, 200, 972, 420, 1024, 430}, vertical({"#7a1f2e", "#4e0f19"})),
        rect(0, 0, W, 14, solid("#c9962f")),
        ellipse(826, 488, 176, 24, solid("#1a0d08", 0.45)),
        rect(846, 470, 12, 26, solid("#3e2514")),
        rect(970, 470, 12, 26, solid("#3e2514")),
        roundRect(832, 452, 164, 34, 16, vertical({"#a83a48", "#62151f"}), stroke(3, "#3b0d16")),
        rect(836, 476, 156, 6, solid("#e8c15a")),
    };
    for (int k = 0; k < 6; ++k) t.front.push_back(circle(850 + k * 26, 486, 4, solid("#f7d774")));
    // The heights repeat those drawn in velmoraRoom, such as the window sill at 288 and the mantel
    // at 236. The floor comes last and ends at 444 + 46 = 490, within the 494 that fits allows.
    t.place.stands = {
        {76, 296, 288, 0, 3},  {372, 658, 236, 0, 4}, {742, 950, 142, 0, 2}, {742, 950, 227, 0, 2},
        {742, 950, 312, 0, 2}, {742, 950, 397, 0, 2}, {92, 338, 352, 4, 3},  {40, 990, 444, 46, 10},
    };
    // The two table legs, widened by 6 to each side and 2 downwards.
    t.place.solid = {{104, 360, 132, 482}, {294, 360, 322, 482}};
    t.place.front = {{832, 452, 996, 500}};
    t.place.tucked = 1;
    t.place.seed = 11;
    return t;
}

// A quay at night: a net shed with shelves, crates and a barrel, a sea chest, a fish kiosk, a
// rowing boat on the sea beyond.
TestScene tarrowindScene() {
    const Style style = styleOf("tarrowind");
    Rng rng(23);
    Painter p(style, rng);
    tw::moonSky(p, 860, 80, 34, 300);
    tw::lighthouse(p, 660, 300, 110);
    tw::sea(p, 290, 430, 860);
    tw::boat(p, 470, 330, 170, "#a8321f");
    tw::deck(p, 420, "#7a5236", "#3a2416");
    // the net shed: plank walls under a tarred roof, two shelves in its open front
    tw::boards(p, 30, 160, 220, 260, "#4a3a30", 44, true);
    p.rect(44, 180, 192, 240, solid("#0d0a08", 0.75), false);
    p.poly({16, 166, 140, 100, 264, 166}, vertical({"#2a2a30", "#101014"}));
    tw::net(p, 60, 190, 160, 40);
    tw::shelf(p, 40, 250, 200, 2, 90, "#8a6648");
    tw::crate(p, 280, 330, 120, 90, "#a0713f");
    tw::barrel(p, 420, 320, 80, 100);
    tw::seaChest(p, 560, 380, 150, 44, "#6a4a2e");
    // the fish kiosk
    tw::stall(p, 790, 200, 200, 216, "#1b7a6b");
    tw::shelf(p, 800, 270, 180, 1, 0, "#8a6648");
    tw::ropeCoil(p, 470, 474, 26);
    TestScene t{p.commands(), json::array(), {}};
    // a lobster crate and a bollard at the front of the quay, posts at its corners
    Rng frontRng(29);
    // The foreground has a generator of its own, so pieces added to the backdrop do not change its
    // random draws.
    Painter f(style, frontRng);
    f.rect(0, 470, 26, 130, solid("#3b2418"));
    f.rect(998, 470, 26, 130, solid("#3b2418"));
    tw::crate(f, 700, 462, 118, 60, "#8a5a30");
    tw::bollard(f, 160, 500);
    t.front = f.commands();
    // These follow the pieces drawn above: the shed's shelves start at 250 and lie 90 apart, hence
    // 250 and 340.
    t.place.stands = {
        {48, 232, 250, 0, 3},  {48, 232, 340, 0, 3},  {284, 396, 330, 0, 2},
        {428, 492, 320, 0, 1}, {484, 555, 324, 0, 1}, {560, 710, 368, 0, 3},
        {808, 972, 270, 0, 3}, {788, 992, 362, 0, 3}, {30, 1000, 434, 56, 18},
    };
    // The rope coil. Its box ends at 500, so standing in front would take a base of 502, below the
    // 494 allowed; floor items therefore keep clear of it.
    t.place.solid = {{440, 444, 500, 500}};
    t.place.front = {{702, 454, 816, 500}, {144, 466, 176, 500}};
    t.place.tucked = 2;
    t.place.seed = 23;
    return t;
}

// A small village market, drawn in the game's own style: two carts, a table, a barrel and a
// crate on the square, bushes and a flower pot in front.
TestScene ossenbyScene() {
    const Style style = styleOf("ossenby");
    Rng rng(37);
    Painter p(style, rng);
    oss::sky(p, "#7ec8f0", "#e4f6ff");
    oss::sun(p, 930, 72, 34);
    oss::clouds(p, 3, 70, 21);
    oss::hills(p, 230, "#9ad872", 36, 21);
    oss::cottage(p, 360, 170, 130, 100, "#fff1c8", "#e63946");
    oss::cottage(p, 530, 180, 110, 90, "#ffe0e8", "#3b82c4");
    oss::meadow(p, 300, "#8fd16a", "#5aa83d", 21);
    oss::path(p, 440, 140, 300, 420, "#ecd6a4");
    oss::cart(p, 40, 140, 280, 210, "#e63946", "#ffffff");
    oss::cart(p, 704, 140, 280, 210, "#3b82c4", "#ffffff");
    oss::bunting(p, 0, 1024, 6, 36, {"#e63946", "#ffd23f", "#3b82c4", "#6cc551", "#ff8fa3"});
    oss::table(p, 392, 350, 240, 70, "#ff7f11");
    oss::barrel(p, 300, 380, 70, 80, "#e63946");
    oss::crate(p, 660, 390, 100, 70, "#e0a860");
    oss::basket(p, 150, 420, 100, 36);
    TestScene t{p.commands(), json::array(), {}};
    Rng frontRng(41);
    Painter f(style, frontRng);
    f.ellipse(-60, 440, 160, 110, solid("#3f8f2f"));
    f.ellipse(940, 430, 170, 120, solid("#3f8f2f"));
    oss::plant(f, 560, 506, 70);
    t.front = f.commands();
    t.place.stands = {
        {40, 320, 252, 0, 4},  {704, 984, 252, 0, 4}, {388, 636, 344, 0, 3},
        {310, 360, 380, 0, 1}, {664, 756, 390, 0, 2}, {40, 990, 380, 110, 14},
    };
    // The second y of each box sets how far forward an overlapping item must stand: from 370 for
    // the carts, from 466 for the barrel and the crate.
    t.place.solid = {{36, 130, 324, 368},  {700, 130, 988, 368}, {386, 340, 638, 430},
                     {298, 376, 372, 464}, {656, 386, 764, 464}, {146, 404, 254, 460}};
    t.place.front = {{-60, 440, 100, 550}, {940, 430, 1110, 550}, {520, 440, 600, 510}};
    t.place.tucked = 2;
    t.place.seed = 37;
    return t;
}

const TestScene& sceneOf(const std::string& game) {
    // All three scenes are built at the first call, whichever game asks, and then shared by
    // reference.
    static const TestScene velmora = velmoraScene();
    static const TestScene tarrowind = tarrowindScene();
    static const TestScene ossenby = ossenbyScene();
    if (game == "tarrowind") return tarrowind;
    if (game == "ossenby") return ossenby;
    return velmora;
}

// The backdrop with a soft shadow where each item stands, and the surfaces they stand on.
json backdropOf(const std::string& game, const std::vector<Placed>& items) {
    const TestScene& t = sceneOf(game);
    Rng rng(1);
    Painter p(styleOf(game), rng);
    // The feet come from arrange, so the shadows suit this one layout only.
    for (const Placed& i : items) p.contactShadow(i.footX, i.base, i.halfW, i.size);
    // A copy, since the scene is shared. The shadows go in after the backdrop's shapes and so lie
    // over them, yet under the items, which are assets of their own.
    json draw = t.back;
    for (const json& c : p.commands()) draw.push_back(c);
    json g = graphic(W, 600, draw, false);
    json surfaces = json::array();
    for (const Stand& st : t.place.stands) surfaces.push_back({st.x0, st.x1, st.y, st.depth});
    g["surfaces"] = surfaces;
    return g;
}

// The light that the items take, as in the game's scenes.
std::pair<const char*, double> lightOf(const std::string& game) {
    if (game == "tarrowind") return {"#2c4a80", 0.28};
    if (game == "ossenby") return {"#f08a4b", 0.15};
    return {"#b8702e", 0.24};
}

}  // namespace

std::string addTestLevel(const std::string& game, json& symbols) {
    const auto& items = itemsOf(game);
    const std::vector<Placed> placed = arrange(items, sceneOf(game).place, symbols);
    symbols["deco_test"] = backdropOf(game, placed);
    if (game == "tarrowind")
        symbols["deco_test"]["raster"] = 1.5;  // many soft shapes: drawn once into a picture
    symbols["deco_test_fg"] = graphic(W, 600, sceneOf(game).front, false);
    std::ostringstream xml;
    xml << "<data>\n"
        << "  <asset type=\"g\" name=\"deco_test\" pX=\"0\" pY=\"0\" sX=\"1\" sY=\"1\" alpha=\"1\" "
           "rot=\"0\"/>\n";
    // The assets run from back to front: backdrop, items, foreground. The foreground comes last so
    // that it can hide part of a tucked item.
    for (const Placed& p : placed) writeItem(xml, symbolOf(items[p.item], p.item), p);
    xml << "  <asset type=\"g\" name=\"deco_test_fg\" pX=\"0\" pY=\"0\" sX=\"1\" sY=\"1\" "
           "alpha=\"1\" rot=\"0\"/>\n"
        << "</data>";
    return xml.str();
}

void addLevelArt(const std::string& game, json& s) {
    const auto& items = itemsOf(game);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string name = symbolOf(items[i], i);
        const auto [tint, amount] = lightOf(game);
        // This replaces an entry of the same name, so a scene's own version of an item has to be
        // filed afterwards, before addTestLevel measures it.
        s[name] = {{"kind", "item"}, {"emoji", items[i].emoji},
                   {"size", 64},     {"registration", "center"},
                   {"tint", tint},   {"tintAmount", amount}};
        if (game == "tarrowind")
            s[name + "_hud"] = {{"kind", "item"},
                                {"emoji", items[i].emoji},
                                {"size", 60},
                                {"registration", {50, 30}}};
    }
    s["blik"] = sparkle();
    if (game == "velmora") {
        // Colours and font are those of buttonStyleOf; its 3 and 16 become 2 and 10 here, for
        // buttons only 40 high.
        const ButtonStyle b{{"#8e2a37", "#4e0f19"},
                            {"#a83a48", "#62151f"},
                            "#e8c15a",
                            2,
                            10,
                            "_TraceMe",
                            "#fbe9b7",
                            false,
                            "",
                            ""};
        json deco = json::array({rect(0, 0, W, 100, vertical({"#6a1d2a", "#3b0d16"})),
                                 rect(0, 0, W, 5, vertical({"#f7d774", "#b8862b"}))});
        for (int k = 0; k < 3; ++k)
            deco.push_back(roundRect(226 + 200 * k, 12, 168, 80, 14, solid("#fbefd0", 0.92),
                                     stroke(3, "#e8c15a")));
        s["panel_deco"] = graphic(W, 100, deco, false);
        s["clock_bg"] =
            centred(84, 84,
                    {circle(42, 42, 40, vertical({"#fbefd0", "#e6c88f"}), stroke(4, "#e8c15a")),
                     circle(42, 42, 3, solid("#4a2a0c"))});
        // Equal angles make arc give a single place: t = 3 falls at (75, 42). Each third mark is
        // larger.
        for (int t = 0; t < 12; ++t) {
            const auto p = arc(42, 42, 33, t * 30, t * 30, 1);
            s["clock_bg"]["draw"].push_back(
                circle(p[0], p[1], t % 3 == 0 ? 3 : 1.6, solid("#7a4f1d")));
        }
        s["red_clock"] =
            centred(84, 84, {circle(42, 42, 40, solid("#d62828", 0.55), stroke(4, "#ff6b6b"))});
        // The hand's hub at (6, 40) is also its registration point, so it turns about the hub.
        s["MC_progress_bar"] = at(12, 80, 6, 40,
                                  {polygon({6, 8, 10, 40, 6, 46, 2, 40}, solid("#4a1f0c")),
                                   circle(6, 40, 4, solid("#8e2a37"))});
        s["map_btn"] = button(66, 40, "Map", 18, b);
        s["menu_btn_hud"] = button(66, 40, "Menu", 18, b);
        s["butt_menu_arcade"] = button(66, 40, "Menu", 18, b);
        s["hint_btn"] =
            hintButton(92, {"#f7d774", "#b8862b"}, {"#ffe58f", "#c99a35"}, "#5a3510", "#8fb3c9");
        // The ring's inner edge, 53.5 - 4.5 = 49 from the centre, clears the button's 46.
        s["hint_UNACTIVE_btn"] = rechargeRing(118, 100, 1, "#3b0d16", "#f7d774", 9);
    } else if (game == "tarrowind") {
        const ButtonStyle b{{"#1b998b", "#0f6b61"},
                            {"#2ab7a7", "#148277"},
                            "#e0f2f1",
                            2,
                            8,
                            "_TektonProBoldCond",
                            "#ffffff",
                            true,
                            "",
                            ""};
        json deco = json::array({rect(0, 0, W, 100, vertical({"#13315c", "#0b2545"})),
                                 rect(0, 0, W, 4, solid("#1b998b"))});
        for (int k = 0; k < 3; ++k)
            deco.push_back(roundRect(235 + 196 * k, 12, 188, 80, 8, solid("#eef4ed", 0.92),
                                     stroke(2, "#8da9c4")));
        s["panel_deco"] = graphic(W, 100, deco, false);
        // The groove at x 30 is 170 by 16, like the bar and timeBorder, and its middle lies at the
        // registration height, so the three line up when placed at one y.
        s["clock_bg"] = at(200, 28, 0, 14,
                           {circle(14, 14, 13, solid("#f4f1de"), stroke(2, "#1b998b")),
                            polyline({14, 14, 14, 5}, stroke(2, "#13315c")),
                            polyline({14, 14, 20, 14}, stroke(2, "#13315c")),
                            roundRect(30, 6, 170, 16, 8, solid("#0b2545"))});
        // Registered at its left end, so that stretching it in x moves only the right end.
        s["MC_progress_bar"] =
            at(170, 16, 0, 8, {roundRect(0, 0, 170, 16, 8, vertical({"#f4d35e", "#e0a526"}))});
        s["timeBorder"] =
            at(170, 16, 0, 8, {roundRect(0, 0, 170, 16, 8, nullptr, stroke(2, "#e0f2f1"))});
        s["map_btn"] = button(76, 40, "MAP", 18, b);
        s["menu_btn_hud"] = button(76, 40, "MENU", 18, b);
        s["hint_btn"] =
            hintButton(84, {"#2ab7a7", "#0f6b61"}, {"#3fd0bf", "#148277"}, "#e0f2f1", "#8da9c4");
        s["hint_UNACTIVE_btn"] = rechargeRing(108, 50, 45, "#0b2545", "#f4d35e", 8);
    } else {
        const ButtonStyle b{{"#ffb347", "#f37012"},
                            {"#ffc46b", "#ff8a2a"},
                            "#3b1f5c",
                            3,
                            16,
                            "_Komix",
                            "#ffffff",
                            true,
                            "",
                            ""};
        json deco =
            json::array({roundRect(0, 0, W, 110, 24, solid("#fff6d8"), stroke(5, "#3b1f5c")),
                         rect(0, 0, W, 6, solid("#ff7f11"))});
        s["panel_deco"] = graphic(W, 100, deco, false);
        json dots = json::array();
        // Ten dots, 10 degrees apart, run from straight up round to the left; the two ends are
        // larger and the first three red.
        for (int i = 0; i <= 9; ++i) {
            const auto p = arc(60, 60, 52, -10 * i, -10 * i, 1);
            dots.push_back(circle(p[0], p[1], i == 0 || i == 9 ? 5 : 3.5,
                                  solid(i < 3 ? "#e63946" : "#3b1f5c")));
        }
        dots.push_back(circle(60, 60, 8, solid("#ff7f11"), stroke(3, "#3b1f5c")));
        s["kropki"] = at(64, 64, 60, 60, dots);
        s["MC_progress_bar"] =
            at(12, 60, 6, 54, {polygon({6, 6, 11, 52, 6, 58, 1, 52}, solid("#3b1f5c"))});
        s["map_btn"] = button(90, 60, "MAP", 22, b);
        s["hint_btn"] =
            hintButton(82, {"#ffb347", "#f37012"}, {"#ffc46b", "#ff8a2a"}, "#3b1f5c", "#7ec8f0");
        // The sector's radius, 41 - 2 = 39, equals that of the button's face, so the shade covers
        // it exactly.
        s["hint_UNACTIVE_btn"] = rechargeShade(82, 66);
    }
    // The countdown turns or stretches its hand or bar every second: a picture drawn once
    // costs less to turn or scale than the shapes drawn again.
    s["MC_progress_bar"]["raster"] = 1;
}

}  // namespace gameart
