#pragma once
// The host app's main object: the root display container that runs the start-up of the whole
// host in three stages (init, immediateStartup, and delayedStartup 1000 ms later), holds the
// host's globals as statics (QVGameWrapperStatics), released when it goes, and owns the debug
// console.
//
// Names fixed by the host's protocol (ORIENTATION, ctx, textDebug, dsoReady...) are kept as
// they are; helpers of our own follow our style.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hostbase/context/QVGameWrapperStatics.h"
#include "runtime/core/Value.h"
#include "runtime/display/Sprite.h"
#include "runtime/time/Loop.h"

namespace runtime {
class TextField;
class Event;
}  // namespace runtime

namespace services {
class TrackingManager;
}

namespace host {

class AppController;

class QVGameWrapper : public runtime::Sprite, public hostbase::QVGameWrapperStatics {
  public:
    static constexpr double kDelayedStartupMs = 1000;
    static constexpr const char* kDeviceLogTag = "QVGameWrapper";

    using AdManagers = std::pair<std::shared_ptr<hostapi::IInterstitialAdManager>,
                                 std::shared_ptr<hostapi::IRewardAdManager>>;
    // Makes the two ad managers; the default picks the connector's or the own pair.
    using AdManagerFactory = std::function<AdManagers()>;

    static QVGameWrapper* instance;
    static std::shared_ptr<AppController> appController;

    // The globals of QVGameWrapperStatics and the app controller back to their start.
    static void resetStatics();

    // Creates the main object; init runs when it is added to the stage.
    static std::shared_ptr<QVGameWrapper> create();
    QVGameWrapper();
    ~QVGameWrapper() override;

    void textDebug(std::string_view text);
    void stageResize(runtime::Event& event);

    std::optional<std::string> initialOrientation;
    bool showGameStartAd = false;
    bool show3rdPartyWithInternal = false;
    bool useExactScale = false;
    bool useRatingPrompt = false;
    bool usesGpuLayer = false;
    runtime::Value gpuLayerReference = runtime::Value::null();

    bool fullyInitialized() const { return delayedDone_; }
    const std::shared_ptr<runtime::TextField>& console() const { return console_; }
    bool loadingTextShown() const;

    // Tests: the ad managers' maker (empty: the default), and every static of the host
    // back to its start.
    static void setAdManagerFactory(AdManagerFactory factory);
    static void resetForTests();

  private:
    void init();
    void immediateStartup();
    void delayedStartup();
    void startDSO();
    void setContext();
    void setupImmediateAdNetworks();
    void setupAdapters();
    void setStageMode();
    void setupLocalNotifications();
    void setupGameServices();
    void setupPollServices();
    void dsoReady();
    void dsoOffline();
    void storeAnswered(const std::string& type);
    void setupTextDebug();
    void hideText();
    void onNotification(runtime::Event& event);
    void deviceLog(std::string_view text);

    bool consoleOn_ = false;
    bool deviceLogOn_ = false;
    std::shared_ptr<runtime::TextField> console_;
    std::shared_ptr<runtime::TextField> loadingText_;
    std::unique_ptr<services::TrackingManager> tracking_;
    // Kept for the run: they listen to their networks (and Huale to the back key).
    std::vector<std::shared_ptr<hostapi::IAdProvider>> adapters_;
    runtime::Loop::Handle delayedTimer_ = 0;
    bool delayedDone_ = false;
    bool syncedHeard_ = false;
    std::vector<std::string>
        heldAnswers_;  // store events that came before the delayed start-up ended
    runtime::ListenerId syncedListener_ = 0;
    runtime::ListenerId offlineListener_ = 0;
};

}  // namespace host
