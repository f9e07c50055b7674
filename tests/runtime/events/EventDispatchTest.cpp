/*
 * Sends events along small chains of dispatchers and checks who hears them, in what order and with
 * which event state. An event goes down from the root to its target and then, if it bubbles, back
 * up, following eventParent. The later tests change listeners, owners or the nodes themselves in
 * the middle of a dispatch, where the outcome depends on what was fixed when it began. Listeners
 * mostly append to a string or list, so one comparison covers both order and count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/core/Owner.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"

namespace runtime {
namespace {

// A dispatcher with a parent, standing in for a display list path.
class Node : public EventDispatcher {
  public:
    explicit Node(std::string n, Node* parent = nullptr) : name(std::move(n)), parent_(parent) {}
    // The dispatcher finds the path of an event by asking each node in turn for its parent, until
    // it gets null.
    EventDispatcher* eventParent() const override { return parent_; }
    std::string name;

  private:
    // Not owned: the parent must outlive its children's dispatches.
    Node* parent_;
};

// A chain of three nodes with a shared log. The order of the members matters: each node is built
// from the one declared before it, and destruction in reverse takes the leaf first, so no node is
// left pointing at a parent that has gone.
struct Tree {
    std::shared_ptr<Node> root = std::make_shared<Node>("root");
    std::shared_ptr<Node> mid = std::make_shared<Node>("mid", root.get());
    std::shared_ptr<Node> leaf = std::make_shared<Node>("leaf", mid.get());
    std::vector<std::string> log;

    // Records "node:phase" for every listener; `act` runs inside the listener named `at`.
    void listenAll(const std::string& at = "", std::function<void(Event&)> act = {}) {
        for (Node* n : {root.get(), mid.get(), leaf.get()}) {
            for (bool capture : {true, false}) {
                n->addEventListener(
                    "ping",
                    [this, n, capture, at, act](Event& e) {
                        // Gives for example "mid:capture1" on the way down, "leaf:2" at the target
                        // and "mid:3" on the way up. The same string is compared with `at`, so a
                        // test picks the acting listener by node, kind and phase.
                        const std::string tag = n->name + (capture ? ":capture" : ":") +
                                                std::to_string(e.eventPhaseNumber());
                        log.push_back(tag);
                        if (tag == at && act) act(e);
                    },
                    capture);
            }
        }
    }
    std::string joined() const {
        std::string s;
        for (const auto& l : log) s += (s.empty() ? "" : " ") + l;
        return s;
    }
};

TEST(EventDispatch, PhasesRunInOrderAndStopWhereAsked) {
    struct Case {
        const char* name;
        bool bubbles;
        const char* at;  // listener that acts
        // A plain function pointer, so the lambdas in the table can capture nothing. A null one
        // turns into an empty std::function, which listenAll checks before calling.
        void (*act)(Event&);
        const char* expected;
    };
    // The leaf also has a capture listener, yet no row lists it: at the target only the ordinary
    // listener runs. A stop lets the current node finish and ends the path there, so stopping in
    // mid's capture listener means the leaf never hears the event.
    const Case cases[] = {
        {"bubbling", true, "", nullptr, "root:capture1 mid:capture1 leaf:2 mid:3 root:3"},
        {"not bubbling", false, "", nullptr, "root:capture1 mid:capture1 leaf:2"},
        {"stop in capture", true, "mid:capture1", [](Event& e) { e.stopPropagation(); },
         "root:capture1 mid:capture1"},
        {"stop at target", true, "leaf:2", [](Event& e) { e.stopPropagation(); },
         "root:capture1 mid:capture1 leaf:2"},
        {"stop while bubbling", true, "mid:3", [](Event& e) { e.stopImmediatePropagation(); },
         "root:capture1 mid:capture1 leaf:2 mid:3"},
    };
    for (const auto& c : cases) {
        Tree t;
        t.listenAll(c.at, c.act);
        Event e("ping", c.bubbles);
        t.leaf->dispatchEvent(e);
        EXPECT_EQ(t.joined(), c.expected) << c.name;
        // After the dispatch the event still names its target, but its phase and current target
        // are cleared, even when it was stopped on the way.
        EXPECT_EQ(e.eventPhase(), EventPhase::None) << c.name;
        EXPECT_EQ(e.target(), t.leaf.get()) << c.name;
        EXPECT_EQ(e.currentTarget(), nullptr) << c.name;
    }
}

TEST(EventDispatch, PriorityThenOrderOfAdding_AndImmediateStopSkipsTheRest) {
    auto d = std::make_shared<Node>("d");
    std::string order;
    d->addEventListener("x", [&](Event&) { order += "a"; });
    d->addEventListener(
        "x", [&](Event&) { order += "b"; }, false, 5);
    d->addEventListener("x", [&](Event&) { order += "c"; });
    d->addEventListener(
        "x",
        [&](Event& e) {
            order += "d";
            e.stopImmediatePropagation();
        },
        false, 5);
    d->dispatchEvent(Event("x"));
    // The two listeners of priority 5 go first, in the order they were added. The second of them
    // stops the event at once, so neither `a` nor `c` runs.
    EXPECT_EQ(order, "bd");
}

TEST(EventDispatch, ListenersChangedDuringDispatch) {
    // Rule: removed during a dispatch -> does not run later in it; added -> not in it.
    Tree t;
    std::string ran;
    // Captured by reference, because the ids are known only once the listeners below have been
    // added; the first listener reads them when it runs.
    ListenerId second = 0, ancestor = 0;
    t.leaf->addEventListener("ping", [&](Event&) {
        ran += "1";
        (void)t.leaf->removeEventListener(second);  // gone after the first dispatch
        (void)t.mid->removeEventListener(ancestor);
        t.leaf->addEventListener("ping", [&](Event&) { ran += "new"; });
        t.root->addEventListener("ping", [&](Event&) { ran += "newroot"; });
    });
    second = t.leaf->addEventListener("ping", [&](Event&) { ran += "2"; });
    ancestor = t.mid->addEventListener("ping", [&](Event&) { ran += "mid"; });
    t.root->addEventListener("ping", [&](Event&) { ran += "root"; });
    t.leaf->dispatchEvent(Event("ping", true));
    // The leaf's second listener and the one on mid were removed before their turn, and the two
    // just added have to wait, even the one on root, which the event had not reached yet.
    EXPECT_EQ(ran, "1root");
    ran.clear();
    t.leaf->dispatchEvent(Event("ping", true));
    // The one "new" and one "newroot" from the first dispatch run now; the pair added during this
    // dispatch would join in a third.
    EXPECT_EQ(ran, "1newrootnewroot");  // the first listener adds more each time
}

TEST(EventDispatch, ListenerRemovingItselfAndDestroyingItsNode) {
    auto root = std::make_shared<Node>("root");
    auto leaf = std::make_shared<Node>("leaf", root.get());
    int rootRuns = 0;
    ListenerId self = 0;
    // `self` is captured by reference since the id exists only after addEventListener returns. The
    // second removal gives false, as the handle is already used up.
    self = leaf->addEventListener("go", [&](Event& e) {
        EXPECT_TRUE(leaf->removeEventListener(self));
        EXPECT_FALSE(leaf->removeEventListener(self));
        leaf.reset();  // the dispatch holds its target
        EXPECT_NE(e.target(), nullptr);
    });
    root->addEventListener("go", [&](Event&) { ++rootRuns; });
    // A raw pointer adds no owner, so once the listener has reset `leaf` it is the dispatch alone
    // that keeps the node alive until root has been served.
    Node* raw = leaf.get();
    raw->dispatchEvent(Event("go", true));
    EXPECT_EQ(rootRuns, 1);
}

TEST(EventDispatch, RemoveByHandleAndHas) {
    auto d = std::make_shared<Node>("d");
    EXPECT_FALSE(d->hasEventListener("x"));
    const ListenerId id = d->addEventListener("x", [](Event&) {});
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(d->hasEventListener("x"));
    EXPECT_FALSE(d->hasEventListener("y"));
    EXPECT_TRUE(d->removeEventListener(id));
    EXPECT_FALSE(d->hasEventListener("x"));
    // A null callback is not added and gives 0, an id that real listeners do not get, as checked
    // above.
    EXPECT_EQ(d->addEventListener("x", nullptr), 0u);
}

TEST(EventDispatch, WillTriggerLooksUpThePath) {
    Tree t;
    t.root->addEventListener("up", [](Event&) {});
    // willTrigger also asks the ancestors, so the leaf finds root's listener; hasEventListener
    // asks the node alone.
    EXPECT_TRUE(t.leaf->willTrigger("up"));
    EXPECT_FALSE(t.leaf->willTrigger("down"));
    EXPECT_FALSE(t.leaf->hasEventListener("up"));
}

TEST(EventDispatch, PreventDefaultOnlyForCancelable) {
    auto d = std::make_shared<Node>("d");
    d->addEventListener("x", [](Event& e) { e.preventDefault(); });
    // dispatchEvent returns false when the default was prevented. The third argument makes the
    // event cancelable; without it preventDefault has no effect and the result stays true.
    EXPECT_FALSE(d->dispatchEvent(Event("x", false, true)));
    EXPECT_TRUE(d->dispatchEvent(Event("x", false, false)));
}

TEST(EventDispatch, RedispatchInsideAListenerUsesAClone) {
    Tree t;
    std::vector<std::string> targets;
    t.root->addEventListener("fwd", [&](Event& e) {
        targets.push_back(static_cast<Node*>(e.target())->name);
        // The forwarded event bubbles from mid to root and runs this listener again. Its target is
        // then mid, so the check ends the recursion after one round.
        if (e.target() == t.leaf.get()) t.mid->dispatchEvent(e);
    });
    Event e("fwd", true);
    t.leaf->dispatchEvent(e);
    EXPECT_EQ(targets, (std::vector<std::string>{"leaf", "mid"}));
    // The inner dispatch worked on a copy; had it used `e` itself, the target would now be mid.
    EXPECT_EQ(e.target(), t.leaf.get());
}

TEST(EventDispatch, OwnerTaggedListenersRunAsTheirOwnerAndArePurged) {
    auto d = std::make_shared<Node>("d");
    const OwnerId owner = newOwnerId();
    OwnerId seen = kHostOwner;
    int hostRuns = 0;
    {
        // A listener belongs to the owner that is current when it is added. The scope is closed
        // before the dispatch, so `seen` can get this id only if the dispatch restores the owner
        // around the call.
        OwnerScope scope(owner);
        d->addEventListener("x", [&](Event&) { seen = currentOwner(); });
    }
    d->addEventListener("x", [&](Event&) { ++hostRuns; });
    d->dispatchEvent(Event("x"));
    EXPECT_EQ(seen, owner);
    EXPECT_EQ(currentOwner(), kHostOwner);
    purgeOwner(owner);
    // Put back so that a purged listener that still ran would show up. The host's listener is
    // untouched by the purge and runs in both dispatches.
    seen = kHostOwner;
    d->dispatchEvent(Event("x"));
    EXPECT_EQ(seen, kHostOwner);
    EXPECT_EQ(hostRuns, 2);
}

TEST(EventDispatch, ThrowingListenerIsLoggedAndOthersRun) {
    LogCapture logs;
    auto d = std::make_shared<Node>("d");
    bool after = false;
    d->addEventListener("x", [](Event&) { throw std::runtime_error("boom"); });
    d->addEventListener("x", [&](Event&) { after = true; });
    // The exception stops at the dispatch: it reaches the log and not the caller, and the next
    // listener still has its turn.
    d->dispatchEvent(Event("x"));
    EXPECT_TRUE(after);
    EXPECT_TRUE(logs.contains("boom"));
}

TEST(EventDispatch, DispatcherNotOwnedBySharedPtr) {
    // No shared_ptr owns this node, so the dispatch has nothing to hold on to and must work with
    // the bare object.
    Node stackNode("s");
    EventDispatcher* seen = nullptr;
    stackNode.addEventListener("x", [&](Event& e) { seen = e.currentTarget(); });
    stackNode.dispatchEvent(Event("x"));
    EXPECT_EQ(seen, &stackNode);
}

TEST(EventText, ToStringAndClone) {
    Event e("enterFrame");
    EXPECT_EQ(e.toString(),
              "[Event type=\"enterFrame\" bubbles=false cancelable=false eventPhase=0]");
    auto d = std::make_shared<Node>("d");
    std::string during;
    d->addEventListener("click", [&](Event& ev) { during = ev.toString(); });
    MouseEvent m("click", true, false, 3, 4);
    m.stageX = 10;
    d->dispatchEvent(m);
    // rfind with position 0 tests for a prefix, so the fields after stageX are left open.
    EXPECT_EQ(during.rfind("[MouseEvent type=\"click\" bubbles=true cancelable=false eventPhase=2 "
                           "localX=3 localY=4 stageX=10",
                           0),
              0u)
        << during;
    // The copy keeps the mouse data but starts without target or phase, although `m` has already
    // been dispatched; it can be sent anew.
    const auto copy = m.clone();
    auto* mc = dynamic_cast<MouseEvent*>(copy.get());
    ASSERT_NE(mc, nullptr);
    EXPECT_EQ(mc->localX, 3);
    EXPECT_EQ(mc->stageX, 10);
    EXPECT_EQ(mc->target(), nullptr);
    EXPECT_EQ(mc->eventPhase(), EventPhase::None);
    KeyboardEvent k(KeyboardEvent::KEY_DOWN, true, true, 0, Keyboard::BACK);
    EXPECT_NE(k.clone()->toString().find("keyCode=16777238"), std::string::npos);
    // The desktop's Escape key stands in for the back button; an ordinary key code such as 65
    // passes through unchanged.
    EXPECT_EQ(Keyboard::fromDesktopKey(Keyboard::ESCAPE), Keyboard::BACK);
    EXPECT_EQ(Keyboard::fromDesktopKey(65), 65u);
}

}  // namespace
}  // namespace runtime
