// Storage copies of code modules: a copy loads only when the maker's key signs its bytes;
// anything else is logged and the packaged module loads.
#include "host/LocalLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "hostbase/FileStorage.h"
#include "hostbase/ModuleSignature.h"
#include "runtime/core/Log.h"
#include "runtime/module/ClassSpace.h"
#include "runtime/module/ModuleEvents.h"
#include "runtime/storage/AppStorage.h"
#include "testing/ModuleKeys.h"
#include "testing/StageHarness.h"

namespace host::testing {
namespace {

using hostbase::FileStorage;

// The packaged module puts a "badge" on the stage; the copy stands in with other code, which
// defines "com.test.Counter" in the loader's class space.
constexpr const char* kPackaged = "qvTestStage.so";
constexpr const char* kCopyCode = "qvTestStatics.so";

// A file missing from the package gives an empty string, so the caller must check for that before
// it indexes into the bytes.
std::string packagedBytes(const std::string& name) {
    return runtime::PackageFiles::read(name).value_or("");
}

// Finds out which module ran from the traces its code leaves. Stored files outlive a test, so
// TearDown() removes both the copy and its signature; a missing file is no error there, as the
// error code is ignored.
class StoredModuleCopies : public ::testing::Test {
  protected:
    void TearDown() override {
        std::error_code ec;
        for (const std::string& name : {std::string(kPackaged), std::string(kPackaged) + ".sig"}) {
            if (const auto p = FileStorage::storagePath(name)) std::filesystem::remove(*p, ec);
        }
    }

    enum class Loaded { Packaged, Copy, Neither };

    // Loads the module by its packaged name and reports whose code ran: the badge alone means the
    // package, the counter class alone means the copy. Both, neither, or a completion count other
    // than one give Neither.
    Loaded load() {
        // A new child space for each call, so a counter class defined by an earlier load is not
        // found in this one.
        const auto space =
            runtime::ClassSpace::createChild(runtime::ClassSpace::system(), "copies");
        const auto loader = std::make_shared<LocalLoader>();
        int completes = 0;
        loader->contentLoaderInfo()->addEventListener(runtime::Event::COMPLETE,
                                                      [&](runtime::Event&) { ++completes; });
        loader->load(kPackaged, runtime::LoaderContext{runtime::ClassSpaceMode::Current, space});
        // Waits at most 20 steps of 10 ms, 200 ms of stage time, and leaves at the first
        // completion.
        for (int i = 0; i < 20 && completes == 0; ++i) harness.advance(10);
        // Both traces are read before the unload, which may take them away.
        const bool badge = harness.stage().getChildByName("badge") != nullptr;
        const bool counter = space->findClass("com.test.Counter") != nullptr;
        loader->unloadAndStop();
        harness.advance(10);
        if (completes != 1) return Loaded::Neither;
        if (badge && !counter) return Loaded::Packaged;
        if (counter && !badge) return Loaded::Copy;
        return Loaded::Neither;
    }

    runtime::testing::StageHarness harness;
    qvtest::ModuleKeyPair maker;
};

TEST_F(StoredModuleCopies, OnlyACopySignedByTheTrustedKeyWinsOverThePackagedModule) {
    const std::string copy = packagedBytes(kCopyCode);
    ASSERT_FALSE(copy.empty());
    qvtest::ModuleKeyPair stranger;
    std::string altered = copy;
    // Xor with a non-zero mask always changes the byte, so the copy keeps its length but no longer
    // matches what was signed.
    altered[altered.size() / 2] ^= 0x5a;
    struct Case {
        const char* what;
        std::string trusted;  // the host's key
        std::string bytes;    // the stored copy
        std::string sig;      // "<name>.sig"; empty: none stored
        Loaded loaded;
        const char* logged;  // a line that says why the copy was passed over
    };
    const Case cases[] = {
        {"signed", maker.publicKeyHex(), copy, maker.signHex(copy), Loaded::Copy, ""},
        {"unsigned", maker.publicKeyHex(), copy, "", Loaded::Packaged, "it has no signature"},
        {"signed by another key", maker.publicKeyHex(), copy, stranger.signHex(copy),
         Loaded::Packaged, "its signature is not valid"},
        {"altered after signing", maker.publicKeyHex(), altered, maker.signHex(copy),
         Loaded::Packaged, "its signature is not valid"},
        {"signature not hex", maker.publicKeyHex(), copy, "not a signature", Loaded::Packaged,
         "its signature is not valid"},
        {"no key built in", "", copy, maker.signHex(copy), Loaded::Packaged,
         "this host trusts no module signing key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the files of the case before. Otherwise the "unsigned" case would find the
        // signature that the "signed" case stored.
        TearDown();
        qvtest::TrustedModuleKey key(c.trusted);
        ASSERT_TRUE(FileStorage::storeFile(kPackaged, c.bytes));
        // An empty entry stores no file at all, rather than an empty one, so the case tests a
        // missing signature and not an invalid one.
        if (!c.sig.empty()) {
            ASSERT_TRUE(FileStorage::storeFile(std::string(kPackaged) + ".sig", c.sig));
        }
        runtime::LogCapture log;
        EXPECT_EQ(load(), c.loaded);
        // The accepted copy has an empty text here, so only refusals are checked for their reason.
        if (*c.logged) {
            EXPECT_TRUE(log.contains(std::string("not loading the stored copy of ") + kPackaged +
                                     ": " + c.logged));
        }
    }
}

TEST_F(StoredModuleCopies, WithoutAStoredCopyThePackagedModuleLoads) {
    qvtest::TrustedModuleKey key(maker.publicKeyHex());
    EXPECT_EQ(load(), Loaded::Packaged);
}

TEST_F(StoredModuleCopies, TheBuiltInKeyIsEmptySoNoCopyOfCodeLoads) {
    // With an empty key the loader takes the "no key built in" path of the table above, where even
    // a correctly signed copy is passed over.
    EXPECT_EQ(hostbase::ModuleSignature::trustedKey(), "");
}

}  // namespace
}  // namespace host::testing
