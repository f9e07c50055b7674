#include "services/desktop/DesktopExtensions.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "../ServicesFixture.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/net/OpenUrl.h"
#include "runtime/storage/AtomicFile.h"
#include "runtime/storage/StorageRoots.h"
#include "services/JUTO.h"
#include "services/WrapperTools.h"
#include "services/desktop/DesktopDeviceId.h"
#include "services/desktop/DesktopWrapperTools.h"
#include "testing/TempDir.h"

namespace services::testing {
namespace {

namespace fs = std::filesystem;
using runtime::Value;

class DesktopExtensionsTest : public ServicesFixture {
  protected:
    // The files go first, so that no id or referrer from an earlier test can be picked up once the
    // extensions are in place.
    DesktopExtensionsTest() {
        fs::remove(idFile());
        fs::remove(referrerFile());
        desktop::installDesktopExtensions();
        runtime::ApplicationDescriptor descriptor;
        descriptor.id = "com.quillvane.pack";
        runtime::NativeApplication::instance()->setDescriptor(descriptor);
    }
    // The application object and the list of opened addresses are shared by the process and would
    // otherwise reach the next test.
    ~DesktopExtensionsTest() override {
        runtime::NativeApplication::instance()->reset();
        runtime::clearRecordedUrls();
    }
    static fs::path idFile() { return runtime::storageRoot() / "device-id"; }
    static fs::path referrerFile() { return runtime::storageRoot() / "install-referrer"; }
    // A run of the app: the extensions opened anew.
    static void nextRun() {
        // Registry and open extensions are both dropped, while the files stay. What is still known
        // afterwards was therefore read from disk.
        runtime::ExtensionRegistry::clear();
        hostbase::NativeExtension::closeAll();
        desktop::installDesktopExtensions();
    }
};

// Moves through three states of the id file: kept, damaged and deleted. A valid id survives a new
// run; the other two lead to a fresh one.
TEST_F(DesktopExtensionsTest, TheDeviceIdIsRandomAndKeptForEveryRun) {
    const std::string id = JUTO::getJUTO();
    EXPECT_TRUE(desktop::DesktopDeviceId::isValid(id)) << id;
    EXPECT_EQ(JUTO::getJUTO(), id);
    nextRun();
    EXPECT_EQ(JUTO::getJUTO(), id);  // read back from the user's data folder

    // A file that holds no id is replaced by a new one.
    ASSERT_TRUE(runtime::writeFileAtomically(idFile(), "not an id\n"));
    nextRun();
    const std::string made = JUTO::getJUTO();
    EXPECT_TRUE(desktop::DesktopDeviceId::isValid(made));
    EXPECT_NE(made, id);
    // The replacement must have been saved as well, not just handed out, or this run would make
    // yet another id.
    nextRun();
    EXPECT_EQ(JUTO::getJUTO(), made);
    // Another machine (another data folder) gets another id.
    fs::remove(idFile());
    nextRun();
    EXPECT_NE(JUTO::getJUTO(), made);
}

// Two separate extensions have to agree on the id that the fixture put into the descriptor.
TEST_F(DesktopExtensionsTest, PackageNameFromTheDescriptor) {
    EXPECT_EQ(JUTO::getPackageName(), "com.quillvane.pack");
    EXPECT_EQ(ReferralExtension::getPackageName(), "com.quillvane.pack");
}

// An app's id is its file name without ".desktop". Folders are searched in the given order and the
// first entry for an id wins, so the user's "Velmora (mine)" hides the system's "Velmora". Other
// files and a missing folder are passed over.
TEST_F(DesktopExtensionsTest, InstalledAppsAreTheDesktopEntries) {
    const auto user = qvtest::makeTempDir("apps-user");
    const auto system = qvtest::makeTempDir("apps-system");
    const auto entry = [](const fs::path& file, const std::string& text) {
        std::ofstream(file) << text;
    };
    entry(user / "com.quillvane.velmora.desktop",
          "[Desktop Entry]\nName=Velmora (mine)\nType=Application\n");
    entry(system / "com.quillvane.velmora.desktop", "[Desktop Entry]\nName=Velmora\n");
    // The name in the action section comes first on purpose: only the one below "[Desktop Entry]"
    // may become the label.
    entry(system / "org.example.Editor.desktop",
          "[Desktop Action new]\nName=New\n[Desktop Entry]\nName=Editor\n");
    entry(system / "readme.txt", "not an app");
    runtime::ExtensionRegistry::add(WrapperTools::kExtensionId, [user, system](std::string_view) {
        return std::make_shared<desktop::DesktopWrapperTools>(
            std::vector<fs::path>{user, system, "/no/such/folder"});
    });
    // Closes extensions that are already open, so the next call goes through the factory just
    // added.
    hostbase::NativeExtension::closeAll();
    EXPECT_EQ(WrapperTools::getInstalledPackageIDs(),
              (std::vector<std::string>{"com.quillvane.velmora", "org.example.Editor"}));
    // Labels come in the same order as the ids above, so the two lists can be paired by index.
    EXPECT_EQ(WrapperTools::getInstalledPackageLabels(),
              (std::vector<std::string>{"Velmora (mine)", "Editor"}));
    fs::remove_all(user);
    fs::remove_all(system);
}

TEST_F(DesktopExtensionsTest, StorePagesOpenInTheBrowserAndTheRestFallsBack) {
    WrapperTools::launchNabiStore("com.x y");
    // The blank in the id must be percent-encoded before it becomes part of the address.
    EXPECT_EQ(runtime::recordedUrls(),
              std::vector<std::string>{"https://store.nabi.example/apps/com.x%20y"});
    EXPECT_EQ(WrapperTools::getMouseX(), -1);  // not on the desktop
    WrapperTools::makeToast("Saved");
    EXPECT_TRUE(log_.contains("Saved"));
    WrapperTools::logDebug("QVGameWrapper", "juto:abc");
    EXPECT_TRUE(log_.contains("juto:abc"));

    const char* previous = std::getenv("LC_ALL");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv.
    const std::string kept = previous ? previous : "";
    ::setenv("LC_ALL", "de_AT.UTF-8@euro", 1);
    // The country is the part between the underscore and the dot: "de_AT.UTF-8@euro" gives "AT".
    // The plain "C" locale has none.
    EXPECT_EQ(WrapperTools::getLocaleCountry(), "AT");
    ::setenv("LC_ALL", "C", 1);
    EXPECT_EQ(WrapperTools::getLocaleCountry(), "");
    // A variable that was not set before is removed again, since an empty one is not the same as
    // none.
    if (previous)
        ::setenv("LC_ALL", kept.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
}

// The device id is the hashed form of the one JUTO returns, not that id itself. Without a referrer
// file the tag is empty and the referrer an empty object.
TEST_F(DesktopExtensionsTest, TheReferralStandInReadsTheInstallersReferrer) {
    EXPECT_EQ(ReferralExtension::getDeviceID(), WrapperTools::hashedDeviceId(JUTO::getJUTO()));
    EXPECT_EQ(ReferralExtension::getReferralTag(), "");
    EXPECT_EQ(runtime::toJsonText(ReferralExtension::getReferral()).value_or(""), "{}");

    ASSERT_TRUE(
        runtime::writeFileAtomically(referrerFile(), "utm_source=appebee&utm_medium=cpc%20x\n"));
    // The file is written after the first answers and no new run is started, so the referrer has
    // to be read again on each request. The tag is the value of utm_source.
    EXPECT_EQ(ReferralExtension::getReferralTag(), "appebee");
    const auto referrer = ReferralExtension::getReferral();
    // The raw text loses its line break but stays encoded, while the single variables are decoded:
    // "cpc%20x" becomes "cpc x".
    EXPECT_EQ(referrer.get("raw_referrer").toString(), "utm_source=appebee&utm_medium=cpc%20x");
    EXPECT_EQ(referrer.get("utm_medium").toString(), "cpc x");
}

}  // namespace
}  // namespace services::testing
