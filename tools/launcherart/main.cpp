// qvlauncherart <launcher folder>: draws the pack launcher's content and writes it into
// <launcher folder>/generated/: its intro clip (art/manifest.json), the category screen's
// layout (content/Json/categoryView.txt) and its pictures (content/assets/category/*.png). The
// output is committed; the build does not run this.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "launcherart/CategoryArt.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qvlauncherart <launcher folder>\n");
        return 2;
    }
    const auto root = std::filesystem::path(argv[1]) / "generated";
    const auto art = root / "art";
    const auto json = root / "content" / "Json";
    const auto pictures = root / "content" / "assets" / "category";
    for (const auto& folder : {art, json, pictures}) std::filesystem::create_directories(folder);

    std::ofstream manifest(art / "manifest.json", std::ios::trunc);
    manifest << launcherart::introManifest().dump(1) << '\n';
    std::ofstream layout(json / "categoryView.txt", std::ios::trunc);
    layout << launcherart::categoryLayout().dump(1) << '\n';
    if (!manifest || !layout || !launcherart::writeCategoryPictures(pictures)) {
        std::fprintf(stderr, "cannot write the launcher's content in %s\n", root.c_str());
        return 1;
    }
    std::printf("wrote %s\n", root.c_str());
    return 0;
}
