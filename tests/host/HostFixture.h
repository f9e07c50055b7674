#pragma once
// A host run on the manual clock: a fresh stage, no extensions but the device-log fake, every
// static of the host back at its start. startWith() builds a descriptor from settings.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engagement/OverlayManager.h"
#include "host/HostApp.h"
#include "host/QVNotifyExtension.h"
#include "hostbase/NativeExtension.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/GameConfig.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/app/NativeWindow.h"
#include "runtime/app/ScreenOrientation.h"
#include "runtime/app/Trace.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "runtime/storage/SharedStore.h"
#include "services/QVGameDataAPI.h"
#include "testing/FakeExtension.h"
#include "testing/StageHarness.h"

namespace host::testing {

using hostbase::ALSettings;
using hostbase::GameConfig;

using Settings = std::vector<std::pair<std::string, std::string>>;

inline std::string descriptorWith(const Settings& settings, std::string id = "com.test.app") {
    std::string xml = "<application xmlns=\"http://ns.example/app\"><id>" + id +
                      "</id><versionNumber>1.0</versionNumber>"
                      "<initialWindow><renderMode>gpu</renderMode></initialWindow><description>";
    for (const auto& [k, v] : settings) xml += "<text xml:lang=\"" + k + "\">" + v + "</text>";
    return xml + "</description></application>";
}

inline void resetHostStatics() {
    QVGameWrapper::resetForTests();
    ALSettings::clear();
    GameConfig::clear();
    engagement::OverlayManager::resetForTests();
    services::QVGameDataAPI::resetForTests();
    QVNotifyExtension::resetForTests();
    runtime::SharedStore::resetForTests();
    // The synced store of a device without the device-id extension, as an earlier test left it.
    if (const auto store = runtime::SharedStore::getLocal("unknown")) (void)store->clear();
    runtime::SharedStore::resetForTests();
    runtime::ExtensionRegistry::clear();
    hostbase::NativeExtension::closeAll();
    runtime::NativeApplication::instance()->reset();
    runtime::NativeWindow::instance().reset();
    runtime::ScreenOrientation::instance()->reset();
}

class HostFixture : public ::testing::Test {
  protected:
    explicit HostFixture(double width = 1024, double height = 600) : harness_(width, height) {
        resetHostStatics();
        deviceLog_ = runtime::FakeExtension::install("com.brisklet.wrappertools");
    }
    ~HostFixture() override {
        if (wrapper_ && wrapper_->parent()) wrapper_->parent()->removeChild(wrapper_);
        wrapper_.reset();
        resetHostStatics();
    }

    QVGameWrapper& startWith(const Settings& settings) {
        wrapper_ = startHost(harness_.stage(), descriptorWith(settings));
        return *wrapper_;
    }
    void finishStartup() { harness_.advance(QVGameWrapper::kDelayedStartupMs); }

    // The console's lines (the trace output's "[DEBUG]" lines).
    std::vector<std::string> consoleLines() const {
        std::vector<std::string> out;
        for (const auto& l : trace_.lines())
            if (l.rfind("[DEBUG]", 0) == 0) out.push_back(l.substr(7));
        return out;
    }
    bool consoleHas(const std::string& line) const {
        const auto lines = consoleLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<std::string> deviceLogLines() const {
        std::vector<std::string> out;
        for (const auto& c : deviceLog_->calls())
            if (c.function == "logDebug") out.push_back(c.args.at(1).toString());
        return out;
    }

    runtime::testing::StageHarness harness_;
    runtime::TraceCapture trace_;
    std::shared_ptr<runtime::FakeExtension> deviceLog_;
    std::shared_ptr<QVGameWrapper> wrapper_;
};

// Every statistic the game-data client sends goes to `sink` (its stat and data fields) instead
// of a server.
inline void recordStats(
    std::function<void(const std::string& stat, const std::string& data)> sink) {
    services::QVGameDataAPI::setTransport(
        [sink = std::move(sink)](const services::QVGameDataAPI::Request& r, auto, auto) {
            std::string stat, data;
            for (const auto& [k, v] : r.fields) {
                if (k == "stat") stat = v;
                if (k == "data") data = v;
            }
            sink(stat, data);
        });
}

// True when `expected` appears in `lines` in this order (other lines may come between).
inline bool inOrder(const std::vector<std::string>& lines,
                    const std::vector<std::string>& expected) {
    std::size_t at = 0;
    for (const auto& l : lines)
        if (at < expected.size() && l == expected[at]) ++at;
    return at == expected.size();
}

}  // namespace host::testing
