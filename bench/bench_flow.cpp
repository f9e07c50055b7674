// A full arcade run of Velmora on the manual clock, headless, in its real module: each of its
// 19 scenes entered from the map, every listed item found by script, the point summary closed.
// Figures: wall time per scene play (target: under 200 ms) and the process's peak memory
// (target: under 150 MB).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "player/GameStage.h"
#include "runtime/audio/NullAudioBackend.h"
#include "runtime/audio/SoundMixer.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/storage/StorageRoots.h"
#include "testing/StageHarness.h"

namespace {

using runtime::testing::StageHarness;

// Drives one game session by finding display objects by path and tapping their centres. Call
// open() first, then tap through the menus to the map, and only then play(), which expects the map
// and ends there again. The object owns its temporary save folder and points the global storage
// root and sound backend at its own choices, so two of these should not live at once.
class Run {
  public:
    Run() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillvane-bench-XXXXXX").string();
        // mkdtemp fills in the name in place. If it fails, folder_ stays empty and the destructor
        // has nothing to delete.
        if (::mkdtemp(pattern.data())) folder_ = pattern;
        runtime::setStorageRoot(folder_);
        runtime::SoundMixer::useBackend(std::make_unique<runtime::NullAudioBackend>());
        harness_ = std::make_unique<StageHarness>();
        stage_ = std::make_unique<player::GameStage>(harness_->stagePtr());
    }
    ~Run() {
        // The game stage was built on the harness's stage, so it goes first. The storage root is
        // moved away before its folder is deleted, and the error code keeps a failed delete from
        // throwing out of the destructor.
        stage_.reset();
        harness_.reset();
        runtime::setStorageRoot({});
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    bool open() {
        if (!stage_->start() || !stage_->loadGame("velmora")) return false;
        harness_->advance(40);
        return stage_->gameRoot() != nullptr;
    }
    // Paths start below "MainApp/Main/", so "Menu/0" looks up "MainApp/Main/Menu/0". A missing
    // part gives false and leaves the clock alone; a hit advances it to let the game react.
    bool tap(const std::string& path) {
        const auto part = harness_->find("MainApp/Main/" + path);
        if (!part) return false;
        harness_->tap(StageHarness::centreOf(*part));
        harness_->advance(40);
        return true;
    }
    std::shared_ptr<runtime::DisplayObjectContainer> scene() const {
        const auto m = std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(
            harness_->find("MainApp/Main"));
        if (!m) return nullptr;
        // A match at position 0 is a prefix test; the first child that passes is taken as the
        // scene.
        for (const auto& child : m->children())
            if (child->name().rfind("scenaHO_", 0) == 0)
                return std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(child);
        return nullptr;
    }
    bool has(const std::string& path) const {
        return harness_->find("MainApp/Main/" + path) != nullptr;
    }
    // One scene play from the map to the map again.
    bool play(int number) {
        if (!tap("Mapa/ho" + std::to_string(number)) || !tap("ModeSelectScreen/ByPicture"))
            return false;
        for (const char* tip : {"MessageTextScreeen"})
            if (has(tip)) harness_->tap(600, 300);
        // At most 30 rounds, so a scene that never finishes ends in a failure instead of a hang.
        // The scene is looked up again each round, and if it has gone without a summary the play
        // fails.
        for (int round = 0; round < 30 && !has("PointSummary"); ++round) {
            const auto level = scene();
            if (!level) return false;
            std::vector<std::shared_ptr<runtime::DisplayObject>> items;
            // Everything visible that takes the mouse counts as an item. The list is gathered
            // before the first tap because tapping can change the scene's children.
            for (const auto& child : level->children())
                if (child->mouseEnabled() && child->visible()) items.push_back(child);
            for (const auto& item : items) {
                harness_->advance(60);
                harness_->tap(StageHarness::centreOf(*item));
            }
            // A round with nothing to tap waits only briefly before it looks again.
            harness_->advance(items.empty() ? 250 : 2200);
        }
        if (!has("PointSummary")) return false;
        harness_->advance(400);
        harness_->tap(512, 462);  // the summary's one button
        harness_->advance(100);
        return has("Mapa");
    }
    StageHarness& harness() { return *harness_; }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<StageHarness> harness_;
    std::unique_ptr<player::GameStage> stage_;
};

// Linux reports ru_maxrss in kilobytes. It is the highest value since the process began, so
// benchmarks run earlier in the same process count too.
double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ArcadeRun(benchmark::State& state) {
    double perScene = 0;
    int scenes = 0;
    for (auto _ : state) {
        Run run;
        if (!run.open() || !run.tap("Menu/0") || !run.tap("GameModeScreen/ArcadeMode") ||
            !run.tap("DifficultLevelScreen/Casual")) {
            state.SkipWithError("the run did not reach the map");
            return;
        }
        // The clock starts at the map, which leaves loading and the menus out of the time per
        // scene.
        const auto start = std::chrono::steady_clock::now();
        // The loop leaves scenes at the number completed: a failure in the fifth play stops with
        // 4.
        for (scenes = 0; scenes < 19; ++scenes)
            if (!run.play(scenes + 1)) break;
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        perScene = scenes > 0 ? took.count() / scenes : 0;
    }
    state.counters["scenes"] = scenes;
    state.counters["ms_per_scene"] = perScene;
    state.counters["peak_MB"] = peakMegabytes();
    std::printf(
        "arcade run: %d scenes, %.1f ms per scene play (target < 200), peak %.1f MB "
        "(target < 150)\n",
        scenes, perScene, peakMegabytes());
}
// One iteration is already a full run of the game, so the library is kept from repeating it to
// steady its figure.
BENCHMARK(BM_ArcadeRun)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
