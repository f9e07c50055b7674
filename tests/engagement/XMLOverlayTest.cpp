#include "engagement/XMLOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "engagement/MenuItem.h"
#include "engagement/MenuScreen.h"
#include "engagement/MenuScreenManager.h"
#include "engagement/OverlayVariables.h"
#include "runtime/core/Log.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/render/Snapshot.h"
#include "testing/GoldenCheck.h"

namespace engagement::testing {
namespace {

// A definition with one filled panel per menu, so that the menu shown can be read off it.
std::string definition(const std::string& config, const std::string& configChildren = "",
                       const std::vector<std::string>& menus = {"root"}) {
    // config is pasted in as raw attributes and configChildren as raw elements, so callers can add
    // whatever a case needs; nothing is escaped.
    std::string xml = "<promotion><config " + config + ">" + configChildren + "</config>";
    // The id serves as both menu id and panel name, which is what lets menuShown() report the menu
    // from its first item.
    for (const auto& id : menus)
        xml += "<menu id=\"" + id + "\"><item type=\"static\" medium=\"rectFilled\" name=\"" + id +
               "\" width=\"100\" height=\"50\"/></menu>";
    return xml + "</promotion>";
}

class XMLOverlayTest : public OverlayFixture {
  protected:
    // The pack has to exist before create() looks for it, and settle() completes the load, so the
    // caller gets an overlay whose checkOverlay() acts at once. Tests about the time before
    // loading call create() themselves.
    std::shared_ptr<XMLOverlay> make(const std::string& name, const std::string& xml) {
        overlayPack(name, xml);
        auto overlay = XMLOverlay::create(name);
        settle();
        return overlay;
    }
    // The id of the menu shown: the name of its panel, "" for an empty menu.
    static std::string menuShown(const XMLOverlay& overlay) {
        // No menu at all gives "(none)", which keeps it apart from a menu that exists but has no
        // items.
        const auto& menu = overlay.menuManager()->currentMenu();
        if (!menu) return "(none)";
        return menu->menuList.empty() ? "" : menu->menuList.front()->name();
    }
    // Starts the synced store of the run on the desktop, with a server that never answers.
    static void startStore() {
        // The silent transport goes in before prefetch(), so whatever is requested there already
        // meets it. What a test puts in the store is then not overwritten by an answer.
        services::DeviceSharedObject::setTransport([](auto&&...) {});
        services::DeviceSharedObject::prefetch("dev-overlay", "pkg", "desktop");
    }
};

// Precedence, strongest first: an initialMenu of type determinedByVariable, the config attribute
// named like the location, defaultMenu, and last the menu "root". The flag cases also carry
// main_menu="m", which shows that the variable wins over the location.
TEST_F(XMLOverlayTest, TheFirstMenuFollowsTheOrderOfChoices) {
    // The braces make the key indirect: {flagKey} becomes the game variable's value "notifyMe",
    // and the store entry under that key picks the menu. With "true" stored there, the menu is
    // "yes".
    const std::string byVariable =
        R"(<initialMenu type="determinedByVariable" varName="{flagKey}" ifTrue="yes" ifFalse="no"/>)";
    const struct {
        const char* name;
        std::string config;
        std::string children;
        bool flag;
        std::string location;
        std::string expected;
    } cases[] = {
        {"root", R"(visibleOn="main_menu")", "", false, "main_menu", "root"},
        {"default", R"(visibleOn="main_menu" defaultMenu="d")", "", false, "main_menu", "d"},
        {"location", R"(visibleOn="main_menu" defaultMenu="d" main_menu="m")", "", false,
         "main_menu", "m"},
        {"other location", R"(visibleOn="main_menu,game_end" defaultMenu="d" main_menu="m")", "",
         false, "game_end", "d"},
        {"flag set", R"(visibleOn="main_menu" main_menu="m")", byVariable, true, "main_menu",
         "yes"},
        {"flag unset", R"(visibleOn="main_menu" main_menu="m")", byVariable, false, "main_menu",
         "no"},
        {"other initial type", R"(visibleOn="main_menu" main_menu="m")",
         R"(<initialMenu type="fixed" ifTrue="yes" ifFalse="no"/>)", false, "main_menu", "m"},
        // A location named like another attribute takes that attribute's value as the menu id.
        {"attribute named like the location", R"(visibleOn="width" width="450")", "", false,
         "width", "450"},
    };
    // Needed before the loop, because each case writes through DeviceSharedObject::instance.
    startStore();
    hostbase::GameConfig::setVariable("flagKey", "notifyMe");
    for (const auto& c : cases) {
        // Each case packs a different definition under the same name "o", so the library starts
        // afresh to load the new one.
        AssetLibrary::resetForTests();
        services::DeviceSharedObject::instance->data().set("notifyMe", c.flag ? "true" : "false");
        // Every menu that a case could pick is defined, so a wrong choice shows up as a wrong id.
        const auto overlay =
            make("o", definition(c.config, c.children, {"root", "d", "m", "yes", "no", "450"}));
        overlay->checkOverlay(c.location);
        EXPECT_TRUE(overlay->shown()) << c.name;
        EXPECT_EQ(menuShown(*overlay), c.expected) << c.name;
        EXPECT_EQ(debug_.back(), "o Showing Menu " + c.expected) << c.name;
    }
}

// startStore() is not called here, so there is no stored value for k, and the choice falls to
// ifFalse.
TEST_F(XMLOverlayTest, WithoutAStoreTheVariableChoosesItsFalseMenu) {
    const auto overlay = make(
        "o",
        definition(
            R"(visibleOn="main_menu")",
            R"(<initialMenu type="determinedByVariable" varName="k" ifTrue="yes" ifFalse="no"/>)",
            {"yes", "no"}));
    overlay->checkOverlay("main_menu");
    EXPECT_EQ(menuShown(*overlay), "no");
}

TEST_F(XMLOverlayTest, OnlyTheLatestLocationBeforeLoadingCounts) {
    // Packed once, outside the loop: resetForTests() makes the library load again but leaves the
    // pack available.
    overlayPack("late", definition(R"(visibleOn="game_end")"));
    // Both runs use the same two locations in opposite order. With shownLast false, game_end comes
    // first and main_menu last, so the overlay must stay closed although its listed location was
    // asked for.
    for (const bool shownLast : {false, true}) {
        AssetLibrary::resetForTests();
        const auto overlay = XMLOverlay::create("late");
        overlay->checkOverlay(shownLast ? "main_menu" : "game_end");
        overlay->checkOverlay(shownLast ? "game_end" : "main_menu");
        EXPECT_FALSE(overlay->assetsLoaded());
        EXPECT_FALSE(overlay->shown());
        // Drops what the two early calls logged, so the count below covers only the check made
        // once loading ends.
        debug_.clear();
        settle();
        EXPECT_EQ(overlay->shown(), shownLast);
        // Loaded, then one check of the latest location.
        const auto last = shownLast ? "game_end" : "main_menu";
        EXPECT_EQ(std::count(debug_.begin(), debug_.end(), std::string("game location:") + last),
                  1);
        EXPECT_EQ(debug_.front(), "OVERLAY - Assets Loaded:late");
    }
}

TEST_F(XMLOverlayTest, LocationsAreComparedExactlyAndUnlistedOnesClose) {
    // The list is split at the comma and not trimmed, so its second entry keeps the leading space
    // and never equals "main_menu".
    const auto overlay = make("o", definition(R"(visibleOn="game_end, main_menu")"));
    overlay->checkOverlay("game_end");
    EXPECT_TRUE(overlay->shown());
    overlay->checkOverlay("main_menu");  // the entry is " main_menu"
    EXPECT_FALSE(overlay->shown());
    // The last five lines trace one failed check: the location, the number of entries, one
    // comparison per entry, then the verdict.
    EXPECT_EQ(std::vector<std::string>(debug_.end() - 5, debug_.end()),
              (std::vector<std::string>{"game location:main_menu", "visible list:2",
                                        "comparing against:game_end",
                                        "comparing against: main_menu", "o Check Overlay false"}));
    // With autoHide="false" an unlisted location leaves an open overlay as it is.
    const auto stays = make("s", definition(R"(visibleOn="game_end" autoHide="false")"));
    stays->checkOverlay("game_end");
    stays->checkOverlay("playing");
    EXPECT_TRUE(stays->shown());
}

TEST_F(XMLOverlayTest, MenusAreRebuiltAtEveryShowing) {
    const auto overlay = make("o", definition(R"(visibleOn="game_end,main_menu")"));
    overlay->checkOverlay("game_end");
    // Copied, not bound by reference, so that it still refers to the first menu after the manager
    // has replaced it.
    const auto first = overlay->menuManager()->currentMenu();
    overlay->checkOverlay("main_menu");
    EXPECT_TRUE(overlay->shown());
    EXPECT_NE(overlay->menuManager()->currentMenu(), first);
    EXPECT_TRUE(first->menuList.empty());  // the menu shown before was dropped
    overlay->close();
    EXPECT_FALSE(overlay->shown());
    EXPECT_EQ(overlay->menuManager()->numChildren(), 1);  // still built, off the stage
}

TEST_F(XMLOverlayTest, AlignmentPlacesTheMenusOnTheDesignStage) {
    // The design stage is 1024 by 600, turned to 600 by 1024 in portrait. Right alignment gives
    // 1024 - 450 = 574, or 600 - 450 = 150 in portrait. Centre and bottom give (1024 - 450) / 2 =
    // 287 and 600 - 135 = 465. Without a width and height the size counts as 0, so the centre is
    // 512, 300. Unknown words such as "middle" and "up" leave the position at 0.
    const struct {
        const char* orientation;
        std::string config;
        std::string xA, yA;  // setAlign, or "" for the definition's
        double x, y;
    } cases[] = {
        {"landscape", R"(width="450" height="135" alignX="right" alignY="top")", "", "", 574, 0},
        {"portrait", R"(width="450" height="135" alignX="right" alignY="top")", "", "", 150, 0},
        {"landscape", R"(alignX="center" alignY="center")", "", "", 512, 300},
        {"landscape", R"(width="450" height="135" alignX="right")", "center", "bottom", 287, 465},
        {"landscape", R"(width="450" height="135" alignX="middle" alignY="up")", "", "", 0, 0},
    };
    for (const auto& c : cases) {
        AssetLibrary::resetForTests();
        hostbase::QVGameWrapperStatics::ORIENTATION = c.orientation;
        overlayPack("a", definition(c.config));
        const auto overlay = XMLOverlay::create("a");
        // Called before the load finishes, yet it must outlast it: the fourth case's definition
        // says "right" and the result is still centred.
        if (!c.xA.empty()) overlay->setAlign(c.xA, c.yA);
        settle();
        EXPECT_EQ(overlay->menuManager()->x(), c.x) << c.config;
        EXPECT_EQ(overlay->menuManager()->y(), c.y) << c.config;
    }
}

TEST_F(XMLOverlayTest, LayerPositionsPushOthersUpAndAreClamped) {
    auto& stage = harness_.stage();
    const auto game = stage.addChild(std::make_shared<runtime::Sprite>());
    const auto first = make("first", definition(R"(visibleOn="main_menu")"));
    const auto second = make("second", definition(R"(visibleOn="main_menu")"));
    first->checkOverlay("main_menu");
    second->checkOverlay("main_menu");
    // Without a layerPosition, second goes in at index 1 and pushes first from 1 to 2, while the
    // game stays at the bottom.
    EXPECT_EQ(stage.getChildIndex(game.get()), 0);
    EXPECT_EQ(stage.getChildIndex(second->display().get()), 1);  // the later one lies beneath
    EXPECT_EQ(stage.getChildIndex(first->display().get()), 2);
    // 99 is past the end and is cut to the top index; -3 is raised to 0, which puts that overlay
    // beneath even the game.
    const auto top = make("top", definition(R"(visibleOn="main_menu" layerPosition="99")"));
    const auto bottom = make("bottom", definition(R"(visibleOn="main_menu" layerPosition="-3")"));
    top->checkOverlay("main_menu");
    bottom->checkOverlay("main_menu");
    EXPECT_EQ(stage.getChildIndex(top->display().get()), stage.numChildren() - 1);
    EXPECT_EQ(stage.getChildIndex(bottom->display().get()), 0);
    // The stage now has five children, and top is one of them, so its highest possible index is 4,
    // not 5.
    top->checkOverlay("main_menu");  // already on the stage: moved, still on top
    EXPECT_EQ(stage.getChildIndex(top->display().get()), stage.numChildren() - 1);
}

TEST_F(XMLOverlayTest, ABackgroundTakesTheTapsMeantForTheGame) {
    int gameTaps = 0;
    const auto game = harness_.stage().addChild(std::make_shared<runtime::Sprite>());
    // Filled across the whole design stage, so the tap at (500, 400) reaches the game unless
    // something above takes it.
    game->graphics().beginFill(0x336699);
    game->graphics().drawRect(0, 0, 1024, 600);
    game->addEventListener(runtime::MouseEvent::CLICK, [&](runtime::Event&) { ++gameTaps; });
    const auto plain = make("plain", definition(R"(visibleOn="main_menu")"));
    plain->checkOverlay("main_menu");
    harness_.tap(500, 400);
    EXPECT_EQ(gameTaps, 1);
    // Closed so that only the overlay with the background lies over the game for the second tap.
    plain->close();
    const auto sheet =
        make("sheet", definition(R"(visibleOn="main_menu")", R"(<background type="black"/>)"));
    sheet->checkOverlay("main_menu");
    harness_.tap(500, 400);
    EXPECT_EQ(gameTaps, 1);  // even at opacity 0
}

TEST_F(XMLOverlayTest, TheTwoNotifyOverlaysStayClosedOnceTheUserClosedThem) {
    // quickLaunch is the counterexample: the same steps, but it shows again, so the rule depends
    // on the overlay's name.
    for (const char* name : {"notifyDynamic", "notifyHiddenObject", "quickLaunch"}) {
        const auto overlay = make(name, definition(R"(visibleOn="main_menu")"));
        overlay->checkOverlay("main_menu");
        overlay->closedByUser = true;
        overlay->close();
        overlay->checkOverlay("main_menu");
        EXPECT_EQ(overlay->shown(), std::string(name) == "quickLaunch") << name;
    }
}

TEST_F(XMLOverlayTest, BrokenDefinitionsFailAndTheOthersShow) {
    const struct {
        const char* name;
        std::string xml;  // "" : no definition in the pack
        const char* logged;
    } cases[] = {
        {"malformed", "<promotion><config visibleOn=\"main_menu\"></promotion>",
         "malformed.xml is malformed"},
        {"noconfig", "<promotion><menu id=\"root\"/></promotion>", "noconfig.xml has no config"},
        {"nodefinition", "", "its pack holds no definition nodefinition.xml"},
    };
    runtime::LogCapture log;
    std::vector<std::shared_ptr<XMLOverlay>> broken;
    for (const auto& c : cases) {
        // This pack loads but lacks the file named after the overlay. That differs from "missing"
        // below, for which no pack exists at all.
        if (c.xml.empty())
            packaged(c.name, {{"other.xml", "data", "<promotion/>"}});
        else
            overlayPack(c.name, c.xml);
        broken.push_back(XMLOverlay::create(c.name));
    }
    const auto missing = XMLOverlay::create("missing");
    // The settle() inside make() also finishes the loads begun above, so the failures can be
    // checked from here on.
    const auto good = make("good", definition(R"(visibleOn="main_menu")"));
    for (std::size_t i = 0; i < broken.size(); ++i) {
        broken[i]->checkOverlay("main_menu");
        EXPECT_TRUE(broken[i]->failed()) << cases[i].name;
        EXPECT_FALSE(broken[i]->shown()) << cases[i].name;
        EXPECT_TRUE(log.contains(cases[i].logged)) << cases[i].name;
    }
    EXPECT_TRUE(missing->failed());
    EXPECT_NE(std::find(debug_.begin(), debug_.end(), "missing - the asset pack failed to load"),
              debug_.end());
    good->checkOverlay("main_menu");
    EXPECT_TRUE(good->shown());
}

// Each axis scales by itself, so proportions may change: 1280 / 1024 = 1.25 across and 720 / 600 =
// 1.2 down.
TEST_F(XMLOverlayTest, NoScaleForcedScalesByTheStageOverTheDesignStage) {
    hostbase::ALSettings::setSetting("stg", "noScaleForced");
    harness_.stage().setSize(1280, 720);
    const auto overlay = make("o", definition(R"(visibleOn="main_menu")"));
    overlay->checkOverlay("main_menu");
    EXPECT_DOUBLE_EQ(overlay->display()->scaleX(), 1.25);
    EXPECT_DOUBLE_EQ(overlay->display()->scaleY(), 1.2);
    EXPECT_EQ(debug_.back(), "Scaling Overlay. x:1.25  y:1.2");
}

// The sample overlay as it ships: shown at the main menu, a tap on its panel flips the answer
// and stores it, and the stored answer chooses the menu of the next showing.
class SampleOverlayTest : public XMLOverlayTest {
  protected:
    // reminderKey names the store entry, so the sample's answer ends up under "remindMe".
    SampleOverlayTest() {
        runtime::setPackageRoot(ownPacks());
        hostbase::GameConfig::setVariable("reminderKey", "remindMe");
        hostbase::GameConfig::setVariable("channelName", "Velmora");
        ActionManager::registerAction("setVar", [](const ActionArguments& args) {
            OverlayVariables::store(ActionManager::argument(args, 0),
                                    ActionManager::argument(args, 1));
        });
        // Closes only when the action's first argument names this overlay, and does nothing while
        // overlay_ is still null. The flag is set before close(), marking the closing as the
        // user's.
        ActionManager::registerAction("closeOverlay", [this](const ActionArguments& args) {
            if (overlay_ && ActionManager::argument(args, 0) == overlay_->overlayName) {
                overlay_->closedByUser = true;
                overlay_->close();
            }
        });
    }
    // A member, not a local, because the closeOverlay action reaches the overlay through it.
    std::shared_ptr<XMLOverlay> overlay_;
};

TEST_F(SampleOverlayTest, ItLooksFinished) {
    overlay_ = XMLOverlay::create("sampleOverlay");
    settle();
    overlay_->checkOverlay("main_menu");
    ASSERT_TRUE(overlay_->shown());
    const auto picture = runtime::snapshot(harness_.stage(), 1024, 600, 0xFF3A6EA5);
    (void)picture.writePng(runtime::testing::testOutputFolder("engagement") / "sample_overlay.png");
    // The golden comparison decides the test; the result of writing the PNG is ignored.
    runtime::testing::expectGolden(picture, "engagement/sample_overlay",
                                   runtime::testing::looseText());
    // Flipped to yes, with the pointer over the close button.
    harness_.tap(800, 80);
    // The point is x = 1024 - 450 + 404 + 16 = 994, y = 28. It is only hovered, so the overlay
    // stays open for the picture.
    harness_.pointerMove({1024 - 450 + 404 + 16, 12 + 16});
    const auto flipped = runtime::snapshot(harness_.stage(), 1024, 600, 0xFF3A6EA5);
    (void)flipped.writePng(runtime::testing::testOutputFolder("engagement") /
                           "sample_overlay_on.png");
    runtime::testing::expectGolden(flipped, "engagement/sample_overlay_on",
                                   runtime::testing::looseText());
}

TEST_F(SampleOverlayTest, TapsFlipTheAnswerAndStoreIt) {
    startStore();
    overlay_ = XMLOverlay::create("sampleOverlay");
    settle();
    overlay_->checkOverlay("main_menu");
    // Nothing is stored yet, so the first showing starts at "off".
    EXPECT_EQ(overlay_->menuManager()->currentMenu()->renderData.attribute("id").value(),
              std::string("off"));
    // One tap does two things: it stores "true" and switches the open overlay to "on", with no new
    // checkOverlay().
    harness_.tap(800, 80);  // the panel
    const auto& store = services::DeviceSharedObject::instance;
    EXPECT_EQ(store->data().get("remindMe").toString(), "true");
    EXPECT_EQ(overlay_->menuManager()->currentMenu()->renderData.attribute("id").value(),
              std::string("on"));
    overlay_->checkOverlay("game_end");  // built anew from the store
    EXPECT_EQ(overlay_->menuManager()->currentMenu()->renderData.attribute("id").value(),
              std::string("on"));
    harness_.tap(800, 80);
    EXPECT_EQ(store->data().get("remindMe").toString(), "false");
    // Runs through the closeOverlay action registered by the fixture, which is where closedByUser
    // gets set.
    harness_.tap(1024 - 450 + 404 + 16, 12 + 16);  // the close button
    EXPECT_FALSE(overlay_->shown());
    EXPECT_TRUE(overlay_->closedByUser);
}

}  // namespace
}  // namespace engagement::testing
