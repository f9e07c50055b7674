// The texts of each game's settings and credits screens as a player sees them (the menu's
// words are its art): every text on its screen's board, each of its lines on one line of its box,
// clear of the other texts and of the buttons; a picture of each screen for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/render/Snapshot.h"
#include "runtime/text/TextField.h"
#include "testing/TestOutput.h"

namespace gamestest {
namespace {

struct FrontGame {
    std::string name;
    // Name of a child of both screens, looked up as screen name, slash, board, so one value has to
    // fit Settings and CreditsScene alike.
    std::string board;  // the settings and credits board
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FrontGame; without it a failure would show the parameter as raw bytes.
void PrintTo(const FrontGame& g, std::ostream* out) {
    *out << g.name;
}

struct Screen {
    const char* payload;  // of the menu button that opens it
    const char* name;
};

// Position first, then size: x 10, y 20, width 300, height 40 gives "(10, 20, 300 x 40)".
std::string describe(const runtime::Rectangle& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return out.str();
}

class FrontScreenText : public GameRunTest, public ::testing::WithParamInterface<FrontGame> {
  protected:
    // Game and screen make up the file name, so a new run replaces the old picture. A failed write
    // is reported, but the layout checks still go on.
    void picture(const std::string& screen) {
        const auto folder = runtime::testing::testOutputFolder("games/front-pictures");
        std::filesystem::create_directories(folder);
        const auto path = folder / (GetParam().name + "_front_" + screen + ".png");
        EXPECT_TRUE(runtime::snapshot(harness->stage(), 1024, 600).writePng(path));
    }
    // The texts and buttons among the screen's children.
    void collect(const runtime::DisplayObjectContainer& from,
                 std::vector<std::shared_ptr<runtime::TextField>>& texts,
                 std::vector<std::shared_ptr<runtime::DisplayObject>>& buttons) const {
        // Only direct children are looked at; a text nested inside another container is not
        // checked.
        for (const auto& child : from.children()) {
            if (!child->visible()) continue;
            // The text test comes first so that a text taking the mouse is not listed as a button
            // too; it would then be compared with itself and reported as an overlap.
            if (auto t = std::dynamic_pointer_cast<runtime::TextField>(child)) {
                texts.push_back(t);
            } else if (std::dynamic_pointer_cast<runtime::SimpleButton>(child) ||
                       child->mouseEnabled()) {
                // Whatever takes the mouse counts as a button. A board that did so would land here
                // as well, and the texts lying on it would fail.
                buttons.push_back(child);
            }
        }
    }
};

TEST_P(FrontScreenText, EveryTextFitsItsBoxOnTheBoard) {
    const Screen screens[] = {{"1", "Settings"}, {"2", "CreditsScene"}};
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        // Each screen starts from a freshly opened game, so the menu is up for the tap whatever
        // the round before left open.
        restart();
        open(GetParam().name);
        harness->advance(1000);  // past game A's intro
        tap(std::string("Menu/") + s.payload);
        harness->advance(100);
        const auto screen =
            std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(find(s.name));
        ASSERT_TRUE(screen);
        picture(s.name);
        const auto board = find(std::string(s.name) + "/" + GetParam().board);
        ASSERT_TRUE(board) << "no board " << GetParam().board;
        // Boards, texts and buttons are all measured with the same null argument, which keeps
        // their rectangles comparable.
        const runtime::Rectangle on = board->getBounds(nullptr);
        std::vector<std::shared_ptr<runtime::TextField>> texts;
        std::vector<std::shared_ptr<runtime::DisplayObject>> buttons;
        collect(*screen, texts, buttons);
        // An empty list would let the loops below pass without checking anything.
        ASSERT_FALSE(texts.empty());
        ASSERT_FALSE(buttons.empty());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const runtime::TextField& t = *texts[i];
            const runtime::Rectangle box = t.getBounds(nullptr);
            const std::string& text = t.text();
            // Lines the text asks for: "a\nb" gives 2, an empty text 1. A higher numLines means
            // the box broke a line by itself.
            const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
            EXPECT_EQ(t.numLines(), lines) << "a line of \"" << text << "\" wraps";
            EXPECT_TRUE(box.x >= on.x && box.y >= on.y && box.right() <= on.right() &&
                        box.bottom() <= on.bottom())
                << "\"" << text << "\" at " << describe(box) << " off the board at "
                << describe(on);
            // Starting at i + 1 compares each pair once and no text with itself.
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(box.intersects(texts[j]->getBounds(nullptr)))
                    << "\"" << text << "\" " << describe(box) << " over \"" << texts[j]->text()
                    << "\" " << describe(texts[j]->getBounds(nullptr));
            for (const auto& b : buttons)
                EXPECT_FALSE(box.intersects(b->getBounds(nullptr)))
                    << "\"" << text << "\" " << describe(box) << " under button " << b->name()
                    << " " << describe(b->getBounds(nullptr));
        }
    }
}

// The lambda's result ends each test's name, so game names must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Games, FrontScreenText,
                         ::testing::Values(FrontGame{"velmora", "tutorial"},
                                           FrontGame{"tarrowind", "msg_deco"},
                                           FrontGame{"ossenby", "coomon_deco"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace gamestest
