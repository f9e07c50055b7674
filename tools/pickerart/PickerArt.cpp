/*
 * Produces the picker's art in two halves: a JSON manifest of vector recipes for the backdrop,
 * header, pages and buttons, and PNG pictures of each game for the tiles and store cards. Small
 * helpers append drawing steps to a JSON array, the page functions combine them, and manifest()
 * wraps the results as named symbols. writePictures() instead builds sprites, snapshots them to a
 * surface, rounds the corners and writes the file. The halves meet only in the game table and the
 * layout boxes, so the bitmap file names in the manifest must match those that writePictures()
 * writes.
 */
#include "pickerart/PickerArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "gameart/Recipe.h"
#include "launcherart/TileArt.h"
#include "picker/Layout.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/Snapshot.h"

namespace pickerart {

namespace {

using namespace gameart;  // the recipe builders
using launcherart::kGold;
using launcherart::kPlum;
using nlohmann::json;
using picker::layout::Box;
namespace L = picker::layout;

constexpr double W = L::kStageW;
const char* const kMuted = "#b6a6d6";
const char* const kLilac = "#d9c9f0";

// The games in the order of the tiles and cards, and where each one's picture is centred.
struct Game {
    // Serves three purposes: it selects the picture from launcherart, ends the symbol names in the
    // manifest and forms the PNG file names, so a change here reaches all of them.
    const char* id;
    const char* name;
    // In stage units, as is cardTop. writeGame() centres the store card on it as well.
    double centreX;  // of the part of the stage-size picture a tile shows
    double cardTop;  // top of the part a store card shows
};
// writePictures() pairs entry i with L::kTiles[i] and L::kCards[i], so reordering this table moves
// games to other places and crops.
const Game kGames[3] = {{"velmora", "Velmora", 846, 100},
                        {"tarrowind", "Tarrowind", 489, 20},
                        {"ossenby", "Ossenby", 160, 150}};

// Sets x as the text's left edge. Headings that should sit in the middle of a box call text()
// directly with the box's middle x, as panel() does.
json leftText(double x, double y, const std::string& words, const std::string& font, double size,
              const std::string& colour, bool bold = false) {
    json t = text(x, y, words, font, size, colour, bold);
    t["align"] = "left";
    return t;
}

// The pack's three gems in a row centred on (x, y).
void gems(json& d, double x, double y, double r) {
    // Centres are 3r apart and each diamond is 2r wide, which leaves a gap of r. With r = 9 they
    // sit at x - 27, x and x + 27.
    for (int i = 0; i < 3; ++i) {
        const double cx = x + (i - 1) * r * 3;
        d.push_back(polygon({cx, y - r, cx + r, y, cx, y + r, cx - r, y},
                            solid(launcherart::kGemColours[i])));
    }
}

// A plum plate with a gold rim and its heading, as the launcher's logo and badges are drawn.
void panel(json& d, const Box& b, const std::string& heading) {
    // The shadow goes in before the plate so that the plate covers all but its offset edge.
    d.push_back(roundRect(b.x + 4, b.y + 6, b.w, b.h, 18, solid("#000000", 0.35)));
    d.push_back(roundRect(b.x, b.y, b.w, b.h, 18, solid(kPlum, 0.95), stroke(3, kGold)));
    d.push_back(
        roundRect(b.x + 6, b.y + 6, b.w - 12, b.h - 12, 13, nullptr, stroke(1.2, kGold, 0.5)));
    d.push_back(text(b.x + b.w / 2, b.y + 10, heading, "Cooper Black", 24, kGold));
}

// The resting face of an area that the host fills (an advert, a news feed): a dark inset
// with the pack's emblem, finished on its own while nothing covers it.
void slot(json& d, const Box& b, const std::string& title, const std::string& line) {
    d.push_back(roundRect(b.x, b.y, b.w, b.h, 8, vertical({"#2e1c50", "#140b28"}),
                          stroke(1.5, kGold, 0.55)));
    const double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
    // The same gold at both stops with alpha falling from 0.12 to 0 makes a glow that fades out.
    // Its radius follows the shorter side, so at 0.42 of it the glow stays inside the inset.
    d.push_back(circle(cx, cy, std::min(b.w, b.h) * 0.42,
                       {{"type", "radial"},
                        {"colors", {kGold, kGold}},
                        {"alphas", {0.12, 0}},
                        {"ratios", {0, 255}}}));
    gems(d, cx, cy - 42, 9);
    d.push_back(text(cx, cy - 22, title, "Cooper Black", 30, kGold));
    d.push_back(polyline({cx - 90, cy + 24, cx + 90, cy + 24}, stroke(1.5, kGold, 0.6)));
    d.push_back(text(cx, cy + 34, line, "Arial", 12, kLilac, true));
}

void pageTitle(json& d, const std::string& title) {
    d.push_back(leftText(L::kTitleX, 92, title, "Cooper Black", 36, kGold));
}

void caption(json& d, double x, double y, const std::string& words) {
    d.push_back(leftText(x, y, words, "Arial", 15, kGold, true));
}

// --- the backdrop and the header -------------------------------------------------------------

json backdrop() {
    // This picture is shorter than the pages by the header's height, so its y values count from
    // its own top edge and not from the top of the stage.
    const double h = L::kStageH - L::kHeaderH;
    json d = json::array({rect(0, 0, W, h, vertical({"#2a1a4a", "#1a0f33", "#0d0820"}))});
    d.push_back(circle(336, 210, 340,
                       {{"type", "radial"},
                        {"colors", {kGold, kGold}},
                        {"alphas", {0.13, 0}},
                        {"ratios", {0, 255}}}));
    d.push_back(circle(836, 210, 260,
                       {{"type", "radial"},
                        {"colors", {"#1b998b", "#1b998b"}},
                        {"alphas", {0.12, 0}},
                        {"ratios", {0, 255}}}));
    d.push_back(polyline({28, h - 30, W - 28, h - 30}, stroke(1, kGold, 0.3)));
    json maker = text(W - 28, h - 22, "QUILLVANE GAMES", "Arial", 11, kMuted, true);
    maker["align"] = "right";
    d.push_back(maker);
    return d;
}

json header() {
    const double h = L::kHeaderH;
    json d = json::array({rect(0, 0, W, h, vertical({"#3b2160", "#24123d"}))});
    // The gold band covers h - 4 to h - 1.5 and the dark line takes over from there to h, so the
    // two meet without a gap at the header's foot.
    d.push_back(rect(0, h - 4, W, 2.5, solid(kGold)));
    d.push_back(rect(0, h - 1.5, W, 1.5, solid("#0d0820")));
    d.push_back(leftText(28, 12, "Corvale", "Cooper Black", 42, kGold));
    d.push_back(polyline({226, 18, 226, 60}, stroke(1.5, kGold, 0.6)));
    d.push_back(leftText(242, 18, "HIDDEN OBJECT", "Arial", 16, "#ffffff", true));
    d.push_back(leftText(242, 40, "COLLECTION", "Arial", 13, kLilac));
    const Box& p = L::kNamePill;
    // A corner radius of half the height turns the ends into half circles.
    d.push_back(
        roundRect(p.x, p.y, p.w, p.h, p.h / 2, solid("#0d0820", 0.55), stroke(2, kGold, 0.8)));
    d.push_back(circle(p.x + 24, p.y + 16, 6, solid(kGold)));
    d.push_back(roundRect(p.x + 14, p.y + 24, 20, 11, 5, solid(kGold)));
    return d;
}

// --- the pages -------------------------------------------------------------------------------

json home() {
    json d = json::array();
    // Only the shadows of the tiles are drawn here, from the same boxes that size the tile
    // pictures. The pictures themselves are separate bitmap symbols.
    caption(d, 28, 90, "PICK A GAME");
    for (const Box& t : L::kTiles)
        d.push_back(roundRect(t.x + 4, t.y + 6, t.w, t.h, 16, solid("#000000", 0.4)));
    panel(d, L::kAdFrame, "Featured");
    slot(d, L::kAdSlot, "Corvale", "NEW GAMES AND OFFERS");
    const Box& next = L::kNextAd;
    d.push_back(leftText(L::kAdSlot.x + 2, next.y + 11, "Our picks for you", "Arial", 14, kLilac));
    return d;
}

json more() {
    json d = json::array();
    pageTitle(d, "More games");
    caption(d, 28, 158, "OUR GAMES");
    caption(d, 28, 440, "BROWSE");
    // The shadow is as high as the card's picture, not the whole card, because the lower part of
    // the card is left for its Get button.
    for (const Box& c : L::kCards)
        d.push_back(roundRect(c.x + 3, c.y + 5, c.w, L::kCardPictureH, 12, solid("#000000", 0.4)));
    panel(d, L::kNewsFrame, "News");
    slot(d, L::kNewsFeed, "Corvale News", "STORIES, UPDATES AND EVENTS");
    return d;
}

json tips() {
    json d = json::array();
    pageTitle(d, "Playing tips");
    panel(d, L::kTipsFrame, "Tips");
    slot(d, L::kTipsFeed, "Corvale Tips", "ADVICE FROM THE CORVALE TEAM");
    const Box& b = L::kQuickTips;
    panel(d, b, "Quick tips");
    const char* const lines[][2] = {
        {"\U0001F50D", "Double-tap a scene to zoom in, then drag to look around."},
        {"\u23F1", "Wrong taps bring a penalty, so look closely before you tap."},
        {"\U0001F4A1", "Stuck? A hint shows you where an item is hiding."}};
    for (int i = 0; i < 3; ++i) {
        // Rows are 100 apart, starting 64 below the panel's top to clear its heading: offsets 64,
        // 164 and 264.
        const double y = b.y + 64 + i * 100;
        d.push_back(circle(b.x + 50, y + 26, 28, solid("#3b2160"), stroke(2, kGold, 0.7)));
        d.push_back(
            {{"op", "emoji"}, {"x", b.x + 50}, {"y", y + 26}, {"size", 30}, {"text", lines[i][0]}});
        json t = leftText(b.x + 96, y + 2, lines[i][1], "Arial", 18, "#ffffff");
        // The text starts 96 in from the panel's left, so a width of b.w - 130 ends it 34 short of
        // the right edge. Longer tips wrap within that width.
        t["w"] = b.w - 130;
        t["wrap"] = true;
        d.push_back(t);
        if (i < 2)
            d.push_back(
                polyline({b.x + 28, y + 78, b.x + b.w - 28, y + 78}, stroke(1, kGold, 0.3)));
    }
    return d;
}

json picture(double w, double h, json draw) {
    json g = gameart::graphic(w, h, std::move(draw), false);
    g["raster"] = 1;  // large and busy: drawn once, shown as a picture
    return g;
}

// --- buttons -----------------------------------------------------------------------------------

gameart::ButtonStyle plainStyle() {
    // The values are matched to ButtonStyle by position, here and in goldStyle(), so a change to
    // the order of its members must be repeated in both.
    return {{"#4a2a78", "#2a1548"},
            {"#5c3694", "#361c5c"},
            kGold,
            2.5,
            14,
            "Arial",
            "#ffffff",
            true,
            "",
            ""};
}

gameart::ButtonStyle goldStyle() {
    return {{"#f7d774", "#d49b32"},
            {"#ffe596", "#e2ad46"},
            "#fff3c4",
            2.5,
            14,
            "Arial",
            kPlum,
            true,
            "",
            ""};
}

// Only the width and height of the box are used. The button is drawn at its own origin, so moving
// a box in the layout does not alter its art.
void addButton(json& s, const std::string& symbol, const Box& b, const std::string& label,
               double size, bool gold = false) {
    s[symbol] = gameart::button(b.w, b.h, label, size, gold ? goldStyle() : plainStyle());
}

// --- the game pictures -------------------------------------------------------------------------

// Keeps the rounded box's inside.
void roundCorners(runtime::Surface& s, double r) {
    const double w = s.width(), h = s.height();
    cairo_t* cr = cairo_create(s.cairo());
    cairo_new_sub_path(cr);
    cairo_arc(cr, w - r, r, r, -M_PI / 2, 0);
    cairo_arc(cr, w - r, h - r, r, 0, M_PI / 2);
    cairo_arc(cr, r, h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    // DEST_IN keeps what is already on the surface only where the new shape is opaque. In cairo
    // this operator also acts outside the filled path, so the corners become transparent; the
    // default operator would paint the box black instead.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    s.flush();
}

// The part of the game's stage-size picture from `top`, `shownH` high, centred on the game's
// spot, in a w x h picture with rounded corners and a gold rim; `over` lies on the picture.
bool writeGame(const Game& g, double w, double h, double top, double shownH, double radius,
               std::shared_ptr<runtime::Sprite> over, const std::filesystem::path& file) {
    // One scale serves both axes, so the picture is never stretched: the height shown fixes the
    // scale, and the width shown follows from the target's shape.
    const double scale = h / shownH;
    const double shownW = w / scale;
    // Keeps the crop inside the picture when the game's spot is near a side. With a shown width of
    // 400, Ossenby's centre of 160 would give -40, which becomes 0. shownW must not exceed the
    // stage width, or the clamp's bounds would cross. `top` is not clamped, so top + shownH has to
    // fit the stage.
    const double left = std::clamp(g.centreX - shownW / 2, 0.0, L::kStageW - shownW);
    auto whole = std::make_shared<runtime::Sprite>();
    auto picture = launcherart::gamePicture(g.id);
    picture->setScaleX(scale);
    picture->setScaleY(scale);
    // The offset is multiplied by the scale because it is measured in target pixels, while left
    // and top are in stage units.
    picture->setX(-left * scale);
    picture->setY(-top * scale);
    whole->addChild(picture);
    if (over) whole->addChild(over);
    // Added last so that the rim lies over the picture and the shading. Insetting the line by half
    // its width of 3 keeps the whole stroke within the edges.
    whole->addChild(launcherart::build(
        json::array({roundRect(1.5, 1.5, w - 3, h - 3, radius - 1, nullptr, stroke(3, kGold))})));
    runtime::Surface s = runtime::snapshot(*whole, static_cast<int>(w), static_cast<int>(h), 0);
    // Has to follow the snapshot, since it cuts the finished pixels, rim included.
    roundCorners(s, radius);
    return launcherart::write(s, file);
}

// A tile: the game's picture from top to bottom, shaded at its foot under the launcher's play
// marker.
bool writeTile(const Game& g, const Box& b, const std::filesystem::path& file) {
    auto over = launcherart::build(json::array({rect(0, b.h - 140, b.w, 140,
                                                     {{"type", "linear"},
                                                      {"colors", {"#000000", "#000000"}},
                                                      {"alphas", {0, 0.6}},
                                                      {"ratios", {0, 255}},
                                                      {"angle", 90}})}));
    // The marker's width before scaling, needed to centre it: at 0.66 it takes 137.28 pixels. Its
    // top is 64 above the foot, inside the 140 high shade.
    constexpr double kMarkerW = 208, kScale = 0.66;
    auto marker = launcherart::build(launcherart::playMarker());
    marker->setScaleX(kScale);
    marker->setScaleY(kScale);
    marker->setX((b.w - kMarkerW * kScale) / 2);
    marker->setY(b.h - 64);
    over->addChild(marker);
    // Starting at 0 and showing the full stage height means that a tile is cropped only at its
    // sides.
    return writeGame(g, b.w, b.h, 0, L::kStageH, 16, over, file);
}

}  // namespace

json manifest() {
    json s;
    s["art_backdrop"] = picture(W, L::kStageH - L::kHeaderH, backdrop());
    s["art_header"] = picture(W, L::kHeaderH, header());
    s["art_home"] = picture(W, L::kStageH, home());
    s["art_more"] = picture(W, L::kStageH, more());
    s["art_tips"] = picture(W, L::kStageH, tips());
    addButton(s, "art_quit", L::kQuit, "Quit", 18);
    addButton(s, "art_next", L::kNextAd, "Next", 18);
    addButton(s, "art_more_from", L::kMoreFrom, "More from Corvale", 22, true);
    addButton(s, "art_back", L::kBack, "Back", 20);
    addButton(s, "art_all_games", L::kAllGames, "All games", 18);
    addButton(s, "art_hidden_object", L::kHiddenObject, "Hidden object", 18);
    addButton(s, "art_tips_button", L::kTipsButton, "Tips", 18);
    // Fills the card below its picture, less 10. All three Get buttons take their size from the
    // first card, so the cards are expected to share one size.
    const Box getBox{0, 0, L::kCards[0].w, L::kCards[0].h - L::kCardPictureH - 10};
    for (const Game& g : kGames) {
        const std::string id = g.id;
        s["art_tile_" + id] = {{"kind", "bitmap"}, {"file", "tile_" + id + ".png"}};
        s["art_card_" + id] = {{"kind", "bitmap"}, {"file", "card_" + id + ".png"}};
        addButton(s, "art_get_" + id, getBox, std::string("Get ") + g.name, 17, true);
    }
    return {{"symbols", s}};
}

// Stops at the first picture that fails and returns false; files written before that stay in the
// folder.
bool writePictures(const std::filesystem::path& folder) {
    for (int i = 0; i < 3; ++i) {
        const Game& g = kGames[i];
        const Box& card = L::kCards[i];
        // A card shows 400 stage units of height from the game's cardTop, for example 100 to 500
        // for Velmora, and has nothing laid over it.
        if (!writeTile(g, L::kTiles[i], folder / ("tile_" + std::string(g.id) + ".png")) ||
            !writeGame(g, card.w, L::kCardPictureH, g.cardTop, 400, 12, nullptr,
                       folder / ("card_" + std::string(g.id) + ".png")))
            return false;
    }
    return true;
}

}  // namespace pickerart
