#pragma once
// Fetches a game's daily-level manifest and updates the listed files in application
// storage behind its update screen, then calls back once. Without the daily-level server
// the manifest cannot be loaded, so it takes its screen away and calls back on a later turn.
#include <functional>
#include <memory>
#include <string>

namespace runtime {
class Stage;
class Sprite;
}  // namespace runtime

namespace engagement {

class DailyLevelUpdater {
  public:
    DailyLevelUpdater(runtime::Stage& stage, std::string gameName, std::function<void()> done);
    ~DailyLevelUpdater();
    DailyLevelUpdater(const DailyLevelUpdater&) = delete;
    DailyLevelUpdater& operator=(const DailyLevelUpdater&) = delete;

    bool finished() const { return finished_; }

  private:
    void finish();

    std::shared_ptr<runtime::Sprite> screen_;
    std::string gameName_;
    std::function<void()> done_;
    bool finished_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engagement
