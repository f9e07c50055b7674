// The picker's naming convention as the multi-mode controller reads it: the walk and its
// depth rule, every kind of name and every error line, the player name, the device-id field,
// pages with their banners, the news-feed slots and the store-page buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "MultiFixture.h"
#include "ads/InGameAd.h"
#include "runtime/app/Trace.h"
#include "runtime/core/Log.h"
#include "runtime/net/OpenUrl.h"
#include "runtime/storage/SharedStore.h"
#include "services/QVGameDataAPI.h"
#include "services/ServiceAddresses.h"
#include "testing/FakeExtension.h"

namespace host::testing {
namespace {

// Adds two counters to the shared fixture, because several rules here are about how often a line
// is written and not only whether it is. One compares whole console lines, the other looks for a
// piece of text anywhere in the host log.
class PickerBindingTest : public MultiFixture {
  protected:
    // Matches a line only when it is equal as a whole, so a location of "level" is not counted for
    // a line that goes on with "level_select".
    std::size_t count(const std::vector<std::string>& lines, const std::string& line) const {
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }
    // Reads the log once, then searches again one character past each hit until nothing is found.
    // The result is the number of places where the text starts, so two hits within one line count
    // as two.
    std::size_t logCount(const std::string& text) {
        const std::string log = hostLog();
        std::size_t n = 0;
        for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
};

// One picker carries bound, incomplete and ignored names side by side, so a single start shows
// that a bad name does not stop the walk from reaching the good ones after it.
TEST_F(PickerBindingTest, NamingConvention) {
    // Child 0 is walked at any depth; other children only when they are visible pages.
    const auto picker = group(
        "picker",
        {group("deep",
               {group("level1",
                      {group("level2",
                             {box("btn_showpage_2", 0, 0), box("event_reportGameState_deep")}),
                       box("content_ad300x250_hiddenslot"), box("content_webview_hiddenfeed")},
                      false),
                group("side", {box("btn_quit")}), box("btn_moregames_anything")}),
         group("page_visible", {box("btn_showNextAd"), box("btn_quit")}),
         group("page_hidden", {box("btn_moregames")}, false),
         group("other", {box("btn_quit")}),
         box("txt_playerName"),
         box("event_reportGameState_mainMenu"),
         box("event_reportGameState_level_select"),
         box("event_reportGameState"),
         box("content"),
         box("content_ad300x250"),
         box("content_webview"),
         box("btn"),
         box("btn_showpage"),
         box("btn_moregamescategory"),
         box("btn_openapppurchasepage"),
         box("btn_loadgame"),
         box("btn_showpage_"),
         box("foo_bar"),
         box("btn_unknown_x"),
         box("content_other_x"),
         box("event_other_x"),
         box("Btn_quit"),
         box("BTN_moregames"),
         box("btn_moregamescategory_puzzle"),
         box("btn_openapppurchasepage_com.quillvane.velmora"),
         box("btn_loadgame_games/velmora")});
    // The dbg setting is given in the tests that read console lines. Tests that look only at the
    // host log or at objects start without it.
    startMulti(picker, {{"dbg", "true"}});

    // What binds.
    struct Bound {
        // Names from the picker's child downwards, joined by slashes. A name may hold a slash
        // itself: "btn_loadgame_games/velmora" is one direct child, not a child within a child.
        const char* path;
        bool bound;
    };
    // "deep", "level1" and "level2" are each the first child of their parent, so the button inside
    // is bound although "level1" is hidden. "side" is the second child of "deep" and no page, so
    // its quit button stays unbound, while the button lying directly in "deep" is bound.
    for (const auto& b :
         {Bound{"deep/level1/level2/btn_showpage_2", true}, Bound{"deep/side/btn_quit", false},
          Bound{"deep/btn_moregames_anything", true}, Bound{"page_visible/btn_showNextAd", true},
          Bound{"page_visible/btn_quit", true}, Bound{"page_hidden/btn_moregames", false},
          Bound{"other/btn_quit", false}, Bound{"btn_moregamescategory_puzzle", true},
          Bound{"btn_openapppurchasepage_com.quillvane.velmora", true},
          Bound{"btn_loadgame_games/velmora", true}, Bound{"foo_bar", false},
          Bound{"btn_unknown_x", false}, Bound{"Btn_quit", false}, Bound{"BTN_moregames", false}}) {
        EXPECT_EQ(bound(b.path), b.bound) << b.path;
    }
    // The visible page counts as current even though it is not the first child, and the hidden
    // page beside it does not compete.
    EXPECT_EQ(binding().currentPage(), inPicker("page_visible"));
    EXPECT_FALSE(binding().playerNameField());  // not a text field
    // Slots in a hidden container make nothing.
    EXPECT_TRUE(binding().banners().empty());
    // The advert slot sits in the hidden "level1". It is reached by the walk, but it must not set
    // the flag or leave a banner behind.
    EXPECT_FALSE(binding().showingAd());
    EXPECT_TRUE(binding().reviews().empty());
    // The feed's address is logged even for a slot in a hidden container, so this line alone does
    // not prove that a panel exists. The empty review list above is the real check.
    EXPECT_TRUE(
        logged("Opening newsfeed to https://data.quillvane.example/newsfeed/desktop/hiddenfeed"));

    // Overlay locations: only the third part counts; "mainMenu" is "main_menu".
    const auto lines = consoleLines();
    EXPECT_EQ(count(lines, "Check overlay with location of:main_menu"), 1u);
    // "event_reportGameState_level_select" splits at its underscores into four parts. The third,
    // "level", is the location and "select" is dropped.
    EXPECT_EQ(count(lines, "Check overlay with location of:level"), 1u);
    EXPECT_EQ(count(lines, "Check overlay with location of:deep"), 1u);
    // "event_reportGameState" has no third part. It must be skipped, not checked with an empty
    // location.
    EXPECT_EQ(count(lines, "Check overlay with location of:"), 0u);

    // The walk's lines.
    EXPECT_TRUE(inOrder(
        lines,
        {"children in combo picker: " + std::to_string(picker->numChildren()), "child name: deep",
         "We look deeper into initial levels, in case something is "
         "buried.deep",
         "children in combo picker: 3", "child name: level1"}));

    // Incomplete names: one error line each, and nothing bound.
    struct Error {
        const char* name;
        std::string line;
    };
    // The texts are compared literally, double spaces and wording included. "btn_showpage_" is
    // listed beside "btn_showpage" because an empty third part must be treated like a missing one.
    const std::vector<Error> errors = {
        {"content", "Error: content is a content type but does not have additional parameters"},
        {"content_ad300x250",
         "Error: content_ad300x250 is an game ad but does not have all the needed information.  "
         "Format should be content_ad300x250_{type}"},
        {"content_webview",
         "Error: content_webview is a web view but does not have all the needed information.  "
         "Format should be content_webview_{feed}"},
        {"btn", "Error: btn is a btn type but does not have additional parameters"},
        {"btn_showpage",
         "Error: btn_showpage is btn of type showpage but does not have a page number.  Format "
         "should be btn_showpage_[pageNum]"},
        {"btn_showpage_",
         "Error: btn_showpage_ is btn of type showpage but does not have a page number.  Format "
         "should be btn_showpage_[pageNum]"},
        {"btn_moregamescategory",
         "Error: btn_moregamescategory is btn of type moregamescategory but does not have the "
         "category name.  Format should be btn_moregamescategory_[categoryname]"},
        {"btn_openapppurchasepage",
         "Error: btn_openapppurchasepage is btn of type openAppPurchasePage but does not have the "
         "app name.  Format should be btn_openapppurchasepage_[appname]"},
        {"btn_loadgame",
         "Error: btn_loadgame is btn of type loadgame but does not have the game name.  Format "
         "should be btn_loadgame_[gamename], the module name without its file extension"},
    };
    // These boxes are direct children of the picker and are visited once, so more than one line
    // would mean that a name was handled twice.
    for (const auto& e : errors) {
        EXPECT_EQ(logCount(e.line), 1u) << e.name;
        EXPECT_FALSE(bound(e.name)) << e.name;
    }
    // Ignored names write nothing.
    for (const char* ignored : {"foo_bar", "btn_unknown_x", "content_other_x", "event_other_x",
                                "Btn_quit", "BTN_moregames", "event_reportGameState"}) {
        // The space after the name keeps longer names with the same beginning out of the count. An
        // event without its location is silent, unlike an incomplete content or btn name.
        EXPECT_EQ(logCount(std::string("Error: ") + ignored + " "), 0u) << ignored;
    }
}

// "page_1" qualifies for the walk twice, as first child and as visible page. Banners and listeners
// must survive that without doubling, whereas the overlay check is simply repeated.
TEST_F(PickerBindingTest, AVisiblePageThatIsTheFirstChildIsWalkedTwiceButBindsOnce) {
    // The slot lies at fractions of a pixel to show that the banner's place is rounded to the
    // nearest whole number: 10.4 becomes 10 and 20.6 becomes 21, where cutting off would give 20.
    const auto picker = group("picker", {group("page_1", {box("content_ad300x250_a", 10.4, 20.6),
                                                          box("event_reportGameState_playing"),
                                                          box("btn_showNextAd", 200, 200)})});
    startMulti(picker, {{"dbg", "true"}});
    // An assertion that ends the test, since the lines below index the first banner.
    ASSERT_EQ(binding().banners().size(), 1u);
    EXPECT_TRUE(binding().showingAd());
    EXPECT_EQ(binding().banners()[0]->banner()->x(), 10);
    EXPECT_EQ(binding().banners()[0]->banner()->y(), 21);
    // One line for each of the two walks. This also proves that the page really was walked twice,
    // without which the single banner would show nothing.
    EXPECT_EQ(count(consoleLines(), "Check overlay with location of:playing"), 2u);
    // One listener per button: a tap runs its command once.
    tapPicker("page_1/btn_showNextAd");
    EXPECT_EQ(binding().banners().size(), 1u);
}

// Follows banners through page changes: leaving a page shuts all of its banners down, and
// returning makes new ones. "backdrop" takes the place of first child, so each page is walked only
// for being visible.
TEST_F(PickerBindingTest, EveryBannerOfAPageIsShutDownWithIt) {
    const auto picker = group(
        "picker",
        {group("backdrop", {box("logo")}),
         group("page_1", {box("content_ad300x250_a", 0, 100), box("content_ad300x250_b", 400, 100),
                          box("btn_showpage_2", 900, 540)}),
         group("page_2",
               {box("btn_showpage_1", 20, 540), box("btn_showNextAd", 100, 540),
                box("btn_loadgame_launcher", 300, 300, 100, 100), box("btn_showpage_9", 500, 540)},
               false)});
    startMulti(picker);
    // The list is copied before the page changes, because the binding empties its own and the old
    // banners could not be asked afterwards.
    const auto first = binding().banners();
    ASSERT_EQ(first.size(), 2u);
    // Buttons of a hidden page are not bound at the start. They are bound when the page is shown,
    // as checked again after the tap.
    EXPECT_FALSE(bound("page_2/btn_showpage_1"));

    tapPicker("page_1/btn_showpage_2");
    // Both banners are checked, since a page may hold several slots and closing just the latest
    // would leave the other running.
    for (const auto& banner : first) EXPECT_TRUE(banner->shutDown());
    EXPECT_TRUE(binding().banners().empty());
    EXPECT_TRUE(binding().showingAd());  // never cleared
    EXPECT_FALSE(inPicker("page_1")->visible());
    EXPECT_TRUE(inPicker("page_2")->visible());
    EXPECT_EQ(binding().currentPage(), inPicker("page_2"));
    EXPECT_TRUE(bound("page_2/btn_showpage_1"));

    // A page the picker does not hold changes nothing.
    tapPicker("page_2/btn_showpage_9");
    EXPECT_EQ(binding().currentPage(), inPicker("page_2"));
    EXPECT_TRUE(inPicker("page_2")->visible());

    // Without a live banner: the next-advert button, a game and its quit are harmless.
    tapPicker("page_2/btn_showNextAd");
    tapPicker("page_2/btn_loadgame_launcher");
    // Leaving for a game and coming back is played by hand: hide the picker, then report the quit.
    // The quit must put the picker on stage again and must not bring back banners the page never
    // had.
    multi().hidePicker();
    multi().onGameQuit();
    EXPECT_TRUE(binding().banners().empty());
    EXPECT_TRUE(multi().pickerOnStage());

    // Back on the first page: its slots get new banners.
    tapPicker("page_2/btn_showpage_1");
    const auto second = binding().banners();
    ASSERT_EQ(second.size(), 2u);
    // The banners of the second visit are live objects of their own and not the closed ones from
    // the first visit.
    EXPECT_FALSE(second[0]->shutDown());
    EXPECT_NE(second[0], first[0]);
    // Shutting down the advert by way of the controller also reaches each banner of the page, not
    // just one.
    multi().shutDownAd();
    for (const auto& banner : second) EXPECT_TRUE(banner->shutDown());
}

TEST_F(PickerBindingTest, PlayerNameIsKeptInItsStore) {
    // An absent name and a stored empty name are separate cases, because the first finds no value
    // and the second finds one that is useless. Both must end as "Player".
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::string shown;
    };
    for (const auto& c : {Case{"absent", std::nullopt, "Player"}, Case{"stored", "Ann", "Ann"},
                          Case{"empty", "", "Player"}}) {
        SCOPED_TRACE(c.name);
        stopHost();  // each case starts a host of its own
        {
            const auto store = runtime::SharedStore::getLocal("sel_name");
            // The store outlasts a host, so a name from the case before would be found again and
            // "absent" would not be absent.
            ASSERT_TRUE(store->clear());
            if (c.stored) {
                store->data().set("name", *c.stored);
                // The name has to reach the device before the reset below, which drops what is
                // held in memory.
                ASSERT_EQ(store->flush(), runtime::FlushStatus::Flushed);
            }
            // Makes the host started next read the name from the device and not from the copy this
            // test has just filled.
            runtime::SharedStore::resetForTests();
        }
        startMulti(contractPicker());
        const auto field = binding().playerNameField();
        ASSERT_TRUE(field);
        // "Welcome " belongs to the display only. The store check that follows expects the bare
        // name, and expects "Player" to have been written even where nothing was stored.
        EXPECT_EQ(field->text(), "Welcome " + c.shown);
        runtime::SharedStore::resetForTests();  // read back from the device
        EXPECT_EQ(runtime::SharedStore::getLocal("sel_name")->data().get("name").toString(),
                  c.shown);
    }

    // Focus shows the bare name; leaving stores the edit, or "Player" for an empty text.
    const auto field = binding().playerNameField();
    // The host of the last case, "empty", is still running here, which is why the bare name is
    // "Player".
    harness_.stage().setFocus(field);
    EXPECT_EQ(field->text(), "Player");
    field->setText("Bob");
    // Taking the focus away ends the edit: the name is stored and the greeting is put back in
    // front of it.
    harness_.stage().setFocus(nullptr);
    EXPECT_EQ(field->text(), "Welcome Bob");
    EXPECT_EQ(binding().playerName(), "Bob");
    // Without the reset, the value read next could come from memory and would not prove that the
    // edit was saved.
    runtime::SharedStore::resetForTests();
    EXPECT_EQ(runtime::SharedStore::getLocal("sel_name")->data().get("name").toString(), "Bob");
    harness_.stage().setFocus(field);
    // The greeting is gone again on the second focus too. If it stayed, it would become part of
    // the next stored name.
    EXPECT_EQ(field->text(), "Bob");
    field->setText("");
    harness_.stage().setFocus(nullptr);
    EXPECT_EQ(field->text(), "Welcome Player");
    runtime::SharedStore::resetForTests();
    EXPECT_EQ(runtime::SharedStore::getLocal("sel_name")->data().get("name").toString(), "Player");
}

// The id field is filled from the start but hidden, and it is visible only while the name equals
// the code. The test types a name, leaves the field, returns and types one more character.
TEST_F(PickerBindingTest, AccessCodeAsTheNameShowsTheDeviceIdField) {
    struct Case {
        const char* name;
        std::optional<std::string> code;  // setting dic; none: the default
        const char* typed;
        bool shown;
    };
    // The cases fix the comparison: letter case is ignored, a name one character short does not
    // match, and a code from the setting replaces the default instead of adding to it. An empty
    // code must not match an empty name, or clearing the field would reveal the id.
    for (const auto& c : {Case{"default code in any case", std::nullopt, "OPT.kit19", true},
                          Case{"another name", std::nullopt, "opt.kit1", false},
                          Case{"code from the setting", "Hidden.Door", "hidden.DOOR", true},
                          Case{"default replaced", "Hidden.Door", "opt.kit19", false},
                          Case{"empty code opens nothing", "", "", false}}) {
        SCOPED_TRACE(c.name);
        stopHost();  // each case starts a host of its own
        // Created before the host starts, so that lines traced during startup are searched for the
        // id as well.
        runtime::TraceCapture trace;
        const auto juto = runtime::FakeExtension::install("com.vyk.juto");
        // The reply has to be in place before the start, since the field is expected to show it as
        // soon as the host is up.
        juto->reply("getJUTO", runtime::Value("device-login-4711"));
        Settings settings;
        // The setting is passed only when the case has a value, so "not set" and "set to empty"
        // stay different for the host.
        if (c.code) settings.emplace_back("dic", *c.code);
        startMulti(contractPicker(), settings);
        const auto deviceId = binding().deviceIdField();
        ASSERT_TRUE(deviceId);
        EXPECT_FALSE(deviceId->visible());
        EXPECT_EQ(deviceId->text(), "device-login-4711");

        // While typing, at each change, and again on leaving the field.
        const auto name = binding().playerNameField();
        harness_.stage().setFocus(name);
        // Focus has just put the bare name into the field. It is cleared so that the typed text is
        // the whole name.
        name->setText("");
        name->typeText(c.typed);
        EXPECT_EQ(deviceId->visible(), c.shown);
        harness_.stage().setFocus(nullptr);
        EXPECT_EQ(deviceId->visible(), c.shown);
        harness_.stage().setFocus(name);
        // One more character and the name no longer equals the code, so the field must hide during
        // typing and not only when the focus leaves.
        name->typeText("x");
        EXPECT_FALSE(deviceId->visible());
        harness_.stage().setFocus(nullptr);
        EXPECT_FALSE(deviceId->visible());

        // The id is never written to a log.
        EXPECT_EQ(hostLog().find("device-login-4711"), std::string::npos);
        for (const auto& line : trace.lines())
            EXPECT_EQ(line.find("device-login-4711"), std::string::npos) << line;
    }
}

// Walks through two pages with a feed and back, to show that panels are made on the first visit,
// hidden when their page is left and used again later.
TEST_F(PickerBindingTest, NewsFeedSlotsShowTheirOwnPagesInTheirOwnRectangles) {
    startMulti(contractPicker());
    EXPECT_TRUE(binding().reviews().empty());
    EXPECT_FALSE(logged("Opening newsfeed to"));

    tapPicker("page_1/btn_showpage_2");
    const std::string news = "https://data.quillvane.example/newsfeed/desktop/news";
    EXPECT_TRUE(logged("Opening newsfeed to " + news));
    EXPECT_TRUE(logged("showing web view:(x=50, y=101, w=500, h=301)"));
    ASSERT_EQ(binding().reviews().size(), 1u);
    EXPECT_TRUE(binding().showingReview());
    // Taken right after the tap, while the newest backend is the one belonging to this slot. A
    // later slot makes a newer one.
    const auto first = runtime::FakeWebViewBackend::last();
    EXPECT_EQ(first->loads(), std::vector<std::string>{news});
    EXPECT_FALSE(first->shown());  // only once the page has loaded
    first->completeLoad();
    EXPECT_TRUE(first->shown());
    EXPECT_EQ(first->viewPort(), (runtime::Rectangle{50, 101, 500, 301}));

    // The second slot: its own page and rectangle; the first panel goes with its page.
    tapPicker("page_2/btn_showpage_3");
    EXPECT_FALSE(first->shown());
    // Unlike banners, the panel of the page just left stays in the list. It is hidden, not
    // destroyed.
    ASSERT_EQ(binding().reviews().size(), 2u);
    const auto second = runtime::FakeWebViewBackend::last();
    // Must be a different backend, otherwise the checks below would be looking at the first panel
    // again.
    ASSERT_NE(second, first);
    EXPECT_EQ(second->loads(),
              std::vector<std::string>{"https://data.quillvane.example/newsfeed/desktop/tips"});
    second->completeLoad();
    EXPECT_TRUE(second->shown());
    EXPECT_EQ(second->viewPort(), (runtime::Rectangle{600, 80, 380, 400}));

    // Back to a page without a feed: nothing wanted, nothing shown.
    tapPicker("page_3/btn_showpage_1");
    // The flag follows the current page, although the list still holds two panels.
    EXPECT_FALSE(binding().showingReview());
    EXPECT_FALSE(second->shown());
    // The first page again reuses its panel, loaded already: shown at once.
    tapPicker("page_1/btn_showpage_2");
    // Still two panels and, below, still one load: the return neither makes a panel nor fetches
    // the page again, so no completed load is needed before it shows.
    EXPECT_EQ(binding().reviews().size(), 2u);
    EXPECT_TRUE(first->shown());
    EXPECT_EQ(first->loads().size(), 1u);

    // Hidden with the picker, and back with it.
    multi().hidePicker();
    EXPECT_FALSE(first->shown());
    // The flag says that the page wants a feed, not that one is on screen. It stays set while the
    // picker is hidden, and the panel is back once the picker is.
    EXPECT_TRUE(binding().showingReview());
    multi().showPicker();
    EXPECT_TRUE(first->shown());
}

// A panel needs both a finished load and a picker on show. Here the load finishes first, so it
// must not put the panel over whatever has replaced the picker.
TEST_F(PickerBindingTest, NewsFeedLoadedWhileThePickerIsHiddenWaitsForIt) {
    startMulti(contractPicker());
    tapPicker("page_1/btn_showpage_2");
    const auto page = runtime::FakeWebViewBackend::last();
    multi().hidePicker();
    page->completeLoad();
    EXPECT_FALSE(page->shown());
    multi().showPicker();
    EXPECT_TRUE(page->shown());
}

// Goes through the startup steps by hand instead of calling startMulti, because the stage must
// have its new size before the controller's start delay runs out.
TEST_F(PickerBindingTest, NewsFeedRectangleFollowsTheVerticalOffset) {
    startWith({{"mod", "multi"}});
    QVGameWrapper::ctx->urlHandler = links_;
    finishStartup();
    picker_ = contractPicker();
    multi().setPickerSource([p = picker_] { return p; });
    harness_.stage().setSize(1024, 580);
    // One millisecond past the delay, so that the controller has started and the picker is up.
    harness_.advance(MultiAppController::kStartDelayMs + 1);
    // Makes sure that the height of 580 really gives an offset. With 0 the rectangle check would
    // not test anything.
    ASSERT_EQ(QVGameWrapper::ctx->yOffset, -10);
    tapPicker("page_1/btn_showpage_2");
    ASSERT_EQ(binding().reviews().size(), 1u);
    // Only y moves: 101 with an offset of -10 gives 91, while x, width and height stay as they are
    // without an offset.
    EXPECT_EQ(binding().reviews()[0]->rect(), (runtime::Rectangle{50, 91, 500, 301}));
}

TEST_F(PickerBindingTest, NewsFeedPagesAreBelowTheServicesBase) {
    // Set before the host starts, so that the feed address is built on this base. The base ends in
    // a slash and the feed's path is appended to it.
    ASSERT_TRUE(services::setServicesBaseUrl("http://127.0.0.1:8123/local/"));
    startMulti(contractPicker());
    tapPicker("page_1/btn_showpage_2");
    const auto page = runtime::FakeWebViewBackend::last();
    // Put back before the check, so that later tests get the usual base. The page has already
    // recorded its load.
    services::resetServicesBaseUrl();
    EXPECT_EQ(page->loads(),
              std::vector<std::string>{"http://127.0.0.1:8123/local/newsfeed/desktop/news"});
}

// The result of navigate tells who deals with a link: true means that the panel loads it itself,
// false that it was handed to the link handler.
TEST_F(PickerBindingTest, NewsFeedLinksGoToTheLinkHandler) {
    startMulti(contractPicker());
    tapPicker("page_1/btn_showpage_2");
    const auto page = runtime::FakeWebViewBackend::last();
    page->completeLoad();
    EXPECT_TRUE(page->navigate("https://data.quillvane.example/newsfeed/desktop/news"));
    EXPECT_TRUE(links_->links.empty());
    EXPECT_FALSE(page->navigate("https://store.example/app?id=com.quillvane.velmora"));
    // The panel does not judge schemes, it passes on this link like the one before. Refusing is up
    // to the handler, which is a recording one here.
    EXPECT_FALSE(page->navigate("javascript:alert(1)"));
    EXPECT_EQ(links_->links,
              (std::vector<std::string>{"https://store.example/app?id=com.quillvane.velmora",
                                        "javascript:alert(1)"}));
    // Only the panel's own page loaded inside it.
    EXPECT_EQ(page->loads(),
              std::vector<std::string>(2, "https://data.quillvane.example/newsfeed/desktop/news"));
}

// A store page opens only if the package id is well formed and a direct link is known for it. The
// four buttons cover both conditions.
TEST_F(PickerBindingTest, StorePageButtons) {
    const auto picker = group(
        "picker", {group("page_1", {box("btn_openapppurchasepage_com.quillvane.velmora", 0, 0),
                                    box("btn_openapppurchasepage_com.quillvane.ossenby", 100, 0),
                                    box("btn_openapppurchasepage_bad id!", 200, 0),
                                    box("btn_openapppurchasepage_com.q/../x", 300, 0)})});
    startMulti(picker, {{"dbg", "true"}});
    // The two malformed ids have links on purpose, so only the check of the id can stop them.
    // "com.quillvane.ossenby" is the reverse: a good id without a link. The table is filled after
    // the start, so it is looked up at the tap.
    QVGameWrapper::ctx->directLinks = {{"com.quillvane.velmora", "https://store.example/velmora"},
                                       {"bad id!", "https://store.example/bad"},
                                       {"com.q/../x", "https://store.example/x"}};
    captureStats();
    struct Case {
        const char* package;
        bool opens;
    };
    for (const auto& c : {Case{"com.quillvane.velmora", true}, Case{"com.quillvane.ossenby", false},
                          Case{"bad id!", false}, Case{"com.q/../x", false}}) {
        SCOPED_TRACE(c.package);
        // Links and statistics are emptied for each case, so that the opened link of the first
        // does not show up in the others.
        links_->links.clear();
        stats_.clear();
        tapPicker(std::string("page_1/btn_openapppurchasepage_") + c.package);
        // Written for every case, so the line records the tap and not that a page was opened.
        EXPECT_TRUE(consoleHas(std::string("open app purchase:") + c.package));
        if (c.opens) {
            EXPECT_EQ(links_->links, std::vector<std::string>{"https://store.example/velmora"});
            EXPECT_EQ(stats_, std::vector<std::string>{"7 com.quillvane.velmora"});
        } else {
            // A refused tap must not be counted in the statistics either. A malformed id and a
            // missing link end in the same log line.
            EXPECT_TRUE(links_->links.empty());
            EXPECT_TRUE(stats_.empty());
            EXPECT_TRUE(logged(
                std::string(
                    "Unable to determine link URL when trying to open app purchase page for: ") +
                c.package));
        }
    }
}

// Uses the real handler to test the filter on schemes, with links from both sources: store buttons
// and the feed panel.
TEST_F(PickerBindingTest, LinksOpenOnlyWithWebAndStoreSchemes) {
    // Has to be set before startMulti, which otherwise leaves the recording handler in place.
    recordLinks_ = false;  // the desktop context's own handler
    const auto picker = group(
        "picker", {group("page_1", {box("btn_openapppurchasepage_com.quillvane.velmora", 0, 500),
                                    box("btn_openapppurchasepage_com.quillvane.ossenby", 100, 500),
                                    box("content_webview_news", 500, 100, 400, 300)})});
    startMulti(picker);
    // The second package id is well formed and has a link, so the tap gets as far as the handler
    // and is refused there for its scheme.
    QVGameWrapper::ctx->directLinks = {{"com.quillvane.velmora", "https://store.example/velmora"},
                                       {"com.quillvane.ossenby", "file:///etc/passwd"}};
    runtime::LogCapture logs;
    // Drops addresses recorded earlier, because the list is compared as a whole below.
    runtime::clearRecordedUrls();
    tapPicker("page_1/btn_openapppurchasepage_com.quillvane.velmora");
    tapPicker("page_1/btn_openapppurchasepage_com.quillvane.ossenby");
    const auto page = runtime::FakeWebViewBackend::last();
    page->completeLoad();
    // Each of these is refused by the panel, whether or not the handler then opens it. The
    // recorded addresses are what tells the two apart.
    for (const char* link : {"nookdetails://2940043", "javascript:alert(1)", "ftp://x.example/a",
                             "https://store.example/tarrowind"})
        EXPECT_FALSE(page->navigate(link)) << link;
    // Of six links tried, three are opened, in the order they were tried. The file, javascript and
    // ftp links are absent.
    EXPECT_EQ(runtime::recordedUrls(),
              (std::vector<std::string>{"https://store.example/velmora", "nookdetails://2940043",
                                        "https://store.example/tarrowind"}));
    EXPECT_TRUE(logs.contains("refusing to open a link of scheme \"file\""));
    EXPECT_TRUE(logs.contains("refusing to open a link of scheme \"ftp\""));
    runtime::clearRecordedUrls();
}

}  // namespace
}  // namespace host::testing
