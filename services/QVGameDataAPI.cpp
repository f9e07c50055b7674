#include "services/QVGameDataAPI.h"

#include <cmath>
#include <stdexcept>

#include "runtime/time/Loop.h"

namespace services {
namespace {

struct State {
    bool initialized = false;
    std::string appGameId;
    std::string gameId;
    std::string deviceId;
    std::string context;
    bool combo = false;
    std::optional<std::string> comboGame;
    double comboStartMs = 0;
    QVGameDataAPI::Transport transport;
};

State& state() {
    static State s;
    return s;
}

void requireInit() {
    if (!state().initialized) throw std::logic_error(QVGameDataAPI::kNotInitialized);
}

}  // namespace

void QVGameDataAPI::init(std::string gameId, std::string deviceId, std::string context,
                         bool combo) {
    auto& s = state();
    s.initialized = true;
    s.appGameId = gameId;
    s.gameId = std::move(gameId);
    s.deviceId = std::move(deviceId);
    s.context = std::move(context);
    s.combo = combo;
}

bool QVGameDataAPI::initialized() {
    return state().initialized;
}

const std::string& QVGameDataAPI::gameId() {
    return state().gameId;
}

void QVGameDataAPI::setTransport(Transport transport) {
    state().transport = std::move(transport);
}

void QVGameDataAPI::resetForTests() {
    state() = State{};
}

void QVGameDataAPI::send(Request request, Callback onSuccess, Callback onError) {
    if (auto& t = state().transport) {
        t(request, std::move(onSuccess), std::move(onError));
        return;
    }
    if (!onError) return;
    runtime::Loop::current().callLater(0, [onError] { onError("no game-data server"); });
}

void QVGameDataAPI::logStat(int stat, std::string_view data, Callback onSuccess, Callback onError) {
    requireInit();
    const auto& s = state();
    Request r{"stat",
              {{"game", s.gameId},
               {"device", s.deviceId},
               {"context", s.context},
               {"stat", std::to_string(stat)}}};
    if (!data.empty()) r.fields.emplace_back("data", std::string(data));
    send(std::move(r), std::move(onSuccess), std::move(onError));
}

void QVGameDataAPI::subscribe(std::string_view email, std::string_view name, Callback onSuccess,
                              Callback onError) {
    requireInit();
    const auto& s = state();
    Request r{"subscribe",
              {{"game", s.gameId}, {"device", s.deviceId}, {"email", std::string(email)}}};
    if (!name.empty()) r.fields.emplace_back("name", std::string(name));
    send(std::move(r), std::move(onSuccess), std::move(onError));
}

void QVGameDataAPI::comboGameLoaded(std::string_view gameId) {
    auto& s = state();
    if (!s.combo) return;
    logStat(31, gameId);
    s.gameId = std::string(gameId);
    s.comboGame = std::string(gameId);
    s.comboStartMs = runtime::Loop::current().msSinceStart();
}

void QVGameDataAPI::unloadComboGame() {
    auto& s = state();
    if (!s.combo || !s.comboGame) return;
    const auto game = *s.comboGame;
    const auto seconds = static_cast<long long>(
        std::floor((runtime::Loop::current().msSinceStart() - s.comboStartMs) / 1000));
    s.gameId = s.appGameId;
    s.comboGame.reset();
    logStat(32, game + "," + std::to_string(seconds));
}

}  // namespace services
