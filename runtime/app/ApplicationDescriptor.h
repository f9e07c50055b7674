#pragma once
// The application descriptor: an XML file beside the executable (or named on the command
// line) with the app's id, version, initial window and description texts. Elements and
// attributes are matched by local name, so namespaces and prefixes do not matter.
//
//   <application xmlns="...">
//     <id>com.quillvane.app</id> <versionNumber>1.0.0</versionNumber>
//     <initialWindow><renderMode>gpu</renderMode><aspectRatio>landscape</aspectRatio></initialWindow>
//     <description><text xml:lang="dbg">true</text>...</description>
//   </application>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

struct DescriptorText {
    std::string lang;  // the attribute of local name "lang" (xml:lang)
    std::string text;
};

class ApplicationDescriptor {
  public:
    static constexpr const char* kCommandLineOption = "--descriptor";

    // Nullopt (and a logged error) for malformed XML or a root that is not "application".
    static std::optional<ApplicationDescriptor> parse(std::string_view xml);
    static std::optional<ApplicationDescriptor> load(const std::filesystem::path& file);
    // "--descriptor <file>" or "--descriptor=<file>" when given, else beside the executable:
    // "<executable>-app.xml", then "application.xml".
    static std::filesystem::path locate(int argc, const char* const* argv);

    std::string id;
    std::string versionNumber;
    std::string name;
    std::string filename;
    std::string renderMode;                        // of initialWindow; empty when absent
    std::string aspectRatio;                       // of initialWindow; empty when absent
    std::vector<DescriptorText> descriptionTexts;  // in document order
    std::string xml;                               // the document as read

    // The first description text of that lang; nullopt when none.
    std::optional<std::string> descriptionText(std::string_view lang) const;
};

}  // namespace runtime
