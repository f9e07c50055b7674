#pragma once
// The bridge client's one instance: an event dispatcher that raises the host's messages as
// QVGameEvents, keeps a record of every listener added through it, and sends the module's
// requests to the host. Its statics live in the QVGameAPIClass of the class space that the
// module sees; the static forms of the requests are in QVGameAPIStatics.h.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/Commands.h"
#include "bridge/ListenerContainer.h"
#include "runtime/core/Value.h"
#include "runtime/events/EventDispatcher.h"

namespace runtime {
class DisplayObject;
}

namespace bridge {

class QVGameAPIClass;
class CoinsAPI;

class QVGameAPI : public runtime::EventDispatcher {
  public:
    using Stage = std::shared_ptr<runtime::DisplayObject>;

    // The protocol's public constants, as members of the class.
    static constexpr std::string_view VERSION = bridge::VERSION;
    static constexpr std::string_view GAMESTATE_MAIN_MENU = bridge::GAMESTATE_MAIN_MENU;
    static constexpr std::string_view GAMESTATE_LEVEL_SELECT = bridge::GAMESTATE_LEVEL_SELECT;
    static constexpr std::string_view GAMESTATE_PLAYING = bridge::GAMESTATE_PLAYING;
    static constexpr std::string_view GAMESTATE_LEVEL_END = bridge::GAMESTATE_LEVEL_END;
    static constexpr std::string_view GAMESTATE_GAME_END = bridge::GAMESTATE_GAME_END;
    static constexpr std::string_view STAT_TYPE_MIN = bridge::STAT_TYPE_MIN;
    static constexpr std::string_view STAT_TYPE_MAX = bridge::STAT_TYPE_MAX;
    static constexpr std::string_view STAT_TYPE_REPLACE = bridge::STAT_TYPE_REPLACE;

    // Only QVGameAPIClass::create constructs; any other construction raises.
    QVGameAPI(const std::shared_ptr<QVGameAPIClass>& cls, Stage stage, std::string gameId);
    ~QVGameAPI() override;

    // The class the current module sees: create makes its one instance, getInstance gives it.
    static std::shared_ptr<QVGameAPI> create(Stage stage, std::string gameId);
    static std::shared_ptr<QVGameAPI> getInstance();

    const std::string& gameId() const { return gameId_; }
    const Stage& stage() const { return stage_; }

    // The module's half of the container-ready handshake.
    void gameReady();
    bool isContainerReady() const;

    // ListenerRef bookkeeping. The dispatcher holds a listener once per type and capture flag;
    // every add appends a record all the same.
    void addEventListener(std::string_view type, const ListenerRef& listener,
                          bool useCapture = false, int priority = 0, bool useWeakReference = false);
    void removeEventListener(std::string_view type, const ListenerRef& listener,
                             bool useCapture = false);
    // The dispatcher's removal alone; the records stay.
    void removeSuperListener(std::string_view type, const ListenerRef& listener,
                             bool useCapture = false);
    std::size_t activeListenerCount() const { return activeListeners_.size(); }

    // Bridge commands.
    void log(std::string_view m);
    void setFrameRate(double frameRate);
    void changeProfile();
    void showLeaderboard(std::string_view name);
    // The name is the protocol's, fixed as written ("Purchage"); do not correct it.
    void openAppPurchagePage(std::string_view packageName);
    void showAd(double xPos, double yPos);
    void removeAd();
    void showNextAd();
    void customCommand(std::string_view cCommand);
    void showMoreGames();
    void setStageQuality(std::string_view stageQuality);
    void requestPause();
    void requestResume();
    void requestQuit();
    void submitStat(std::string_view name, std::int32_t value, bool displayLeaderboard = true,
                    std::string_view type = STAT_TYPE_MAX);

    // Direct calls.
    bool isPackageInstalled(std::string_view packageId);
    bool usingGameServices();
    std::optional<std::string> getGameServicesName();
    void displayScoreboard(const runtime::Value& scoreboardId);
    void hideScoreboard();
    void submitScore(const runtime::Value& scoreboardId, double score,
                     const runtime::Value& extra = runtime::Value());
    void grantAchievement(const runtime::Value& achievementId);
    void showAchievements();
    bool hasAchievement(const runtime::Value& achievementId);
    void initChartBoost(const runtime::Value& appId, const runtime::Value& appSignature);
    void chartBoostShowInterstitial(std::string_view location = "");
    void chartBoostShowMoreApps();
    void show3rdPartyAd(std::string_view location = "", std::string_view extraData = "");
    std::optional<std::string> getFilePath(std::string_view filename);
    std::optional<std::string> getConfigVariable(std::string_view varName);
    void initCoinlark(const runtime::Value& id);
    void showRewardScreen();
    void showShopScreen();
    void showMoreCoinlarkGames();
    void reportGameState(std::string_view currentGameState);
    void showRewardsOverlay(const runtime::Value& location, const runtime::Value& extraData);
    void hideRewardsOverlay();

    // The same shared object as the class's coins.
    std::shared_ptr<CoinsAPI> coins() const;

  private:
    friend class QVGameAPIClass;
    // One registration with the dispatcher per type, listener and capture flag.
    struct Registration {
        std::string type;
        ListenerRef listener;
        bool useCapture;
        runtime::ListenerId id;
        runtime::OwnerId owner;
        bool matches(std::string_view t, const ListenerRef& l, bool capture) const {
            return type == t && listener == l && useCapture == capture;
        }
    };

    std::shared_ptr<QVGameAPIClass> cls() const;
    void send(std::string_view command, runtime::ValueList args = {});
    runtime::Value call(std::string_view name, runtime::ValueList args = {});
    // Disposes every record, last first, and drops the list.
    void dispose();
    // Forgets what a module that is being unloaded registered.
    void dropListenersOf(runtime::OwnerId owner);

    std::weak_ptr<QVGameAPIClass> cls_;
    Stage stage_;
    std::string gameId_;
    std::vector<Registration> registrations_;
    std::vector<ListenerContainer> activeListeners_;
    bool handshakeCompleted_ = false;  // one handshake per instance
};

}  // namespace bridge
