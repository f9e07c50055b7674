// The picker module as the host sees it: its named children, where they sit, what kind they
// are and what they cover, and the first page against its golden picture.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/events/Event.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/module/Loader.h"
#include "runtime/module/ModuleEvents.h"
#include "runtime/render/Snapshot.h"
#include "runtime/text/TextField.h"
#include "testing/GoldenCheck.h"
#include "testing/RedrawCheck.h"
#include "testing/StageHarness.h"

namespace {

using runtime::DisplayObject;
using runtime::DisplayObjectContainer;

// The tests compare the object tree of a freshly loaded picker.so with the table kNamed, which
// gives the parent, page and kind expected of each name. SetUp loads the module through a Loader
// and puts its root on the harness stage; the tests then search the tree, switch pages by
// visibility and tap. Two walks serve them: forEachDescendant meets everything below a container,
// while hostWalk follows the host's narrower search, so a name can exist and still be out of its
// reach. Because a name may stand on two pages, lookups by name are narrowed by parent or page.
enum class Kind { Container, InputField, TextField };

// One row per place, not per name: btn_showpage_1 has a row for page_2 and another for page_3.
// Parent and page differ for nested objects, as with btn_quit, which is held by "header" but lies
// in "backdrop".
struct Named {
    const char* name;
    const char* parent;  // the container that holds it directly
    const char* page;    // the root's child it lies in
    Kind kind;
    double width = 0, height = 0;  // a slot's exact size; 0: any non-empty box
};

// The names the host's multi-mode controller relies on, and nothing else of the picker.
const std::vector<Named> kNamed = {
    {"backdrop", "picker", "backdrop", Kind::Container},
    {"header", "backdrop", "backdrop", Kind::Container},
    {"txt_playerName", "header", "backdrop", Kind::InputField},
    {"btn_quit", "header", "backdrop", Kind::Container},
    {"txt_deviceId", "backdrop", "backdrop", Kind::TextField},
    {"event_reportGameState_mainMenu", "backdrop", "backdrop", Kind::Container},
    {"page_1", "picker", "page_1", Kind::Container},
    {"btn_loadgame_games/velmora", "page_1", "page_1", Kind::Container},
    {"btn_loadgame_games/tarrowind", "page_1", "page_1", Kind::Container},
    {"btn_loadgame_games/ossenby", "page_1", "page_1", Kind::Container},
    {"content_ad300x250_picker", "page_1", "page_1", Kind::Container, 300, 250},
    {"btn_showNextAd", "page_1", "page_1", Kind::Container},
    {"event_reportGameState_level_select", "page_1", "page_1", Kind::Container},
    {"btn_showpage_2", "page_1", "page_1", Kind::Container},
    {"page_2", "picker", "page_2", Kind::Container},
    {"btn_showpage_1", "page_2", "page_2", Kind::Container},
    {"btn_moregames", "page_2", "page_2", Kind::Container},
    {"btn_moregamescategory_hiddenobject", "page_2", "page_2", Kind::Container},
    {"btn_openapppurchasepage_com.quillvane.velmora", "page_2", "page_2", Kind::Container},
    {"btn_openapppurchasepage_com.quillvane.tarrowind", "page_2", "page_2", Kind::Container},
    {"btn_openapppurchasepage_com.quillvane.ossenby", "page_2", "page_2", Kind::Container},
    {"content_webview_news", "page_2", "page_2", Kind::Container, 420, 300},
    {"btn_showpage_3", "page_2", "page_2", Kind::Container},
    {"page_3", "picker", "page_3", Kind::Container},
    {"btn_showpage_1", "page_3", "page_3", Kind::Container},
    {"content_webview_tips", "page_3", "page_3", Kind::Container, 420, 300},
};

bool hasPrefix(const std::string& name, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the name is
    // not scanned; a name shorter than the prefix gives false.
    return name.rfind(prefix, 0) == 0;
}

// Names the host acts on.
bool isHostName(const std::string& n) {
    // The two text fields count by their full names, the rest by prefix. Names such as "header"
    // are listed in kNamed but are not host names by this test.
    return n == "txt_playerName" || n == "txt_deviceId" || hasPrefix(n, "btn_") ||
           hasPrefix(n, "content_") || hasPrefix(n, "event_") || hasPrefix(n, "page_");
}

// Parents come before their children, and the container passed in is not itself visited.
void forEachDescendant(const DisplayObjectContainer& c,
                       const std::function<void(DisplayObject&)>& f) {
    for (const auto& child : c.children()) {
        f(*child);
        if (const auto inner = std::dynamic_pointer_cast<DisplayObjectContainer>(child))
            forEachDescendant(*inner, f);
    }
}

// The host's walk: a container's first child is searched at any depth, other children only
// when they are visible pages.
void hostWalk(const DisplayObjectContainer& c, std::set<std::string>& found) {
    const auto& kids = c.children();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const auto inner = std::dynamic_pointer_cast<DisplayObjectContainer>(kids[i]);
        // From the root this enters "backdrop" and from there "header", which is how btn_quit is
        // reached two levels down. Visibility is not asked of a first child.
        if (i == 0 && inner) hostWalk(*inner, found);
        // The name is recorded even when the child is not entered: a hidden page_2 is found, but
        // the buttons on it are not.
        found.insert(kids[i]->name());
        if (inner && hasPrefix(kids[i]->name(), "page_") && kids[i]->visible())
            hostWalk(*inner, found);
    }
}

// The module is loaded anew for each test, so pages that one test shows or hides do not affect the
// next.
class PickerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness = std::make_unique<runtime::testing::StageHarness>();
        loader = std::make_shared<runtime::Loader>();
        bool failed = false;
        loader->contentLoaderInfo()->addEventListener(
            runtime::LoadErrorEvent::IO_ERROR, [&failed](runtime::Event&) { failed = true; });
        // As the host loads it: into its own class space.
        loader->load("picker.so", runtime::LoaderContext{runtime::ClassSpaceMode::Current});
        // The load finishes on a later turn, so the content can be asked for only after this.
        harness->advance(1);
        ASSERT_FALSE(failed) << "picker.so did not load";
        // The cast gives null both for missing content and for content that is no container, so
        // one assertion covers both.
        root = std::dynamic_pointer_cast<DisplayObjectContainer>(loader->content());
        ASSERT_TRUE(root) << "the picker has no root container";
        harness->stage().addChild(root);
    }
    void TearDown() override {
        // The fixture's own reference goes before the unload, because objects of the module must
        // not outlive its code. The loader and the stage are kept for one more turn after the
        // unload and released last.
        root.reset();
        if (loader) loader->unloadAndStop();
        harness->advance(1);
        loader.reset();
        harness.reset();
    }

    // Looks only among the root's direct children, so it serves for "backdrop" too; null when the
    // name is absent or is no container.
    std::shared_ptr<DisplayObjectContainer> page(const std::string& name) const {
        return std::dynamic_pointer_cast<DisplayObjectContainer>(root->getChildByName(name));
    }
    // The root's child that holds the object (or is it).
    std::string pageOf(const DisplayObject& o) const {
        // Climbs until the parent is the root: btn_quit goes through "header" to "backdrop". For
        // the root itself, or an object outside it, the climb runs out of parents and the result
        // is empty.
        const DisplayObject* at = &o;
        while (at->parent() && at->parent() != root.get()) at = at->parent();
        return at->parent() ? at->name() : std::string();
    }
    // Every object of that name anywhere in the picker, the root included.
    std::vector<DisplayObject*> named(const std::string& name) const {
        // The pointers do not own anything; they hold while the tree keeps its objects. The root
        // is tested separately because the walk starts below it.
        std::vector<DisplayObject*> out;
        if (root->name() == name) out.push_back(root.get());
        forEachDescendant(*root, [&](DisplayObject& o) {
            if (o.name() == name) out.push_back(&o);
        });
        return out;
    }

    std::unique_ptr<runtime::testing::StageHarness> harness;
    std::shared_ptr<runtime::Loader> loader;
    std::shared_ptr<DisplayObjectContainer> root;
};

TEST_F(PickerTest, EveryNameStandsOnceWhereTheHostLooksForIt) {
    // Counts rows per name, so btn_showpage_1 must be found twice and a name with one row exactly
    // once. A stray duplicate fails here even if it has the right parent.
    std::map<std::string, int> rows;
    for (const Named& n : kNamed) ++rows[n.name];
    for (const auto& [name, count] : rows)
        EXPECT_EQ(named(name).size(), static_cast<std::size_t>(count)) << name;

    for (const Named& n : kNamed) {
        SCOPED_TRACE(std::string(n.name) + " in " + n.parent);
        const DisplayObject* found = nullptr;
        // The name alone may fit two objects; the parent's name picks the one this row means.
        for (const DisplayObject* o : named(n.name))
            if (o->parent() && o->parent()->name() == n.parent) found = o;
        ASSERT_TRUE(found) << "not found";
        EXPECT_EQ(pageOf(*found), n.page);

        // Null when the object is not a text field, which is what a container row expects.
        const auto* field = dynamic_cast<const runtime::TextField*>(found);
        switch (n.kind) {
            case Kind::Container:
                EXPECT_TRUE(dynamic_cast<const DisplayObjectContainer*>(found));
                EXPECT_FALSE(field);
                break;
            case Kind::InputField:
                ASSERT_TRUE(field);
                EXPECT_EQ(field->type(), "input");
                EXPECT_FALSE(field->multiline());
                EXPECT_FALSE(field->wordWrap());
                break;
            case Kind::TextField:
                ASSERT_TRUE(field);
                break;
        }
        const auto box = found->getBounds(found->parent());
        EXPECT_FALSE(box.isEmpty());
        // Sizes are given for the content_ slots, such as 300 by 250 for the advert; the other
        // rows leave 0 and need only the non-empty box above.
        if (n.width > 0) {
            EXPECT_DOUBLE_EQ(found->width(), n.width);
            EXPECT_DOUBLE_EQ(found->height(), n.height);
        }
        // The click is left for the host to bind, so a button must not bring its own listener.
        // Buttons on the hidden page_2 must report visible as well: the flag is the object's own,
        // and the page alone hides them.
        if (hasPrefix(n.name, "btn_")) {
            EXPECT_FALSE(found->hasEventListener(runtime::MouseEvent::CLICK)) << "its own click";
            EXPECT_TRUE(found->visible());
        }
    }
}

TEST_F(PickerTest, TheRootHoldsTheBackdropAndThePagesInOrderAndOnlyPageOneShows) {
    // The order carries meaning: hostWalk enters a first child at any depth, so "backdrop" must
    // lead here and "header" must lead inside it, or the names in the header would not be reached.
    std::vector<std::string> order;
    for (const auto& child : root->children()) order.push_back(child->name());
    EXPECT_EQ(order, (std::vector<std::string>{"backdrop", "page_1", "page_2", "page_3"}));
    const auto backdrop = page("backdrop");
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->getChildAt(0)->name(), "header");
    const std::map<std::string, bool> shown{
        {"backdrop", true}, {"page_1", true}, {"page_2", false}, {"page_3", false}};
    for (const auto& [name, visible] : shown) EXPECT_EQ(page(name)->visible(), visible) << name;
}

// Makes kNamed complete: a new object called, say, "btn_extra" fails here until it has a row of
// its own.
TEST_F(PickerTest, NoOtherNameTheHostActsOn) {
    std::set<std::string> known;
    for (const Named& n : kNamed) known.insert(n.name);
    forEachDescendant(*root, [&](const DisplayObject& o) {
        if (isHostName(o.name())) {
            EXPECT_TRUE(known.contains(o.name())) << o.name();
        }
    });
}

// What the host's walk reaches on each page as it is shown, and that no button of a page lies
// under a slot that the host covers with an advert or a web view.
TEST_F(PickerTest, TheHostsWalkReachesEachPagesNamesAndSlotsCoverNoButton) {
    for (const std::string shown : {"page_1", "page_2", "page_3"}) {
        SCOPED_TRACE(shown);
        // shown is a std::string, so this compares text; two char pointers would compare
        // addresses.
        for (const char* p : {"page_1", "page_2", "page_3"}) page(p)->setVisible(p == shown);
        std::set<std::string> reached;
        hostWalk(*root, reached);
        for (const Named& n : kNamed) {
            // The root's own children are always met; btn_showpage_1 stands on two pages.
            if (n.name == std::string(n.page)) continue;
            // A row is wanted if it lies on the shown page or on the backdrop. With page_2 shown,
            // the page_3 row of btn_showpage_1 is not wanted, yet the name is reached through
            // page_2, so unwanted rows of that name are passed over.
            const bool wanted = n.page == shown || n.page == std::string("backdrop");
            if (wanted || n.name != std::string("btn_showpage_1")) {
                EXPECT_EQ(reached.contains(n.name), wanted) << n.name;
            }
        }
        const auto onPage = page(shown);
        for (const auto& slot : onPage->children()) {
            if (!hasPrefix(slot->name(), "content_")) continue;
            // Both boxes are taken in stage coordinates so that they can be compared with the
            // stage and with each other.
            const auto area = slot->getBounds(harness->stagePtr().get());
            // The part inside the stage equals the whole box only if nothing of it sticks out.
            EXPECT_TRUE(runtime::Rectangle({0, 0, 1024, 600}).intersection(area) == area)
                << slot->name() << " leaves the stage";
            for (const auto& other : onPage->children()) {
                if (!hasPrefix(other->name(), "btn_")) continue;
                EXPECT_FALSE(other->getBounds(harness->stagePtr().get()).intersects(area))
                    << other->name() << " lies under " << slot->name();
            }
        }
    }
}

// The host binds a click on each button container: a tap on the button's middle must reach it,
// whatever lies over or inside it.
TEST_F(PickerTest, ATapOnEachButtonReachesItsContainer) {
    for (const std::string shown : {"page_1", "page_2", "page_3"}) {
        for (const char* p : {"page_1", "page_2", "page_3"}) page(p)->setVisible(p == shown);
        for (const Named& n : kNamed) {
            // The backdrop's button is tapped again with each page shown, since the pages stand
            // above the backdrop and could cover it.
            if (!hasPrefix(n.name, "btn_") ||
                (n.page != shown && n.page != std::string("backdrop")))
                continue;
            SCOPED_TRACE(shown + ": " + n.name);
            DisplayObject* button = nullptr;
            // Of two buttons with one name, takes the one on this row's page; the other is hidden
            // with its own page.
            for (DisplayObject* o : named(n.name))
                if (pageOf(*o) == n.page) button = o;
            ASSERT_TRUE(button);
            DisplayObject& target = *button;
            int clicks = 0;
            // The listener refers to the local counter, so it is removed before the counter goes
            // out of scope. That also keeps btn_quit, tapped on three pages, from collecting
            // listeners.
            const auto id = target.addEventListener(runtime::MouseEvent::CLICK,
                                                    [&clicks](runtime::Event&) { ++clicks; });
            harness->tap(runtime::testing::StageHarness::centreOf(target));
            // Exactly one: 0 would mean that something else took the tap, 2 that it was delivered
            // twice.
            EXPECT_EQ(clicks, 1);
            (void)target.removeEventListener(id);
        }
    }
}

// Each page shown in turn and each button tapped, every frame drawn twice: redrawing only what
// changed gives the whole stage's picture, pixel for pixel.
TEST_F(PickerTest, EveryFrameIsTheWholeStagesPicture) {
    // Set up before the first page change, so that the frames which follow are compared.
    runtime::testing::RedrawCheck check(harness->stagePtr());
    // page_1 comes again at the end to cover the return to a page that has been hidden.
    for (const std::string shown : {"page_1", "page_2", "page_3", "page_1"}) {
        for (const char* p : {"page_1", "page_2", "page_3"}) page(p)->setVisible(p == shown);
        harness->advance(100);
        for (const Named& n : kNamed) {
            if (!hasPrefix(n.name, "btn_") || n.page != shown) continue;
            for (DisplayObject* o : named(n.name))
                if (pageOf(*o) == n.page)
                    harness->tap(runtime::testing::StageHarness::centreOf(*o));
            // Gives frames in which whatever the tap changed is drawn and compared.
            harness->advance(50);
        }
    }
    // Without this the test could pass with nothing compared, as no frames also means no differing
    // ones.
    EXPECT_GT(check.framesCompared(), 3);
    EXPECT_EQ(check.framesDiffering(), 0) << check.firstDifference();
}

// Taken straight after SetUp, with no page set by the test, so it also shows the state in which
// the module starts. Of the 1024 * 600 = 614400 pixels, 1 %, or 6144, may differ beyond the
// tolerance.
TEST_F(PickerTest, PageOneMatchesTheGolden) {
    const runtime::Surface picture = runtime::snapshot(harness->stage(), 1024, 600);
    runtime::testing::expectGolden(picture, "picker/page_1",
                                   {.tolerance = 24, .maxDifferingFraction = 0.01});
}

}  // namespace
