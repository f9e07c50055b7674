/*
 * Builds a fixed scene and times repeated frames of it in two ways: the whole stage through
 * Renderer, and just the backdrop and item pictures through plain SDL copies. Scene owns the
 * bitmaps and the list of placements; BareSdl turns the bitmaps into its own textures when built
 * and reads the placements again on each frame, so both sides share one layout. Each timing draws
 * one frame before its clock starts. Building a Scene resets the current loop, so it has to come
 * before any work is scheduled there.
 */
#pragma once
// The reference scene of the render benchmarks (a 1024 x 600 backdrop, 40 item pictures, a
// panel of 9 texts) and the same bitmaps drawn by a bare SDL2 software renderer, whose figure
// the other frame figures are measured against.
#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "runtime/art/EmojiPicture.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/render/BitmapCache.h"
#include "runtime/render/Renderer.h"
#include "runtime/text/TextField.h"
#include "runtime/time/Loop.h"

namespace benchscene {

using namespace runtime;

inline constexpr int kWidth = 1024;
inline constexpr int kHeight = 600;
inline constexpr int kItems = 40;
inline const char* const kGlyphs[] = {"🔑", "🔔", "⚓", "🍎", "🎩", "🧭", "🕯", "📜", "🗝", "🪶"};

// The top left corner, a clockwise turn in degrees and a factor on the 72 pixel picture, as SDL's
// copy call needs them.
struct Placement {
    double x, y, rotation, scale;
};

// Paints a diagonal gradient with 60 half-transparent discs, computed from the index alone so that
// each run gets the same pixels.
inline std::shared_ptr<BitmapData> makeBackdrop() {
    Surface s(kWidth, kHeight);
    cairo_t* cr = cairo_create(s.cairo());
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, kWidth, kHeight);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.2, 0.3, 0.5);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.8, 0.7, 0.4);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    for (int i = 0; i < 60; ++i) {
        cairo_set_source_rgba(cr, (i % 7) / 7.0, (i % 5) / 5.0, (i % 3) / 3.0, 0.5);
        // 6.3 is just over a full turn, so the disc closes. Disc 10 has its centre at (970, 530)
        // and a radius of 30.
        cairo_arc(cr, (i * 97) % kWidth, (i * 53) % kHeight, 20 + i % 40, 0, 6.3);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    auto data = std::make_shared<BitmapData>(kWidth, kHeight, false, 0);
    BitmapCache::copyToBitmapData(s, *data);
    return data;
}

struct Scene {
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> root;
    std::shared_ptr<BitmapData> backdrop;
    std::vector<std::shared_ptr<BitmapData>> pictures;
    std::vector<Placement> places;

    Scene() {
        Loop::current().reset();
        stage = Stage::create(kWidth, kHeight);
        root = stage->addChild(std::make_shared<Sprite>());
        backdrop = makeBackdrop();
        root->addChild(std::make_shared<Bitmap>(backdrop, false));
        for (const char* g : kGlyphs) pictures.push_back(drawEmojiPicture(g, 72));
        for (int i = 0; i < kItems; ++i) {
            // Ten items to a row. Item 9 lands at (760, 40), turned by 30 * (1 + 1) = 60 and
            // scaled by 1.3; item 13 lands at (280, 150), unturned, also at 1.3.
            const Placement p{40.0 + (i % 10) * 80, 40.0 + (i / 10) * 110,
                              i % 3 == 0 ? 30.0 * (i % 4 + 1) : 0, i % 4 == 1 ? 1.3 : 0.8};
            places.push_back(p);
            // The ten pictures are shared in turn, so each one appears four times among the 40
            // items.
            auto b = std::make_shared<Bitmap>(pictures[i % pictures.size()], true);
            b->setPosition(p.x, p.y);
            b->setRotation(p.rotation);
            b->setScale(p.scale);
            root->addChild(b);
        }
        auto panel = root->addChild(std::make_shared<Sprite>());
        // At 480 the panel's height of 120 ends exactly at the stage's lower edge.
        panel->setPosition(0, 480);
        panel->graphics().beginFill(0x402010, 0.85);
        panel->graphics().drawRoundRect(0, 0, kWidth, 120, 20);
        for (int i = 0; i < 9; ++i) {
            auto t = std::make_shared<TextField>();
            t->setDefaultTextFormat(TextFormat("_Komix", 16, 0xFFFFFF));
            t->setAutoSize("left");
            t->setText("Item " + std::to_string(i + 1));
            // Five texts in the first row and four in the second: the text with index 7 sits at
            // (420, 62) in the panel.
            t->setPosition(20 + (i % 5) * 200, 12 + (i / 5) * 50);
            panel->addChild(t);
        }
    }
};

// The average wall time of a frame in ms. The frame count is the divisor and must be above zero.
inline double msPerFrame(Renderer& r, Scene& scene, int frames) {
    Surface target;
    r.renderStage(*scene.stage, target, true);  // warm the caches
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) r.renderStage(*scene.stage, target, true);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
               .count() /
           frames;
}

// The bitmaps alone through SDL's software renderer into a memory surface.
struct BareSdl {
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* backdrop = nullptr;
    std::vector<SDL_Texture*> pictures;

    // The surface only borrows the bitmap's pixels, four bytes each, while the texture takes a
    // copy. The surface can therefore be freed at once, and the bitmap need not outlive the
    // texture.
    static SDL_Texture* texture(SDL_Renderer* r, BitmapData& d) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
            d.data(), d.width(), d.height(), 32, d.width() * 4, SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(s);
        return t;
    }

    explicit BareSdl(Scene& scene) {
        // SDL reads this hint when a texture is created, so it must be set before the first one.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(target);
        backdrop = texture(renderer, *scene.backdrop);
        for (auto& p : scene.pictures) pictures.push_back(texture(renderer, *p));
    }
    // Textures belong to the renderer and the renderer draws into the target, so they are released
    // in that order.
    ~BareSdl() {
        for (SDL_Texture* t : pictures) SDL_DestroyTexture(t);
        SDL_DestroyTexture(backdrop);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    void frame(const Scene& scene) {
        SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
        for (int i = 0; i < kItems; ++i) {
            const Placement& p = scene.places[i];
            // The size is cut to whole pixels: 72 * 1.3 = 93.6 becomes 93, and 72 * 0.8 = 57.6
            // becomes 57.
            const int size = static_cast<int>(72 * p.scale);
            const SDL_Rect dst{static_cast<int>(p.x), static_cast<int>(p.y), size, size};
            // Turns the picture about its top left corner; without an origin SDL would turn it
            // about the middle of dst.
            const SDL_Point origin{0, 0};
            SDL_RenderCopyEx(renderer, pictures[i % pictures.size()], nullptr, &dst, p.rotation,
                             &origin, SDL_FLIP_NONE);
        }
        // SDL may queue the copies; flushing makes the drawing itself fall inside the measured
        // time.
        SDL_RenderFlush(renderer);
    }
    double msPerFrame(const Scene& scene, int frames) {
        frame(scene);
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i) frame(scene);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                   .count() /
               frames;
    }
};

}  // namespace benchscene
