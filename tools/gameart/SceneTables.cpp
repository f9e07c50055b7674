#include "gameart/SceneTables.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/SceneTable.h"
#include "gameart/Painter.h"
#include "gameart/Recipe.h"
#include "gameart/SceneThemes.h"
#include "gameart/SceneWords.h"
#include "runtime/art/SymbolLibrary.h"
#include "testing/engine/SceneCoverage.h"

namespace gameart {

namespace {

constexpr double kPanelTop = 500;  // the item panel's strip starts here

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
    int item = -1;      // hidden items: place among the items
    int shadowOf = -1;  // shadows: the item they belong to
    int piece = -1;     // foreground pieces and other graphics: which one
    double size = 0;    // items and shadows: picture size
};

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

// Item picture size by word, the same in every scene of a game.
double sizeOf(const std::string& game, const std::string& word) {
    const int lo = game == "tarrowind" ? 38 : 44, span = game == "tarrowind" ? 12 : 14;
    return lo + static_cast<double>(hashOf(word) % static_cast<std::uint64_t>(span + 1));
}

// ---- art symbols

json itemSymbol(const std::string& glyph, double size) {
    return {{"kind", "item"},
            {"emoji", glyph},
            {"width", size},
            {"height", size},
            {"size", std::lround(size * 2)},
            {"registration", "center"}};
}

json shadowSymbol(const Style& st, const std::string& glyph, double size, bool drop) {
    Rng rng(1);
    Painter p(st, rng);
    const double box = std::ceil(size * 1.5);
    const double off = drop ? size * 0.16 : size * 0.08;
    // faint enough that an item under it stays in view
    if (drop) p.emoji(glyph, box / 2 + off * 1.4, box / 2 + off * 1.6, size * 1.04, 0, 0, 0.22);
    p.emoji(glyph, box / 2 + off, box / 2 + off * 1.2, size, 0, 0, drop ? 0.22 : 0.38);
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
          rng_(hashOf(game) ^ static_cast<std::uint64_t>(form.art * 7919)) {}

    Built make();

  private:
    void chooseWords();
    void buildOrder();
    void paintBackdrop();
    void paintPieces();
    void place();
    bool placeOne(Entry& item, int attempt, bool underPiece = false);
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
    Rng rng_;
    std::vector<ItemWord> words_;
    std::vector<Piece> pieces_;
    Built out_;
    std::vector<Ledge> ledges_;
};

void SceneMaker::chooseWords() {
    std::vector<ItemWord> pool;
    std::set<std::string> seen;
    for (const auto& g : theme_.itemGroups)
        for (const auto& w : wordGroup(g))
            if (std::count(w.word.begin(), w.word.end(), '_') <= 1 &&
                seen.insert(lower(w.word)).second)
                pool.push_back(w);
    // Fill from neighbouring groups when a place has fewer words than items.
    for (const std::string g : {"household", "games", "stationery", "garden"})
        for (const auto& w : wordGroup(g))
            if (pool.size() < static_cast<std::size_t>(form_.items) + 12 &&
                std::count(w.word.begin(), w.word.end(), '_') <= 1 &&
                seen.insert(lower(w.word)).second)
                pool.push_back(w);
    for (std::size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[rng_.next() % i]);
    words_.assign(pool.begin(), pool.begin() + form_.items);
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
    Painter p(style_, rng_);
    for (const auto& w : words_) p.forbid(w.glyph);
    theme_.paint(p);
    std::vector<std::string> deco;
    for (const auto& g : theme_.decoGroups)
        for (const auto& w : wordGroup(g)) deco.push_back(w.glyph);
    p.clutter(deco, game_ == "tarrowind" ? 70 : 58, 26, 58, theme_.floorY);
    p.atmosphere(theme_.floorY);
    ledges_ = p.ledges();
    json draw = p.commands();
    shift(draw, 8, 8);  // a margin, so a backdrop set off the centre still fills the scene
    out_.symbols[backdropName()] = pictureSymbol(draw, 1040, 616, rasterScale());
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
        out_.symbols[pieceName(static_cast<int>(k))] =
            pictureSymbol(p.commands(), piece.w, piece.h, rasterScale());
    }
    for (Entry& e : out_.entries) {
        if (e.piece >= 0 && e.piece < 100 && e.piece < static_cast<int>(pieces_.size())) {
            const Piece& piece = pieces_[static_cast<std::size_t>(e.piece)];
            e.x = piece.x + piece.w / 2;
            e.y = piece.y + piece.h / 2;
        }
    }
}

bool SceneMaker::placeOne(Entry& it, int attempt, bool underPiece) {
    const double r = it.size * it.scale / 2;
    const double lx = std::max(form_.x0, r + 4), hx = std::min(form_.x1, 1020 - r);
    const double ly = std::max(form_.y0, r + 4), hy = std::min(form_.y1, kPanelTop - 3 - r);
    // Now and then under the edge of a foreground piece that comes later in the table.
    int next = -1;
    for (const Entry& e : out_.entries)
        if (e.piece >= 0 && e.piece < 100 && &e > &it) {
            next = e.piece;
            break;
        }
    const double roll = rng_.real(0, 1);
    if (next >= 0 && next < static_cast<int>(pieces_.size()) &&
        (underPiece || (roll < 0.3 && attempt < 4))) {
        const Piece& pc = pieces_[static_cast<std::size_t>(next)];
        if (pc.w > 600 && pc.y > 250) {  // along the top edge of a low piece
            it.x = rng_.real(pc.x + r, pc.x + pc.w - r);
            it.y = pc.y + rng_.real(-0.1, 0.35) * it.size;
        } else if (pc.w > 600) {  // along the bottom edge of a high one
            it.x = rng_.real(pc.x + r, pc.x + pc.w - r);
            it.y = pc.y + pc.h + rng_.real(-0.35, 0.1) * it.size;
        } else {  // somewhere in a side or corner piece's box; the measure keeps what shows
            it.x = rng_.real(pc.x, pc.x + pc.w);
            it.y = rng_.real(pc.y, pc.y + pc.h);
        }
    } else if (roll < 0.75 && !ledges_.empty()) {  // on a shelf, table or the floor
        const Ledge& l = ledges_[rng_.next() % ledges_.size()];
        it.x = rng_.real(l.x0 + r, std::max(l.x0 + r, l.x1 - r));
        it.y = l.y + rng_.real(0, l.depth) + 8 - r * 0.8;
    } else {  // anywhere low enough to stand on something
        it.x = rng_.real(lx, hx);
        it.y = rng_.real(std::min(hy, std::max(ly, theme_.floorY - 120)), hy);
    }
    it.x = std::clamp(std::round(it.x), std::ceil(lx), std::floor(hx));
    it.y = std::clamp(std::round(it.y), std::ceil(ly), std::floor(hy));
    // keep clear of the items already placed
    for (const Entry& o : out_.entries) {
        if (o.type != "it" || &o == &it || o.item > it.item) continue;
        const double d = std::hypot(o.x - it.x, o.y - it.y);
        if (d < 0.8 * (r + o.size * o.scale / 2)) return false;
    }
    return true;
}

void SceneMaker::place() {
    for (Entry& e : out_.entries) {
        if (e.type != "it") continue;
        if (game_ == "ossenby" && form_.art == 14 && e.item == 20) continue;
        int attempt = 0;
        while (!placeOne(e, attempt) && attempt < 200) ++attempt;
    }
    const auto follow = [&] {
        std::map<int, const Entry*> byItem;
        for (const Entry& e : out_.entries)
            if (e.type == "it") byItem[e.item] = &e;
        if (game_ == "ossenby" && form_.art == 14) {
            for (Entry& e : out_.entries)
                if (e.type == "it" && e.item == 20) e.x = byItem[3]->x, e.y = byItem[3]->y;
            byItem.clear();
            for (const Entry& e : out_.entries)
                if (e.type == "it") byItem[e.item] = &e;
        }
        for (Entry& e : out_.entries) {
            if (e.shadowOf >= 0) e.x = byItem[e.shadowOf]->x, e.y = byItem[e.shadowOf]->y;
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
    auto lib = runtime::SymbolLibrary::fromJson(json{{"symbols", out_.symbols}}.dump(), ".");
    for (int round = 0; round < 60; ++round) {
        const auto cover = engine::testing::measureCoverage(*lib, assetsOf(out_.entries));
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
        // at least one item partly under a foreground piece that follows items
        int lastPiece = -1;
        for (const Entry& e : out_.entries)
            if (e.piece >= 0 && e.piece < 100)
                lastPiece = static_cast<int>(&e - out_.entries.data());
        bool under = false;
        for (const auto& c : cover) under |= c.underForeground;
        if (!under && lastPiece > 1 && bad.empty()) {
            // Try places for one item under a piece until one keeps it in view.
            std::vector<Entry*> before;
            for (Entry& e : out_.entries)
                if (e.type == "it" && static_cast<int>(&e - out_.entries.data()) < lastPiece)
                    before.push_back(&e);
            Entry& e = *before[rng_.next() % before.size()];
            const Entry was = e;
            for (int tries = 0; tries < 60; ++tries) {
                int attempt = 0;
                while (!placeOne(e, attempt, true) && attempt < 50) ++attempt;
                follow();
                for (const auto& c : engine::testing::measureCoverage(*lib, assetsOf(out_.entries)))
                    if (c.item == e.item && c.underForeground && c.visible >= 0.45 &&
                        c.worstOverlap <= 0.2 && c.bounds.bottom() <= kPanelTop &&
                        c.bounds.top() >= 0 && c.bounds.left() >= 0 && c.bounds.right() <= 1024)
                        return;
            }
            e = was;
            follow();
            return;
        }
        if (bad.empty()) return;
        for (Entry& e : out_.entries)
            if (e.type == "it" && bad.contains(e.item)) {
                int attempt = 4;
                while (!placeOne(e, attempt) && attempt < 300) ++attempt;
            }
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
    // items, shadows, panel pictures
    for (const Entry& e : out_.entries) {
        if (e.type == "it") {
            const std::string& glyph =
                words_[static_cast<std::size_t>(
                           game_ == "ossenby" && form_.art == 14 && e.item == 20 ? 3 : e.item)]
                    .glyph;
            out_.symbols[e.name] = itemSymbol(glyph, e.size);
        } else if (e.shadowOf >= 0) {
            out_.symbols[e.name] =
                shadowSymbol(style_, words_[static_cast<std::size_t>(e.shadowOf)].glyph, e.size,
                             e.name.ends_with("_DropShadow"));
        } else if (e.piece >= 100) {
            double w = 0, h = 0;
            json g = otherPiece(e.name, style_, w, h);
            g["raster"] = 2;
            out_.symbols[e.name] = g;
        }
    }
    place();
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
