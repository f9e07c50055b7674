/*
 * Supplies the layout tables, title styles and credit texts of the menu, settings and credits
 * screens. The tables are XML strings kept in this file, and frontScreens() binds them to their
 * titles and columns in one record that is built once and shared by its callers.
 */
#include "FrontScreens.h"

namespace tarrowind {

namespace {

// The rows are not in screen order: by pY the buttons run play (240), settings (330), credits
// (410), quit (490). Their btnName numbers 0, 1, 2 and 4 follow neither order, so keep them when
// moving a row.
constexpr const char* kMenu = R"(<data>
  <asset type="g" name="menu_deco" pX="0" pY="0" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="butt_settings" btnName="1" pX="812" pY="330" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="butt_credits" btnName="2" pX="812" pY="410" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="butt_play_story_mode" btnName="0" pX="812" pY="240" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="sb_btn" name="butt_quit" btnName="4" pX="812" pY="490" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";

constexpr const char* kSettings = R"(<data>
  <asset type="g" name="msg_deco" pX="512" pY="300" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="g" name="tutorial" pX="512" pY="200" sX="0.5" sY="0.5" alpha="1" rot="0"/>
  <asset type="sb_btn" name="btn_common_menu" btnName="0" pX="512" pY="492" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="mc_btn" name="MusicBtn" btnName="1" pX="420" pY="362" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="mc_btn" name="SoundBtn" btnName="2" pX="604" pY="362" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";

// The picture is smaller and higher than in the settings table (0.35 at 158 against 0.5 at 200),
// because the credit columns start at 216.
constexpr const char* kCredits = R"(<data>
  <asset type="g" name="msg_deco" pX="512" pY="300" sX="1" sY="1" alpha="1" rot="0"/>
  <asset type="g" name="tutorial" pX="512" pY="158" sX="0.35" sY="0.35" alpha="1" rot="0"/>
  <asset type="sb_btn" name="btn_common_menu" btnName="0" pX="512" pY="506" sX="1" sY="1" alpha="1" rot="0"/>
</data>)";

constexpr std::uint32_t kTitleInk = 0xf4f1de;
constexpr std::uint32_t kInk = 0xe0f2f1;

}  // namespace

const engine::FrontScreenContent& frontScreens() {
    // The credit columns stand 152 either side of x 512, at 360 and 664. That puts them 304 apart,
    // 8 more than their width of 296, so a wider column would overlap its neighbour.
    static const engine::FrontScreenContent content{
        .menuTable = kMenu,
        .settingsTable = kSettings,
        .settingsTitle = {"Settings", "_TektonProBoldCond", 42, kTitleInk, false, 512, 58},
        .creditsTable = kCredits,
        .creditsTitle = {"Credits", "_TektonProBoldCond", 42, kTitleInk, false, 512, 48},
        .creditsColumn = {"", "_TektonProBoldCond", 16, kInk, true, 360, 216, 296},
        .creditsColumn2 = {"", "_TektonProBoldCond", 16, kInk, true, 664, 216, 296},
        .leftCredits = {"ART AND IDEAS", "QUILLVANE", "", "2D GRAPHICS", "QUILLVANE",
                        "DRAWN WITH CAIRO AND PANGO", "", "PICTURES", "NOTO COLOR EMOJI"},
        .rightCredits = {"PROGRAMMING", "QUILLVANE", "SDL2, PUGIXML, NLOHMANN JSON", "",
                         "PRODUCTION AND STORY", "QUILLVANE", "", "QUALITY ASSURANCE", "QUILLVANE",
                         "", "FONTS", "COMIC NEUE, LIBERATION, DEJAVU"},
    };
    return content;
}

}  // namespace tarrowind
