#pragma once
// The scene plays of the game flow: starting each by the game's scene order, hearing its
// finish and its time-up, scoring, score gates, saving, the point summary, the messages over
// the map, the story's end, the game states and the interstitial requests. The flow controller
// owns one and calls it; for the way on (menu, map, cut scene, time-up dialog) it calls back
// into the controller.
#include <cstdint>
#include <memory>

#include "runtime/events/EventDispatcher.h"

namespace engine {

class BaseScene;
class FlowController;
class PointSummary;
struct Message;
struct SceneCatalogue;

class ScenePlay {
  public:
    ScenePlay(FlowController& flow, const SceneCatalogue* scenes);
    ~ScenePlay();
    ScenePlay(const ScenePlay&) = delete;
    ScenePlay& operator=(const ScenePlay&) = delete;

    // Starts the scene of an index of the game's scene order.
    void startHoScene(std::uint32_t index);
    void onSceneFinished(runtime::Event& event);
    // The score gate rule for gate 1, 2 or 3.
    bool checkSet(std::uint32_t gate) const;
    // Every scene from `from` to `to` - 1 has exactly one search type done.
    bool checkSceneIsOneComplete(std::uint32_t from, std::uint32_t to) const;

    // Stops hearing the running scene (it is ended or replaced).
    void unlistenScene();
    // Closes the point summary, if it is up.
    void closePointSummary();

    const std::shared_ptr<PointSummary>& pointSummary() const { return _pointSummary; }
    const std::shared_ptr<BaseScene>& messageScreen() const { return _messageTextScreen; }

  private:
    std::shared_ptr<BaseScene> makeScene(std::uint32_t index) const;
    void listenToScene();
    void onTimeEnd();
    void scoreArcadePlay();
    void showPointSummary(int itemScore);
    void onPointSummaryClicked();
    void showDialogMap();
    // A message over the map, with "{points}" and the run's total written out.
    void showMessage(const Message& message, std::uint32_t points = 0);
    static void requestInterstitial();

    FlowController& flow_;
    const SceneCatalogue* scenes_;
    std::shared_ptr<PointSummary> _pointSummary;
    std::shared_ptr<BaseScene> _messageTextScreen;
    runtime::ListenerId finishedListener_ = 0;
    runtime::ListenerId timeEndListener_ = 0;
    runtime::ListenerId summaryListener_ = 0;
};

}  // namespace engine
