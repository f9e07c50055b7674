/*
 * Writes the overlay packs, each a folder with an XML definition and its PNG pictures beside a
 * ".pack" file that lists them, and separately the picture of the settings button. The definitions
 * are fixed strings, except for the two notify overlays, whose XML is put together from a layout
 * and a menu description. Pictures start as JSON recipes, which writePicture turns into a sprite,
 * a surface and a file. A pack's list is written last, after its definition and pictures have
 * succeeded. File names appear in the XML, in the drawing calls and in the list, and the three
 * must agree.
 */
#include "overlayart/OverlayArt.h"

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameart/Recipe.h"
#include "launcherart/TileArt.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/Snapshot.h"

namespace overlayart {

namespace {

using namespace gameart;  // the recipe builders
using launcherart::kGold;
using launcherart::kPlum;
using nlohmann::json;
namespace fs = std::filesystem;

// This name serves as the folder, the XML file and the pack file, while the closeOverlay action in
// the definition spells it out again. A rename has to change both.
constexpr const char* kSample = "sampleOverlay";
// The size of the panel picture. The sample and quick launch definitions repeat it as width and
// height, so a change here alone would leave the picture and its overlay at different sizes.
constexpr double kPanelW = 450, kPanelH = 135;

// The sample overlay: a reminder toggle at the top right of the design stage. A tap on the
// panel flips the answer and stores it under the store key that the game config variable
// reminderKey names; the close button takes the panel away.
constexpr const char* kSampleDefinition = R"(<?xml version="1.0" encoding="utf-8"?>
<promotion>
  <config type="overlay" visibleOn="main_menu,game_end" width="450" height="135" alignX="right" alignY="top">
    <background type="none"/>
    <initialMenu type="determinedByVariable" varName="{reminderKey}" ifTrue="on" ifFalse="off"/>
  </config>
  <menu id="on" name="reminderYes">
    <item type="static" medium="bitmap" source="panel.png" x="0" y="0"/>
    <item type="static" medium="bitmap" source="smallSmoke.png" x="14" y="24"/>
    <item type="static" medium="bitmap" source="smallHappy.png" x="318" y="22"/>
    <item type="static" medium="text" x="96" y="14" width="230" height="54" color="0xF2C14E" fontsize="17" align="center" text="Remind me when new\n{channelName} levels arrive?"/>
    <item type="static" medium="text" x="96" y="58" width="230" height="50" color="16777215" fontsize="38" align="center" text="Yes!">
      <filter type="dropShadow" color="0x000000" alpha="0.6" distance="3" blurX="4" blurY="4"/>
    </item>
    <item type="static" medium="text" x="96" y="100" width="230" height="22" color="0xD9C9F0" fontsize="13" align="center" text="Tap to toggle"/>
    <item type="button" medium="rect" x="0" y="0" width="450" height="135" action="showMenu,off;setVar,{reminderKey},false"/>
    <item type="button" medium="bitmap" source="closeButton.png" x="404" y="12" action="closeOverlay,sampleOverlay">
      <filter type="dropShadow" color="0x000000" alpha="0.5" distance="2" blurX="3" blurY="3">
        <rollover color="0xF2C14E" alpha="0.9" distance="0" blurX="8" blurY="8"/>
      </filter>
    </item>
  </menu>
  <menu id="off" name="reminderNo">
    <item type="static" medium="bitmap" source="panel.png" x="0" y="0"/>
    <item type="static" medium="bitmap" source="smallSmoke.png" x="14" y="24"/>
    <item type="static" medium="bitmap" source="smallSad.png" x="318" y="22"/>
    <item type="static" medium="text" x="96" y="14" width="230" height="54" color="0xF2C14E" fontsize="17" align="center" text="Remind me when new\n{channelName} levels arrive?"/>
    <item type="static" medium="text" x="96" y="58" width="230" height="50" color="16777215" fontsize="38" align="center" text="No">
      <filter type="dropShadow" color="0x000000" alpha="0.6" distance="3" blurX="4" blurY="4"/>
    </item>
    <item type="static" medium="text" x="96" y="100" width="230" height="22" color="0xD9C9F0" fontsize="13" align="center" text="Tap to toggle"/>
    <item type="button" medium="rect" x="0" y="0" width="450" height="135" action="showMenu,on;setVar,{reminderKey},true"/>
    <item type="button" medium="bitmap" source="closeButton.png" x="404" y="12" action="closeOverlay,sampleOverlay">
      <filter type="dropShadow" color="0x000000" alpha="0.5" distance="2" blurX="3" blurY="3">
        <rollover color="0xF2C14E" alpha="0.9" distance="0" blurX="8" blurY="8"/>
      </filter>
    </item>
  </menu>
</promotion>
)";

// The lock-screen invitation, shown at the location that quick launch raises at each main
// menu. Its top right corner stays free: the settings button of quick launch stands there.
constexpr const char* kQuickLaunch = "quickLaunch";
// The face starts at x 276 and is 100 wide, so it ends at 376 and leaves 74 of the 450 units free
// on the right, enough for the 72 wide settings picture. With a single menu there is no
// initialMenu entry to choose one.
constexpr const char* kQuickLaunchDefinition = R"(<?xml version="1.0" encoding="utf-8"?>
<promotion>
  <config type="overlay" visibleOn="showQuickLaunchSettingsOverlay" width="450" height="135" alignX="right" alignY="top">
    <background type="none"/>
  </config>
  <menu id="root" name="root">
    <item type="static" medium="bitmap" source="panel.png" x="0" y="0"/>
    <item type="static" medium="bitmap" source="smallSmoke.png" x="14" y="24"/>
    <item type="static" medium="bitmap" source="smallHappy.png" x="276" y="30"/>
    <item type="static" medium="text" x="96" y="18" width="200" height="100" color="0xF2C14E" fontsize="17" align="center" text="Tap here to adjust how Fernhollow will appear on your lock screen."/>
    <item type="button" medium="rect" x="0" y="1" width="450" height="145" action="showQuickLaunchSettings"/>
  </menu>
</promotion>
)";

// The two notify overlays: a tap on the panel flips the answer kept in the synced store, whose
// key game config variable notifyChannel names (notifyDynamic) or which is fixed
// (notifyHiddenObject). The black texts carry a soft gold glow so that they read on the panel.
constexpr const char* kNotifyDynamic = "notifyDynamic";
// Also the fixed store key: the same word stands as varName in this overlay's config and is passed
// as the key to notifyDefinition.
constexpr const char* kNotifyHiddenObject = "notifyHiddenObject";
// A distance of 0 keeps the shadow centred on the letters, which turns it into a glow on all
// sides. notifyMenu puts it inside the question and answer items as a child element.
constexpr const char* kGlow =
    R"(<filter type="dropShadow" color="0xF2C14E" alpha="1" distance="0" blurX="6" blurY="6"/>)";

// The pointers are borrowed. For action they point into a temporary string that notifyDefinition
// builds, so a NotifyMenu may be read during the notifyMenu call but must not be kept after it.
struct NotifyMenu {
    const char* id;
    const char* name;
    const char* face;
    const char* answer;
    const char* action;
};

// Filled by position in writeNotifyOverlays, so reordering the fields silently changes the meaning
// of the numbers there. panelX, faceX and buttonX are final positions to which dx is not added.
struct NotifyLayout {
    double dx;  // the offset of every item but the panel
    double panelX, panelW, panelH, faceX, buttonX, buttonW;
    int questionSize;
    const char* channel;      // the second line's name of the games
    const char* closeAction;  // empty: no close button
};

// Appends the items in a fixed order, with the panel first and the buttons last. x() adds the
// layout's offset and n() does not; both cut to a whole number, so that to_string writes "175" and
// not "175.000000". With dx 160 the smoke at 15 comes out at 175. The strings go into the XML as
// they are, without escaping, so they must already be valid inside a quoted attribute.
std::string notifyMenu(const NotifyMenu& m, const NotifyLayout& l) {
    auto x = [&](double v) { return std::to_string(static_cast<int>(v + l.dx)); };
    auto n = [](double v) { return std::to_string(static_cast<int>(v)); };
    std::string s = std::string("  <menu id=\"") + m.id + "\" name=\"" + m.name + "\">\n";
    s += "    <item type=\"static\" medium=\"rectFilled\" x=\"" + n(l.panelX) +
         "\" y=\"0\" width=\"" + n(l.panelW) + "\" height=\"" + n(l.panelH) +
         "\" color=\"0x000000\" alpha=\"0.8\"/>\n";
    s += std::string("    <item type=\"static\" medium=\"bitmap\" source=\"") + m.face + "\" x=\"" +
         n(l.faceX) + "\" y=\"2\"/>\n";
    s += "    <item type=\"static\" medium=\"bitmap\" source=\"smallSmoke.png\" x=\"" + x(15) +
         "\" y=\"2\"/>\n";
    // The doubled backslash writes a backslash and an n into the file, the same two characters
    // that the raw string definitions above contain.
    s += "    <item type=\"static\" medium=\"text\" x=\"" + x(26) +
         "\" y=\"2\" width=\"297\" height=\"66\" color=\"0x000000\" rollover=\"0xFFFF66\" "
         "font=\"{font1}\" fontsize=\"" +
         std::to_string(l.questionSize) +
         "\" align=\"left\" text=\"Receive notifications when we\\nrelease new " + l.channel +
         " games?\">\n      " + kGlow + "\n    </item>\n";
    s += "    <item type=\"static\" medium=\"text\" x=\"" + x(39) +
         "\" y=\"47\" width=\"249\" height=\"66\" color=\"0x000000\" rollover=\"0xFFFF66\" "
         "font=\"{font1}\" fontsize=\"50\" align=\"center\" text=\"" +
         m.answer + "\">\n      " + kGlow + "\n    </item>\n";
    s += "    <item type=\"static\" medium=\"text\" x=\"" + x(316) +
         "\" y=\"106\" width=\"134\" height=\"27\" color=\"0xFFFFFF\" rollover=\"0xFFFF66\" "
         "font=\"{font1}\" fontsize=\"15\" align=\"center\" text=\"Tap to toggle\"/>\n";
    s += "    <item type=\"button\" medium=\"rect\" x=\"" + n(l.buttonX) + "\" y=\"1\" width=\"" +
         n(l.buttonW) + "\" height=\"145\" action=\"" + m.action + "\"/>\n";
    // The test looks at the first character, so the pointer must not be null. The button's x of
    // 400 ignores dx and fits a panel that starts at 0; a shifted layout with a close button would
    // need its own position.
    if (*l.closeAction)
        s += std::string(
                 "    <item type=\"button\" medium=\"bitmap\" source=\"closeButton.png\" "
                 "x=\"400\" y=\"0\" action=\"") +
             l.closeAction + "\"/>\n";
    return s + "  </menu>\n";
}

// Writes the "yes" menu 101 and the "no" menu 102, whose tap actions lead to each other and store
// the opposite answer. With the key notifyHiddenObject, a tap on 101 gives
// "showMenu,102;setVar,notifyHiddenObject,false". The ids must match ifTrue and ifFalse in the
// config text, and the key must match its varName, or the overlay would open on an answer other
// than the stored one.
std::string notifyDefinition(const std::string& config, const NotifyLayout& l,
                             const std::string& key) {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<promotion>\n" + config;
    // The string behind c_str() lives until the end of this whole statement, long enough for
    // notifyMenu to copy it. Moving the menu into a named variable would leave its action pointer
    // dangling.
    s += notifyMenu({"101", "notificationToggleYes", "smallHappy.png", "Yes!",
                     ("showMenu,102;setVar," + key + ",false").c_str()},
                    l);
    s += notifyMenu({"102", "notificationToggleNo", "smallSad.png", "No",
                     ("showMenu,101;setVar," + key + ",true").c_str()},
                    l);
    return s + "</promotion>\n";
}

constexpr const char* kNotifyDynamicConfig =
    R"(  <config type="overlay" visibleOn="game_end,main_menu" width="450" height="135" alignX="right" alignY="top">
    <background type="none"/>
    <initialMenu type="determinedByVariable" varName="{notifyChannel}" ifTrue="101" ifFalse="102"/>
  </config>
)";
// Unlike the dynamic one, this config gives no size and no alignment; the panel's place within the
// overlay comes from the shifted numbers of its layout.
constexpr const char* kNotifyHiddenObjectConfig =
    R"(  <config type="overlay" visibleOn="game_end,main_menu">
    <background type="none"/>
    <initialMenu type="determinedByVariable" varName="notifyHiddenObject" ifTrue="101" ifFalse="102"/>
  </config>
)";

// The desktop's test messages (adverts, scores, achievements): the text of game config variable
// testingMessage on a panel that stays up through the next game state until its close button.
constexpr const char* kDesktopMessage = "desktopMessage";
// Used for drawing the panel, and repeated as width and height in the definition below; the two
// have to change together.
constexpr double kMessageW = 600, kMessageH = 260;
constexpr const char* kDesktopMessageDefinition = R"(<?xml version="1.0" encoding="utf-8"?>
<promotion>
  <config type="overlay" visibleOn="message" autoHide="false" layerPosition="99" width="600" height="260" alignX="center" alignY="center">
    <background type="none"/>
  </config>
  <menu id="root" name="root">
    <item type="static" medium="bitmap" source="panel.png" x="0" y="0"/>
    <item type="static" medium="text" x="40" y="22" width="520" height="24" color="0xF2C14E" fontsize="18" align="center" text="Desktop test message">
      <filter type="dropShadow" color="0x000000" alpha="0.6" distance="2" blurX="3" blurY="3"/>
    </item>
    <item type="static" medium="text" x="40" y="58" width="520" height="176" color="16777215" fontsize="16" align="center" text="{testingMessage}"/>
    <item type="button" medium="bitmap" source="closeButton.png" x="554" y="14" action="closeOverlay,desktopMessage">
      <filter type="dropShadow" color="0x000000" alpha="0.5" distance="2" blurX="3" blurY="3">
        <rollover color="0xF2C14E" alpha="0.9" distance="0" blurX="8" blurY="8"/>
      </filter>
    </item>
  </menu>
</promotion>
)";

// The size is cut to whole pixels, and the recipe is not scaled to it: the caller must pass the
// size for which the recipe was drawn. Callers create the target folder beforehand.
bool writePicture(const json& draw, double w, double h, const fs::path& file) {
    const auto picture = launcherart::build(draw);
    const runtime::Surface s =
        runtime::snapshot(*picture, static_cast<int>(w), static_cast<int>(h), 0);
    return launcherart::write(s, file);
}

// The plum plate with a gold rim that the pack's panels stand on, and the pack's three gems.
json panel(double panelW = kPanelW, double panelH = kPanelH) {
    // The steps are listed from back to front: shadow, plate, thin inner rim, gems. The same
    // recipe serves the 450 x 135 overlays and the 600 x 260 message, because the plate and the
    // height of the gems follow the arguments while margins and corner radii stay fixed.
    json d = json::array();
    // A margin of 6 keeps the plate off the stage's edges and leaves room for its shadow.
    const double w = panelW - 12, h = panelH - 14;
    d.push_back(roundRect(9, 11, w, h, 18, solid("#000000", 0.35)));
    d.push_back(roundRect(6, 6, w, h, 18, vertical({"#2e1c50", kPlum}), stroke(3, kGold)));
    // Inset by 6 on all sides: for the default panel the plate spans x 6 to 444 and this rim 12 to
    // 438. The null fill lets the plate's gradient show through.
    d.push_back(roundRect(12, 12, w - 12, h - 12, 13, nullptr, stroke(1.2, kGold, 0.5)));
    // The diamonds are centred at x 42, 56 and 70, each 10 wide with gaps of 4. The middle one
    // lines up with the smoke badge, which is 84 wide and placed at x 14. At the default height
    // they sit at y 110.
    for (int i = 0; i < 3; ++i) {
        const double cx = 56 + (i - 1) * 14, cy = panelH - 25;
        d.push_back(polygon({cx, cy - 5, cx + 5, cy, cx, cy + 5, cx - 5, cy},
                            solid(launcherart::kGemColours[i]), stroke(1, kPlum)));
    }
    return d;
}

// An emoji glyph on a soft gold halo, as the pack's badges are drawn.
json badge(const std::string& glyph, double size) {
    // Both gradient colours are the same gold, so only the opacity changes, from 0.35 in the
    // middle to nothing at the edge. For size 100 the halo has radius 48 and the glyph size 70.
    json d = json::array();
    const double c = size / 2;
    d.push_back(circle(c, c, c - 2,
                       {{"type", "radial"},
                        {"colors", {kGold, kGold}},
                        {"alphas", {0.35, 0}},
                        {"ratios", {0, 255}}}));
    // A braced list whose entries are all pairs starting with a string becomes a JSON object; an
    // entry of another shape would turn the whole step into an array.
    d.push_back({{"op", "emoji"}, {"x", c}, {"y", c}, {"size", size * 0.7}, {"text", glyph}});
    return d;
}

// A round plum button with a gold rim and a gold cross.
json closeButton() {
    // Laid out for 32 x 32: radius 14 plus half the rim's width reaches 15.25 from the centre,
    // just inside the edge. Other sizes need new numbers, since nothing here scales.
    json d = json::array();
    d.push_back(circle(16, 16, 14, vertical({"#3a2463", kPlum}), stroke(2.5, kGold)));
    d.push_back(polyline({10, 10, 22, 22}, stroke(3.5, kGold)));
    d.push_back(polyline({22, 10, 10, 22}, stroke(3.5, kGold)));
    return d;
}

constexpr double kSettingsSize = 72;

// The settings button of quick launch: a round plum button with a gold rim and a padlock.
json settingsButton() {
    // The coordinates are fixed for the 72 x 72 picture: the disc and half its rim reach 34.5 from
    // the centre at 36. Changing kSettingsSize alone would crop the button or leave it off centre.
    json d = json::array({circle(38, 40, 33, solid("#000000", 0.35))});
    d.push_back(circle(36, 36, 33, vertical({"#4a2a78", "#24123d"}), stroke(3, kGold)));
    d.push_back({{"op", "emoji"}, {"x", 36}, {"y", 37}, {"size", 34}, {"text", "🔒"}});
    return d;
}

using Assets = std::vector<std::pair<std::string, std::string>>;  // name, kind

// A file that cannot be opened puts the stream in a failed state, so the output does nothing and
// the result is false. An existing file is replaced.
bool writeText(const fs::path& file, const char* text) {
    std::ofstream out(file, std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// "<name>.pack", listing the assets of the folder "<name>/".
bool writePackFile(const fs::path& packs, const std::string& name, const Assets& assets) {
    // The paths are relative to the folder that holds the pack file and are joined with "/" as
    // plain text, so they read the same on every platform, for example "sampleOverlay/panel.png".
    json list = json::array();
    for (const auto& [asset, kind] : assets)
        list.push_back({{"name", asset}, {"kind", kind}, {"file", name + "/" + asset}});
    std::ofstream pack(packs / (name + ".pack"), std::ios::trunc);
    pack << json{{"assets", list}}.dump(1) << '\n';
    return static_cast<bool>(pack);
}

// Creating the pack's folder also creates the packs folder above it, which writePackFile needs at
// the end. Directory errors are thrown as exceptions here, while failed writes come back as false.
bool writeSample(const fs::path& packs) {
    const fs::path folder = packs / kSample;
    fs::create_directories(folder);
    if (!writeText(folder / (std::string(kSample) + ".xml"), kSampleDefinition)) return false;
    // The chain stops at the first picture that fails, so the pack file is not written or updated;
    // files already written stay on disk. The sizes given to badge and to writePicture must be
    // equal, or the badge would be off centre.
    if (!writePicture(panel(), kPanelW, kPanelH, folder / "panel.png") ||
        !writePicture(badge("😊", 100), 100, 100, folder / "smallHappy.png") ||
        !writePicture(badge("😞", 100), 100, 100, folder / "smallSad.png") ||
        !writePicture(badge("💨", 84), 84, 84, folder / "smallSmoke.png") ||
        !writePicture(closeButton(), 32, 32, folder / "closeButton.png"))
        return false;
    return writePackFile(packs, kSample,
                         {{std::string(kSample) + ".xml", "data"},
                          {"panel.png", "picture"},
                          {"smallHappy.png", "picture"},
                          {"smallSad.png", "picture"},
                          {"smallSmoke.png", "picture"},
                          {"closeButton.png", "picture"}});
}

// Only the pictures that its one menu uses are drawn: there is no second answer, hence no sad
// face, and no close button.
bool writeQuickLaunch(const fs::path& packs) {
    const fs::path folder = packs / kQuickLaunch;
    fs::create_directories(folder);
    if (!writeText(folder / (std::string(kQuickLaunch) + ".xml"), kQuickLaunchDefinition))
        return false;
    if (!writePicture(panel(), kPanelW, kPanelH, folder / "panel.png") ||
        !writePicture(badge("😊", 100), 100, 100, folder / "smallHappy.png") ||
        !writePicture(badge("💨", 84), 84, 84, folder / "smallSmoke.png"))
        return false;
    return writePackFile(packs, kQuickLaunch,
                         {{std::string(kQuickLaunch) + ".xml", "data"},
                          {"panel.png", "picture"},
                          {"smallHappy.png", "picture"},
                          {"smallSmoke.png", "picture"}});
}

// withClose must agree with the closeAction of the layout behind the definition; otherwise the XML
// would name a picture that the pack lacks, or the pack would carry one that nothing shows. No
// panel picture is drawn, because notifyMenu uses a filled rectangle instead.
bool writeNotify(const fs::path& packs, const std::string& name, const std::string& definition,
                 bool withClose) {
    const fs::path folder = packs / name;
    fs::create_directories(folder);
    if (!writeText(folder / (name + ".xml"), definition.c_str())) return false;
    if (!writePicture(badge("😊", 100), 100, 100, folder / "smallHappy.png") ||
        !writePicture(badge("😞", 100), 100, 100, folder / "smallSad.png") ||
        !writePicture(badge("💨", 84), 84, 84, folder / "smallSmoke.png") ||
        (withClose && !writePicture(closeButton(), 32, 32, folder / "closeButton.png")))
        return false;
    Assets assets = {
        {"smallSmoke.png", "picture"}, {"smallHappy.png", "picture"}, {"smallSad.png", "picture"}};
    // Same condition as for the drawing above, so the list names the close button only when its
    // file was written.
    if (withClose) assets.push_back({"closeButton.png", "picture"});
    assets.push_back({name + ".xml", "data"});
    return writePackFile(packs, name, assets);
}

bool writeNotifyOverlays(const fs::path& packs) {
    const NotifyLayout dynamic{
        0, 0, 450, 135, 325, 0, 450, 15, "{channelName}", "closeOverlay,notifyDynamic"};
    // The panel runs from 168 to 168 + 433 = 601, and the tap area from 155 ends at 601 as well.
    // The 100 wide face at 497 ends at 597, just inside. The first value, 160, shifts only the
    // smoke and the texts.
    const NotifyLayout hiddenObject{160, 168, 433, 131, 497, 155, 446, 16, "hidden object", ""};
    return writeNotify(packs, kNotifyDynamic,
                       notifyDefinition(kNotifyDynamicConfig, dynamic, "{notifyChannel}"), true) &&
           writeNotify(
               packs, kNotifyHiddenObject,
               notifyDefinition(kNotifyHiddenObjectConfig, hiddenObject, "notifyHiddenObject"),
               false);
}

// Passes its own size to both the panel recipe and the picture; with the recipe's defaults the
// plate would fill only part of the 600 x 260 image.
bool writeDesktopMessage(const fs::path& packs) {
    const fs::path folder = packs / kDesktopMessage;
    fs::create_directories(folder);
    if (!writeText(folder / (std::string(kDesktopMessage) + ".xml"), kDesktopMessageDefinition) ||
        !writePicture(panel(kMessageW, kMessageH), kMessageW, kMessageH, folder / "panel.png") ||
        !writePicture(closeButton(), 32, 32, folder / "closeButton.png"))
        return false;
    return writePackFile(packs, kDesktopMessage,
                         {{std::string(kDesktopMessage) + ".xml", "data"},
                          {"panel.png", "picture"},
                          {"closeButton.png", "picture"}});
}

}  // namespace

// Stops at the first pack that fails, so the later ones are then not written, and packs finished
// before it remain.
bool writePacks(const fs::path& packs) {
    return writeSample(packs) && writeQuickLaunch(packs) && writeNotifyOverlays(packs) &&
           writeDesktopMessage(packs);
}

// Independent of writePacks: it creates its own folder, and the two can run in either order.
bool writePictures(const fs::path& pictures) {
    fs::create_directories(pictures);
    return writePicture(settingsButton(), kSettingsSize, kSettingsSize,
                        pictures / "quickLaunchSettings.png");
}

}  // namespace overlayart
