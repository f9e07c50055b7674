/*
 * Builds the host's dialogue modules as JSON and draws its standalone pictures. A module starts as
 * a list of shapes in stage coordinates, which becomes a symbol, is hung on a named "dialog" node
 * and is returned with the stage size and symbol table. The picture writers take the same kind of
 * shape list, build it into a display object, snapshot it and save the result. Both paths share
 * the gems, the envelope or the coin, so a change to one of those helpers shows up in several
 * outputs. Later shapes lie over earlier ones, so the order of the push_back calls is part of each
 * design.
 */
#include "hostart/HostArt.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "gameart/Recipe.h"
#include "launcherart/TileArt.h"
#include "runtime/art/JpegData.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/BitmapCache.h"
#include "runtime/render/Snapshot.h"

namespace hostart {

namespace {

using namespace gameart;  // the recipe builders
using launcherart::kGold;
using launcherart::kPlum;
using nlohmann::json;

// The quieter text colour, for small print, the decline question and the games' taglines.
const char* const kLilac = "#d9c9f0";

// Gold marks the button that accepts or goes on: sign up, watch the video, go back to the offer,
// close a result.
gameart::ButtonStyle goldStyle() {
    return {{"#f7d774", "#d49b32"},
            {"#ffe596", "#e2ad46"},
            "#fff3c4",
            2.5,
            16,
            "Arial",
            kPlum,
            true,
            "",
            ""};
}

// Marks the button that turns an offer down, so that it stands back beside a gold one.
gameart::ButtonStyle plainStyle() {
    return {{"#4a2a78", "#2a1548"},
            {"#5c3694", "#361c5c"},
            kGold,
            2.5,
            16,
            "Arial",
            "#ffffff",
            true,
            "",
            ""};
}

// Makes a paragraph in a box whose left edge is x and whose width is w. The middle handed to
// text() is only a starting value: "x" is overwritten with the left edge below, and "w" and "wrap"
// are added to go with it.
json wrapped(double x, double y, double w, const std::string& words, double size,
             const std::string& colour, bool bold = false) {
    json t = text(x + w / 2, y, words, "Arial", size, colour, bold);
    t["x"] = x;
    t["w"] = w;
    t["wrap"] = true;
    return t;
}

// The pack's three gems in a row centred on (x, y).
void gems(json& d, double x, double y, double r) {
    // i - 1 runs over -1, 0 and 1, so the middle gem sits on x and its neighbours 3r to either
    // side. With r = 8 the centres are 24 apart and each gem is 16 wide, which leaves gaps of 8.
    for (int i = 0; i < 3; ++i) {
        const double cx = x + (i - 1) * r * 3;
        // The corners go top, right, bottom, left, which makes a diamond 2r wide and 2r high.
        d.push_back(polygon({cx, y - r, cx + r, y, cx, y + r, cx - r, y},
                            solid(launcherart::kGemColours[i])));
    }
}

// An envelope centred on (x, y), w wide.
void envelope(json& d, double x, double y, double w) {
    // The height follows from the width: w = 92 gives h = 58.88. l and t are the top left corner,
    // and all the folds below are measured from it.
    const double h = w * 0.64, l = x - w / 2, t = y - h / 2;
    d.push_back(roundRect(l, t, w, h, 6, vertical({"#fff8e6", "#f1dfb8"}), stroke(2.5, kGold)));
    // The flap's fold runs from both top corners down to a point 58% of the way down, on the
    // centre line.
    d.push_back(polyline({l + 4, t + 4, x, t + h * 0.58, l + w - 4, t + 4}, stroke(2.5, kGold)));
    d.push_back(polyline({l + 4, t + h - 4, x - w * 0.16, t + h * 0.46}, stroke(1.5, kGold, 0.7)));
    d.push_back(
        polyline({l + w - 4, t + h - 4, x + w * 0.16, t + h * 0.46}, stroke(1.5, kGold, 0.7)));
    // The seal is centred on the flap's tip and pushed last, so that it covers the point where the
    // two folds meet.
    d.push_back(circle(x, t + h * 0.58, w * 0.09, solid("#c0392b"), stroke(1.5, "#8e2a20")));
}

}  // namespace

// Lays the card out for one orientation. The art is drawn in the coordinates of the whole stage,
// so the dialog node needs no position of its own and the buttons inside it can use stage points
// directly.
json optInModule(double width, double height) {
    // A square stage counts as portrait here, as in the other modules.
    const bool landscape = width > height;
    const double pw = landscape ? 640 : 520, ph = landscape ? 420 : 480;
    // Centres the card: on 1024 x 600 its corner is at (192, 90), on 600 x 1024 at (40, 272).
    const double px = (width - pw) / 2, py = (height - ph) / 2;
    const double cx = width / 2;

    // The first shape dims the whole stage, so it has to come before the card and its shadow.
    json d = json::array({rect(0, 0, width, height, solid("#0d0820", 0.72))});
    d.push_back(roundRect(px + 5, py + 8, pw, ph, 22, solid("#000000", 0.4)));
    d.push_back(roundRect(px, py, pw, ph, 22, vertical({"#3b2160", "#1d1434"}), stroke(3, kGold)));
    d.push_back(roundRect(px + 8, py + 8, pw - 16, ph - 16, 16, nullptr, stroke(1.2, kGold, 0.5)));
    gems(d, cx, py + 34, 8);
    d.push_back(
        text(cx, py + 52, "Join our newsletter", "Cooper Black", landscape ? 36 : 34, kGold));
    envelope(d, cx, py + (landscape ? 150 : 160), landscape ? 92 : 104);
    // The text column keeps 48 clear on each side of the card, which makes it 544 wide in
    // landscape and 424 in portrait.
    const double tx = px + 48, tw = pw - 96;
    const double ty = py + (landscape ? 206 : 226);
    d.push_back(wrapped(tx, ty, tw,
                        "Be the first to hear about our new hidden-object games, and get "
                        "offers only our subscribers see.",
                        18, "#ffffff"));
    d.push_back(wrapped(tx, ty + (landscape ? 70 : 84), tw,
                        "Tap Sign me up to send us a short e-mail. You can unsubscribe at any "
                        "time.",
                        14, kLilac));

    json symbols;
    symbols["art_optIn"] = graphic(width, height, d, false);
    symbols["art_optIn"]["raster"] = 1;
    const double bw = landscape ? 230 : 200, bh = 56;
    symbols["art_signUp"] = button(bw, bh, "Sign me up", 20, goldStyle());
    symbols["art_noThanks"] = button(bw, bh, "No thanks", 20, plainStyle());

    // The buttons, centred at these points, sit in the dialogue: the root's first child.
    const double by = py + ph - 62;
    // Half the gap and half a button separate each centre from the middle. In landscape that is 14
    // + 115, so the centres are at 383 and 641 and the buttons span 268 to 498 and 526 to 756,
    // inside the card's 192 to 832.
    const double gap = landscape ? 28 : 20;
    json signUp = {{"name", "btn_signUp"}, {"symbol", "art_signUp"}};
    json noThanks = {{"name", "btn_noThanks"}, {"symbol", "art_noThanks"}};
    signUp["x"] = cx + gap / 2 + bw / 2;
    noThanks["x"] = cx - gap / 2 - bw / 2;
    signUp["y"] = noThanks["y"] = by;
    json dialog = {
        {"name", "dialog"}, {"symbol", "art_optIn"}, {"children", json::array({noThanks, signUp})}};
    // The suffix follows the orientation and matches the -l and -p file names the main program
    // writes.
    json root = {{"name", landscape ? "newsletterSignUp-l" : "newsletterSignUp-p"},
                 {"children", json::array({dialog})}};
    return {{"stage", {width, height}}, {"symbols", symbols}, {"root", root}};
}

namespace {

// A text part the host can find by name. x and y are the box's top left corner and w and h its
// size; the words are centred across it.
json textNode(const char* name, double x, double y, double w, double h, const char* font,
              double size, const std::string& colour, const std::string& words, bool bold = false) {
    return {{"name", name},
            {"x", x},
            {"y", y},
            {"text",
             {{"w", w},
              {"h", h},
              {"font", font},
              {"size", size},
              {"color", colour},
              {"bold", bold},
              {"align", "center"},
              {"words", words}}}};
}

// Places a button symbol by its centre, as the left and right positions worked out by the callers
// expect.
json buttonNode(const char* name, const char* symbol, double x, double y) {
    return {{"name", name}, {"symbol", symbol}, {"x", x}, {"y", y}};
}

// The panel every reward dialogue draws: a dimmed stage and a plum card with a gold rim.
struct Panel {
    // The card's top left corner and its size, in stage coordinates.
    double x, y, w, h;
};
// The braces fill Panel in the order x, y, w, h. A 600 x 400 card on a 1024 x 600 stage gets its
// corner at (212, 100).
Panel centred(double width, double height, double w, double h) {
    return {(width - w) / 2, (height - h) / 2, w, h};
}
// Returns the shape list with dimmer, shadow, card and inner rim in it; callers append their own
// shapes so that these lie on top of the card.
json panelArt(double width, double height, const Panel& p) {
    json d = json::array({rect(0, 0, width, height, solid("#0d0820", 0.72))});
    d.push_back(roundRect(p.x + 5, p.y + 8, p.w, p.h, 22, solid("#000000", 0.4)));
    d.push_back(
        roundRect(p.x, p.y, p.w, p.h, 22, vertical({"#3b2160", "#1d1434"}), stroke(3, kGold)));
    d.push_back(
        roundRect(p.x + 8, p.y + 8, p.w - 16, p.h - 16, 16, nullptr, stroke(1.2, kGold, 0.5)));
    return d;
}

// A gold coin with a star: the bonus.
void coin(json& d, double x, double y, double r) {
    d.push_back(circle(x + 2, y + 3, r, solid("#000000", 0.35)));
    d.push_back(circle(x, y, r, vertical({"#ffe596", "#d49b32"}), stroke(2.5, "#a8741f")));
    d.push_back(circle(x, y, r * 0.74, nullptr, stroke(1.5, "#fff3c4", 0.8)));
    // The star is one outline of ten points, 0.6283185 radians (36 degrees) apart, starting at -90
    // degrees, which is straight up because y grows downwards. Even points lie at 0.55r and odd
    // ones at 0.24r, so r = 34 gives tips at 18.7 and notches at 8.16.
    std::vector<double> star;
    for (int i = 0; i < 10; ++i) {
        const double a = -1.5707963 + i * 0.6283185, rr = i % 2 ? r * 0.24 : r * 0.55;
        star.push_back(x + rr * std::cos(a));
        star.push_back(y + rr * std::sin(a));
    }
    d.push_back(polygon(star, solid("#fff3c4"), stroke(1, "#a8741f")));
}

// Wraps a finished dialogue in the same stage, symbols and root structure as the newsletter
// module, with the dialog as the root's only child.
json module(const std::string& name, double width, double height, json symbols, json dialog) {
    json root = {{"name", name}, {"children", json::array({dialog})}};
    return {{"stage", {width, height}}, {"symbols", symbols}, {"root", root}};
}

}  // namespace

// Puts the parts of all three steps (the question, the claim and the second thought) into one
// dialog at the same places. The frames list at the end says which of them show together, so
// without it the texts and buttons would lie on top of each other.
json rewardOptInModule(double width, double height) {
    const bool landscape = width > height;
    const Panel p = centred(width, height, landscape ? 600 : 520, 400);
    const double cx = width / 2, tx = p.x + 40, tw = p.w - 80;
    json d = panelArt(width, height, p);
    coin(d, cx, p.y + 168, 34);

    json symbols;
    symbols["art_card"] = graphic(width, height, d, false);
    symbols["art_card"]["raster"] = 1;
    // The logo is a symbol of its own, drawn around (30, 10); placing it at cx - 30 below puts its
    // middle gem on the card's centre line.
    json logo = json::array();
    gems(logo, 30, 10, 8);
    symbols["art_logo"] = graphic(60, 20, logo, false);
    const double bw = landscape ? 230 : 200, bh = 56;
    symbols["art_sure"] = button(bw, bh, "Sure!", 20, goldStyle());
    symbols["art_claim"] = button(bw, bh, "Watch video", 20, goldStyle());
    symbols["art_noThanks"] = button(bw, bh, "No thanks", 20, plainStyle());
    symbols["art_cancel"] = button(bw, bh, "Skip bonus", 20, plainStyle());
    symbols["art_wait"] = button(bw, bh, "Wait, go back", 20, goldStyle());

    const double by = p.y + p.h - 62, gap = landscape ? 28 : 20;
    // These are the centres of two button slots, and each slot is used once per step: left by the
    // two "No thanks" buttons and "Wait, go back", right by "Sure!", "Watch video" and "Skip
    // bonus".
    const double left = cx - gap / 2 - bw / 2, right = cx + gap / 2 + bw / 2;
    // The step texts start just below the coin: its lower edge is at p.y + 168 + 34 = p.y + 202,
    // and the text begins 12 further down.
    const double mid = p.y + 214;
    // achievementText and rewardText start with the word "initial", which only holds the place of
    // the real wording. Names must be unique here, because the frames refer to parts by name; this
    // is why there is a noThanksButton2 that shares its symbol with noThanksButton.
    json parts = json::array({
        {{"name", "brandLogo"}, {"symbol", "art_logo"}, {"x", cx - 30}, {"y", p.y + 22}},
        textNode("achievementText", tx, p.y + 44, tw, 80, "Cooper Black", 28, kGold, "initial"),
        textNode("askText", tx, mid, tw, 56, "Arial", 18, "#ffffff",
                 "Watch a short video and earn a bonus?"),
        textNode("rewardText", tx, mid, tw, 56, "Arial", 19, "#ffffff", "initial", true),
        textNode("declineText", tx, mid, tw, 56, "Arial", 18, kLilac,
                 "Are you sure? Without the video there is no bonus this time."),
        buttonNode("noThanksButton", "art_noThanks", left, by),
        buttonNode("sureButton", "art_sure", right, by),
        buttonNode("noThanksButton2", "art_noThanks", left, by),
        buttonNode("btn_claimReward", "art_claim", right, by),
        buttonNode("waitButton", "art_wait", left, by),
        buttonNode("btn_cancel", "art_cancel", right, by),
    });
    json dialog = {{"name", "dialog"}, {"symbol", "art_card"}, {"children", parts}};
    json doc = module(landscape ? "brandOptIn-l" : "brandOptIn-p", width, height, symbols, dialog);
    // The three groups share no name, and together they cover the parts that come and go.
    // brandLogo and achievementText are in none of them, so no frame shows or hides them. A new
    // part that belongs to one step must be added to its group as well as to parts.
    const json ask = {"askText", "sureButton", "noThanksButton"};
    const json claim = {"rewardText", "btn_claimReward", "noThanksButton2"};
    const json decline = {"declineText", "btn_cancel", "waitButton"};
    // Builds one frame: it shows its own group and hides the other two joined together. For the
    // first frame that is three names shown and six hidden, so moving between any two frames
    // leaves nothing over from the one before.
    const auto frame = [](const json& shows, const json& a, const json& b, json buttons) {
        json hides = a;
        for (const auto& n : b) hides.push_back(n);
        return json{{"shows", shows}, {"hides", hides}, {"buttons", std::move(buttons)}};
    };
    // Counted from 1, the numbers beside the buttons match the order of this array: "Sure!" has 2
    // for the claim, both "No thanks" buttons have 3 for the second thought, and "Wait, go back"
    // has 2 again. Reordering the frames means renumbering them. btn_claimReward and btn_cancel
    // have no number, as neither leads to another frame.
    doc["frames"] =
        json::array({frame(ask, claim, decline, {{"sureButton", 2}, {"noThanksButton", 3}}),
                     frame(claim, ask, decline, {{"noThanksButton2", 3}}),
                     frame(decline, ask, claim, {{"waitButton", 2}})});
    return doc;
}

// Draws the closing card for either outcome. Both share the layout, and the flag picks the title,
// the emblem, the text part and the names, so the host must look for different parts in each.
json rewardResultModule(double width, double height, bool success) {
    const bool landscape = width > height;
    const Panel p = centred(width, height, landscape ? 560 : 500, 360);
    const double cx = width / 2, tx = p.x + 40, tw = p.w - 80;
    json d = panelArt(width, height, p);
    gems(d, cx, p.y + 34, 8);
    d.push_back(text(cx, p.y + 52, success ? "Bonus earned!" : "No bonus this time", "Cooper Black",
                     34, kGold));
    if (success) {
        coin(d, cx, p.y + 150, 38);
    } else {
        // The failure emblem has the coin's centre and radius, so the text below fits either one.
        // Its cross reaches 14 each way from that centre.
        d.push_back(circle(cx, p.y + 150, 38, vertical({"#4a2a78", "#24123d"}), stroke(3, kGold)));
        d.push_back(polyline({cx - 14, p.y + 136, cx + 14, p.y + 164}, stroke(6, "#e8d9ff")));
        d.push_back(polyline({cx + 14, p.y + 136, cx - 14, p.y + 164}, stroke(6, "#e8d9ff")));
    }
    json symbols;
    symbols["art_card"] = graphic(width, height, d, false);
    symbols["art_card"]["raster"] = 1;
    symbols["art_close"] = button(200, 56, success ? "Great!" : "OK", 20, goldStyle());
    json parts = json::array();
    if (success) {
        parts.push_back(textNode("finalRewardText", tx, p.y + 204, tw, 56, "Arial", 19, "#ffffff",
                                 "initial", true));
    } else {
        parts.push_back(textNode("failureText", tx, p.y + 204, tw, 56, "Arial", 18, "#ffffff",
                                 "The video did not play to the end, so no bonus was given."));
    }
    // The two outcomes share the button's symbol and place but not its node name. On a 1024 x 600
    // stage the text box ends at y = 380 and this button, centred at 418 and 56 high, begins at
    // 390.
    parts.push_back(buttonNode(success ? "btn_closeConfirmation" : "btn_closeFailure", "art_close",
                               cx, p.y + p.h - 62));
    json dialog = {{"name", "dialog"}, {"symbol", "art_card"}, {"children", parts}};
    // Gives one of four names, such as "rewardSuccess-l" or "rewardFailure-p".
    const std::string name =
        std::string(success ? "rewardSuccess" : "rewardFailure") + (landscape ? "-l" : "-p");
    return module(name, width, height, symbols, dialog);
}

namespace {

// The e-mail button: a round gold badge with an envelope, 72 x 72.
bool writeEmailButton(const std::filesystem::path& file) {
    json d = json::array({circle(38, 40, 33, solid("#000000", 0.35))});
    // With half of its 3 wide rim the disc reaches 34.5 from (36, 36), which just fits the 72 x 72
    // picture.
    d.push_back(circle(36, 36, 33, vertical({"#4a2a78", "#24123d"}), stroke(3, kGold)));
    envelope(d, 36, 36, 38);
    const auto badge = launcherart::build(d);
    return launcherart::write(runtime::snapshot(*badge, 72, 72, 0), file);
}

// A reward programme's store badge: a coin on a disc, with a red spot under the count text
// the host writes at (65, 70), 40 wide.
bool writeRewardBadge(const std::filesystem::path& file, const char* top, const char* bottom) {
    // The two colours are the top and bottom of the disc's gradient; they are all that differs
    // between the reward badges.
    json d = json::array({circle(50, 48, 42, solid("#000000", 0.35))});
    d.push_back(circle(48, 45, 42, vertical({top, bottom}), stroke(3, kGold)));
    coin(d, 46, 42, 24);
    // The spot's centre follows from the count text: 65 + 40 / 2 = 85. If the host's text box
    // moves, the spot has to move with it.
    d.push_back(circle(85, 82, 16, solid("#c0392b"), stroke(2, "#ffffff")));
    const auto badge = launcherart::build(d);
    return launcherart::write(runtime::snapshot(*badge, 110, 104, 0), file);
}

// The id selects the game's picture and names its advert file; name and line are the words shown.
// centreX is measured across the full stage picture, before any scaling.
struct Game {
    const char* id;
    const char* name;
    double centreX;  // where a card centres the game's picture
    const char* line;
};
// The order counts: the offline page places the games in it, and the advert feeds pick theirs by
// index.
const Game kGames[3] = {{"velmora", "Velmora", 846, "A story of a lakeside town"},
                        {"tarrowind", "Tarrowind", 489, "Words, shapes and anagrams"},
                        {"ossenby", "Ossenby", 160, "Race the clock"}};

// The part of the game's picture centred on its spot, shownH of its height from `top`, in a
// w x h bitmap.
std::shared_ptr<runtime::Bitmap> card(const Game& g, double w, double h) {
    constexpr double top = 60, shownH = 440;
    // Takes the larger of two scales, so that the picture covers the card both ways. With a stage
    // 1024 wide, a 288 x 160 card gets max(0.364, 0.281) and shows 792 of the width, while a 408 x
    // 174 card is bound by its width and shows all 1024, with slightly less than shownH of the
    // height.
    const double scale = std::max(h / shownH, w / launcherart::kStageW);
    const double shownW = w / scale;
    // Keeps the window inside the picture. With 792 of 1024 shown, Velmora's 846 - 396 = 450 is
    // held at 232, Tarrowind's 93 stands, and Ossenby's -236 becomes 0. The inner max keeps the
    // upper bound from falling below zero, since std::clamp needs its bounds in order.
    const double left =
        std::clamp(g.centreX - shownW / 2, 0.0, std::max(0.0, launcherart::kStageW - shownW));
    // The scale and the offset are set on the picture and the snapshot is taken of this parent, so
    // the wanted part falls at the parent's origin.
    auto whole = std::make_shared<runtime::Sprite>();
    auto picture = launcherart::gamePicture(g.id);
    picture->setScaleX(scale);
    picture->setScaleY(scale);
    // The offset is in scaled units: a left of 93 at a scale of 0.364 moves the picture about 34
    // pixels to the left.
    picture->setX(-left * scale);
    picture->setY(-top * scale);
    whole->addChild(picture);
    const auto s = runtime::snapshot(*whole, static_cast<int>(w), static_cast<int>(h), 0);
    // Copies the pixels into a bitmap of their own, so callers get a flat picture they can place
    // without touching the scale used here.
    auto data = std::make_shared<runtime::BitmapData>(s.width(), s.height(), true, 0);
    runtime::BitmapCache::copyToBitmapData(s, *data);
    return std::make_shared<runtime::Bitmap>(data, true);
}

// The page shown where the more-games server cannot be: the pack's games and the way back.
bool writeOffline(double width, double height, const std::filesystem::path& file) {
    // Draws in three layers: the background with its panels and words, then the game pictures,
    // then a thin rim over each picture's edge.
    const bool landscape = width > height;
    const double cx = width / 2;
    json d = json::array({rect(0, 0, width, height, vertical({"#2a1a4a", "#1a0f33", "#0d0820"}))});
    d.push_back(circle(cx, height * 0.4, width * 0.45,
                       {{"type", "radial"},
                        {"colors", {kGold, kGold}},
                        {"alphas", {0.12, 0}},
                        {"ratios", {0, 255}}}));
    gems(d, cx, 38, 9);
    d.push_back(
        text(cx, 56, "More games from Quillvane", "Cooper Black", landscape ? 40 : 34, kGold));
    const double cw = landscape ? 288 : 420, ch = landscape ? 190 : 180;
    // Only the landscape row uses the gap; the portrait column sets its spacing by row height.
    const double gap = landscape ? 30 : 0;
    const double rowTop = landscape ? 168 : 128;
    struct Place {
        double x, y;
    };
    Place places[3];
    // In landscape the panels start at x = 50, 368 and 686, and the last ends at 974, which leaves
    // 50 on both sides of 1024. In portrait they stack at y = 128, 392 and 656; each is 180 + 64
    // high, so the step of ch + 84 leaves 20 between them.
    for (int i = 0; i < 3; ++i)
        places[i] = landscape ? Place{cx + (i - 1) * (cw + gap) - cw / 2, rowTop}
                              : Place{cx - cw / 2, rowTop + i * (ch + 84)};
    for (int i = 0; i < 3; ++i) {
        const auto& p = places[i];
        // A panel is 64 higher than its picture area, to hold the name and the tagline.
        d.push_back(roundRect(p.x + 4, p.y + 6, cw, ch + 64, 14, solid("#000000", 0.4)));
        d.push_back(roundRect(p.x, p.y, cw, ch + 64, 14, solid(kPlum, 0.95), stroke(2.5, kGold)));
        d.push_back(text(p.x + cw / 2, p.y + ch + 12, kGames[i].name, "Cooper Black", 24, kGold));
        d.push_back(text(p.x + cw / 2, p.y + ch + 42, kGames[i].line, "Arial", 13, kLilac, true));
    }
    // In portrait the last panel ends at 900 and this line starts at 928; in landscape the row
    // ends at 422 and it starts at 508.
    const double foot = height - (landscape ? 92 : 96);
    d.push_back(text(cx, foot, "Connect to the internet to see all our games in the store.",
                     "Arial", 17, "#ffffff"));
    // The corner radius is half the height, so the ends are full half circles.
    d.push_back(
        roundRect(cx - 150, foot + 34, 300, 42, 21, solid("#0d0820", 0.55), stroke(2, kGold, 0.8)));
    d.push_back(text(cx, foot + 45, "Tap anywhere to go back", "Arial", 16, kGold, true));

    auto page = launcherart::build(d);
    for (int i = 0; i < 3; ++i) {
        // The picture is inset by 6 at the left, top and right and ends exactly at ch, where the
        // caption area begins.
        auto picture = card(kGames[i], cw - 12, ch - 6);
        picture->setPosition(places[i].x + 6, places[i].y + 6);
        page->addChild(picture);
        // The rim is a separate object because anything in the page's own shape list would lie
        // under the picture.
        auto rim = launcherart::build(
            json::array({roundRect(places[i].x + 6, places[i].y + 6, cw - 12, ch - 6, 8, nullptr,
                                   stroke(1.5, kGold, 0.8))}));
        page->addChild(rim);
    }
    // JPEG keeps no transparency, which suits this page because its first rectangle fills the
    // whole stage.
    const auto s = runtime::snapshot(*page, static_cast<int>(width), static_cast<int>(height));
    return runtime::writeJpeg(s, file);
}

// A house advert, 300 x 250: the game's picture under its name and a gold "Play now".
bool writeAdvertPicture(const Game& g, const std::filesystem::path& file) {
    // Layers the advert as the offline page does: card, picture, then rim, name and button. The
    // picture ends at y = 166, the name starts at 172 and the button takes 208 to 240 of the 250.
    constexpr double w = 300, h = 250;
    json frame = json::array({roundRect(0, 0, w, h, 14, solid(kPlum), stroke(3, kGold))});
    auto advert = launcherart::build(frame);
    auto picture = card(g, w - 12, 160);
    picture->setPosition(6, 6);
    advert->addChild(picture);
    json d = json::array({roundRect(6, 6, w - 12, 160, 8, nullptr, stroke(1.5, kGold, 0.8))});
    d.push_back(text(w / 2, 172, g.name, "Cooper Black", 26, kGold));
    d.push_back(roundRect(w / 2 - 64, 208, 128, 32, 16, vertical({"#f7d774", "#d49b32"}),
                          stroke(1.5, "#fff3c4")));
    d.push_back(text(w / 2, 214, "Play now", "Arial", 16, kPlum, true));
    advert->addChild(launcherart::build(d));
    return launcherart::write(runtime::snapshot(*advert, int(w), int(h), 0), file);
}

// The packaged house-advert feeds: one advert each, id "1", a picture under "ads/".
bool writeAdverts(const std::filesystem::path& folder) {
    struct Feed {
        const char* platform;
        const Game& game;
        const char* link;
    };
    const Feed feeds[] = {
        {"appworld", kGames[0], "https://appworld.blackberry.com/webstore/content/59938214"},
        {"nook", kGames[1], "nookdetails://2940147158352"},
        {"kindle", kGames[2], "https://www.amazon.com/gp/mas/dl/android?p=com.quillvane.ossenby"},
    };
    // The folder must exist before the pictures and feeds are opened in it, as opening a file for
    // writing does not create directories.
    std::filesystem::create_directories(folder / "ads");
    for (const auto& f : feeds) {
        // The same relative path names the file under folder and goes into the feed as imageUrl,
        // so it counts from folder and not from ads/, where the feed itself lies.
        const std::string picture = std::string("ads/advert-") + f.game.id + ".png";
        if (!writeAdvertPicture(f.game, folder / picture)) return false;
        std::ofstream xml(folder / "ads" / (std::string("adverts-") + f.platform + ".xml"),
                          std::ios::trunc);
        // The values go into the attributes as they stand, so a link containing an ampersand or a
        // double quote must already be escaped in the table above.
        xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<adverts>\n  <advert id=\"1\" "
               "imageUrl=\""
            << picture << "\" link=\"" << f.link << "\"/>\n</adverts>\n";
        // Also catches a feed that could not be opened, since writing to a failed stream leaves it
        // failed.
        if (!xml) return false;
    }
    return true;
}

}  // namespace

// Stops at the first picture that fails and returns false; files written before it stay. The main
// program creates the folder before calling this, because the first pictures are written before
// writeAdverts makes any directory.
bool writePictures(const std::filesystem::path& folder) {
    return writeEmailButton(folder / "emailButton.png") &&
           writeRewardBadge(folder / "lootsieOverlay.png", "#2f8a5b", "#14452c") &&
           writeRewardBadge(folder / "storeButton.png", "#2a6fb0", "#123a63") &&
           writeAdverts(folder) && writeOffline(1024, 600, folder / "moregamesL.jpg") &&
           writeOffline(600, 1024, folder / "moregamesP.jpg");
}

}  // namespace hostart
