/*
 * Supplies the menu, settings and credits screens with their layout tables, titles and credit
 * lines as one constant content object. The tables are XML text with one row per picture or
 * button. frontScreens() points the object at them on its first call and returns that same object
 * from then on.
 */
#include "FrontScreens.h"

namespace velmora {

namespace {

// The logo and the four buttons start at alpha 0, so they stay unseen until something raises it;
// the deco and the black picture start at alpha 1. btnName is what tells the buttons apart, and
// the numbers run 0, 1, 2, 4, not in row order.
constexpr const char* kMenu = R"(<data>
  <asset type="g" name="menu_deco" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="g" name="logo" pX="512" pY="165" sX="0.5" sY="0.5" alpha="0" rot="0"/>
  <asset type="g" name="black" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="butt_settings" btnName="1" pX="392" pY="438" sX="1" sY="1" alpha="0" rot="0"/>
  <asset type="sb_btn" name="butt_credits" btnName="2" pX="632" pY="438" sX="1" sY="1" alpha="0" rot="0"/>
  <asset type="sb_btn" name="butt_play" btnName="0" pX="512" pY="352" sX="1" sY="1" alpha="0" rot="0"/>
  <asset type="sb_btn" name="butt_quit" btnName="4" pX="512" pY="524" sX="1" sY="1" alpha="0" rot="0"/>
</data>)";

// A btnName counts only within its own table: 0 is butt_play in the menu but mapa_menu_btn here
// and in the credits.
constexpr const char* kSettings = R"(<data>
  <asset type="g" name="tutorial" pX="512" pY="300" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="mapa_menu_btn" btnName="0" pX="512" pY="462" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="mc_btn" name="MusicBtn" btnName="1" pX="422" pY="292" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="mc_btn" name="SoundBtn" btnName="2" pX="602" pY="292" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";

constexpr const char* kCredits = R"(<data>
  <asset type="g" name="tutorial" pX="512" pY="300" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="mapa_menu_btn" btnName="0" pX="512" pY="478" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";

// Variant.cpp has its own kInk with the same value, so a new ink colour has to be set in both.
constexpr std::uint32_t kInk = 0x4a2a0c;

}  // namespace

const engine::FrontScreenContent& frontScreens() {
    // Designated initialisers must keep the order in which the struct declares its fields. The two
    // credit columns differ only in x, 364 against 660, and an empty string in their lists leaves
    // a gap between groups.
    static const engine::FrontScreenContent content{
        .menuTable = kMenu,
        .logoIntro = true,
        .settingsTable = kSettings,
        .settingsTitle = {"Settings", "_TraceMe", 40, kInk, false, 512, 118},
        .creditsTable = kCredits,
        .creditsTitle = {"Credits", "_TraceMe", 40, kInk, false, 512, 104},
        .creditsColumn = {"", "_AdobeHebrew", 16, kInk, true, 364, 168, 292},
        .creditsColumn2 = {"", "_AdobeHebrew", 16, kInk, true, 660, 168, 292},
        .leftCredits = {"ART AND IDEAS", "QUILLVANE", "", "2D GRAPHICS", "QUILLVANE",
                        "DRAWN WITH CAIRO AND PANGO", "", "PICTURES", "NOTO COLOR EMOJI"},
        .rightCredits = {"PROGRAMMING", "QUILLVANE", "SDL2, PUGIXML, NLOHMANN JSON", "",
                         "PRODUCTION AND STORY", "QUILLVANE", "", "QUALITY ASSURANCE", "QUILLVANE",
                         "", "FONTS", "COMIC NEUE, LIBERATION, DEJAVU"},
    };
    return content;
}

}  // namespace velmora
