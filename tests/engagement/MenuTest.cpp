// Menus and items of an overlay definition, driven through the menu manager on a headless stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OverlayFixture.h"
#include "engagement/CustomButton.h"
#include "engagement/MenuItem.h"
#include "engagement/MenuItemBase.h"
#include "engagement/MenuScreen.h"
#include "engagement/MenuScreenManager.h"
#include "runtime/core/Log.h"
#include "runtime/core/Xml.h"
#include "runtime/display/Bitmap.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/text/TextField.h"

namespace engagement::testing {
namespace {

// Fixture for menus shown on the headless stage. show() keeps its newest manager in manager_, and
// shownId() and item() read from that one, so both need a show() before them. An earlier manager
// is not taken off the stage by a later show(). Handlers made by record() append to calls_, which
// tests clear between cases.
class MenuTest : public OverlayFixture {
  protected:
    // Shows menu `id` of the definition in a manager of the overlay "ovl" on the stage.
    std::shared_ptr<MenuScreenManager> show(const std::string& xml, const std::string& id = "one") {
        auto doc = runtime::parseXml(xml, "test");
        // An EXPECT rather than an ASSERT, because gtest's fatal assertions only work in functions
        // returning void. A definition that does not parse prints its text here and the steps
        // below still run.
        EXPECT_TRUE(doc) << xml;
        manager_ =
            MenuScreenManager::create(std::shared_ptr<pugi::xml_document>(std::move(doc)), "ovl");
        harness_.stage().addChild(manager_);
        manager_->renderMenu(id);
        return manager_;
    }
    // Reads the id from the XML node the menu was rendered from. pugixml gives an empty string for
    // a missing attribute, so a menu without an id compares as empty instead of failing here.
    std::string shownId() const {
        return manager_->currentMenu()->renderData.attribute("id").value();
    }
    // Takes the position in the document, counted from 0. A position past the end throws from
    // at(), while an entry whose type makes no item gives a null pointer, so callers must know
    // which items exist.
    std::shared_ptr<MenuItemBase> item(std::size_t i) const {
        return manager_->currentMenu()->menuList.at(i)->item();
    }
    // The handler joins the action and its arguments with commas again, so a call can be compared
    // with the text that caused it: setVar with notifyMe and true is kept as
    // "setVar,notifyMe,true". It captures this and stays registered until the base fixture resets
    // the ActionManager.
    void record(const std::string& action) {
        ActionManager::registerAction(action, [this, action](const ActionArguments& args) {
            std::string line = action;
            for (const auto& a : args) line += "," + a;
            calls_.push_back(line);
        });
    }
    // The button covers x 10 to 110 and y 10 to 50, which is why the tests tap at 50, 25. Both
    // strings are pasted into the tag unescaped: action must hold no quote, ampersand or angle
    // bracket, and extra must be whole attributes.
    static std::string button(const std::string& action, const std::string& extra = "") {
        return R"(<item type="button" medium="rect" x="10" y="10" width="100" height="40" action=")" +
               action + "\" " + extra + "/>";
    }
    std::shared_ptr<MenuScreenManager> manager_;
    std::vector<std::string> calls_;
};

TEST_F(MenuTest, AClickFillsEachPieceAndNamesTheOverlaysMenuAction) {
    hostbase::GameConfig::setVariable("key", "notifyMe");
    // The value holds placeholders itself, so filling has to go on into the inserted text: {both}
    // becomes {key}-{key} and then notifyMe-notifyMe.
    hostbase::GameConfig::setVariable("both", "{key}-{key}");
    record("setVar");
    // Recorded under the name with the overlay's "ovl" on its end: a button's "showMenu,two" can
    // reach this handler only after that suffix has been added.
    record("showMenuovl");
    const struct {
        std::string action;
        std::vector<std::string> calls;
    } cases[] = {
        {"setVar,{key},true", {"setVar,notifyMe,true"}},
        {"setVar,{both},{missing}", {"setVar,notifyMe-notifyMe,null"}},
        {"showMenu,two;setVar,{key},false", {"showMenuovl,two", "setVar,notifyMe,false"}},
        // Only the first "showMenu" of a piece gets the name, wherever it stands.
        {"setVar,showMenu,showMenu", {"setVar,showMenuovl,showMenu"}},
        {"showMenuovl,two", {}},  // becomes "showMenuovlovl": unhandled
    };
    // Each case is shown in a new manager and tapped once. The semicolon splits an action into
    // pieces that run in order, so the third case must leave two calls, the menu switch first.
    for (const auto& c : cases) {
        calls_.clear();
        show("<promotion><menu id=\"one\">" + button(c.action) + "</menu></promotion>");
        harness_.tap(50, 25);
        EXPECT_EQ(calls_, c.calls) << c.action;
    }
    EXPECT_TRUE(traced("Unhandled action:showMenuovlovl"));
    calls_.clear();
    show(
        "<promotion><menu id=\"one\"><item type=\"button\" medium=\"rect\" width=\"50\" "
        "height=\"50\"/></menu></promotion>");
    // Lies inside the 50 by 50 button. The missing attribute is not skipped in silence but traced
    // as an action called undefined.
    harness_.tap(20, 20);
    EXPECT_TRUE(traced("Unhandled action:undefined"));  // a button without an action
}

// The first piece replaces the menu that holds the pressed button while that button is still
// working through its action. The second piece must run all the same, so the button has to outlive
// its menu until the release has been handled.
TEST_F(MenuTest, AMenuSwitchedFromItsOwnButtonStillRunsTheRestOfTheAction) {
    record("after");
    show(R"(<promotion><menu id="one">)" + button("showMenu,two;after,{x}") +
         R"(</menu><menu id="two"><item type="static" medium="rect" width="5" height="5"/></menu>
         </promotion>)");
    // A weak pointer, because a shared one held here would keep the button alive and expired()
    // could never become true.
    const std::weak_ptr<MenuItemBase> pressed = item(0);
    harness_.tap(50, 25);
    EXPECT_EQ(shownId(), "two");
    // No variable x is set, so {x} is filled with the word null.
    EXPECT_EQ(calls_, (std::vector<std::string>{"after,null"}));
    EXPECT_TRUE(pressed.expired());  // dropped with its menu once the release was over
}

TEST_F(MenuTest, TheReleaseStopsAtTheButtonWherEverThePressBegan) {
    record("hit");
    // Two counters tell apart how far a release travels: one on the stage, above the menu, and one
    // on the button itself.
    int stageReleases = 0, buttonReleases = 0;
    harness_.stage().addEventListener(runtime::MouseEvent::MOUSE_UP,
                                      [&](runtime::Event&) { ++stageReleases; });
    show(R"(<promotion><menu id="one">)" + button("hit") +
         R"(<item type="static" medium="rectFilled" x="200" y="10" width="50" height="50"/>
         </menu></promotion>)");
    // Added after show(), so it comes behind the listener the button already has. A count of 0
    // shows that the release is stopped even for later listeners on the same object, not only on
    // its way up.
    item(0)->addEventListener(runtime::MouseEvent::MOUSE_UP,
                              [&](runtime::Event&) { ++buttonReleases; });
    harness_.tap(50, 25);
    EXPECT_EQ(calls_.size(), 1u);
    EXPECT_EQ(stageReleases, 0);
    EXPECT_EQ(buttonReleases, 0);  // neither a later listener on the button
    harness_.tap(220, 30);         // a static item: the release goes on up
    EXPECT_EQ(stageReleases, 1);
    // No press reached the button here, yet the action runs a second time: the release alone
    // decides.
    harness_.pointerDown({600, 300});  // pressed elsewhere, released over the button
    harness_.pointerUp({50, 25});
    EXPECT_EQ(calls_.size(), 2u);
}

// Enter actions are split at semicolons like a button's, but their text is otherwise left alone:
// {x} stays unfilled although x is set, and showMenu gets no overlay name. The unhandled showMenu
// does not keep "rec,2" behind it from running.
TEST_F(MenuTest, EnterActionsRunAsWrittenEachTimeTheMenuShows) {
    record("rec");
    hostbase::GameConfig::setVariable("x", "filled");
    const std::string xml = R"(<promotion><menu id="one">
        <enterAction action="rec,{x}"/><enterAction action="showMenu,root;rec,2"/></menu>
        </promotion>)";
    show(xml);
    // A second manager for the same text, so both recorded actions must appear again.
    show(xml);
    EXPECT_EQ(calls_, (std::vector<std::string>{"rec,{x}", "rec,2", "rec,{x}", "rec,2"}));
    EXPECT_TRUE(traced("Unhandled action:showMenu"));  // no plain menu action exists
}

TEST_F(MenuTest, ItemsStackInDocumentOrderAndTheirFlagsDecideWhoTakesThePointer) {
    record("below");
    // Each cover has no x or y and is large enough to lie over the tapped point at 50, 25. The
    // button runs when the cover ignores the pointer, is not visible (visible="yes" does not count
    // as true), or has a type that makes no item. A text item blocks the tap as a filled rectangle
    // does.
    const struct {
        const char* above;  // an item over the button
        bool buttonRuns;
    } cases[] = {
        {R"(<item type="static" medium="rectFilled" width="200" height="100"/>)", false},
        {R"(<item type="static" medium="rectFilled" width="200" height="100" mouseEnabled="false"/>)",
         true},
        {R"(<item type="static" medium="rectFilled" width="200" height="100" visible="yes"/>)",
         true},
        {R"(<item type="other" medium="rectFilled" width="200" height="100"/>)", true},
        {R"(<item type="static" medium="text" text="over" width="200" height="40"/>)", false},
    };
    for (const auto& c : cases) {
        calls_.clear();
        // The button is written first and the cover after it, since later items lie in front.
        // Swapped, the button would take the tap in every case.
        show(std::string("<promotion><menu id=\"one\">") + button("below") + c.above +
             "</menu></promotion>");
        harness_.tap(50, 25);
        EXPECT_EQ(calls_.size(), c.buttonRuns ? 1u : 0u) << c.above;
    }
    show(R"(<promotion><menu id="one">
        <item type="static" medium="rect" name="shown" visible="true" x="3" y="4"/>
        <item type="static" medium="rect" name="hidden" visible="false"/>
        <item type="static" medium="rect" name="plain"/>
        <item type="nothing" medium="rect" name="empty"/></menu></promotion>)");
    const auto& list = manager_->currentMenu()->menuList;
    // Fatal, because the lines below index the list directly. The count includes the item of
    // unknown type, which keeps its entry, so list positions still match the document.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_TRUE(list[0]->visible());
    EXPECT_EQ(list[0]->x(), 3);
    EXPECT_EQ(list[0]->y(), 4);
    EXPECT_FALSE(list[1]->visible());
    // An item without a visible attribute is shown.
    EXPECT_TRUE(list[2]->visible());
    EXPECT_EQ(list[3]->name(), "empty");
    EXPECT_FALSE(list[3]->item());
    EXPECT_EQ(manager_->currentMenu()->getChildIndex(list[3].get()), 3);  // the last on top
}

TEST_F(MenuTest, TextsFillTheirVariablesBreakLinesAndStandCentred) {
    // channelName refers to studio before that is set. This works because values are filled when
    // the menu is shown: {channelName} becomes "{studio} Games" and then "Quillvane Games".
    hostbase::GameConfig::setVariable("channelName", "{studio} Games");
    hostbase::GameConfig::setVariable("studio", "Quillvane");
    show(R"(<promotion><menu id="one">
        <item type="static" medium="text" width="440" height="80" fontsize="15"
              text="Receive notifications when we\nrelease new {channelName} games?"/>
        <item type="static" medium="text" width="300" height="80" text="two&#10;lines"/>
        <item type="static" medium="text"/></menu></promotion>)");
    const auto& field = item(0)->textField();
    // In the raw string above, \n is a backslash and a letter, and the text item turns the pair
    // into a line break. The second item gets its break from the XML parser instead, through
    // &#10;.
    EXPECT_EQ(field->text(), "Receive notifications when we\nrelease new Quillvane Games games?");
    EXPECT_EQ(field->numLines(), 2);
    EXPECT_EQ(field->defaultTextFormat().font, "Cooper Black");
    // Centred in the item's height of 80 and then raised by 1: a text 40 high would stand at 19.
    EXPECT_DOUBLE_EQ(field->y(), (80 - field->textHeight()) / 2 - 1);
    // The field lets the pointer through, so the item around it is what takes the tap.
    EXPECT_FALSE(field->mouseEnabled());
    EXPECT_EQ(item(1)->textField()->numLines(), 2);
    EXPECT_EQ(item(2)->textField()->text(), "default text");
}

TEST_F(MenuTest, DropShadowsTakeTheirDefaultsAndRolloverValues) {
    show(R"(<promotion><menu id="one">
        <item type="button" medium="text" text="Go" x="0" y="0" width="200" height="60"
              color="0x112233" rollover="16711935">
          <filter type="dropShadow"/>
          <filter type="glow" color="0xFF0000"/>
          <filter type="dropShadow" color="0x0000FF" distance="4" angle="90" quality="1">
            <rollover color="0xFFFF00" blurX="9"/>
          </filter>
        </item>
        <item type="static" medium="rectFilled" x="300" y="0" width="60" height="60" alpha="0.5"
              scaleX="2">
          <filter type="dropShadow"><rollover distance="50"/></filter>
        </item></menu></promotion>)");
    // Returns copies, so a list taken before the pointer moves does not follow the change and has
    // to be fetched again. std::get throws on any other kind of filter, which would fail the test.
    const auto shadowsOf = [](const MenuItemBase& i) {
        std::vector<runtime::DropShadowFilter> out;
        for (const auto& f : i.filters()) out.push_back(std::get<runtime::DropShadowFilter>(f));
        return out;
    };
    const auto button = std::dynamic_pointer_cast<CustomButton>(item(0));
    ASSERT_TRUE(button);
    auto shadows = shadowsOf(*button);
    ASSERT_EQ(shadows.size(), 2u);  // the glow gives no filter
    // What a dropShadow filter that gives nothing but its type must come out as.
    runtime::DropShadowFilter defaults;
    defaults.distance = 0;
    defaults.angle = 45;
    defaults.color = 0;
    defaults.alpha = 1;
    defaults.blurX = defaults.blurY = 5;
    defaults.strength = 2;
    defaults.quality = 3;
    EXPECT_EQ(shadows[0], defaults);
    EXPECT_EQ(shadows[1].color, 0x0000FFu);
    EXPECT_EQ(shadows[1].blurX, 5);
    EXPECT_EQ(button->textField()->textColor(), 0x112233u);

    // Inside the button, which covers 0 to 200 by 0 to 60. Moving on and off it must swap the
    // rollover values in and then put the item's own back.
    harness_.pointerMove({50, 30});
    EXPECT_TRUE(button->mouseIsOver);
    shadows = shadowsOf(*button);
    EXPECT_EQ(shadows[1].color, 0xFFFF00u);
    EXPECT_EQ(shadows[1].blurX, 9);
    EXPECT_EQ(shadows[1].distance, 4);  // not in the rollover: the filter's own
    // The rollover colour is written in decimal: 16711935 is 0xFF00FF, so both notations are read.
    EXPECT_EQ(button->textField()->textColor(), 0xFF00FFu);
    harness_.pointerMove({700, 300});
    EXPECT_FALSE(button->mouseIsOver);
    EXPECT_EQ(shadowsOf(*button)[1].color, 0x0000FFu);
    EXPECT_EQ(button->textField()->textColor(), 0x112233u);

    const auto still = item(1);  // a static item never uses its rollover
    // The item starts at 300 and its width of 60 is doubled by scaleX, so 320 is over it. Its
    // rollover distance of 50 must not appear.
    harness_.pointerMove({320, 30});
    EXPECT_EQ(shadowsOf(*still)[0].distance, 0);
    EXPECT_DOUBLE_EQ(still->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(still->scaleX(), 2);
}

TEST_F(MenuTest, PicturesComeFromTheAssetLibraryAndAMissingOneIsLogged) {
    packaged("pics", {{"smallHappy.png", "picture", samplePicture("smallHappy.png")}});
    AssetLibrary::loadAssetPack("pics.pack", [] {});
    // The pack has to be loaded before the menu is shown, or smallHappy.png would be missing too.
    settle();
    runtime::LogCapture log;
    show(R"(<promotion><menu id="one">
        <item type="static" medium="bitmap" source="smallHappy.png" width="10" height="10"/>
        <item type="static" medium="bitmap" source="smallHappy.png" scaleX="0.5" scaleY="0.5"/>
        <item type="static" medium="bitmap" source="gone.png"/>
        <item type="static" medium="rect" name="after"/></menu></promotion>)");
    const auto first = std::dynamic_pointer_cast<runtime::Bitmap>(item(0)->getChildAt(0));
    const auto second = std::dynamic_pointer_cast<runtime::Bitmap>(item(1)->getChildAt(0));
    ASSERT_TRUE(first && second);
    // The same source used twice must give each item a Bitmap of its own.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->smoothing());
    EXPECT_EQ(item(0)->width(), 100);  // its own size, whatever width says
    // The picture is 100 wide and scaled by 0.5.
    EXPECT_EQ(item(1)->width(), 50);
    EXPECT_EQ(item(2)->numChildren(), 0);
    EXPECT_TRUE(log.contains("no picture named \"gone.png\""));
    // The missing picture leaves its item empty and does not stop the items after it.
    EXPECT_EQ(manager_->currentMenu()->menuList.size(), 4u);
}

// An id that matches nothing still gives a current menu, only without items, so callers may read
// currentMenu() without a null check here.
TEST_F(MenuTest, AnUnknownMenuIdShowsAnEmptyMenu) {
    show(R"(<promotion><menu id="one"><item type="static" medium="rect"/></menu></promotion>)",
         "nine");
    EXPECT_TRUE(manager_->currentMenu()->menuList.empty());
    // Called by its full name, since the overlay's suffix is added to a button's action and not by
    // doAction.
    ActionManager::doAction("showMenuovl,one");  // the menu action shows it
    EXPECT_EQ(shownId(), "one");
    // The new menu took the place of the empty one instead of being stacked on it.
    EXPECT_EQ(manager_->numChildren(), 1);
}

}  // namespace
}  // namespace engagement::testing
