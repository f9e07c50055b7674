// qvhostart <host folder>: draws the host's own art and writes it into <host folder>/generated:
// the newsletter opt-in modules (newsletterSignUp-l.json, newsletterSignUp-p.json), the reward
// dialogue modules (brandOptIn-*, rewardSuccess-*, rewardFailure-*), the e-mail
// button (emailButton.png) and the more-games page's offline pictures (moregamesL.jpg,
// moregamesP.jpg). The output is committed; the build does not run this.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "hostart/HostArt.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: qvhostart <host folder>\n");
        return 2;
    }
    const auto out = std::filesystem::path(argv[1]) / "generated";
    std::filesystem::create_directories(out);
    bool ok = true;
    const auto write = [&](const std::string& name, const nlohmann::json& module) {
        std::ofstream file(out / name, std::ios::trunc);
        file << module.dump(1) << '\n';
        ok = ok && static_cast<bool>(file);
    };
    for (const auto& [suffix, w, h] :
         {std::tuple{"-l.json", 1024.0, 600.0}, std::tuple{"-p.json", 600.0, 1024.0}}) {
        write(std::string("newsletterSignUp") + suffix, hostart::optInModule(w, h));
        write(std::string("brandOptIn") + suffix, hostart::rewardOptInModule(w, h));
        write(std::string("rewardSuccess") + suffix, hostart::rewardResultModule(w, h, true));
        write(std::string("rewardFailure") + suffix, hostart::rewardResultModule(w, h, false));
    }
    if (!ok || !hostart::writePictures(out)) {
        std::fprintf(stderr, "cannot write the host's art in %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s\n", out.c_str());
    return 0;
}
