#pragma once
// The delayed start-up's steps, from the render mode to the notification polling, in their
// fixed order: the rating prompt, game config variables, the start-up flags, local
// notifications, referral, the stage's mode and quality, statistics, overlays, quick launch,
// the app controller, the audio probe, game services, push and the poll services. The main
// object runs them 1000 ms after the immediate start-up and then starts the app controller.
#include <string>

namespace runtime {
class Event;
}

namespace host {

class QVGameWrapper;

class DelayedStartup {
  public:
    // Writes into the main object's fields and statics; lives as long as it, since the
    // listeners it adds call back into it.
    explicit DelayedStartup(QVGameWrapper& main);
    DelayedStartup(const DelayedStartup&) = delete;
    DelayedStartup& operator=(const DelayedStartup&) = delete;

    void run();

  private:
    void createRatingPrompt();
    void setupLocalNotifications();
    void onNotification(runtime::Event& event);
    void setStageMode();
    void setupGameServices();
    void setupPollServices();
    void textDebug(const std::string& text);

    QVGameWrapper& main_;
};

}  // namespace host
