// qvhost: the host app. Reads its launch settings from the application descriptor (the one
// shipped beside the executable, or --descriptor FILE, which must be there and be one) and
// starts. --services URL moves the maker's servers below one base address (a local qvserver);
// without it they stay at their shipped https addresses.
#include <CLI/CLI.hpp>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "ads/desktop/DesktopAdNetworks.h"
#include "ads/desktop/DesktopKestrom.h"
#include "ads/desktop/DesktopMediaBrix.h"
#include "engagement/desktop/DesktopExtensions.h"
#include "host/HostApp.h"
#include "runtime/app/ApplicationDescriptor.h"
#include "runtime/app/NativeWindow.h"
#include "runtime/core/Log.h"
#include "runtime/desktop/DesktopRunner.h"
#include "runtime/display/UtilityWindow.h"
#include "runtime/render/Renderer.h"
#include "runtime/time/Loop.h"
#include "services/ServiceAddresses.h"
#include "services/desktop/DesktopExtensions.h"

namespace {

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(in), {}};
}

// Every static of the host, and the windows it opened, before the runtime's own statics go.
void endRun() {
    host::QVGameWrapper::resetStatics();
    runtime::UtilityWindow::closeAll();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Quillvane host: starts the app from its application descriptor"};
    std::string descriptor;
    bool headless = false;
    int frames = 120;
    std::string snapshot;
    std::string servicesUrl;
    cli.add_option(runtime::ApplicationDescriptor::kCommandLineOption, descriptor,
                   "application descriptor to start from (default: qvhost-app.xml beside "
                   "the executable)");
    cli.add_flag("--headless", headless, "run without a window on a manual clock");
    cli.add_option("--frames", frames, "frames to run headless")->check(CLI::Range(0, 100000));
    cli.add_option("--snapshot", snapshot, "PNG of the last headless frame");
    const auto* servicesOption =
        cli.add_option("--services", servicesUrl,
                       "base address of the maker's servers (https, or http to this machine)");
    CLI11_PARSE(cli, argc, argv);

    // The address itself is not printed: it may carry a login.
    if (servicesOption->count() > 0 && !services::setServicesBaseUrl(servicesUrl)) {
        runtime::logError("host", "not started: the --services address is refused");
        return 1;
    }

    std::optional<std::string> xml;
    if (descriptor.empty()) {
        // The shipped descriptor: without it the host runs with no settings.
        const auto file = runtime::ApplicationDescriptor::locate(argc, argv);
        xml = readFile(file);
        if (!xml)
            runtime::logError("host", "cannot read the application descriptor " + file.string());
    } else {
        // One asked for by name is the app's: it starts from that one or not at all.
        const auto loaded = runtime::ApplicationDescriptor::load(descriptor);
        if (!loaded) {
            runtime::logError("host", "not started: " + descriptor +
                                          " is missing or is no application descriptor");
            return 1;
        }
        xml = loaded->xml;
    }

    // The device's native extensions as this machine stands in for them, before the start-up
    // asks for them.
    services::desktop::installDesktopExtensions();
    engagement::desktop::installDesktopExtensions();
    // Nor has it the ad networks' SDKs: their stand-ins show test adverts.
    ads::desktop::installDesktopAdNetworks();
    ads::desktop::installDesktopMediaBrix();

    auto& loop = runtime::Loop::current();
    headless ? loop.useManualClock() : loop.useRealClock();
    const auto stage = runtime::Stage::create(host::kDesignWidth, host::kDesignHeight);
    // The ad connector draws its test adverts on the stage; only connector mode opens it.
    ads::desktop::DesktopKestrom::install(stage);
    const auto wrapper = host::startHost(*stage, xml);

    if (headless) {
        runtime::Renderer renderer;
        renderer.setBackground(0x000000);
        runtime::Surface frame;
        for (int i = 0; i < frames; ++i) {
            loop.advance(1000.0 / loop.frameRate());
            if (!snapshot.empty() && i + 1 == frames) renderer.renderStage(*stage, frame, true);
        }
        const bool written = snapshot.empty() || frame.writePng(snapshot);
        endRun();
        return written ? 0 : 1;
    }
    const auto& window = runtime::NativeWindow::instance();
    runtime::DesktopRunner runner(stage, {"Quillvane", window.width(), window.height(), true});
    runner.renderer().setBackground(0x000000);
    if (!runner.windowOpen()) {
        runtime::logError("host", "no window could be opened; try --headless");
        endRun();
        return 1;
    }
    const int code = runner.run();
    endRun();
    return code;
}
