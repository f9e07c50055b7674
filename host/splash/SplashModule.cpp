// The splash module (qvSplashAnim.dat): the pack's logo plate coming up, its three gems
// popping in one after another and a gleam crossing the name. It declares 600 x 300; the
// host centres it on its background fill.
#include <algorithm>
#include <cmath>
#include <memory>

#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/module/Module.h"
#include "runtime/module/ModuleEntry.h"
#include "runtime/text/TextField.h"
#include "runtime/time/Loop.h"

namespace {

// The declared stage size; half of each is also the centre on which the glow and the plate are
// placed.
constexpr double kWidth = 600;
constexpr double kHeight = 300;
constexpr std::uint32_t kPlum = 0x1D1434;
constexpr std::uint32_t kGold = 0xF2C14E;

// Turns the time t into progress from 0 to 1 between two moments and holds at either end, so a
// part stays put before and after its turn. phase(0.3, 0, 0.6) is 0.5. The two moments must
// differ, as their distance is the divisor.
double phase(double t, double from, double to) {
    return std::clamp((t - from) / (to - from), 0.0, 1.0);
}

// Eases out with a small overshoot, for the gems.
double pop(double p) {
    // The curve runs from 0 at p = 0 to 1 at p = 1, passing 1.0875 at p = 0.5 and peaking near
    // 1.1. A larger c overshoots further.
    const double c = 1.7;
    const double q = p - 1;
    return 1 + (c + 1) * q * q * q + c * q * q;
}

std::shared_ptr<runtime::TextField> label(const char* text, const char* font, double size,
                                          std::uint32_t colour, double y) {
    auto field = std::make_shared<runtime::TextField>();
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setDefaultTextFormat(runtime::TextFormat(font, size, colour, true, false, "center"));
    field->setWidth(kWidth);
    field->setText(text);
    // The height is measured from the text, so it can only be set once the text is in.
    field->setHeight(field->textHeight() + 6);
    field->setY(y);
    return field;
}

// The whole animation as one sprite: the constructor builds the parts once, then a frame handler
// calls show with the time elapsed. Each picture depends on that time alone, so dropped frames
// shorten nothing and delay nothing.
class SplashAnim : public runtime::Sprite {
  public:
    SplashAnim() {
        setName("splashAnim");
        glow_ = std::make_shared<runtime::Shape>();
        auto& g = glow_->graphics();
        g.beginGradientFill(runtime::gfx::GradientType::Radial, {kGold, kGold}, {0.35, 0}, {0, 255},
                            runtime::Matrix::createGradientBox(560, 300, 0, -280, -150));
        // Drawn around its own origin, so that show scales the glow from its centre.
        g.drawEllipse(-280, -150, 560, 300);
        g.endFill();
        glow_->setX(kWidth / 2);
        glow_->setY(kHeight / 2);
        addChild(glow_);

        plate_ = std::make_shared<runtime::Sprite>();
        // The plate's origin is the stage centre. Its children use coordinates relative to that
        // point, and the plate grows from the middle.
        plate_->setX(kWidth / 2);
        plate_->setY(kHeight / 2);
        addChild(plate_);
        auto face = std::make_shared<runtime::Shape>();
        auto& f = face->graphics();
        f.lineStyle(4, kGold, 1);
        f.beginFill(kPlum, 0.95);
        f.drawRoundRect(-250, -110, 500, 220, 36);
        f.endFill();
        // The fill has ended, so this second rectangle, 10 units inside the first, is an outline
        // only.
        f.lineStyle(1.5, kGold, 0.6);
        f.drawRoundRect(-240, -100, 480, 200, 26);
        f.lineStyle(2, kGold, 1);
        f.moveTo(-150, 34);
        f.lineTo(150, 34);
        plate_->addChild(face);

        name_ = label("Corvale", "Cooper Black", 84, kGold, -100);
        // The field is 600 wide, so starting at -300 centres its text on the plate's origin.
        name_->setX(-kWidth / 2);
        plate_->addChild(name_);
        tagline_ = label("HIDDEN OBJECT COLLECTION", "Arial", 22, 0xFFFFFF, 50);
        tagline_->setX(-kWidth / 2);
        plate_->addChild(tagline_);

        const std::uint32_t colours[] = {0xFF7F11, 0x1B998B, 0xE8C15A};
        for (int i = 0; i < 3; ++i) {
            auto gem = std::make_shared<runtime::Shape>();
            auto& d = gem->graphics();
            d.lineStyle(1.5, 0xFFFFFF, 0.8);
            d.beginFill(colours[i]);
            d.moveTo(0, -12);
            d.lineTo(12, 0);
            d.lineTo(0, 12);
            d.lineTo(-12, 0);
            d.lineTo(0, -12);
            d.endFill();
            // The gems sit at x = -50, 0 and 50, on the line drawn at y = 34.
            gem->setX(-50 + 50.0 * i);
            gem->setY(34);
            gems_[i] = gem;
            plate_->addChild(gem);
        }

        // The gleam: a slanted light band that crosses the plate, clipped by a mask.
        gleam_ = std::make_shared<runtime::Shape>();
        auto& l = gleam_->graphics();
        l.beginGradientFill(runtime::gfx::GradientType::Linear, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF},
                            {0, 0.45, 0}, {0, 128, 255},
                            runtime::Matrix::createGradientBox(80, 260, 0, -40, -130));
        l.drawRect(-40, -130, 80, 260);
        l.endFill();
        // Tilted by 18 degrees, the 260-unit band still spans about 247 units in height, more than
        // the plate's 220.
        gleam_->setRotation(18);
        auto mask = std::make_shared<runtime::Shape>();
        mask->graphics().beginFill(0xFFFFFF);
        // Same outline as the plate's face. Mask and gleam are both children of the plate, so they
        // scale with it and stay aligned.
        mask->graphics().drawRoundRect(-250, -110, 500, 220, 36);
        mask->graphics().endFill();
        plate_->addChild(mask);
        plate_->addChild(gleam_);
        gleam_->setMask(mask);

        start_ = runtime::Loop::current().msSinceStart();
        // Sets the opening state at once; otherwise every part would stand at full size and
        // opacity until the first frame.
        show(0);
        frame_ = runtime::Loop::current().addFrameHandler(
            [this] { show(runtime::Loop::current().msSinceStart() - start_); });
    }
    ~SplashAnim() override {
        // The handler captures this, so it must be removed before the sprite goes. The loop may
        // already be gone at shutdown, hence the second test.
        if (frame_ != 0 && runtime::Loop::available())
            runtime::Loop::current().removeFrameHandler(frame_);
    }

  private:
    // The picture at ms after the start; from 2000 ms on it holds still.
    void show(double ms) {
        // The last phase ends at 1.9 s, so the cap at 2 s leaves every part at its final value.
        const double t = std::min(ms, 2000.0) / 1000.0;
        const double rise = phase(t, 0, 0.6);
        // Cubic ease-out: at 0.3 s rise is 0.5 and eased 0.875, which gives a plate scale of
        // 0.975.
        const double eased = 1 - std::pow(1 - rise, 3);
        plate_->setAlpha(eased);
        plate_->setScaleX(0.8 + 0.2 * eased);
        plate_->setScaleY(0.8 + 0.2 * eased);
        glow_->setAlpha(phase(t, 0.2, 0.9));
        glow_->setScaleX(0.6 + 0.4 * phase(t, 0.2, 1.0));
        glow_->setScaleY(0.6 + 0.4 * phase(t, 0.2, 1.0));
        name_->setAlpha(phase(t, 0.3, 0.8));
        for (int i = 0; i < 3; ++i) {
            // Each gem takes 0.25 s and starts 0.15 s after the one before: 0.70, 0.85 and 1.00 s.
            // They overlap slightly.
            const double p = phase(t, 0.7 + 0.15 * i, 0.95 + 0.15 * i);
            gems_[i]->setVisible(p > 0);
            gems_[i]->setScaleX(pop(p));
            gems_[i]->setScaleY(pop(p));
        }
        tagline_->setAlpha(phase(t, 1.1, 1.5));
        const double sweep = phase(t, 1.3, 1.9);
        // Hidden at both ends of the sweep, so no band rests on the plate before 1.3 s or after
        // 1.9 s.
        gleam_->setVisible(sweep > 0 && sweep < 1);
        gleam_->setX(-320 + 640 * sweep);
    }

    std::shared_ptr<runtime::Shape> glow_;
    std::shared_ptr<runtime::Sprite> plate_;
    std::shared_ptr<runtime::TextField> name_;
    std::shared_ptr<runtime::TextField> tagline_;
    std::shared_ptr<runtime::Shape> gems_[3];
    std::shared_ptr<runtime::Shape> gleam_;
    double start_ = 0;
    // 0 means that no handler is registered.
    runtime::Loop::Handle frame_ = 0;
};

}  // namespace

// The root is created last because its constructor starts the animation's clock. The frame rate
// affects smoothness only: at 30 the two seconds take about 60 frames.
extern "C" int qv_module_init(runtime::ModuleContext& ctx) {
    ctx.setFrameRate(30);
    ctx.setStageSize(kWidth, kHeight);
    ctx.setRoot(std::make_shared<SplashAnim>());
    return 0;
}
