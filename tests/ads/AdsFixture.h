/*
 * Sets up an interstitial manager whose network answers, random draws and shows are under the
 * test's control. A test calls makeManager first and then add, whose adapters write into the one
 * list shows_, so the order of its entries is the order of shows across networks. The random
 * source and the statics are global, and the destructor takes them back.
 */
#pragma once
// The interstitial manager against a scripted loopback game-data server, with recording
// adapters, a seeded random source and every debug line captured.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ads/AdNetworkBase.h"
#include "ads/InterstitialAdManager.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "tests/services/ServicesFixture.h"

namespace ads::testing {

using Lines = std::vector<std::string>;
using S = hostbase::QVGameWrapperStatics;

// Records each show as "<name> <location>"; a failing one hands over at once inside showAd.
class RecordingAdapter : public AdNetworkBase {
  public:
    RecordingAdapter(std::string name, Lines& shows, bool fails = false)
        : AdNetworkBase(std::move(name)), shows_(shows), fails_(fails) {}
    void showAd(const std::string& location) override {
        // Recorded before the hand-over, since showBackupAd may run another adapter's showAd
        // inside this call; the failed show then stands ahead of its backup.
        shows_.push_back(networkName + " " + location);
        if (fails_ && S::interstitialAdManager) S::interstitialAdManager->showBackupAd();
    }
    void receiveGameState(const std::string& state) override {
        shows_.push_back(networkName + " hears " + state);
    }

  private:
    Lines& shows_;
    bool fails_;
};

class AdsFixture : public services::testing::ServicesFixture {
  protected:
    AdsFixture() {
        S::ctx = hostbase::AppContext::googlePlayContext();
        hostbase::ALSettings::applicationId = "com.quillvane.pack";
        server_.script("/api/network", qvtest::ScriptedReply::text("{}", 404));
        // Captures this fixture, which is why the destructor must replace the source.
        InterstitialAdManager::setRandomSource([this] { return uniform_(engine_); });
    }
    ~AdsFixture() override {
        InterstitialAdManager::setRandomSource({});
        InterstitialAdManager::setHooks({});
        S::resetStatics();
    }

    // The manager of the run, as the host holds it.
    InterstitialAdManager& makeManager() {
        auto m = std::make_shared<InterstitialAdManager>();
        // The static shares ownership; manager_ is a bare pointer that is good only while the
        // manager lives.
        S::interstitialAdManager = m;
        manager_ = m.get();
        return *m;
    }
    std::shared_ptr<RecordingAdapter> add(const std::string& name, bool fails = false) {
        auto a = std::make_shared<RecordingAdapter>(name, shows_, fails);
        // Needs makeManager first, as manager_ is null until then.
        manager_->includeAdProvider(a);
        adapters_.push_back(a);
        return a;
    }
    int countOf(std::string_view line) const {
        return static_cast<int>(std::count(debugLines_.begin(), debugLines_.end(), line));
    }
    void seed(unsigned s) { engine_.seed(s); }

    Lines shows_;
    InterstitialAdManager* manager_ = nullptr;
    std::vector<std::shared_ptr<RecordingAdapter>> adapters_;

  private:
    // A fixed seed makes each test draw the same sequence; seed() picks another.
    std::mt19937 engine_{7};
    std::uniform_real_distribution<double> uniform_{0.0, 1.0};
};

}  // namespace ads::testing
