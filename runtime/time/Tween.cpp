/*
 * Animates numeric properties of Tweenable targets and runs delayed calls, which are tweens with
 * no target and no duration. The Tween functions build a State and hand it to the single Engine,
 * which the loop ticks at the start of every frame. The engine owns the states in one list and
 * indexes those with a target by its address. A finished or killed tween is first marked dead and
 * compacted away later, because callbacks may add or kill tweens while the list is being walked.
 */
#include "runtime/time/Tween.h"

#include "runtime/core/UncaughtError.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/core/Owner.h"
#include "runtime/time/Loop.h"

namespace runtime {
namespace {

struct Track {
    std::string name;
    double start = 0;
    double end = 0;
    // Cleared when a newer tween takes over this property.
    bool active = true;
    bool whole = false;  // a clip's frame: whole numbers only
};

struct State {
    TweenId id = 0;
    OwnerId owner = kHostOwner;
    std::weak_ptr<Tweenable> target;
    const Tweenable* key = nullptr;  // the target's address; null for a delayed call
    double startMs = 0;
    double durationMs = 0;
    TweenVars vars;
    std::vector<Track> tracks;
    bool circleActive = false;
    bool started = false;
    bool dead = false;
    int running = 0;  // callbacks of this tween on the stack
};

bool animatesAnything(const State& s) {
    return s.circleActive ||
           std::any_of(s.tracks.begin(), s.tracks.end(), [](const Track& t) { return t.active; });
}

// Objects held by statics may call in after the engine is gone at exit.
bool gEngineGone = false;

class Engine {
  public:
    static Engine& get() {
        static Engine e;
        return e;
    }
    static bool available() { return !gEngineGone; }
    ~Engine() { gEngineGone = true; }

    TweenId add(std::unique_ptr<State> s);
    void update(double now);
    void markDead(State& s);
    void killAll();
    void compact();
    std::vector<std::unique_ptr<State>>& all() { return tweens_; }
    std::vector<State*>* of(const Tweenable* key) {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it->second;
    }

  private:
    Engine();
    void start(State& s, Tweenable& target);
    void overwrite(const State& s);
    void step(State& s, double now);
    void run(State& s, const std::function<void()>& fn);

    TweenId nextId_ = 1;
    std::vector<std::unique_ptr<State>> tweens_;
    std::unordered_map<const Tweenable*, std::vector<State*>> index_;
    int busy_ = 0;  // > 0 while a step or a callback runs: no compaction then
};

Engine::Engine() {
    // Calling Loop::current() here also completes the loop's construction before the engine's, so
    // at exit the engine is destroyed first.
    Loop::current().setFrameTicker([](double now) { Engine::get().update(now); });
    Loop::current().addResetHook([] { Engine::get().killAll(); });
    addOwnerPurger([](OwnerId owner) {
        for (auto& s : Engine::get().all()) {
            if (!s->dead && s->owner == owner) Engine::get().markDead(*s);
        }
        // Drop them now: their weak references into the module's objects must go while the
        // module's code is still loaded.
        Engine::get().compact();
    });
}

TweenId Engine::add(std::unique_ptr<State> s) {
    s->id = nextId_++;
    s->owner = currentOwner();
    State& ref = *s;
    tweens_.push_back(std::move(s));
    if (ref.key) index_[ref.key].push_back(&ref);
    const TweenId id = ref.id;
    // A tween without delay starts at once: it reads its start values now and takes its properties
    // from older tweens before the next frame. Delayed calls have no key and wait for update().
    if (ref.vars.delay <= 0 && ref.key) {
        // onStart may kill this very tween; the raised count keeps compact() from freeing `ref`
        // meanwhile.
        ++busy_;
        if (const auto t = ref.target.lock()) start(ref, *t);
        --busy_;
    }
    return id;
}

void Engine::markDead(State& s) {
    if (s.dead) return;
    s.dead = true;
    // Callbacks (and what they hold, maybe a module's code) go at once unless one runs now.
    if (s.running == 0) s.vars = TweenVars{};
    if (!s.key) return;
    const auto it = index_.find(s.key);
    if (it == index_.end()) return;
    // The index forgets the tween at once, while the State stays in tweens_ until compact().
    std::erase(it->second, &s);
    if (it->second.empty()) index_.erase(it);
}

void Engine::killAll() {
    for (auto& s : tweens_) s->dead = true;
    index_.clear();
    // Does nothing while the engine is busy; the dead flags then stop the tweens until a later
    // sweep frees them.
    compact();
}

void Engine::compact() {
    if (busy_ == 0) std::erase_if(tweens_, [](const auto& s) { return s->dead; });
}

void Engine::run(State& s, const std::function<void()>& fn) {
    if (!fn) return;
    OwnerScope scope(s.owner);
    // While this is above 0, markDead() leaves `vars` alone, since `fn` may be stored in it.
    ++s.running;
    runGuarded(s.owner, "a tween callback", fn);
    --s.running;
}

void Engine::overwrite(const State& s) {
    auto* list = of(s.key);
    if (!list) return;
    // A circle drives x and y, so it claims both names besides those of the tracks.
    auto owns = [&s](std::string_view name) {
        if (s.circleActive && (name == "x" || name == "y")) return true;
        return std::any_of(s.tracks.begin(), s.tracks.end(),
                           [&](const Track& t) { return t.name == name; });
    };
    // Copied, because markDead() below erases from the indexed list and removes the list itself
    // once it is empty.
    const auto others = *list;
    for (State* o : others) {
        // A tween that has not started keeps its properties; it does its own overwriting when it
        // begins.
        if (o == &s || o->dead || !o->started || o->target.expired()) continue;
        // Tells a tween that loses its last animation here, which is killed without its
        // onComplete, from one that animated nothing to begin with and runs on for its callbacks.
        // A tween of x and y that loses x goes on with y.
        const bool had = animatesAnything(*o);
        for (auto& t : o->tracks) {
            if (t.active && owns(t.name)) t.active = false;
        }
        if (o->circleActive && (owns("x") || owns("y"))) o->circleActive = false;
        if (had && !animatesAnything(*o)) markDead(*o);
    }
}

void Engine::start(State& s, Tweenable& target) {
    s.started = true;
    for (const auto& [name, end] : s.vars.props) {
        Track t{name, 0, end, true, name == "frame"};
        // An explicit start value wins over the target's current one, which is then not even read.
        const auto from = s.vars.from.find(name);
        if (from != s.vars.from.end()) {
            t.start = from->second;
        } else if (!target.tweenGet(name, t.start)) {
            logWarning("Tween", "unknown property \"" + name + "\"; not tweened");
            continue;
        }
        s.tracks.push_back(std::move(t));
    }
    s.circleActive = s.vars.circle.has_value();
    overwrite(s);
    // Runs last, with the tracks in place and older tweens overwritten. It may kill this tween, so
    // step() checks `dead` afterwards.
    run(s, s.vars.onStart);
}

void Engine::step(State& s, double now) {
    std::shared_ptr<Tweenable> target;
    if (s.key) {
        // Holding a shared reference keeps the target alive for the whole step, even if a callback
        // drops the last other one.
        target = s.target.lock();
        if (!target) {
            markDead(s);
            return;
        }
    }
    if (now < s.startMs) return;
    if (!s.started) {
        if (target) {
            start(s, *target);
        } else {
            s.started = true;
            run(s, s.vars.onStart);
        }
        if (s.dead) return;
    }
    // A zero duration counts as finished, which also avoids dividing by 0. For 500 ms begun at
    // 1000, a frame at 1250 gives p = 0.5, which QuadOut turns into e = 0.75.
    const double p = s.durationMs <= 0 ? 1 : std::min(1.0, (now - s.startMs) / s.durationMs);
    const double e = applyEase(s.vars.ease, p);
    if (target) {
        for (const auto& t : s.tracks) {
            if (!t.active) continue;
            // The last step sets the end value itself, so no rounding error remains. From 10 to 20
            // with e = 0.75, v is 17.5, and a whole track gets 18.
            double v = p >= 1 ? t.end : t.start + (t.end - t.start) * e;
            if (t.whole) v = std::round(v);
            target->tweenSet(t.name, v);
        }
        if (s.circleActive) {
            const auto& c = *s.vars.circle;
            const double deg = c.startDegrees + (c.endDegrees - c.startDegrees) * e;
            const double a = deg * std::numbers::pi / 180.0;
            // A radius of 50 around (100, 100) gives about (100, 150) at 90 degrees.
            target->tweenSet("x", c.centerX + c.radius * std::cos(a));
            target->tweenSet("y", c.centerY + c.radius * std::sin(a));
        }
    }
    run(s, s.vars.onUpdate);
    // If onUpdate killed the tween, onComplete must not run.
    if (s.dead || p < 1) return;
    // Moved out first, because markDead() resets `vars`. The tween is already dead when the
    // callback runs, so a new tween started there on the same target does not find it in the
    // index.
    const auto done = std::move(s.vars.onComplete);
    markDead(s);
    run(s, done);
}

void Engine::update(double now) {
    if (busy_ > 0) return;  // a callback stepping the engine again would reorder everything
    ++busy_;
    // Tweens added during this step wait for the next frame.
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Reached by index, since a callback may append and make tweens_ reallocate; the State on
        // the heap does not move.
        State* s = tweens_[i].get();
        if (!s->dead) step(*s, now);
    }
    --busy_;
    compact();
}

}  // namespace

TweenId Tween::to(std::shared_ptr<Tweenable> target, double seconds, TweenVars vars) {
    if (!Engine::available()) return 0;
    if (!target) {
        logWarning("Tween", "tween without a target ignored");
        return 0;
    }
    auto s = std::make_unique<State>();
    // The address serves only as the index key; the weak reference beside it means a tween does
    // not keep its target alive.
    s->key = target.get();
    s->target = target;
    s->durationMs = std::max(0.0, seconds) * 1000.0;
    s->startMs = Loop::current().msSinceStart() + std::max(0.0, vars.delay) * 1000.0;
    // Moved only after vars.delay has been read above.
    s->vars = std::move(vars);
    return Engine::get().add(std::move(s));
}

TweenId Tween::delayedCall(double seconds, std::function<void()> fn) {
    if (!Engine::available()) return 0;
    // With a duration of 0, the first frame at or past startMs completes the call, so even a delay
    // of 0 waits for a frame.
    auto s = std::make_unique<State>();
    s->startMs = Loop::current().msSinceStart() + std::max(0.0, seconds) * 1000.0;
    s->vars.delay = seconds;
    s->vars.onComplete = std::move(fn);
    return Engine::get().add(std::move(s));
}

bool Tween::kill(TweenId id) {
    if (!Engine::available()) return false;
    for (auto& s : Engine::get().all()) {
        if (s->id == id && !s->dead) {
            // Killing does not run onComplete.
            Engine::get().markDead(*s);
            return true;
        }
    }
    return false;
}

bool Tween::isActive(TweenId id) {
    if (!Engine::available()) return false;
    const auto& all = Engine::get().all();
    return std::any_of(all.begin(), all.end(),
                       [id](const auto& s) { return s->id == id && !s->dead; });
}

void Tween::killTweensOf(const Tweenable* target) {
    if (!Engine::available()) return;
    auto* list = Engine::get().of(target);
    if (!list) return;
    // Copied for the same reason as in overwrite(): markDead() changes the indexed list.
    const auto copy = *list;
    for (State* s : copy) Engine::get().markDead(*s);
}

bool Tween::isTweening(const Tweenable* target) {
    if (!Engine::available()) return false;
    const auto* list = Engine::get().of(target);
    if (!list) return false;
    // Tweens of a destroyed target stay indexed until their next step; a new object at the same
    // address must not count them as its own.
    return std::any_of(list->begin(), list->end(),
                       [](const State* s) { return !s->target.expired(); });
}

void Tween::killAll() {
    if (!Engine::available()) return;
    Engine::get().killAll();
}

std::size_t Tween::activeCount() {
    if (!Engine::available()) return 0;
    const auto& all = Engine::get().all();
    // Dead tweens may still wait in the list for compact(), so its size would be too high.
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [](const auto& s) { return !s->dead; }));
}

void Tween::update(double nowMs) {
    if (!Engine::available()) return;
    Engine::get().update(nowMs);
}

}  // namespace runtime
