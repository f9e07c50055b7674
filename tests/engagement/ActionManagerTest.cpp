/*
 * Runs action strings through ActionManager and compares what happened with an expected list. A
 * string holds calls separated by semicolons, and each call is a name followed by comma-separated
 * fields. Tests register recording handlers that write to one shared log, so the order across
 * several handlers and nested calls can be checked. Names without a handler show up in the trace,
 * and recordUnhandled copies them into the same log.
 */
#include "engagement/ActionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OverlayFixture.h"

namespace engagement::testing {
namespace {

class ActionManagerTest : public OverlayFixture {
  protected:
    // Calls and unhandled names in the order they happen.
    std::vector<std::string> run(const std::string& call) {
        // Both logs start empty, so a test that looks at trace_ after a run sees only the lines of
        // that run.
        log_.clear();
        trace_.clear();
        ActionManager::doAction(call);
        return log_;
    }
    // Makes a handler that logs its name and arguments, for example a(1|2) for the fields "1" and
    // "2". It captures the fixture, so it must not be called after the test has ended.
    ActionHandler recorder(const std::string& name) {
        return [this, name](const ActionArguments& args) {
            std::string line = name + "(";
            for (std::size_t i = 0; i < args.size(); ++i) line += (i ? "|" : "") + args[i];
            log_.push_back(line + ")");
        };
    }
    // Takes the place of the sink in use, so it has to go on filling trace_ itself. The prefix
    // "Unhandled action:" is 17 characters long, so substr(17) leaves just the name: "Unhandled
    // action:zz" is logged as "?zz", and an empty name as "?" alone.
    void recordUnhandled() {
        runtime::setTraceSink([this](std::string_view l) {
            trace_.emplace_back(l);
            if (l.starts_with("Unhandled action:")) log_.push_back("?" + std::string(l.substr(17)));
        });
    }
    std::vector<std::string> log_;
};

TEST_F(ActionManagerTest, StringsSplitIntoCallsAndFields) {
    ActionManager::registerAction("a", recorder("a"));
    ActionManager::registerAction("b", recorder("b"));
    recordUnhandled();
    struct Case {
        const char* call;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a", {"a()"}},
        {"a,1,2", {"a(1|2)"}},
        {"a, 1 ,,x", {"a( 1 ||x)"}},  // no trimming; empty fields are arguments
        {"a,", {"a()"}},              // one empty argument
        {"a;b,x", {"a()", "b(x)"}},
        {"a;;b", {"a()", "?", "b()"}},  // the empty call between is unhandled
        {"a;", {"a()", "?"}},
        {"", {"?"}},
        {"zz,1;a", {"?zz", "a()"}},
        {"A", {"?A"}},  // names are case-sensitive
        {" a", {"? a"}},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.call), c.expected) << c.call;
    // "a," gives one empty argument, which the recorder shows as nothing between the brackets.
    ActionArguments seen;
    ActionManager::registerAction("n", [&](const ActionArguments& args) { seen = args; });
    ActionManager::doAction("n,");
    EXPECT_EQ(seen, (ActionArguments{""}));
}

TEST_F(ActionManagerTest, HandlersTakeMissingFieldsAsEmptyAndIgnoreExtraOnes) {
    std::vector<std::string> stored;
    // argument gives an empty string for an index past the end, so "setVar" stores "=" and
    // "setVar,k" stores "k=". The fourth field, "extra", is simply never asked for.
    ActionManager::registerAction("setVar", [&](const ActionArguments& args) {
        stored.push_back(ActionManager::argument(args, 0) + "=" + ActionManager::argument(args, 1));
    });
    ActionManager::doAction("setVar;setVar,k;setVar,k,v,extra");
    EXPECT_EQ(stored, (std::vector<std::string>{"=", "k=", "k=v"}));
}

TEST_F(ActionManagerTest, HandlersRunInOrderUntilUnregistered) {
    // The returned value identifies this one registration; unregister needs it together with the
    // action name.
    const auto first = ActionManager::registerAction("x", recorder("first"));
    ActionManager::registerAction("x", recorder("second"));
    EXPECT_EQ(run("x,1"), (std::vector<std::string>{"first(1)", "second(1)"}));
    ActionManager::unregister("x", first);
    ActionManager::unregister("x", first);     // gone already: nothing
    ActionManager::unregister("none", first);  // no such action: nothing
    EXPECT_EQ(run("x,1"), (std::vector<std::string>{"second(1)"}));
    EXPECT_TRUE(trace_.empty());  // an emptied list is no unhandled action
    // Equal handlers are not merged: two registrations mean two calls.
    const auto handler = recorder("twice");
    ActionManager::registerAction("t", handler);
    ActionManager::registerAction("t", handler);
    EXPECT_EQ(run("t"), (std::vector<std::string>{"twice()", "twice()"}));
}

TEST_F(ActionManagerTest, UnhandledCallsReachDefaultHandlersOnlyOnceOneIsRegistered) {
    run("nope,1");
    EXPECT_EQ(trace_, (std::vector<std::string>{"Unhandled action:nope"}));
    // The default handler gets the whole call as a single argument. The recorder would put "|"
    // between separate fields, so the commas in default(nope,1,2) show that the text was not
    // split.
    ActionManager::registerAction(ActionManager::DEFAULT, recorder("default"));
    EXPECT_EQ(run("nope,1,2;x"), (std::vector<std::string>{"default(nope,1,2)", "default(x)"}));
    EXPECT_EQ(trace_,
              (std::vector<std::string>{"Unhandled action:nope", "Passing to the default handler:",
                                        "Unhandled action:x", "Passing to the default handler:"}));
}

TEST_F(ActionManagerTest, NestedStringsRunToTheirEndFirstAndHandlersMayRegister) {
    ActionManager::registerAction("outer", [this](const ActionArguments&) {
        log_.push_back("outer");
        ActionManager::doAction("inner,1;inner,2");
        ActionManager::registerAction("outer", recorder("late"));  // runs from the next call
    });
    ActionManager::registerAction("inner", recorder("inner"));
    ActionManager::registerAction("after", recorder("after"));
    EXPECT_EQ(run("outer;after"),
              (std::vector<std::string>{"outer", "inner(1)", "inner(2)", "after()"}));
    // The second run goes through the first handler again and then "late", which the first run had
    // added. The handler also registers another "late" on this run, which again has to wait for a
    // later call.
    EXPECT_EQ(run("outer").back(), "late()");
}

TEST_F(ActionManagerTest, ClearDropsEveryHandler) {
    ActionManager::registerAction("a", recorder("a"));
    ActionManager::clear();
    EXPECT_TRUE(run("a").empty());
    EXPECT_EQ(trace_, (std::vector<std::string>{"Unhandled action:a"}));
}

}  // namespace
}  // namespace engagement::testing
