/*
 * Drives the app's turn: follow the stage's modes, run due work, render, present, then wait for
 * window events and pass them on. Changes made by loop work are drawn in the same turn, those made
 * by input in the next. needsPresent_ carries the need to show the old frame again from the event
 * handlers to the next present. The main window pumps events for the utility windows too, and
 * handle() sorts them by window id. Focus is settled once per turn, after the events.
 */
#include "runtime/desktop/DesktopRunner.h"

#include <SDL.h>

#include <algorithm>

#include "runtime/app/NativeApplication.h"
#include "runtime/app/NativeWindow.h"
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/display/UtilityWindow.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/text/TextField.h"
#include "runtime/time/Loop.h"

namespace runtime {
namespace {

// Null when nothing has the focus, when the focus is not a text field, or when the field is of
// another type than "input".
std::shared_ptr<TextField> focusedInput(const Stage& stage) {
    auto field = std::dynamic_pointer_cast<TextField>(stage.focus());
    return field && field->type() == "input" ? field : nullptr;
}

}  // namespace

DesktopRunner::DesktopRunner(std::shared_ptr<Stage> stage, Window::Options options)
    : stage_(std::move(stage)), window_(options) {
    // Reports the size the window really got, which may differ from the one asked for in the
    // options.
    NativeWindow::instance().notifyResized(window_.width(), window_.height());
    if (window_.isOpen()) UtilityWindow::setSupported(true);
    // A desktop app is closed by its window: a back key that nobody takes does nothing.
    NativeApplication::instance()->setDefaultBackAction(
        [] { logInfo("window", "back key: no system action on the desktop"); });
    // The stage is not resized here: the window system answers with a Resized event, and handle()
    // passes that size on. The handler captures this, so the destructor has to remove it.
    NativeWindow::instance().setResizeHandler([this](int width, int height) {
        window_.setSize(width, height);
        needsPresent_ = true;
    });
}

// These registrations live outside the runner and would outlast it. The body runs before the
// members are destroyed, so the resize handler is gone before window_ is.
DesktopRunner::~DesktopRunner() {
    UtilityWindow::setSupported(false);
    NativeApplication::instance()->setDefaultBackAction(nullptr);
    NativeWindow::instance().setResizeHandler(nullptr);
    Loop::current().setWakeCallback(nullptr);
}

int DesktopRunner::run() {
    if (!window_.isOpen() || !stage_) return 1;
    Loop& loop = Loop::current();
    loop.useRealClock();
    // Work posted from other threads wakes the event wait.
    loop.setWakeCallback([] {
        // A user event carries no input; its arrival is enough to end the wait in pumpEvents, so
        // the next turn runs the posted work.
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
    });
    const auto app = NativeApplication::instance();
    while (!stopped_ && !app->exitRequested()) {
        // Catches modes set by input handlers in the last turn. On the first turn it always
        // reports a change, and a noScale stage gets the window's size before any loop work runs.
        if (follower_.update(*stage_, window_.width(), window_.height())) needsPresent_ = true;
        loop.runOnce();
        // Loop work may have changed the modes again; the stage must have its new size before it
        // is rendered below.
        if (follower_.update(*stage_, window_.width(), window_.height())) needsPresent_ = true;
        // True means pixels were drawn, and only the redrawn rectangles are uploaded. This present
        // also covers a pending needsPresent_, as present() places the whole frame again.
        if (renderer_.renderStage(*stage_, frame_)) {
            window_.present(frame_, stage_->scaleMode(), stage_->align(), &renderer_.redrawn());
            needsPresent_ = false;
        } else if (needsPresent_) {
            // The frame is unchanged but its place or the window's content is not. An empty list
            // uploads nothing and redraws from the texture; a null pointer would upload the whole
            // frame.
            const std::vector<PixelRect> none;
            window_.present(frame_, stage_->scaleMode(), stage_->align(), &none);
            needsPresent_ = false;
        }
        showUtilityWindows();
        // Sleeps no longer than the next due time, so timers stay punctual while an idle app uses
        // little processor time.
        window_.pumpEvents(loop.msUntilNextDue(), [this](const WindowEvent& e) { handle(e); });
        // Judged after the whole batch of events: a FocusLost from one window and a FocusGained
        // from another, handled together, cancel out and the app hears nothing.
        followFocus();
    }
    return app->exitCode();
}

void DesktopRunner::showUtilityWindows() {
    for (const auto& model : UtilityWindow::openWindows()) {
        // Matched by the model's identity, so a model gets one window however many turns it stays
        // in the list.
        const bool known = std::any_of(utilities_.begin(), utilities_.end(),
                                       [&](const auto& u) { return u->model == model; });
        if (known) continue;
        auto u = std::make_unique<Utility>();
        u->model = model;
        u->window = std::make_unique<Window>(
            Window::Options{model->title(), model->width(), model->height(), false});
        u->window->placeBeside(window_);
        if (u->window->isOpen())
            logInfo("window", "utility window \"" + model->title() + "\" open");
        // Kept even when the window did not open, so that a failed opening is not tried again, and
        // logged again, every turn.
        utilities_.push_back(std::move(u));
    }
    for (const auto& u : utilities_) {
        if (!u->window->isOpen()) continue;
        // exposed starts true, so a new window's first pass asks for a full showing. After that a
        // window is presented when its own stage changed or it was uncovered.
        if (u->renderer.renderStage(*u->model->stage(), u->frame, u->exposed))
            u->window->present(u->frame, ScaleMode::NoScale, StageAlign::TopLeft,
                               u->exposed ? nullptr : &u->renderer.redrawn());
        // Cleared after the pass; the next Exposed event sets it again.
        u->exposed = false;
    }
}

void DesktopRunner::followFocus() {
    // The app is active while any of its windows has the focus: moving between the game's
    // window and a utility window neither pauses nor resumes the game.
    const bool focused = mainFocused_ || std::any_of(utilities_.begin(), utilities_.end(),
                                                     [](const auto& u) { return u->focused; });
    // Only changes are reported, so activate and deactivate strictly alternate, starting from the
    // active state.
    if (focused == appFocused_) return;
    appFocused_ = focused;
    const auto app = NativeApplication::instance();
    focused ? app->notifyActivate() : app->notifyDeactivate();
}

DesktopRunner::Utility* DesktopRunner::utilityOf(std::uint32_t windowId) {
    // Id 0 has to be turned away before the search: a utility window that failed to open also has
    // id 0 and would match.
    if (windowId == 0 || windowId == window_.id()) return nullptr;
    for (const auto& u : utilities_)
        if (u->window->id() == windowId) return u.get();
    return nullptr;
}

void DesktopRunner::handle(const WindowEvent& e) {
    using T = WindowEvent::Type;
    // A utility window takes its own pointer input; its focus, keys and close are not the app's.
    if (Utility* u = utilityOf(e.windowId)) {
        // Window coordinates serve as stage coordinates here, because utility windows are
        // presented with noScale and TopLeft: offset 0, scale 1.
        Stage& s = *u->model->stage();
        if (e.type == T::PointerDown) s.pointerDown(e.x, e.y);
        if (e.type == T::PointerMove) s.pointerMove(e.x, e.y);
        if (e.type == T::PointerUp) s.pointerUp(e.x, e.y);
        if (e.type == T::Wheel) s.mouseWheel(e.x, e.y, e.wheelDelta);
        if (e.type == T::Exposed) u->exposed = true;
        if (e.type == T::FocusGained) u->focused = true;
        if (e.type == T::FocusLost) u->focused = false;
        // Everything else for a utility window ends here, so closing one does not reach the
        // app->exit below.
        return;
    }
    // The viewport of the last present, so a click is mapped by the picture the user was looking
    // at.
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
        case T::Wheel:
            stage_->mouseWheel(v.toStageX(e.x), v.toStageY(e.y), e.wheelDelta);
            break;
        case T::KeyDown:
            // The back key goes to the application alone; the stage sees neither this press nor,
            // below, its release.
            if (e.keyCode == kBackKeyCode) {
                app->notifyBackKey();
                break;
            }
            if (e.keyCode == 0) break;
            // The stage comes first, and the field handles the key only if keyDown returns true.
            // Typed characters come separately, as TextInput.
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
            // Only recorded here; followFocus() decides after the batch whether the app as a whole
            // lost the focus.
            mainFocused_ = false;
            break;
        case T::FocusGained:
            mainFocused_ = true;
            break;
        case T::Resized:
            // For Resized, x and y carry the new width and height, not a position.
            NativeWindow::instance().notifyResized(e.x, e.y);
            follower_.windowResized(*stage_, e.x, e.y);
            // Needed in every scale mode: even a stage that keeps its size must be placed anew in
            // the window.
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
