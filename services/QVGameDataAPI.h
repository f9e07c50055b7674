#pragma once
// The game-data statistics client: numbered statistics and newsletter subscriptions sent to
// the maker's game-data server. Calls return at once; callbacks get the reply or the error
// later on the loop. Without a server every request ends in its error callback.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace services {

class QVGameDataAPI {
  public:
    using Callback = std::function<void(const std::string&)>;
    // One request as it goes to the server: a form of named fields.
    struct Request {
        std::string kind;  // "stat" or "subscribe"
        std::vector<std::pair<std::string, std::string>> fields;
    };
    using Transport = std::function<void(const Request&, Callback onSuccess, Callback onError)>;

    static constexpr const char* kNotInitialized = "GameData API not initialized";
    // The game-data server's base address, which the picker's news-feed pages share.
    static constexpr const char* kBaseAddress = "https://data.quillvane.example/";

    static void init(std::string gameId, std::string deviceId, std::string context,
                     bool combo = false);
    static bool initialized();
    // Throws std::logic_error(kNotInitialized) before init.
    static void logStat(int stat, std::string_view data = "", Callback onSuccess = nullptr,
                        Callback onError = nullptr);
    static void subscribe(std::string_view email, std::string_view name = "",
                          Callback onSuccess = nullptr, Callback onError = nullptr);
    static void comboGameLoaded(std::string_view gameId);
    static void unloadComboGame();

    static const std::string& gameId();  // the statistics' current game id

    static void setTransport(Transport transport);
    static void resetForTests();

  private:
    static void send(Request request, Callback onSuccess, Callback onError);
};

}  // namespace services
