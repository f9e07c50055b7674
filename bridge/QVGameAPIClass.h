#pragma once
// The statics and hooks of QVGameAPI for one registration of the class in a class space.
// A module in a child space finds its parent's registration first and so shares its
// statics, its instance and its handshake; a registration in a new space starts afresh.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/Owner.h"
#include "runtime/core/Value.h"

namespace runtime {
class DisplayObject;
}

namespace bridge {

class QVGameAPI;
class ConfigAPI;
class GamedataAPI;
class CoinsAPI;
class InsightsAPI;

class QVGameAPIClass : public std::enable_shared_from_this<QVGameAPIClass> {
  public:
    struct Token {};
    explicit QVGameAPIClass(Token);
    ~QVGameAPIClass();
    QVGameAPIClass(const QVGameAPIClass&) = delete;
    QVGameAPIClass& operator=(const QVGameAPIClass&) = delete;

    // A fresh class (coins and insights made, everything else at its first value).
    static std::shared_ptr<QVGameAPIClass> make();
    // The registration that the current module's class space finds; null when none.
    static std::shared_ptr<QVGameAPIClass> current();
    // The same, raising the not-initialised error when there is none.
    static std::shared_ptr<QVGameAPIClass> currentOrThrow();

    // Public statics.
    std::optional<std::string> platform;  // none at first
    std::string playerName = "NotSet";
    runtime::Value wrapperAPI;  // the host object answering direct calls
    bool gameHandlesBackButton = false;
    std::shared_ptr<ConfigAPI> config;      // from create on
    std::shared_ptr<GamedataAPI> gamedata;  // from create on
    std::shared_ptr<CoinsAPI> coins;
    std::shared_ptr<InsightsAPI> insights;

    // Static operations of the module.
    std::shared_ptr<QVGameAPI> create(std::shared_ptr<runtime::DisplayObject> stage,
                                      std::string gameId);
    std::shared_ptr<QVGameAPI> getInstance() const;  // raises when there is none
    bool hasInstance() const { return instance_ != nullptr; }
    bool isCreating() const { return isCreating_; }

    // Hooks of the host.
    void containerReady(runtime::Value callback);
    void onContainerMessage(std::string_view type, const runtime::Value& params);
    void dispose();

    // The module's half of the handshake (the instance's gameReady).
    void gameReady();
    bool isGameReady() const { return isGameReady_; }
    bool isContainerReady() const { return isContainerReady_; }

    // Sends a bridge command; raises the not-ready error before the host's half.
    void containerDispatch(std::string_view command, std::string_view gameId,
                           runtime::ValueList args = {});
    // Calls a host operation by name; null when there is none or it failed (then reported to
    // the host, or only logged before the host's half of the handshake).
    runtime::Value apiCall(std::string_view name, const runtime::ValueList& args = {});

    // Drops the listeners and records of an owner that is being purged.
    void dropListenersOf(runtime::OwnerId owner);

  private:
    void completeHandshake();

    std::shared_ptr<QVGameAPI> instance_;
    bool isGameReady_ = false;
    bool isContainerReady_ = false;
    bool isCreating_ = false;
    runtime::Value containerCallback_;
};

}  // namespace bridge
