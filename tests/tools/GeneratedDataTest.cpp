// The committed data of the games, the launcher, the picker, the overlay packs and the host is
// what their generators write today: each generator writes into a temporary folder, and every
// file of the modules' generated/ folders must match it byte for byte, none missing and none
// left over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "testing/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct Generator {
    const char* tool;
    const char* folder;  // what it is given: the folder that holds its modules
};

const Generator kGenerators[] = {
    {QV_GAMEART_TOOL, "games"},    {QV_LAUNCHERART_TOOL, "launcher"},
    {QV_PICKERART_TOOL, "picker"}, {QV_OVERLAYART_TOOL, "engagement"},
    {QV_HOSTART_TOOL, "host"},
};

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool inGeneratedFolder(const fs::path& relative) {
    for (const auto& part : relative)
        if (part == "generated") return true;
    return false;
}

// The files under root that lie in a generated/ folder, relative to root.
std::set<fs::path> generatedFiles(const fs::path& root) {
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto relative = entry.path().lexically_relative(root);
        if (entry.is_regular_file() && inGeneratedFolder(relative)) files.insert(relative);
    }
    return files;
}

bool run(const std::string& tool, const fs::path& folder, const fs::path& log) {
    const std::string command =
        "'" + tool + "' '" + folder.string() + "' >'" + log.string() + "' 2>&1";
    return std::system(command.c_str()) == 0;
}

TEST(GeneratedData, CommittedFilesAreWhatTheGeneratorsWrite) {
    const fs::path source = QV_SOURCE_ROOT;
    const fs::path scratch = qvtest::makeTempDir("qv-generated-data");
    std::ostringstream stale;
    for (const auto& g : kGenerators) {
        const auto out = scratch / g.folder;
        fs::create_directories(out);
        const auto log = scratch / (std::string(g.folder) + ".log");
        ASSERT_TRUE(run(g.tool, out, log)) << g.tool << " failed:\n" << bytesOf(log);

        const auto written = generatedFiles(out);
        const auto committed = generatedFiles(source / g.folder);
        for (const auto& file : written) {
            const auto name = (fs::path(g.folder) / file).string();
            if (!committed.count(file))
                stale << "  " << name << " (not committed)\n";
            else if (bytesOf(out / file) != bytesOf(source / g.folder / file))
                stale << "  " << name << "\n";
        }
        for (const auto& file : committed)
            if (!written.count(file))
                stale << "  " << (fs::path(g.folder) / file).string() << " (no longer written)\n";
    }
    EXPECT_TRUE(stale.str().empty()) << "stale generated files (scripts/art.sh regenerates them; "
                                     << "this run's output is in " << scratch.string() << "):\n"
                                     << stale.str();
    if (stale.str().empty()) fs::remove_all(scratch);
}

}  // namespace
