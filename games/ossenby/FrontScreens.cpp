/*
 * Holds the layout tables of the menu, settings and credits screens as XML text and joins them
 * with titles and credit lists into one content object. Controller passes that object to the
 * engine's flow. Buttons carry a btnName number besides their symbol name, so the two must be
 * edited with care.
 */
#include "FrontScreens.h"

namespace ossenby {

namespace {

// The btnName numbers are 0, 1, 2 and 4, with 3 left out. The settings and quit buttons mirror
// each other about x 512: 300 and 724 are both 212 away, with rot -4 and 4.
constexpr const char* kMenu = R"(<data>
  <asset type="g" name="menu_deco" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="butt_play" btnName="0" pX="512" pY="300" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="butt_settings" btnName="1" pX="300" pY="452" sX="1" sY="1" alpha="1" rot="-4"/>
  <asset type="sb_btn" name="butt_credits" btnName="2" pX="512" pY="462" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="butt_quit" btnName="4" pX="724" pY="452" sX="1" sY="1" alpha="1" rot="4"/>
</data>)";

// The board symbol "coomon_deco" is fixed as written; do not correct it.
constexpr const char* kSettings = R"(<data>
  <asset type="g" name="coomon_deco" pX="512" pY="300" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="common_menu_button" btnName="0" pX="512" pY="458" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="mc_btn" name="MusicBtn" btnName="1" pX="412" pY="296" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="mc_btn" name="SoundBtn" btnName="2" pX="612" pY="296" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";

// Uses the same board symbol as the settings table, but its button sits 28 lower, at 486 against
// 458.
constexpr const char* kCredits = R"(<data>
  <asset type="g" name="coomon_deco" pX="512" pY="300" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="common_menu_button" btnName="0" pX="512" pY="486" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";

// Variant.cpp has its own constant with this value; change both to keep the colours alike.
constexpr std::uint32_t kInk = 0x3b1f5c;

}  // namespace

// The content is built on the first call and lives until the program ends, so callers may keep the
// reference. The designated initialisers must stay in the order in which the struct declares its
// fields. The second credits column is left empty to go with oneColumn.
const engine::FrontScreenContent& frontScreens() {
    static const engine::FrontScreenContent content{
        .menuTable = kMenu,
        .settingsTable = kSettings,
        .settingsTitle = {"SETTINGS", "_Komix", 40, kInk, false, 512, 110},
        .creditsTable = kCredits,
        .creditsTitle = {"CREDITS", "_Komix", 40, kInk, true, 512, 84},
        .creditsColumn = {"", "_Komix", 15, kInk, true, 512, 136, 420},
        .creditsColumn2 = {},
        // One column under the title: the lists are kept short to stand clear of the button.
        .leftCredits = {"ART AND IDEAS", "QUILLVANE", "", "2D GRAPHICS", "QUILLVANE",
                        "CAIRO, PANGO, NOTO COLOR EMOJI", ""},
        .rightCredits = {"PROGRAMMING", "QUILLVANE", "SDL2, PUGIXML, NLOHMANN JSON", "",
                         "PRODUCTION AND STORY", "QUILLVANE", "", "QUALITY ASSURANCE", "QUILLVANE",
                         "", "FONTS: COMIC NEUE, LIBERATION, DEJAVU"},
        .oneColumn = true,
    };
    return content;
}

}  // namespace ossenby
