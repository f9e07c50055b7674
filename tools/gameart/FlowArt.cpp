/*
 * Builds the drawing recipes for the screens around a game's scenes (menus, dialogues, level map)
 * and the text of a C++ header with the map's layout. addFlowArt stores each recipe in a JSON
 * object under its symbol name, first the game's own set and then the map. mapTableHeader names
 * the same symbols in its table. Both take their positions from planOf, so the painted backdrop
 * and the buttons placed over it agree as long as a place is moved there and nowhere else.
 */
#include "gameart/FlowArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "gameart/FrontArt.h"
#include "gameart/Recipe.h"
#include "gameart/SceneThemes.h"

namespace gameart {

namespace {

// Size of the full-screen pictures; the map places and the scenery are given in these coordinates.
constexpr double W = 1024;
constexpr double H = 600;

json emoji(double x, double y, const std::string& glyph, double size) {
    return {{"op", "emoji"}, {"text", glyph}, {"x", x}, {"y", y}, {"size", size}};
}

// ---- the map: places of the scenes by scene index ----

struct Place {
    double x, y;
};

// art and places run in step and must have the same length, because the loops over one index the
// other. marks is filled for velmora and tarrowind and stays empty for ossenby, which fills cRows
// with one row per place instead.
struct MapPlan {
    std::vector<int> art;  // art number by scene index
    std::vector<Place> places;
    std::vector<std::vector<std::array<double, 3>>> marks;  // A, B: per index and slot
    std::vector<std::array<double, 3>> cRows;               // C: dx, dy, step
    Place score;
    // Written as # and six hex digits: mapTableHeader cuts off the first character and puts 0x in
    // its place.
    std::string scoreColour;
    Place menu;
};

// Centres the slots under the place, 52 below it. Three slots with a gap of 34 at x = 440 give
// 406, 440 and 474; reversed, the same spots come out as 474, 440 and 406, so slot 0 is the
// rightmost. An even count straddles the centre: four slots with a gap of 36 start 54 to the left.
std::vector<std::array<double, 3>> lineOfMarks(Place p, int slots, double gap, bool reversed) {
    std::vector<std::array<double, 3>> row;
    for (int t = 0; t < slots; ++t) {
        const int k = reversed ? slots - 1 - t : t;
        row.push_back({std::round(p.x + gap * (k - (slots - 1) / 2.0)), p.y + 52, 0});
    }
    return row;
}

// The single source of the map layout for both the art and the header. Names other than velmora
// and tarrowind get the last layout. In each branch the art numbers must be a permutation of 1 to
// the number of places, since mapTableHeader looks up each number in that range and uses the index
// it gets unchecked.
MapPlan planOf(const std::string& game) {
    MapPlan m;
    if (game == "velmora") {
        for (int i = 1; i <= 19; ++i) m.art.push_back(i);
        m.places = {{70, 92},   {250, 115}, {440, 95},  {630, 118}, {820, 96},
                    {950, 230}, {770, 248}, {580, 235}, {390, 250}, {200, 236},
                    {70, 360},  {260, 345}, {470, 358}, {680, 345}, {880, 360},
                    {357, 440}, {560, 472}, {760, 480}, {945, 478}};
        // Each place gets a level row first, so that the indices below exist to be overwritten.
        // Index 2 has its slots in reverse order.
        for (std::size_t i = 0; i < m.places.size(); ++i)
            m.marks.push_back(lineOfMarks(m.places[i], 3, 34, i == 2));
        // These two places have hand-set, slanted rows instead of the computed ones; at index 15
        // the slots run from right to left.
        m.marks[0] = {{45, 158, -24}, {78, 144, -24}, {110, 129, -24}};
        m.marks[15] = {{393, 492, -10}, {357, 495, -10}, {320, 494, -10}};
        m.score = {512, 8};
        m.scoreColour = "#4a2a0c";
        m.menu = {96, 560};
    } else if (game == "tarrowind") {
        // The position in this list is the scene index, the value its art number: index 0 shows
        // art 13, and art 1 is found at index 2.
        m.art = {13, 15, 1, 4, 5, 6, 7, 9, 2, 8, 14, 3, 10, 11, 12, 16};
        m.places = {{166, 95},  {400, 104}, {630, 96},  {860, 108}, {880, 235}, {650, 222},
                    {420, 236}, {190, 225}, {150, 358}, {380, 350}, {610, 362}, {840, 350},
                    {830, 478}, {610, 470}, {390, 482}, {170, 470}};
        // Four slots per place here against velmora's three, one for each kind that addMarks draws
        // for this game, anagram included.
        for (const Place& p : m.places) m.marks.push_back(lineOfMarks(p, 4, 36, false));
        m.marks[0] = {
            {112, 146, -0.064}, {148, 146, -0.064}, {185, 146, -0.064}, {221, 145, -0.064}};
        m.score = {512, 8};
        m.scoreColour = "#f4f1de";
        m.menu = {955, 568};
    } else {
        m.art = {4, 1, 3, 6, 7, 13, 2, 5, 14, 8, 12, 9, 10, 11};
        m.places = {{150, 105}, {390, 118}, {630, 100}, {880, 120}, {900, 262},
                    {660, 250}, {420, 262}, {180, 250}, {170, 392}, {410, 402},
                    {650, 388}, {890, 402}, {690, 515}, {470, 515}};
        // One row per place, in the order of the places above; adding a place means adding a row
        // here too.
        m.cRows = {{55, 62, -8}, {69, 55, -3}, {80, 29, 12}, {73, 48, 3},  {79, 39, 7},
                   {69, 57, -2}, {76, 45, 2},  {76, 46, 3},  {60, 67, -7}, {68, 58, -1},
                   {84, 25, 11}, {59, 67, -6}, {71, 57, -2}, {79, 32, 6}};
        m.score = {512, 8};
        m.scoreColour = "#3b1f5c";
        m.menu = {92, 555};
    }
    return m;
}

const std::map<std::string, std::string>& placeGlyphs() {
    static const std::map<std::string, std::string> g{
        {"Attic", "\U0001F9F3"},
        {"Kitchen", "\U0001F373"},
        {"Library", "\U0001F4DA"},
        {"Laboratory", "\u2697\uFE0F"},
        {"Wine cellar", "\U0001F377"},
        {"Tailor's shop", "\U0001F9F5"},
        {"Toy shop", "\U0001F9F8"},
        {"Greenhouse", "\U0001FAB4"},
        {"Market square", "\U0001F9FA"},
        {"Music room", "\U0001F3BB"},
        {"Harbour at dusk", "\u2693"},
        {"Forge", "\u2692\uFE0F"},
        {"Bakery", "\U0001F950"},
        {"Old mine", "\u26CF\uFE0F"},
        {"Castle hall", "\U0001F3F0"},
        {"Clockmaker's workshop", "\U0001F570\uFE0F"},
        {"Forest at night", "\U0001F989"},
        {"Theatre backstage", "\U0001F3AD"},
        {"Observatory", "\U0001F52D"},
        {"Lighthouse lamp room", "\U0001F4A1"},
        {"Harbour dock", "\u2693"},
        {"Fish market", "\U0001F41F"},
        {"Captain's cabin", "\U0001F9ED"},
        {"Sandy beach", "\U0001F3D6\uFE0F"},
        {"Seaside tavern", "\U0001F37A"},
        {"Boathouse", "\U0001F6F6"},
        {"Cottage kitchen", "\U0001F967"},
        {"Rock pools", "\U0001F980"},
        {"Cliff-top garden", "\U0001F337"},
        {"Lifeboat station", "\U0001F6DF"},
        {"Sea cave", "\U0001F987"},
        {"Pier fair", "\U0001F3A1"},
        {"Shipyard", "\u26F5"},
        {"Weather station", "\U0001F326\uFE0F"},
        {"Chart room", "\U0001F5FA\uFE0F"},
        {"Farmyard", "\U0001F404"},
        {"Classroom", "\u270F\uFE0F"},
        {"Village bakery", "\U0001F9C1"},
        {"Playground", "\U0001F6DD"},
        {"Post office", "\U0001F4EE"},
        {"Toy workshop", "\U0001FA80"},
        {"Greengrocer", "\U0001F955"},
        {"Picnic meadow", "\U0001F9FA"},
        {"Fire station", "\U0001F692"},
        {"Flower shop", "\U0001F490"},
        {"Ice-cream caf\u00e9", "\U0001F366"},
        {"Village fair", "\U0001F3A0"},
        {"Camping site", "\u26FA"},
        {"Living room", "\U0001F6CB\uFE0F"},
    };
    return g;
}

// Art numbers start at 1 and the themes at index 0, hence the - 1. A number outside the themes is
// no error: it gives a plain title such as "Scene 20".
std::string titleOf(const std::string& game, int art) {
    const auto& themes = themesOf(game);
    return art >= 1 && art <= static_cast<int>(themes.size()) ? themes[art - 1].title
                                                              : "Scene " + std::to_string(art);
}

// A title without an entry gets a star, so a new scene still has a picture on the map.
std::string glyphOf(const std::string& title) {
    const auto& g = placeGlyphs();
    const auto found = g.find(title);
    return found == g.end() ? "\u2B50" : found->second;
}

// ---- small builders ----

std::string upper(std::string s) {
    // Changes plain ASCII letters and leaves other bytes alone, so the bytes of a multi-byte
    // character are not damaged.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // The accented letter takes two bytes in UTF-8, which the loop above skips, so it is replaced
    // as a pair. The capital does not match the search again, and the loop ends once no small one
    // is left.
    for (std::size_t at = s.find("\u00e9"); at != std::string::npos; at = s.find("\u00e9"))
        s.replace(at, 2, "\u00c9");
    return s;
}

json board(double w, double h, const json& fill, const std::string& line, double r,
           const std::string& inner) {
    json draw = {roundRect(0, 0, w, h, r, fill, stroke(5, line))};
    if (!inner.empty())
        draw.push_back(roundRect(14, 14, w - 28, h - 28, r * 0.7, nullptr, stroke(2, inner)));
    return graphic(w, h, draw, true);
}

// A state icon of a search type: its picture on a ring of the state's colour.
json stateIcon(double d, const std::string& kind, const std::string& state) {
    // Looked up with at(), so a kind other than these four throws instead of giving an empty icon.
    static const std::map<std::string, std::string> glyph{{"picture", "\U0001F5BC\uFE0F"},
                                                          {"shape", "\U0001F464"},
                                                          {"word", "\U0001F524"},
                                                          {"anagram", "\U0001F500"}};
    // A state that is neither green nor gray is drawn as red.
    const std::string colour = state == "green"  ? "#3f9f3a"
                               : state == "gray" ? "#8a8a8a"
                                                 : "#c62828";
    const double r = d / 2;
    // The ring grows with the icon, 4 wide at a size of 40 and 3 at 30, and does not go below 2,
    // which takes effect for icons smaller than 20.
    json draw = {circle(r, r, r - 1, solid("#ffffff"), stroke(std::max(2.0, d / 10), colour)),
                 emoji(r, r, glyph.at(kind), d * 0.58)};
    // The badge sits at the lower right, over the ring: a padlock for gray, a green disc with a
    // tick for green. Red has none.
    if (state == "gray") draw.push_back(emoji(r + r * 0.55, r + r * 0.55, "\U0001F512", d * 0.42));
    if (state == "green")
        draw.push_back(
            circle(r + r * 0.6, r + r * 0.6, r * 0.42, solid("#3f9f3a"), stroke(1.5, "#ffffff")));
    // The tick comes after the disc because later shapes cover earlier ones. At a size of 40 the
    // disc's centre is at 32 and the tick starts at 32 - 7.2 = 24.8.
    if (state == "green")
        draw.push_back(text(r + r * 0.6, r + r * 0.6 - r * 0.36, "\u2713", "DejaVu Sans", r * 0.6,
                            "#ffffff", true));
    return graphic(d, d, draw, true);
}

// Stores one icon per kind and state, 9 without anagrams and 12 with them. The key is put together
// from the parts, as in "ib_picture_red", so a change to a kind or state word renames symbols.
void addMarks(json& s, const std::string& prefix, double d, bool anagram) {
    std::vector<std::string> kinds{"picture", "shape", "word"};
    if (anagram) kinds.push_back("anagram");
    for (const auto& k : kinds)
        for (const char* state : {"red", "gray", "green"})
            s[prefix + k + "_" + state] = stateIcon(d, k, state);
}

// An enter button: a medallion with the place's picture.
json medallion(double r, const std::string& glyph, const std::string& fill,
               const std::string& ring) {
    // The outline is centred on radius r - 2 and 4 wide, so it ends exactly at r and is not cut
    // off by the edge of the graphic.
    return graphic(
        2 * r, 2 * r,
        {circle(r, r, r - 2, solid(fill), stroke(4, ring)),
         circle(r, r, r - 8, nullptr, stroke(1.5, ring, 0.6)), emoji(r, r, glyph, r * 1.15)},
        true);
}

// Game C's enter button: a ring around a window that is all but clear, so that the place's
// picture drawn on the map shows through it, the dark tint of a closed place included; the
// window still takes the taps.
json pinRing(double r, const std::string& ring) {
    // For r = 32 the ring covers the radii from 26 to 32. The disc that mapBackdrop paints
    // underneath has a radius of 27, so the ring hides its edge.
    return graphic(2 * r, 2 * r,
                   {circle(r, r, r - 3, solid("#ffffff", 0.02), stroke(6, ring)),
                    circle(r, r, r - 8, nullptr, stroke(2, "#ffb347"))},
                   true);
}

std::string upper(std::string s);

// A face for the dialogue's portraits: head, ears, hair, eyes with their whites, brows, nose
// and a smile. (x, y) is the top-left corner of the head, w x h its size.
json face(double x, double y, double w, double h, const std::string& skin, const std::string& hair,
          const std::string& iris) {
    // Features are placed from the centre line and the eye line, in fractions of w and h, so the
    // face can be drawn at another size without changes here.
    const double cx = x + w / 2, ey = y + h * 0.46;
    const std::string shade = "#8a5a3c";
    json d = json::array();
    // Neck and ears come before the head, which covers their inner parts. Each ear is 0.18 w wide
    // and stands out by 0.07 w on its side.
    d.push_back(rect(cx - w * 0.16, y + h * 0.86, w * 0.32, h * 0.3, solid(skin)));  // the neck
    d.push_back(ellipse(x - w * 0.07, ey - h * 0.08, w * 0.18, h * 0.22, solid(skin)));
    d.push_back(ellipse(x + w * 0.89, ey - h * 0.08, w * 0.18, h * 0.22, solid(skin)));
    d.push_back(ellipse(x, y, w, h, solid(skin)));
    // The hair over the brow, parted at one side.
    d.push_back(polygon(
        {x - w * 0.04, y + h * 0.42, x + w * 0.02, y + h * 0.1, cx - w * 0.1, y - h * 0.06,
         cx + w * 0.3, y - h * 0.02, x + w * 1.04, y + h * 0.3, x + w * 1.02, y + h * 0.44,
         x + w * 0.86, y + h * 0.22, cx - w * 0.05, y + h * 0.2, x + w * 0.12, y + h * 0.26},
        solid(hair)));
    // side mirrors the offsets from the centre line: with w = 90 and cx = 120 the eyes lie at 102
    // and 138. The small highlight is shifted the same way in both eyes, as if lit from one side.
    for (const double side : {-1.0, 1.0}) {
        const double ex = cx + side * w * 0.2;
        d.push_back(ellipse(ex - w * 0.11, ey - h * 0.06, w * 0.22, h * 0.12, solid("#ffffff")));
        d.push_back(circle(ex, ey, w * 0.055, solid(iris)));
        d.push_back(circle(ex, ey, w * 0.027, solid("#1a1014")));
        d.push_back(circle(ex + w * 0.02, ey - h * 0.02, w * 0.013, solid("#ffffff")));
        d.push_back(
            polyline({ex - w * 0.12, ey - h * 0.1, ex, ey - h * 0.14, ex + w * 0.12, ey - h * 0.1},
                     stroke(w * 0.035, hair)));
        // The cheek is pushed outwards from the eye, which is why its offset is multiplied by side
        // as well.
        d.push_back(circle(ex + side * w * 0.06, ey + h * 0.2, w * 0.07, solid("#e8837a", 0.35)));
    }
    d.push_back(
        polyline({cx, ey + h * 0.04, cx - w * 0.05, ey + h * 0.22, cx + w * 0.03, ey + h * 0.24},
                 stroke(w * 0.025, shade, 0.8)));
    d.push_back(polyline({cx - w * 0.16, ey + h * 0.32, cx - w * 0.06, ey + h * 0.38, cx + w * 0.06,
                          ey + h * 0.38, cx + w * 0.16, ey + h * 0.32},
                         stroke(w * 0.035, "#8e2a37")));
    return d;
}

// Adds the shapes one by one; pushing the whole array would nest it as a single element. The added
// shapes lie on top of those already in the list.
void append(json& to, const json& more) {
    for (const auto& c : more) to.push_back(c);
}

// Paints the ground and scenery of the game first, then a marker and name for each place, so that
// the names are not covered by the scenery. Each branch must also set the label colour and font,
// which the second part uses.
json mapBackdrop(const std::string& game, const MapPlan& m) {
    json draw = json::array();
    std::string labelColour, font;
    double labelSize = 14;
    if (game == "velmora") {
        draw.push_back(rect(0, 0, W, H, vertical({"#f3e2b8", "#e3c68c"})));
        draw.push_back(
            polyline({0, 300, 180, 320, 300, 290, 520, 310, 700, 300, 860, 320, 1024, 300},
                     stroke(16, "#8fb7c9", 0.7)));
        // Multiplying and taking the remainder scatters the trees while each run still gives the
        // same picture. i = 1 lands at x = 203, y = 137.
        for (int i = 0; i < 26; ++i) {
            const double x = 30 + (i * 173) % 980, y = 40 + (i * 97) % 520;
            // Trees stand clear of the places and their names.
            const bool clear = std::none_of(m.places.begin(), m.places.end(), [&](const Place& p) {
                // The box is taller below a place than above it because marks and name hang
                // underneath. The tree at (203, 137) is dropped: it is 47 beside and 22 below the
                // place at (250, 115).
                return std::abs(p.x - x) < 80 && y > p.y - 50 && y < p.y + 100;
            });
            if (clear)
                draw.push_back(
                    polygon({x, y + 14, x + 8, y, x + 16, y + 14}, solid("#7a9a5a", 0.5)));
        }
        draw.push_back(roundRect(8, 8, W - 16, H - 16, 18, nullptr, stroke(4, "#7a4f1d")));
        draw.push_back(circle(960, 70, 30, nullptr, stroke(2, "#7a4f1d", 0.6)));
        draw.push_back(polygon({960, 36, 968, 70, 960, 104, 952, 70}, solid("#7a4f1d", 0.6)));
        labelColour = "#4a2a0c";
        font = "_AdobeHebrew";
    } else if (game == "tarrowind") {
        draw.push_back(rect(0, 0, W, H, vertical({"#13315c", "#0b2545"})));
        // The casts are needed because a braced list of doubles does not accept an int variable.
        // The steps divide the size evenly, 1024 / 128 = 8 and 600 / 120 = 5, so grid lines fall
        // on both edges.
        for (int x = 0; x <= 1024; x += 128)
            draw.push_back(polyline({double(x), 0, double(x), H}, stroke(1, "#8da9c4", 0.25)));
        for (int y = 0; y <= 600; y += 120)
            draw.push_back(polyline({0, double(y), W, double(y)}, stroke(1, "#8da9c4", 0.25)));
        draw.push_back(polygon({0, 0, 300, 0, 260, 60, 120, 90, 0, 140}, solid("#3e5c3a", 0.8)));
        draw.push_back(
            polygon({1024, 600, 700, 600, 760, 560, 900, 530, 1024, 500}, solid("#3e5c3a", 0.8)));
        draw.push_back(circle(960, 60, 40, nullptr, stroke(2, "#f4d35e", 0.7)));
        draw.push_back(polygon({960, 14, 968, 60, 960, 106, 952, 60}, solid("#f4d35e", 0.7)));
        labelColour = "#eef4ed";
        font = "_TektonProBoldCond";
        labelSize = 16;
    } else {
        draw.push_back(rect(0, 0, W, H, vertical({"#9be37a", "#6cc551"})));
        draw.push_back(polyline({0, 185, 1024, 185}, stroke(26, "#f4e1b0")));
        draw.push_back(polyline({0, 330, 1024, 330}, stroke(26, "#f4e1b0")));
        draw.push_back(polyline({0, 460, 1024, 460}, stroke(26, "#f4e1b0")));
        draw.push_back(polyline({290, 0, 290, 600}, stroke(22, "#f4e1b0")));
        draw.push_back(polyline({770, 0, 770, 600}, stroke(22, "#f4e1b0")));
        // Scattered like the trees of velmora but with wider margins. i = 0 lands at (40, 60),
        // exactly 110 beside the place at x = 150, and is kept; i = 1 lands at (251, 191), too
        // close to the place at (180, 250), and is dropped.
        for (int i = 0; i < 18; ++i) {
            const double x = 40 + (i * 211) % 960, y = 60 + (i * 131) % 500;
            // Bushes stand clear of the places, their names and their marks.
            const bool clear = std::none_of(m.places.begin(), m.places.end(), [&](const Place& p) {
                return std::abs(p.x - x) < 110 && y > p.y - 100 && y < p.y + 90;
            });
            if (clear) draw.push_back(circle(x, y, 9, solid("#3f8f3a"), stroke(2, "#3b1f5c")));
        }
        labelColour = "#3b1f5c";
        font = "_Komix";
    }
    const bool c = game == "ossenby";
    for (std::size_t i = 0; i < m.places.size(); ++i) {
        const Place p = m.places[i];
        const std::string title = titleOf(game, m.art[i]);
        // A closed place keeps its spot on the map, locked; the button covers it once open.
        if (!c) {
            draw.push_back(
                circle(p.x, p.y, 28, solid(labelColour, 0.18), stroke(2, labelColour, 0.5)));
            draw.push_back(emoji(p.x, p.y, "\U0001F512", 24));
        }
        if (c) {
            // The place's picture in the window of its pin, and its name on a plaque beside the
            // pin's head, clear of the marks, which lie to the left below each pin.
            draw.push_back(circle(p.x, p.y, 27, solid("#fff6d8")));
            draw.push_back(emoji(p.x, p.y, glyphOf(title), 34));
            // Estimates the text width as 0.64 of the font size per byte, plus 18 for the margins:
            // nine letters at size 14 give 80.64 + 18 = 98.64. An accented letter counts as two
            // bytes and makes the plaque a little wider.
            const double w = 0.64 * labelSize * static_cast<double>(title.size()) + 18;
            // At the right edge the plaque stands above the pin, against the edge.
            const bool right = p.x + 14 + w <= W - 8;
            const double mid = right ? p.x + 14 + w / 2 : W - 8 - w / 2;
            const double top = right ? p.y - 54 - labelSize / 2 : p.y - 62 - labelSize;
            draw.push_back(roundRect(mid - w / 2, top - 3, w, labelSize + 8, 7,
                                     solid("#fff6d8", 0.92), stroke(2, labelColour)));
            draw.push_back(text(mid, top, upper(title), font, labelSize, labelColour, true));
            // The rest of the loop body is for the other two games, whose names stand below their
            // places.
            continue;
        }
        // A computed row lies 52 below the place, and 52 + 16 is 68, so it leaves this value
        // alone. A hand-set row can push the name down: at velmora's index 0 the lowest mark is at
        // 158, so the name goes to 174 instead of 92 + 68 = 160.
        double top = p.y + 68;
        if (i < m.marks.size())
            for (const auto& mark : m.marks[i]) top = std::max(top, mark[1] + 16);
        draw.push_back(text(p.x, top, title, font, labelSize, labelColour, true));
    }
    return graphic(W, H, draw, false);
}

// %g drops trailing zeros, so 70 is written as "70" and -0.064 stays as it is. It keeps six
// significant digits, enough for the coordinates here; its longest results fit well within the
// buffer.
std::string fmt(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// Writes one row of the scene table. Type "g" is a plain picture and gets no btnName, so its
// callers pass an empty one. The strings go in without escaping and must not hold quotes,
// ampersands or angle brackets.
std::string entry(const std::string& type, const std::string& name, const std::string& btn,
                  double x, double y) {
    std::string e = "  <asset type=\"" + type + "\" name=\"" + name + "\"";
    if (type != "g") e += " btnName=\"" + btn + "\"";
    return e + " pX=\"" + fmt(x) + "\" pY=\"" + fmt(y) +
           "\" sX=\"1\" sY=\"1\" alpha=\"1\" rot=\"0\"/>\n";
}

// Shared by addFlowArt, which stores the button art under this name, and mapTableHeader, which
// refers to it; the number is the art number, not the scene index.
std::string enterName(int art) {
    return "enter_game_" + std::to_string(art) + "_btn";
}

// The reverse of m.art: from an art number to its scene index, or -1 if the plan does not have it.
int indexOfArt(const MapPlan& m, int art) {
    for (std::size_t i = 0; i < m.art.size(); ++i)
        if (m.art[i] == art) return static_cast<int>(i);
    return -1;
}

// The keys are the symbol names and the second strings the visible labels, so a label can change
// freely while a key cannot. A key that is already in s is overwritten.
void velmoraFlow(json& s, const ButtonStyle& b) {
    s["tutorialbig"] = board(780, 560, vertical({"#fbefd0", "#e6c88f"}), "#7a4f1d", 28, "#b08a4a");
    for (const auto& [name, label] :
         std::vector<std::pair<std::string, std::string>>{{"StoryModeBtn", "Story"},
                                                          {"ArcadeModeBtn", "Arcade"},
                                                          {"NewGameBtn", "New game"},
                                                          {"ContinueBtn", "Continue"},
                                                          {"PlayAgainBtn", "Play again"}})
        s[name] = button(200, 62, label, 28, b);
    for (const char* d : {"Casual", "Normal", "Expert"})
        s[std::string(d) + "Btn"] = button(180, 58, d, 28, b);
    s["CommonMapBtn"] = button(140, 46, "Back", 22, b);
    s["ByPictureBtn"] = button(190, 64, "Pictures", 26, b);
    s["BySilhoueteBtn"] = button(190, 64, "Silhouettes", 24, b);
    s["ByWordBtn"] = button(190, 64, "Words", 26, b);
    // Two sets of the same icons, told apart by prefix: 40 across under "ib_" and 30 across under
    // "i_".
    addMarks(s, "ib_", 40, false);
    addMarks(s, "i_", 30, false);
    s["paper"] = graphic(300, 56,
                         {polygon({0, 8, 300, 8, 285, 28, 300, 48, 0, 48, 15, 28},
                                  vertical({"#f7d774", "#b8862b"}), stroke(3, "#5a3510"))},
                         true);
    // The cut scene: a study at night, the narrator's portrait in its frame.
    json room = json::array(
        {rect(0, 0, W, H, vertical({"#2b1640", "#5a2c4a"})),
         rect(600, 60, 320, 240, vertical({"#1e2a5a", "#7a3b5e"}), stroke(10, "#4e2a14")),
         circle(820, 120, 30, solid("#f6e7b0")),
         polygon({600, 300, 640, 230, 680, 300}, solid("#1e0f24")),
         polygon({700, 300, 760, 200, 820, 300}, solid("#1e0f24")),
         rect(0, 420, W, 180, solid("#3a1a20"))});
    // i % 2 sets the top and the colour and i % 3 the height, so the six shapes do not repeat
    // within the row.
    for (int i = 0; i < 6; ++i)
        room.push_back(rect(40 + i * 30, 120 + (i % 2) * 10, 22, 120 - (i % 3) * 14,
                            solid(i % 2 ? "#8e2a37" : "#b8862b")));
    // Drawn after the row above it so that it covers the foot of the fourth shape, which reaches
    // down to 130 + 120 = 250.
    room.push_back(rect(30, 240, 220, 10, solid("#4e2a14")));
    s["dialog_bg"] = graphic(W, H, room, false);
    json narrator = {
        roundRect(0, 0, 240, 300, 20, vertical({"#f7d774", "#b8862b"}), stroke(5, "#5a3510")),
        rect(16, 16, 208, 268, vertical({"#6a3a5a", "#2b1640"})),
        polygon({40, 284, 60, 200, 120, 184, 180, 200, 200, 284}, solid("#8e2a37")),
        polygon({100, 186, 120, 214, 140, 186}, solid("#f7e3b0"))};
    // Added last so that the neck overlaps the collar: the head starts at y = 64 and is 112 high,
    // which puts the end of the neck near 194, below the collar's top at 184. x = 75 with a width
    // of 90 centres the head on 120, the middle of the frame.
    append(narrator, face(75, 64, 90, 112, "#f1c9a5", "#6b3a1f", "#3f6e4a"));
    s["postac"] = graphic(240, 300, narrator, true);
    s["text_bg"] =
        graphic(900, 190,
                {roundRect(0, 0, 900, 190, 24, solid("#2b1018", 0.92), stroke(4, "#e8c15a")),
                 roundRect(12, 12, 876, 166, 16, nullptr, stroke(1.5, "#b8862b"))},
                true);
    s["butt_continue"] = button(170, 50, "Continue", 24, b);
}

// Some keys, such as "paper", "dialog_bg" and "butt_continue", are the same as in velmoraFlow but
// may hold other art; that works because addFlowArt runs one of these functions per call.
void tarrowindFlow(json& s, const ButtonStyle& b) {
    s["btn_story_mode"] = button(260, 64, "Story", 30, b);
    s["btn_arcade_mode"] = button(260, 64, "Arcade", 30, b);
    for (const auto& [name, label] :
         std::vector<std::pair<std::string, std::string>>{{"NewGameBtn", "New game"},
                                                          {"ContinueBtn", "Continue"},
                                                          {"PlayAgainBtn", "Play again"},
                                                          {"ReturnToMenu", "Menu"}})
        s[name] = button(210, 60, label, 28, b);
    for (const char* d : {"Casual", "Normal", "Expert"})
        s[std::string(d) + "Btn"] = button(200, 60, d, 28, b);
    s["ByPictureBtn"] = button(190, 64, "Pictures", 26, b);
    s["BySilhoueteBtn"] = button(190, 64, "Silhouettes", 24, b);
    s["ByWordBtn"] = button(190, 64, "Words", 26, b);
    // The search type that the other two games do not have; the true passed to addMarks below adds
    // its icons.
    s["ByAnagramBtn"] = button(190, 64, "Anagrams", 26, b);
    s["btn_common_level_menu"] = button(160, 52, "Map", 26, b);
    s["mapa_menu_btn"] = button(120, 44, "Menu", 22, b);
    addMarks(s, "ib_", 40, true);
    addMarks(s, "i_", 30, true);
    s["paper"] =
        graphic(280, 44,
                {roundRect(0, 0, 280, 44, 10, solid("#0b2545", 0.85), stroke(2, "#8da9c4"))}, true);
    s["end_deco"] = board(760, 540, solid("#0b2545", 0.95), "#f4d35e", 20, "#1b998b");
    s["staticTxt"] = graphic(
        520, 34,
        {text(260, 2, "More mysteries from the pack:", "_TektonProBoldCond", 26, "#f4d35e", true)},
        true);
    s["velmoraBtn"] = button(200, 56, "Velmora", 26, b);
    s["ossenbyBtn"] = button(200, 56, "Ossenby", 26, b);
    s["exitBtn"] = button(150, 50, "Exit", 26, b);
    json coast = json::array({rect(0, 0, W, H, vertical({"#0b2545", "#13315c", "#8da9c4"})),
                              rect(0, 330, W, 270, vertical({"#134074", "#0b2545"}))});
    // Each ripple is 200 wide and starts 180 after the one before, so neighbours overlap by 20
    // across. The first starts at -40 and the last ends at 1060, which covers the full width; i %
    // 3 spreads them over three heights.
    for (int i = 0; i < 6; ++i)
        coast.push_back(ellipse(i * 180 - 40, 350 + (i % 3) * 30, 200, 16, solid("#8da9c4", 0.3)));
    // The foot of the tower is at 330, where the sea begins, and the lamp on top overlaps it by 2
    // so that no gap shows.
    coast.push_back(polygon({860, 330, 885, 150, 915, 150, 940, 330}, solid("#eef4ed")));
    coast.push_back(rect(872, 118, 56, 34, solid("#f4d35e")));
    s["dialog_bg"] = graphic(W, H, coast, false);
    json keeper = {roundRect(0, 0, 260, 320, 16, solid("#f4f1de"), stroke(5, "#1b998b")),
                   rect(12, 12, 236, 296, vertical({"#8da9c4", "#13315c"})),
                   polygon({40, 308, 56, 208, 130, 190, 204, 208, 220, 308}, solid("#f4d35e")),
                   rect(124, 200, 12, 108, solid("#c1121f"))};
    // Placed by the same rule as velmora's portrait: 85 + 90 / 2 = 130 is the middle of a frame
    // 260 wide, and the neck ends near 192, just over the top of the coat at 190.
    append(keeper, face(85, 62, 90, 112, "#e0b48c", "#3a2a1a", "#2f5d8a"));
    s["w2"] = graphic(260, 320, keeper, true);
    s["phone"] = graphic(
        200, 320,
        {roundRect(0, 0, 200, 320, 28, solid("#1e1e24"), stroke(4, "#8da9c4")),
         roundRect(14, 40, 172, 230, 8, vertical({"#1b998b", "#0f6b61"})),
         emoji(100, 150, "\U0001F4DE", 90), circle(100, 292, 14, nullptr, stroke(3, "#8da9c4"))},
        true);
    s["podtekst"] = graphic(
        900, 150, {roundRect(0, 0, 900, 150, 18, solid("#f4f1de", 0.95), stroke(4, "#1b998b"))},
        true);
    s["butt_continue"] = button(170, 50, "Continue", 24, b);
}

// Labels are typed in capitals here, since button gets them as they are. This game has no icons
// per search type: the marks are the two symbols "green" and "red", whatever the type.
void ossenbyFlow(json& s, const ButtonStyle& b) {
    s["tutorial"] = board(620, 480, solid("#fff6d8"), "#3b1f5c", 34, "#ffb347");
    for (const auto& [name, label] :
         std::vector<std::pair<std::string, std::string>>{{"NewGameBtn", "NEW GAME"},
                                                          {"ContinueBtn", "CONTINUE"},
                                                          {"PlayAgainBtn", "PLAY AGAIN"},
                                                          {"ByPictureBtn", "PICTURES"},
                                                          {"BySilhoueteBtn", "SHAPES"},
                                                          {"ByWordBtn", "WORDS"},
                                                          {"CommonMapBtn", "BACK"}})
        s[name] = button(230, 70, label, 26, b);
    for (const auto& [name, label] : std::vector<std::pair<std::string, std::string>>{
             {"CasualBtn", "CASUAL"}, {"NormalBtn", "NORMAL"}, {"ExpertBtn", "EXPERT"}})
        s[name] = button(200, 48, label, 22, b);
    s["green"] = graphic(30, 30,
                         {circle(15, 15, 13, solid("#6cc551"), stroke(3, "#3b1f5c")),
                          text(15, 3, "\u2713", "DejaVu Sans", 18, "#ffffff", true)},
                         true);
    // To play: a target, ring and bull's eye, whose outline still reads when a closed place
    // darkens it.
    s["red"] = graphic(30, 30,
                       {circle(15, 15, 13.5, nullptr, stroke(1.5, "#3b1f5c")),
                        circle(15, 15, 10.5, nullptr, stroke(5, "#e63946")),
                        circle(15, 15, 7.5, nullptr, stroke(1.5, "#3b1f5c")),
                        circle(15, 15, 4, solid("#e63946"), stroke(1.5, "#3b1f5c"))},
                       true);
    // The map table refers to this key for each of the three games, so each game's function has to
    // provide it; velmora's does not come from this file's other sets by default.
    s["mapa_menu_btn"] = button(150, 56, "MENU", 24, b);
}

}  // namespace

// Expects velmora, tarrowind or ossenby. The game's own symbols go in first, then the map parts
// that are built the same way from the plan: the backdrop and one enter button per place.
void addFlowArt(const std::string& game, json& s) {
    const ButtonStyle b = buttonStyleOf(game);
    if (game == "velmora")
        velmoraFlow(s, b);
    else if (game == "tarrowind")
        tarrowindFlow(s, b);
    else
        ossenbyFlow(s, b);
    const MapPlan m = planOf(game);
    s["mapa_deco"] = mapBackdrop(game, m);
    const bool c = game == "ossenby";
    const std::string fill = game == "velmora" ? "#fbefd0" : c ? "#fff6d8" : "#eef4ed";
    const std::string ring = game == "velmora" ? "#8e2a37" : c ? "#3b1f5c" : "#1b998b";
    // Keyed by art number, so the buttons can be made in scene order here and listed in another
    // order in the table. ossenby gets rings without a glyph because its backdrop already shows
    // the place's picture.
    for (std::size_t i = 0; i < m.art.size(); ++i)
        s[enterName(m.art[i])] =
            c ? pinRing(32, ring) : medallion(30, glyphOf(titleOf(game, m.art[i])), fill, ring);
    if (c) {
        // Each place's ring pinned to the map at its top.
        json pins = json::array();
        // The needle runs from 40 to 28 above the centre. The ring reaches 32 up, so the lower 4
        // units overlap it and the pin looks stuck into the ring.
        for (const Place& p : m.places) {
            pins.push_back(polyline({p.x, p.y - 40, p.x, p.y - 28}, stroke(3, "#3b1f5c")));
            pins.push_back(circle(p.x, p.y - 42, 6, solid("#e63946"), stroke(2, "#3b1f5c")));
            pins.push_back(circle(p.x - 2, p.y - 44, 2, solid("#ffffff", 0.8)));
        }
        s["pins"] = graphic(W, H, pins, false);
        // Over a closed place: its picture veiled, and a padlock.
        s["map_lock"] = graphic(64, 64,
                                {circle(32, 32, 27, solid("#1e1030", 0.45)),
                                 circle(50, 48, 13, solid("#fff6d8"), stroke(2.5, "#3b1f5c")),
                                 emoji(50, 48, "\U0001F512", 17)},
                                true);
    }
}

// Returns the whole header as text and writes no file. The layout table goes in as a raw string,
// so no name in it may hold a closing bracket followed by a quote, which would end the string
// early. The game's name is also used as the namespace and must be a valid identifier.
std::string mapTableHeader(const std::string& game) {
    const MapPlan m = planOf(game);
    std::string table = entry("g", "mapa_deco", "", 0, 0);
    const bool c = game == "ossenby";
    if (c) table += entry("sp_btn", "mapa_menu_btn", "menu", m.menu.x, m.menu.y);
    if (c) {
        // Rows follow the scene index here. The art name and the button name differ: index 0 has
        // art 4, so enter_game_4_btn gets "ho1".
        for (std::size_t i = 0; i < m.art.size(); ++i)
            table += entry("sp_btn", enterName(m.art[i]), "ho" + std::to_string(i + 1),
                           m.places[i].x, m.places[i].y);
        table += entry("g", "pins", "", 0, 0);
    } else {
        // Rows run from the highest art number down, while the "ho" number still comes from the
        // scene index: in tarrowind art 13 is at index 0 and becomes "ho1".
        for (int art = static_cast<int>(m.art.size()); art >= 1; --art) {
            const int i = indexOfArt(m, art);
            table += entry("sp_btn", enterName(art), "ho" + std::to_string(i + 1), m.places[i].x,
                           m.places[i].y);
        }
        // The strip is set a little below the score's own position: at y = 26 for velmora and 28
        // for tarrowind.
        table += entry("g", "paper", "", m.score.x, m.score.y + (game == "velmora" ? 18 : 20));
        table += entry("sb_btn", "mapa_menu_btn", "menu", m.menu.x, m.menu.y);
    }
    std::string marks;
    if (c) {
        for (const auto& r : m.cRows)
            marks += "    {" + fmt(r[0]) + ", " + fmt(r[1]) + ", " + fmt(r[2]) + "},\n";
    } else {
        // The rows are written out flat, so the slot count is lost: mark t of place i stands at 3
        // * i + t in velmora, 57 in all, and at 4 * i + t in tarrowind, 64 in all. ossenby has one
        // row per place, 14 in all.
        for (const auto& row : m.marks)
            for (const auto& r : row)
                marks += "    {" + fmt(r[0]) + ", " + fmt(r[1]) + ", " + fmt(r[2]) + "},\n";
    }
    // "#4a2a0c" becomes 0x4a2a0c, a colour without an alpha part.
    const std::string colour = "0x" + m.scoreColour.substr(1);
    return "#pragma once\n// Generated by qvgameart: the level map's scene layout table and the "
           "places of its marks.\n// clang-format off\n#include "
           "\"engine/flow/FlowContent.h\"\n\nnamespace " +
           game + " {\n\ninline constexpr const char* kMapTable = R\"(<data>\n" + table +
           "</data>)\";\n\ninline constexpr engine::MarkPlace kMapMarks[] = {\n" + marks +
           "};\n\ninline constexpr double kMapScoreX = " + fmt(m.score.x) +
           ";\ninline constexpr double kMapScoreY = " + fmt(m.score.y) +
           ";\ninline constexpr std::uint32_t kMapScoreColour = " + colour +
           ";\n\n}  // namespace " + game + "\n";
}

}  // namespace gameart
