#pragma once
// The host in multi mode over a picker built in the test: containers named by the picker
// naming convention, handed to the controller in place of the picker module.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HostingFixture.h"
#include "host/MultiAppController.h"
#include "hostbase/context/urlHandlers/IURLHandler.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/text/TextField.h"
#include "services/QVGameDataAPI.h"
#include "testing/FakeWebViewBackend.h"

namespace host::testing {

using hostbase::IURLHandler;
using hostbase::SimpleURL;

// A link handler that keeps what it is given.
struct RecordingURLHandler : IURLHandler {
    void handleURL(const SimpleURL& url) override { links.push_back(url.toString()); }
    std::vector<std::string> links;
};

// A placed picker object with a drawn box, so it has bounds and takes taps.
inline std::shared_ptr<runtime::Sprite> box(const std::string& name, double x = 0, double y = 0,
                                            double w = 40, double h = 30, bool visible = true) {
    auto s = std::make_shared<runtime::Sprite>();
    s->setName(name);
    s->graphics().beginFill(0x6688AA);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    s->setVisible(visible);
    return s;
}

inline std::shared_ptr<runtime::TextField> inputField(const std::string& name) {
    auto f = std::make_shared<runtime::TextField>();
    f->setName(name);
    f->setType("input");
    f->setWidth(200);
    f->setHeight(24);
    return f;
}

// A container holding these children, in this order.
inline std::shared_ptr<runtime::Sprite> group(
    const std::string& name, std::vector<std::shared_ptr<runtime::DisplayObject>> children,
    bool visible = true) {
    auto g = box(name, 0, 0, 1, 1, visible);
    for (auto& c : children) g->addChild(c);
    return g;
}

// The picker's layout as the picker module places it: a backdrop, a first visible page of
// game tiles and an advert, a second with more games, store pages and a news feed, a third
// with another news feed.
inline std::shared_ptr<runtime::Sprite> contractPicker(const std::string& game = "launcher") {
    return group(
        "picker",
        {group("backdrop", {group("header", {box("logo")}), inputField("txt_playerName"),
                            inputField("txt_deviceId"), box("event_reportGameState_mainMenu"),
                            box("btn_quit", 980, 10)}),
         group(
             "page_1",
             {box("btn_loadgame_" + game, 100, 200, 200, 150),
              box("btn_loadgame_games/nothere", 400, 200, 200, 150),
              box("content_ad300x250_picker", 700, 250, 300, 250), box("btn_showNextAd", 700, 520),
              box("event_reportGameState_level_select"), box("btn_showpage_2", 900, 540)}),
         group("page_2",
               {box("btn_showpage_1", 20, 540), box("btn_moregames", 100, 540),
                box("btn_moregamescategory_hiddenobject", 200, 540),
                box("btn_openapppurchasepage_com.quillvane.velmora", 300, 540),
                box("btn_openapppurchasepage_com.quillvane.ossenby", 360, 540),
                box("content_webview_news", 50.4, 100.6, 500.2, 300.5),
                box("btn_showpage_3", 900, 540)},
               false),
         group("page_3",
               {box("btn_showpage_1", 20, 540), box("content_webview_tips", 600, 80, 380, 400)},
               false)});
}

class MultiFixture : public HostingFixture {
  protected:
    using HostingFixture::HostingFixture;
    MultiFixture() { runtime::FakeWebViewBackend::install(); }
    ~MultiFixture() override { runtime::FakeWebViewBackend::uninstall(); }

    MultiAppController& multi() {
        return dynamic_cast<MultiAppController&>(*QVGameWrapper::appController);
    }
    PickerBinding& binding() { return multi().pickerBinding(); }

    void stopHost() {
        if (!wrapper_) return;
        wrapper_->parent()->removeChild(wrapper_);
        wrapper_.reset();
        resetHostStatics();
    }

    // From start-up to the picker laid out and walked (a null picker: the load fails).
    void startMulti(std::shared_ptr<runtime::DisplayObjectContainer> picker,
                    Settings settings = {}) {
        settings.insert(settings.begin(), {"mod", "multi"});
        startWith(settings);
        if (recordLinks_) QVGameWrapper::ctx->urlHandler = links_;
        finishStartup();
        picker_ = picker;
        multi().setPickerSource([picker] { return picker; });
        harness_.advance(MultiAppController::kStartDelayMs);
        harness_.advance(1);
        // The debug console lies over the picker's left part: taps go through it.
        wrapper_->setMouseEnabled(false);
        wrapper_->setMouseChildren(false);
    }
    // The object at a path of child names below the picker's root; a name may hold "/"
    // itself ("page_1/btn_loadgame_games/velmora").
    std::shared_ptr<runtime::DisplayObject> inPicker(const std::string& path) {
        return findBelow(*picker_, path);
    }
    static std::shared_ptr<runtime::DisplayObject> findBelow(
        const runtime::DisplayObjectContainer& from, const std::string& path) {
        for (const auto& child : from.children()) {
            const std::string& name = child->name();
            if (path == name) return child;
            if (path.rfind(name + "/", 0) != 0) continue;
            const auto* inner = dynamic_cast<const runtime::DisplayObjectContainer*>(child.get());
            if (!inner) continue;
            if (auto found = findBelow(*inner, path.substr(name.size() + 1))) return found;
        }
        return nullptr;
    }
    void tapPicker(const std::string& path) {
        const auto object = inPicker(path);
        ASSERT_TRUE(object) << "no " << path;
        ASSERT_TRUE(object->stage()) << path << " is not on the stage";
        const auto at = runtime::testing::StageHarness::centreOf(*object);
        const auto hit = harness_.stage().hitTarget(at);
        ASSERT_TRUE(hit) << path;
        bool onTarget = false;
        for (const runtime::DisplayObject* o = hit.get(); o && !onTarget; o = o->parent())
            onTarget = o == object.get();
        EXPECT_TRUE(onTarget) << path << " is under " << hit->name();
        harness_.tap(at);
    }
    bool bound(const std::string& path) {
        const auto object = inPicker(path);
        return object && object->hasEventListener(runtime::MouseEvent::CLICK);
    }

    // Statistics as "stat" or "stat data" lines; onStat sees each as it is sent.
    void captureStats(std::function<void(const std::string&)> onStat = {}) {
        services::QVGameDataAPI::setTransport(
            [this, onStat](const services::QVGameDataAPI::Request& r, auto, auto) {
                std::string line;
                for (const auto& [k, v] : r.fields)
                    if (k == "stat" || k == "data") line += (line.empty() ? "" : " ") + v;
                stats_.push_back(line);
                if (onStat) onStat(line);
            });
    }
    bool statSent(const std::string& line) const {
        return std::find(stats_.begin(), stats_.end(), line) != stats_.end();
    }
    std::vector<std::string> stats_;

    // False: links go to the store context's own handler.
    bool recordLinks_ = true;
    std::shared_ptr<RecordingURLHandler> links_ = std::make_shared<RecordingURLHandler>();
    std::shared_ptr<runtime::DisplayObjectContainer> picker_;
};

}  // namespace host::testing
