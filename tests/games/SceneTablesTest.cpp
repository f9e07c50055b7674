// The scene layout tables of every scene of the three games, checked against the form of each
// scene (counts, order, names, attributes, deviations), against each game's art library (every
// symbol there, no placeholder), and against the placement rules measured on the drawn pictures:
// every item at least a third in view, no two items overlapping by more than a quarter, none
// off the picture or under the item panel, and some partly under a foreground piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "SceneTableFiles.h"
#include "engine/core/SceneTable.h"
#include "runtime/art/SymbolLibrary.h"
#include "testing/engine/SceneCoverage.h"

namespace gamestest {
namespace {

// The drawn bottom edge of every item may reach this y but not pass it, so that the panel below
// does not hide part of an item.
constexpr double kPanelTop = 500;

// The form expected of one scene's table. Its entries are the backdrop, the items, the shadows,
// the foreground pieces and, in three scenes, one other picture: velmora's scene 5 has 39 entries,
// while 1 + 27 + 8 + 2 makes 38, which leaves one.
struct Form {
    int art;
    // For tarrowind this decides which items need a word short enough for text and which need a
    // "_hud" picture. 'W' asks for short words throughout and for no picture from item 24 on,
    // counted from 0.
    char story;  // 'W', 'S', 'I' or '-' (game C)
    int entries, items, shadows;
    std::vector<int> foreAfter;  // the foreground pieces follow these items (1-based)
};

struct Game {
    const char* name;
    std::vector<Form> forms;
    // These repeat the sums over forms, so a changed row needs its total changed as well.
    // Velmora's 626 entries are 19 backdrops, 514 items, 65 shadows, 26 foreground pieces and 2
    // other pictures.
    int entries, items, shadows, fore;  // totals
    // Both ends are allowed. The limits hold for the origin written in the table, not for the
    // edges of the drawn picture, which are measured in HideEveryItemWhereItCanBeFound.
    double x0, x1, y0, y1;              // where item origins lie
};

// The tests take pointers to these elements as their parameters, so the vector has to outlive the
// run and must not be resized; a static const local gives both.
const std::vector<Game>& games() {
    static const std::vector<Game> all = {
        {"velmora",
         {{1, 'W', 29, 27, 0, {24}},
          {2, 'W', 30, 27, 0, {20, 27}},
          {3, 'S', 30, 28, 0, {20}},
          {4, 'W', 36, 27, 6, {20, 27}},
          {5, 'I', 39, 27, 8, {20, 27}},
          {6, 'W', 36, 27, 7, {27}},
          {7, 'S', 28, 27, 0, {}},
          {8, 'W', 40, 27, 10, {20, 27}},
          {9, 'S', 31, 27, 2, {27}},
          {10, 'W', 33, 27, 4, {27}},
          {11, 'W', 29, 27, 0, {26}},
          {12, 'S', 34, 27, 4, {20, 27}},
          {13, 'W', 31, 27, 2, {26}},
          {14, 'W', 28, 27, 0, {}},
          {15, 'I', 35, 27, 5, {20, 27}},
          {16, 'W', 32, 27, 2, {17, 25}},
          {17, 'S', 38, 27, 8, {20, 27}},
          {18, 'W', 34, 27, 4, {20, 27}},
          {19, 'W', 33, 27, 3, {20}}},
         564 + 33 + 29,
         460 + 54,
         61 + 4,
         24 + 2,
         11,
         997,
         25,
         490},
        {"tarrowind",
         {{1, 'W', 38, 36, 0, {36}},
          {2, 'W', 38, 36, 0, {36}},
          {3, 'S', 39, 37, 0, {37}},
          {4, 'W', 38, 36, 0, {36}},
          {5, 'I', 38, 36, 0, {36}},
          {6, 'W', 38, 36, 0, {36}},
          {7, 'S', 38, 36, 0, {36}},
          {8, 'W', 38, 36, 0, {36}},
          {9, 'S', 38, 36, 0, {36}},
          {10, 'W', 38, 36, 0, {36}},
          {11, 'W', 38, 36, 0, {36}},
          {12, 'S', 38, 36, 0, {36}},
          {13, 'W', 38, 36, 0, {36}},
          {14, 'W', 38, 36, 0, {36}},
          {15, 'I', 37, 36, 0, {}},
          {16, 'I', 39, 37, 0, {37}}},
         609,
         578,
         0,
         15,
         31,
         997,
         25,
         482},
        {"ossenby",
         {{1, '-', 45, 27, 17, {}},
          {2, '-', 48, 28, 18, {28}},
          {3, '-', 35, 27, 5, {1, 27}},
          {4, '-', 35, 28, 5, {28}},
          {5, '-', 38, 27, 10, {}},
          {6, '-', 31, 29, 0, {28}},
          {7, '-', 31, 28, 1, {23}},
          {8, '-', 30, 28, 0, {28}},
          {9, '-', 30, 27, 1, {27}},
          {10, '-', 33, 27, 4, {27}},
          {11, '-', 32, 28, 2, {}},
          {12, '-', 30, 27, 1, {20}},
          {13, '-', 32, 27, 3, {27}},
          {14, '-', 29, 27, 0, {20}}},
         479,
         385,
         67,
         12,
         27,
         996,
         13,
         494},
    };
    return all;
}

// Reads the raw node because an AssetEntry cannot tell a missing attribute from a 0: items without
// one are also expected to have active 0. The table is loaded anew on each call.
bool hasActiveAttribute(const std::string& game, int art, int entry) {
    pugi::xml_document doc;
    loadSceneFile(doc, game, art);
    // The index counts all entries from 0, backdrop included, in the order of readSceneTable, and
    // must lie within the table, since it is not checked here.
    return !engine::assetNodes(doc)[static_cast<std::size_t>(entry)].attribute("active").empty();
}

// "Old_Key_item_7" gives "Old_Key". A name without "_item_" comes back whole, because substr takes
// npos as "up to the end".
std::string stemOf(const std::string& symbol) {
    return symbol.substr(0, symbol.find("_item_"));
}

// One or more groups of letters or digits joined by "_", the first letter upper case.
bool isStem(const std::string& w) {
    // The casts matter: the ctype functions are undefined for a negative char, which a byte above
    // 127 can be.
    if (w.empty() || !std::isupper(static_cast<unsigned char>(w[0]))) return false;
    bool groupStart = true;
    for (const char c : w) {
        if (c == '_') {
            // An underscore must close a group that has at least one character, so "Old__Key" and
            // "_Key" are refused.
            if (groupStart) return false;
            groupStart = true;
        } else if (std::isalnum(static_cast<unsigned char>(c))) {
            groupStart = false;
        } else {
            return false;
        }
    }
    // Still waiting for a group here means that the word ended in "_", as "Old_" does.
    return !groupStart;
}

// Used to compare words without regard to case, so that "Key" and "key" in one scene count as a
// repeat.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The "_" after the number keeps scene 1 from matching "deco_16_1". A backdrop named "deco_5_0"
// passes this check too, so callers start at entry 1, after the backdrop.
bool isForeground(const engine::AssetEntry& e, int art) {
    return e.type == "g" && e.name.starts_with("deco_" + std::to_string(art) + "_") &&
           e.name != "deco_" + std::to_string(art) + "_0_1";
}

class SceneTables : public ::testing::TestWithParam<const Game*> {
  protected:
    // The cache is static, so tests that run in one process read each game's manifest once and
    // share the library.
    static std::shared_ptr<runtime::SymbolLibrary> library(const std::string& game) {
        static std::map<std::string, std::shared_ptr<runtime::SymbolLibrary>> cache;
        // operator[] adds an empty pointer on first use; holding a reference to it lets the load
        // below fill the cache itself.
        auto& lib = cache[game];
        if (!lib)
            lib = runtime::SymbolLibrary::fromManifest(gameFolder(game) / "art" / "manifest.json");
        return lib;
    }
};

// Counts, order, names and attributes of each table, and the totals of the game.
TEST_P(SceneTables, KeepTheFormOfEachScene) {
    const Game& g = *GetParam();
    const std::string game = g.name;
    int entries = 0, items = 0, shadows = 0, fore = 0;

    for (const Form& f : g.forms) {
        SCOPED_TRACE(game + " scene " + std::to_string(f.art));
        const auto t = readSceneTable(game, f.art);
        // Fatal, because the checks below index into t, beginning with the backdrop at t[0].
        ASSERT_EQ(static_cast<int>(t.size()), f.entries);
        entries += static_cast<int>(t.size());
        // the backdrop
        const std::string backdrop = game == "tarrowind" && f.art == 2 ? "deco_2_0_1"
                                     : game == "ossenby" && f.art == 13
                                         ? "dec_13_0"
                                         : "deco_" + std::to_string(f.art) + "_0";
        EXPECT_EQ(t[0].type, "g");
        EXPECT_EQ(t[0].name, backdrop);
        const double bx = game == "tarrowind" && f.art == 15 ? 517 : 512;
        const double by = game == "velmora" && f.art == 15   ? 297
                          : game == "ossenby" && f.art == 14 ? 291
                                                             : 300;
        // Compared exactly, with no tolerance: a backdrop moved by a fraction of a pixel fails.
        EXPECT_EQ(t[0].pX, bx);
        EXPECT_EQ(t[0].pY, by);
        // item counts the items already passed. At an item it is therefore that item's position
        // from 0, and at any other entry it is the number of items before it.
        int item = 0, shadow = 0;
        std::vector<int> foreAfter;
        std::set<std::string> words;
        for (std::size_t i = 1; i < t.size(); ++i) {
            const auto& e = t[i];
            SCOPED_TRACE(e.name);
            // Positions count from 0. These four items are excused from the plain scale, alpha and
            // rotation below; their own values are checked in KeepTheirDeviations.
            const bool deviates =
                game == "velmora" && ((f.art == 8 && item == 13) || (f.art == 16 && item == 2) ||
                                      (f.art == 11 && (item == 11 || item == 21)));
            if (e.type == "it") {
                // Ossenby's scene 11 is the exception: its items from position 22 on carry the
                // number 10 in their names.
                const std::string suffix =
                    "_item_" +
                    std::to_string(game == "ossenby" && f.art == 11 && item >= 22 ? 10 : f.art);
                EXPECT_TRUE(e.name.ends_with(suffix));
                const std::string word = stemOf(e.name);
                EXPECT_TRUE(isStem(word));
                // This item repeats the name of the one at position 3, so it must stay out of the
                // check for repeated words.
                const bool twin = game == "ossenby" && f.art == 14 && item == 20;
                if (!twin) {
                    EXPECT_TRUE(words.insert(lower(word)).second) << "repeated word";
                }
                // isStem has ruled out empty groups, so the underscores plus one give the number
                // of groups: "Old_Key" has 2.
                const int groups = static_cast<int>(std::count(word.begin(), word.end(), '_')) + 1;
                // words that a panel can show as text have at most two groups
                const bool asText =
                    game == "velmora" ||
                    (game == "tarrowind" && (item < 12 || item >= 24 || f.story == 'W')) ||
                    (game == "ossenby" && item >= 18);
                // Longer words are left to the items outside these ranges: positions 12 to 23 in
                // tarrowind's 'S' and 'I' scenes, and 0 to 17 in ossenby.
                if (asText) {
                    EXPECT_LE(groups, 2);
                }
                EXPECT_GE(e.pX, g.x0);
                EXPECT_LE(e.pX, g.x1);
                EXPECT_GE(e.pY, g.y0);
                EXPECT_LE(e.pY, g.y1);
                const bool noActive = game == "velmora" &&
                                      ((f.art == 6 && item == 12) || (f.art == 16 && item == 19));
                // Takes the entry index i, not item, because shadows and pictures stand between
                // the items in the file.
                EXPECT_EQ(hasActiveAttribute(game, f.art, static_cast<int>(i)), !noActive);
                EXPECT_EQ(e.active, 0);
                if (!deviates) {
                    EXPECT_EQ(e.sX, 1);
                    EXPECT_EQ(e.alpha, 1);
                    EXPECT_EQ(e.rot, 0);
                }
                // Raised after the checks, which need the position of this item and not of the
                // next.
                ++item;
            } else if (e.name.ends_with("_Shadow") || e.name.ends_with("_shadow") ||
                       e.name.ends_with("_DropShadow")) {
                ++shadow;
                // just before its item, but for game A scene 17's one that follows it
                const auto owns = [&](const engine::AssetEntry& it) {
                    return it.type == "it" && (e.name.starts_with(it.name + "_") ||
                                               e.name.starts_with(stemOf(it.name) + "_item_3_"));
                };
                // The size is tested first, so a shadow in the last place does not read past the
                // end of the table.
                const bool after = i + 1 >= t.size() || !owns(t[i + 1]);
                // The loop starts at 1, so t[i - 1] exists; at worst it is the backdrop, which
                // then fails the type check below.
                const auto& owner = after ? t[i - 1] : t[i + 1];
                EXPECT_EQ(owner.type, "it");
                // Three shadows in ossenby's scene 5 carry the number 3 instead of 5, so for them
                // the expected name is built from the stem of the owner.
                std::string expected = owner.name;
                if (game == "ossenby" && f.art == 5 && e.name.find("_item_3_") != std::string::npos)
                    expected = stemOf(owner.name) + "_item_3";
                EXPECT_TRUE(e.name.starts_with(expected + "_")) << "shadow of " << owner.name;
                // A shadow shares its item's origin, so moving an item in the table means moving
                // its shadow by the same amount.
                EXPECT_EQ(e.pX, owner.pX);
                EXPECT_EQ(e.pY, owner.pY);
                if (after) {
                    EXPECT_TRUE(game == "velmora" && f.art == 17);
                }
                EXPECT_EQ(hasActiveAttribute(game, f.art, static_cast<int>(i)),
                          game != "tarrowind");
            } else if (isForeground(e, f.art) ||
                       (game == "tarrowind" && f.art == 2 && e.name == "deco_2_0")) {
                // Velmora's scene 1 expects {24}: the piece is met when 24 items have passed, so
                // it stands between the 24th and the 25th.
                foreAfter.push_back(item);
                ++fore;
            } else {
                // the other pictures, each where its scene has it
                const std::map<std::string, std::pair<std::string, int>> others = {
                    {"Klasa40", {"velmora", 22}},
                    {"Klasa166", {"velmora", 15}},
                    {"zakrytka_lupy", {"ossenby", 11}}};
                // Each of these names is tied to one game and to the number of items that come
                // before it. Any other name that reaches this branch is an entry no rule above
                // accounts for.
                const auto o = others.find(e.name);
                // Fatal, because the next lines read through o.
                ASSERT_NE(o, others.end()) << "unexpected entry";
                EXPECT_EQ(o->second.first, game);
                EXPECT_EQ(o->second.second, item);
            }
            // Matching "hadow" leaves out shadows in either spelling; their places are already
            // tied to their items.
            if (e.type == "g" && i > 0 && game == "velmora" && !e.name.ends_with("hadow")) {
                EXPECT_GE(e.pX, 15);
                EXPECT_LE(e.pX, 973);
                EXPECT_GE(e.pY, 78);
                EXPECT_LE(e.pY, 501);
            }
        }
        EXPECT_EQ(item, f.items);
        EXPECT_EQ(shadow, f.shadows);
        // Compares the whole list, so a piece that is missing, added or moved past an item fails.
        EXPECT_EQ(foreAfter, f.foreAfter);
        items += item;
        shadows += shadow;
        if (game == "velmora" && f.art == 16) {  // both foreground pieces at one place
            // Points into t, which stays unchanged until the scene is done.
            std::vector<const engine::AssetEntry*> pieces;
            for (std::size_t i = 1; i < t.size(); ++i)
                if (isForeground(t[i], 16)) pieces.push_back(&t[i]);
            ASSERT_EQ(pieces.size(), 2u);
            EXPECT_EQ(pieces[0]->pX, pieces[1]->pX);
            EXPECT_EQ(pieces[0]->pY, pieces[1]->pY);
        }
    }
    // These sums are complete only if no fatal check above has ended the test early.
    EXPECT_EQ(entries, g.entries);
    EXPECT_EQ(items, g.items);
    EXPECT_EQ(shadows, g.shadows);
    EXPECT_EQ(fore, g.fore);
}

// Game A's deviations, entry by entry.
TEST(SceneTablesOfVelmora, KeepTheirDeviations) {
    // Keeps the items alone, so the indexes below are positions from 0, the same as those excused
    // in KeepTheFormOfEachScene.
    const auto itemsOf = [](int art) {
        std::vector<engine::AssetEntry> items;
        for (const auto& e : readSceneTable("velmora", art))
            if (e.type == "it") items.push_back(e);
        return items;
    };
    // The value is 205/256, which a double holds exactly, so an exact comparison is sound.
    EXPECT_EQ(itemsOf(8)[13].alpha, 0.80078125);
    EXPECT_EQ(itemsOf(16)[2].alpha, 0.80078125);
    EXPECT_EQ(itemsOf(11)[11].sX, 0.727);
    EXPECT_EQ(itemsOf(11)[11].sY, 0.727);
    EXPECT_EQ(itemsOf(11)[11].rot, 150.771);
    EXPECT_EQ(itemsOf(11)[21].sX, 0.782);
    int drop = 0;
    // The bool adds 1 for each match.
    for (const auto& e : readSceneTable("velmora", 9)) drop += e.name.ends_with("_DropShadow");
    EXPECT_EQ(drop, 1);
    // scene 10's shadows stand before the items at positions 0, 7, 11 and 18
    std::vector<int> shadowed;
    int item = 0;
    for (const auto& e : readSceneTable("velmora", 10)) {
        if (e.type == "it") ++item;
        // A shadow comes before its item is counted, so the number pushed is the position of that
        // item: a shadow ahead of all the items gives 0.
        if (e.name.ends_with("_Shadow")) shadowed.push_back(item);
    }
    EXPECT_EQ(shadowed, (std::vector<int>{0, 7, 11, 18}));
}

// Game C's irregular names: five "_Shadow", three shadows named with art number 3, scene 14's
// item that stands twice at one place with the foreground piece between.
TEST(SceneTablesOfOssenby, KeepTheirIrregularNames) {
    int capital = 0;
    // The match is case-sensitive and wants the "_", so neither "_shadow" nor "_DropShadow" is
    // counted.
    for (int art = 1; art <= 14; ++art)
        for (const auto& e : readSceneTable("ossenby", art)) capital += e.name.ends_with("_Shadow");
    EXPECT_EQ(capital, 5);
    int three = 0;
    for (const auto& e : readSceneTable("ossenby", 5)) three += e.name.ends_with("_item_3_shadow");
    EXPECT_EQ(three, 3);
    std::vector<engine::AssetEntry> items;
    for (const auto& e : readSceneTable("ossenby", 14))
        if (e.type == "it") items.push_back(e);
    // The scene's foreground piece follows 20 items, so it covers the copy at position 3 and comes
    // before the one at 20.
    EXPECT_EQ(items[3].name, items[20].name);
    EXPECT_EQ(items[3].pX, items[20].pX);
    EXPECT_EQ(items[3].pY, items[20].pY);
}

// Every symbol that a table names is in its game's library, drawn (no placeholder), and game
// B's panel pictures and game A's torch are there.
TEST_P(SceneTables, NameOnlySymbolsOfTheirLibrary) {
    const Game& g = *GetParam();
    const auto lib = library(g.name);
    for (const Form& f : g.forms) {
        int item = 0;
        for (const auto& e : readSceneTable(g.name, f.art)) {
            SCOPED_TRACE(std::string(g.name) + " scene " + std::to_string(f.art) + ": " + e.name);
            // Fatal, because info() is read through just below and needs a known symbol.
            ASSERT_TRUE(lib->hasSymbol(e.name));
            // Skips the counter too, so item stays a position among the items.
            if (e.type != "it") continue;
            EXPECT_EQ(lib->info(e.name)->kind, runtime::SymbolKind::Item);
            // In a 'W' scene the items from position 24 on need no panel picture.
            const bool picture = item < 24 || f.story == 'I' || f.story == 'S';
            // name is a char pointer, so it is made a string first; == on the pointers would
            // compare addresses.
            if (std::string(g.name) == "tarrowind" && picture) {
                EXPECT_TRUE(lib->hasSymbol(e.name + "_hud"));
            }
            ++item;
        }
    }
    if (std::string(g.name) == "velmora") {
        for (const char* torch : {"zaslona_pochodnia", "maska", "small_pochodnia"}) {
            EXPECT_TRUE(lib->hasSymbol(torch)) << torch;
        }
    }
}

// Hidden but findable, measured on the drawn pictures.
TEST_P(SceneTables, HideEveryItemWhereItCanBeFound) {
    const Game& g = *GetParam();
    const std::string game = g.name;
    const auto lib = library(game);
    for (const Form& f : g.forms) {
        SCOPED_TRACE(game + " scene " + std::to_string(f.art));
        const auto cover = engine::testing::measureCoverage(*lib, readSceneTable(game, f.art));
        int underForeground = 0;
        for (const auto& c : cover) {
            SCOPED_TRACE(c.name);
            // The two copies lie on each other, so one hides the other and they overlap fully.
            // They are excused from those two limits, but not from the size and edge checks.
            const bool twin = game == "ossenby" && f.art == 14 && (c.item == 3 || c.item == 20);
            EXPECT_GT(c.pixels, 120);
            if (!twin) {
                EXPECT_GE(c.visible, 1.0 / 3);
                EXPECT_LE(c.worstOverlap, 0.25) << "with item " << c.worstOverlapWith;
            }
            EXPECT_GE(c.bounds.left(), 0);
            EXPECT_LE(c.bounds.right(), 1024);
            EXPECT_GE(c.bounds.top(), 0);
            EXPECT_LE(c.bounds.bottom(), kPanelTop);
            underForeground += c.underForeground;
        }
        // A piece covers what comes before it, so the last one counts, having the most items
        // beneath it. Scenes without pieces ask for nothing.
        const bool coveredByLater = !f.foreAfter.empty() && f.foreAfter.back() > 1;
        if (coveredByLater) {
            EXPECT_GE(underForeground, 1);
        }
    }
}

// Each game is listed by index, so a game added to games() is not tested until it is added here.
// The names end up in the test names and must be made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Games, SceneTables,
                         ::testing::Values(&games()[0], &games()[1], &games()[2]),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace gamestest
