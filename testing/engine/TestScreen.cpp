/*
 * Builds a screen from a layout table and an art manifest held here as text, and shows the payload
 * of the last button pressed. The constructor turns the table into display objects through
 * BaseScene and adds a status line. A press arrives in btnClick, which stores the button's name,
 * updates the status line and passes the event to sendButtonPayload; the handler given to the
 * constructor listens for BUTTON_CLICKED.
 */
#include "testing/engine/TestScreen.h"

#include "engine/core/CustomEvents.h"
#include "engine/core/Text.h"
#include "runtime/core/Log.h"
#include "runtime/display/MovieClip.h"

namespace engine::testing {

namespace {

// Each name except MissingArt has an entry in kManifest. The panel button's scale of .8 turns its
// 260 by 80 picture into 208 by 64.
constexpr std::string_view kTable = R"(<data>
  <asset type="g" name="TestBackdrop" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="g" name="TestBoard" pX="512" pY="110" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="mc" name="TestLamp" pX="160" pY="300" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="TestButton" btnName="play_btn" pX="512" pY="260" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sp_btn" name="TestPanelButton" btnName="menu_btn" pX="512" pY="360" sX=".8" sY=".8" alpha="1" rot="0"/>
  <asset type="mc_btn" name="TestToggle" btnName="1" pX="512" pY="460" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="g" name="MissingArt" pX="860" pY="300" sX="1" sY="1" alpha="1" rot="15"/>
</data>)";

// The keys must match the names in kTable. TestToggle needs two frames, because btnClick switches
// between frames 1 and 2.
constexpr std::string_view kManifest = R"({"symbols": {
  "TestBackdrop": {"kind": "graphic", "draw": [
    {"op": "rect", "x": 0, "y": 0, "w": 1024, "h": 600,
     "fill": {"type": "linear", "colors": ["#1d3557", "#457b9d"], "alphas": [1, 1],
              "ratios": [0, 255], "angle": 90}}]},
  "TestBoard": {"kind": "graphic", "registration": "center", "width": 420, "height": 80, "draw": [
    {"op": "roundRect", "x": 0, "y": 0, "w": 420, "h": 80, "r": 18, "fill": "#f1faee",
     "line": {"width": 3, "color": "#e63946"}},
    {"op": "text", "x": 0, "y": 22, "w": 420, "text": "Scene table test", "font": "_Komix",
     "size": 30, "color": "#1d3557", "align": "center"}]},
  "TestLamp": {"kind": "clip", "registration": "center", "width": 80, "height": 80, "frames": [
    {"label": "on", "draw": [{"op": "circle", "x": 40, "y": 40, "r": 36, "fill": "#ffd166"}]},
    {"label": "off", "draw": [{"op": "circle", "x": 40, "y": 40, "r": 36, "fill": "#6c757d"}]}]},
  "TestButton": {"kind": "button", "registration": "center", "width": 240, "height": 70,
    "up": {"draw": [{"op": "roundRect", "x": 0, "y": 0, "w": 240, "h": 70, "r": 20,
                      "fill": "#2a9d8f"},
                     {"op": "text", "x": 0, "y": 18, "w": 240, "text": "play_btn",
                      "font": "Arial", "size": 26, "color": "#ffffff", "align": "center"}]},
    "over": {"draw": [{"op": "roundRect", "x": 0, "y": 0, "w": 240, "h": 70, "r": 20,
                        "fill": "#38b2a3"},
                       {"op": "text", "x": 0, "y": 18, "w": 240, "text": "play_btn",
                        "font": "Arial", "size": 26, "color": "#ffffff", "align": "center"}]}},
  "TestPanelButton": {"kind": "graphic", "registration": "center", "width": 260, "height": 80,
    "draw": [{"op": "roundRect", "x": 0, "y": 0, "w": 260, "h": 80, "r": 10, "fill": "#e9c46a"},
             {"op": "text", "x": 0, "y": 22, "w": 260, "text": "menu_btn", "font": "Arial",
              "size": 28, "color": "#264653", "align": "center"}]},
  "TestToggle": {"kind": "clip", "registration": "center", "width": 160, "height": 60, "frames": [
    {"draw": [{"op": "roundRect", "x": 0, "y": 0, "w": 160, "h": 60, "r": 30, "fill": "#90be6d"},
              {"op": "text", "x": 0, "y": 14, "w": 160, "text": "sound on", "font": "Arial",
               "size": 24, "color": "#ffffff", "align": "center"}]},
    {"draw": [{"op": "roundRect", "x": 0, "y": 0, "w": 160, "h": 60, "r": 30, "fill": "#adb5bd"},
              {"op": "text", "x": 0, "y": 14, "w": 160, "text": "sound off", "font": "Arial",
               "size": 24, "color": "#ffffff", "align": "center"}]}]}
}})";

}  // namespace

// The view points at a constant of this program, so it stays valid as long as the program runs.
std::string_view TestScreen::table() {
    return kTable;
}

std::string_view TestScreen::artManifest() {
    return kManifest;
}

std::shared_ptr<const runtime::SymbolLibrary> TestScreen::library() {
    // Built at the first call and then shared by the screens, so the manifest is parsed once.
    static const std::shared_ptr<const runtime::SymbolLibrary> library =
        runtime::SymbolLibrary::fromJson(kManifest, {});
    return library;
}

TestScreen::TestScreen(PayloadHandler onPayload) : BaseScene(library()) {
    // The table has to be in place before createScene builds from it. The status line is added
    // after the scene's own parts.
    setTable(kTable);
    createScene();
    status_ = std::make_shared<Text>("tap a button", "Arial", 22, 1, 0xFFFFFF);
    // Half the text's width left of 512, the middle of a 1024 wide stage: a width of 100 gives x
    // 462.
    status_->setX(512 - status_->width() / 2);
    status_->setY(540);
    addChild(status_);
    // An empty handler is not registered, since calling an empty std::function throws. The
    // listener owns the moved handler, and its cast relies on BUTTON_CLICKED events being
    // CustomEvents objects.
    if (onPayload) {
        addEventListener(CustomEvents::BUTTON_CLICKED,
                         [handler = std::move(onPayload)](runtime::Event& e) {
                             handler(static_cast<CustomEvents&>(e)._data.toString());
                         });
    }
}

void TestScreen::btnClick(runtime::Event& event) {
    // A current target that is no display object gives a null pointer here and thus an empty
    // payload.
    const auto* button = dynamic_cast<const runtime::DisplayObject*>(event.currentTarget());
    lastPayload_ = button ? button->name() : "";
    // The clip button switches its frame, as a sound switch does.
    if (auto* toggle = dynamic_cast<runtime::MovieClip*>(event.currentTarget()))
        toggle->gotoAndStop(toggle->currentFrame() == 1 ? 2 : 1);
    status_->updateText("payload: " + lastPayload_);
    runtime::logInfo("TestScreen", "button payload " + lastPayload_);
    // Sent last, so a handler that asks for lastPayload() already finds the new value, and the
    // toggle has its new frame.
    sendButtonPayload(event);
}

std::shared_ptr<TestScreen> makeTestScreen(TestScreen::PayloadHandler onPayload) {
    return std::make_shared<TestScreen>(std::move(onPayload));
}

}  // namespace engine::testing
