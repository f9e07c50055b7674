/*
 * Builds the front-screen art of a game as JSON drawing recipes: a full backdrop, the menu's
 * buttons, a framed panel and two sound entries. frontManifest picks one of three builders by
 * name; each takes its button look from buttonStyleOf, lists its shapes from back to front, files
 * them under symbol names and ends with addShared for the entries that are alike. Nothing is kept
 * between calls, so the result depends on the game's name alone. An unknown name gives null from
 * frontManifest but a default style from buttonStyleOf.
 */
#include "gameart/FrontArt.h"

#include <cmath>

#include "gameart/Recipe.h"

namespace gameart {

namespace {

// The shapes below use plain numbers laid out for this 1024 by 600 stage, so a change to W or H
// alone would not move them.
constexpr double W = 1024;
constexpr double H = 600;

}  // namespace

// The style is filled by position, so each value must keep its place in the list. An unknown name
// gives a default-built style and no error.
ButtonStyle buttonStyleOf(const std::string& game) {
    if (game == "velmora")
        return {{"#8e2a37", "#4e0f19"},
                {"#a83a48", "#62151f"},
                "#e8c15a",
                3,
                16,
                "_TraceMe",
                "#fbe9b7",
                false,
                "#3f8f3a",
                "#7d6a5a"};
    if (game == "tarrowind")
        return {{"#1b998b", "#0f6b61"},
                {"#2ab7a7", "#148277"},
                "#e0f2f1",
                2,
                8,
                "_TektonProBoldCond",
                "#ffffff",
                true,
                "#1b998b",
                "#56677a"};
    if (game == "ossenby")
        return {{"#ffb347", "#f37012"},
                {"#ffc46b", "#ff8a2a"},
                "#3b1f5c",
                4,
                24,
                "_Komix",
                "#ffffff",
                true,
                "#6cc551",
                "#9e8fb2"};
    return {};
}

namespace {

// What every game has alike: the settings switches in its button style, and its two sounds.
void addShared(json& s, const ButtonStyle& b) {
    // Assignment replaces an entry of the same key, and the builders call this last, so these four
    // entries win over any set before.
    s["MusicBtn"] = switchClip(150, 130, "MUSIC", "\u266A", b);
    s["SoundBtn"] = switchClip(150, 130, "EFFECTS", "\u2605", b);
    s["muza"] = sound("muza.wav");
    s["strzal"] = sound("takeitem.wav");
}

// Velmora: an old town at dusk, burgundy and gold.
json velmora() {
    const ButtonStyle b = buttonStyleOf("velmora");
    // The second circle has the moon's radius but lies 15 left and 10 up, so its faint tint leaves
    // a bright crescent at the lower right.
    json towers = json::array({rect(0, 0, W, H, vertical({"#2b1640", "#7a3b5e", "#d9824b"})),
                               circle(830, 110, 46, solid("#f6e7b0")),
                               circle(815, 100, 46, solid("#c98a6a", 0.35))});
    for (int i = 0; i < 14; ++i) {
        // The fixed factors scatter the stars the same way on each run. The remainder is taken
        // before the sum: star 5 gets x = 60 + 355 = 415 and y = 40 + 185 % 160 = 65.
        const double x = 60 + i * 71 % 960, y = 40 + (i * 37) % 160;
        // Stars within 70 of the moon's centre are left out, or they would shine in front of it:
        // star 11 falls at (841, 127), about 20 away.
        if (std::hypot(x - 830, y - 110) > 70) towers.push_back(circle(x, y, 2, solid("#fff4d0")));
    }
    // One outline for the whole town, in x, y pairs: up from the lower left corner, along the
    // roofs and back down at the right edge. A number lost from the list would shift all the pairs
    // after it.
    towers.push_back(polygon(
        {0,   600, 0,   430, 60,  430, 60,  380, 90,  340, 120, 380, 120,  440, 220,  440, 220, 400,
         260, 400, 260, 460, 330, 460, 330, 350, 360, 300, 390, 350, 390,  470, 520,  470, 520, 420,
         560, 390, 600, 420, 600, 480, 700, 480, 700, 360, 730, 320, 760,  360, 760,  450, 860, 450,
         860, 400, 900, 400, 900, 440, 960, 440, 960, 370, 990, 330, 1024, 370, 1024, 600},
        solid("#1e0f24")));
    towers.push_back(rect(0, 560, W, 40, solid("#12081a")));

    json s;
    s["menu_deco"] = graphic(W, H, towers, false);
    s["logo"] =
        graphic(560, 190,
                {polygon({20, 40, 540, 40, 510, 95, 540, 150, 20, 150, 50, 95},
                         vertical({"#f7d774", "#b8862b"}), stroke(4, "#5a3510")),
                 text(280, 44, "Velmora", "_TraceMe", 70, "#4a1f0c", true),
                 text(280, 158, "THE HIDDEN TREASURES", "_AdobeHebrew", 18, "#f7e3b0", true)},
                true);
    s["black"] = graphic(W, H, {rect(0, 0, W, H, solid("#000000"))}, false);
    s["butt_play"] = button(260, 70, "Play", 34, b);
    s["butt_settings"] = button(210, 58, "Settings", 26, b);
    s["butt_credits"] = button(210, 58, "Credits", 26, b);
    s["butt_quit"] = button(180, 52, "Quit", 24, b);
    s["tutorial"] = graphic(
        640, 460,
        {roundRect(0, 0, 640, 460, 26, vertical({"#fbefd0", "#e6c88f"}), stroke(5, "#7a4f1d")),
         roundRect(16, 16, 608, 428, 18, nullptr, stroke(2, "#b08a4a"))},
        true);
    s["mapa_menu_btn"] = button(180, 54, "Menu", 26, b);
    addShared(s, b);
    return s;
}

// Tarrowind: a windy coast by night, navy and teal.
json tarrowind() {
    const ButtonStyle b = buttonStyleOf("tarrowind");
    json sea = json::array({rect(0, 0, W, H, vertical({"#0b2545", "#13315c", "#8da9c4"})),
                            rect(0, 430, W, 170, vertical({"#134074", "#0b2545"}))});
    // The waves step 140 to the right while i % 3 moves them through rows at 440, 480 and 520.
    for (int i = 0; i < 8; ++i)
        sea.push_back(ellipse(i * 140 - 40, 440 + (i % 3) * 40, 180, 18, solid("#8da9c4", 0.35)));
    sea.push_back(polygon({120, 430, 150, 230, 190, 230, 220, 430}, solid("#eef4ed")));
    sea.push_back(rect(140, 290, 60, 24, solid("#c1121f")));
    sea.push_back(rect(132, 200, 76, 34, solid("#f4d35e")));
    sea.push_back(polygon({126, 200, 170, 170, 214, 200}, solid("#c1121f")));
    // The lamp's beam, fading out over the sea.
    sea.push_back(polygon({170, 216, 660, 226, 660, 336}, horizontalFade("#f4d35e", 0.3, 0)));
    // The dark copy, 4 right and 4 down, has to come before the light one to read as its shadow.
    sea.push_back(text(360, 70, "Tarrowind", "_TektonProBold", 86, "#0b2545", true));
    sea.push_back(text(356, 66, "Tarrowind", "_TektonProBold", 86, "#f4f1de", true));
    sea.push_back(
        text(356, 180, "SECRETS OF THE COAST", "_TektonProBoldCond", 24, "#8da9c4", true));

    json compass = json::array({circle(150, 150, 140, solid("#f4f1de"), stroke(8, "#13315c")),
                                circle(150, 150, 110, nullptr, stroke(3, "#1b998b")),
                                polygon({150, 20, 172, 150, 150, 280, 128, 150}, solid("#13315c")),
                                polygon({20, 150, 150, 128, 280, 150, 150, 172}, solid("#1b998b")),
                                circle(150, 150, 14, solid("#c1121f"))});
    json s;
    s["menu_deco"] = graphic(W, H, sea, false);
    // The keys reach the manifest exactly as spelled and differ between games: play is butt_play
    // in the other two.
    s["butt_play_story_mode"] = button(260, 66, "Play", 32, b);
    s["butt_settings"] = button(260, 58, "Settings", 26, b);
    s["butt_credits"] = button(260, 58, "Credits", 26, b);
    s["butt_quit"] = button(260, 58, "Quit", 26, b);
    s["msg_deco"] =
        graphic(720, 520,
                {roundRect(0, 0, 720, 520, 18, solid("#0b2545", 0.94), stroke(4, "#8da9c4")),
                 roundRect(12, 12, 696, 496, 12, nullptr, stroke(2, "#1b998b"))},
                true);
    s["tutorial"] = graphic(300, 300, compass, true);
    s["btn_common_menu"] = button(180, 52, "Menu", 26, b);
    addShared(s, b);
    return s;
}

// Ossenby: a sunny comic village, orange and purple.
json ossenby() {
    const ButtonStyle b = buttonStyleOf("ossenby");
    json village = json::array({rect(0, 0, W, H, vertical({"#7ec8f0", "#c9ecff"})),
                                circle(900, 96, 70, solid("#ffd23f"), stroke(6, "#ffb400")),
                                ellipse(-120, 380, 700, 360, solid("#6cc551")),
                                ellipse(420, 400, 800, 340, solid("#4fa83d"))});
    // Each pair is the top left corner of a wall 90 wide and 70 high. The roof reaches 10 beyond
    // both sides with its peak at 45; the door, 26 wide at 32, leaves 32 on either side and ends
    // at the wall's foot, 30 + 40 = 70.
    const double houses[][2] = {{90, 360}, {230, 392}, {760, 380}, {880, 352}};
    for (const auto& h : houses) {
        village.push_back(rect(h[0], h[1], 90, 70, solid("#fff6d8"), stroke(4, "#3b1f5c")));
        village.push_back(polygon({h[0] - 10, h[1], h[0] + 45, h[1] - 50, h[0] + 100, h[1]},
                                  solid("#e63946"), stroke(4, "#3b1f5c")));
        village.push_back(rect(h[0] + 32, h[1] + 30, 26, 40, solid("#8d5524")));
    }
    village.push_back(text(518, 62, "OSSENBY", "_Komix", 100, "#3b1f5c", true));
    village.push_back(text(512, 56, "OSSENBY", "_Komix", 100, "#ff7f11", true));

    json s;
    s["menu_deco"] = graphic(W, H, village, false);
    s["butt_play"] = button(280, 86, "PLAY", 42, b);
    s["butt_settings"] = button(200, 64, "SETTINGS", 24, b);
    s["butt_credits"] = button(200, 64, "CREDITS", 24, b);
    s["butt_quit"] = button(200, 64, "QUIT", 24, b);
    s["coomon_deco"] =
        graphic(680, 470,
                {roundRect(0, 0, 680, 470, 34, solid("#fff6d8"), stroke(7, "#3b1f5c")),
                 roundRect(18, 18, 644, 434, 24, nullptr, stroke(3, "#ffb347"))},
                true);
    s["common_menu_button"] = button(190, 60, "MENU", 26, b);
    addShared(s, b);
    return s;
}

}  // namespace

// Names are compared exactly, case included, and the manifest is built anew on each call.
json frontManifest(const std::string& game) {
    json symbols;
    if (game == "velmora")
        symbols = velmora();
    else if (game == "tarrowind")
        symbols = tarrowind();
    else if (game == "ossenby")
        symbols = ossenby();
    else
        return nullptr;
    return {{"symbols", symbols}};
}

}  // namespace gameart
