// The screens of each game measured as a player sees them: the item panel's parts apart from
// one another and inside the stage, its texts in one family of type, the first scene's tip clear
// of the panel and closed by a tap, and the dialogue's texts and Continue inside their panel.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FlowRunFixture.h"
#include "engine/level/PanelHo.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/text/FontTable.h"
#include "runtime/text/TextField.h"

namespace gamestest {
namespace {

// Gives failure messages the measured box: the whole stage reads "(0, 0, 1024 x 600)".
std::string describe(const runtime::Rectangle& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

// Shared edges count as inside, so a box ending exactly at x 1024 is still on the stage.
bool inside(const runtime::Rectangle& in, const runtime::Rectangle& box) {
    return in.x >= box.x && in.y >= box.y && in.right() <= box.right() &&
           in.bottom() <= box.bottom();
}

// Two boxes at least `gap` apart.
bool apart(const runtime::Rectangle& a, const runtime::Rectangle& b, double gap) {
    // Enough room on one axis will do. With a gap of 4, a box ending at x 100 is apart from one
    // starting at 104, but not from one at 103 unless they are apart vertically.
    return a.right() + gap <= b.x || b.right() + gap <= a.x || a.bottom() + gap <= b.y ||
           b.bottom() + gap <= a.y;
}

const runtime::Rectangle kStage{0, 0, 1024, 600};

struct LayoutGame {
    FlowGame flow;
    // Names of direct children of PanelHo; every pair of them is compared.
    std::vector<std::string> apartParts;  // panel parts that must not touch one another
    std::vector<std::string> hudFaces;    // the fonts whose families the panel's texts are drawn in
    // The name of a child of BaseCutScene, read by the dialogue test alone, which skips a game
    // without a story.
    std::string textPanel;                // the dialogue's panel behind its lines
    // Zero or less makes the score test skip the game.
    double firstBoardLeft = 0;            // left edge of the first slot's board beside the score
};

class ScreenLayout : public FlowRun {
  protected:
    // Looks at direct children only; a text nested deeper is not found. Hidden, fully transparent
    // and empty fields are left out because a player does not see them.
    std::vector<std::shared_ptr<runtime::TextField>> textsOf(
        const runtime::DisplayObjectContainer& from) const {
        std::vector<std::shared_ptr<runtime::TextField>> out;
        for (const auto& child : from.children())
            if (auto t = std::dynamic_pointer_cast<runtime::TextField>(child);
                t && t->visible() && t->alpha() > 0 && !t->text().empty())
                out.push_back(t);
        return out;
    }
    // The shown parts of the item panel, texts aside.
    std::vector<std::shared_ptr<runtime::DisplayObject>> panelParts() const {
        std::vector<std::shared_ptr<runtime::DisplayObject>> out;
        const auto panel =
            std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(find("PanelHo"));
        // Without a panel the result is empty and a loop over it checks nothing, so the tests also
        // assert that the panel exists.
        if (!panel) return out;
        for (const auto& child : panel->children())
            if (child->visible() && child->alpha() > 0 &&
                !std::dynamic_pointer_cast<runtime::TextField>(child))
                out.push_back(child);
        return out;
    }
};

// Declared ahead because the table it searches stands below the tests. The suite's parameter is a
// FlowGame, and this finds the layout data that goes with it.
const LayoutGame& game(const FlowGame& g);

class Layout : public ScreenLayout {};

TEST_P(Layout, PanelPartsApartAndOnTheStage) {
    const LayoutGame& g = game(GetParam());
    open(g.flow.name);
    newArcadeRun("Normal");
    enter("ho1", "ByWord");
    harness->advance(200);
    closeTips();
    const auto panel = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(find("PanelHo"));
    ASSERT_TRUE(panel);
    for (const auto& part : panelParts()) {
        if (part->name() == "panel_deco") continue;  // the strip may bleed off the edges
        const runtime::Rectangle r = part->getBounds(nullptr);
        EXPECT_TRUE(inside(r, kStage)) << part->name() << " at " << describe(r) << " off the stage";
    }
    // j starts after i, so each pair is measured once: three parts give three comparisons.
    for (std::size_t i = 0; i < g.apartParts.size(); ++i)
        for (std::size_t j = i + 1; j < g.apartParts.size(); ++j) {
            const auto a = find("PanelHo/" + g.apartParts[i]);
            const auto b = find("PanelHo/" + g.apartParts[j]);
            // Fatal, since a misspelt or missing part would otherwise be read through a null
            // pointer.
            ASSERT_TRUE(a && b) << g.apartParts[i] << ", " << g.apartParts[j];
            const runtime::Rectangle ra = a->getBounds(nullptr), rb = b->getBounds(nullptr);
            EXPECT_TRUE(apart(ra, rb, 4)) << a->name() << " " << describe(ra) << " touches "
                                          << b->name() << " " << describe(rb);
        }
    // Both sets hold families as FontTable resolves them, so two faces of one family count once.
    std::set<std::string> families;
    for (const auto& t : textsOf(*panel)) {
        families.insert(runtime::FontTable::instance()
                            .resolve(t->defaultTextFormat().font.value_or(""))
                            .family);
        const runtime::Rectangle r = t->getBounds(nullptr);
        EXPECT_TRUE(inside(r, kStage)) << "\"" << t->text() << "\" at " << describe(r);
    }
    std::set<std::string> expected;
    for (const auto& f : g.hudFaces)
        expected.insert(runtime::FontTable::instance().resolve(f).family);
    std::string names;
    for (const auto& f : families) names += f + "; ";
    // Equality works both ways: a family that is not listed fails, and so does a listed one that
    // no shown text uses.
    EXPECT_EQ(families, expected) << names;
}

TEST_P(Layout, FirstSceneTipClearOfThePanelAndClosedByATap) {
    const LayoutGame& g = game(GetParam());
    open(g.flow.name);
    newArcadeRun("Normal");
    enter("ho1", "ByPicture");
    harness->advance(200);
    // The name under which the tip is found depends on the game's kind of message; the last check
    // uses it again to see that the tip is gone.
    const char* name = g.flow.boxes ? "MsgBox" : "MessageTextScreeen";
    const auto tip = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(find(name));
    ASSERT_TRUE(tip) << "no tip over the first scene";
    picture("tip");
    // The board and the texts of the tip, against every part and text of the panel.
    std::vector<runtime::Rectangle> tipBoxes;
    for (const auto& child : tip->children()) {
        const runtime::Rectangle r = child->getBounds(nullptr);
        // A sheet as large as the stage would meet every panel part and fail the test, so it is
        // left out.
        if (r.width >= 1024 && r.height >= 600) continue;  // the sheet over the scene
        tipBoxes.push_back(r);
    }
    // Guards front() below, and keeps a tip with no measurable parts from passing unseen.
    ASSERT_FALSE(tipBoxes.empty());
    std::vector<std::shared_ptr<runtime::DisplayObject>> hud = panelParts();
    const auto panel = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(find("PanelHo"));
    ASSERT_TRUE(panel);
    // Adds the texts that panelParts leaves out, so the tip is held against all that the panel
    // shows.
    for (const auto& t : textsOf(*panel)) hud.push_back(t);
    for (const auto& part : hud) {
        if (part->name() == "panel_deco") continue;
        const runtime::Rectangle r = part->getBounds(nullptr);
        for (const runtime::Rectangle& b : tipBoxes)
            EXPECT_FALSE(b.intersects(r))
                << "tip " << describe(b) << " over " << part->name() << " " << describe(r);
    }
    // Its texts on its board, the largest of its pictures.
    runtime::Rectangle board = tipBoxes.front();
    // Compares areas, not widths: 400 x 200 beats 420 x 150. On a tie the earlier box stays.
    for (const runtime::Rectangle& b : tipBoxes)
        if (b.width * b.height > board.width * board.height) board = b;
    for (const auto& t : textsOf(*tip)) {
        const runtime::Rectangle r = t->getBounds(nullptr);
        EXPECT_TRUE(inside(r, board))
            << "\"" << t->text() << "\" " << describe(r) << " off " << describe(board);
        // The field's box can lie on the board while its text is wider than the field, so the
        // text's own width is checked too.
        EXPECT_LE(t->textWidth(), t->width()) << "\"" << t->text() << "\"";
    }
    // A tap anywhere on the scene, far from the board, closes it.
    harness->tap({40, 40});
    harness->advance(50);
    EXPECT_FALSE(has(name));
}

TEST_P(Layout, DialogueLinesAndContinueInsideTheirPanel) {
    const LayoutGame& g = game(GetParam());
    if (!g.flow.story) GTEST_SKIP() << "no story";
    open(g.flow.name);
    tap("Menu/0");
    harness->advance(40);
    tap("GameModeScreen/StoryMode");
    harness->advance(1800);
    ASSERT_TRUE(shown("BaseCutScene"));
    const auto player =
        std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(find("BaseCutScene"));
    const auto panel = find("BaseCutScene/" + g.textPanel);
    const auto button = find("BaseCutScene/0");
    ASSERT_TRUE(player && panel && button);
    const runtime::Rectangle on = panel->getBounds(nullptr);
    // Panel and button are measured once, before the first line, and every line is held against
    // these same boxes.
    const runtime::Rectangle b = button->getBounds(nullptr);
    EXPECT_TRUE(inside(b, on)) << "Continue " << describe(b) << " off its panel " << describe(on);
    // Each pass checks the line on show and then taps Continue to bring up the next, so the tap
    // must come last.
    for (int line = 0; line < g.flow.firstLines; ++line) {
        const auto texts = textsOf(*player);
        // Exactly one shown text is expected: two would mean that a line stayed behind, and none
        // would leave front() without an element.
        ASSERT_EQ(texts.size(), 1u);
        const runtime::Rectangle t = texts.front()->getBounds(nullptr);
        EXPECT_TRUE(inside(t, on)) << "line " << line << " " << describe(t) << " off its panel";
        EXPECT_FALSE(t.intersects(b)) << "line " << line << " " << describe(t) << " under Continue";
        EXPECT_LE(texts.front()->textWidth(), texts.front()->width());
        tap("BaseCutScene/0");
        harness->advance(100);
    }
}

TEST_P(Layout, ClosedPlacesOfTheDarkMapShowAPadlockOverTheirPicture) {
    const LayoutGame& g = game(GetParam());
    if (!g.flow.boxes) GTEST_SKIP() << "closed places are hidden";
    open(g.flow.name);
    newArcadeRun("Normal");
    const auto map = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(find("Mapa"));
    ASSERT_TRUE(map);
    picture("map_locks");
    std::vector<runtime::Point> locks;
    for (const auto& child : map->children())
        if (child->name() == "map_lock") locks.push_back({child->x(), child->y()});
    std::size_t closed = 0;
    // Ends at the first number that has no place, so the places must be numbered from 1 without
    // gaps.
    for (int n = 1; const auto b = find("Mapa/ho" + std::to_string(n)); ++n) {
        // The coordinates must match exactly, so a padlock has to be put at its place's own x and
        // y.
        const bool hasLock = std::any_of(locks.begin(), locks.end(), [&](const runtime::Point& p) {
            return p.x == b->x() && p.y == b->y();
        });
        // Checks both directions: a closed place needs a padlock, and an open one must not have
        // any.
        EXPECT_EQ(hasLock, !b->mouseEnabled()) << b->name();
        closed += !b->mouseEnabled();
    }
    EXPECT_EQ(closed, 13u);
    // The loop sees only locks that lie on a place; equal counts rule out stray or doubled ones.
    EXPECT_EQ(locks.size(), closed);
}

// A score of three digits ends clear of the board of the first slot.
TEST_P(Layout, ThreeDigitScoreClearOfTheFirstSlot) {
    const LayoutGame& g = game(GetParam());
    if (g.firstBoardLeft <= 0) GTEST_SKIP() << "the score stands apart from the slots";
    open(g.flow.name);
    newArcadeRun("Normal");
    enter("ho1", "ByPicture");
    harness->advance(200);
    closeTips();
    const auto panel = std::dynamic_pointer_cast<engine::PanelHo>(find("PanelHo"));
    ASSERT_TRUE(panel);
    // Written straight to the panel, so no scoring has to be played through first.
    panel->writeScore(999);
    harness->advance(2);
    const auto score =
        std::dynamic_pointer_cast<runtime::TextField>(find("PanelHo/scoreTextField"));
    ASSERT_TRUE(score);
    // Makes sure that the box measured next belongs to the new score and not to an earlier text.
    ASSERT_EQ(score->text(), "999");
    const runtime::Rectangle r = score->getBounds(nullptr);
    // Leaves at least 4 units free: with the board at 226 the score may end at 222 at most.
    EXPECT_LE(r.right() + 4, g.firstBoardLeft)
        << "score " << describe(r) << " over the first slot's board at x " << g.firstBoardLeft;
}

// The values follow the order of LayoutGame's fields, so a field added in the middle shifts them.
// The last row leaves out firstBoardLeft, which stays 0, and its score test is skipped.
const std::vector<LayoutGame> kLayoutGames = {
    {{"velmora", true, false, 3, 4, 462},
     {"clock_bg", "hint_btn", "map_btn"},
     {"_TraceMe", "_AdobeHebrew"},
     "text_bg",
     226},
    {{"tarrowind", true, false, 4, 4, 476},
     {"hint_btn", "map_btn", "menu_btn"},
     {"_TektonProBoldCond"},
     "podtekst",
     235},
    {{"ossenby", false, true, 3, 0, 430}, {"kropki", "hint_btn", "menu_btn"}, {"_Komix"}, ""},
};

const LayoutGame& game(const FlowGame& g) {
    for (const LayoutGame& l : kLayoutGames)
        if (l.flow.name == g.name) return l;
    // Not reached for the parameters below, as they are taken from this same table; a name from
    // elsewhere would silently get the first game's data.
    return kLayoutGames.front();
}

std::vector<FlowGame> flows() {
    std::vector<FlowGame> out;
    for (const LayoutGame& l : kLayoutGames) out.push_back(l.flow);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Games, Layout, ::testing::ValuesIn(flows()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace gamestest
