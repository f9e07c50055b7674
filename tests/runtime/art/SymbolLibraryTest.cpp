/*
 * Builds symbol libraries from JSON manifests and checks what they make of good, bad and runaway
 * entries. A manifest is parsed into named entries first, and display objects, pictures and sounds
 * are made from them on request, so some faults show while loading and others when a symbol is
 * created. In both cases the error is logged and the caller still gets something usable: an empty
 * library or a placeholder object. Later tests cover tinting, drawing on other threads, PNG
 * replacements, libraries registered by owner, and the sharing of emoji pictures.
 */
#include "runtime/art/SymbolLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/art/EmojiPicture.h"
#include "runtime/audio/SoundManager.h"
#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/render/Snapshot.h"
#include "runtime/text/TextField.h"

namespace runtime {
namespace {

constexpr const char* kManifest = R"({
  "symbols": {
    "Board": {"kind": "graphic", "width": 60, "height": 30, "registration": "center",
      "draw": [
        {"op": "roundRect", "x": 0, "y": 0, "w": 60, "h": 30, "r": 6, "fill": "#3355aa",
         "line": {"width": 2, "color": "#ffffff"}},
        {"op": "text", "x": 30, "y": 6, "text": "Play", "size": 12, "color": "#ffffff",
         "align": "center"}]},
    "Switch": {"kind": "clip", "frames": [
        {"label": "off", "draw": [{"op": "circle", "x": 10, "y": 10, "r": 8, "fill": "#ff0000"}]},
        {"label": "on", "draw": [{"op": "circle", "x": 10, "y": 10, "r": 8, "fill": "#00ff00"}]}]},
    "PlayButton": {"kind": "button", "up": "Board",
      "over": {"draw": [{"op": "rect", "x": 0, "y": 0, "w": 60, "h": 30, "fill": "#ffaa00"}]}},
    "Key": {"kind": "item", "emoji": "\ud83d\udd11", "size": 48, "registration": "center"},
    "Logo": {"kind": "graphic", "width": 40, "height": 20,
      "draw": [{"op": "rect", "x": 0, "y": 0, "w": 40, "h": 20, "fill": "#000000"}]},
    "muza": {"kind": "sound", "file": "muza.wav"},
    "Broken": {"kind": "graphic", "draw": [{"op": "spiral"}]},
    "Escape": {"kind": "bitmap", "file": "../secret.png"},
    "Loop": {"kind": "clip", "frames": [{"symbol": "Loop"}]}
  }
})";

class SymbolLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The running test's name is part of the path, so different tests of this fixture do not
        // share a folder even when run in parallel processes. Removing the folder first clears
        // what an aborted run may have left.
        dir_ = std::filesystem::temp_directory_path() /
               ("qv_art_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "manifest.json") << kManifest;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(SymbolLibraryTest, LoadsGoodEntriesAndLogsBadOnes) {
    LogCapture log;
    const auto lib = SymbolLibrary::fromManifest(dir_ / "manifest.json");
    EXPECT_TRUE(lib->hasSymbol("Board"));
    EXPECT_TRUE(lib->hasSymbol("muza"));
    EXPECT_FALSE(lib->hasSymbol("Broken"));
    EXPECT_TRUE(log.contains("Broken"));
    const SymbolInfo* board = lib->info("Board");
    ASSERT_NE(board, nullptr);
    // "center" registration is half of the declared size: 60 by 30 gives 30 and 15.
    EXPECT_EQ(board->regX, 30);
    EXPECT_EQ(board->regY, 15);

    LogCapture bad;
    // The three failures, bad JSON, an unreadable file and an unknown package, each return an
    // empty library and not null, which is why symbolNames can be called on the result directly.
    EXPECT_TRUE(SymbolLibrary::fromJson("{not json", dir_)->symbolNames().empty());
    EXPECT_TRUE(SymbolLibrary::fromManifest(dir_ / "none.json")->symbolNames().empty());
    EXPECT_TRUE(SymbolLibrary::fromPackage("nowhere/art/manifest.json")->symbolNames().empty());
    EXPECT_TRUE(bad.contains("not valid JSON"));
    EXPECT_TRUE(bad.contains("cannot read art manifest"));
    EXPECT_TRUE(bad.contains("no packaged art manifest nowhere/art/manifest.json"));
}

TEST_F(SymbolLibraryTest, BuildsEachKind) {
    const auto lib = SymbolLibrary::fromManifest(dir_ / "manifest.json");
    const auto board = lib->createSymbol("Board");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->name(), "Board");
    // The box runs from -30 to 30 around the registration point. Its line is 2 wide and centred on
    // the edge, so 1 lies outside on each side: x is -31 and the width 62. The tolerance allows
    // one more pixel of rounding.
    const Rectangle b = board->getBounds(board.get());
    EXPECT_NEAR(b.x, -31, 1.01);  // registration in the centre; the stroke adds a pixel
    EXPECT_NEAR(b.width, 62, 1.01);

    // "Switch" does not ask to play, so the clip starts stopped. Frames count from 1, which makes
    // the label "on" frame 2.
    const auto clip = std::dynamic_pointer_cast<MovieClip>(lib->createSymbol("Switch"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->totalFrames(), 2);
    EXPECT_FALSE(clip->isPlaying());
    clip->gotoAndStop("on");
    EXPECT_EQ(clip->currentFrame(), 2);
    const Surface on = snapshot(*clip, 20, 20);
    // Pixels are 0xAARRGGBB. The point is the circle's centre, well away from its blended edge, so
    // the green is exact.
    EXPECT_EQ(on.pixel(10, 10), 0xff00ff00u);

    const auto button = std::dynamic_pointer_cast<SimpleButton>(lib->createSymbol("PlayButton"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->upState());
    // "PlayButton" gives no "down" state, and the over state's object is reused for it.
    EXPECT_NE(button->overState(), button->upState());
    EXPECT_EQ(button->downState(), button->overState());

    const auto key = lib->createSymbol("Key");
    const auto keyClip = std::dynamic_pointer_cast<MovieClip>(key);
    ASSERT_TRUE(keyClip);
    const auto bitmap = std::dynamic_pointer_cast<Bitmap>(keyClip->getChildAt(0));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->bitmapData()->width(), 48);
    // The bitmap is shifted by half of its 48 pixels, which places its centre on the clip's
    // origin.
    EXPECT_EQ(bitmap->x(), -24);
    EXPECT_TRUE(lib->createBitmapData("Key"));
    // A picture can be had from the emoji item, but not from a graphic described by drawing steps.
    EXPECT_FALSE(lib->createBitmapData("Board"));
}

TEST_F(SymbolLibraryTest, MissingNameGivesMagentaPlaceholder) {
    const auto lib = SymbolLibrary::fromManifest(dir_ / "manifest.json");
    struct Case {
        const char* name;
        const char* logged;
    };
    // One row for each reason a name yields no real object: unknown, of a kind that cannot be
    // displayed, built from itself, or pointing at a file outside the art folder. In every row the
    // caller still receives an object, so scene code need not test for null.
    const Case cases[] = {{"Nowhere", "is not in the library"},
                          {"muza", "is a sound"},
                          {"Loop", "names itself"},
                          {"Escape", "leaves the art folder"}};
    for (const Case& c : cases) {
        LogCapture log;
        const auto o = lib->createSymbol(c.name);
        ASSERT_TRUE(o) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
    }
    const auto missing = lib->createSymbol("Nowhere");
    const auto clip = std::dynamic_pointer_cast<MovieClip>(missing);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Nowhere");
    const auto label = std::dynamic_pointer_cast<TextField>(clip->getChildAt(0));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Nowhere");
    // A point near the far corner of the 100 by 40 snapshot is sampled, away from the label's
    // text, so the plain magenta fill shows.
    EXPECT_EQ(snapshot(*missing, 100, 40).pixel(90, 35), 0xffff00ffu);
}

// Manifests that would exhaust the stack, or symbols that would build without end, stop with
// a logged error: a manifest nested too deeply loads as empty, a symbol that names itself or
// builds too much gives a placeholder, and the library's other symbols still build.
TEST_F(SymbolLibraryTest, RunawayManifestsAndSymbolsStop) {
    {
        LogCapture log;
        // The brackets balance, so the text is valid JSON and its depth alone is the reason for
        // the refusal.
        const std::string deep = std::string(100000, '[') + std::string(100000, ']');
        const auto lib = SymbolLibrary::fromJson(
            R"({"symbols": {"Deep": {"kind": "graphic", "draw": [], "x": )" + deep + "}}}", dir_);
        EXPECT_TRUE(lib->symbolNames().empty());
        EXPECT_TRUE(log.contains("nested too deeply"));
    }
    // "Self" repeats directly, while "Ring" comes back to itself through a button, so the check
    // has to follow names across different kinds. "G" ends the chain built below.
    std::string chain = R"({"symbols": {
        "Self": {"kind": "button", "up": "Self", "over": "Self", "down": "Self", "hit": "Self"},
        "Ring": {"kind": "clip", "frames": [{"symbol": "Via"}]},
        "Via": {"kind": "button", "up": "Ring"},
        "G": {"kind": "graphic", "draw": [{"op": "rect", "x": 0, "y": 0, "w": 4, "h": 4}]})";
    for (int i = 1; i <= 9; ++i) {  // B1 names B2 four times, ... B9 names G: 4^8 objects
        const std::string next = i == 9 ? "G" : "B" + std::to_string(i + 1);
        chain += ",\"B" + std::to_string(i) + R"(": {"kind": "button", "up": ")" + next +
                 R"(", "over": ")" + next + R"(", "down": ")" + next + R"(", "hit": ")" + next +
                 "\"}";
    }
    const auto lib = SymbolLibrary::fromJson(chain + "}}", dir_);
    struct Case {
        const char* name;
        const char* logged;
    };
    // The logged text carries the whole path of names, which lets an artist find the link that
    // closes the loop.
    const Case cases[] = {
        {"Self", "names itself (Self > Self)"},
        {"Ring", "names itself (Ring > Via > Ring)"},
        {"B1", "would build more than 10000 objects"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const auto o = lib->createSymbol(c.name);
        ASSERT_TRUE(o) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
    }
    LogCapture log;
    // B7 expands to 4 B8, 16 B9 and 64 G, 85 objects with itself, far below the limit. The empty
    // log also shows that naming one symbol several times side by side is not mistaken for a
    // symbol inside itself.
    EXPECT_TRUE(std::dynamic_pointer_cast<SimpleButton>(lib->createSymbol("B7")));
    EXPECT_TRUE(log.lines().empty());
}

// Fields of the wrong type are bad input: the entry is refused with a logged error, or the
// field falls back to its default; the rest of the manifest still loads.
TEST_F(SymbolLibraryTest, WrongTypedFieldsNeverThrow) {
    struct Case {
        const char* entry;
        bool loads;
    };
    // A wrong JSON type in these plain fields refuses the entry. A string that is no colour has
    // the right type and a bad value, so the item loads; wrong types for a gradient's alphas and
    // ratios are tolerated too.
    const Case cases[] = {
        {R"({"kind": 3})", false},
        {R"({"kind": "graphic", "width": "wide", "draw": []})", false},
        {R"({"kind": "item", "emoji": "\u2605", "size": "big"})", false},
        {R"({"kind": "item", "emoji": "\u2605", "tint": true})", false},
        {R"({"kind": "item", "emoji": "\u2605", "tint": "#102030", "tintAmount": "half"})", false},
        {R"({"kind": "item", "emoji": "\u2605", "tint": "not a colour", "tintAmount": 2})", true},
        {R"({"kind": "bitmap", "file": "x.png", "smoothing": "yes"})", false},
        {R"({"kind": "clip", "play": 1, "frames": [{"draw": []}]})", false},
        {R"({"kind": "graphic", "draw": [{"op": "rect", "w": 4, "h": 4,
            "fill": {"colors": ["#ff0000", "#0000ff"], "alphas": 1, "ratios": "x"}}]})",
         true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Each odd entry shares its manifest with a good one, "Fine", which must survive. "Fine"
        // has no kind and loads all the same.
        const std::string json =
            std::string(R"({"symbols": {"Odd": )") + c.entry + R"(, "Fine": {"draw": []}}})";
        std::shared_ptr<SymbolLibrary> lib;
        ASSERT_NO_THROW(lib = SymbolLibrary::fromJson(json, dir_)) << c.entry;
        EXPECT_TRUE(lib->hasSymbol("Fine")) << c.entry;
        EXPECT_EQ(lib->hasSymbol("Odd"), c.loads) << c.entry;
        if (!c.loads) {
            EXPECT_TRUE(log.contains("symbol \"Odd\"")) << c.entry;
        }
        // This holds for refused entries as well, since an unknown name gives a placeholder.
        ASSERT_NO_THROW(EXPECT_TRUE(lib->createSymbol("Odd"))) << c.entry;
    }
}

// An item's tint is baked into its picture: every colour moves towards the tint by the amount,
// alpha stays; without a tint (or with none of it) the glyph keeps its own colours.
TEST_F(SymbolLibraryTest, ItemPicturesTakeTheirTint) {
    // Four items with the same glyph and size, so that pixel i is the same spot in each picture
    // and the tints can be compared pixel by pixel.
    const auto lib = SymbolLibrary::fromJson(R"({"symbols": {
        "Plain": {"kind": "item", "emoji": "\ud83d\udd11", "size": 48},
        "Dusk": {"kind": "item", "emoji": "\ud83d\udd11", "size": 48, "tint": "#2040c0",
                 "tintAmount": 0.25},
        "None": {"kind": "item", "emoji": "\ud83d\udd11", "size": 48, "tint": "#2040c0",
                 "tintAmount": 0},
        "Full": {"kind": "item", "emoji": "\ud83d\udd11", "size": 48, "tint": "#2040c0",
                 "tintAmount": 7}}})",
                                             dir_);
    const auto plain = lib->createBitmapData("Plain");
    const auto dusk = lib->createBitmapData("Dusk");
    const auto none = lib->createBitmapData("None");
    const auto full = lib->createBitmapData("Full");
    ASSERT_TRUE(plain && dusk && none && full);
    ASSERT_EQ(plain->pixels().size(), dusk->pixels().size());
    // An amount of 0 must leave the pixels identical, not merely close.
    EXPECT_EQ(none->pixels(), plain->pixels());
    const std::uint32_t tint = 0x2040c0;
    int inked = 0;
    for (std::size_t i = 0; i < plain->pixels().size(); ++i) {
        const std::uint32_t p = plain->pixels()[i], d = dusk->pixels()[i], f = full->pixels()[i];
        ASSERT_EQ(d >> 24, p >> 24) << i;
        // A fully transparent pixel shows no colour, so only its alpha is compared.
        if ((p >> 24) == 0) continue;
        ++inked;
        EXPECT_EQ(f & 0xFFFFFF, tint) << i;  // amounts past 1 count as 1
        for (int shift : {16, 8, 0}) {
            // Each channel moves a quarter of the way to the tint. A red of 200 against the tint's
            // 0x20, which is 32, gives 200 + (32 - 200) * 0.25 = 158. One step either way is
            // allowed for rounding.
            const double c = (p >> shift) & 0xFF, t = (tint >> shift) & 0xFF;
            EXPECT_NEAR((d >> shift) & 0xFF, c + (t - c) * 0.25, 1) << i;
        }
    }
    // Guards against a blank picture, for which the loop would skip every colour check and pass.
    // At least an eighth of the square, more than 288 pixels, must carry ink.
    EXPECT_GT(inked, 48 * 48 / 8);
    // the picture that the item's display object shows is the tinted one
    const auto shown = snapshot(*lib->createSymbol("Full"), 48, 48);
    bool tinted = false;
    // One exact match is enough, so both loops stop at the first. The alpha must be full because a
    // partly covered edge pixel would not hold the pure tint.
    for (int y = 0; y < 48 && !tinted; ++y)
        for (int x = 0; x < 48 && !tinted; ++x) tinted = shown.pixel(x, y) == (0xFF000000u | tint);
    EXPECT_TRUE(tinted);
}

// A scene's large backdrop, drawn on other threads while the scene is built, comes out as it
// would drawn at once, shared by the symbol's instances.
TEST_F(SymbolLibraryTest, LargeRastersDrawnAheadMatchThoseDrawnAtOnce) {
    const std::string json = R"({"symbols": {
        "Wall": {"kind": "graphic", "width": 900, "height": 600, "raster": 1, "draw": [
          {"op": "rect", "x": 0, "y": 0, "w": 900, "h": 600,
           "fill": {"type": "linear", "colors": ["#27475e", "#172a3a"], "alphas": [1, 1],
                    "ratios": [0, 255], "angle": 90}},
          {"op": "circle", "x": 300, "y": 128, "r": 90, "fill": "#e0a040"},
          {"op": "ellipse", "x": 500, "y": 250, "w": 300, "h": 40, "fill": "#a0c0e0"},
          {"op": "line", "points": [10, 5, 400, 590, 880, 20],
           "line": {"width": 3, "color": "#101820", "alpha": 0.5}}]}}})";
    // Reaches the bitmap inside a symbol's clip, its first child, and gives null for an object of
    // another shape so that the assertion below can report it. The raw pointers stay valid because
    // the caller's object owns the clip and the clip owns its child.
    const auto pixelsOf = [](const std::shared_ptr<DisplayObject>& o) {
        const auto* clip = dynamic_cast<const MovieClip*>(o.get());
        const auto* b = clip ? dynamic_cast<const Bitmap*>(clip->getChildAt(0).get()) : nullptr;
        return b ? b->bitmapData() : nullptr;
    };
    // Drawn outside any drawAhead scope, this is the reference for the picture made by the second
    // library from the same JSON.
    const auto atOnce = pixelsOf(SymbolLibrary::fromJson(json, dir_)->createSymbol("Wall"));
    const auto lib = SymbolLibrary::fromJson(json, dir_);
    // Declared outside the scope so that the pixels are read after the outer guard has ended.
    // Reading them earlier could find a picture that is still being drawn.
    std::shared_ptr<DisplayObject> wall, again;
    {
        const auto scene = lib->drawAhead();
        {
            const auto part = lib->drawAhead();  // nested: the outer one finishes
            wall = lib->createSymbol("Wall");
        }
        // Created after the inner guard has ended but while the outer one is alive, so the drawing
        // may still be under way when the second instance asks for the same picture.
        again = lib->createSymbol("Wall");
    }
    ASSERT_TRUE(atOnce && pixelsOf(wall));
    // This compares pointers, meaning one picture shared by both instances; the next check
    // compares the pixels themselves with the reference.
    EXPECT_EQ(pixelsOf(wall), pixelsOf(again));
    EXPECT_EQ(pixelsOf(wall)->pixels(), atOnce->pixels());
}

TEST_F(SymbolLibraryTest, PngOfTheSameNameReplacesTheRecipe) {
    // Red differs from the black rectangle in the recipe for "Logo", so the sampled colour tells
    // which of the two was used.
    Surface red(40, 20);
    red.clear(0xffff0000);
    ASSERT_TRUE(red.writePng(dir_ / "Logo.png"));
    Surface big(8, 8);  // another size fills the symbol's box
    big.clear(0xff0000ff);
    ASSERT_TRUE(big.writePng(dir_ / "Key.png"));
    const auto lib = SymbolLibrary::fromManifest(dir_ / "manifest.json");
    EXPECT_EQ(snapshot(*lib->createSymbol("Logo"), 40, 20).pixel(20, 10), 0xffff0000u);
    const auto key = lib->createSymbol("Key");
    const Rectangle kb = key->getBounds(key.get());
    // The 8 by 8 picture is stretched to the 48 of the item's size, not shown at its own size.
    EXPECT_NEAR(kb.width, 48, 0.01);
    // With centre registration the box starts at -24. Moving the symbol by 24 brings all of it
    // into the snapshot.
    key->setPosition(24, 24);
    EXPECT_EQ(snapshot(*key, 48, 48).pixel(24, 24), 0xff0000ffu);
}

TEST_F(SymbolLibraryTest, SoundsRegisterByName) {
    const auto lib = SymbolLibrary::fromManifest(dir_ / "manifest.json");
    SoundManager manager;
    LogCapture log;  // the file is missing: a silent sound, logged
    // The result is the number of sounds registered, and "muza" is the one sound in the manifest.
    // A missing file does not lower it, because the name is still registered.
    EXPECT_EQ(lib->registerSounds(manager), 1);
    EXPECT_TRUE(manager.hasSound("muza"));
    EXPECT_FALSE(lib->sound("Board"));
}

// Follows the lookup through its stages: the current owner's library, then the host's, then an
// empty one. The registry outlives the test, so both registrations are undone along the way, the
// module's by purgeOwner and the host's by unregisterLibrary.
TEST_F(SymbolLibraryTest, LibrariesByOwner) {
    const auto host = SymbolLibrary::fromManifest(dir_ / "manifest.json");
    const auto module = SymbolLibrary::fromJson(R"({"symbols": {}})", dir_);
    const OwnerId owner = newOwnerId();
    SymbolLibrary::registerLibrary(kHostOwner, host);
    SymbolLibrary::registerLibrary(owner, module);
    EXPECT_EQ(SymbolLibrary::current(), host);
    {
        // The scope makes this owner current until the block ends, after which the host's library
        // is found again.
        OwnerScope scope(owner);
        EXPECT_EQ(SymbolLibrary::current(), module);
    }
    purgeOwner(owner);
    EXPECT_EQ(SymbolLibrary::forOwner(owner), nullptr);
    {
        OwnerScope scope(owner);
        EXPECT_EQ(SymbolLibrary::current(), host);  // falls back to the host's
    }
    SymbolLibrary::unregisterLibrary(kHostOwner);
    const auto none = SymbolLibrary::current();  // no library at all: empty, never null
    ASSERT_TRUE(none);
    LogCapture log;
    // Even the empty library hands out a placeholder.
    EXPECT_TRUE(none->createSymbol("Board"));
    EXPECT_TRUE(log.contains("is not in the library"));
}

TEST(EmojiPicture, DrawsInColourOrFallsBack) {
    const auto color = drawEmojiPicture("\U0001F514", 64);  // bell
    ASSERT_EQ(color->width(), 64);
    int inked = 0, colourful = 0;
    for (std::uint32_t p : color->pixels()) {
        // Pixels with an alpha of 128 or less are left out, so faint edges count neither as ink
        // nor as colour.
        if ((p >> 24) > 128) ++inked;
        const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        // The gap between the strongest and the weakest channel measures colour: a grey has a gap
        // of 0, and more than 60 counts as coloured.
        if ((p >> 24) > 128 && std::max({r, g, b}) - std::min({r, g, b}) > 60) ++colourful;
    }
    EXPECT_GT(inked, 64 * 64 / 8);
    // Where no colour emoji can be drawn, the fallback still has to leave ink but is not held to
    // the colour test.
    if (colorEmojiAvailable()) {
        EXPECT_GT(colourful, inked / 4);
    }

    const auto mono = drawEmojiPicture("\u2605", 32, 0x00FF00, true);  // a star in green
    bool green = false;
    // Edge pixels are blended, so the test looks for a single fully opaque pixel in the exact
    // colour asked for.
    for (std::uint32_t p : mono->pixels()) green = green || p == 0xFF00FF00u;
    EXPECT_TRUE(green);
}

// Items showing one glyph at one size share one picture, equal to the glyph drawn afresh; the
// glyph's shadow art draws from it too.
TEST(EmojiPicture, ItemsShareOneDrawnGlyphPerSize) {
    // "size" is the size the glyph is drawn at, while "width" and "height" give the box it is
    // shown in. "Bell_big" therefore has a picture 96 wide although its box is 48.
    const auto lib = SymbolLibrary::fromJson(R"({"symbols": {
        "Bell_1": {"kind": "item", "emoji": "\ud83d\udd14", "size": 64, "width": 32, "height": 32},
        "Bell_2": {"kind": "item", "emoji": "\ud83d\udd14", "size": 64, "width": 32, "height": 32},
        "Bell_big": {"kind": "item", "emoji": "\ud83d\udd14", "size": 96, "width": 48, "height": 48},
        "Key_1": {"kind": "item", "emoji": "\ud83d\udd11", "size": 64, "width": 32, "height": 32}}})",
                                             std::filesystem::temp_directory_path());
    const auto pictureOf = [&](const char* name) {
        const auto clip = std::dynamic_pointer_cast<MovieClip>(lib->createSymbol(name));
        EXPECT_TRUE(clip && clip->numChildren() == 1);
        const auto bitmap = std::dynamic_pointer_cast<Bitmap>(clip->getChildAt(0));
        EXPECT_TRUE(bitmap);
        // gtest's ASSERT macros cannot be used in a function that returns a value, so a missing
        // bitmap is recorded by EXPECT and passed on as null.
        return bitmap ? bitmap->bitmapData() : nullptr;
    };
    const auto bell = pictureOf("Bell_1");
    ASSERT_TRUE(bell);
    // Equality here is of pointers: the two items hold the same picture object, not two copies.
    EXPECT_EQ(pictureOf("Bell_2"), bell);
    // A direct request with the same glyph and size gets that picture too, so the sharing is not
    // confined to the library's items.
    EXPECT_EQ(emojiPicture("\U0001F514", 64), bell);
    EXPECT_NE(pictureOf("Bell_big"), bell);
    EXPECT_EQ(pictureOf("Bell_big")->width(), 96);
    const auto key = pictureOf("Key_1");
    // Same size but another glyph: both must match before a picture is shared.
    EXPECT_NE(key, bell);
    // Laid out once, the glyph draws the same pixels every time.
    EXPECT_EQ(drawEmojiPicture("\U0001F514", 64)->pixels(), bell->pixels());
    EXPECT_EQ(drawEmojiPicture("\U0001F511", 64)->pixels(), key->pixels());
}

}  // namespace
}  // namespace runtime
