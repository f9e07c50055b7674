/*
 * Builds the settings screen from a layout table and acts on taps on its buttons. The constructor
 * sets each switch to the frame that matches its flag in Constants, and btnClick() then picks a
 * toggle, or the way back to the menu, by the button's name. Each toggle changes the flag and the
 * clip's frame together, so the picture and the setting stay in step.
 */
#include "engine/screens/Settings.h"

#include <string>

#include "engine/core/Constants.h"
#include "engine/core/Sounds.h"
#include "engine/flow/BaseController.h"
#include "runtime/core/Log.h"

namespace engine {

namespace {

constexpr int kOn = 1;
constexpr int kOff = 2;

std::shared_ptr<runtime::MovieClip> switchClip(const std::shared_ptr<runtime::DisplayObject>& o,
                                               const char* name) {
    // The cast gives null for a missing part as well as for one of another kind. The screen still
    // opens then, and the toggles leave that switch alone.
    auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(o);
    if (!clip) runtime::logError("Settings", std::string("no switch clip \"") + name + "\"");
    return clip;
}

}  // namespace

std::shared_ptr<Text> makeScreenText(const ScreenText& spec, std::string_view text) {
    auto field = std::make_shared<Text>(text, spec.font, spec.size, spec.width, spec.colour,
                                        "center", spec.bold);
    // The spec's x is the middle of the text: x 200 with a width of 120 puts the left edge at 140.
    field->setX(spec.x - field->width() / 2);
    field->setY(spec.y);
    field->setMouseEnabled(false);
    return field;
}

Settings::Settings(std::string_view table, const ScreenText& title,
                   std::shared_ptr<const runtime::SymbolLibrary> library)
    : BaseScene(std::move(library)) {
    setName("Settings");
    setTable(table);
    createScene();
    _musicBtn = switchClip(part(MUSIC), MUSIC);
    _soundBtn = switchClip(part(EFFECTS), EFFECTS);
    if (_musicBtn) _musicBtn->gotoAndStop(Constants::isSound ? kOn : kOff);
    if (_soundBtn) _soundBtn->gotoAndStop(Constants::isSfx ? kOn : kOff);
    tf_1 = makeScreenText(title, title.text);
    addChild(tf_1);
}

void Settings::btnClick(runtime::Event& event) {
    const auto* button = dynamic_cast<const runtime::DisplayObject*>(event.currentTarget());
    if (!button) return;
    // This refers to the button's own string, so it must not be read after destroy().
    const std::string& name = button->name();
    if (name == MUSIC) {
        toggleMusic();
    } else if (name == EFFECTS) {
        toggleEffects();
    } else if (name == BACK) {
        destroy();
        if (BaseController* controller = BaseController::instance()) controller->startMenu();
    }
}

// The switch acts on what it shows, and the music resumes where it was stopped.
void Settings::toggleMusic() {
    if (!_musicBtn) return;
    if (_musicBtn->currentFrame() == kOn) {
        if (Sounds::_sound) Sounds::_sound->stopSound(Sounds::MUSIC);
        Constants::isSound = false;
        _musicBtn->gotoAndStop(kOff);
    } else {
        Constants::isSound = true;
        Sounds::playMusic(Sounds::MUSIC_LOOPS);
        _musicBtn->gotoAndStop(kOn);
    }
}

void Settings::toggleEffects() {
    if (!_soundBtn) return;
    // Read before the frame moves, as both lines below depend on it: frame 1 gives isSfx false and
    // frame 2.
    const bool on = _soundBtn->currentFrame() == kOn;
    Constants::isSfx = !on;
    _soundBtn->gotoAndStop(on ? kOff : kOn);
}

}  // namespace engine
