/*
 * Loads a game module, hands its bridge class the statics, config flags and command callback, and
 * then answers the commands that come back. Control starts in loadGame, passes through the
 * loader's complete event to onGameLoaded, and returns through commandCallback into
 * onGameApiEvent, which may send a message or end the game. proxy_ marks the hosted state:
 * onGameLoaded sets it and shutdownGame clears it. What happened is left in commands, log, console
 * and loadErrors for tests to read.
 */
#include "host/TestGameHost.h"

#include <algorithm>

#include "runtime/core/Log.h"
#include "runtime/module/LoaderInfo.h"
#include "runtime/time/Loop.h"

namespace bridgetest {

using runtime::Value;
using runtime::ValueList;

// buildHostObject already uses alive_, so alive_ must stay declared before hostObject_ in the
// class.
TestGameHost::TestGameHost() : hostObject_(buildHostObject()) {}

TestGameHost::~TestGameHost() {
    *alive_ = false;
}

void TestGameHost::loadGame(const std::string& fileName) {
    loader_ = std::make_shared<runtime::Loader>();
    std::weak_ptr<bool> alive = alive_;
    // Both listeners are added before load is called, so neither event can be missed.
    loader_->contentLoaderInfo()->addEventListener("complete", [this, alive](runtime::Event&) {
        if (alive.expired()) return;
        const auto space = loader_->contentLoaderInfo()->classSpace();
        const auto cls = space ? space->findClass(kApiClassName) : nullptr;
        if (!cls) {
            log.push_back("no bridge class in the module");
            return;
        }
        runtime::Loop::current().setFrameRate(loader_->contentLoaderInfo()->frameRate());
        onGameLoaded(cls);
    });
    loader_->contentLoaderInfo()->addEventListener("ioError", [this, alive](runtime::Event& e) {
        if (!alive.expired()) loadErrors.push_back(e.toString());
    });
    loader_->load(fileName, runtime::LoaderContext{runtime::ClassSpaceMode::New, nullptr, true});
}

void TestGameHost::onGameLoaded(const std::shared_ptr<runtime::ClassInfo>& apiClass) {
    apiClass->setStatic("platform", platformName);
    apiClass->setStatic("playerName", "Guest");
    if (!apiClass->setStatic("wrapperAPI", hostObject_)) log.push_back("Outdated Client API used");
    // The proxy is stored before the handshake because a command sent during it, such as
    // "qvRequestPauseGame", is answered through proxy_.
    proxy_ = std::make_shared<ApiProxy>(apiClass, commandCallback());
    writeConfig(apiClass);
    proxy_->tellGameAPIReady();
    sendPlatformToGame();
}

void TestGameHost::writeConfig(const std::shared_ptr<runtime::ClassInfo>& apiClass) {
    Value config = apiClass->getStatic("config");
    if (config.isNullish()) {
        log.push_back("module uses an older client API without config");
        return;
    }
    // The first two flags are on unless set to "false", the third is off unless set to "true"; an
    // empty gameConfig gives true, true, false. Reading with [] also adds missing keys, so
    // getConfigVariable later finds them as empty texts and not as null.
    config.set("showQuitButtons", gameConfig["showQuitButtons"] != "false");
    config.set("showMoreGamesButtons", gameConfig["showMoreGamesButtons"] != "false");
    config.set("showLeaderboardButtons", gameConfig["showLeaderboardButtons"] == "true");
}

void TestGameHost::sendPlatformToGame() {
    // Without a hosted game this throws, whereas notifyGame quietly does nothing.
    if (!proxy_) throw std::runtime_error("apiProxy is null");
    proxy_->apiClass()->setStatic("platform", platformName);
    proxy_->notifyGame("qvSetPlatform");
}

void TestGameHost::notifyGame(const std::string& type) {
    if (proxy_) proxy_->notifyGame(type);
}

void TestGameHost::shutdownGame() {
    if (!proxy_) return;
    backKeyFlag_ = false;
    // This copy keeps the proxy alive through dispose even if a nested call clears proxy_.
    const auto proxy = proxy_;
    proxy->notifyGame("qvwGameQuitting");
    proxy->dispose();
    try {
        if (loader_) loader_->unloadAndStop();
    } catch (const std::exception&) {
        // A failed unload is logged and goes no further, so proxy_ is still cleared and hosting()
        // turns false.
        log.push_back("unable to shut down game");
    }
    proxy_.reset();
}

bool TestGameHost::onBackKey() {
    if (!proxy_) return false;
    // The flag is read from the module at each press, so a game can start or stop handling the key
    // while it runs.
    backKeyFlag_ = proxy_->apiClass()->getStatic("gameHandlesBackButton").toBool();
    if (!backKeyFlag_) return false;
    notifyGame("qvUserPressedBackButton");
    return true;
}

Value TestGameHost::commandCallback() {
    std::weak_ptr<bool> alive = alive_;
    return Value(runtime::ValueFunction([this, alive](const ValueList& a) {
        if (alive.expired()) return Value();
        // Missing arguments become empty texts, and a third one that is no list becomes an empty
        // list.
        const Value list = a.size() > 2 ? a[2] : Value::list();
        onGameApiEvent(a.empty() ? "" : a[0].toString(), a.size() > 1 ? a[1].toString() : "",
                       list.asList() ? *list.asList() : ValueList{});
        return Value();
    }));
}

void TestGameHost::onGameApiEvent(const std::string& command, const std::string& gameId,
                                  const ValueList& args) {
    // Recorded before the hook runs: if the hook throws, the command is still in commands but the
    // handling below is skipped.
    commands.push_back({command, gameId, args});
    if (commandHook) commandHook(commands.back());
    const std::string first = args.empty() ? "" : args[0].toString();
    if (command == "qvLog") {
        console.push_back("Log From API:" + first);
        log.push_back("API log:" + first);
    } else if (command == "qvShowLeaderBoard") {
        log.push_back("Show leaderboard command received for stat: " + first);
    } else if (command == "qvChangeProfile") {
        log.push_back("onChangeProfile function");
    } else if (command == "customCommand") {
        log.push_back("Custom Command:" + first);
    } else if (command == "qvReceiveStat" && args.size() >= 4) {
        log.push_back("Stat Received, Name:" + first + " value:" + args[1].toString() +
                      " statType:" + args[3].toString());
    } else if (command == "qvRequestPauseGame") {
        notifyGame("qvwGamePausing");
    } else if (command == "qvRequestResumeGame") {
        notifyGame("qvwGameResumed");
    } else if (command == "qvRequestQuitGame") {
        log.push_back("Game Quit.");
        shutdownGame();
    }
}

const std::shared_ptr<runtime::ClassInfo>& TestGameHost::apiClass() const {
    static const std::shared_ptr<runtime::ClassInfo> none;
    // The reference points into the proxy, so copy the pointer to keep the class beyond
    // shutdownGame. Without a game it refers to the static null pointer.
    return proxy_ ? proxy_->apiClass() : none;
}

std::vector<std::string> TestGameHost::commandNames() const {
    std::vector<std::string> names;
    for (const auto& c : commands) names.push_back(c.command);
    return names;
}

bool TestGameHost::logged(const std::string& line) const {
    // Matches a whole line exactly, not a part of one.
    return std::find(log.begin(), log.end(), line) != log.end();
}

}  // namespace bridgetest
