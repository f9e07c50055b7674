#pragma once
// The picker's naming convention: the walk over the loaded picker's placed children and what
// each name binds: pages, buttons (pages, next advert, more games, quit, store pages, game
// starts), house-advert and news-feed slots, overlay locations, and the player-name and
// device-id fields. The multi-mode controller owns one and hides and shows what it bound
// around a hosted game and the more-games page.
//
// The host's own names stay on the accessors (comboPicker, currentPage, showingAd,
// showingReview); each bound advert slot keeps a banner of its own and each news-feed slot a
// panel of its own.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/WebViewReviews.h"
#include "hostbase/context/AppContext.h"
#include "hostbase/ui/ICommand.h"

namespace ads {
class InGameAd;
}
namespace runtime {
class DisplayObject;
class DisplayObjectContainer;
class Stage;
class TextField;
}  // namespace runtime

namespace host {

using hostbase::AppContext;
using hostbase::ICommand;
using hostbase::IURLHandler;

class MultiAppController;

class PickerBinding {
  public:
    static constexpr const char* MODULE_EXTENSION = ".so";
    static constexpr const char* PLAYER_STORE = "sel_name";
    static constexpr const char* DEFAULT_PLAYER_NAME = "Player";
    // The launch setting that holds the player name which shows the device-id field, and
    // the name it holds when absent (both compared in lower case).
    static constexpr const char* ACCESS_CODE_SETTING = "dic";
    static constexpr const char* DEFAULT_ACCESS_CODE = "opt.kit19";

    // The controller is what the buttons drive (more games, quit, game starts) and where the
    // error lines go; the link handler is the store context's.
    PickerBinding(MultiAppController& controller, std::weak_ptr<runtime::Stage> stage,
                  std::shared_ptr<AppContext> context);
    PickerBinding(MultiAppController&&, std::weak_ptr<runtime::Stage>,
                  std::shared_ptr<AppContext>) = delete;
    // Shuts the banners down and drops the panels; the buttons' commands do nothing after.
    ~PickerBinding();
    PickerBinding(const PickerBinding&) = delete;
    PickerBinding& operator=(const PickerBinding&) = delete;

    // Takes the loaded picker's root and walks it.
    void bind(std::shared_ptr<runtime::DisplayObjectContainer> root);

    // The picker leaving the stage for a game: its banners and wanted panels hide.
    void hide();
    // The picker back on the stage: the banners show their next advert, the wanted panels
    // show.
    void show();
    // The wanted news-feed panels, around the more-games page (they stay wanted).
    void hideReviews();
    void showReviews();
    void shutDownAd();

    // The news-feed page of a feed on the game-data server.
    std::string newsFeedAddress(const std::string& feed) const;

    const std::shared_ptr<runtime::DisplayObjectContainer>& comboPicker() const { return root_; }
    std::shared_ptr<runtime::DisplayObject> currentPage() const { return currentPage_.lock(); }
    bool showingAd() const { return showingAd_; }
    bool showingReview() const { return showingReview_; }
    // The live banners of the bound advert slots.
    std::vector<std::shared_ptr<ads::InGameAd>> banners() const;
    // Every news-feed panel made, in the order made.
    std::vector<std::shared_ptr<WebViewReviews>> reviews() const;
    const std::string& playerName() const { return playerName_; }
    std::shared_ptr<runtime::TextField> playerNameField() const { return nameField_.lock(); }
    std::shared_ptr<runtime::TextField> deviceIdField() const { return deviceIdField_.lock(); }

  private:
    struct Slot {
        std::weak_ptr<runtime::DisplayObject> child;
        std::shared_ptr<ads::InGameAd> banner;
    };
    struct Feed {
        std::weak_ptr<runtime::DisplayObject> child;
        std::shared_ptr<WebViewReviews> panel;
    };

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
    void log(const std::string& message, int level) const;
    // Returns a command whose callback runs only while this binding lives.
    std::shared_ptr<ICommand> command(const std::string& label, std::function<void()> action);

    MultiAppController& controller_;
    std::weak_ptr<runtime::Stage> stage_;
    std::shared_ptr<AppContext> context_;
    std::shared_ptr<IURLHandler> urlHandler_;
    std::shared_ptr<runtime::DisplayObjectContainer> root_;
    std::weak_ptr<runtime::DisplayObject> currentPage_;
    bool showingAd_ = false;
    std::vector<Slot> slots_;
    std::vector<Feed> feeds_;
    std::vector<std::shared_ptr<WebViewReviews>> wantedReviews_;
    bool showingReview_ = false;
    std::string playerName_;
    std::weak_ptr<runtime::TextField> nameField_;
    std::weak_ptr<runtime::TextField> deviceIdField_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace host
