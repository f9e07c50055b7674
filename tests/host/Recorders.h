/*
 * Stands in for the ad managers and the game services, turning calls into text lines that a test
 * can compare. Each recorder appends to a list that the test owns and passes in by reference, so
 * the list must outlive the recorder. Giving several recorders the same list also shows the order
 * of calls between them. Methods with empty bodies leave no line, and queries return fixed
 * answers.
 */
#pragma once
// Interstitial manager and game services that record each call as a line.
#include <memory>
#include <string>
#include <vector>

#include "hostapi/IGameServicesAPI.h"
#include "hostapi/IInterstitialAdManager.h"
#include "hostapi/IRewardAdManager.h"

namespace host::testing {

using Calls = std::vector<std::string>;

struct RecordingAds : hostapi::IInterstitialAdManager {
    explicit RecordingAds(Calls& c) : calls(c) {}
    void showAd(const std::string& location, bool) override {
        calls.push_back("showAd " + location);
    }
    // The prefix "ads" tells this line from the "services" line that the game services write for
    // the same state.
    void receiveGameState(const std::string& s) override { calls.push_back("ads " + s); }
    void gameEnd() override { calls.push_back("gameEnd"); }
    void includeAdProvider(std::shared_ptr<hostapi::IAdProvider>) override {}
    void showBackupAd() override {}
    Calls& calls;
};

struct RecordingRewarded : hostapi::IRewardAdManager {
    explicit RecordingRewarded(Calls& c) : calls(c) {}
    void pause() override { calls.push_back("pause"); }
    void resume() override { calls.push_back("resume"); }
    bool isRewardedVideoAvailable(const std::string& type, const std::string& title,
                                  const std::string& offer, const std::string& confirm) override {
        // Empty arguments keep their separating spaces: type "a" with three empty texts gives
        // "available a" followed by three spaces.
        calls.push_back("available " + type + " " + title + " " + offer + " " + confirm);
        return true;
    }
    bool isRewardedVideoAvailableFiltered(const std::string& type,
                                          const std::string& filter) override {
        calls.push_back("availableFiltered " + type + " " + filter);
        return true;
    }
    void requestRewardedVideo() override { calls.push_back("request"); }
    void requestRewardedVideoFiltered(const std::string& type, const std::string& filter) override {
        calls.push_back("requestFiltered " + type + " " + filter);
    }
    void supplyRewardUI(ShowRewardUI show) override {
        // The line tells whether a callback was passed or an empty one. The callback itself is
        // neither kept nor called.
        calls.push_back(show ? "rewardUI" : "rewardUI none");
    }
    void listenForCurrencyEvent(CurrencyListener listener) override {
        calls.push_back(listener ? "currency" : "currency none");
    }
    void customOptIn(bool optIn) override { calls.push_back(optIn ? "optIn yes" : "optIn no"); }
    void customOptInFiltered(bool optIn, const std::string& filter) override {
        calls.push_back(std::string(optIn ? "optInFiltered yes " : "optInFiltered no ") + filter);
    }
    void showCurrencyOffer() override { calls.push_back("offer"); }
    void includeAdProvider(std::shared_ptr<hostapi::IAdProvider>) override {}
    Calls& calls;
};

struct RecordingServices : hostapi::IGameServicesAPI {
    explicit RecordingServices(Calls& c) : calls(c) {}
    void initialize() override {}
    std::string getName() override { return "Recorder"; }
    void openOverlay() override {}
    void displayScoreboard(const std::string& id) override { calls.push_back("board " + id); }
    void hideScoreboard() override {}
    // Submitted scores leave no line, so a test cannot check them through this recorder.
    void submitScore(const std::string&, double, const std::string&) override {}
    void displayAchievements() override {}
    void grantAchievement(const std::string& id) override { calls.push_back("grant " + id); }
    bool hasAchievement(const std::string& id) override {
        calls.push_back("has " + id);
        // The query is recorded first, whatever the answer. The id "granted" is the one that
        // counts as already achieved.
        return id == "granted";
    }
    void receiveGameState(const std::string& s) override { calls.push_back("services " + s); }
    bool disableAds() override { return false; }
    Calls& calls;
};

}  // namespace host::testing
