#pragma once
// A headless stage with the pack launcher module hosted by the player's stand-in host, and
// helpers to reach and tap the category screen and the game above it. Sound is silent and
// storage temporary through the tests' environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "player/PackStage.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "testing/StageHarness.h"

namespace launchertest {

inline constexpr const char* kPackId = "com.quillvane.corvale";
inline constexpr double kIntroMs = 2000;

class LauncherTest : public ::testing::Test {
  protected:
    void SetUp() override { harness = std::make_unique<runtime::testing::StageHarness>(); }
    void TearDown() override {
        pack.reset();
        harness.reset();
    }

    // The launcher loaded and its handshake done; the intro runs from here.
    void startLauncher() {
        pack = std::make_unique<player::PackStage>(harness->stagePtr());
        pack->start();
        harness->advance(1);
        ASSERT_TRUE(find("MainApp/MenuScene")) << "no category screen";
    }
    // Past the intro, with every picture loaded.
    void openCategoryScreen() {
        startLauncher();
        harness->advance(kIntroMs + 100);
        ASSERT_TRUE(find("MainApp/MenuScene/velmora")) << "the tiles did not show";
    }

    std::shared_ptr<runtime::DisplayObject> find(const std::string& path) const {
        return harness->find(path);
    }
    std::shared_ptr<runtime::DisplayObject> tile(const std::string& name) const {
        return find("MainApp/MenuScene/" + name);
    }
    void tapTile(const std::string& name) {
        const auto part = tile(name);
        ASSERT_TRUE(part) << "no " << name;
        harness->tap(runtime::testing::StageHarness::centreOf(*part));
    }
    // The names of the category screen's children, bottom first.
    std::vector<std::string> screenChildren() const {
        std::vector<std::string> names;
        const auto menu =
            std::dynamic_pointer_cast<runtime::DisplayObjectContainer>(find("MainApp/MenuScene"));
        if (menu)
            for (const auto& child : menu->children()) names.push_back(child->name());
        return names;
    }
    std::size_t commandsNamed(const std::string& command) const {
        const auto& all = pack->host().commands;
        return static_cast<std::size_t>(std::count_if(
            all.begin(), all.end(), [&](const auto& c) { return c.command == command; }));
    }

    std::unique_ptr<runtime::testing::StageHarness> harness;
    std::unique_ptr<player::PackStage> pack;
};

}  // namespace launchertest
