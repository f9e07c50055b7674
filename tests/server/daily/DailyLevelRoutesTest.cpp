// The daily-level files through real HTTP, published with the add-daily-file subcommand.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "server/cli/Commands.h"
#include "server/daily/DailyLevelRoutes.h"
#include "tests/server/support/ServerFixture.h"

namespace {

class DailyLevelRoutes : public qvtest::ServerFixture {
  protected:
    int publish(const std::vector<std::string>& args, const std::string& bytes) {
        const auto file = dir / "upload.bin";
        std::ofstream(file, std::ios::binary) << bytes;
        std::vector<std::string> all = {"--db", "sqlite:" + (dir / "server.db").string(),
                                        "add-daily-file"};
        all.insert(all.end(), args.begin(), args.end());
        all.push_back(file.string());
        out.str("");
        err.str("");
        return server::runCommandLine(all, out, err);
    }
    std::ostringstream out, err;
};

TEST_F(DailyLevelRoutes, ServesTheManifestAndTheFilesAnOperatorAdded) {
    const std::string picture("\x89PNG\0\x01\x02", 7);
    ASSERT_EQ(publish({"levels/day1.xml"}, "<level/>"), 0) << err.str();
    ASSERT_EQ(publish({"picture & more.png"}, picture), 0) << err.str();
    ASSERT_EQ(publish({"--game", "other", "x.xml"}, "x"), 0) << err.str();
    EXPECT_EQ(out.str(), "x.xml md5 9dd4e461268c8034f5c8564e155c67a6 size 1\n");
    ASSERT_EQ(publish({"levels/day1.xml"}, "<level day=\"2\"/>"), 0);  // replaced, same place

    auto client = running->client();
    const auto manifest = client.Get("/daily_level/fhw/");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->status, 200);
    EXPECT_EQ(manifest->body,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<daily_levels>\n"
              "  <file name=\"levels/day1.xml\" md5=\"a957ea33ff3290e2b97940e630420581\" "
              "size=\"16\"/>\n"
              "  <file name=\"picture &amp; more.png\" md5=\"" +
                  std::string("3098fcb033507a0dfa4195a7a9b52f21") +
                  "\" size=\"7\"/>\n"
                  "</daily_levels>\n");
    const auto file = client.Get("/daily_level/fhw/picture%20%26%20more.png");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->body, picture);
    EXPECT_EQ(client.Get("/daily_level/fhw/levels/day1.xml")->body, "<level day=\"2\"/>");

    for (const char* missing : {"/daily_level/fhw/none.xml", "/daily_level/fhw/x.xml",
                                "/daily_level/fhw/../other/x.xml", "/daily_level/fhw"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(client.Get(missing)->status, 404);
    }
    EXPECT_EQ(client.Get("/daily_level/empty/")->body,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<daily_levels>\n</daily_levels>\n");
}

TEST_F(DailyLevelRoutes, NamesThatWouldLeaveTheDevicesFolderAreNotPublished) {
    for (const char* name : {"/etc/passwd", "../up.xml", "a/../../up.xml", "a//b", "\\abs",
                             "x.xml.md5", "a/./b", ""}) {
        SCOPED_TRACE(name);
        EXPECT_NE(publish({name}, "x"), 0);
    }
    EXPECT_NE(publish({"--game", "../g", "x.xml"}, "x"), 0);
    EXPECT_TRUE(storage->dailyFiles("fhw").empty());
}

}  // namespace
