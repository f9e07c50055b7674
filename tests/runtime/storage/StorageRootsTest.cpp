// Where the app keeps its data when no folder was set: the user's data folder, whatever else
// the environment holds.
#include "runtime/storage/StorageRoots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets (or with nullopt unsets) an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before setenv, which may make the pointer from getenv invalid.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    // An empty old_ means that the variable was not set before, so it is unset again and not set
    // to an empty text.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    // A copy would restore the variable a second time, perhaps over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the literals used below do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(StorageRoots, TheDefaultFolderIsTheUsersDataFolder) {
    struct Case {
        const char* what;
        std::optional<std::string> test, xdg, home;
        fs::path expected;
    };
    // A relative XDG_DATA_HOME is ignored in favour of HOME. QV_TEST changes nothing, be it "0" or
    // "1".
    const Case cases[] = {
        {"data home", std::nullopt, "/srv/data", "/home/p", "/srv/data/quillvane"},
        {"home", std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/quillvane"},
        {"relative data home", std::nullopt, "rel", "/home/p", "/home/p/.local/share/quillvane"},
        {"test variable 0", "0", "/srv/data", "/home/p", "/srv/data/quillvane"},
        {"test variable 1", "1", std::nullopt, "/home/p", "/home/p/.local/share/quillvane"},
    };
    const fs::path previous = runtime::storageRoot();
    // Clears the folder that was set; otherwise it would hide the default.
    runtime::setStorageRoot({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The three variables are restored at the end of each round, so no case sees another's
        // values.
        const ScopedEnv test("QV_TEST", c.test), xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(runtime::storageRoot(), c.expected);
    }
    runtime::setStorageRoot("/tmp/set-by-a-test");
    EXPECT_EQ(runtime::storageRoot(), fs::path("/tmp/set-by-a-test"));
    runtime::setStorageRoot(previous);
}

}  // namespace
