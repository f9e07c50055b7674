/*
 * Runs the story's last screen in one of two modes, chosen in the constructor by whether the
 * variant has store links. Without links a click listener on the whole screen leads to finish();
 * with links only the "exit" button does, and the other buttons are matched by name to a store
 * page. The listener captures the screen itself, so both destroy() and the destructor take it off.
 */
#include "engine/screens/EndScreen.h"

#include <algorithm>
#include <exception>
#include <string>

#include "bridge/QVGameAPIStatics.h"
#include "engine/core/Constants.h"
#include "engine/core/CustomEvents.h"
#include "engine/core/GameVariant.h"
#include "runtime/core/Log.h"
#include "runtime/display/Filters.h"
#include "runtime/events/MouseEvent.h"

namespace engine {

namespace {

const EndScreenStyle& style() {
    return Constants::variant().screens.end;
}

}  // namespace

EndScreen::EndScreen(std::shared_ptr<const runtime::SymbolLibrary> library)
    : DialogScreen("LastScene", style().layout, std::move(library)) {
    if (!style().storeLinks.empty()) {
        runtime::DropShadowFilter shadow;
        shadow.distance = 3;
        shadow.alpha = 0.8;
        for (const auto& t : texts_) t->setFilters({shadow});
        // Returning here leaves tap_ at 0, so a click beside the buttons does not end a screen
        // that has store links.
        return;
    }
    tap_ = addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) { finish(); });
}

EndScreen::~EndScreen() {
    // tap_ is still set here only if destroy() was not called before; 0 means there is no listener
    // to remove.
    if (tap_ != 0) (void)removeEventListener(tap_);
}

void EndScreen::btnClick(runtime::Event& event) {
    const auto* button = dynamic_cast<const runtime::DisplayObject*>(event.currentTarget());
    if (!button) return;
    const std::string& name = button->name();
    if (name == "exit") {
        finish();
        return;
    }
    const auto& links = style().storeLinks;
    const auto link = std::find_if(links.begin(), links.end(),
                                   [&](const StoreLink& l) { return l.payload == name; });
    // A button that is neither "exit" nor a link's payload does nothing.
    if (link == links.end()) return;
    try {
        bridge::statics::openAppPurchasePage(link->storeId);
    } catch (const std::exception& e) {
        // A failure to open the page is only logged, so it doesn't escape into the event dispatch
        // and the screen stays up.
        runtime::logError("EndScreen", std::string("cannot open the store page: ") + e.what());
    }
}

void EndScreen::finish() {
    CustomEvents done(CustomEvents::SCENE_FINISHED,
                      std::static_pointer_cast<runtime::EventDispatcher>(sharedAs<EndScreen>()));
    dispatchEvent(done);
}

void EndScreen::destroy() {
    if (tap_ != 0) (void)removeEventListener(tap_);
    // Zeroed so that the destructor doesn't remove the same listener a second time.
    tap_ = 0;
    DialogScreen::destroy();
}

}  // namespace engine
