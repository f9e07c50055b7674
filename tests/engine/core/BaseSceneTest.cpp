/*
 * Builds screens from small XML layout tables and checks what ends up on the display list, in the
 * part registry and in the click payloads. A table string goes through setTable and createScene;
 * entries with an unknown type code are passed to the unknownType hook, and button clicks come
 * back through btnClick as BUTTON_CLICKED events that carry the button's name. The later cases
 * cover teardown: destroy(), a screen destroyed inside its own payload, and a button that outlives
 * its screen. Some clicks are dispatched straight to an object, others go through pointer events
 * on a stage and so depend on hit testing too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/BaseScene.h"
#include "engine/core/CustomEvents.h"
#include "runtime/core/Log.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"
#include "testing/engine/TestScreen.h"

namespace engine::test {
namespace {

using runtime::DisplayObject;

// A screen over the test art that builds "it" entries as plain sprites and sends payloads.
class TableScene : public BaseScene {
  public:
    // createScene runs in this constructor's body, not in the base constructor, because a virtual
    // call made while BaseScene is being built would not reach the unknownType override here. By
    // then buildItems_ and hookSaw are initialised, so the hook can use both.
    explicit TableScene(const std::string& xml, bool buildItems = false)
        : BaseScene(engine::testing::TestScreen::library()), buildItems_(buildItems) {
        setTable(xml);
        createScene();
    }
    using BaseScene::_graphDic;
    using BaseScene::createScene;
    std::vector<std::string> hookSaw;

  protected:
    // The base class leaves the current entry in ob and c and expects the new object in it.
    // Returning early leaves it empty, which is the case for an entry that builds nothing. The
    // hook also enters the object in _graphDic under its own name.
    void unknownType() override {
        hookSaw.push_back(ob.attribute("type").as_string() + std::string(":") + c.name());
        if (!buildItems_) return;
        it = c.create();
        it->setName(c.name());
        _graphDic[c.name()] = it;
    }
    void btnClick(runtime::Event& e) override { sendButtonPayload(e); }

  private:
    bool buildItems_;
};

// Joins the parts without escaping, so names and extra attributes must already be valid XML. An
// attribute left out of extra is really absent from the entry, which some cases rely on: a button
// without alpha is built with alpha 0.
std::string asset(const std::string& type, const std::string& name, const std::string& extra = "") {
    return "<asset type=\"" + type + "\" name=\"" + name + "\" " + extra + "/>";
}

// Every value differs from the others and from the defaults 0 and 1, so a swapped or ignored
// attribute shows up in the checks. The numbers with a leading dot also exercise that spelling.
const std::string kPlace = R"(pX="10" pY="20" sX=".5" sY="2" alpha="0.46" rot="30")";

class BaseSceneTest : public EngineTest {};

// One type code with the state its object must have straight after createScene.
struct CodeRow {
    const char* type;
    const char* symbol;
    const char* key;  // registry key and instance name
    bool mouse;       // takes mouse input
    bool clickBound;
    bool stoppedClip;
};

// For g and mc the key is the symbol's own name. The three button codes are registered under
// btnName instead, so TestButton is found as play_btn and TestToggle as "1". The mc_btn row is
// both a button and a clip, hence clickBound and stoppedClip together.
const CodeRow kCodes[] = {
    {"g", "TestBoard", "TestBoard", false, false, false},
    {"mc", "TestLamp", "TestLamp", false, false, true},
    {"sb_btn", "TestButton", "play_btn", true, true, false},
    {"sp_btn", "TestPanelButton", "menu_btn", true, true, false},
    {"mc_btn", "TestToggle", "1", true, true, true},
};

TEST_F(BaseSceneTest, EveryTypeCode) {
    for (const CodeRow& row : kCodes) {
        SCOPED_TRACE(row.type);
        const std::string btn = std::string(" btnName=\"") + row.key + "\" ";
        // Each row gets a screen with a single entry, so child 0 is sure to be the object that
        // this row describes.
        auto scene = std::make_shared<TableScene>(
            "<data>" + asset(row.type, row.symbol, kPlace + btn) + "</data>");
        ASSERT_EQ(scene->numChildren(), 1);
        const auto child = scene->getChildAt(0);
        EXPECT_EQ(scene->part(row.key), child);
        EXPECT_EQ(child->name(), row.key);
        EXPECT_DOUBLE_EQ(child->x(), 10);
        EXPECT_DOUBLE_EQ(child->y(), 20);
        EXPECT_DOUBLE_EQ(child->scaleX(), 0.5);
        EXPECT_DOUBLE_EQ(child->scaleY(), 2);
        EXPECT_NEAR(child->alpha(), 0.46, 1e-9);
        EXPECT_NEAR(child->rotation(), 30, 1e-9);
        EXPECT_EQ(child->mouseEnabled(), row.mouse);
        // A simple button is the target of every click on it, whatever lies inside.
        auto* container = dynamic_cast<runtime::DisplayObjectContainer*>(child.get());
        if (container && !dynamic_cast<runtime::SimpleButton*>(child.get())) {
            EXPECT_EQ(container->mouseChildren(), row.mouse);
        }
        EXPECT_EQ(child->hasEventListener(runtime::MouseEvent::CLICK), row.clickBound);
        // A movie clip would run on by itself once shown, so the screen has to leave it halted on
        // frame 1.
        if (row.stoppedClip) {
            const auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(child);
            ASSERT_TRUE(clip);
            EXPECT_EQ(clip->currentFrame(), 1);
            EXPECT_FALSE(clip->isPlaying());
        }
        if (std::string(row.type) == "sb_btn") {
            EXPECT_TRUE(std::dynamic_pointer_cast<runtime::SimpleButton>(child));
        }
        // Codes that the base class knows must not reach the hook as well, or an entry could be
        // built twice.
        EXPECT_TRUE(scene->hookSaw.empty());
    }
}

// The two entries for the hook sit between two plain graphics. Their places at index 1 and 2 show
// that hook-built objects are added in table order and not after the known ones.
TEST_F(BaseSceneTest, OtherCodesGoToTheHookInTableOrder) {
    auto scene = std::make_shared<TableScene>(
        "<data>" + asset("g", "TestBackdrop", kPlace) + asset("it", "TestBoard", kPlace) +
            asset("xx", "TestLamp", kPlace) + asset("g", "TestPanelButton", kPlace) + "</data>",
        true);
    EXPECT_EQ(scene->hookSaw, (std::vector<std::string>{"it:TestBoard", "xx:TestLamp"}));
    ASSERT_EQ(scene->numChildren(), 4);
    const char* order[] = {"TestBackdrop", "TestBoard", "TestLamp", "TestPanelButton"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(scene->getChildAt(i)->name(), order[i]);
    // The hook sets a name and a registry entry but no scale, so the 0.5 from sX has to be applied
    // outside its body.
    EXPECT_DOUBLE_EQ(scene->getChildAt(1)->scaleX(), 0.5);
}

// With buildItems off the hook records the entry and leaves it empty. The board before it must
// stay the sole child and keep its x of 10, so the skipped entry may not be placed using the
// previous object.
TEST_F(BaseSceneTest, AnEntryTheHookLeavesEmptyIsSkipped) {
    runtime::LogCapture log;
    auto scene = std::make_shared<TableScene>("<data>" + asset("g", "TestBoard", kPlace) +
                                              asset("it", "TestLamp", kPlace) + "</data>");
    EXPECT_EQ(scene->numChildren(), 1);
    EXPECT_DOUBLE_EQ(scene->getChildAt(0)->x(), 10);
    EXPECT_TRUE(log.contains("nothing built"));
}

// A missing symbol costs neither the entry nor the screen: the name is logged and an object with a
// visible size takes its place. kPlace matters here because its sX is 0.5; a missing sX reads as 0
// and would leave no width to measure.
TEST_F(BaseSceneTest, MissingSymbolIsLoggedAndShownAsPlaceholder) {
    for (const char* type : {"g", "mc", "sb_btn", "sp_btn", "mc_btn"}) {
        SCOPED_TRACE(type);
        runtime::LogCapture log;
        auto scene = std::make_shared<TableScene>(
            "<data>" + asset(type, "NoSuchSymbol", kPlace + " btnName=\"b\"") + "</data>");
        ASSERT_EQ(scene->numChildren(), 1);
        EXPECT_TRUE(log.contains("NoSuchSymbol"));
        EXPECT_GT(scene->getChildAt(0)->getBounds(scene.get()).width, 0);
    }
}

// Two entries of the same name both go on the display list, but the registry has one slot per name
// and the later entry takes it. So part("TestBoard") is the child at index 1, with x 2.
TEST_F(BaseSceneTest, EmptyTableBuildsNothingAndDuplicatesKeepTheLater) {
    auto empty = std::make_shared<TableScene>("");
    EXPECT_EQ(empty->numChildren(), 0);
    auto scene = std::make_shared<TableScene>("<data>" + asset("g", "TestBoard", R"(pX="1")") +
                                              asset("g", "TestBoard", R"(pX="2")") + "</data>");
    ASSERT_EQ(scene->numChildren(), 2);
    EXPECT_EQ(scene->part("TestBoard"), scene->getChildAt(1));
    EXPECT_DOUBLE_EQ(scene->part("TestBoard")->x(), 2);
}

// The button has alpha 0 and the click starts on its first child, so the payload must carry the
// name of the button that holds the listener, not that of the child hit. Dispatching directly
// needs no stage.
TEST_F(BaseSceneTest, ClickAnywhereOnAButtonSendsItsName) {
    auto scene = std::make_shared<TableScene>(
        "<data>" + asset("sp_btn", "TestPanelButton", R"(btnName="map_btn" alpha="0")") +
        "</data>");
    std::vector<std::string> payloads;
    scene->addEventListener(CustomEvents::BUTTON_CLICKED, [&](runtime::Event& e) {
        payloads.push_back(static_cast<CustomEvents&>(e)._data.toString());
    });
    auto button =
        std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(scene->part("map_btn"));
    ASSERT_TRUE(button);
    ASSERT_GT(button->numChildren(), 0);
    runtime::MouseEvent click(runtime::MouseEvent::CLICK);
    button->getChildAt(0)->dispatchEvent(click);  // a click on a child bubbles to the button
    EXPECT_EQ(payloads, std::vector<std::string>{"map_btn"});
}

// The button lies above a backdrop and has alpha 0, so a tap at its centre reaches it only if hit
// testing ignores alpha and the object still holds its place at index 1, between backdrop and
// board.
TEST_F(BaseSceneTest, InvisibleButtonKeepsItsPlaceAndTakesTaps) {
    auto stage = runtime::Stage::create(1024, 600);
    auto scene = std::make_shared<TableScene>(
        "<data>" + asset("g", "TestBackdrop", R"(sX="1" sY="1" alpha="1")") +
        asset("sb_btn", "TestButton", R"(btnName="play_btn" pX="200" pY="100" sX="1" sY="1")") +
        asset("g", "TestBoard", R"(pX="600" sX="1" sY="1" alpha="1")") + "</data>");
    std::vector<std::string> payloads;
    scene->addEventListener(CustomEvents::BUTTON_CLICKED, [&](runtime::Event& e) {
        payloads.push_back(static_cast<CustomEvents&>(e)._data.toString());
    });
    stage->addChild(scene);
    const auto button = scene->part("play_btn");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->alpha(), 0);  // alpha missing: built invisible
    EXPECT_EQ(scene->getChildIndex(button.get()), 1);
    // The bounds are taken in stage coordinates, which is what pointerDown and pointerUp expect.
    // Down and up at the same point make one click.
    const runtime::Rectangle b = button->getBounds(nullptr);
    stage->pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    stage->pointerUp(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(payloads, std::vector<std::string>{"play_btn"});
    stage->removeChild(scene);
}

TEST_F(BaseSceneTest, DestroyRemovesHandlersChildrenAndTheScreen) {
    auto parent = std::make_shared<runtime::Sprite>();
    auto scene =
        std::make_shared<TableScene>("<data>" + asset("g", "TestBoard") +
                                     asset("sb_btn", "TestButton", R"(btnName="ok")") + "</data>");
    parent->addChild(scene);
    // This reference keeps the button alive after destroy(), so its listeners can still be
    // inspected once the screen has let go of its children.
    const auto button = scene->part("ok");
    scene->destroy();
    EXPECT_FALSE(button->hasEventListener(runtime::MouseEvent::CLICK));
    EXPECT_EQ(scene->numChildren(), 0);
    EXPECT_EQ(scene->parent(), nullptr);
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_EQ(scene->part("ok"), button);  // the registry is kept
    scene->destroy();                      // a second teardown changes nothing
}

// destroy() takes the screen off root in the middle of the dispatch that called the listener. The
// dispatch must still unwind properly, with the button's click listener gone afterwards.
TEST_F(BaseSceneTest, ControllerMayDestroyTheScreenInsideItsPayload) {
    auto root = std::make_shared<runtime::Sprite>();
    auto scene = std::make_shared<TableScene>(
        "<data>" + asset("sb_btn", "TestButton", R"(btnName="ok")") + "</data>");
    root->addChild(scene);
    int payloads = 0;
    // The listener captures a raw pointer because a shared_ptr stored in the screen's own listener
    // would form a cycle, and then root would not be the last owner.
    TableScene* raw = scene.get();
    scene->addEventListener(CustomEvents::BUTTON_CLICKED, [&payloads, raw](runtime::Event&) {
        ++payloads;
        raw->destroy();  // the root held the last reference
    });
    const auto button = scene->part("ok");
    scene.reset();
    runtime::MouseEvent click(runtime::MouseEvent::CLICK);
    button->dispatchEvent(click);
    EXPECT_EQ(payloads, 1);
    EXPECT_EQ(root->numChildren(), 0);
    EXPECT_FALSE(button->hasEventListener(runtime::MouseEvent::CLICK));
}

// Here nobody calls destroy(); the last reference to the screen simply goes at the end of the
// block. Dropping the screen has to unbind the handler as well, since a handler left on the button
// would call into a dead object.
TEST_F(BaseSceneTest, ButtonOutlivingItsScreenNoLongerCallsIt) {
    std::shared_ptr<DisplayObject> button;
    {
        auto scene = std::make_shared<TableScene>(
            "<data>" + asset("sb_btn", "TestButton", R"(btnName="ok")") + "</data>");
        button = scene->part("ok");
    }
    EXPECT_FALSE(button->hasEventListener(runtime::MouseEvent::CLICK));
}

TEST_F(BaseSceneTest, TestScreenButtonsSendPayloadsOnTheStage) {
    auto stage = runtime::Stage::create(1024, 600);
    std::vector<std::string> payloads;
    auto screen = engine::testing::makeTestScreen(
        [&](const std::string& payload) { payloads.push_back(payload); });
    stage->addChild(screen);
    // ASSERT_TRUE returns from this lambda, not from the test, so after a missing part the
    // remaining taps still run.
    const auto tap = [&](const char* name) {
        const auto part = screen->part(name);
        ASSERT_TRUE(part) << name;
        const runtime::Rectangle b = part->getBounds(nullptr);
        stage->pointerDown(b.x + b.width / 2, b.y + b.height / 2);
        stage->pointerUp(b.x + b.width / 2, b.y + b.height / 2);
    };
    tap("play_btn");
    tap("menu_btn");
    tap("1");
    tap("TestBoard");  // a graphic takes no clicks
    EXPECT_EQ(payloads, (std::vector<std::string>{"play_btn", "menu_btn", "1"}));
    EXPECT_EQ(screen->lastPayload(), "1");
    // The tap on the toggle has moved its clip on from frame 1, where mc_btn clips are built, to
    // frame 2.
    EXPECT_EQ(std::dynamic_pointer_cast<runtime::MovieClip>(screen->part("1"))->currentFrame(), 2);
    EXPECT_TRUE(screen->part("MissingArt"));
    stage->removeChild(screen);
}

}  // namespace
}  // namespace engine::test
