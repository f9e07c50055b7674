// The desktop's push and sharing extensions as the app registers them at start.
#include "engagement/desktop/DesktopExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engagement/PushNotificationManager.h"
#include "engagement/QuickLaunchManager.h"
#include "engagement/SharingManager.h"
#include "hostbase/NativeExtension.h"
#include "hostbase/settings/ALSettings.h"
#include "hostbase/settings/DebugConsole.h"
#include "runtime/core/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/extensions/ExtensionRegistry.h"
#include "runtime/storage/StorageRoots.h"
#include "services/TrackingManager.h"
#include "testing/StageHarness.h"

namespace engagement::desktop {
namespace {

// Gathers the debug console's lines in lines_. The managers, settings and extension registry are
// static, so the destructor has to reset them or they would carry over into the next test.
class DesktopExtensionsTest : public ::testing::Test {
  protected:
    DesktopExtensionsTest() {
        // The sink goes in before the extensions are installed. The one it replaces is kept,
        // because the destructor must put it back: this lambda writes to lines_, which dies with
        // the fixture.
        previous_ =
            hostbase::setDebugLineSink([this](std::string_view l) { lines_.emplace_back(l); });
        installDesktopExtensions();
    }
    ~DesktopExtensionsTest() override {
        // The managers are dropped first, while the extensions are still registered.
        PushNotificationManager::INSTANCE.reset();
        QuickLaunchManager::_instance.reset();
        hostbase::ALSettings::clear();
        hostbase::setDebugLineSink(previous_);
        hostbase::ALSettings::applicationId.clear();
        services::TrackingManager::resetForTests();
        runtime::ExtensionRegistry::clear();
        hostbase::NativeExtension::closeAll();
    }
    runtime::testing::StageHarness harness_;
    hostbase::DebugLineSink previous_;
    std::vector<std::string> lines_;
};

TEST_F(DesktopExtensionsTest, PushRegistersThisMachine) {
    PushNotificationManager::create();
    harness_.advance(1);
    EXPECT_TRUE(PushNotificationManager::INSTANCE->active());
    // Compares the whole list, so any further line would fail the test. The token itself is
    // masked.
    EXPECT_EQ(lines_, (std::vector<std::string>{"Starting the push notification system",
                                                "token was registered: ********"}));
}

TEST_F(DesktopExtensionsTest, TheShareSheetLogsWhatWouldBeSharedAndWhere) {
    hostbase::ALSettings::applicationId = "com.quillvane.pack";
    runtime::LogCapture log;
    SharingManager::shareImage(runtime::BitmapData(4, 4), "My score", "Look");
    // The log must name this very path: the documents folder joined with kPictureFile.
    const auto file = runtime::documentsFolder() / SharingManager::kPictureFile;
    EXPECT_TRUE(log.contains("would share the picture " + file.string()));
    EXPECT_TRUE(log.contains(SharingManager::shareTextOf("Look")));
    EXPECT_EQ(lines_.back(), "Share Complete.");
    SharingManager::shareText("Title", "Words");
    EXPECT_TRUE(log.contains("would share the text \"Words\" titled \"Title\""));
}

TEST_F(DesktopExtensionsTest, QuickLaunchStartsAndLogsItsOptInAndSettings) {
    // Set before create(), after which the manager is expected to be active.
    hostbase::ALSettings::setSetting("qui", "true");
    runtime::LogCapture log;
    QuickLaunchManager::create();
    EXPECT_TRUE(QuickLaunchManager::_instance->active);
    // Checking a location is what brings up the opt-in; the desktop extension only logs the offer,
    // just as it does for the settings below.
    QuickLaunchManager::checkOverlaysWithGameLocation("main_menu");
    EXPECT_TRUE(log.contains("would offer the lock-screen launcher"));
    QuickLaunchManager::_instance->onShowSettings();
    EXPECT_TRUE(log.contains("would open the lock-screen launcher's settings"));
}

}  // namespace
}  // namespace engagement::desktop
