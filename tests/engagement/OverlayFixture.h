#pragma once
// Overlay tests: a headless landscape stage, packs written into a temporary package folder (or
// into application storage), the debug console and trace output captured, and the overlay
// engine's static state dropped afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engagement/ActionManager.h"
#include "engagement/AssetLibrary.h"
#include "hostbase/FileStorage.h"
#include "hostbase/context/QVGameWrapperStatics.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "hostbase/settings/GameConfig.h"
#include "runtime/app/Trace.h"
#include "runtime/storage/StorageRoots.h"
#include "services/DeviceSharedObject.h"
#include "testing/GeneratedData.h"
#include "testing/StageHarness.h"
#include "testing/TempDir.h"

namespace engagement::testing {

namespace fs = std::filesystem;

// One asset of a test pack: its name, kind and bytes (written to "<pack>/<name>").
struct TestAsset {
    TestAsset(std::string n, std::string k = "data", std::string b = "")
        : name(std::move(n)), kind(std::move(k)), bytes(std::move(b)) {}
    std::string name;
    std::string kind;
    std::string bytes;
};

inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The committed packs of the host's own overlays.
inline fs::path ownPacks() {
    return runtime::testing::generatedFolder("engagement") / "packs";
}

// A picture of the sample pack: "smallHappy.png" is 100 x 100, "closeButton.png" 32 x 32.
inline std::string samplePicture(const std::string& name) {
    return readBytes(ownPacks() / "sampleOverlay" / name);
}

class OverlayFixture : public ::testing::Test {
  protected:
    OverlayFixture() : packages_(qvtest::makeTempDir("qv-overlay-packs")) {
        runtime::setPackageRoot(packages_);
        hostbase::QVGameWrapperStatics::ORIENTATION = "landscape";
        previousDebug_ =
            hostbase::setDebugLineSink([this](std::string_view l) { debug_.emplace_back(l); });
        previousTrace_ =
            runtime::setTraceSink([this](std::string_view l) { trace_.emplace_back(l); });
    }
    ~OverlayFixture() override {
        hostbase::setDebugLineSink(previousDebug_);
        runtime::setTraceSink(previousTrace_);
        ActionManager::resetForTests();
        AssetLibrary::resetForTests();
        hostbase::GameConfig::clear();
        hostbase::ALSettings::clear();
        services::DeviceSharedObject::resetForTests();
        hostbase::QVGameWrapperStatics::resetStatics();
        runtime::setPackageRoot({});
        std::error_code ec;
        fs::remove_all(packages_, ec);
        for (const auto& entry :
             fs::directory_iterator(hostbase::FileStorage::getStorageDirectory(), ec))
            fs::remove_all(entry.path(), ec);
    }

    // Writes "<name>.pack" into folder and its assets beside it; returns the pack file.
    static fs::path writePack(const fs::path& folder, const std::string& name,
                              const std::vector<TestAsset>& assets) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& a : assets) {
            const std::string file = name + "/" + a.name;
            list.push_back({{"name", a.name}, {"kind", a.kind}, {"file", file}});
            fs::create_directories((folder / file).parent_path());
            std::ofstream(folder / file, std::ios::binary) << a.bytes;
        }
        const fs::path pack = folder / (name + AssetLibrary::PACK_EXTENSION);
        std::ofstream(pack) << nlohmann::json{{"assets", list}}.dump();
        return pack;
    }
    fs::path packaged(const std::string& name, const std::vector<TestAsset>& assets) {
        return writePack(packages_, name, assets);
    }
    static fs::path stored(const std::string& name, const std::vector<TestAsset>& assets) {
        fs::create_directories(hostbase::FileStorage::getStorageDirectory());
        return writePack(hostbase::FileStorage::getStorageDirectory(), name, assets);
    }
    // An overlay pack: its definition and the sample pictures it may show.
    fs::path overlayPack(const std::string& name, const std::string& definition) {
        return packaged(name, {{name + ".xml", "data", definition},
                               {"smallHappy.png", "picture", samplePicture("smallHappy.png")},
                               {"closeButton.png", "picture", samplePicture("closeButton.png")}});
    }
    // Runs the loop until the queued packs have loaded.
    void settle() {
        for (int i = 0; i < 20 && AssetLibrary::loadingNow(); ++i) harness_.advance(1);
    }
    bool traced(const std::string& line) const {
        return std::find(trace_.begin(), trace_.end(), line) != trace_.end();
    }

    runtime::testing::StageHarness harness_;
    fs::path packages_;
    std::vector<std::string> debug_;
    std::vector<std::string> trace_;
    hostbase::DebugLineSink previousDebug_;
    runtime::TraceSink previousTrace_;
};

}  // namespace engagement::testing
