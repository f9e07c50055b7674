#pragma once
// The game-data statistics client: numbered statistics and newsletter subscriptions, each one
// GET of "api/" + the call name on the maker's game-data server (gameDataUrl,
// ServiceAddresses.h), its query keys and values percent-encoded as RFC 3986 asks. Calls
// return at once; callbacks get the parsed reply or an error record later on the loop.
//
// A reply that is not JSON, is JSON null, or is an object with a key "error" (whatever its
// value) is a failure. The trace names each call with its query, the values of device, data,
// email and name masked: ids and the subscriber's address never reach it.
//
// In multi mode (init's combo flag) the statistics of a hosted game carry that game's id from
// comboGameLoaded to unloadComboGame, whose stat 32 counts the whole seconds in between on
// the loop's steady clock.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/core/Value.h"

namespace services {

class QVGameDataAPI {
  public:
    // Codes that the host sends; 36 (the device id at start) has no constant.
    static constexpr int STAT_APP_STARTED = 1;
    static constexpr int STAT_APP_ERROR = 2;
    static constexpr int STAT_MOREGAMES_OPEN = 3;
    static constexpr int STAT_MOREGAMES_FOLLOW_LINK = 4;
    static constexpr int STAT_ADVERT_FOLLOW = 5;
    static constexpr int STAT_HANDLE_URL = 6;
    static constexpr int STAT_OPEN_APP_PURCHASE_PAGE = 7;
    static constexpr int STAT_GAME_PLAY = 8;
    static constexpr int STAT_ADVERT_VIEW = 9;
    static constexpr int STAT_COMBOGAME_LOAD = 31;
    static constexpr int STAT_COMBOGAME_UNLOAD = 32;

    // The success callback gets the parsed reply, the failure callback the error record (an
    // object with at least the key "error").
    using Callback = std::function<void(const runtime::Value&)>;
    // For callers that take the outcome as text: a text reply as it is, any other value as
    // its JSON text.
    using TextCallback = std::function<void(const std::string&)>;

    // One game-data call as it goes to the server: the call name ("logStat", "subscribe")
    // and its query pairs.
    struct Request {
        std::string kind;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    using Transport = std::function<void(const Request&, Callback onSuccess, Callback onError)>;

    static constexpr const char* kNotInitialized = "GameData API not initialized";
    // The game-data server's base address in use (gameDataBaseUrl).
    static std::string baseAddress();

    static void init(std::string gameId, std::string deviceId, std::string context,
                     bool comboGame = false);
    static bool initialized();
    // Both throw std::logic_error(kNotInitialized) before init.
    static void logStat(int stat, std::string_view data = "", Callback onSuccess = nullptr,
                        Callback onError = nullptr);
    static void logStat(int stat, std::string_view data, TextCallback onSuccess,
                        TextCallback onError);
    static void subscribe(std::string_view email, std::string_view name = "",
                          Callback onSuccess = nullptr, Callback onError = nullptr);
    static void subscribe(std::string_view email, std::string_view name, TextCallback onSuccess,
                          TextCallback onError);
    static void comboGameLoaded(std::string_view gameId);
    static void unloadComboGame();

    static const std::string& gameId();  // the statistics' current game id
    static const std::string& deviceId();
    static const std::string& context();
    static bool comboGame();

    // The server; without one the calls go over the web. Tests install their own.
    static void setTransport(Transport transport);
    // Tests: not initialised, no transport, no call in flight.
    static void resetForTests();

  private:
    static void call(Request request, Callback onSuccess, Callback onError);
};

}  // namespace services
