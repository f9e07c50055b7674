/*
 * Fills a stage with a fixed scene that exercises the display runtime: shapes, a gradient, a
 * bitmap, text, filters, library symbols, pointer events and a tween. Small helpers build detached
 * objects, and buildDemoStage adds them to one root sprite, where later children lie over earlier
 * ones. The JSON art is parsed and registered before the first symbol is created. After the build,
 * only the button's listeners and the moving key's tween callback have work left to do.
 */
#include "player/DemoStage.h"

#include <memory>
#include <string>

#include "runtime/art/SymbolLibrary.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/text/TextField.h"
#include "runtime/time/Tween.h"

namespace player {
namespace {

using namespace runtime;

// The art of the demo, as a module's manifest would hold it.
constexpr const char* kDemoArt = R"({
  "symbols": {
    "Board": {"kind": "graphic", "width": 300, "height": 200,
      "draw": [{"op": "roundRect", "x": 0, "y": 0, "w": 300, "h": 200, "r": 18,
                "fill": {"type": "linear", "colors": ["#fff4d6", "#e8c88a"], "angle": 90},
                "line": {"width": 3, "color": "#7a4f1d"}},
               {"op": "text", "x": 150, "y": 12, "text": "Find these", "font": "_Komix",
                "size": 22, "color": "#5a3510", "align": "center"}]},
    "PlayButton": {"kind": "button", "width": 180, "height": 56,
      "up":   {"draw": [{"op": "roundRect", "x": 0, "y": 0, "w": 180, "h": 56, "r": 14,
                         "fill": "#2f7d32", "line": {"width": 2, "color": "#174d19"}},
                        {"op": "text", "x": 90, "y": 12, "text": "Play", "size": 24,
                         "bold": true, "color": "#ffffff", "align": "center"}]},
      "over": {"draw": [{"op": "roundRect", "x": 0, "y": 0, "w": 180, "h": 56, "r": 14,
                         "fill": "#43a047", "line": {"width": 2, "color": "#174d19"}},
                        {"op": "text", "x": 90, "y": 12, "text": "Play", "size": 24,
                         "bold": true, "color": "#ffffff", "align": "center"}]},
      "down": {"draw": [{"op": "roundRect", "x": 0, "y": 3, "w": 180, "h": 53, "r": 14,
                         "fill": "#1b5e20"},
                        {"op": "text", "x": 90, "y": 14, "text": "Play", "size": 24,
                         "bold": true, "color": "#c8e6c9", "align": "center"}]}},
    "Key":    {"kind": "item", "emoji": "🔑", "size": 72, "registration": "center"},
    "Bell":   {"kind": "item", "emoji": "🔔", "size": 72, "registration": "center"},
    "Anchor": {"kind": "item", "emoji": "⚓", "size": 72, "registration": "center"}
  }
})";

std::shared_ptr<Shape> backdrop(double w, double h) {
    auto s = std::make_shared<Shape>();
    // The three lists run in step: colour, alpha and position on a scale of 0 to 255. The middle
    // colour sits at 150, about 59% of the way, and the quarter turn of the box makes the gradient
    // run down the stage instead of across.
    s->graphics().beginGradientFill(gfx::GradientType::Linear, {0x1d3557, 0x457b9d, 0xa8dadc},
                                    {1, 1, 1}, {0, 150, 255},
                                    Matrix::createGradientBox(w, h, 3.14159265 / 2));
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

std::shared_ptr<Shape> shapes() {
    auto s = std::make_shared<Shape>();
    Graphics& g = s->graphics();
    // This line style stays in force for the circle and the rounded rectangle; the empty
    // lineStyle() further down ends it, so the triangle has no outline. The triangle's third side
    // is left to the end of the fill, which closes it from (320, 100) to (230, 100).
    g.lineStyle(3, 0xffffff, 0.8);
    g.beginFill(0xe63946);
    g.drawCircle(60, 60, 40);
    g.beginFill(0xf1c453, 0.9);
    g.drawRoundRect(120, 20, 90, 80, 24);
    g.lineStyle();
    g.beginFill(0x2a9d8f);
    g.moveTo(230, 100);
    g.lineTo(275, 20);
    g.lineTo(320, 100);
    g.endFill();
    return s;
}

std::shared_ptr<Bitmap> checkerBitmap() {
    // Both colours are opaque: pixel (0, 0) has an even sum and gets the dark one, (1, 0) the
    // white one. The 8 by 8 image scaled by 10 covers 80 by 80 units.
    auto data = std::make_shared<BitmapData>(8, 8, true, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) data->setPixel32(x, y, (x + y) % 2 ? 0xFFFFFFFF : 0xFF6D597A);
    auto b = std::make_shared<Bitmap>(data, false);
    b->setScale(10);
    return b;
}

std::shared_ptr<TextField> label(const std::string& text, double size, std::uint32_t color) {
    auto t = std::make_shared<TextField>();
    // The format comes before the text, since a default format applies to text set after it.
    t->setDefaultTextFormat(TextFormat("Cooper Black", size, color));
    t->setAutoSize("left");
    t->setSelectable(false);
    t->setText(text);
    return t;
}

// Swings the target between two x positions for ever.
void swing(const std::shared_ptr<DisplayObject>& target, double from, double to) {
    // Runs one leg and, on completion, starts the next with the ends swapped: rightwards the
    // rotation goes to 20, leftwards to -20. The first leg starts wherever the target is, so the
    // caller must already have placed it at from.
    TweenVars vars;
    vars.props = {{"x", to}, {"rotation", to > from ? 20.0 : -20.0}};
    vars.ease = Ease::QuadInOut;
    // Held weakly, so the callback does not keep the target alive and the chain of legs ends once
    // the target is gone.
    std::weak_ptr<DisplayObject> weak = target;
    vars.onComplete = [weak, from, to] {
        if (const auto t = weak.lock()) swing(t, to, from);
    };
    Tween::to(target, 1.5, vars);
}

}  // namespace

void buildDemoStage(Stage& stage) {
    const double w = stage.stageWidth(), h = stage.stageHeight();
    const auto art = SymbolLibrary::fromJson(kDemoArt, {});
    SymbolLibrary::registerLibrary(kHostOwner, art);

    auto root = std::make_shared<Sprite>();
    root->setName("root");
    stage.addChild(root);
    root->addChild(backdrop(w, h));

    auto title = root->addChild(label("Quillvane player", 40, 0xffffff));
    title->setPosition(30, 20);
    title->setFilters({DropShadowFilter{3, 45, 0x000000, 0.6, 4, 4, 1, 1}});

    root->addChild(shapes())->setPosition(30, 100);
    root->addChild(checkerBitmap())->setPosition(380, 110);

    auto board = root->addChild(art->createSymbol("Board"));
    board->setPosition(w - 340, 100);
    const char* items[] = {"Key", "Bell", "Anchor"};
    for (int i = 0; i < 3; ++i) {
        auto item = root->addChild(art->createSymbol(items[i]));
        // The board spans w - 340 to w - 40. The items, registered at their centres, land at w -
        // 290, w - 190 and w - 90, which puts the middle one on the board's centre line.
        item->setPosition(w - 290 + i * 100, 190);
        if (i == 2) item->setColorTransform(ColorTransform::fullTint(0x000000));  // a silhouette
    }

    auto status = root->addChild(label("Press Play", 22, 0xffffff));
    status->setPosition(30, h - 60);
    auto button = root->addChild(art->createSymbol("PlayButton"));
    button->setName("play");
    button->setPosition(30, h - 140);
    // Shared, so that the counter outlives this function and both listeners see the same number:
    // after the first click, a hover no longer replaces "Clicked 1" with the prompt.
    auto clicks = std::make_shared<int>(0);
    std::weak_ptr<TextField> statusRef = status;
    button->addEventListener(MouseEvent::CLICK, [statusRef, clicks](Event&) {
        if (const auto s = statusRef.lock()) s->setText("Clicked " + std::to_string(++*clicks));
    });
    button->addEventListener(MouseEvent::MOUSE_OVER, [statusRef, clicks](Event&) {
        if (const auto s = statusRef.lock(); s && *clicks == 0) s->setText("Go on, press it");
    });

    auto glowing = root->addChild(art->createSymbol("Key"));
    glowing->setPosition(300, h - 110);
    glowing->setFilters({GlowFilter{0xffee88, 1, 16, 16, 2, 1}});
    swing(glowing, 300, w - 200);
}

}  // namespace player
