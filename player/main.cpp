// qvplayer: the demonstration stage in a window, or headless with PNG snapshots.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "player/DemoStage.h"
#include "player/GameSession.h"
#include "player/PickerStage.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/core/Log.h"
#include "runtime/desktop/DesktopRunner.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/time/Loop.h"
#include "testing/engine/TestScreen.h"

namespace {

using namespace runtime;

// Runs `frames` frames on the manual clock; every frame is written when a folder is given.
int runHeadless(Stage& stage, int frames, const std::string& folder, std::uint32_t background) {
    Loop& loop = Loop::current();
    Renderer renderer;
    renderer.setBackground(background);
    Surface frame;
    if (!folder.empty()) std::filesystem::create_directories(folder);
    const auto app = NativeApplication::instance();
    // The exit request is read before each frame: one made while frame 5 runs still lets frame 5
    // be rendered and written, and frame 6 does not start.
    for (int i = 1; i <= frames && !app->exitRequested(); ++i) {
        // One frame's length in milliseconds, 1000 / 60 or about 16.7 at the default rate. The
        // rate is read anew on each turn, so a change made while the frames run counts from the
        // next one.
        loop.advance(1000.0 / loop.frameRate());
        renderer.renderStage(stage, frame, true);
        if (folder.empty()) continue;
        char name[32];
        // The 4 is a least width: frame 7 gives frame-0007.png, and frame 100000, the highest
        // --frames allows, gives frame-100000.png, 16 characters that still fit the buffer.
        std::snprintf(name, sizeof name, "frame-%04d.png", i);
        if (!frame.writePng(std::filesystem::path(folder) / name)) return 1;
    }
    // The app's own exit code wins over the plain 0 and skips the log line, whose count would be
    // too high after an early stop.
    if (app->exitRequested()) return app->exitCode();
    logInfo("player", "ran " + std::to_string(frames) + " frames" +
                          (folder.empty() ? std::string() : ", snapshots in " + folder));
    return 0;
}

}  // namespace

// Reads the options, sets up the loop, fills the stage with one kind of content and hands it to
// runHeadless or to a window. Returns 1 when a game or the window cannot be opened, else what the
// parser or the run gives.
int main(int argc, char** argv) {
    CLI::App cli{"Quillvane player: shows a stage in a window or writes its frames as PNG"};
    bool headless = false;
    int frames = 60;
    std::string snapshots;
    int width = 1024;
    int height = 600;
    double fps = 60;
    cli.add_flag("--headless", headless, "run without a window on a manual clock");
    cli.add_option("--frames", frames, "frames to run headless")->check(CLI::Range(0, 100000));
    cli.add_option("--snapshots", snapshots, "folder for frame-NNNN.png (headless)");
    cli.add_option("--width", width, "stage width")->check(CLI::Range(16, 8192));
    cli.add_option("--height", height, "stage height")->check(CLI::Range(16, 8192));
    cli.add_option("--fps", fps, "frame rate")->check(CLI::Range(1.0, 240.0));
    std::string game;
    bool demo = false;
    cli.add_option("--game", game, "open one game directly instead of the pack's category screen")
        ->check(CLI::IsMember({"velmora", "tarrowind", "ossenby"}));
    cli.add_flag("--demo", demo, "show the demonstration stage instead of a game");
    bool engineTest = false;
    cli.add_flag("--engine-test", engineTest,
                 "show the screen builder's test screen (buttons log their payloads)");
    bool level = false;
    player::GameSession::LevelChoice choice{"arcade", "images", "normal"};
    cli.add_flag("--level", level, "open the game's test level (of --game, else velmora)");
    cli.add_option("--scene", choice.scene,
                   "open the scene of this art number (of --game, else velmora) instead of the "
                   "menu, with --mode, --search and --difficulty")
        ->check(CLI::Range(1, 19));
    cli.add_option("--mode", choice.mode, "test level or scene: play mode")
        ->check(CLI::IsMember({"story", "arcade"}));
    // Only search types with items to find (anagram in tarrowind alone; the game refuses it
    // elsewhere): no scene has items for frenzy, so its level could never end.
    cli.add_option("--search", choice.search, "test level or scene: search type")
        ->check(CLI::IsMember({"images", "shapes", "words", "anagram"}));
    cli.add_option("--difficulty", choice.difficulty, "test level or scene: difficulty")
        ->check(CLI::IsMember({"casual", "normal", "expert"}));
    bool picker = false;
    int page = 1;
    cli.add_flag("--picker", picker, "show the multi-game picker module instead of the pack");
    cli.add_option("--page", page, "with --picker: the picker's page to show")
        ->check(CLI::Range(1, 3));
    // The macro returns from main on a bad option and on --help, so nothing below runs with
    // unchecked values.
    CLI11_PARSE(cli, argc, argv);

    Loop& loop = Loop::current();
    headless ? loop.useManualClock() : loop.useRealClock();
    loop.setFrameRate(fps);
    const auto stage = Stage::create(width, height);
    // Held out here, not in the branches, so that the content lives until main returns; declared
    // after the stage, both are destroyed before main's own hold on it ends.
    std::unique_ptr<player::GameSession> session;
    std::unique_ptr<player::PickerStage> pickerStage;
    // The first match wins: --picker, then --demo, then --engine-test, each of which leaves
    // --game, --level and --scene unused.
    if (picker) {
        pickerStage = std::make_unique<player::PickerStage>(stage, page);
    } else if (demo) {
        player::buildDemoStage(*stage);
    } else if (engineTest) {
        stage->addChild(engine::testing::makeTestScreen(
            [](const std::string& payload) { logInfo("player", "payload: " + payload); }));
    } else if (game.empty() && !level && choice.scene == 0) {
        // Reached only when no option picks a game. Scene 0 means that --scene was not given, as
        // its range starts at 1; --mode, --search or --difficulty alone still open the pack and
        // have no effect.
        session = player::GameSession::openPack(stage);
    } else if (!(session = player::GameSession::open(
                     stage, game.empty() ? "velmora" : game,
                     level || choice.scene > 0
                         ? std::optional<player::GameSession::LevelChoice>(choice)
                         : std::nullopt))) {
        // Here open gave no session. It gets a choice only with --level or --scene: --scene 5
        // alone opens velmora with arcade, images and normal, while --game ossenby alone passes
        // nullopt.
        return 1;
    }

    // Games draw on black, as their letterbox; the demonstration stage on white.
    const std::uint32_t background = demo || engineTest ? 0xFFFFFF : 0x000000;
    if (headless) return runHeadless(*stage, frames, snapshots, background);
    DesktopRunner runner(stage, {"Quillvane player", width, height, true});
    runner.renderer().setBackground(background);
    if (!runner.windowOpen()) {
        logError("player", "no window could be opened; try --headless");
        return 1;
    }
    return runner.run();
}
