#pragma once
// The wrapper-tools extension on the desktop. The device log is the app's log; the installed
// apps are the desktop entries ("<id>.desktop" files) of the given application folders, each
// a row "<id><TAB><Name>", the first folder winning for an id; the Nabi store opens in the
// browser; the locale's country comes from the environment. Everything else is not available.
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/extensions/ExtensionBackend.h"

namespace services::desktop {

class DesktopWrapperTools : public runtime::ExtensionBackend {
  public:
    static constexpr const char* kNabiStorePage = "https://store.nabi.example/apps/";

    explicit DesktopWrapperTools(std::vector<std::filesystem::path> applicationFolders)
        : folders_(std::move(applicationFolders)) {}
    runtime::Value call(std::string_view function, const runtime::ValueList& args) override;

    // $XDG_DATA_HOME/applications (else ~/.local/share/applications), then each folder of
    // $XDG_DATA_DIRS (else /usr/local/share and /usr/share) with "applications".
    static std::vector<std::filesystem::path> standardApplicationFolders();
    std::string installedPackages() const;
    // "US" of LC_ALL, LC_MESSAGES or LANG = "en_US.UTF-8"; empty when none names one.
    static std::string localeCountry();

  private:
    std::vector<std::filesystem::path> folders_;
};

}  // namespace services::desktop
