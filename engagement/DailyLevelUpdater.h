#pragma once
// Brings a game's daily-level files into application storage before the picker starts: reads
// the manifest at the daily-level address (dailyLevelBaseUrl + game + "/"), fetches every file
// whose ".md5" sidecar differs from the manifest's md5 (stored files are never read back), all
// at once, behind its update screen, then calls back exactly once, whatever happened: nothing
// to fetch, every file finished, a manifest that cannot be loaded or read, or the skip button
// (files written before the tap stay). An exception from the callback is caught and dropped.
//
// Files are stored under the name the host's file resolution looks for (FileStorage::
// storagePath: the first "/" and "\" flattened); a name that is absolute, has a ".." part,
// ends ".md5" (a sidecar's) or would leave the storage folder is skipped with a logged error,
// as is an entry without an md5.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engagement/DailyLevelFileLoader.h"
#include "runtime/events/EventDispatcher.h"

namespace runtime {
class Stage;
class WebLoader;
}  // namespace runtime

namespace engagement {

class DailyLevelUpdaterUI;

class DailyLevelUpdater {
  public:
    DailyLevelUpdater(runtime::Stage& stage, std::string gameName,
                      std::function<void()> onComplete);
    ~DailyLevelUpdater();
    DailyLevelUpdater(const DailyLevelUpdater&) = delete;
    DailyLevelUpdater& operator=(const DailyLevelUpdater&) = delete;

    bool finished() const { return finished_; }
    const std::string& address() const { return address_; }
    const std::vector<std::unique_ptr<DailyLevelFileLoader>>& loading() const { return loading_; }
    // The update screen while it shows.
    const std::shared_ptr<DailyLevelUpdaterUI>& screen() const { return screen_; }

  private:
    void onManifest(const std::string& text);
    void readManifest(const std::string& text);
    void refresh();
    void manifestError();
    void cleanUp();
    void complete();

    std::function<void()> onComplete_;
    runtime::Stage* stage_;
    std::string gameName_;
    std::string address_;
    std::unique_ptr<runtime::WebLoader> manifestRequest_;
    std::shared_ptr<DailyLevelUpdaterUI> screen_;
    runtime::ListenerId skipListener_ = 0;
    runtime::ListenerId frameListener_ = 0;
    std::vector<std::unique_ptr<DailyLevelFileLoader>> loading_;
    bool finished_ = false;
};

}  // namespace engagement
