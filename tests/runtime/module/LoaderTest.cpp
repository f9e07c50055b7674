/*
 * Checks the whole life of a module: load by name or from bytes, completion or an I/O error, calls
 * into its classes, and unload. A load answers on a turn of the loop, and after an unload the code
 * is closed on a later turn, so the tests advance the loop between a request and its check. The
 * LoaderContext decides which class space receives the module's classes and whether bytes may be
 * loaded as code. Each loaded module runs under its own owner, which links its context, its
 * classes and its uncaught errors to the loader.
 */
#include "runtime/module/Loader.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ModuleTestSupport.h"
#include "runtime/core/Log.h"
#include "runtime/module/Module.h"
#include "runtime/module/ModuleFiles.h"
#include "runtime/module/ModuleGuard.h"
#include "runtime/storage/StorageRoots.h"

using qvtest::LoadedModule;
using runtime::ClassSpace;
using runtime::ClassSpaceMode;
using runtime::LoaderContext;
using runtime::Value;

namespace {

constexpr const char* kCounter = "com.test.Counter";

// Reads in binary mode and without formatting, so the result matches the file byte for byte. The
// tests of loadBytes() depend on that.
std::vector<std::uint8_t> readPackaged(const std::string& name) {
    std::string error;
    const auto path = runtime::resolveModuleFile(name, error);
    std::ifstream in(path.value(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Tells whether the library is still mapped in the process. RTLD_NOLOAD gives a handle only if it
// is already loaded and does not load it; that handle adds a reference, so it is closed again or
// the check itself would keep the code resident.
bool resident(const std::string& name) {
    std::string error;
    const auto path = runtime::resolveModuleFile(name, error).value();
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (h) dlclose(h);
    return h != nullptr;
}

class Loader : public qvtest::ModuleTest {};

TEST_F(Loader, LoadsADatModuleAndReadsItsDeclarations) {
    LoadedModule m;
    m.loader->load("qvTestSplash.dat");
    EXPECT_TRUE(m.loader->loading());
    EXPECT_EQ(m.watch.completes, 0);  // completion comes on the loop's turn
    // A turn without any time passing is enough for the load to answer.
    runtime::Loop::current().advance(0);
    ASSERT_EQ(m.watch.completes, 1);
    const auto& info = *m.loader->contentLoaderInfo();
    EXPECT_EQ(info.url(), "qvTestSplash.dat");
    EXPECT_DOUBLE_EQ(info.frameRate(), 12);
    EXPECT_DOUBLE_EQ(info.width(), 400);
    EXPECT_DOUBLE_EQ(info.height(), 300);
    ASSERT_TRUE(m.loader->content());
    EXPECT_EQ(m.loader->content()->name(), "splash");
    // The module's root becomes a child of the loader, which is why the loader has no children
    // left after the unload.
    EXPECT_EQ(m.loader->content()->parent(), m.loader.get());
    EXPECT_NE(info.owner(), runtime::kHostOwner);
    // The owner id leads back to the same module context that the loader info holds.
    EXPECT_EQ(runtime::ModuleContext::forOwner(info.owner()), info.module());
    m.unload();
    EXPECT_FALSE(info.loaded());
    EXPECT_EQ(m.loader->content(), nullptr);
    EXPECT_EQ(m.loader->numChildren(), 0);
    // m.unload() has already run the turn on which the code closes; checked before that turn, the
    // library could still be mapped.
    EXPECT_FALSE(resident("qvTestSplash.dat"));
}

TEST_F(Loader, ClassSpaceModes) {
    struct Case {
        ClassSpaceMode mode;
        bool parentSees;     // the loading space finds the module's class
        bool spaceIsParent;  // the module's space is the loading space itself
        bool underParent;    // the module's space is a child of the loading space
    };
    // New puts the classes in a space under the system space, Child in a space below the loading
    // one, and Current in the loading space itself. Only with Current does the loading space find
    // kCounter, because lookups do not go down to children.
    const Case cases[] = {
        {ClassSpaceMode::New, false, false, false},
        {ClassSpaceMode::Child, false, false, true},
        {ClassSpaceMode::Current, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // A fresh loading space per mode, so that a class left by one round cannot satisfy the
        // next.
        const auto parent = ClassSpace::createChild(nullptr, "loading");
        LoadedModule m;
        m.load("qvTestStatics.so", LoaderContext{c.mode, parent});
        ASSERT_EQ(m.watch.completes, 1);
        const auto space = m.loader->contentLoaderInfo()->classSpace();
        EXPECT_TRUE(space->hasClass(kCounter));
        EXPECT_EQ(parent->hasClass(kCounter), c.parentSees);
        EXPECT_EQ(space == parent, c.spaceIsParent);
        EXPECT_EQ(space->parent() == parent, c.underParent);
        if (c.mode == ClassSpaceMode::New) {
            EXPECT_EQ(space->parent(), ClassSpace::system());
        }
        m.unload();
        // Matters most for Current, where the class was put into the host's own space and
        // unloading has to take it out again.
        EXPECT_FALSE(parent->hasClass(kCounter));
        EXPECT_FALSE(space->hasClass(kCounter));
    }
}

TEST_F(Loader, HostWritesStaticsByNameAndCallsRunAsTheModule) {
    LoadedModule m;
    m.load("qvTestStatics.so");
    const auto cls = m.loader->contentLoaderInfo()->classSpace()->findClass(kCounter);
    ASSERT_TRUE(cls);
    EXPECT_TRUE(cls->setStatic("label", "written"));
    EXPECT_EQ(cls->getStatic("label").toString(), "written");
    EXPECT_EQ(cls->getStatic("fileName").toString(), "qvTestStatics.so");
    // The call comes from host code, yet the method sees the module's owner, so whatever it starts
    // there is charged to the module.
    EXPECT_EQ(cls->callStatic("owner").toUInt(), m.loader->contentLoaderInfo()->owner());
    m.unload();
    EXPECT_TRUE(cls->revoked());  // a handle kept past unload finds nothing
    EXPECT_FALSE(cls->hasStatic("label"));
}

// The first round leaves count at 3 and label at "changed". The second must read 0 and "initial"
// again, which holds only if the unload really discarded the library's static data.
TEST_F(Loader, ReloadStartsWithFreshStatics) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        LoadedModule m;
        m.load("qvTestStatics.so", LoaderContext{ClassSpaceMode::New});
        const auto cls = m.loader->contentLoaderInfo()->classSpace()->findClass(kCounter);
        ASSERT_TRUE(cls);
        EXPECT_EQ(cls->getStatic("count").toInt(), 0);
        EXPECT_EQ(cls->getStatic("label").toString(), "initial");
        cls->callStatic("increment", {3});
        cls->setStatic("label", "changed");
        EXPECT_EQ(cls->getStatic("count").toInt(), 3);
        m.unload();
    }
}

// Opening one path twice with dlopen normally gives the same library with shared statics. Here
// each load must have its own: after adding 5 through a, b still reads 0.
TEST_F(Loader, TwoLoadsOfOneFileKeepSeparateStatics) {
    LoadedModule a;
    LoadedModule b;
    a.load("qvTestStatics.so", LoaderContext{ClassSpaceMode::New});
    b.load("qvTestStatics.so", LoaderContext{ClassSpaceMode::New});
    ASSERT_EQ(a.watch.completes, 1);
    ASSERT_EQ(b.watch.completes, 1);
    const auto ca = a.loader->contentLoaderInfo()->classSpace()->findClass(kCounter);
    const auto cb = b.loader->contentLoaderInfo()->classSpace()->findClass(kCounter);
    ca->callStatic("increment", {5});
    EXPECT_EQ(ca->getStatic("count").toInt(), 5);
    EXPECT_EQ(cb->getStatic("count").toInt(), 0);
    a.unload();
    // Runs after a has been unloaded. The result is 1, counted from b's untouched 0, so neither
    // b's code nor its data went away with a.
    EXPECT_EQ(cb->callStatic("increment").toInt(), 1);  // b's code stays loaded
    b.unload();
}

TEST_F(Loader, FailedLoadsReportIoError) {
    const auto folder = std::filesystem::temp_directory_path() / "qv-module-test";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "garbage.dat") << "not a shared library";
    // inTempRoot makes the package root point at the temporary folder for that case. uncaught
    // marks the case in which module code itself throws, which is reported in addition to the I/O
    // error.
    struct Case {
        const char* name;
        bool inTempRoot;
        const char* message;
        bool uncaught;
    };
    const Case cases[] = {
        {"missing.dat", false, "module file not found", false},
        {"../bin/qvTestStatics.so", false, "unsafe module file name", false},
        {"/etc/passwd", false, "unsafe module file name", false},
        {"", false, "unsafe module file name", false},
        {"qvTestNoEntry.so", false, "no qv_module_init", false},
        {"qvTestThrowing.so", false, "failed to start", true},
        {"garbage.dat", true, "cannot load module garbage.dat", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runtime::LogCapture log;
        // Only the garbage file lives in the temporary folder. The root is cleared again straight
        // after the load, since it is global and the other cases need the default one.
        if (c.inTempRoot) runtime::setPackageRoot(folder);
        LoadedModule m;
        m.load(c.name);
        runtime::setPackageRoot({});
        EXPECT_EQ(m.watch.completes, 0);
        ASSERT_EQ(m.watch.ioErrors.size(), 1u);
        EXPECT_NE(m.watch.ioErrors[0].find(c.message), std::string::npos) << m.watch.ioErrors[0];
        EXPECT_EQ(m.watch.uncaught.size(), c.uncaught ? 1u : 0u);
        // An exception in the module's start is reported twice: as an uncaught error with the
        // thrown message and stack, and as an I/O error saying that the load failed.
        if (c.uncaught) {
            EXPECT_EQ(m.watch.uncaught[0].message(), "boom in init");
            EXPECT_EQ(m.watch.uncaught[0].stack(), "at qv_module_init");
        }
        EXPECT_FALSE(m.loader->contentLoaderInfo()->loaded());
        // The same text goes to the log, so a failure can be found even if nobody listens for
        // ioError.
        EXPECT_TRUE(log.contains(c.message));
        runtime::Loop::current().advance(0);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(Loader, LoadsBytesOnlyWhenTheyAreThePackagedFile) {
    const auto good = readPackaged("qvTestSplash.dat");
    // Flips the bits of one byte in the middle and keeps the length, so comparing sizes or only
    // the start of the file would not notice it.
    auto tampered = good;
    tampered[tampered.size() / 2] ^= 0xFF;
    struct Case {
        std::vector<std::uint8_t> bytes;
        bool allowCodeImport;
        bool loads;
    };
    // The bytes load only if they match the packaged file and the context allows code import. Each
    // refused case breaks just one of the two conditions.
    const Case cases[] = {{good, true, true}, {tampered, true, false}, {good, false, false}};
    for (const auto& c : cases) {
        LoadedModule m;
        LoaderContext context{ClassSpaceMode::New};
        context.allowCodeImport = c.allowCodeImport;
        m.loader->loadBytes(c.bytes, "qvTestSplash.dat", context);
        runtime::Loop::current().advance(0);
        EXPECT_EQ(m.watch.completes, c.loads ? 1 : 0);
        EXPECT_EQ(m.watch.ioErrors.size(), c.loads ? 0u : 1u);
        m.unload();
    }
}

// A module file cut short (a broken copy, a full disk) is refused as a load error, by name and
// from its bytes alike; mapped, it would kill the process with a bus error.
TEST_F(Loader, TruncatedModuleFilesAreRefusedAsLoadErrors) {
    const auto folder = std::filesystem::temp_directory_path() / "qv-module-cut-test";
    std::filesystem::create_directories(folder);
    const auto whole = readPackaged("qvTestStatics.so");
    ASSERT_GT(whole.size(), 8192u);
    // Ranges from an empty file to one that lacks a single byte. The size assertion above keeps
    // the fixed cuts, up to 4096, well below the full length, so each entry is a real truncation.
    const std::size_t cuts[] = {
        0, 40, 64, 4096, whole.size() / 3, whole.size() * 2 / 3, whole.size() - 1};
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE(cut);
        const std::string name = "cut-" + std::to_string(cut) + ".so";
        // The same cut bytes are written to disk and passed to loadBytes(). They match the
        // packaged file, so a mismatch cannot be the reason for the refusal.
        const std::vector<std::uint8_t> bytes(whole.begin(),
                                              whole.begin() + static_cast<std::ptrdiff_t>(cut));
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(cut));
        runtime::setPackageRoot(folder);
        for (const bool fromBytes : {false, true}) {
            SCOPED_TRACE(fromBytes ? "from its bytes" : "by name");
            runtime::LogCapture log;
            LoadedModule m;
            LoaderContext context{ClassSpaceMode::New};
            // Allowed on purpose: otherwise the load from bytes would be refused for lack of
            // permission and the truncation would go untested.
            context.allowCodeImport = true;
            if (fromBytes) {
                m.loader->loadBytes(bytes, name, context);
                runtime::Loop::current().advance(0);
            } else {
                m.load(name, context);
            }
            EXPECT_EQ(m.watch.completes, 0);
            ASSERT_EQ(m.watch.ioErrors.size(), 1u);
            // The name is part of the expected message, so the error has to say which file was
            // refused.
            EXPECT_NE(m.watch.ioErrors[0].find("cannot load module " + name), std::string::npos)
                << m.watch.ioErrors[0];
            EXPECT_FALSE(m.loader->contentLoaderInfo()->loaded());
        }
        runtime::setPackageRoot({});
    }
    // The whole file still loads from the same folder.
    std::ofstream(folder / "whole.so", std::ios::binary)
        .write(reinterpret_cast<const char*>(whole.data()),
               static_cast<std::streamsize>(whole.size()));
    // Rules out that the folder or the copying caused the refusals above: a complete copy loads
    // from the same place.
    runtime::setPackageRoot(folder);
    LoadedModule m;
    m.load("whole.so");
    runtime::setPackageRoot({});
    EXPECT_EQ(m.watch.completes, 1);
    m.unload();
    std::filesystem::remove_all(folder);
}

// The unload arrives before the turn that would answer the load. A cancelled load reports nothing
// at all, neither complete nor ioError.
TEST_F(Loader, UnloadDuringLoadCancelsIt) {
    LoadedModule m;
    m.loader->load("qvTestStatics.so");
    m.loader->unloadAndStop();
    runtime::Loop::current().advance(0);
    EXPECT_EQ(m.watch.completes, 0);
    EXPECT_TRUE(m.watch.ioErrors.empty());
    EXPECT_FALSE(m.loader->contentLoaderInfo()->loaded());
}

TEST_F(Loader, UncaughtErrorsOfModuleCodeReachTheLoader) {
    // The same file fails to start in FailedLoadsReportIoError. With test.ThrowLater in the parent
    // space, which Child mode lets the module see, it loads and throws only when called.
    const auto space = ClassSpace::createChild(nullptr);
    space->defineClass("test.ThrowLater");
    LoadedModule m;
    m.load("qvTestThrowing.so", LoaderContext{ClassSpaceMode::Child, space});
    ASSERT_EQ(m.watch.completes, 1);
    const auto owner = m.loader->contentLoaderInfo()->owner();
    const auto cls = space->findClass("test.ThrowLater");
    const auto thrower = m.loader->contentLoaderInfo()->classSpace()->findClass("test.Thrower");
    ASSERT_TRUE(thrower);
    runtime::LogCapture log;
    // runModuleCode() catches what the module throws, returns false and passes the error to the
    // loader whose module has this owner. The error id, message and stack must arrive unchanged,
    // and code that does not throw returns true.
    EXPECT_FALSE(
        runtime::runModuleCode(owner, "Thrower.fail", [&] { thrower->callStatic("fail"); }));
    ASSERT_EQ(m.watch.uncaught.size(), 1u);
    EXPECT_EQ(m.watch.uncaught[0].errorId(), 1009);
    EXPECT_EQ(m.watch.uncaught[0].message(), "thrown later");
    EXPECT_EQ(m.watch.uncaught[0].stack(), "at Thrower.fail()");
    EXPECT_TRUE(log.contains("thrown later"));
    EXPECT_TRUE(runtime::runModuleCode(owner, "ok", [] {}));
    m.unload();
    EXPECT_FALSE(cls->revoked());  // the host's class stays
}

TEST_F(Loader, DestroyingALoadedLoaderUnloadsIt) {
    // Kept outside the block because the loader and its info are gone by the time the owner is
    // looked up again.
    runtime::OwnerId owner = 0;
    {
        LoadedModule m;
        m.load("qvTestStatics.so");
        owner = m.loader->contentLoaderInfo()->owner();
        ASSERT_NE(runtime::ModuleContext::forOwner(owner), nullptr);
    }
    // The context disappears with the loader itself, while the library stays until the loop's next
    // turn. That is why the resident check follows advance(0).
    EXPECT_EQ(runtime::ModuleContext::forOwner(owner), nullptr);
    runtime::Loop::current().advance(0);
    EXPECT_FALSE(resident("qvTestStatics.so"));
}

}  // namespace
