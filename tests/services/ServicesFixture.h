#pragma once
// The host services against a scripted loopback server: the maker's servers all below it,
// the loop on its manual clock, and every debug, trace and log line captured.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "hostbase/NativeExtension.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/app/Trace.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "runtime/net/UrlEncoding.h"
#include "runtime/storage/SharedStore.h"
#include "services/DeviceSharedObject.h"
#include "services/QVGameDataAPI.h"
#include "services/ReferralExtension.h"
#include "services/ServiceAddresses.h"
#include "services/TrackingManager.h"
#include "testing/LoopPump.h"
#include "testing/LoopbackServer.h"
#include "testing/StageHarness.h"

namespace services::testing {

class ServicesFixture : public ::testing::Test {
  protected:
    ServicesFixture() {
        resetServices();
        EXPECT_TRUE(setServicesBaseUrl(server_.url("/")));
        previousSink_ =
            hostbase::setDebugLineSink([this](std::string_view l) { debugLines_.emplace_back(l); });
    }
    ~ServicesFixture() override {
        hostbase::setDebugLineSink(previousSink_);
        resetServices();
    }
    static void resetServices() {
        DeviceSharedObject::resetForTests();
        QVGameDataAPI::resetForTests();
        ReferralExtension::resetForTests();
        TrackingManager::resetForTests();
        // The referral record of an earlier case is gone, as on a fresh device.
        (void)runtime::SharedStore::getLocal(".vyktrans")->clear();
        runtime::SharedStore::resetForTests();
        runtime::ExtensionRegistry::clear();
        hostbase::NativeExtension::closeAll();
        hostbase::ALSettings::clear();
        resetServicesBaseUrl();
        (void)setReferralPartnerBaseUrl("");
    }

    bool debugHas(std::string_view line) const {
        return std::find(debugLines_.begin(), debugLines_.end(), line) != debugLines_.end();
    }
    bool traceHas(std::string_view prefix) const {
        for (const auto& l : trace_.lines())
            if (l.starts_with(prefix)) return true;
        return false;
    }
    // Whether the text appears in any debug, trace or log line.
    bool anywhere(std::string_view text) const {
        const auto in = [&](std::string_view l) { return l.find(text) != std::string_view::npos; };
        return std::any_of(debugLines_.begin(), debugLines_.end(), in) ||
               std::any_of(trace_.lines().begin(), trace_.lines().end(), in) || log_.contains(text);
    }
    // Waits until the server has seen n requests.
    bool requestsArrive(std::size_t n) {
        return pumpUntil([&] { return server_.requestCount() >= n; });
    }
    static std::string decoded(const runtime::NameValueList& pairs, std::string_view key) {
        for (const auto& [k, v] : pairs)
            if (k == key) return v;
        return "<absent>";
    }

    runtime::testing::StageHarness harness_;
    qvtest::LoopbackServer server_;
    runtime::TraceCapture trace_;
    runtime::LogCapture log_;
    std::vector<std::string> debugLines_;
    hostbase::DebugLineSink previousSink_;
};

}  // namespace services::testing
