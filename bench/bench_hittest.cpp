// Finding the pointer target among 200 display objects (target: under 20 us per hit test).
#include <benchmark/benchmark.h>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Loop.h"

namespace {

// 100 items in groups of 10, each a sprite with a fill and a shape or bitmap child, and a
// backdrop: 200 objects plus containers. The point lies on the backdrop, beneath them all.
void BM_HitTest200Objects(benchmark::State& state) {
    runtime::Loop::current().reset();
    auto stage = runtime::Stage::create(1024, 600);
    auto scene = stage->addChild(std::make_shared<runtime::Sprite>());
    auto backdrop = scene->addChild(std::make_shared<runtime::Shape>());
    backdrop->graphics().beginFill(0x224466);
    backdrop->graphics().drawRect(0, 0, 1024, 600);
    auto pixels = std::make_shared<runtime::BitmapData>(40, 40, true, 0xFF00FF00);
    for (int g = 0; g < 10; ++g) {
        auto group = scene->addChild(std::make_shared<runtime::Sprite>());
        group->setPosition(g * 90.0, 20);
        for (int i = 0; i < 10; ++i) {
            auto item = group->addChild(std::make_shared<runtime::Sprite>());
            item->setPosition(0, i * 50.0);
            item->setRotation(i * 7.0);
            item->graphics().beginFill(0xFFFFFF, 0);
            item->graphics().drawRoundRect(0, 0, 40, 40, 10);
            if (i % 2) {
                item->addChild(std::make_shared<runtime::Bitmap>(pixels));
            } else {
                auto s = item->addChild(std::make_shared<runtime::Shape>());
                s->graphics().beginFill(0xFF0000);
                s->graphics().drawCircle(20, 20, 15);
            }
        }
    }
    const runtime::Point miss{1010, 590};
    for (auto _ : state) {
        benchmark::DoNotOptimize(stage->hitTarget(miss));
    }
    state.SetLabel("hit test among 200 objects, point beneath all of them");
}
BENCHMARK(BM_HitTest200Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
