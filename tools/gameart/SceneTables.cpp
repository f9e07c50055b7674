#include "gameart/SceneTables.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "engine/core/SceneTable.h"
#include "engine/level/BaseItem.h"
#include "gameart/Painter.h"
#include "gameart/Recipe.h"
#include "gameart/SceneThemes.h"
#include "gameart/SceneWords.h"
#include "runtime/art/EmojiPicture.h"
#include "runtime/art/SymbolLibrary.h"
#include "runtime/display/BitmapData.h"
#include "testing/engine/SceneCoverage.h"

namespace gameart {

namespace {

constexpr double kPanelTop = 500;              // the item panel's strip starts here
constexpr double kBackW = 1056, kBackH = 632;  // a backdrop's picture, a margin all round

// ---- the form of each scene's table

struct Extra {
    std::string name;
    int after;  // follows the after-th item
};

struct SceneForm {
    int art = 0;
    int items = 27;
    int shadows = 0;
    std::vector<int> foreAfter;  // the k-th foreground piece follows this item (1-based)
    std::vector<Extra> others;
    std::string backdrop;  // empty: "deco_<n>_0"
    double backX = 512, backY = 300;
    double x0 = 11, x1 = 997, y0 = 25, y1 = 490;  // where item origins may lie
    std::vector<int> shadowItems;                 // fixed shadow places (0-based), else drawn
};

std::vector<SceneForm> formsOf(const std::string& game) {
    std::vector<SceneForm> f;
    if (game == "velmora") {
        // art, shadows, foreground after
        const struct {
            int art, items, shadows;
            std::vector<int> fore;
        } rows[] = {{1, 27, 0, {24}},      {2, 27, 0, {20, 27}},  {3, 28, 0, {20}},
                    {4, 27, 6, {20, 27}},  {5, 27, 8, {20, 27}},  {6, 27, 7, {27}},
                    {7, 27, 0, {}},        {8, 27, 10, {20, 27}}, {9, 27, 2, {27}},
                    {10, 27, 4, {27}},     {11, 27, 0, {26}},     {12, 27, 4, {20, 27}},
                    {13, 27, 2, {26}},     {14, 27, 0, {}},       {15, 27, 5, {20, 27}},
                    {16, 27, 2, {17, 25}}, {17, 27, 8, {20, 27}}, {18, 27, 4, {20, 27}},
                    {19, 27, 3, {20}}};
        for (const auto& r : rows) {
            SceneForm s;
            s.art = r.art;
            s.items = r.items;
            s.shadows = r.shadows;
            s.foreAfter = r.fore;
            if (r.art == 5) s.others = {{"Klasa40", 22}};
            if (r.art == 19) s.others = {{"Klasa166", 15}};
            if (r.art == 15) s.backY = 297;
            if (r.art == 10) {
                s.x0 = 39, s.x1 = 984, s.y0 = 37, s.y1 = 476;
                s.shadowItems = {0, 7, 11, 18};
            }
            if (r.art == 11) s.x0 = 77, s.x1 = 954, s.y0 = 69, s.y1 = 449;
            f.push_back(s);
        }
    } else if (game == "tarrowind") {
        for (int n = 1; n <= 16; ++n) {
            SceneForm s;
            s.art = n;
            s.items = n == 3 || n == 16 ? 37 : 36;
            if (n != 15) s.foreAfter = {s.items};
            if (n == 2) s.backdrop = "deco_2_0_1";
            if (n == 15) s.backX = 517;
            s.x0 = 31, s.x1 = 997, s.y0 = 25, s.y1 = 482;
            f.push_back(s);
        }
    } else {
        const struct {
            int items, shadows;
            std::vector<int> fore;
        } rows[] = {{27, 17, {}},  {28, 18, {28}}, {27, 5, {1, 27}}, {28, 5, {28}}, {27, 10, {}},
                    {29, 0, {28}}, {28, 1, {23}},  {28, 0, {28}},    {27, 1, {27}}, {27, 4, {27}},
                    {28, 2, {}},   {27, 1, {20}},  {27, 3, {27}},    {27, 0, {20}}};
        for (int n = 1; n <= 14; ++n) {
            const auto& r = rows[n - 1];
            SceneForm s;
            s.art = n;
            s.items = r.items;
            s.shadows = r.shadows;
            s.foreAfter = r.fore;
            if (n == 11) s.others = {{"zakrytka_lupy", 11}};
            if (n == 13) s.backdrop = "dec_13_0";
            if (n == 14) s.backY = 291;
            s.x0 = 27, s.x1 = 996, s.y0 = 13, s.y1 = 494;
            f.push_back(s);
        }
    }
    return f;
}

// ---- entries

struct Entry {
    std::string type, name;
    bool hasActive = false;
    double x = 0, y = 0, scale = 1, alpha = 1, rot = 0;
    int item = -1;       // hidden items: place among the items
    int shadowOf = -1;   // shadows: the item they belong to
    int piece = -1;      // foreground pieces and other graphics: which one
    double size = 0;     // items and shadows: picture size
    double nominal = 0;  // items: picture size of the word's class, before surface and depth
    int ledge = -1;      // items: the surface it stands on
    double base = 0;     // items: where the picture's lowest opaque row stands
};

// The opaque part of a glyph's square picture, as fractions of its side.
struct Extent {
    double left = 0.1, right = 0.9, top = 0.1, bottom = 0.9;
};

Extent extentOf(const std::string& glyph) {
    static std::map<std::string, Extent> cache;
    if (const auto it = cache.find(glyph); it != cache.end()) return it->second;
    constexpr int n = 128;
    Extent e;
    if (const auto pic = runtime::drawEmojiPicture(glyph, n)) {
        int x0 = n, x1 = -1, y0 = n, y1 = -1;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if ((pic->getPixel32(x, y) >> 24) >= 128)
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                    y1 = std::max(y1, y);
        if (x1 >= 0)
            e = {x0 / double(n), (x1 + 1) / double(n), y0 / double(n), (y1 + 1) / double(n)};
    }
    return cache[glyph] = e;
}

// Where a picture of `size` stands: its opaque box around its centre.
struct Footprint {
    double halfW, centre, top, bottom;  // centre: opaque middle's offset from the picture's
};
Footprint footprintOf(const std::string& glyph, double size) {
    const Extent e = extentOf(glyph);
    return {(e.right - e.left) / 2 * size, ((e.left + e.right) / 2 - 0.5) * size,
            (e.top - 0.5) * size, (e.bottom - 0.5) * size};
}

std::string fmt(double v) {
    if (v == std::floor(v)) return std::to_string(static_cast<long long>(v));
    std::ostringstream o;
    o.precision(10);
    o << v;
    return o.str();
}

std::string xmlOf(const std::vector<Entry>& entries) {
    std::string out = "<data>\n";
    for (const Entry& e : entries) {
        out += "  <asset type=\"" + e.type + "\" name=\"" + e.name + "\"";
        if (e.hasActive) out += " active=\"0\"";
        out += " pX=\"" + fmt(std::round(e.x)) + "\" pY=\"" + fmt(std::round(e.y)) + "\" sX=\"" +
               fmt(e.scale) + "\" sY=\"" + fmt(e.scale) + "\" alpha=\"" + fmt(e.alpha) +
               "\" rot=\"" + fmt(e.rot) + "\"/>\n";
    }
    return out + "</data>\n";
}

std::vector<engine::AssetEntry> assetsOf(const std::vector<Entry>& entries) {
    pugi::xml_document doc;
    engine::loadSceneTable(doc, xmlOf(entries));
    std::vector<engine::AssetEntry> out;
    for (const auto& n : engine::assetNodes(doc)) out.push_back(engine::readAssetEntry(n));
    return out;
}

std::uint64_t hashOf(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A word whose every part has a middle of two or more different letters, so a scramble can
// move most of them.
bool scramblesWell(const std::string& word) {
    std::size_t start = 0;
    while (start < word.size()) {
        const std::size_t end = std::min(word.find('_', start), word.size());
        const std::string part = lower(word.substr(start, end - start));
        if (part.size() < 4) return false;
        const std::string middle = part.substr(1, part.size() - 2);
        if (std::count(middle.begin(), middle.end(), middle[0]) == static_cast<long>(middle.size()))
            return false;
        start = end + 1;
    }
    return true;
}

// ---- item sizes and light

// Things a hand closes over.
bool smallThing(const std::string& word) {
    static const std::set<std::string> words = {
        "Key",         "Old_key",      "Ring",           "Coin",         "Needle",
        "Safety_pin",  "Paperclip",    "Pushpin",        "Dice",         "Gem",
        "Beads",       "Lipstick",     "Battery",        "Nut_bolt",     "Round_pin",
        "Egg",         "Chestnut",     "Peanuts",        "Olive",        "Cherries",
        "Strawberry",  "Blueberries",  "Garlic",         "Sweet",        "Lollipop",
        "Cookie",      "Dango",        "Chess_pawn",     "Mahjong_tile", "Crayon",
        "Pen",         "Fountain_pen", "Pencil",         "Ant",          "Bee",
        "Fly",         "Mosquito",     "Ladybird",       "Beetle",       "Cricket",
        "Snail",       "Worm",         "Spider",         "Caterpillar",  "Feather",
        "Shell",       "Tooth",        "Clover",         "Fallen_leaf",  "Maple_leaf",
        "Ice_cube",    "Salt",         "Soap",           "Label",        "Ticket",
        "Memo",        "Note",         "Receipt",        "Stopwatch",    "Wristwatch",
        "Compass",     "Medal",        "Rosette",        "Award_ribbon", "Bookmark",
        "Magnet",      "Plug",         "Thread",         "Knot",         "Yo_yo",
        "Pager",       "Mobile_phone", "Computer_mouse", "Floppy_disk",  "Test_tube",
        "Mouse",       "Hatchling",    "Chick",          "Nazar",        "Hamsa",
        "Banknote",    "ID_card",      "Rice_ball",      "Dumpling",     "Fortune_cookie",
        "Shrimp",      "Fried_prawn",  "Oyster",         "Ping_pong",    "Shuttlecock",
        "Light_bulb",  "Droplet",      "Sparkler",       "Seedling",     "Spoon",
        "Chopsticks",  "Toothbrush",   "Screwdriver",    "Sushi",        "Lemon",
        "Kiwi",        "Tennis_ball",  "Golf_flag",      "Pool_ball",    "Curling_stone",
        "Petri_dish",  "Red_envelope", "Envelope",       "Sponge",       "Plaster",
        "Mouse_trap",  "Cupcake",      "Bagel",          "Custard",      "Moon_cake",
        "Rice_cracker"};
    return words.contains(word);
}

// Things that fill an arm.
bool bigThing(const std::string& word) {
    static const std::set<std::string> words = {
        "Boot",         "Hiking_boot",    "Oil_lamp",      "Lantern",
        "Amphora",      "Guitar",         "Violin",        "Banjo",
        "Accordion",    "Saxophone",      "Drum",          "Long_drum",
        "Teddy_bear",   "Nesting_dolls",  "Globe",         "Television",
        "Desktop",      "Printer",        "Fax_machine",   "Radio",
        "Telephone",    "Suitcase",       "Briefcase",     "Backpack",
        "Basket",       "Bucket",         "Wastebasket",   "Toolbox",
        "Chair",        "Sofa",           "Bathtub",       "Ladder",
        "Potted_plant", "Christmas_tree", "Fir_tree",      "Bicycle",
        "Skis",         "Sled",           "Wheel",         "Anchor",
        "Ring_buoy",    "Helmet",         "Coat",          "Dress",
        "Kimono",       "Sari",           "Lab_coat",      "Jeans",
        "Judo_suit",    "Bouquet",        "Sunflower",     "Jack_o_lantern",
        "Watermelon",   "Pineapple",      "Birthday_cake", "Teapot",
        "Frying_pan",   "Fondue",         "Bread",         "Mantel_clock",
        "Hourglass",    "Telescope",      "Microscope",    "Alembic",
        "Crystal_ball", "Extinguisher",   "Postbox",       "Mailbox",
        "Loudspeaker",  "Scales",         "Saw",           "Axe",
        "Umbrella",     "Rain_umbrella",  "Steam_engine",  "Dolls",
        "Trophy",       "Handbag",        "Top_hat",       "Sun_hat",
        "Bed",          "Honey_pot"};
    return words.contains(word);
}

// Item picture size by word class, the same in every scene of a game: small things 36-42,
// middling ones 46-54, big ones 60-70 (a little less in game B, whose scenes hold more items).
double sizeOf(const std::string& game, const std::string& word) {
    const bool small = smallThing(word), big = bigThing(word);
    const double lo = small ? 36 : big ? 60 : 46, span = small ? 6 : big ? 10 : 8;
    const double k = game == "tarrowind" ? 0.92 : 1;
    return k * (lo + static_cast<double>(hashOf(word) % static_cast<std::uint64_t>(span + 1)));
}

// Smallest opaque side that a finger finds and taps at 1x (30), with a margin for the glyph's
// extent measured at another size than the picture's.
constexpr double kTappable = 32;
// How far behind the top edge of a low piece in front the floor behind it is used.
constexpr double kSink = 40;

// The light that a scene's items take: warm lamplight in game A, moonlight in game B, a
// touch of the flat paint's warmth in game C.
struct Light {
    std::string colour;
    double amount;
};
Light itemLight(const std::string& game) {
    if (game == "tarrowind") return {"#2c4a80", 0.28};
    if (game == "ossenby") return {"#f08a4b", 0.15};
    return {"#b8702e", 0.24};
}

// ---- art symbols

json itemSymbol(const std::string& glyph, double size, const Light& light) {
    return {{"kind", "item"},
            {"emoji", glyph},
            {"width", size},
            {"height", size},
            {"size", std::lround(size * 2)},
            {"registration", "center"},
            {"tint", light.colour},
            {"tintAmount", light.amount}};
}

json shadowSymbol(const Style& st, const std::string& glyph, double size, bool drop) {
    Rng rng(1);
    Painter p(st, rng);
    const double box = std::ceil(size * 1.5);
    const double off = drop ? size * 0.16 : size * 0.08;
    // faint enough that an item under it stays in view; cast on the wall behind, to the side
    // and a little up, so that none of it hangs below the surface the item stands on
    if (drop) p.emoji(glyph, box / 2 + off * 1.4, box / 2 - off * 0.5, size * 1.04, 0, 0, 0.22);
    p.emoji(glyph, box / 2 + off, box / 2 - off * 0.4, size, 0, 0, drop ? 0.22 : 0.38);
    for (json& c : p.commands()) c["tint"] = "#000000", c["tintAmount"] = 1;
    json g = graphic(box, box, p.commands(), true);
    g["raster"] = 2;
    return g;
}

json pictureSymbol(const json& draw, double w, double h, double raster) {
    json g = graphic(w, h, draw, true);
    g["raster"] = raster;
    return g;
}

// Draw commands moved by (dx, dy).
void shift(json& draw, double dx, double dy) {
    for (json& c : draw) {
        if (c.contains("points")) {
            for (std::size_t i = 0; i < c["points"].size(); ++i)
                c["points"][i] = c["points"][i].get<double>() + (i % 2 ? dy : dx);
        } else {
            c["x"] = c["x"].get<double>() + dx;
            c["y"] = c["y"].get<double>() + dy;
        }
    }
}

json torchCover() {
    return pictureSymbol(json::array({rect(0, 0, 1024, 600,
                                           {{"type", "radial"},
                                            {"colors", {"#1a0f08", "#05030a"}},
                                            {"alphas", {0.93, 0.97}},
                                            {"ratios", {0, 255}}})}),
                         1024, 600, 1);
}

// The cover's mask: everything but a round hole in its middle, big enough to cover the scene
// wherever the hole goes.
json torchMask(double radius) {
    const double w = 2200, h = 1400;
    std::vector<double> pts{0, 0, w, 0, w, h, 0, h, 0, 0};
    for (int i = 0; i <= 48; ++i) {
        const double a = i * 2 * 3.14159265358979 / 48;
        pts.push_back(w / 2 + radius * std::cos(a));
        pts.push_back(h / 2 + radius * std::sin(a));
    }
    return graphic(w, h, {polygon(pts, solid("#000000"))}, true);
}

json torchLens(double radius) {
    const double box = radius * 2 + 80;
    const double c = box / 2;
    json draw = json::array();
    for (int i = 0; i < 4; ++i)
        draw.push_back(
            circle(c, c, radius - 4 + i * 3, nullptr, stroke(4, "#ffb347", 0.28 - i * 0.06)));
    // the torch: a wooden handle with its flame at the rim
    draw.push_back(polygon({c + radius * 0.6, c + radius * 0.6, c + radius * 0.75, c + radius * 0.5,
                            c + radius + 30, c + radius + 26, c + radius + 18, c + radius + 36},
                           solid("#6b4226"), stroke(2, "#3a2214")));
    draw.push_back({{"op", "emoji"},
                    {"text", "\U0001F525"},
                    {"x", c + radius * 0.62},
                    {"y", c + radius * 0.5},
                    {"size", 44}});
    json g = graphic(box, box, draw, true);
    g["raster"] = 2;
    return g;
}

// Game A's other picture pieces and game C's magnifier cover.
json otherPiece(const std::string& name, const Style& st, double& w, double& h) {
    Rng rng(hashOf(name));
    Painter p(st, rng);
    if (name == "Klasa40") {  // a cobweb in the cellar's corner
        w = 200, h = 170;
        for (int i = 0; i < 7; ++i) {
            const double a = i * 3.14159 / 12;
            p.line({0, 0, std::cos(a) * 200, std::sin(a) * 170}, 2, "#d8d0c8", 0.8);
        }
        for (double r = 30; r < 200; r += 34) {
            std::vector<double> arc;
            for (int i = 0; i < 7; ++i) {
                const double a = i * 3.14159 / 12;
                arc.push_back(std::cos(a) * r);
                arc.push_back(std::sin(a) * r * 0.85);
            }
            p.line(arc, 1.5, "#d8d0c8", 0.7);
        }
    } else if (name == "Klasa166") {  // a brass telescope on its tripod
        w = 220, h = 300;
        p.line({110, 150, 40, 300}, 8, "#5a3a1a");
        p.line({110, 150, 180, 300}, 8, "#5a3a1a");
        p.line({110, 150, 110, 300}, 8, "#5a3a1a");
        p.poly({20, 120, 200, 40, 210, 66, 30, 146}, vertical({"#f7d774", "#b8862b"}));
        p.circle(205, 52, 16, solid("#3a2a1a"));
    } else {  // zakrytka_lupy: a magnifying glass lying over an item
        w = 130, h = 170;
        p.line({95, 100, 125, 165}, 14, "#6b4226");
        p.circle(60, 60, 52, solid("#bfe3ff", 0.35));
        p.circle(60, 60, 52, nullptr);
        p.commands().back()["line"] = stroke(9, "#3b1f5c");
    }
    return graphic(w, h, p.commands(), false);
}

// ---- the scene

struct Built {
    std::vector<Entry> entries;
    json symbols = json::object();
};

class SceneMaker {
  public:
    SceneMaker(const std::string& game, const SceneForm& form, const Theme& theme)
        : game_(game),
          form_(form),
          theme_(theme),
          style_(styleOf(game)),
          light_(itemLight(game)),
          rng_(hashOf(game) ^ static_cast<std::uint64_t>(form.art * 7919)) {}

    Built make();

  private:
    void chooseWords();
    void buildOrder();
    void paintBackdrop();
    void finishBackdrop();
    void paintPieces();
    void place();
    bool placeOne(Entry& item, int attempt, bool underPiece = false);
    bool mostlyBehindPiece(const Entry& it, const Footprint& f) const;
    double sizeOn(const Entry& item, const Ledge& l, double base) const;
    double deepest(std::size_t ledge, double height, const Entry* item) const;
    int onLedge(int ledge) const;
    std::shared_ptr<runtime::SymbolLibrary> library();
    void placeAnew(Entry& item, int firstAttempt);
    const std::string& glyphOfItem(const Entry& item) const;
    bool twin(const Entry& item) const;  // game C scene 14's item that stands twice
    std::vector<std::string> decoPool() const;
    void frontClutter(Painter& p, const Piece& piece);
    bool crowded(const Entry& item, const Footprint& f) const;
    std::string symbolOf(int item) const;
    // Pixels per unit of the large pictures. Between the unzoomed scene (1) and the zoomed one
    // (A and B 2, C 1.5): sharp enough zoomed, quick to draw once (a scene is built in well
    // under 50 ms) and cheap to resample in every frame.
    double rasterScale() const { return game_ == "ossenby" ? 1 : 1.5; }
    std::string backdropName() const {
        return form_.backdrop.empty() ? "deco_" + std::to_string(form_.art) + "_0" : form_.backdrop;
    }
    std::string pieceName(int k) const {
        if (game_ == "tarrowind" && form_.art == 2) return "deco_2_0";
        return "deco_" + std::to_string(form_.art) + "_" + std::to_string(k + 1);
    }

    std::string game_;
    SceneForm form_;
    const Theme& theme_;
    Style style_;
    Light light_;
    Rng rng_;
    std::vector<ItemWord> words_;
    std::vector<Piece> pieces_;
    Built out_;
    std::vector<Ledge> ledges_;
    std::vector<int> stripOf_;  // per surface: the low piece in front whose edge it runs behind
    std::unique_ptr<Painter> backdrop_;
    std::set<int> placed_;  // items that have a place
    std::set<std::string> decoUsed_;
};

void SceneMaker::chooseWords() {
    std::vector<ItemWord> pool;
    std::set<std::string> seen;
    for (const auto& g : theme_.itemGroups)
        for (const auto& w : wordGroup(g))
            if (std::count(w.word.begin(), w.word.end(), '_') <= 1 && !plainSilhouette(w.word) &&
                seen.insert(lower(w.word)).second)
                pool.push_back(w);
    // Fill from neighbouring groups when a place has fewer words than items.
    for (const std::string g : {"household", "games", "stationery", "garden"})
        for (const auto& w : wordGroup(g))
            if (pool.size() < static_cast<std::size_t>(form_.items) + 12 &&
                std::count(w.word.begin(), w.word.end(), '_') <= 1 && !plainSilhouette(w.word) &&
                seen.insert(lower(w.word)).second)
                pool.push_back(w);
    for (std::size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[rng_.next() % i]);
    // Each slot takes the first word left that fits it: game B's anagram pool (its first
    // twelve items) only words that scramble well and fit an anagram slot.
    words_.clear();
    for (int i = 0; i < form_.items; ++i) {
        const bool anagram = game_ == "tarrowind" && i < 12;
        auto fit = std::find_if(pool.begin(), pool.end(), [&](const ItemWord& w) {
            return w.word.size() <= (anagram ? 10u : 12u) && (!anagram || scramblesWell(w.word));
        });
        if (fit == pool.end()) fit = pool.begin();
        words_.push_back(*fit);
        pool.erase(fit);
    }
    // One word of three groups each in games B and C, where no panel shows it as text.
    if (game_ == "tarrowind" && form_.art == 5)
        words_[14] = {"Jack_o_lantern", glyphOf("Jack_o_lantern")};
    if (game_ == "ossenby" && form_.art == 12)
        words_[4] = {"Jack_o_lantern", glyphOf("Jack_o_lantern")};
}

std::string SceneMaker::symbolOf(int item) const {
    int n = form_.art;
    if (game_ == "ossenby" && form_.art == 11 && item >= 22) n = 10;
    if (game_ == "ossenby" && form_.art == 14 && item == 20) return symbolOf(3);
    return words_[static_cast<std::size_t>(item)].word + "_item_" + std::to_string(n);
}

void SceneMaker::buildOrder() {
    // which items have shadows
    std::set<int> shadowed(form_.shadowItems.begin(), form_.shadowItems.end());
    const bool aDeviation = game_ == "velmora";
    const auto special = [&](int i) {
        return aDeviation && ((form_.art == 6 && i == 12) || (form_.art == 8 && i == 13) ||
                              (form_.art == 16 && (i == 2 || i == 19)) ||
                              (form_.art == 11 && (i == 11 || i == 21)));
    };
    if (game_ == "ossenby" && form_.art == 2) shadowed.insert(27);  // the extra item's shadow
    while (static_cast<int>(shadowed.size()) < form_.shadows) {
        const int i = rng_.whole(0, form_.items - 1);
        if (!special(i) && !(game_ == "ossenby" && form_.art == 14 && (i == 3 || i == 20)))
            shadowed.insert(i);
    }
    const int shadowAfterItem = game_ == "velmora" && form_.art == 17 ? *shadowed.rbegin() : -1;
    int dropShadow = game_ == "velmora" && form_.art == 9 ? *shadowed.begin() : -1;
    // game C: five shadows named "_Shadow", three of scene 5 named with art number 3
    std::set<int> capital, withThree;
    if (game_ == "ossenby") {
        std::vector<int> s(shadowed.begin(), shadowed.end());
        if (form_.art == 1) capital = {s[2], s[9]};
        if (form_.art == 10) capital = {s[0], s[3]};
        if (form_.art == 13) capital = {s[1]};
        if (form_.art == 5) withThree = {s[1], s[4], s[7]};
    }

    Entry back;
    back.type = "g";
    back.name = backdropName();
    back.x = form_.backX, back.y = form_.backY;
    back.hasActive = false;
    out_.entries.push_back(back);
    const bool shadowActive = game_ != "tarrowind";
    for (int i = 0; i < form_.items; ++i) {
        Entry it;
        it.type = "it";
        it.item = i;
        it.name = symbolOf(i);
        it.hasActive =
            !(aDeviation && ((form_.art == 6 && i == 12) || (form_.art == 16 && i == 19)));
        if (aDeviation && form_.art == 8 && i == 13) it.alpha = 0.80078125;
        if (aDeviation && form_.art == 16 && i == 2) it.alpha = 0.80078125;
        if (aDeviation && form_.art == 11 && i == 11) it.scale = 0.727, it.rot = 150.771;
        if (aDeviation && form_.art == 11 && i == 21) it.scale = 0.782;
        it.size =
            sizeOf(game_, words_[static_cast<std::size_t>(std::min(i, form_.items - 1))].word);
        if (game_ == "ossenby" && form_.art == 14 && i == 20)
            it.size = sizeOf(game_, words_[3].word);
        it.nominal = it.size;
        Entry sh;
        if (shadowed.contains(i)) {
            sh.type = "g";
            sh.shadowOf = i;
            sh.hasActive = shadowActive;
            sh.size = it.size;
            std::string base = it.name;
            if (withThree.contains(i)) base = words_[static_cast<std::size_t>(i)].word + "_item_3";
            sh.name = base + (game_ == "ossenby" ? (capital.contains(i) ? "_Shadow" : "_shadow")
                                                 : (i == dropShadow ? "_DropShadow" : "_Shadow"));
            if (i != shadowAfterItem) out_.entries.push_back(sh);
        }
        out_.entries.push_back(it);
        if (shadowed.contains(i) && i == shadowAfterItem) out_.entries.push_back(sh);
        for (std::size_t k = 0; k < form_.foreAfter.size(); ++k)
            if (form_.foreAfter[k] == i + 1) {
                Entry f;
                f.type = "g";
                f.piece = static_cast<int>(k);
                f.name = pieceName(static_cast<int>(k));
                out_.entries.push_back(f);
            }
        for (std::size_t k = 0; k < form_.others.size(); ++k)
            if (form_.others[k].after == i + 1) {
                Entry o;
                o.type = "g";
                o.piece = 100 + static_cast<int>(k);
                o.name = form_.others[k].name;
                out_.entries.push_back(o);
            }
    }
    (void)dropShadow;
}

void SceneMaker::paintBackdrop() {
    backdrop_ = std::make_unique<Painter>(style_, rng_);
    Painter& p = *backdrop_;
    for (const auto& w : words_) p.forbid(w.glyph);
    theme_.paint(p);
    // Surfaces that something can stand on, inside the picture and above the panel.
    for (Ledge l : p.ledges()) {
        l.x0 = std::max(l.x0, 6.0), l.x1 = std::min(l.x1, 1018.0);
        l.depth = std::min(l.depth, std::max(0.0, kPanelTop - 6 - l.y));
        if (l.x1 - l.x0 >= 40 && l.y <= kPanelTop - 6 && l.y >= 40) ledges_.push_back(l);
    }
}

// Decoration between the items, contact shadows under them, then the light.
void SceneMaker::finishBackdrop() {
    Painter& p = *backdrop_;
    std::vector<std::string> deco = decoPool();
    // Decoration that belongs to the place, most of it in small groups beside the items so that
    // they lie among things; tucked a little behind an item at most, clear of the other
    // decoration, darker with the scene's shade than the items.
    struct Box {
        double x0, x1, y0, y1;
    };
    std::vector<Box> items, taken;
    std::vector<const Entry*> placed;
    // A shelf may stand full, a floor no fuller than about half its length (its depth counts
    // as more length), the floor behind a low piece a quarter: things among things, never a
    // carpet of them nor a row along the piece's edge.
    std::vector<double> room(ledges_.size());
    for (std::size_t i = 0; i < ledges_.size(); ++i) {
        const Ledge& l = ledges_[i];
        room[i] = stripOf_[i] >= 0 ? 0.25 * (l.x1 - l.x0)
                  : l.depth >= 60  ? 0.55 * (l.x1 - l.x0) * (1 + l.depth / 60)
                  : l.depth > 0    ? 0.35 * (l.x1 - l.x0)
                                   : 0.85 * (l.x1 - l.x0);
    }
    for (const Entry& e : out_.entries)
        if (e.type == "it" && placed_.contains(e.item) && e.ledge >= 0) {
            const Footprint f = footprintOf(glyphOfItem(e), e.size * e.scale);
            room[static_cast<std::size_t>(e.ledge)] -= 2 * f.halfW;
            const double cx = e.x + f.centre, h = f.bottom - f.top;
            items.push_back(
                {cx - f.halfW * 0.7, cx + f.halfW * 0.7, e.y + f.top + h * 0.3, e.base});
            placed.push_back(&e);
        }
    const auto clash = [](const Box& b, const std::vector<Box>& boxes) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const Box& o) {
            return b.x0 < o.x1 && o.x0 < b.x1 && b.y0 < o.y1 && o.y0 < b.y1;
        });
    };
    const int wanted = game_ == "tarrowind" ? 46 : 40;
    int made = 0;
    for (int attempt = 0; attempt < 1500 && made < wanted && !deco.empty() && !ledges_.empty();
         ++attempt) {
        const std::size_t at = rng_.next() % deco.size();
        const std::string g = deco[at];
        const Entry* near =
            !placed.empty() && rng_.chance(0.65) ? placed[rng_.next() % placed.size()] : nullptr;
        const std::size_t li =
            near ? static_cast<std::size_t>(near->ledge) : rng_.next() % ledges_.size();
        const Ledge& l = ledges_[li];
        double base = l.y + rng_.real(0, l.depth) + 2;
        if (near && l.depth > 0)
            base = std::clamp(near->base + rng_.real(-30, 30), l.y + 2, l.y + l.depth + 2);
        double size = rng_.real(26, 44);
        if (l.depth > 0) size *= 0.84 + 0.22 * std::clamp((base - l.y) / l.depth, 0.0, 1.0);
        const Footprint f = footprintOf(g, size);
        if (l.x1 - l.x0 < 2 * f.halfW + 8 || room[li] < 2 * f.halfW) continue;
        if (base > deepest(li, f.bottom - f.top, nullptr)) continue;
        if (l.room > 0 && f.bottom - f.top > l.room - 2) continue;
        double cx = rng_.real(l.x0 + f.halfW, l.x1 - f.halfW);
        if (near) {
            const Footprint n = footprintOf(glyphOfItem(*near), near->size * near->scale);
            cx = near->x + n.centre +
                 (rng_.chance(0.5) ? -1 : 1) * (n.halfW + f.halfW + rng_.real(-0.3, 0.6) * f.halfW);
            if (cx < l.x0 + f.halfW || cx > l.x1 - f.halfW) continue;
        }
        const double x = cx - f.centre, y = base - f.bottom;
        if (y + f.top < 4 || base > kPanelTop - 2) continue;
        const Box b{cx - f.halfW, cx + f.halfW, y + f.top, base};
        const Box core{cx - f.halfW * 0.8, cx + f.halfW * 0.8, y + f.top + 4, base};
        if (clash(b, items) || clash(core, taken)) continue;
        taken.push_back(b);
        room[li] -= 2 * f.halfW;
        deco.erase(deco.begin() + static_cast<long>(at));  // each piece of decoration once
        p.contactShadow(cx, base, f.halfW, size);
        p.emoji(g, x, y, size, rng_.real(-14, 14), rng_.real(0.22, 0.34), 1);
        ++made;
    }
    for (const Entry& e : out_.entries) {
        if (e.type != "it" || !placed_.contains(e.item)) continue;
        const Footprint f = footprintOf(glyphOfItem(e), e.size * e.scale);
        p.contactShadow(e.x + f.centre, e.base, f.halfW, e.size * e.scale);
    }
    p.atmosphere(theme_.floorY);
    json draw = p.commands();
    // A margin, so the backdrop fills the scene wherever its table sets it.
    shift(draw, kBackW / 2 - form_.backX, kBackH / 2 - form_.backY);
    out_.symbols[backdropName()] = pictureSymbol(draw, kBackW, kBackH, rasterScale());
    // the surfaces that items stand on, in scene coordinates, for the placement checks:
    // [x0, x1, y, depth, clear height above (0: open)]
    json surfaces = json::array();
    for (const Ledge& l : ledges_)
        surfaces.push_back({std::round(l.x0), std::round(l.x1), std::round(l.y),
                            std::round(l.depth), std::floor(l.room)});
    out_.symbols[backdropName()]["surfaces"] = surfaces;
}

void SceneMaker::paintPieces() {
    for (std::size_t k = 0; k < form_.foreAfter.size(); ++k) {
        if (k >= theme_.pieces.size()) {
            std::fprintf(stderr, "%s scene %d: the place has too few foreground pieces\n",
                         game_.c_str(), form_.art);
            continue;
        }
        const Piece& piece = theme_.pieces[k];
        pieces_.push_back(piece);
        Rng rng(hashOf(piece.kind) + k);
        Painter p(style_, rng);
        drawPiece(p, piece);
        // A long table or counter in front carries a few things of the place on its top,
        // standing before what lies behind it: the picture reaches above the piece's box (and
        // as far below, so that its middle stays the box's).
        const bool carries = piece.w >= 600 && (piece.kind == "table" || piece.kind == "counter");
        const double lift = carries ? 50 : 0;
        if (carries) frontClutter(p, piece);
        json draw = p.commands();
        shift(draw, 0, lift);
        out_.symbols[pieceName(static_cast<int>(k))] =
            pictureSymbol(draw, piece.w, piece.h + 2 * lift, rasterScale());
    }
    // A low strip in front (a table, a railing, rocks) hides the floor behind it: nothing
    // stands deeper than a little way behind its top edge, where the edge hides part of it.
    static const std::set<std::string> strips = {"table", "counter", "railing", "rocks", "fence"};
    // Beside the strip a floor keeps its whole depth.
    for (const Piece& pc : pieces_) {
        if (pc.w < 600 || pc.y < 250 || !strips.contains(pc.kind)) continue;
        std::vector<Ledge> sides;
        for (const Ledge& l : ledges_) {
            if (l.depth <= 0 || l.x1 < pc.x || l.x0 > pc.x + pc.w) continue;
            if (pc.x - l.x0 >= 60) sides.push_back({l.x0, pc.x, l.y, l.depth, l.room});
            if (l.x1 - (pc.x + pc.w) >= 60)
                sides.push_back({pc.x + pc.w, l.x1, l.y, l.depth, l.room});
        }
        std::erase_if(ledges_, [&](Ledge& l) {
            if (l.x1 < pc.x || l.x0 > pc.x + pc.w) return false;
            if (l.depth > 0) l.x0 = std::max(l.x0, pc.x), l.x1 = std::min(l.x1, pc.x + pc.w);
            if (l.depth > 0 && l.y > pc.y + 16) l.y = std::max(pc.y, l.y - 16);  // the floor's back
            if (l.y > pc.y + 16) return true;
            l.depth = std::min(l.depth, pc.y + kSink - l.y);
            return l.x1 - l.x0 < 40;
        });
        ledges_.insert(ledges_.end(), sides.begin(), sides.end());
    }
    stripOf_.assign(ledges_.size(), -1);
    for (std::size_t i = 0; i < ledges_.size(); ++i)
        for (std::size_t k = 0; k < pieces_.size(); ++k) {
            const Piece& pc = pieces_[k];
            const Ledge& l = ledges_[i];
            if (pc.w >= 600 && pc.y >= 250 && strips.contains(pc.kind) && l.depth > 0 &&
                l.x0 >= pc.x - 1 && l.x1 <= pc.x + pc.w + 1 && l.y + l.depth > pc.y + 16)
                stripOf_[i] = static_cast<int>(k);
        }
    for (Entry& e : out_.entries) {
        if (e.piece >= 0 && e.piece < 100 && e.piece < static_cast<int>(pieces_.size())) {
            const Piece& piece = pieces_[static_cast<std::size_t>(e.piece)];
            e.x = piece.x + piece.w / 2;
            e.y = piece.y + piece.h / 2;
        }
    }
}

// The place's decoration, then what its items' groups hold beyond the scene's items; each
// glyph once in a scene.
std::vector<std::string> SceneMaker::decoPool() const {
    std::vector<std::string> deco;
    std::set<std::string> seen = decoUsed_;
    for (const auto* groups : {&theme_.decoGroups, &theme_.itemGroups})
        for (const auto& g : *groups)
            for (const auto& w : wordGroup(g))
                if (backdrop_->allowed(w.glyph) && seen.insert(w.glyph).second)
                    deco.push_back(w.glyph);
    return deco;
}

// Two small groups of things on the top of a table or counter in front, in its own box, in two
// of its thirds.
void SceneMaker::frontClutter(Painter& p, const Piece& piece) {
    std::vector<std::string> pool = decoPool();
    if (pool.empty()) return;
    const int bare = rng_.whole(0, 2);
    for (int group = 0; group < 3; ++group) {
        if (group == bare) continue;
        double x = rng_.real(30, piece.w * 0.2) + group * piece.w / 3;
        for (int k = rng_.whole(2, 3); k > 0 && !pool.empty(); --k) {
            const std::size_t at = rng_.next() % pool.size();
            const std::string g = pool[at];
            pool.erase(pool.begin() + static_cast<long>(at));
            decoUsed_.insert(g);
            const double size = rng_.real(30, 42);
            const Footprint f = footprintOf(g, size);
            const double base = rng_.real(9, 14);
            p.contactShadow(x + f.halfW, base, f.halfW, size);
            p.emoji(g, x + f.halfW - f.centre, base - f.bottom, size, rng_.real(-10, 10),
                    rng_.real(0.26, 0.38), 1);
            x += 2 * f.halfW + rng_.real(-4, 8);
        }
    }
}

const std::string& SceneMaker::glyphOfItem(const Entry& e) const {
    const bool twin = game_ == "ossenby" && form_.art == 14 && e.item == 20;
    return words_[static_cast<std::size_t>(twin ? 3 : e.item)].glyph;
}

// Either item's middle lies under the other's click pad: a tap there might find the other.
bool padOver(const Entry& a, const Entry& b) {
    constexpr double half = engine::BaseItem::kClickPad / 2;
    return std::abs(a.x - b.x) < half + 1 && std::abs(a.y - b.y) < half + 1;
}

// Too close to an item already placed: the pictures would lie in a heap, or a tap on one
// would find the other.
bool SceneMaker::crowded(const Entry& it, const Footprint& f) const {
    for (const Entry& o : out_.entries) {
        if (o.type != "it" || &o == &it || !placed_.contains(o.item)) continue;
        const Footprint g = footprintOf(glyphOfItem(o), o.size * o.scale);
        const double dx = std::abs((o.x + g.centre) - (it.x + f.centre));
        const double dy =
            std::abs((o.y + (g.top + g.bottom) / 2) - (it.y + (f.top + f.bottom) / 2));
        if (padOver(o, it) || (dx < 0.9 * (f.halfW + g.halfW) &&
                               dy < 0.9 * ((f.bottom - f.top) + (g.bottom - g.top)) / 2))
            return true;
    }
    return false;
}

// The item's picture size standing at `base` on a surface: its class's size, smaller further
// back on a floor, no wider than the surface nor taller than the room above it, never too small
// to tap. 0 where it does not fit.
double SceneMaker::sizeOn(const Entry& it, const Ledge& l, double base) const {
    const Extent e = extentOf(glyphOfItem(it));
    const double w = e.right - e.left, h = e.bottom - e.top;
    double size = it.nominal;
    if (l.depth > 0) size *= 0.84 + 0.22 * std::clamp((base - l.y) / l.depth, 0.0, 1.0);
    const double widest = (l.x1 - l.x0 - 4) / (w * it.scale);
    const double tallest = l.room > 0 ? (l.room - 2) / (h * it.scale) : 1e9;
    size = std::max(std::min({size, widest, tallest}), kTappable / (std::max(w, h) * it.scale));
    return size <= widest && size <= tallest ? size : 0;
}

// How often items stand on a surface: by its length, less on a thin strip of floor, least on
// the one seen behind a low piece, where they would stand in a row.
double weightOf(const Ledge& l, bool behindStrip) {
    return (l.x1 - l.x0) * (behindStrip ? 0.15 : l.depth <= 0 ? 1 : l.depth < 45 ? 0.3 : 0.9);
}

// The lowest base for a thing `height` tall on a surface: behind a low piece in front at most
// a little over a third of it hidden by the piece's edge, or, drawn over the piece, on its top.
// Below 0 where the thing cannot stand there at all (drawn over a railing or rocks).
double SceneMaker::deepest(std::size_t ledge, double height, const Entry* item) const {
    const Ledge& l = ledges_[ledge];
    const int k = stripOf_.empty() ? -1 : stripOf_[ledge];
    if (k < 0) return l.y + l.depth + 2;
    const Piece& pc = pieces_[static_cast<std::size_t>(k)];
    bool over = false;
    if (item)
        for (const Entry& e : out_.entries)
            if (e.piece == k) over = &e < item;
    if (!over) return std::min(l.y + l.depth + 2, pc.y + 6 + 0.38 * height);
    if (pc.kind != "table" && pc.kind != "counter") return -1;
    return std::min(l.y + l.depth + 2, pc.y + 14);
}

// How many items stand on a surface.
int SceneMaker::onLedge(int ledge) const {
    int n = 0;
    for (const Entry& o : out_.entries)
        n += o.type == "it" && o.ledge == ledge && placed_.contains(o.item);
    return n;
}

// Stands the item on one of the surfaces that the backdrop drew: a shelf, a table, a sill,
// the floor; often beside an item already placed, so that items lie in small groups. Now and
// then on one that runs behind the next foreground piece.
bool SceneMaker::placeOne(Entry& it, int attempt, bool underPiece) {
    const std::string& glyph = glyphOfItem(it);
    int next = -1;
    for (const Entry& e : out_.entries)
        if (e.piece >= 0 && e.piece < 100 && &e > &it) {
            next = e.piece;
            break;
        }
    const double roll = rng_.real(0, 1);
    const bool relaxed = attempt >= 300;  // late tries may stand closer to the others
    // a few on the floor behind a low piece or on a thin floor, in groups, not a row along it
    const auto full = [&](int li) {
        const Ledge& c = ledges_[static_cast<std::size_t>(li)];
        const bool strip = stripOf_[static_cast<std::size_t>(li)] >= 0;
        if (attempt >= 150 || (!strip && (c.depth <= 0 || c.depth >= 60))) return false;
        return onLedge(li) >= std::max(3.0, (c.x1 - c.x0) / (strip ? 130 : 90));
    };
    const bool behind = next >= 0 && next < static_cast<int>(pieces_.size()) &&
                        (underPiece || (roll < 0.3 && attempt < 4));
    const Entry* near = nullptr;
    if (!behind && !relaxed && rng_.chance(0.55)) {
        std::vector<const Entry*> placed;
        for (const Entry& o : out_.entries)
            if (o.type == "it" && &o != &it && o.ledge >= 0 && placed_.contains(o.item))
                placed.push_back(&o);
        if (!placed.empty()) near = placed[rng_.next() % placed.size()];
        if (near && full(near->ledge)) near = nullptr;
    }
    const Ledge* l = nullptr;
    if (near) {
        l = &ledges_[static_cast<std::size_t>(near->ledge)];
    } else {
        std::vector<const Ledge*> choice;
        double total = 0;
        for (int pass = 0; pass < 2 && choice.empty(); ++pass)
            for (const Ledge& c : ledges_) {
                if (sizeOn(it, c, c.y + c.depth) <= 0 ||
                    full(static_cast<int>(&c - ledges_.data())))
                    continue;
                if (behind && pass == 0) {
                    const Piece& pc = pieces_[static_cast<std::size_t>(next)];
                    const Extent e = extentOf(glyph);
                    const double height = (e.bottom - e.top) * it.nominal * it.scale;
                    if (c.x1 < pc.x + 10 || c.x0 > pc.x + pc.w - 10 ||
                        c.y + c.depth < pc.y + height * 0.2 || c.y - height * 0.8 > pc.y + pc.h)
                        continue;
                }
                choice.push_back(&c);
                total += weightOf(c, stripOf_[static_cast<std::size_t>(&c - ledges_.data())] >= 0);
            }
        if (choice.empty()) return false;
        double pick = rng_.real(0, total);
        l = choice.back();
        for (const Ledge* c : choice) {
            pick -= weightOf(*c, stripOf_[static_cast<std::size_t>(c - ledges_.data())] >= 0);
            if (pick <= 0) {
                l = c;
                break;
            }
        }
    }
    // The depth it stands at (a floor's whole depth; a little play on a shelf), then its size.
    double base = l->depth > 0 ? l->y + rng_.real(0, l->depth) + 2 : l->y + rng_.real(0.5, 4);
    if (near && l->depth > 0)
        base = std::clamp(near->base + rng_.real(-26, 26), l->y + 2, l->y + l->depth + 2);
    double size = sizeOn(it, *l, base);
    if (size <= 0) return false;
    const std::size_t li = static_cast<std::size_t>(l - ledges_.data());
    if (stripOf_[li] >= 0) {  // behind the edge of a low piece: partly hidden, or on its top
        const Extent e = extentOf(glyph);
        const double lowest = deepest(li, (e.bottom - e.top) * size * it.scale, &it);
        if (lowest < l->y) return false;
        if (base > lowest) base = lowest - rng_.real(0, std::max(0.0, lowest - l->y - 2));
        size = sizeOn(it, *l, base);
        if (size <= 0) return false;
    }
    const Footprint f = footprintOf(glyph, size * it.scale);
    double x0 = l->x0 + f.halfW, x1 = l->x1 - f.halfW;
    if (behind) {  // across an edge of the piece, so part of the item stays in view
        const Piece& pc = pieces_[static_cast<std::size_t>(next)];
        const bool leftEdge = rng_.chance(0.5) && pc.x > 20;
        const double edge = leftEdge || pc.x + pc.w > 1004 ? pc.x : pc.x + pc.w;
        if (pc.w < 600 && rng_.chance(0.5))
            x0 = std::max(x0, edge - 2 * f.halfW), x1 = std::min(x1, edge + 2 * f.halfW);
        else if (pc.w < 600)
            x0 = std::max(x0, pc.x - f.halfW), x1 = std::min(x1, pc.x + pc.w + f.halfW);
        if (x1 < x0) return false;
    }
    double cx = rng_.real(x0, x1);
    if (near) {  // beside it, a small gap between
        const Footprint g = footprintOf(glyphOfItem(*near), near->size * near->scale);
        const double side = rng_.chance(0.5) ? -1 : 1;
        cx = near->x + g.centre + side * (g.halfW + f.halfW + rng_.real(3, 30));
        if (cx < x0 || cx > x1) return false;
    }
    it.size = size;
    it.ledge = static_cast<int>(l - ledges_.data());
    it.x = std::round(cx - f.centre);
    it.y = std::round(base - f.bottom);
    it.base = it.y + f.bottom;
    if (it.x < form_.x0 || it.x > form_.x1 || it.y < form_.y0 || it.y > form_.y1) return false;
    if (it.y + f.top < 2 || it.base > kPanelTop - 3) return false;
    if (it.y + size * it.scale / 2 > kPanelTop) return false;  // the picture, clear of the panel
    if (it.y - size * it.scale / 2 < 0) return false;          // and of the top edge
    if (it.x + f.centre - f.halfW < 2 || it.x + f.centre + f.halfW > 1022) return false;
    // A new place for an item that broke a rule: not mostly inside the box of a piece in front.
    if (!behind && attempt >= 4 && mostlyBehindPiece(it, f)) return false;
    return relaxed || !crowded(it, f);
}

bool SceneMaker::mostlyBehindPiece(const Entry& it, const Footprint& f) const {
    const double l = it.x + f.centre - f.halfW, r = it.x + f.centre + f.halfW;
    const double t = it.y + f.top, b = it.y + f.bottom;
    const double area = std::max(1.0, (r - l) * (b - t));
    for (const Entry& e : out_.entries) {
        if (&e <= &it || e.piece < 0 || e.piece >= static_cast<int>(pieces_.size())) continue;
        const Piece& pc = pieces_[static_cast<std::size_t>(e.piece)];
        const double w = std::min(r, pc.x + pc.w) - std::max(l, pc.x);
        const double h = std::min(b, pc.y + pc.h) - std::max(t, pc.y);
        if (w > 0 && h > 0 && w * h > 0.55 * area) return true;
    }
    return false;
}

// A new place for an item; where none is found it keeps the one it had.
void SceneMaker::placeAnew(Entry& it, int firstAttempt) {
    const Entry was = it;
    for (int attempt = firstAttempt; attempt < 400; ++attempt)
        if (placeOne(it, attempt)) return;
    if (placed_.contains(it.item)) it = was;
}

bool SceneMaker::twin(const Entry& e) const {
    return game_ == "ossenby" && form_.art == 14 && e.item == 20;
}

// The scene's symbols with the items at their present sizes.
std::shared_ptr<runtime::SymbolLibrary> SceneMaker::library() {
    for (const Entry& e : out_.entries)
        if (e.type == "it" && !twin(e))
            out_.symbols[e.name] = itemSymbol(glyphOfItem(e), e.size, light_);
    return runtime::SymbolLibrary::fromJson(json{{"symbols", out_.symbols}}.dump(), ".");
}

void SceneMaker::place() {
    // First one item partly behind the last foreground piece that follows items, while the
    // surfaces are still free: measured with the pieces alone.
    int lastPiece = -1;
    for (const Entry& e : out_.entries)
        if (e.piece >= 0 && e.piece < 100) lastPiece = static_cast<int>(&e - out_.entries.data());
    std::vector<Entry*> before;
    for (Entry& e : out_.entries)
        if (e.type == "it" && static_cast<int>(&e - out_.entries.data()) < lastPiece &&
            !(game_ == "ossenby" && form_.art == 14 && (e.item == 3 || e.item == 20)))
            before.push_back(&e);
    // A few, so that many items hide partly behind something.
    const std::size_t anchors = std::min<std::size_t>(4, before.size());
    std::size_t anchored = 0;
    for (int tries = 0; tries < 120 && anchored < anchors; ++tries) {
        Entry& anchor = *before[rng_.next() % before.size()];
        if (placed_.contains(anchor.item) || !placeOne(anchor, 0, true)) continue;
        std::vector<Entry> alone;
        for (const Entry& e : out_.entries)
            if ((e.type == "it" && (&e == &anchor || placed_.contains(e.item))) ||
                (e.type != "it" && e.shadowOf < 0))
                alone.push_back(e);
        const auto cover = engine::testing::measureCoverage(*library(), assetsOf(alone));
        const auto c = std::find_if(cover.begin(), cover.end(),
                                    [&](const auto& m) { return m.name == anchor.name; });
        if (c != cover.end() && c->underForeground && c->visible >= 0.55 &&
            c->worstOverlap <= 0.1) {
            placed_.insert(anchor.item);
            ++anchored;
        }
    }
    for (Entry& e : out_.entries) {
        if (e.type != "it" || placed_.contains(e.item)) continue;
        if (game_ == "ossenby" && form_.art == 14 && e.item == 20) continue;
        placeAnew(e, 0);
        placed_.insert(e.item);
    }
    const auto follow = [&] {
        std::map<int, const Entry*> byItem;
        for (const Entry& e : out_.entries)
            if (e.type == "it") byItem[e.item] = &e;
        if (game_ == "ossenby" && form_.art == 14) {
            for (Entry& e : out_.entries)
                if (e.type == "it" && e.item == 20)
                    e.x = byItem[3]->x, e.y = byItem[3]->y, e.base = byItem[3]->base,
                    e.size = byItem[3]->size;
            byItem.clear();
            for (const Entry& e : out_.entries)
                if (e.type == "it") byItem[e.item] = &e;
        }
        for (Entry& e : out_.entries) {
            if (e.shadowOf >= 0)
                e.x = byItem[e.shadowOf]->x, e.y = byItem[e.shadowOf]->y,
                e.size = byItem[e.shadowOf]->size;
            if (e.piece >= 100) {  // game A's pieces stand free; game C's lens lies on its item
                const int after = form_.others[static_cast<std::size_t>(e.piece - 100)].after - 1;
                if (e.name == "zakrytka_lupy") {
                    e.x = byItem[after]->x - 40, e.y = byItem[after]->y - 30;
                } else if (e.name == "Klasa40") {
                    e.x = 20, e.y = 90;
                } else {
                    e.x = 760, e.y = 200;
                }
            }
        }
    };
    follow();
    // Measure on the drawn pictures and move what breaks a rule.
    for (int round = 0; round < 60; ++round) {
        const auto cover = engine::testing::measureCoverage(*library(), assetsOf(out_.entries));
        std::set<int> bad;
        for (const auto& c : cover) {
            const bool twin =
                game_ == "ossenby" && form_.art == 14 && (c.item == 3 || c.item == 20);
            if (twin) continue;
            if (c.visible < 0.45 || c.bounds.right() > 1024 || c.bounds.left() < 0 ||
                c.bounds.top() < 0 || c.bounds.bottom() > kPanelTop)
                bad.insert(c.item);
            if (c.worstOverlap > 0.2) bad.insert(std::max(c.item, c.worstOverlapWith));
        }
        for (const Entry& a : out_.entries)
            for (const Entry& b : out_.entries)
                if (a.type == "it" && b.type == "it" && a.item < b.item && !twin(a) && !twin(b) &&
                    padOver(a, b))
                    bad.insert(b.item);
        // at least one item partly under a foreground piece that follows items
        bool under = false;
        for (const auto& c : cover) under |= c.underForeground;
        if (!under && lastPiece > 1 && bad.empty()) {
            // Try places for one item under a piece until one keeps it in view.
            for (int pick = 0; pick < 8; ++pick) {
                Entry& e = *before[rng_.next() % before.size()];
                const Entry was = e;
                for (int tries = 0; tries < 16; ++tries) {
                    int attempt = 300;  // may stand close to others: the measure below decides
                    bool ok = false;
                    while (!(ok = placeOne(e, attempt, true)) && attempt < 350) ++attempt;
                    if (!ok) continue;
                    follow();
                    for (const auto& c :
                         engine::testing::measureCoverage(*library(), assetsOf(out_.entries)))
                        if (c.item == e.item && c.underForeground && c.visible >= 0.45 &&
                            c.worstOverlap <= 0.2 && c.bounds.bottom() <= kPanelTop &&
                            c.bounds.top() >= 0 && c.bounds.left() >= 0 && c.bounds.right() <= 1024)
                            return;
                }
                e = was;
                follow();
            }
            std::fprintf(stderr, "%s scene %d: no item partly under a foreground piece\n",
                         game_.c_str(), form_.art);
            return;
        }
        if (bad.empty()) return;
        for (Entry& e : out_.entries)
            if (e.type == "it" && bad.contains(e.item)) placeAnew(e, 4);
        follow();
    }
    std::fprintf(stderr, "%s scene %d: some items still break the placement rules\n", game_.c_str(),
                 form_.art);
}

Built SceneMaker::make() {
    chooseWords();
    buildOrder();
    paintBackdrop();
    paintPieces();
    // items and their shadows (drawn again at the sizes that placing gives), other pieces
    const auto itemsAndShadows = [&] {
        for (const Entry& e : out_.entries) {
            if (e.type == "it" && !twin(e))
                out_.symbols[e.name] = itemSymbol(glyphOfItem(e), e.size, light_);
            else if (e.shadowOf >= 0)
                out_.symbols[e.name] =
                    shadowSymbol(style_, words_[static_cast<std::size_t>(e.shadowOf)].glyph, e.size,
                                 e.name.ends_with("_DropShadow"));
        }
    };
    itemsAndShadows();
    for (const Entry& e : out_.entries) {
        if (e.piece >= 100) {
            double w = 0, h = 0;
            json g = otherPiece(e.name, style_, w, h);
            g["raster"] = 2;
            out_.symbols[e.name] = g;
        }
    }
    place();
    itemsAndShadows();
    finishBackdrop();
    return out_;
}

}  // namespace

bool addSceneArt(const std::string& game, json& symbols, const std::filesystem::path& scenes) {
    std::filesystem::create_directories(scenes);
    const auto forms = formsOf(game);
    const auto& themes = themesOf(game);
    const Style st = styleOf(game);
    for (const SceneForm& form : forms) {
        const Built b =
            SceneMaker(game, form, themes[static_cast<std::size_t>(form.art - 1)]).make();
        for (const auto& [name, sym] : b.symbols.items()) symbols[name] = sym;
        // panel pictures of game B: every item that a picture panel can list
        if (game == "tarrowind") {
            static const std::set<int> pictureStories = {3, 5, 7, 9, 12, 15, 16};
            for (const Entry& e : b.entries)
                if (e.type == "it" && (e.item < 24 || pictureStories.contains(form.art))) {
                    json hud = symbols[e.name];
                    hud.erase("tint");  // the panel shows the thing in its own colours
                    hud.erase("tintAmount");
                    hud["width"] = hud["height"] = 64;
                    hud["size"] = 128;
                    symbols[e.name + "_hud"] = hud;
                }
        }
        std::ofstream out(scenes / ("SceneHO_" + std::to_string(form.art) + ".xml"),
                          std::ios::trunc);
        out << xmlOf(b.entries);
        if (!out) return false;
        std::printf("  %s scene %d: %s\n", game.c_str(), form.art,
                    themes[static_cast<std::size_t>(form.art - 1)].title.c_str());
    }
    if (game == "velmora") {
        symbols["zaslona_pochodnia"] = torchCover();
        symbols["maska"] = torchMask(130);
        symbols["small_pochodnia"] = torchLens(130);
    }
    (void)st;
    return true;
}

}  // namespace gameart
