#pragma once
// The multi-mode app controller: loads the picker module, binds its named children (pages,
// game-start, more-games and store-page buttons, house-advert and news-feed slots, overlay
// locations, the player-name and device-id fields), hosts the game a tile starts while the
// picker is off the stage, and brings the picker back when the game quits.
//
// The host's own names stay on the accessors (comboPickerLoader, comboPicker, currentPage,
// showingAd, showingReview); each bound advert slot keeps a banner of its own and each
// news-feed slot a panel of its own.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/AppController.h"
#include "host/LocalLoader.h"
#include "host/WebViewReviews.h"
#include "host/ui/StartGameCommand.h"
#include "runtime/display/StageModes.h"

namespace ads {
class InGameAd;
}
namespace engagement {
class DailyLevelUpdater;
}
namespace runtime {
class TextField;
}

namespace host {

using hostbase::AppContext;
using hostbase::ICommand;
using hostbase::IURLHandler;

class MultiAppController : public AppController, public GameStarter {
  public:
    static constexpr double kStartDelayMs = 500;
    static constexpr const char* PICKER_URL = "picker.so";
    static constexpr const char* MODULE_EXTENSION = ".so";
    static constexpr const char* PLAYER_STORE = "sel_name";
    static constexpr const char* DEFAULT_PLAYER_NAME = "Player";
    // The launch setting that holds the player name which shows the device-id field, and
    // the name it holds when absent (both compared in lower case).
    static constexpr const char* ACCESS_CODE_SETTING = "dic";
    static constexpr const char* DEFAULT_ACCESS_CODE = "opt.kit19";
    static constexpr const char* DAILY_LEVEL_GAME = "fhw";

    // Builds the picker's root in place of loading the picker module; a null root is a
    // failed load.
    using PickerSource = std::function<std::shared_ptr<runtime::DisplayObjectContainer>()>;

    MultiAppController(std::shared_ptr<runtime::Stage> stage, runtime::Rectangle screenRect,
                       std::shared_ptr<AppContext> context);
    ~MultiAppController() override;

    std::string modeName() const override { return "multi"; }
    void start() override;
    void onMainKeyDown(runtime::KeyboardEvent& event) override;
    void loadGame(const std::string& gameURL) override { AppController::loadGame(gameURL); }
    void showMoreGames(const std::string& catName = "",
                       const std::string& newBaseUrl = "") override;
    void showMoreGamesCategory(const std::string& catName);
    void closeMoreGames() override;
    void onGameQuit() override;
    // A game that does not load brings the picker back (on the next turn: the loader is
    // still reporting).
    void onGameLoadFailed() override;

    void hidePicker() override;
    void showPicker();
    void shutDownAd();

    // Tests: where the picker's root comes from (default: the picker module).
    void setPickerSource(PickerSource source) { pickerSource_ = std::move(source); }

    // The news-feed page of a feed on the game-data server.
    std::string newsFeedAddress(const std::string& feed) const;

    const std::shared_ptr<LocalLoader>& comboPickerLoader() const { return pickerLoader_; }
    const std::shared_ptr<runtime::DisplayObjectContainer>& comboPicker() const { return picker_; }
    std::shared_ptr<runtime::DisplayObject> currentPage() const { return currentPage_.lock(); }
    bool pickerOnStage() const;
    bool showingAd() const { return showingAd_; }
    bool showingReview() const { return showingReview_; }
    // The live banners of the bound advert slots.
    std::vector<std::shared_ptr<ads::InGameAd>> banners() const;
    // Every news-feed panel made, in the order made.
    std::vector<std::shared_ptr<WebViewReviews>> reviews() const;
    std::optional<runtime::ScaleMode> pickerStageMode() const { return pickerStageMode_; }
    const std::string& playerName() const { return playerName_; }
    std::shared_ptr<runtime::TextField> playerNameField() const { return nameField_.lock(); }
    std::shared_ptr<runtime::TextField> deviceIdField() const { return deviceIdField_.lock(); }
    const std::shared_ptr<runtime::DisplayObject>& pickerError() const { return pickerError_; }
    const engagement::DailyLevelUpdater* dailyLevelUpdater() const { return updater_.get(); }

  private:
    struct Slot {
        std::weak_ptr<runtime::DisplayObject> child;
        std::shared_ptr<ads::InGameAd> banner;
    };
    struct Feed {
        std::weak_ptr<runtime::DisplayObject> child;
        std::shared_ptr<WebViewReviews> panel;
    };

    void onStartTimer();
    void loadPicker();
    void onPickerLoaded(const std::shared_ptr<runtime::DisplayObjectContainer>& root);
    void onPickerLoadError(const std::string& text);
    void layoutPicker(runtime::Stage& stage);
    void walk(const runtime::DisplayObjectContainer& container);
    void bindChild(const runtime::DisplayObjectContainer& container,
                   const std::shared_ptr<runtime::DisplayObject>& child);
    void bindContent(const runtime::DisplayObjectContainer& container,
                     const std::shared_ptr<runtime::DisplayObject>& child,
                     const std::vector<std::string>& parts);
    void bindButton(const std::shared_ptr<runtime::DisplayObject>& child,
                    const std::vector<std::string>& parts);
    void bindAdSlot(const std::shared_ptr<runtime::DisplayObject>& child, const std::string& id);
    void bindNewsFeed(const runtime::DisplayObjectContainer& container,
                      const std::shared_ptr<runtime::DisplayObject>& child,
                      const std::string& feed);
    void bindPlayerName(const std::shared_ptr<runtime::TextField>& field);
    void bindDeviceId(const std::shared_ptr<runtime::TextField>& field);
    // Shows the device-id field, when bound, exactly when the name is the access code.
    void showDeviceIdFor(const std::string& name);
    void storePlayerName(const std::string& name);
    void showPage(const std::string& page);
    void showNextAd();
    void openAppPurchasePage(const std::string& packageName);
    void openLink(const std::string& link);
    void quitGameFromBackKey();
    void hideReviews();
    void showReviews();
    // Returns a command whose callback runs only while this controller lives.
    std::shared_ptr<ICommand> command(const std::string& label, std::function<void()> action);
    // The packaged module file for a module name, or nullopt (logged) when it is not a plain
    // name inside the package.
    std::optional<std::string> moduleFile(const std::string& name);

    std::shared_ptr<LocalLoader> pickerLoader_;
    std::shared_ptr<runtime::DisplayObjectContainer> picker_;
    std::weak_ptr<runtime::DisplayObject> currentPage_;
    std::shared_ptr<runtime::DisplayObject> pickerError_;
    bool showingAd_ = false;
    std::vector<Slot> slots_;
    std::vector<Feed> feeds_;
    std::vector<std::shared_ptr<WebViewReviews>> wantedReviews_;
    bool showingReview_ = false;
    std::optional<runtime::ScaleMode> pickerStageMode_;
    std::shared_ptr<IURLHandler> urlHandler_;
    std::string playerName_;
    std::weak_ptr<runtime::TextField> nameField_;
    std::weak_ptr<runtime::TextField> deviceIdField_;
    std::unique_ptr<engagement::DailyLevelUpdater> updater_;
    PickerSource pickerSource_;
    runtime::Loop::Handle startTimer_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace host
