#pragma once
// The host's handling of the synced device store's answers: the first "dso_synced" of the run
// brings the default values of setting `dso`, the one-shot launch message and the game host's
// notice (dsoReady); "dso_offline" dumps the store and tells the game host (dsoOffline).
// Answers that come before the delayed start-up has finished are held until it has, and are
// then handled in the order they came.
#include <string>
#include <vector>

#include "runtime/events/EventDispatcher.h"

namespace host {

class QVGameWrapper;

class StoreAnswers {
  public:
    // Writes its debug lines to the main object's console.
    explicit StoreAnswers(QVGameWrapper& main);
    StoreAnswers(const StoreAnswers&) = delete;
    StoreAnswers& operator=(const StoreAnswers&) = delete;

    // Listens to the started store; an offline answer it gave while starting is taken now.
    void listen();
    void stopListening();
    // From now on answers are handled as they come; the held ones first.
    void startHandling();

  private:
    void storeAnswered(const std::string& type);
    void dsoReady();
    void dsoOffline();

    QVGameWrapper& main_;
    bool handling_ = false;
    bool syncedHeard_ = false;
    std::vector<std::string> heldAnswers_;
    runtime::ListenerId syncedListener_ = 0;
    runtime::ListenerId offlineListener_ = 0;
};

}  // namespace host
