#pragma once
// Interstitial manager and game services that record each call as a line.
#include <memory>
#include <string>
#include <vector>

#include "hostapi/IGameServicesAPI.h"
#include "hostapi/IInterstitialAdManager.h"

namespace host::testing {

using Calls = std::vector<std::string>;

struct RecordingAds : hostapi::IInterstitialAdManager {
    explicit RecordingAds(Calls& c) : calls(c) {}
    void showAd(const std::string& location, bool) override {
        calls.push_back("showAd " + location);
    }
    void receiveGameState(const std::string& s) override { calls.push_back("ads " + s); }
    void gameEnd() override { calls.push_back("gameEnd"); }
    void includeAdProvider(std::shared_ptr<hostapi::IAdProvider>) override {}
    Calls& calls;
};

struct RecordingServices : hostapi::IGameServicesAPI {
    explicit RecordingServices(Calls& c) : calls(c) {}
    std::string getName() override { return "Recorder"; }
    void displayScoreboard(const std::string& id) override { calls.push_back("board " + id); }
    void hideScoreboard() override {}
    void submitScore(const std::string&, double, const std::string&) override {}
    void displayAchievements() override {}
    void grantAchievement(const std::string& id) override { calls.push_back("grant " + id); }
    bool hasAchievement(const std::string&) override { return false; }
    void receiveGameState(const std::string& s) override { calls.push_back("services " + s); }
    Calls& calls;
};

}  // namespace host::testing
