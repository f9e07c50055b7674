/*
 * Runs the descriptor reader against XML fixtures kept in the source tree. A successful load
 * yields a value whose fields are compared one by one, while a document that cannot be used yields
 * no value and leaves an Error line in the log. Choosing the descriptor's path is tested apart
 * from loading, on plain argument arrays, so the paths named there need not exist.
 */
#include "runtime/app/ApplicationDescriptor.h"

#include <gtest/gtest.h>

#include "runtime/core/Log.h"

using runtime::ApplicationDescriptor;

namespace {

// Paths start at the QV_SOURCE_ROOT macro, so the tests do not depend on the directory they are
// run from.
std::filesystem::path fixture(const char* name) {
    return std::filesystem::path(QV_SOURCE_ROOT) / "tests/runtime/app/fixtures" / name;
}

TEST(ApplicationDescriptor, ReadsEveryFieldOfTheFixtures) {
    struct Case {
        const char* file;
        const char* id;
        const char* version;
        const char* renderMode;
        const char* aspectRatio;
        std::vector<std::pair<std::string, std::string>> texts;
    };
    // A field missing from the XML is expected as an empty string, not as an error. Texts are
    // listed in document order with duplicates kept, hence "dbg" twice in the first row.
    const Case cases[] = {
        {"full-app.xml",
         "com.quillvane.corvale",
         "1.4.2",
         "gpu",
         "landscape",
         {{"dbg", "true"},
          {"ctx", "desktop"},
          {"var", "showAdOnMainMenu,true|showQuitButtons,false"},
          {"spl", ""},
          {"dbg", "second"}}},
        {"prefixed-app.xml", "com.quillvane.single", "2.0", "", "", {{"gsa", "true"}}},
        {"minimal-app.xml", "com.quillvane.min", "", "", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto d = ApplicationDescriptor::load(fixture(c.file));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->id, c.id);
        EXPECT_EQ(d->versionNumber, c.version);
        EXPECT_EQ(d->renderMode, c.renderMode);
        EXPECT_EQ(d->aspectRatio, c.aspectRatio);
        std::vector<std::pair<std::string, std::string>> texts;
        for (const auto& t : d->descriptionTexts) texts.emplace_back(t.lang, t.text);
        EXPECT_EQ(texts, c.texts);
        EXPECT_FALSE(d->xml.empty());
    }
}

TEST(ApplicationDescriptor, DescriptionTextByLang) {
    const auto d = ApplicationDescriptor::load(fixture("full-app.xml"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->descriptionText("dbg"), "true");  // the first of two
    EXPECT_EQ(d->descriptionText("spl"), "");      // present and empty
    // An absent language gives nullopt, which lets a caller tell it from one that is present and
    // empty.
    EXPECT_EQ(d->descriptionText("zzz"), std::nullopt);
    EXPECT_EQ(d->name, "Corvale Pack");
    EXPECT_EQ(d->filename, "Corvale");
}

TEST(ApplicationDescriptor, BadDocumentsAreLoggedErrors) {
    const char* files[] = {"truncated-app.xml", "wrong-root.xml", "no-such-file.xml"};
    for (const auto* f : files) {
        SCOPED_TRACE(f);
        runtime::LogCapture log;
        EXPECT_FALSE(ApplicationDescriptor::load(fixture(f)));
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines()[0].level, runtime::LogLevel::Error);
    }
}

TEST(ApplicationDescriptor, LocatesTheFileFromTheCommandLineOrBesideTheExecutable) {
    const char* withSpace[] = {"app", "--descriptor", "/tmp/a.xml"};
    const char* withEquals[] = {"app", "--other", "--descriptor=/tmp/b.xml"};
    // The flag comes last with no value after it, so it is ignored and the path beside the
    // executable is used.
    const char* none[] = {"app", "--descriptor"};
    EXPECT_EQ(ApplicationDescriptor::locate(3, withSpace), "/tmp/a.xml");
    EXPECT_EQ(ApplicationDescriptor::locate(3, withEquals), "/tmp/b.xml");
    const auto beside = ApplicationDescriptor::locate(2, none);
    EXPECT_EQ(beside.filename(), "application.xml");
    EXPECT_EQ(beside.parent_path(), std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace
