#include "engine/screens/Menu.h"

#include "engine/core/SceneTable.h"
#include "runtime/core/Log.h"

namespace engine {

namespace {

constexpr const char* kButtons[] = {"0", "1", "2", "4"};

}  // namespace

Menu::Menu(std::string_view table, bool logoIntro,
           std::shared_ptr<const runtime::SymbolLibrary> library)
    : BaseScene(std::move(library)) {
    setName("Menu");
    setTable(table);
    createScene();
    if (logoIntro) playIntro();
}

Menu::~Menu() {
    stopIntro();
}

void Menu::btnClick(runtime::Event& event) {
    sendButtonPayload(event);
}

void Menu::destroy() {
    stopIntro();
    BaseScene::destroy();
}

// Times from construction: 0-0.2 s cover out; 0.2-0.5 s logo in from half size;
// 0.5-0.7 s logo narrows to 80 %; 0.7-0.9 s back to full width, then the buttons show.
// Each step is delayed from construction, so frame boundaries never push the later ones back;
// a step takes its start values when its delay has passed, after the step before has ended.
void Menu::playIntro() {
    const auto cover = part("black");
    const auto logo = part("logo");
    if (!cover || !logo) {
        runtime::logWarning("Menu", "the menu table has no logo or cover for the intro");
        showButtons();
        return;
    }
    step(cover, 0, 0.2, {{"alpha", 0}}, nullptr);
    step(logo, 0.2, 0.3, {{"alpha", 1}, {"scaleX", 1}, {"scaleY", 1}}, nullptr);
    step(logo, 0.5, 0.2, {{"scaleX", 0.8}}, nullptr);
    auto* self = this;
    step(logo, 0.7, 0.2, {{"scaleX", 1}}, [self] { self->showButtons(); });
}

// The menu kills its tweens before it goes, so `this` in a completion is always alive.
void Menu::step(const std::shared_ptr<runtime::DisplayObject>& target, double delay, double seconds,
                std::map<std::string, double> props, std::function<void()> then) {
    runtime::TweenVars vars;
    vars.props = std::move(props);
    vars.delay = delay;
    vars.onComplete = std::move(then);
    tweens_.push_back(runtime::Tween::to(target, seconds, std::move(vars)));
}

void Menu::showButtons() {
    for (const char* name : kButtons)
        if (const auto button = part(name)) button->setAlpha(1);
}

void Menu::stopIntro() {
    // Tweens that already ended are gone; only the running ones stop.
    for (const runtime::TweenId id : tweens_) (void)runtime::Tween::kill(id);
    tweens_.clear();
}

}  // namespace engine
