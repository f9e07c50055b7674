#pragma once
// The splash the game host shows before a module loads: a rectangle over the whole stage in
// the colour of launch setting `bgc`, under the splash module, which stays kDurationMs once it
// has loaded and is centred by the stage size it declares. When the wait ends, or when the
// splash module cannot be loaded, the host is called back; the host removes the splash.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/module/Loader.h"
#include "runtime/time/Loop.h"

namespace host {

class SplashScreen {
  public:
    static constexpr double kDurationMs = 3000;
    static constexpr const char* kModuleFile = "qvSplashAnim.dat";

    // Setting `bgc` as a colour: decimal, or hexadecimal after "0x"; black when absent or
    // unreadable.
    static std::uint32_t backgroundColour();

    struct Handlers {
        std::function<void()> waitEnded;
        std::function<void(const std::string& error)> loadFailed;
    };

    explicit SplashScreen(Handlers handlers);
    ~SplashScreen();
    SplashScreen(const SplashScreen&) = delete;
    SplashScreen& operator=(const SplashScreen&) = delete;

    // Adds the background and then the splash module's loader on top of the stage.
    void show(const std::shared_ptr<runtime::Stage>& stage);
    // Ends the wait, unloads the splash module and takes both off the stage.
    void remove();

    bool shown() const { return loader_ != nullptr; }
    const std::shared_ptr<runtime::Loader>& loader() const { return loader_; }
    const std::shared_ptr<runtime::Shape>& background() const { return background_; }
    bool waiting() const { return timer_ != 0; }

  private:
    void onLoaded();

    Handlers handlers_;
    std::weak_ptr<runtime::Stage> stage_;
    std::shared_ptr<runtime::Loader> loader_;
    std::shared_ptr<runtime::Shape> background_;
    runtime::Loop::Handle timer_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace host
