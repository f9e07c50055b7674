#pragma once
// A host for tests, doing at module load, on commands, messages and shutdown what the app's
// game host does: it never links the bridge and reaches the bridge class by name only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ApiProxy.h"  // the tests' own, beside this file
#include "runtime/core/Value.h"
#include "runtime/module/ClassInfo.h"
#include "runtime/module/Loader.h"

namespace bridgetest {

inline constexpr const char* kApiClassName = "com.quillvane.qvgameapi.QVGameAPI";

struct HostCommand {
    std::string command;
    std::string gameId;
    runtime::ValueList args;
};

struct HostDirectCall {
    std::string name;
    runtime::ValueList args;
};

class TestGameHost {
  public:
    TestGameHost();
    ~TestGameHost();
    TestGameHost(const TestGameHost&) = delete;
    TestGameHost& operator=(const TestGameHost&) = delete;

    // Loads a module into a new class space; onGameLoaded runs when the loop completes it.
    void loadGame(const std::string& fileName);
    // The load completion: statics, proxy, config flags, handshake, platform.
    void onGameLoaded(const std::shared_ptr<runtime::ClassInfo>& apiClass);
    void sendPlatformToGame();
    void notifyGame(const std::string& type);
    void shutdownGame();
    // The device back key: true when the module took it.
    bool onBackKey();

    // The command callback handed to the module (command, game id, argument list).
    runtime::Value commandCallback();
    // The host object written into wrapperAPI: operations by name.
    runtime::Value& hostObject() { return hostObject_; }

    bool hosting() const { return proxy_ != nullptr; }
    const std::shared_ptr<runtime::Loader>& loader() const { return loader_; }
    const std::shared_ptr<runtime::ClassInfo>& apiClass() const;
    std::vector<std::string> commandNames() const;
    bool logged(const std::string& line) const;

    std::string platformName = "desktop";
    std::map<std::string, std::string> gameConfig;
    std::vector<std::string> installedPackages;
    std::vector<HostCommand> commands;
    std::vector<HostDirectCall> directCalls;
    std::vector<std::string> log;
    std::vector<std::string> console;  // the debug console
    std::vector<std::string> loadErrors;
    // Runs before the host's own handling of each command (tests may throw from it).
    std::function<void(const HostCommand&)> commandHook;

  private:
    void onGameApiEvent(const std::string& command, const std::string& gameId,
                        const runtime::ValueList& args);
    void writeConfig(const std::shared_ptr<runtime::ClassInfo>& apiClass);
    runtime::Value buildHostObject();
    // Records a direct call and gives back fn's result.
    runtime::Value answer(const std::string& name, const runtime::ValueList& args,
                          const std::function<runtime::Value()>& fn = {});

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<runtime::Loader> loader_;
    std::shared_ptr<ApiProxy> proxy_;
    runtime::Value hostObject_;
    bool backKeyFlag_ = false;
};

}  // namespace bridgetest
