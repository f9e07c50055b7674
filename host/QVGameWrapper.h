#pragma once
// The host app's main object: the root display container that runs the start-up of the whole
// host in three stages (init, immediateStartup, and delayedStartup 1000 ms later), holds the
// host's globals as statics (QVGameWrapperStatics), released when it goes, and owns the debug
// console. The steps of the two later stages are ImmediateStartup's and DelayedStartup's; the
// synced store's answers are StoreAnswers'.
//
// Names fixed by the host's protocol (ORIENTATION, ctx, textDebug, and the step names of the
// start-up classes: startDSO, setContext, dsoReady...) are kept as they are; helpers of our
// own follow our style.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/DelayedStartup.h"
#include "host/ImmediateStartup.h"
#include "host/StoreAnswers.h"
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

    // Tests: every static of the host back to its start, the ad managers' maker too.
    static void resetForTests();

  private:
    void init();
    void immediateStartup();
    void delayedStartup();
    void setupTextDebug();
    void hideText();
    void deviceLog(std::string_view text);

    bool consoleOn_ = false;
    bool deviceLogOn_ = false;
    std::shared_ptr<runtime::TextField> console_;
    std::shared_ptr<runtime::TextField> loadingText_;
    std::unique_ptr<services::TrackingManager> tracking_;
    StoreAnswers storeAnswers_{*this};
    ImmediateStartup immediate_{*this, storeAnswers_};
    DelayedStartup delayed_{*this};
    runtime::Loop::Handle delayedTimer_ = 0;
    bool delayedDone_ = false;
};

}  // namespace host
