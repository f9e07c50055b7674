/*
 * Draws a box whose type decides its size, its buttons and what is marked on them. The constructor
 * depends on its order: the board is measured and scaled first, because the sheet, the button
 * table and the texts use its final size, and the steps that adjust buttons come after
 * createScene. A click-to-close box takes a hold on the countdown and gives it back through
 * closeTipBoard, while the other types leave the response to a button to whoever receives its
 * payload.
 */
#include "engine/screens/MsgBox.h"

#include <algorithm>
#include <array>

#include "engine/core/Constants.h"
#include "engine/core/GameVariant.h"
#include "engine/flow/BaseController.h"
#include "engine/save/SceneInfo.h"
#include "engine/screens/DialogScreen.h"
#include "engine/screens/MessageTextScreeen.h"
#include "engine/screens/ModeSelectScreen.h"
#include "runtime/display/Shape.h"
#include "runtime/events/MouseEvent.h"

namespace engine {

namespace {

struct SearchButton {
    const char* payload;
    const char* symbol;
    double x, y;  // in the board's space (its top-left corner at 0, 0)
};

// The index is also the slot number for locks and scores, so the order must match the saved slots.
// The remaining corner of the grid, at 450, 370, is taken by the map button in tableOf.
constexpr std::array<SearchButton, 3> kSearchButtons{{{"ByPicture", "ByPictureBtn", 170, 230},
                                                      {"BySilhouete", "BySilhoueteBtn", 450, 230},
                                                      {"ByWord", "ByWordBtn", 170, 370}}};

const ScreenStyles& look() {
    return Constants::variant().screens;
}

}  // namespace

MsgBox::MsgBox(std::string_view title, std::uint32_t type, std::string_view text,
               std::shared_ptr<const runtime::SymbolLibrary> library)
    : BaseScene(std::move(library)), _msgType(type), txt_1(title), txt_2(text) {
    setName("MsgBox");
    // The constructor's parameter hides the member function of the same name and has already been
    // moved from, so this-> is needed here.
    bg = LibraryClass(this->library(), std::string(look().board)).create();
    const runtime::Rectangle box = bg->getBounds(bg.get());
    const bool small = _msgType == kDifficulty;
    const unsigned titleSize = small ? 26 : 28, textSize = small ? 14 : 18;
    constexpr double kGap = 16;
    // Each call makes new text objects and returns their joint height. The scale search calls it
    // for trial widths, and the call further down makes the texts that are shown.
    const auto build = [&](double width) {
        // The lower bound keeps a narrow board from giving a negative width, which could not be
        // converted to unsigned.
        const auto w = static_cast<unsigned>(std::max(20.0, width));
        tf_1 = std::make_shared<Text>(txt_1, look().titleFont, titleSize, w, look().boxTitleInk);
        tf_2 = txt_2.empty()
                   ? nullptr
                   : std::make_shared<Text>(txt_2, look().textFont, textSize, w, look().ink);
        return tf_1->height() + (tf_2 ? kGap + tf_2->height() : 0);
    };
    // A message is drawn on a board as small as its texts allow, so that a tip leaves the scene
    // and the item panel in view; the boards with buttons keep their size.
    const double scale =
        _msgType == kClickToClose ? boardScaleFor(box.width, box.height, 5, 40, 0.6, build) : 1;
    bg->setScale(scale);
    boardW_ = box.width * scale;
    boardH_ = box.height * scale;
    // The board's top-left corner at the box's origin, whatever its registration.
    bg->setPosition(-box.x * scale, -box.y * scale);
    bg->setMouseEnabled(false);
    const double left = Constants::SCENE_WIDTH / 2 - boardW_ / 2;
    const double top = Constants::SCENE_HEIGHT / 2 - boardH_ / 2;
    auto sheet = std::make_shared<runtime::Shape>();
    sheet->graphics().beginFill(0x000000, 0.7);
    // The box itself is moved to left, top, so the sheet starts at the negative of that: with left
    // 200 it begins at x -200, which is 0 in the scene.
    sheet->graphics().drawRect(-left, -top, Constants::SCENE_WIDTH, Constants::SCENE_HEIGHT);
    sheet->graphics().endFill();
    addChild(sheet);
    addChild(bg);
    setPosition(left, top);

    if (_msgType == kClickToClose) {
        Constants::isTutorial = true;
        held_ = holdCountdownForTip();
        setMouseChildren(false);
        tap_ = addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) { close(); });
    } else {
        // tableOf reads boardW_ and boardH_, so it must not run before they are set.
        setTable("<data>\n" + tableOf() + "</data>");
    }
    // The 10 taken off is the margin of 5 on both sides. A message is centred in height, so 180 of
    // content on a board 300 high starts at 60; the other types start at 24 and leave the space
    // below for buttons.
    const double content = build(boardW_ - 10);
    tf_1->setPosition(5, _msgType == kClickToClose ? (boardH_ - content) / 2 : 24);
    tf_1->setMouseEnabled(false);
    addChild(tf_1);
    if (tf_2) {
        tf_2->setPosition(5, tf_1->y() + tf_1->height() + (small ? 6 : kGap));
        tf_2->setMouseEnabled(false);
        addChild(tf_2);
    }
    // The two steps after this look up buttons by name, so the buttons must exist by then.
    createScene();
    if (_msgType == kDifficulty) placeDifficultyButtons();
    if (_msgType == kSearchType) markSearchTypes();
}

MsgBox::~MsgBox() = default;

// Positions are in the board's space. A board of 600 x 400 puts a pair of buttons at x 160 and
// 440, y 310.
std::string MsgBox::tableOf() const {
    const double mid = boardW_ / 2;
    const double low = boardH_ - 90;
    switch (_msgType) {
        case kContinueOffer:
            return assetXml("sb_btn", "NewGameBtn", "NewGame", mid - 140, low) +
                   assetXml("sb_btn", "ContinueBtn", "Continue", mid + 140, low);
        case kSearchType: {
            std::string xml;
            for (const SearchButton& b : kSearchButtons)
                xml += assetXml("sb_btn", b.symbol, b.payload, b.x, b.y);
            return xml + assetXml("sb_btn", "CommonMapBtn", "ReturnToMenu", 450, 370);
        }
        case kDifficulty:
            // The y of 0 is provisional: placeDifficultyButtons moves the buttons once the help
            // text has a height to measure.
            return assetXml("sb_btn", "CasualBtn", "Casual", mid, 0) +
                   assetXml("sb_btn", "NormalBtn", "Normal", mid, 0) +
                   assetXml("sb_btn", "ExpertBtn", "Expert", mid, 0);
        case kTimeUp:
            return assetXml("sb_btn", "PlayAgainBtn", "PlayAgain", mid + 140, low) +
                   assetXml("sb_btn", "common_menu_button", "TimeUpReturnToMenu", mid - 140, low);
        default:
            return {};
    }
}

// Each difficulty button stands in the gap after its paragraph of the help.
void MsgBox::placeDifficultyButtons() {
    if (!tf_2) return;
    const double line = tf_2->height() / 20;  // the help is 20 lines with its gaps
    const std::array<std::pair<const char*, double>, 3> rows{
        {{"Casual", 5.6}, {"Normal", 14.6}, {"Expert", 21.6}}};
    for (const auto& [name, at] : rows)
        if (const auto b = part(name)) b->setY(tf_2->y() + line * at);
}

void MsgBox::markSearchTypes() {
    const BaseController* c = BaseController::instance();
    if (!c || !c->gameInfo) return;
    const std::uint32_t i = c->currentSceneNum();
    const auto& scenes = c->gameInfo->sceneInfo;
    // This pass comes before the check for the scene's own record, since the locks depend on the
    // scene before it.
    for (std::uint32_t t = 0; t < kSearchButtons.size(); ++t)
        if (searchTypeLocked(scenes, i, t)) lockButton(kSearchButtons[t].payload, 0.8, 0xCCCCCC);
    if (i >= scenes.size()) return;
    for (std::uint32_t t = 0; t < kSearchButtons.size(); ++t) {
        if (scenes[i].doneAt(t) != 1) continue;
        const auto button = part(kSearchButtons[t].payload);
        if (!button) continue;
        // The bounds are taken in the box's coordinates because the check mark and the label
        // become children of the box, not of the button. A button from x 100 with width 140 gets
        // its mark at x 232.
        const runtime::Rectangle r = button->getBounds(this);
        auto check = LibraryClass(library(), "green").create();
        check->setPosition(r.x + r.width - 8, r.y + 8);
        check->setMouseEnabled(false);
        addChild(check);
        auto label = std::make_shared<Text>("SCORE: " + std::to_string(scenes[i].scoreAt(t)),
                                            look().textFont, 18, 1, look().ink);
        // The label's own width is needed to centre it: 90 wide over a button centred at 170, it
        // starts at 125.
        label->setPosition(r.x + r.width / 2 - label->width() / 2, r.y - label->height() - 2);
        label->setMouseEnabled(false);
        addChild(label);
    }
}

void MsgBox::lockButton(std::string_view payload, double fraction, std::uint32_t colour) {
    // The qualifier is required, because the member function hides the free one of the same name.
    // A payload without a button is ignored.
    if (const auto b = part(payload)) engine::lockButton(*b, fraction, colour);
}

void MsgBox::btnClick(runtime::Event& event) {
    sendButtonPayload(event);
}

void MsgBox::close() {
    closeTipBoard(*this, tap_, held_);
}

void MsgBox::destroy() {
    if (destroyed_) return;
    // Set before the teardown, so that a nested call made during it returns at once.
    destroyed_ = true;
    if (tap_ != 0) (void)removeEventListener(tap_);
    tap_ = 0;
    BaseScene::destroy();
}

}  // namespace engine
