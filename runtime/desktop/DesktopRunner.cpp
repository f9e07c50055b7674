#include "runtime/desktop/DesktopRunner.h"

#include <SDL.h>

#include "runtime/app/NativeApplication.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/text/TextField.h"
#include "runtime/time/Loop.h"

namespace runtime {
namespace {

std::shared_ptr<TextField> focusedInput(const Stage& stage) {
    auto field = std::dynamic_pointer_cast<TextField>(stage.focus());
    return field && field->type() == "input" ? field : nullptr;
}

}  // namespace

DesktopRunner::DesktopRunner(std::shared_ptr<Stage> stage, Window::Options options)
    : stage_(std::move(stage)), window_(options) {}

DesktopRunner::~DesktopRunner() {
    Loop::current().setWakeCallback(nullptr);
}

int DesktopRunner::run() {
    if (!window_.isOpen() || !stage_) return 1;
    Loop& loop = Loop::current();
    loop.useRealClock();
    // Work posted from other threads wakes the event wait.
    loop.setWakeCallback([] {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
    });
    const auto app = NativeApplication::instance();
    if (stage_->scaleMode() == ScaleMode::NoScale)
        stage_->setSize(window_.width(), window_.height());
    while (!stopped_ && !app->exitRequested()) {
        loop.runOnce();
        if (renderer_.renderStage(*stage_, frame_) || needsPresent_) {
            window_.present(frame_, stage_->scaleMode());
            needsPresent_ = false;
        }
        window_.pumpEvents(loop.msUntilNextDue(), [this](const WindowEvent& e) { handle(e); });
    }
    return app->exitCode();
}

void DesktopRunner::handle(const WindowEvent& e) {
    using T = WindowEvent::Type;
    const Viewport& v = window_.viewport();
    const auto app = NativeApplication::instance();
    switch (e.type) {
        case T::PointerDown:
            stage_->pointerDown(v.toStageX(e.x), v.toStageY(e.y));
            break;
        case T::PointerMove:
            stage_->pointerMove(v.toStageX(e.x), v.toStageY(e.y));
            break;
        case T::PointerUp:
            stage_->pointerUp(v.toStageX(e.x), v.toStageY(e.y));
            break;
        case T::KeyDown:
            if (e.keyCode == kBackKeyCode) {
                app->notifyBackKey();
                break;
            }
            if (e.keyCode == 0) break;
            if (stage_->keyDown(static_cast<std::uint32_t>(e.keyCode), e.charCode)) {
                if (const auto field = focusedInput(*stage_))
                    field->handleKey(KeyboardEvent(KeyboardEvent::KEY_DOWN, true, true, e.charCode,
                                                   static_cast<std::uint32_t>(e.keyCode)));
            }
            break;
        case T::KeyUp:
            if (e.keyCode != 0 && e.keyCode != kBackKeyCode)
                stage_->keyUp(static_cast<std::uint32_t>(e.keyCode), e.charCode);
            break;
        case T::TextInput:
            if (const auto field = focusedInput(*stage_)) field->typeText(e.text);
            break;
        case T::FocusLost:
            app->notifyDeactivate();
            break;
        case T::FocusGained:
            app->notifyActivate();
            break;
        case T::Resized:
            if (stage_->scaleMode() == ScaleMode::NoScale) stage_->setSize(e.x, e.y);
            needsPresent_ = true;
            break;
        case T::Exposed:
            needsPresent_ = true;
            break;
        case T::Close:
            app->exit(0);
            break;
    }
}

}  // namespace runtime
