#pragma once
// Loads one game module at a time from the launcher's folder of game modules ("games/") into
// a class space under the launcher's own, so the game shares the launcher's bridge class and
// its one instance. The game's root goes on top of the launcher's root; when it leaves the
// stage the module is unloaded, once the game's quit has run to its end.
#include <memory>
#include <string>

namespace runtime {
class Loader;
}

namespace launcher {

class FileManager {
  public:
    static constexpr const char* kGamesFolder = "games/";

    // False (logged) when a game is loading or running already: the launcher holds one.
    static bool loadToPlayGame(const std::string& fileName);
    // A game module is loading or running.
    static bool busy();
    // The current loader; null when no game is loading or running.
    static std::shared_ptr<runtime::Loader> gameLoader();
    // Unloads the game at once (the launcher's own end).
    static void unloadGame();

  private:
    static void onLoaded(const std::shared_ptr<runtime::Loader>& loader);
    static void onFailed(const std::shared_ptr<runtime::Loader>& loader, const std::string& why);
    static void onRootRemoved(const std::shared_ptr<runtime::Loader>& loader);
};

}  // namespace launcher
